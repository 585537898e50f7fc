#pragma once
// Record parts the КОРДА-42 and КОРДА-77 families' general settings share: the block of input delays and the
// byte of the controller's own port.

#include "common/protocol_params.hpp"
#include "model/delay.hpp"

#include <vector>

namespace kit::family42 {

// Nine bytes: the counts of the four on-delays, of the four off-delays, then their coarse-step
// flags (bits 0-3 on, 4-7 off).
std::vector<unsigned char> pack_delays(delays const& on, delays const& off, unsigned size = 9);
void unpack_delays(std::vector<unsigned char> const& d, delays& on, delays& off);

// Bit 0 Modbus, bits 1-4 the baud rate, 5-6 the parity, 7 the stop bits; std::out_of_range for a
// value missing from its table.
unsigned char pack_port(protocol::params const& p);
// The same fields of `p` from the byte; numbers missing from a table give its first row.
void unpack_port(unsigned char b, protocol::params& p);

} // namespace kit::family42
