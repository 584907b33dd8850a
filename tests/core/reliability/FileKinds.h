#pragma once

// The files the program rewrites, each with two versions to save in turn.
// Shared by the kill tests and the fault injection tests.

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace reliability {

struct FileKind {
    std::string name;
    // Prepares a fresh folder and returns the file the saves replace.
    std::function<std::filesystem::path(const std::filesystem::path& folder)> prepare;
    // Saves version 0 or 1 of the file the way the program saves it; false
    // when the save reports a failure.
    std::function<bool(const std::filesystem::path& folder, int version)> save;
};

// Names the kind in test output.
inline void PrintTo(const FileKind& kind, std::ostream* out) { *out << kind.name; }

// Day record, settings, composition line, dish, icon, day-food tray and
// backup copy.
std::vector<FileKind> RewrittenFileKinds();

}  // namespace reliability
