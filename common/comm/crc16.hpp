#pragma once
// CRC-16/MODBUS: reflected polynomial 0xA001, initial value 0xFFFF, no final XOR.

#include <cstddef>
#include <cstdint>
#include <span>

namespace comm {

std::uint16_t crc16(const void* data, std::size_t n);
inline std::uint16_t crc16(std::span<const unsigned char> b)
{
    return crc16(b.data(), b.size());
}

} // namespace comm
