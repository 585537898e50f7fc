#pragma once
// The КОРДА-77 row: its firmware versions, type, exchanges, passwords and the orders of its units.

#include "family77/device_body.hpp"
#include "general.hpp"
#include "modif.hpp"

#include <string_view>

namespace korda77 {

// Sign 0x4A, type 1: the major number and the minor letter from 'A'; 3.01 and 3.02 share theirs,
// and 3.05 is 4.'E'.
inline constexpr modif::version v3_00{3, 'A'}, v3_01and2{3, 'B'}, v3_03{3, 'C'}, v3_04{3, 'D'}, v3_05{4, 'E'};
// Oldest first, as the modification page offers them; the module serves none newer than the last.
inline constexpr modif::version versions[] = {v3_00, v3_01and2, v3_03, v3_04, v3_05};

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
                                                   .designation = L"КОРДА-77",
                                                   .avail_types = 3,
                                                   .read_phases = 13,
                                                   .write_phases = 14,
                                                   .verify_phases = 17,
                                                   .passwords_addr = general::PASS_ADDR,
                                                   .orders = korda77_orders};

} // namespace korda77
