#pragma once
// The КОРДА-77 row: its type, exchanges, passwords and the orders of its units.

#include "family77/device_body.hpp"
#include "general.hpp"

#include <string_view>

namespace korda77 {

// The units in the controller's orders. A load rebuilds the inputs and outputs from the
// modification before the general settings ("init"); a validation checks the boards' addresses
// after the modification ("overlap").
inline constexpr std::wstring_view korda77_read[] = {L"general", L"inputs", L"outputs", L"timers"};
inline constexpr std::wstring_view korda77_write[] = {L"modif", L"general", L"inputs", L"outputs", L"timers"};
inline constexpr std::wstring_view korda77_load[] = {L"modif", L"init", L"general", L"inputs", L"outputs", L"timers"};
inline constexpr std::wstring_view korda77_validate[] = {L"modif",  L"overlap", L"general",
                                                         L"inputs", L"outputs", L"timers"};
inline constexpr kit::unit_orders korda77_orders{.read = korda77_read,
                                                 .write = korda77_write,
                                                 .verify = korda77_write,
                                                 .save = korda77_write,
                                                 .load = korda77_load,
                                                 .validate = korda77_validate};

// The type, its exchanges and its passwords. A read's phases: the device, its temporary
// modification, the general settings, the input list and its seven boards, the output list and
// the timer list, and one for each output; a write's one more, for the modification's check. A
// verify: the device and the input list; each unit verified and read again, a board without inputs
// only verified; the output list verified and read again with its outputs.
inline constexpr family77::profile korda77_profile{.class_name = L"korda77",
                                                   .descr = L"КОРДА-77",
                                                   .avail_types = 3,
                                                   .read_phases = 13,
                                                   .write_phases = 14,
                                                   .verify_phases = 17,
                                                   .passwords_addr = general::PASS_ADDR,
                                                   .orders = korda77_orders};

} // namespace korda77
