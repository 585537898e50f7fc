#pragma once
// What the КОРДА-77.ЛМ makes of the shared model: its versions, expansion-bus modules, controller
// map and channel numbers, and the frame of its type, exchanges and passwords.

#include "family46/profile.hpp"
#include "family77/device_body.hpp"
#include "model/profile.hpp"

namespace korda77lm {

using namespace ::kit;

// Sign 0x57, type 1; the minor byte holds the minor number plus 65.
inline constexpr modif::version v1_0{0x57, 1, 1, 0x41}, v1_1{0x57, 1, 1, 0x42}, v1_2{0x57, 1, 1, 0x43},
    v1_3{0x57, 1, 1, 0x44};

// The expansion-bus input modules; the value is the module's code in the controller's record.
using xr = ext_input_module_definition;
inline constexpr xr::entry ext_modules[] = {
    {xr::none, {L"0", L"0 - нет модуля", L""}},
    {xr::d12, {L"1", L"111 - 16 дискретных", L"Д"}},
    {xr::value_type(2), {L"2", L"122 - 8 термопарных", L"П"}},
    {xr::value_type(5), {L"3", L"151 - 8 универсальных температурных", L"У"}},
    {xr::value_type(25), {L"4", L"181 - 8 напряжений", L"Н"}},
    {xr::value_type(9), {L"5", L"191/193 - 8 токовых", L"Т"}},
    {xr::m44, {L"44", L"44 - 4 пневматических", L"ПН4"}},
    {xr::m48, {L"48", L"48 - 8 пневматических", L"ПН8"}},
};

// One map whatever the firmware: no address moves, so the rule never calls a version newer. The
// general block's firmware rule is its own: SNTP and the time zone above 1.01.
constexpr channel_profile korda77lm_channels()
{
    channel_profile c = family46::korda46vt_channels();
    c.gate = {modif::version{0x57, 1, 0xFF, 0xFF}, false};
    c.general_gate = firmware_rule{v1_1, false};
    c.net_mask_from = v1_1;
    c.passwords = {104, 104};
    c.ext_chans = {96, 24, 35596, 35596};
    c.outputs = {348, 48, 18892, 18892};
    c.modif_tail = {129724, 129724};
    c.tables.ext_modules = ext_modules;
    c.mod = {.newest = v1_3,
             .designation = L"КОРДА-77.ЛМ",
             .suffixes = {},
             .default_board = 0,
             .discrete_ext_out = 0,
             .compare_ext = true,
             .ext_module_row = nullptr};
    c.numbers = {.calc = 98, .extrn = 98, .out = 122, .net = 170, .alg = 298, .alg_end = 338, .stage_number = false};
    c.first_stage = 170;
    c.sound_on_outputs = true;
    c.input_slots = 8;
    c.formula = {.entries = 298, .group_bits = 624};
    return c;
}

inline constexpr channel_profile channels = korda77lm_channels();

// The units in the controller's order, the same for every exchange, the document and validation.
inline constexpr std::wstring_view unit_order[] = {L"modif", L"general", L"lamps"};
inline constexpr std::wstring_view read_order[] = {L"general", L"lamps"};
inline constexpr unit_orders orders{.read = read_order,
                                    .write = unit_order,
                                    .verify = unit_order,
                                    .save = unit_order,
                                    .load = unit_order,
                                    .validate = unit_order};

// КОРБАС and the memory-image file, and TCP; the passwords at 104. A verify adds one phase for each
// input slot that holds inputs.
inline constexpr family77::profile device_profile{.class_name = L"korda77lm",
                                                  .descr = L"КОРДА-77.ЛМ",
                                                  .avail_types = 5,
                                                  .tcp = true,
                                                  .read_phases = 16,
                                                  .write_phases = 18,
                                                  .verify_phases = 23,
                                                  .passwords_addr = 104,
                                                  .orders = orders};

} // namespace korda77lm
