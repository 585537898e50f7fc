#pragma once
// The identification text of a controller's measurement software.

#include <boost/format.hpp>

#include <cstdint>
#include <string>

namespace kit {

inline std::wstring metro_text(std::uint32_t crc)
{
    return (boost::wformat(L"Название подпрограммы:\tmeasurement\nВерсия ПО:\t\t1.01\nCRC32:\t\t\t%08X") % crc).str();
}

} // namespace kit
