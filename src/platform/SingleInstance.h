#pragma once

#include <filesystem>

namespace platform {

// Holds the one-instance-per-program-folder lock for the life of the object.
// The lock lives in the user's runtime folder (not in the program folder), so
// a refused second start touches no file of the program.
class SingleInstance final {
public:
    explicit SingleInstance(const std::filesystem::path& programFolder);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when another running instance already holds the program folder.
    bool AnotherIsRunning() const { return m_fd < 0 && m_busy; }

private:
    int m_fd = -1;
    bool m_busy = false;
};

}  // namespace platform
