#pragma once

#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// Longest wait for a helper program (speech synthesis, playback) before it
// is killed.
constexpr int kChildTimeoutMs = 60000;

// Starts `program` with `arguments` (never through a shell), writes `input` to
// its standard input and closes it, and waits until the program has ended
// while the calling thread's events keep being processed. Its output is
// discarded. A `timeoutMs` of 0 or less waits without limit; otherwise the
// program is killed when the time is up.
// Returns the exit code, or nullopt when the program could not be started,
// crashed, was killed or the wait was interrupted (the application quit).
std::optional<int> RunAndWait(const QString& program, const QStringList& arguments, const QByteArray& input = {},
                              int timeoutMs = kChildTimeoutMs);

// The full path of a program found on PATH, or an absolute path that names an
// executable file; empty when there is none.
QString FindProgram(const QString& program);

}  // namespace platform
