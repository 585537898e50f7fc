#pragma once
// The КОРДА-46.ВТ's row: the family's layout without regulators on a third firmware line of type 3
// whose addresses move above 1.01; the 12-input discrete external module; pages without regulators
// on the module's own frame.

#include "family46/profile.hpp"
#include "korda46vt/languages.hpp"

#include <array>
#include <string_view>
#include <iterator>

namespace korda46vt {

using namespace ::kit;

// Sign 86, type 3; the minor byte holds the minor number plus 65.
inline constexpr modif::version v1_0{86, 3, 1, 65}, v1_1{86, 3, 1, 66}, v1_2{86, 3, 1, 67};
inline constexpr modif::version versions[] = {v1_0, v1_1, v1_2};

inline constexpr family46::board_row boards[] = {
    family46::rows::discrete,          family46::rows::universal_4, family46::rows::universal_8,
    family46::rows::universal_4_namur, family46::rows::none,
};

inline constexpr family46::ext_row ext_modules[] = {
    family46::rows::no_ext_module,
    {ext_input_module_definition::m44, {L"44", L"КОРДА-МТ.44 / КОРДА-83.44 — 4 пневмовхода", L"ПН4"}},
    {ext_input_module_definition::m48, {L"48", L"КОРДА-МТ.48 / КОРДА-83.48 — 8 пневмовходов", L"ПН8"}},
    {ext_input_module_definition::d12,
     {L"1", L"КОРДА-77.НФ — 12 двухпозиционных входов, 12 дискретных выходов", L"Д1, Д1Н"}},
};

inline constexpr board_inputs int_inputs[] = {
    family46::rows::discrete_inputs,
    family46::rows::universal_4_inputs,
    family46::rows::universal_8_inputs,
    family46::rows::universal_4_namur_inputs,
};

inline constexpr board_inputs ext_inputs[] = {
    family46::rows::no_ext_inputs,
    {1, {{input_group::discrete, 12, 0}}},
    {44, {{input_group::pneumatic, 4}}},
    {48, {{input_group::pneumatic, 8}}},
};

inline constexpr board_suffix suffixes[] = {family46::rows::universal_4_suffix, family46::rows::universal_8_suffix,
                                            family46::rows::universal_4_namur_suffix};

// The enumerations less the analog output, the time function, PWM, the regulator event and
// element; the output types blocking and start permission; kinds and jumps renumbered.
constexpr channel_profile channels_row()
{
    channel_profile c = family46::unregulated_channels();
    c.gate = {.threshold = v1_1, .at = false};
    c.modif_tail = {.old_addr = 124504, .new_addr = 124520};
    c.first_stage = 118;
    c.tables = {boards, ext_modules, int_inputs, ext_inputs};
    c.mod = {.newest = std::end(versions)[-1],
             .versions = versions,
             .designation = L"КОРДА-46.ВТ",
             .suffixes = suffixes,
             .default_board = 60,
             .discrete_ext_out = 6,
             .compare_ext = true,
             .ext_module_row = L"Внешний модуль КОРДА-83/77.НФ: %s"};
    c.algo_lang = bus_algo_language;
    c.formula_lang = bus_formula_language;
    c.keeps_invalid_formula = false;
    c.causes = {.out_chan = 9, .screen = 7, .stage = 8};
    c.enums.cmd_events = std::span(canonical::cmd_events).first(5);
    c.enums.cmd_screens = std::span(canonical::cmd_screens).first(2);
    c.enums.element_kinds = family46::unregulated_element_kinds;
    c.enums.move_modes = family46::unregulated_move_modes;
    return c;
}

inline constexpr channel_profile channels = channels_row();

// No regulators tab.
inline constexpr std::array<std::string_view, 12> editor_tabs = {"params",        "inputs",   "calcs",   "outputs",
                                                                 "exts",          "commands", "cycle",   "trends",
                                                                 "trends_groups", "msch",     "network", "general"};

// The module's pages (pages.cpp).
extern family46::page_profile const pages;

inline constexpr family46::family_profile profile{
    .class_name = L"korda46vt",
    .descr = L"КОРДА-46.ВТ",
    .channels = channels,
    .phases = {.read = 15, .write = 17, .verify = 25},
    .pages = &pages,
};

} // namespace korda46vt
