#pragma once
// The КОРДА-МТ.ЛТ's row: the family's smaller layout on a controller of sign 118, type 1, firmware 1.00
// and 1.01: the four-input pneumatic board or none, the two buttons; the plain modification, the
// long general block from 1.00, the canonical passwords; the regulator setup only in the document.

#include "family46/profile.hpp"
#include "korda_mt_lt/languages.hpp"

#include <iterator>

namespace korda_mt_lt {

using namespace ::kit;

// Sign 118, type 1; the minor byte holds the minor number plus 65.
inline constexpr modif::version v1_0{118, 1, 1, 65}, v1_1{118, 1, 1, 66};
inline constexpr modif::version versions[] = {v1_0, v1_1};

inline constexpr family46::board_row boards[] = {
    family46::rows::discrete,
    {input_module_definition::PN46_4, {L"PN46_4", L"4 пневмовхода", L"ПН4"}},
    family46::rows::none,
};

inline constexpr board_inputs int_inputs[] = {
    {1, {}},
    {input_module_definition::PN46_4, {{input_group::pneumatic, 4}}},
};

// "pn" takes code 4, moving "vlt" to 5.
inline constexpr analog_input_definition::entry analog_types[] = {
    canonical::analog_types[0], canonical::analog_types[1], canonical::analog_types[2], canonical::analog_types[3],
    canonical::analog_types[5], canonical::analog_types[4], canonical::analog_types[6],
};

constexpr channel_profile channels_row()
{
    channel_profile c = family46::small_channels();
    c.gate = {.threshold = v1_0, .at = false};
    c.general_gate = firmware_rule{.threshold = v1_0, .at = false};
    c.net_mask_from = v1_0;
    c.element_layouts_from = v1_0;
    c.plain_modif = true;
    c.alarm_channels = false;
    c.reg_setup_document_only = true;
    c.analog = {{0, 1, 2, 3, 5, 4, 6, 0xFF, 0xFF}};
    c.tables = {boards, family46::no_ext_modules, int_inputs, family46::no_ext_inputs};
    c.mod = {.newest = std::end(versions)[-1],
             .versions = versions,
             .designation = L"КОРДА-МТ.ЛТ",
             .suffixes = {},
             .default_board = input_module_definition::PN46_4,
             .discrete_ext_out = 0,
             .compare_ext = false,
             .ext_module_row = nullptr};
    c.calc_lang = pneumatic_calc_language;
    c.enums.analog_types = analog_types;
    c.input_slots = 2;
    c.names.kinds[2] = c.names.kinds[3] = L"";
    c.names.pneumatic = L"Вход I";
    c.names.pneumatic_meas = L"Па";
    return c;
}

inline constexpr channel_profile channels = channels_row();

// The module's pages (pages.cpp).
extern family46::page_profile const pages;

inline constexpr family46::family_profile profile{
    .class_name = L"korda_mt_lt",
    .descr = L"КОРДА-МТ.ЛТ",
    .channels = channels,
    .phases = {.read = 12, .write = 14, .verify = 22},
    .has_commands = false,
    .has_cyclogram = false,
    .report = family46::small_report,
    .pages = &pages,
};

} // namespace korda_mt_lt
