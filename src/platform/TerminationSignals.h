#pragma once

class QWidget;

namespace platform {

// SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C, a closed terminal) close
// `window` as its close button would, so that it saves what it holds before
// the program ends, instead of the process ending at once. The signal is
// handed to the event loop through a pipe; the handler itself does nothing
// else. A second signal of the same kind while the first is handled ends the
// program at once. Call once, after the application object exists.
void CloseOnTerminationSignals(QWidget* window);

}  // namespace platform
