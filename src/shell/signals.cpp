#include "shell/signals.h"

#include <array>
#include <csignal>

namespace {

constexpr std::array<int, 5> Caught_signals{SIGTERM, SIGINT, SIGABRT, SIGSEGV, SIGFPE};
std::array<void (*)(int), 5> Previous_handlers{};

} // namespace

void Install_signal_handlers() {
    for (std::size_t i = 0; i < Caught_signals.size(); ++i)
        Previous_handlers[i] = std::signal(Caught_signals[i], Signal_handler);
}

void Signal_handler(int signal_number) {
    // The previous handlers take over when the signal comes again (a fault re-raises on return).
    for (std::size_t i = 0; i < Caught_signals.size(); ++i)
        std::signal(Caught_signals[i], Previous_handlers[i] == SIG_ERR ? SIG_DFL : Previous_handlers[i]);
    if (signal_number == SIGFPE) return;
    // Writing the emergency backups of the main and spare pictures joins here with the safety backups.
}
