#include "platform/sys/pause.hpp"

#include <gtest/gtest.h>

#include <sys/prctl.h>

#include <chrono>

namespace pause_test {

namespace {

// The pause lowers the thread's timer slack only while it lasts: the waits the thread makes
// afterwards keep the slack it had.
TEST(pause, leaves_the_thread_timer_slack_as_it_was)
{
    const int before = ::prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
    ASSERT_EQ(::prctl(PR_SET_TIMERSLACK, 123456UL, 0, 0, 0), 0);
    const auto start = std::chrono::steady_clock::now();
    platform::sys::pause_ms(2);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2));
    EXPECT_EQ(::prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0), 123456);
    ::prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(before), 0, 0, 0);
}

} // namespace

} // namespace pause_test
