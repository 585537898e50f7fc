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
inline constexpr unit_orders family46_orders{.read = family46_read,
                                             .write = family46_write,
                                             .verify = family46_verify,
                                             .save = family46_write,
                                             .load = family46_load,
                                             .validate = family46_write};

// The sections of the report, by their units' keys ("network" the network settings).
inline constexpr std::wstring_view family46_report[] = {
    L"modif", L"inputs", L"calcs",        L"outputs", L"extern_chans", L"regulators", L"commands",
    L"cycle", L"trends", L"trend_groups", L"mschs",   L"network",      L"general"};
// КОРДА-46.ЛТ: the settings right after the modification.
inline constexpr std::wstring_view korda46lt_report[] = {L"modif",        L"network", L"general",      L"inputs",
                                                         L"outputs",      L"calcs",   L"extern_chans", L"trends",
                                                         L"trend_groups", L"mschs"};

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

// КОРДА-46.ВТ: no regulators and no analog output; a third firmware line of type 3 whose addresses
// move above 1.01; the 12-input discrete external module.
inline constexpr modif::version korda46vt_v1_0{86, 3, 1, 65}, korda46vt_v1_1{86, 3, 1, 66},
    korda46vt_v1_2{86, 3, 1, 67};

inline constexpr board_row korda46vt_boards[] = {
    {input_module_definition::D, {L"D", L"дискретные", L"Д"}},
    {input_module_definition::UB46_4, {L"UB46_4", L"4 универсальных входа", L"У4"}},
    {input_module_definition::UB46_8, {L"UB46_8", L"8 универсальных входов", L"У8"}},
    {input_module_definition::UB46_44, {L"UB46_44", L"4 универсальных входа и 4 NAMUR", L"У44"}},
    {input_module_definition::none, {L"0", L"0 - нет модуля", L""}},
};

inline constexpr ext_row korda46vt_ext_modules[] = {
    {ext_input_module_definition::none, {L"0", L"Нет модуля", L""}},
    {ext_input_module_definition::m44, {L"44", L"КОРДА-МТ.44 / КОРДА-83.44 — 4 пневмовхода", L"ПН4"}},
    {ext_input_module_definition::m48, {L"48", L"КОРДА-МТ.48 / КОРДА-83.48 — 8 пневмовходов", L"ПН8"}},
    {ext_input_module_definition::d12,
     {L"1", L"КОРДА-77.НФ — 12 двухпозиционных входов, 12 дискретных выходов", L"Д1, Д1Н"}},
};

inline constexpr board_inputs korda46vt_int_inputs[] = {
    {1, {}},
    {60, {{ig::universal, 4}}},
    {61, {{ig::universal, 8}}},
    {62, {{ig::universal, 4}, {ig::discrete, 4, 2}}},
};

inline constexpr board_inputs korda46vt_ext_inputs[] = {
    {0, {}},
    {1, {{ig::discrete, 12, 0}}},
    {44, {{ig::pneumatic, 4}}},
    {48, {{ig::pneumatic, 8}}},
};

// The canonical enumerations less the analog output, the time function, PWM, the regulator event
// and element; the output types blocking and start permission; kinds and jumps renumbered.
inline constexpr ot::entry korda46vt_out_types[] = {
    {ot::signal, {L"signal", L"Сигнальный"}},
    {ot::discrete, {L"discrete", L"Дискретное регулирование"}},
    {ot::block, {L"block", L"Блокировочный"}},
    {ot::start, {L"start", L"Разрешение пуска"}},
};

inline constexpr ek::entry korda46vt_element_kinds[] = {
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

inline constexpr mm::entry korda46vt_move_modes[] = {
    {mm::mnemo, {L"mnemo", L"Мнемосхемы", 0}},
    {mm::trend, {L"trend", L"Тренды", 1}},
};

inline constexpr om::entry korda46vt_out_modules[] = {
    {om::none, {L"0", L"0 - нет модуля", L""}},
};

inline constexpr board_suffix korda46vt_suffixes[] = {{60, L"-22"}, {61, L"-23"}, {62, L"-24"}};

// The ВТ layout: the canonical blocks at the same addresses, with what the КОРДА-46.ВТ has in
// their place.
constexpr channel_profile vt_channels()
{
    channel_profile c = canonical_channels;
    c.gate = {.threshold = korda46vt_v1_1, .at = false};
    c.discrete_ext = {.record = 46, .count = 12, .old_addr = 780, .new_addr = 796};
    c.aout = {};
    c.modif_tail = {.old_addr = 124504, .new_addr = 124520};
    c.regulators = 0;
    c.first_stage = 118;
    c.own_ext_inputs = true;
    c.new_channel = 0;
    c.general_locks = true;
    c.tables = {korda46vt_boards, korda46vt_ext_modules, korda46vt_int_inputs, korda46vt_ext_inputs};
    c.mod = {.newest = korda46vt_v1_2,
             .designation = L"КОРДА-46.ВТ",
             .suffixes = korda46vt_suffixes,
             .default_board = 60,
             .discrete_ext_out = 6,
             .compare_ext = true,
             .ext_module_row = L"Внешний модуль КОРДА-83/77.НФ: %s"};
    c.calc_lang = korda46vt_calc_language;
    c.algo_lang = korda46vt_algo_language;
    c.formula_lang = korda46vt_formula_language;
    c.mem_block = true;
    c.keeps_invalid_formula = false;
    c.new_list_type = msch_list_type_definition::none;
    c.list_type_check = false;
    c.no_metro_board = 0;
    c.causes = {.out_chan = 9, .screen = 7, .stage = 8};
    c.chan_causes = {.filter = 14, .oversize_low = 15, .oversize_high = 16, .first_point = 640, .first_item = 640};
    c.enums.analog_types = std::span(canonical::analog_types).first(8);
    c.enums.calc_types = std::span(canonical::calc_types).first(3);
    c.enums.out_types = korda46vt_out_types;
    c.enums.cmd_events = std::span(canonical::cmd_events).first(5);
    c.enums.cmd_screens = std::span(canonical::cmd_screens).first(2);
    c.enums.element_kinds = korda46vt_element_kinds;
    c.enums.move_modes = korda46vt_move_modes;
    c.enums.out_modules = korda46vt_out_modules;
    return c;
}

// КОРДА-46.ЛТ: the smaller controller of type 1: three input slots, 4 calculated and 4 external
// channels, 8 signal outputs; no commands, cyclogram, regulators or external module.
inline constexpr modif::version korda46lt_v1_0{86, 1, 1, 65}, korda46lt_v1_1{86, 1, 1, 66},
    korda46lt_v1_2{86, 1, 1, 67};

// korda46vt's boards less the one with NAMUR inputs.
inline constexpr board_row korda46lt_boards[] = {korda46vt_boards[0], korda46vt_boards[1], korda46vt_boards[2],
                                                 korda46vt_boards[4]};

inline constexpr board_suffix korda46lt_suffixes[] = {{60, L"-22"}, {61, L"-23"}};

inline constexpr at::entry korda46lt_analog_types[] = {
    canonical::analog_types[0], canonical::analog_types[1], canonical::analog_types[2],
    canonical::analog_types[3], canonical::analog_types[4], canonical::analog_types[6],
};

// The ЛТ layout.
constexpr channel_profile lt_channels()
{
    channel_profile c = canonical_channels;
    c.gate = {.threshold = korda46lt_v1_1, .at = false};
    c.inputs[3] = {};
    c.aout = {};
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
    // "dsc" is 5; the types it lacks have no code.
    c.analog = {{0, 1, 2, 3, 4, 0xFF, 5, 0xFF, 0xFF}};
    c.sound_on_outputs = true;
    c.verify_all_outputs = true;
    c.algo_table_calcs_refused = true;
    c.ext_chan_record.binding_first = true;
    c.schemes = 4;
    c.report_locks = false;
    c.new_channel = 0;
    c.no_discrete_channel = 0;
    c.general_locks = true;
    c.tables = {korda46lt_boards, std::span(canonical::ext_modules).first(1), std::span(korda46vt_int_inputs).first(3),
                std::span(canonical::ext_inputs).first(1)};
    c.mod = {.newest = korda46lt_v1_2,
             .designation = L"КОРДА-46.ЛТ",
             .suffixes = korda46lt_suffixes,
             .default_board = 60,
             .discrete_ext_out = 0,
             .compare_ext = false,
             .ext_module_row = nullptr};
    c.calc_lang = korda46lt_calc_language;
    c.algo_lang = korda46lt_algo_language;
    c.formula_lang = korda46lt_formula_language;
    c.keeps_invalid_formula = false;
    c.chan_causes = vt_channels().chan_causes;
    c.enums.analog_types = korda46lt_analog_types;
    c.enums.calc_types = std::span(canonical::calc_types).first(3);
    c.enums.out_types = std::span(canonical::out_types).first(1);
    c.enums.cmd_events = std::span(canonical::cmd_events).first(5);
    c.enums.cmd_screens = std::span(canonical::cmd_screens).first(2);
    c.enums.element_kinds = std::span(korda46vt_element_kinds).first(12);
    c.enums.move_modes = korda46vt_move_modes;
    c.input_slots = 3;
    c.names.kinds[3] = L"";
    c.element_layouts_from = korda46lt_v1_1;
    return c;
}

// The КОРДА-МТ lines: sign 118, type 2 (Т) and type 1 (ЛТ).
inline constexpr modif::version korda_mt_t_v1_0{118, 2, 1, 65}, korda_mt_t_v1_1{118, 2, 1, 66},
    korda_mt_t_v1_2{118, 2, 1, 67}, korda_mt_t_v1_3{118, 2, 1, 68};
inline constexpr modif::version korda_mt_lt_v1_0{118, 1, 1, 65}, korda_mt_lt_v1_1{118, 1, 1, 66};

} // namespace kit::family46
