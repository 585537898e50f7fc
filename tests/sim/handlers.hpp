#pragma once
// Request handlers of the simulated controller: request content in, reply content out.

#include "common/comm/korbus_codes.hpp"
#include "common/comm/modbus_codes.hpp"
#include "sim/controller.hpp"

#include <cstddef>
#include <vector>

namespace sim {

using bytes = std::vector<unsigned char>;

using comm::korbus_codes::raw_entry;

unsigned short crc16(const unsigned char* data, std::size_t n);
inline unsigned short crc16(const bytes& b)
{
    return crc16(b.data(), b.size());
}

// korbus: `req` is the command and its operands; an empty reply means no answer.
bytes korbus_reply(controller& c, const bytes& req);
// Modbus: `pdu` is the function code and data; the reply PDU (an exception reply on errors).
bytes modbus_reply(controller& c, const bytes& pdu);

} // namespace sim
