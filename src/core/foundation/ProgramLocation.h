#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// Where the program folder is, from where the program file lies.
//
// - "--folder DIR" names it outright.
// - An installed program (the program file in a bin folder beside
//   share/nemlo, the read-only shipped data) and a program whose folder cannot
//   be written keep their records in the user's data folder:
//   $XDG_DATA_HOME/Nemlo, or ~/.local/share/Nemlo when XDG_DATA_HOME is unset,
//   empty or not absolute. It is seeded from the shipped data on the first
//   start (SeedProgramFolder).
// - Otherwise (the build folder, a portable copy) the program folder is the
//   folder of the program file, which holds the shipped data itself.
struct ProgramLocationInput {
    std::filesystem::path programFileFolder;       // absolute
    std::optional<std::filesystem::path> folderOption;  // "--folder DIR", absolute
    std::filesystem::path sharedDataFromProgram;    // "../share/nemlo" for an installed layout
    std::string xdgDataHome;                        // the environment's XDG_DATA_HOME, may be empty
    std::filesystem::path home;                     // the user's home folder
};

struct ProgramLocation {
    std::filesystem::path program;  // the program folder
    // The read-only shipped data the program folder is seeded from; empty
    // when the program folder is not the user's data folder.
    std::filesystem::path shippedData;
};

// The user's data folder for the program: $XDG_DATA_HOME/Nemlo or
// home/.local/share/Nemlo.
std::filesystem::path UserProgramFolder(std::string_view xdgDataHome, const std::filesystem::path& home);

// Whether the current user may create files in `folder` (false when it does
// not exist).
bool IsWritableFolder(const std::filesystem::path& folder);

ProgramLocation LocateProgramFolder(const ProgramLocationInput& input);

// The top-level folder of the shipped data that is not copied into a user's
// folder: the voice is read where it was installed.
inline constexpr std::string_view kVoiceFolder = "voice";

struct SeedResult {
    bool ok = true;     // false when the folder or a file could not be made
    int copied = 0;     // files copied this time
    std::string error;  // what failed, naming the file: for the log
};

// Seeds the program folder `folder` from the read-only copy `shipped` when the
// program has not yet started there (it holds no settings file "Nemlo.ini"):
// every shipped file except those under "voice" that the folder lacks (names
// compared without regard to case) is copied; files already there are never
// replaced. Each file is copied under a temporary name and renamed, and the
// folder's file system is synced at the end, so that a start cut off midway
// leaves no partial file and the next start completes the seeding. Does
// nothing when `shipped` is empty or the folder already holds a settings file.
SeedResult SeedProgramFolder(const std::filesystem::path& folder, const std::filesystem::path& shipped);

}  // namespace foundation
