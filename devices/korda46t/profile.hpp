#pragma once
// The КОРДА-46.Т's row: firmware 1.00-1.05 of type 2, the addresses moving above 1.03; the boards
// with a current output; the canonical layout, the family's phases and the full pages.

#include "family46/profile.hpp"
#include "model/canonical_channels.hpp"

#include <iterator>

namespace korda46t {

using namespace ::kit;

// Sign 86, type 2; the minor byte holds the minor number plus 65.
inline constexpr modif::version v1_0{86, 2, 1, 65}, v1_1{86, 2, 1, 66}, v1_2{86, 2, 1, 67}, v1_3{86, 2, 1, 68},
    v1_4{86, 2, 1, 69}, v1_5{86, 2, 1, 70};
inline constexpr modif::version versions[] = {v1_0, v1_1, v1_2, v1_3, v1_4, v1_5};

inline constexpr family46::board_row boards[] = {
    family46::rows::discrete,
    {input_module_definition::UB46_31, {L"UB46_31", L"1 токовый выход, 3 универсальных входа", L"У31"}},
    {input_module_definition::UB46_314, {L"UB46_314", L"1 токовый выход, 3 универсальных входа и 4 NAMUR", L"У314"}},
    family46::rows::universal_4,
    family46::rows::universal_8,
    family46::rows::universal_4_namur,
    family46::rows::none,
};

inline constexpr family46::ext_row ext_modules[] = {
    family46::rows::no_ext_module,
    {ext_input_module_definition::m41, {L"41", L"КОРДА-МТ.41 / КОРДА-83.41 — 1 пневмовыход", L"41"}},
    {ext_input_module_definition::m42, {L"42", L"КОРДА-МТ.42 / КОРДА-83.42 — 1 пневмовыход, 1 пневмовход", L"42"}},
};

inline constexpr board_inputs int_inputs[] = {
    family46::rows::discrete_inputs,
    family46::rows::universal_4_inputs,
    family46::rows::universal_8_inputs,
    family46::rows::universal_4_namur_inputs,
    {63, {{input_group::aout, 1}, {input_group::universal, 3}}},
    {64, {{input_group::aout, 1}, {input_group::universal, 3}, {input_group::discrete, 4, 2}}},
};

inline constexpr board_inputs ext_inputs[] = {
    family46::rows::no_ext_inputs,
    {41, {}},
    {42, {{input_group::pneumatic, 1}}},
};

inline constexpr board_suffix suffixes[] = {
    family46::rows::universal_4_suffix,
    family46::rows::universal_8_suffix,
    family46::rows::universal_4_namur_suffix,
    {63, L"-32"},
    {64, L"-34"},
};

constexpr channel_profile channels_row()
{
    channel_profile c = canonical_channels;
    c.gate = {.threshold = v1_3, .at = false};
    c.aout = {.record = 4, .count = 1, .old_addr = 124504, .new_addr = 124520};
    c.modif_tail = {.old_addr = 124704, .new_addr = 124720};
    c.tables = {boards, ext_modules, int_inputs, ext_inputs};
    c.mod = {.newest = std::end(versions)[-1],
             .versions = versions,
             .designation = L"КОРДА-46.Т",
             .suffixes = suffixes,
             .default_board = 63,
             .discrete_ext_out = 0,
             .compare_ext = false,
             .ext_module_row = L"Внешний модуль КОРДА-83: %s"};
    return c;
}

inline constexpr channel_profile channels = channels_row();

// The module's pages (pages.cpp).
extern family46::page_profile const pages;

inline constexpr family46::family_profile profile{
    .class_name = L"korda46t",
    .descr = L"КОРДА-46.Т",
    .channels = channels,
    .phases = {.read = 15, .write = 17, .verify = 25},
    .pages = &pages,
};

} // namespace korda46t
