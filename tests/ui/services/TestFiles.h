/*
 * Holds shared helpers for the UI service tests: write bytes to a file, read a file back as bytes,
 * and make an executable /bin/sh script that tests pass as a helper program.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testfiles {

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes)
{
    // Parent folders are created first, so callers can write into nested paths that do not exist
    // yet. trunc replaces any earlier content.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // Reads the whole file as raw bytes. A missing or unreadable file gives an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A /bin/sh script that stands in for a helper program.
inline std::filesystem::path WriteScript(const std::filesystem::path& file, const std::string& body)
{
    WriteBytes(file, "#!/bin/sh\n" + body + "\n");
    // Sets owner read/write/execute and group read/execute, which lets the script run as a
    // program.
    std::filesystem::permissions(file, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                           std::filesystem::perms::group_exec);
    return file;
}

}  // namespace testfiles
