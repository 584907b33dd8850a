#include "foundation/ProgramFolder.h"

#include <system_error>

#include "foundation/AtomicFile.h"
#include "foundation/Paths.h"

namespace foundation {

ProgramFolder::ProgramFolder(const std::filesystem::path& programFolder)
    : program(programFolder),
      data(ResolveNoCase(programFolder, "data")),
      iconRoot(ResolveNoCase(programFolder, "Ico")),
      settingsFile(ResolveNoCase(programFolder, std::string(kTitle) + ".ini")),
      logFile(ResolveNoCase(programFolder, "log.txt"))
{
}

std::filesystem::path ProgramFolder::File(std::string_view relative) const { return ResolveNoCase(program, relative); }

void ProgramFolder::Prepare() const
{
    std::error_code ec;
    if (!std::filesystem::is_directory(data, ec)) std::filesystem::create_directory(data, ec);
    if (!std::filesystem::exists(settingsFile, ec)) WriteFileAtomically(settingsFile, "[A]\r\n[Sys]\r\n[Win]\r\n");
    for (const char* user : {"User1", "User2", "User3", "User4"}) {
        // One level at a time: without the icon root the user folders are not made.
        std::filesystem::path folder = ResolveNoCase(iconRoot, user);
        if (!std::filesystem::is_directory(folder, ec)) std::filesystem::create_directory(folder, ec);
    }
}

}  // namespace foundation
