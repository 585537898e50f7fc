#pragma once
// How protocol::make reaches a controller: the link it chooses for exchange parameters.

#include "platform/sys/serial_port.hpp"
#include "common/protocol_params.hpp"

namespace comm {

// Settings of the serial port for an exchange.
struct serial_settings {
    unsigned baud;
    unsigned char parity;   // Win32 code
    unsigned char stopbits; // Win32 code
    platform::sys::comm_timeouts timeouts;
};

// korbus always runs at 38400 baud, no parity, one stop bit; Modbus takes the parameters'
// line settings and a read interval by rate.
serial_settings serial_settings_of(const protocol::params& p);

// TCP port of the controller: 23847 for korbus, 502 for Modbus.
unsigned short tcp_port_of(const protocol::params& p);

} // namespace comm
