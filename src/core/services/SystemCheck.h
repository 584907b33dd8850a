#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/OleDate.h"
#include "foundation/ProgramFolder.h"
#include "foundation/Settings.h"

namespace services {

// The system check: a short report about the installation and the shown day
// for support, written to "System.txt" in the program folder, shown and
// deleted again.

struct SystemCheckInput {
    const foundation::ProgramFolder& folder;
    const foundation::Settings& settings;
    foundation::OleDate shownDay = 0;
    foundation::OleDate wakeTime = 0;  // the shown day's wake-up moment; 0 for none
    foundation::OleDate now = 0;
    std::filesystem::path backupFolder;  // CloudBackup::BackupFolder (may be empty)
    std::filesystem::path programFile;   // the running program
    std::string osBuild;                 // the system's version, build and platform joined by "."
    std::string version;                 // major, minor and revision digits ("100")
};

// The catalogue lines of the report: the icons of the first 22 folders of the
// icon root, each of which needs a composition file of the same name. One line
// when the icon root cannot be read; else the icon count, the composition
// count (the same count, as it has always been written) and the verdict on
// missing composition files (a list of up to 9, else their number).
std::vector<std::string> CatalogueCheckLines(const std::filesystem::path& iconRoot);

// Creates "Test.txt" in the program folder with the line "テスト", then deletes
// it; true when creating and writing worked.
bool WriteTest(const foundation::ProgramFolder& folder);

// All lines of the report, in order (runs the write test). Items that cannot
// be read are written empty.
std::vector<std::string> SystemReportLines(const SystemCheckInput& input);

// The report file: "System.txt" in the program folder.
std::filesystem::path SystemReportPath(const foundation::ProgramFolder& folder);

// Writes the report (CP932, CR LF, atomically); false when it cannot.
[[nodiscard]] bool WriteSystemReport(const SystemCheckInput& input);

}  // namespace services
