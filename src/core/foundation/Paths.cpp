/*
 * Resolves a relative path below a base folder one component at a time. When a component's exact
 * spelling does not exist, it scans that folder for a name equal to it without regard to case;
 * EqualsNoCase supplies the comparison.
 */
#include "foundation/Paths.h"

#include <system_error>

namespace foundation {
namespace {

// Only ASCII letters are folded; the bytes of multi-byte characters must match exactly.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

std::filesystem::path ResolveNoCase(const std::filesystem::path& base, std::string_view relative)
{
    std::filesystem::path current = base;
    bool searching = true;
    size_t start = 0;
    while (start <= relative.size()) {
        size_t end = relative.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = relative.size();
        std::string_view part = relative.substr(start, end - start);
        start = end + 1;
        // Empty and "." components are dropped, so "a//b/" and "./a" resolve like "a/b" and "a".
        if (part.empty() || part == ".") {
            if (end == relative.size()) break;
            continue;
        }
        std::filesystem::path exact = current / std::string(part);
        std::error_code ec;
        if (searching && !std::filesystem::exists(exact, ec)) {
            std::filesystem::path found;
            // An error while listing ends the scan; among names differing only in case, the first
            // one the directory yields wins.
            for (std::filesystem::directory_iterator it(current, ec), last; !ec && it != last; it.increment(ec)) {
                std::string name = it->path().filename().string();
                if (EqualsNoCase(name, part)) {
                    found = it->path();
                    break;
                }
            }
            if (found.empty()) {
                // Below a missing component nothing can exist, so the later components are
                // appended as given, with no further listing.
                searching = false;
                current = exact;
            } else {
                current = found;
            }
        } else {
            current = exact;
        }
        if (end == relative.size()) break;
    }
    return current;
}

}  // namespace foundation
