#include "shell/signals.h"

#include <unistd.h>

#include <array>
#include <csignal>

#include "files/safety_backups.h"
#include "input/input.h"

namespace {

// Asked to end: the process goes at once, without the normal exit that would delete the backups.
constexpr std::array<int, 3> Ending_signals{SIGTERM, SIGINT, SIGHUP};
// Faults: the default handling follows, so the fault is still reported as one.
constexpr std::array<int, 3> Fault_signals{SIGSEGV, SIGABRT, SIGFPE};

void Quit_handler(int) {
    Quit_signalled = 1;
}

void Install(int signal_number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    // No second signal interrupts the writing of the backups.
    sigemptyset(&action.sa_mask);
    for (int s : Ending_signals)
        sigaddset(&action.sa_mask, s);
    for (int s : Fault_signals)
        sigaddset(&action.sa_mask, s);
    sigaction(signal_number, &action, nullptr);
}

} // namespace

void Install_signal_handlers() {
    for (int s : Ending_signals)
        Install(s, Signal_handler);
    for (int s : Fault_signals)
        Install(s, Signal_handler);
    Install(SIGUSR1, Quit_handler);
}

void Signal_handler(int signal_number) {
    Write_emergency_backups();
    for (int s : Ending_signals)
        if (s == signal_number) _exit(128 + signal_number);
    std::signal(signal_number, SIG_DFL);
    raise(signal_number);
}
