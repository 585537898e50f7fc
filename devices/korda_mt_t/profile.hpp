#pragma once
// The КОРДА-МТ.Т's row: sign 118, firmware 1.00-1.03 with the addresses moving at 1.01; the
// pneumatic board (its analog output with valve sensitivity and leak, two pneumatic inputs) and the
// two buttons only; loops with one pneumatic output; no PWM outputs. It starts from the canonical
// layout.

#include "family46/profile.hpp"
#include "korda_mt_t/languages.hpp"
#include "model/canonical_channels.hpp"

#include <iterator>

namespace korda_mt_t {

using namespace ::kit;

// Sign 118, type 2; the minor byte holds the minor number plus 65.
inline constexpr modif::version v1_0{118, 2, 1, 65}, v1_1{118, 2, 1, 66}, v1_2{118, 2, 1, 67}, v1_3{118, 2, 1, 68};
inline constexpr modif::version versions[] = {v1_0, v1_1, v1_2, v1_3};

inline constexpr family46::board_row boards[] = {
    {input_module_definition::D, {L"D", L"дискретные", L"Д"}},
    {input_module_definition::PN46_21, {L"PN46_21", L"1 пневмовыход, 2 пневмовхода", L"ПН21"}},
    {input_module_definition::none, {L"0", L"0 - нет модуля", L""}},
};

inline constexpr board_inputs int_inputs[] = {
    {1, {}},
    {65, {{input_group::aout, 1}, {input_group::pneumatic, 2}}},
};

// The canonical analog types with the analog output after the pneumatic one, as the type list shows them.
inline constexpr analog_input_definition::entry analog_types[] = {
    canonical::analog_types[0], canonical::analog_types[1], canonical::analog_types[2],
    canonical::analog_types[3], canonical::analog_types[4], canonical::analog_types[5],
    canonical::analog_types[8], canonical::analog_types[6], canonical::analog_types[7],
};

constexpr channel_profile channels_row()
{
    channel_profile c = canonical_channels;
    c.gate = {.threshold = v1_1, .at = true};
    c.aout = {.record = 12, .count = 1, .old_addr = 124504, .new_addr = 124520};
    c.modif_tail = {.old_addr = 124708, .new_addr = 124724};
    // No external module: only its "none" row, which the empty slot holds.
    c.tables = {boards, family46::no_ext_modules, int_inputs, family46::no_ext_inputs};
    c.mod = {.newest = std::end(versions)[-1],
             .versions = versions,
             .designation = L"КОРДА-МТ.Т",
             .suffixes = {},
             .default_board = 65,
             .discrete_ext_out = 0,
             .compare_ext = false,
             .ext_module_row = nullptr};
    c.calc_lang = pneumatic_calc_language;
    c.algo_lang = pneumatic_algo_language;
    c.formula_lang = pneumatic_formula_language;
    c.enums.analog_types = analog_types;
    c.enums.out_types = std::span(canonical::out_types).first(2);
    c.input_slots = 2;
    c.names.kinds[2] = c.names.kinds[3] = L"";
    c.names.first_is_aout = true;
    c.names.pneumatic = L"Вход I";
    c.names.discrete_kinds = false;
    c.aout_valve = true;
    c.aout_short = 8;
    c.aout_full_from = v1_2;
    c.plain_modif = true;
    c.general_gate = firmware_rule{.threshold = v1_0, .at = false};
    c.net_mask_from = v1_0;
    c.alarm_channels = false;
    c.loops[0] = {.old_addr = 124600, .new_addr = 124616};
    c.loops[1] = {.old_addr = 124512, .new_addr = 124528};
    c.third = third_range{.from = v1_2, .loops = {124620, 124532}, .modif_tail = 124728};
    c.loop_color_from = v1_3;
    c.dead_zone_from = v1_0;
    c.dead_zone_share = true;
    c.pneumatic_loops = true;
    c.element_layouts_from = v1_0;
    c.toreg_from = v1_0;
    c.i01_output = true;
    c.curr_out_always = true;
    return c;
}

inline constexpr channel_profile channels = channels_row();

// The module's pages (pages.cpp).
extern family46::page_profile const pages;

inline constexpr family46::family_profile profile{
    .class_name = L"korda_mt_t",
    .descr = L"КОРДА-МТ.Т",
    .channels = channels,
    .phases = {.read = 13, .write = 15, .verify = 23},
    .pages = &pages,
};

} // namespace korda_mt_t
