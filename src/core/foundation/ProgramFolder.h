#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace foundation {

// The program's folders and files, all below the program folder (the folder
// that holds the program file). Names are matched without regard to case.
struct ProgramFolder {
    std::filesystem::path program;       // the program folder
    std::filesystem::path data;          // program/data: one record file per day
    std::filesystem::path iconRoot;      // program/Ico: one folder per food group
    std::filesystem::path settingsFile;  // program/Nemlo.ini
    std::filesystem::path logFile;       // program/log.txt

    static constexpr std::string_view kTitle = "Nemlo";

    explicit ProgramFolder(const std::filesystem::path& programFolder);

    // A file or folder below the program folder ("Glycemic.txt", "Ico/User1"),
    // found without regard to case.
    std::filesystem::path File(std::string_view relative) const;

    // Start-up: creates the data folder when missing, the settings file with
    // its three section lines "[A]", "[Sys]", "[Win]" when missing (an existing
    // one is never rewritten), and the user group folders User1..User4 under
    // the icon root when the icon root exists; then removes what saves killed
    // part way left behind (RemoveStaleTemporaryFiles). Each failure is
    // ignored. Call it only under the program's single-instance lock.
    void Prepare() const;

    // Removes the temporary files of interrupted saves from the program
    // folder, the data folder and the group folders of the icon root; how
    // many were removed.
    int RemoveStaleTemporaryFiles() const;
};

}  // namespace foundation
