#pragma once
// Waiting for a descriptor while other work of the thread goes on.

#include <functional>

namespace platform::sys {

// Waits up to TIMEOUT_MS (-1: no limit) for EVENTS (poll's) on FD; true when they came, false
// on timeout, a failure or a hang-up with nothing to read. While it waits, MEANWHILE (when set)
// runs at least every few tens of milliseconds.
bool wait_ready(int fd, short events, int timeout_ms, const std::function<void()>& meanwhile = {});

} // namespace platform::sys
