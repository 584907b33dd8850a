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
    // Only a settings file that is surely not there is made; one that cannot
    // be looked at is left alone.
    if (std::filesystem::status(settingsFile, ec).type() == std::filesystem::file_type::not_found)
        static_cast<void>(WriteFileAtomically(settingsFile, "[A]\r\n[Sys]\r\n[Win]\r\n"));
    for (const char* user : {"User1", "User2", "User3", "User4"}) {
        // One level at a time: without the icon root the user folders are not made.
        std::filesystem::path folder = ResolveNoCase(iconRoot, user);
        if (!std::filesystem::is_directory(folder, ec)) std::filesystem::create_directory(folder, ec);
    }
    RemoveStaleTemporaryFiles();
}

int ProgramFolder::RemoveStaleTemporaryFiles() const
{
    int removed = foundation::RemoveStaleTemporaryFiles(program) + foundation::RemoveStaleTemporaryFiles(data);
    std::error_code ec;
    std::filesystem::directory_iterator it(iconRoot, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code type;
        if (it->is_directory(type)) removed += foundation::RemoveStaleTemporaryFiles(it->path());
    }
    return removed;
}

}  // namespace foundation
