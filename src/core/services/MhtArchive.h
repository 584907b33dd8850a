#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

// A web archive (".mht", MIME "multipart/related" or a single HTML part), as
// the help document is stored, taken apart so that the program can show it
// itself when the desktop has no viewer for it.

struct MhtEntry {
    std::string ContentType;      // lower case, without parameters ("text/html")
    std::string Charset;          // lower case; empty when not given
    std::string ContentLocation;  // as written; may be empty
    std::string Body;             // decoded from base64 or quoted-printable
};

struct MhtArchive {
    std::vector<MhtEntry> Entries;  // in file order

    // The first "text/html" part; nullptr when there is none.
    const MhtEntry* Html() const;
};

// Reads an archive from its bytes. Header lines may be folded; header names
// and the boundary parameter are matched without regard to case; lines may
// end in CR LF or LF. Bodies in base64 (invalid characters skipped) and
// quoted-printable are decoded, others kept as they are. nullopt when the
// text has no MIME header or a multipart archive has no part.
std::optional<MhtArchive> ParseMht(std::string_view bytes);

}  // namespace services
