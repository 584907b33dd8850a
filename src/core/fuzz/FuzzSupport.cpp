/*
 * Helpers shared by the fuzz targets. Require aborts with a message when a property fails, so the
 * fuzzer records the input as a crash. ScratchFolder makes one temporary folder per process on
 * first use and registers its removal at exit. PutFile writes raw bytes there, and IsUtf8 checks
 * the byte structure of UTF-8.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace fuzzsupport {
namespace {

std::filesystem::path g_scratch;

void removeScratch()
{
    std::error_code ec;
    if (!g_scratch.empty()) std::filesystem::remove_all(g_scratch, ec);
}

}  // namespace

void Require(bool holds, std::string_view what)
{
    if (holds) return;
    std::fprintf(stderr, "property broken: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

const std::filesystem::path& ScratchFolder()
{
    if (g_scratch.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        // An unset or empty TMPDIR falls back to /tmp; mkdtemp fills in the six X's in place, so
        // the pattern holds the made name afterwards.
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/nemlo-fuzz-XXXXXX";
        Require(::mkdtemp(pattern.data()) != nullptr, "cannot make a scratch folder");
        g_scratch = pattern;
        std::atexit(removeScratch);
    }
    return g_scratch;
}

void PutFile(const std::filesystem::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    Require(static_cast<bool>(out), "cannot write a scratch file");
}

bool IsUtf8(std::string_view text)
{
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0xC3 starts two bytes, 0xE3 three, 0xF0 four; a
        // continuation byte or 0xF8 and above gives 0.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > text.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        // Lead bytes 0xC0 and 0xC1 would encode values below 0x80 in two bytes.
        if (n == 2 && c < 0xC2) return false;  // overlong
        i += n;
    }
    return true;
}

}  // namespace fuzzsupport
