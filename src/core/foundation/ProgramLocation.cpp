#include "foundation/ProgramLocation.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

#include "foundation/Paths.h"
#include "foundation/ProgramFolder.h"

namespace foundation {
namespace fs = std::filesystem;

fs::path UserProgramFolder(std::string_view xdgDataHome, const fs::path& home)
{
    const std::string title(ProgramFolder::kTitle);
    // The XDG base directory rules ignore a relative XDG_DATA_HOME.
    if (!xdgDataHome.empty() && fs::path(xdgDataHome).is_absolute()) return fs::path(xdgDataHome) / title;
    return home / ".local" / "share" / title;
}

bool IsWritableFolder(const fs::path& folder)
{
    // A probe file rather than access(): root passes access() on a read-only
    // mount's folders too.
    std::string probe = (folder / ".nemlo-probe-XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

ProgramLocation LocateProgramFolder(const ProgramLocationInput& input)
{
    if (input.folderOption) return {*input.folderOption, {}};
    std::error_code ec;
    if (!input.sharedDataFromProgram.empty()) {
        const fs::path installed = (input.programFileFolder / input.sharedDataFromProgram).lexically_normal();
        if (fs::is_directory(installed, ec)) return {UserProgramFolder(input.xdgDataHome, input.home), installed};
    }
    if (IsWritableFolder(input.programFileFolder)) return {input.programFileFolder, {}};
    // A copy on a read-only medium carries its shipped data beside the program.
    return {UserProgramFolder(input.xdgDataHome, input.home), input.programFileFolder};
}

namespace {

// Copies one file under a temporary name in the target's folder and renames it
// into place, so that the target name never holds a partial copy.
bool copyInto(const fs::path& from, const fs::path& to, std::string& error)
{
    const fs::path temporary = to.parent_path() / ("." + to.filename().string() + ".seeding");
    std::error_code ec;
    fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::permissions(temporary, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    if (!ec) fs::rename(temporary, to, ec);
    if (ec) {
        error = to.string() + ": " + ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

void syncFileSystem(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::syncfs(fd);
    ::close(fd);
}

}  // namespace

SeedResult SeedProgramFolder(const fs::path& folder, const fs::path& shipped)
{
    SeedResult result;
    if (shipped.empty()) return result;
    std::error_code ec;
    if (fs::exists(ResolveNoCase(folder, std::string(ProgramFolder::kTitle) + ".ini"), ec)) return result;
    const auto fail = [&result](std::string error) {
        if (result.ok) result.error = std::move(error);
        result.ok = false;
    };
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder)) {
        fail(folder.string() + ": " + (ec ? ec.message() : std::string("not a folder")));
        return result;
    }

    fs::recursive_directory_iterator it(shipped, ec), end;
    if (ec) {
        fail(shipped.string() + ": " + ec.message());
        return result;
    }
    for (; it != end; it.increment(ec)) {
        if (ec) {
            fail(shipped.string() + ": " + ec.message());
            break;
        }
        const fs::path relative = it->path().lexically_relative(shipped);
        if (EqualsNoCase(relative.begin()->string(), kVoiceFolder)) {
            it.disable_recursion_pending();
            continue;
        }
        const fs::path target = ResolveNoCase(folder, relative.generic_string());
        if (it->is_directory(ec)) {
            fs::create_directory(target, ec);
            if (!fs::is_directory(target)) fail(target.string() + ": cannot make the folder");
        } else if (it->is_regular_file(ec) && !fs::exists(target, ec)) {
            std::string error;
            if (copyInto(it->path(), target, error)) ++result.copied;
            else fail(error);
        }
    }
    // The settings file, written next, marks the folder as seeded: everything
    // copied must be on disk before it.
    syncFileSystem(folder);
    return result;
}

}  // namespace foundation
