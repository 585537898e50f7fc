#pragma once
// What one КОРДА-46 module varies: its names, the model's addresses and numbers by firmware rule,
// the units it has, its progress phases and its metrology text. Each module picks one profile;
// the device hands it to its units.

#include "formula/calc_language.hpp"
#include "formula/out_language.hpp"
#include "model/unit_orders.hpp"
#include "model/canonical_channels.hpp"
#include "model/profile.hpp"

#include <cstdint>

#ifndef FAMILY46_METRO_CRC
#define FAMILY46_METRO_CRC 0x7E6AC971
#endif

namespace kit::family46 {

// The rows of boards, external modules and enumerations the modules shorten or number their own way.
using board_row = input_module_definition::entry;
using ext_row = ext_input_module_definition::entry;
using ig = input_group;
using at = analog_input_definition;
using ct = calc_type_definition;
using ot = out_type_definition;
using ev = cmd_event_type_definition;
using scr = cmd_detail_scr_definition;
using ek = msch_element_definition;
using mm = msch_button_move_mode_definition;
using om = output_module_definition;

struct phase_counts {
    unsigned read = 0;
    unsigned write = 0;
    // A verify adds one phase per input module that holds inputs.
    unsigned verify = 0;
};

// The units of a КОРДА-46 device in the controller's orders. A load rebuilds the input modules
// from the modification once the general settings are in ("init_inputs").
inline constexpr std::wstring_view family46_read[] = {L"general", L"inputs",       L"outputs", L"commands",
                                                      L"calcs",   L"extern_chans", L"trends",  L"trend_groups",
                                                      L"cycle",   L"regulators",   L"mschs"};
inline constexpr std::wstring_view family46_write[] = {L"modif",        L"general", L"inputs",       L"outputs",
                                                       L"commands",     L"calcs",   L"extern_chans", L"trends",
                                                       L"trend_groups", L"cycle",   L"regulators",   L"mschs"};
inline constexpr std::wstring_view family46_verify[] = {L"modif",        L"general", L"inputs",     L"calcs",
                                                        L"extern_chans", L"outputs", L"commands",   L"trends",
                                                        L"trend_groups", L"cycle",   L"regulators", L"mschs"};
inline constexpr std::wstring_view family46_load[] = {
    L"modif",        L"general", L"init_inputs",  L"inputs", L"outputs",    L"calcs", L"commands",
    L"extern_chans", L"trends",  L"trend_groups", L"cycle",  L"regulators", L"mschs"};
// Validation checks the input positions' boards against the modification ("boards") after it.
inline constexpr std::wstring_view family46_validate[] = {
    L"modif",        L"boards", L"general",      L"inputs", L"outputs",    L"commands", L"calcs",
    L"extern_chans", L"trends", L"trend_groups", L"cycle",  L"regulators", L"mschs"};
inline constexpr unit_orders family46_orders{.read = family46_read,
                                             .write = family46_write,
                                             .verify = family46_verify,
                                             .save = family46_write,
                                             .load = family46_load,
                                             .validate = family46_validate};

// The sections of the report, by their units' keys ("network" the network settings).
inline constexpr std::wstring_view family46_report[] = {
    L"modif", L"inputs", L"calcs",        L"outputs", L"extern_chans", L"regulators", L"commands",
    L"cycle", L"trends", L"trend_groups", L"mschs",   L"network",      L"general"};
// The smaller controllers': the settings right after the modification.
inline constexpr std::wstring_view small_report[] = {L"modif", L"network",      L"general", L"inputs",       L"outputs",
                                                     L"calcs", L"extern_chans", L"trends",  L"trend_groups", L"mschs"};

struct page_profile;

struct family_profile {
    wchar_t const* class_name = nullptr;
    wchar_t const* descr = nullptr;
    channel_profile channels;
    phase_counts phases;
    // CRC32 of the measurement software the metrology text names.
    std::uint32_t metro_crc = FAMILY46_METRO_CRC;
    unit_orders orders = family46_orders;
    // The controller keeps commands and a cyclogram.
    bool has_commands = true;
    bool has_cyclogram = true;
    std::span<std::wstring_view const> report = family46_report;
    // The module's editor pages.
    page_profile const* pages = nullptr;

    bool has_regulators() const { return channels.regulators != 0; }
};

// Rows the modules' board tables share.
namespace rows {

inline constexpr board_row discrete{input_module_definition::D, {L"D", L"дискретные", L"Д"}};
inline constexpr board_row universal_4{input_module_definition::UB46_4, {L"UB46_4", L"4 универсальных входа", L"У4"}};
inline constexpr board_row universal_8{input_module_definition::UB46_8, {L"UB46_8", L"8 универсальных входов", L"У8"}};
inline constexpr board_row universal_4_namur{input_module_definition::UB46_44,
                                             {L"UB46_44", L"4 универсальных входа и 4 NAMUR", L"У44"}};
inline constexpr board_row none{input_module_definition::none, {L"0", L"0 - нет модуля", L""}};
inline constexpr ext_row no_ext_module{ext_input_module_definition::none, {L"0", L"Нет модуля", L""}};

inline constexpr board_inputs discrete_inputs{1, {}};
inline constexpr board_inputs universal_4_inputs{60, {{ig::universal, 4}}};
inline constexpr board_inputs universal_8_inputs{61, {{ig::universal, 8}}};
inline constexpr board_inputs universal_4_namur_inputs{62, {{ig::universal, 4}, {ig::discrete, 4, 2}}};
inline constexpr board_inputs no_ext_inputs{0, {}};

inline constexpr board_suffix universal_4_suffix{60, L"-22"}, universal_8_suffix{61, L"-23"},
    universal_4_namur_suffix{62, L"-24"};

} // namespace rows

// The tables of a controller without an external module: its "none" row, which the empty slot holds.
inline constexpr ext_row no_ext_modules[] = {rows::no_ext_module};
inline constexpr board_inputs no_ext_inputs[] = {rows::no_ext_inputs};

// The canonical output types less PWM, with blocking and start permission.
inline constexpr ot::entry interlock_out_types[] = {
    {ot::signal, {L"signal", L"Сигнальный"}},
    {ot::discrete, {L"discrete", L"Дискретное регулирование"}},
    {ot::block, {L"block", L"Блокировочный"}},
    {ot::start, {L"start", L"Разрешение пуска"}},
};

// The canonical element kinds less the regulator, renumbered.
inline constexpr ek::entry unregulated_element_kinds[] = {
    {ek::none, {L"none", L"нет", 0}},
    {ek::value, {L"value", L"Значение", 1}},
    {ek::icon, {L"icon", L"Пиктограмма", 2}},
    {ek::banner, {L"banner", L"Транспарант", 3}},
    {ek::bar, {L"bar", L"Барграф", 4}},
    {ek::gauge, {L"gauge", L"Стрелочный индикатор", 5}},
    {ek::stream, {L"stream", L"Анимированная линия", 6}},
    {ek::trend, {L"trend", L"Тренд", 7}},
    {ek::status, {L"status", L"Состояние", 8}},
    {ek::complex_bar, {L"complex_bar", L"Барграф комплексный", 9}},
    {ek::button, {L"button", L"Кнопка", 10}},
    {ek::chan_param, {L"chan_param", L"Параметр канала", 11}},
    {ek::cyclestage, {L"cyclestage", L"Стадия циклограммы", 12}},
    {ek::command, {L"command", L"Команда", 13}},
};

// The jumps of a scheme button without the regulator screen, renumbered.
inline constexpr mm::entry unregulated_move_modes[] = {
    {mm::mnemo, {L"mnemo", L"Мнемосхемы", 0}},
    {mm::trend, {L"trend", L"Тренды", 1}},
};

inline constexpr om::entry no_out_modules[] = {
    {om::none, {L"0", L"0 - нет модуля", L""}},
};

// The causes of the shorter analog-input and calculated-channel records.
inline constexpr channel_causes short_record_causes{
    .filter = 14, .oversize_low = 15, .oversize_high = 16, .first_point = 640, .first_item = 640};

// The layout without regulators and analog output, with the 12-input discrete external module:
// the canonical blocks at the same addresses, with what such a controller has in their place.
constexpr channel_profile unregulated_channels()
{
    channel_profile c = canonical_channels;
    c.discrete_ext = {.record = 46, .count = 12, .old_addr = 780, .new_addr = 796};
    c.regulators = 0;
    c.own_ext_inputs = true;
    c.new_channel = 0;
    c.general_locks = true;
    c.calc_lang = unregulated_calc_language;
    c.mem_block = true;
    c.new_list_type = msch_list_type_definition::none;
    c.list_type_check = false;
    c.no_metro_board = 0;
    c.chan_causes = short_record_causes;
    c.enums.analog_types = std::span(canonical::analog_types).first(8);
    c.enums.calc_types = std::span(canonical::calc_types).first(3);
    c.enums.out_types = interlock_out_types;
    c.enums.out_modules = no_out_modules;
    return c;
}

// The smaller controllers' layout: three input slots, 4 calculated and 4 external channels,
// 8 signal outputs; no commands, cyclogram, regulators or external module.
constexpr channel_profile small_channels()
{
    channel_profile c = canonical_channels;
    c.inputs[3] = {};
    c.calcs = {.record = 576, .count = 4, .old_addr = 4792, .new_addr = 4808};
    c.ext_chans = {.record = 96, .count = 4, .old_addr = 7200, .new_addr = 7216};
    c.outputs = {.record = 316, .count = 8, .old_addr = 1944, .new_addr = 1960};
    c.commands = {};
    c.stages = {};
    c.trends = {.old_addr = 4472, .new_addr = 4488};
    c.trend_groups = {.old_addr = 7096, .new_addr = 7112};
    c.mschs = {.old_addr = 0x1DA0, .new_addr = 0x1DB0};
    c.modif_tail = {.old_addr = 46856, .new_addr = 46872};
    c.regulators = 0;
    c.numbers = {.calc = 30, .extrn = 34, .out = 38, .net = 46, .alg = 174, .alg_end = 214, .stage_number = false};
    c.sound_on_outputs = true;
    c.verify_all_outputs = true;
    c.algo_table_calcs_refused = true;
    c.ext_chan_record.binding_first = true;
    c.schemes = 4;
    c.report_locks = false;
    c.new_channel = 0;
    c.no_discrete_channel = 0;
    c.algo_lang = small_algo_language;
    c.formula_lang = small_formula_language;
    c.keeps_invalid_formula = false;
    c.chan_causes = short_record_causes;
    c.enums.calc_types = std::span(canonical::calc_types).first(3);
    c.enums.out_types = std::span(canonical::out_types).first(1);
    c.enums.cmd_events = std::span(canonical::cmd_events).first(5);
    c.enums.cmd_screens = std::span(canonical::cmd_screens).first(2);
    c.enums.element_kinds = std::span(unregulated_element_kinds).first(12);
    c.enums.move_modes = unregulated_move_modes;
    return c;
}

} // namespace kit::family46
