#pragma once
// A blocking pause of the calling thread that ends when it is due.

namespace platform::sys {

// Sleeps MS milliseconds. The thread's timer slack (50 us by default) is lowered for the pause,
// so that a pause of 1 ms between two frames lasts 1 ms and not up to a tenth longer.
void pause_ms(unsigned ms);

} // namespace platform::sys
