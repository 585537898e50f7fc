#pragma once
// The fixed values of Modbus as the controllers speak it, shared by the client and the controller
// simulator: function codes and the coils with a meaning of their own.

#include <cstdint>

namespace comm::modbus_codes {

inline constexpr unsigned char read_holding = 0x03;   // Read Holding Registers
inline constexpr unsigned char write_coil = 0x05;     // Write Single Coil
inline constexpr unsigned char write_multiple = 0x10; // Write Multiple Registers
inline constexpr unsigned char report_id = 0x11;      // Report Slave ID
// Set in the function code of an exception reply.
inline constexpr unsigned char exception_flag = 0x80;

// The value of a coil switched on.
inline constexpr std::uint16_t coil_on = 0xFF00;
// Programming mode: on and off.
inline constexpr std::uint16_t prog_mode_coil = 0x0000;
// Switching the controller over to korbus.
inline constexpr std::uint16_t korbus_coil = 0x000F;

} // namespace comm::modbus_codes
