#include "platform/TerminationSignals.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QSocketNotifier>
#include <QWidget>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

int g_pipe[2] = {-1, -1};
volatile std::sig_atomic_t g_pending = 0;

void onSignal(int number)
{
    if (g_pending) {
        // Asked twice: the first request is stuck; end now.
        std::signal(number, SIG_DFL);
        std::raise(number);
        return;
    }
    g_pending = 1;
    const char byte = static_cast<char>(number);
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
}

}  // namespace

void CloseOnTerminationSignals(QWidget* window)
{
    if (g_pipe[0] >= 0 || ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, window);
    QPointer<QWidget> target(window);
    QObject::connect(notifier, &QSocketNotifier::activated, window, [target] {
        char byte = 0;
        while (::read(g_pipe[0], &byte, 1) == 1) {
        }
        g_pending = 0;
        // A window waiting for an answer (the weigh-in, a message box) is
        // dismissed first, as a logout would; the main window closes once
        // that window's own loop has returned. The window may refuse (a
        // phrase being spoken, the editor open); a later signal asks again.
        for (int i = 0; i < 16; ++i) {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) break;
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
            if (QApplication::activeModalWidget() == modal) break;
        }
        QTimer::singleShot(0, target, [target] {
            if (target) target->close();
        });
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(number, &action, nullptr);
}

}  // namespace platform
