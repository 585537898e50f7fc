#pragma once
// A КОРДА-53 controller whose modification image reports no expansion module as the Modbus bus
// does, 99 in every bus byte of its image and of its memory, while its general block runs the bus
// on КОРБАС.
#include "kit/walk/hold_walk.hpp"

namespace hold_walk {

inline constexpr const char* bus_bytes_of_modbus_name = "a modification of 99 in every bus byte under a КОРБАС bus";

template <class Device>
held_case<Device> bus_bytes_of_modbus()
{
    return {bus_bytes_of_modbus_name, {}, [](image& held, Device const& d) {
                // The bus bytes follow the four of the signature and the internal boards; the
                // memory keeps the image from its fifth byte on.
                constexpr unsigned first = 11, kept_from = 4;
                unsigned const n = d.mod().ext_inp_count() + d.mod().etu_count() + d.mod().ext_out_count();
                unsigned const at = d.profile().addr(d.profile().memory.modif, d.ver()) + first - kept_from;
                for (unsigned i = 0; i < n && first + i < held.mod.size(); ++i) {
                    held.mod[first + i] = 99;
                    if (at + i < held.mem.size())
                        held.mem[at + i] = 99;
                }
            }};
}

} // namespace hold_walk
