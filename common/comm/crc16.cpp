/*
 * Wraps Boost's CRC, which takes 0xA001 unreflected, as 0x8005, with both reflect flags true.
 */
#include "common/comm/crc16.hpp"

#include <boost/crc.hpp>

namespace comm {

std::uint16_t crc16(const void* data, std::size_t n)
{
    boost::crc_optimal<16, 0x8005, 0xFFFF, 0, true, true> crc;
    crc.process_bytes(data, n);
    return crc.checksum();
}

} // namespace comm
