#include "shell/signals.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

volatile std::sig_atomic_t Previous_calls = 0;
void previous_handler(int) {
    Previous_calls = Previous_calls + 1;
}

TEST(Signal_handler, FirstSignalRestoresThePreviousHandlers) {
    for (int s : {SIGTERM, SIGINT, SIGFPE}) {
        SCOPED_TRACE(s);
        auto saved = std::signal(s, previous_handler);
        Previous_calls = 0;
        Install_signal_handlers();
        std::raise(s); // ours: hands over to the previous handler
        EXPECT_EQ(Previous_calls, 0);
        std::raise(s);
        EXPECT_EQ(Previous_calls, 1);
        std::signal(s, saved);
    }
}

} // namespace
