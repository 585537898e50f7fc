#pragma once
// The КОРДА-46.ЛТ's row: the family's smaller layout on firmware 1.00-1.02 of type 1, the
// addresses moving above 1.01; the universal boards without NAMUR inputs.

#include "family46/profile.hpp"

#include <iterator>

namespace korda46lt {

using namespace ::kit;

// Sign 86, type 1; the minor byte holds the minor number plus 65.
inline constexpr modif::version v1_0{86, 1, 1, 65}, v1_1{86, 1, 1, 66}, v1_2{86, 1, 1, 67};
inline constexpr modif::version versions[] = {v1_0, v1_1, v1_2};

inline constexpr family46::board_row boards[] = {family46::rows::discrete, family46::rows::universal_4,
                                                 family46::rows::universal_8, family46::rows::none};

inline constexpr board_inputs int_inputs[] = {family46::rows::discrete_inputs, family46::rows::universal_4_inputs,
                                              family46::rows::universal_8_inputs};

inline constexpr board_suffix suffixes[] = {family46::rows::universal_4_suffix, family46::rows::universal_8_suffix};

inline constexpr analog_input_definition::entry analog_types[] = {
    canonical::analog_types[0], canonical::analog_types[1], canonical::analog_types[2],
    canonical::analog_types[3], canonical::analog_types[4], canonical::analog_types[6],
};

constexpr channel_profile channels_row()
{
    channel_profile c = family46::small_channels();
    c.gate = {.threshold = v1_1, .at = false};
    // "dsc" is 5; the types it lacks have no code.
    c.analog = {{0, 1, 2, 3, 4, 0xFF, 5, 0xFF, 0xFF}};
    c.general_locks = true;
    c.tables = {boards, family46::no_ext_modules, int_inputs, family46::no_ext_inputs};
    c.mod = {.newest = std::end(versions)[-1],
             .versions = versions,
             .designation = L"КОРДА-46.ЛТ",
             .suffixes = suffixes,
             .default_board = 60,
             .discrete_ext_out = 0,
             .compare_ext = false,
             .ext_module_row = nullptr};
    c.calc_lang = small_calc_language;
    c.enums.analog_types = analog_types;
    c.input_slots = 3;
    c.names.kinds[3] = L"";
    c.element_layouts_from = v1_1;
    return c;
}

inline constexpr channel_profile channels = channels_row();

// The module's pages (pages.cpp): the smaller layout.
extern family46::page_profile const pages;

inline constexpr family46::family_profile profile{
    .class_name = L"korda46lt",
    .descr = L"КОРДА-46.ЛТ",
    .channels = channels,
    .phases = {.read = 13, .write = 15, .verify = 23},
    .has_commands = false,
    .has_cyclogram = false,
    .report = family46::small_report,
    .pages = &pages,
};

} // namespace korda46lt
