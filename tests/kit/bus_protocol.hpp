#pragma once
// Switches a device's bus to another protocol through its network settings, as the network page
// does (on Modbus the external input modules become Modbus ones).

#include "common/protocol_params.hpp"

template <class Device>
void set_bus_protocol(Device& d, protocol_type_definition::value_type type)
{
    auto n = d.net();
    protocol::params bus = n.bus();
    bus.set_type(type);
    n.set_bus(bus);
    d.set_net(n);
}
