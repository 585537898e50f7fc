#include "platform/sys/pause.hpp"

#include <sys/prctl.h>

#include <chrono>
#include <thread>

namespace platform::sys {

void pause_ms(unsigned ms)
{
    const int old = ::prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    if (old > 0)
        ::prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(old), 0, 0, 0);
}

} // namespace platform::sys
