/*
 * Carries a termination signal from its handler into the Qt event loop through a pipe, whose read
 * end a notifier watches, and ends the program from there.
 */
#include "platform/qt/QuitSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>

#include "platform/qt/QtDesktop.h"

namespace nubo::qt {
namespace {

int signalPipe[2] = {-1, -1};

void OnSignal(int /*signal*/) {
    const char byte = 1;
    // Only an async-signal-safe write here; the event loop does the rest.
    [[maybe_unused]] const ssize_t n = write(signalPipe[1], &byte, 1);
}

}  // namespace

void EndProgramOnSignals(QtDialogHost& dialogs, std::uint32_t exitCommand) {
    // A second call returns here, so the first call's arguments stay in force. O_NONBLOCK keeps
    // the handler from blocking on a full pipe and lets the read loop below end.
    if (signalPipe[0] >= 0 || pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [&dialogs, exitCommand] {
        char bytes[16];
        while (read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        EndProgram(dialogs, exitCommand);
    });
    // Handlers go in last, once the pipe and its reader exist.
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &action, nullptr);
}

}  // namespace nubo::qt
