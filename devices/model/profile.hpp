#pragma once
// What the channel model of one module varies: controller addresses, record sizes and counts
// and the firmware gate at which the addresses move.

#include "model/modif.hpp"

namespace kit {

// A block of equal records in controller memory, at one of two addresses by firmware.
struct record_block {
    unsigned record = 0;
    unsigned count = 0;
    unsigned old_addr = 0;
    unsigned new_addr = 0;

    constexpr unsigned size() const { return record * count; }
    constexpr unsigned addr(bool newer) const { return newer ? new_addr : old_addr; }
};

struct channel_profile {
    // Addresses of firmware later than this version are the "new" ones.
    modif::version gate;
    // Input blocks by module kind: internal, buttons, discrete, external.
    record_block inputs[4];
    // The separate 4-byte record of the internal board's analog output.
    record_block aout;
    record_block calcs;
    record_block ext_chans;
    record_block outputs;

    constexpr bool newer(modif::version const& v) const { return gate < v; }
};

} // namespace kit
