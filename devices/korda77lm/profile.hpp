#pragma once
// What the КОРДА-77.ЛМ makes of the shared model: its versions, expansion-bus modules, controller
// map and channel numbers, and the frame of its type, exchanges and passwords.

#include "family46/profile.hpp"
#include "family77/device_body.hpp"
#include "family77/lamps.hpp"
#include "korda77lm/languages.hpp"
#include "model/profile.hpp"

#include <iterator>

namespace korda77lm {

using namespace ::kit;

// The acknowledgement rows of a lamp and of the sound signal, at the kinds' own values.
family77::kvit_tables const& kvits();

// Sign 0x57, type 1; the minor byte holds the minor number plus 65.
inline constexpr modif::version v1_0{0x57, 1, 1, 0x41}, v1_1{0x57, 1, 1, 0x42}, v1_2{0x57, 1, 1, 0x43},
    v1_3{0x57, 1, 1, 0x44};
inline constexpr modif::version versions[] = {v1_0, v1_1, v1_2, v1_3};
// Above every firmware: a rule from it calls no version newer.
inline constexpr modif::version above_every{0x57, 1, 0xFF, 0xFF};

// What the units hold beside the shared model's map: the modification's image, its board slots
// and boards, and the general block with its external devices.
struct controller_map {
    // The identification image; the controller's part of it from byte `modif_written` at 0.
    unsigned modif_image, modif_written;
    // Internal board slots and the inputs of a fitted board; the expansion bus's slots.
    unsigned own_boards, board_inputs, bus_boards;
    // Output modules inside and outside the case, the analog and ЭТУ modules on the bus: the model's
    // names for them, at what this controller has.
    unsigned int_out_modules, ext_out_modules, ext_analog_modules, ext_etu_modules;
    // The general block and, inside it, its external devices from byte `devices_at`; the bytes
    // that hold the scheme-interface and trend counts.
    unsigned general_addr, general_size, ext_devices, devices_at, iface_count, trend_count;
    // Blocks an algorithm text is checked with: every block the grammar knows.
    unsigned check_blocks;
};

inline constexpr controller_map map{.modif_image = 14,
                                    .modif_written = 5,
                                    .own_boards = 4,
                                    .board_inputs = 12,
                                    .bus_boards = 3,
                                    .int_out_modules = 1,
                                    .ext_out_modules = 0,
                                    .ext_analog_modules = 0,
                                    .ext_etu_modules = 0,
                                    .general_addr = 12,
                                    .general_size = 92,
                                    .ext_devices = 8,
                                    .devices_at = 44,
                                    .iface_count = 19,
                                    .trend_count = 16,
                                    .check_blocks = 40};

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

// The internal boards are fitted or not: a fitted one has twelve contact inputs.
using board_row = input_module_definition::entry;
inline constexpr board_row boards[] = {
    {input_module_definition::none, {L"0", L"0 - нет платы", L""}},
    {input_module_definition::D, {L"1", L"12 дискретных", L"Д"}},
};
using ig = input_group;
inline constexpr board_inputs board_inputs_of[] = {{1, {{ig::discrete, 12, 0}}}};
inline constexpr board_inputs ext_inputs_of[] = {
    {0, {}},
    {1, {{ig::discrete, 16, 2}}},
    {2, {{ig::typed, 8, analog_input_definition::tp}}},
    {5, {{ig::universal, 8}}},
    {25, {{ig::typed, 8, analog_input_definition::vlt}}},
    {9, {{ig::typed, 8, analog_input_definition::cur}}},
    {44, {{ig::pneumatic, 4}}},
    {48, {{ig::pneumatic, 8}}},
};

// Eight slots: four internal boards of twelve 48-byte records from 116, the two buttons at 2420,
// three expansion-bus modules of sixteen 88-byte records from 2516.
inline constexpr input_slot slot_layout[] = {
    {.kind = 0, .block = {48, 12, 116, 116}},   {.kind = 0, .block = {48, 12, 692, 692}},
    {.kind = 0, .block = {48, 12, 1268, 1268}}, {.kind = 0, .block = {48, 12, 1844, 1844}},
    {.kind = 1, .block = {48, 2, 2420, 2420}},  {.kind = 3, .block = {88, 16, 2516, 2516}},
    {.kind = 3, .block = {88, 16, 3924, 3924}}, {.kind = 3, .block = {88, 16, 5332, 5332}},
};

// Inputs by slot: four internal boards of 12, the two buttons, three expansion-bus modules of 16.
inline constexpr input_id_range input_ids[] = {
    {.slot = 0, .first = 0, .count = 12},
    {.slot = 1, .first = 12, .count = 12},
    {.slot = 2, .first = 24, .count = 12},
    {.slot = 3, .first = 36, .count = 12},
    {.slot = 4, .first = 48, .count = 2, .buttons = true},
    {.slot = 5, .first = 50, .count = 16},
    {.slot = 6, .first = 66, .count = 16},
    {.slot = 7, .first = 82, .count = 16},
};

// "Вход Д1.01" .. "Вход Д4.12", "Вход Ф01", "Вход Ш1.01" .. "Вход Ш3.16".
using slot_name = input_naming::slot_name;
// Their modules: "Входной модуль 01" .. "Входной модуль 05" (the buttons), "Внешний входной модуль 01" .. 03.
inline constexpr wchar_t const* own_module = L"Входной модуль";
inline constexpr wchar_t const* ext_module = L"Внешний входной модуль";
inline constexpr slot_name slot_names[] = {
    {.prefix = L"Вход Д", .shown = 1, .module = own_module},
    {.prefix = L"Вход Д", .shown = 1, .module = own_module},
    {.prefix = L"Вход Д", .shown = 1, .module = own_module},
    {.prefix = L"Вход Д", .shown = 1, .module = own_module},
    {.prefix = L"Вход Ф", .shown = 0, .with_module = false, .module = own_module, .module_shown = 1},
    {.prefix = L"Вход Ш", .shown = -4, .module = ext_module, .module_shown = -4},
    {.prefix = L"Вход Ш", .shown = -4, .module = ext_module, .module_shown = -4},
    {.prefix = L"Вход Ш", .shown = -4, .module = ext_module, .module_shown = -4},
};

// The acknowledgement buttons of the external panel.
using ack = ack_type_definition;
inline constexpr ack::entry ack_types[] = {
    {ack::none, {L"none", L"НЕТ"}}, {ack::kn1, {L"kn1", L"КН1"}}, {ack::kn2, {L"kn2", L"КН2"}},
    {ack::kn3, {L"kn3", L"КН3"}},   {ack::kn4, {L"kn4", L"КН4"}}, {ack::kn5, {L"kn5", L"КН5"}},
    {ack::kn6, {L"kn6", L"КН6"}},   {ack::kn7, {L"kn7", L"КН7"}}, {ack::kn8, {L"kn8", L"КН8"}},
};

// Command actions: a lamp or the sound at one priority; the screens of schemes and the alarm panel.
using ev = cmd_event_type_definition;
inline constexpr ev::entry cmd_events[] = {
    canonical::cmd_events[0],
    canonical::cmd_events[1],
    canonical::cmd_events[2],
    {ev::lamp, {L"lamp", L"Лампа/Звук", 3}},
    {ev::screen, {L"screen", L"Интерфейс", 4}},
    {ev::cycle, {L"cycle", L"Циклограмма", 5}},
};
using scr = cmd_detail_scr_definition;
inline constexpr scr::entry cmd_screens[] = {
    canonical::cmd_screens[0],
    {scr::toalarm, {L"toalarm", L"Перейти в панель сигнализации", 1}},
};

// Scheme elements: the kinds without the regulator, less the trend; buttons go to schemes or the
// alarm panel.
using ek = msch_element_definition;
using family46::unregulated_element_kinds;
inline constexpr ek::entry element_kinds[] = {
    unregulated_element_kinds[0],  unregulated_element_kinds[1],  unregulated_element_kinds[2],
    unregulated_element_kinds[3],  unregulated_element_kinds[4],  unregulated_element_kinds[5],
    unregulated_element_kinds[6],  unregulated_element_kinds[8],  unregulated_element_kinds[9],
    unregulated_element_kinds[10], unregulated_element_kinds[11], unregulated_element_kinds[12],
    unregulated_element_kinds[13],
};
using mm = msch_button_move_mode_definition;
inline constexpr mm::entry move_modes[] = {
    family46::unregulated_move_modes[0],
    {mm::alarm, {L"alarm", L"Панель сигнализации", 1}},
};

// One map whatever the firmware: no address moves, so the rule never calls a version newer. The
// general block's firmware rule is its own: SNTP and the time zone above 1.01.
constexpr channel_profile korda77lm_channels()
{
    channel_profile c = family46::unregulated_channels();
    c.gate = {.threshold = above_every, .at = false};
    c.general_gate = firmware_rule{.threshold = v1_1, .at = false};
    c.net_mask_from = v1_1;
    c.passwords = {.old_addr = 104, .new_addr = 104};
    c.ext_chans = {.record = 96, .count = 24, .old_addr = 35596, .new_addr = 35596};
    c.outputs = {.record = 348, .count = 48, .old_addr = 18892, .new_addr = 18892};
    c.modif_tail = {.old_addr = 129724, .new_addr = 129724};
    c.tables = {boards, ext_modules, board_inputs_of, ext_inputs_of};
    c.commands = {.old_addr = 37900, .new_addr = 37900};
    c.stages = {.old_addr = 125244, .new_addr = 125244};
    c.mschs = {.old_addr = 46700, .new_addr = 46700};
    c.msch_count = 19;
    c.element_layouts_from = v1_1;
    c.gauge_gap = 5;
    c.mod = {.newest = std::end(versions)[-1],
             .versions = versions,
             .designation = L"КОРДА-77.ЛМ",
             .suffixes = {},
             .default_board = 0,
             .discrete_ext_out = 0,
             .compare_ext = true,
             .ext_module_row = nullptr};
    // Stages and network parameters share 170-189; a name without the device gives 170 to the
    // cyclogram and numbers the network parameters and blocks one above.
    c.numbers = {.calc = 98, .extrn = 98, .out = 122, .net = 170, .alg = 298, .alg_end = 338, .stage_number = true};
    c.first_stage = 170;
    c.sound_on_outputs = true;
    c.input_slots = 8;
    c.input_ids = input_ids;
    c.input_layout = slot_layout;
    c.fitted_boards = true;
    c.namur_inputs = false;
    c.volt_10v = true;
    c.names.voltage_meas = L"В";
    c.names.pneumatic_meas = L"В";
    c.outputs_by_module = 8;
    // Texts at 24 and 30, triggers from 36 (a formula in 156 bytes), eight boards, the
    // acknowledgement a choice in byte 23.
    c.out_record = {.on_text = 24,
                    .off_text = 30,
                    .triggers = 36,
                    .trigger_bytes = 312,
                    .butt_bits = 3,
                    .boards = 8,
                    .confirm_choice = true};
    c.enums.ack_types = ack_types;
    c.enums.cmd_events = cmd_events;
    c.enums.cmd_screens = cmd_screens;
    // Inputs are switched in or out of the output logic and their set points on or off.
    c.enums.input_actions = 4;
    c.enums.element_kinds = element_kinds;
    c.enums.move_modes = move_modes;
    c.causes = {.out_chan = 10, .screen = 7, .stage = 8, .lamp = 9};
    // A discrete channel's texts at 36 and 42, its button in byte 34 over the scale's bits; no
    // accounting setting.
    c.ext_chan_record = {.on_text = 36,
                         .off_text = 42,
                         .butt_byte = 34,
                         .butt_bit = 0,
                         .butt_bits = 4,
                         .stat = false,
                         .keeps_scale_bits = true,
                         .verify_enabled = true};
    // A discrete input's record keeps them where an external channel's does.
    c.input_record = c.ext_chan_record;
    c.names.slots = slot_names;
    c.held_stage_names = true;
    c.algo_lang = output_algo_language;
    c.formula_lang = output_formula_language;
    c.formula = {.entries = 298, .group_bits = 624};
    c.report = {.modules_heading = true,
                .named_inputs = true,
                .input_metrology = false,
                .limit_delays = false,
                .rate_windows = false,
                .extern_devices = false,
                .value_lists = false};
    return c;
}

inline constexpr channel_profile channels = korda77lm_channels();

// Where a formula finds each channel's bits: a place an input on the own boards, twelve a board;
// eight places an input from the buttons' place and from each expansion-bus module's (a discrete
// module interleaves its sixteen inputs); eight an external channel; one an output and one a
// network parameter.
struct formula_places {
    unsigned own_board, buttons, bus, bus_module, per_input, ext, per_ext, outputs, nets;
};
inline constexpr formula_places formula_map{.own_board = 12,
                                            .buttons = 48,
                                            .bus = 64,
                                            .bus_module = 64,
                                            .per_input = 8,
                                            .ext = 256,
                                            .per_ext = 8,
                                            .outputs = 448,
                                            .nets = 496};

// The report's sections: no lamps, commands or cyclogram.
inline constexpr std::wstring_view report_sections[] = {L"modif",   L"network",      L"general", L"inputs",
                                                        L"outputs", L"extern_chans", L"mschs"};

// The units in the controller's order, the same for every exchange, the document and validation.
inline constexpr std::wstring_view unit_order[] = {L"modif",        L"general",  L"inputs", L"lamps", L"outputs",
                                                   L"extern_chans", L"commands", L"cycle",  L"mschs"};
// A read takes the external channels before the lamps, whose formulas place a channel's bits by
// its type.
inline constexpr std::wstring_view read_order[] = {L"general", L"inputs",   L"extern_chans", L"lamps",
                                                   L"outputs", L"commands", L"cycle",        L"mschs"};
// The input slots are fitted to the loaded modification before their child loads.
inline constexpr std::wstring_view load_order[] = {L"modif",   L"init",         L"general",  L"inputs", L"lamps",
                                                   L"outputs", L"extern_chans", L"commands", L"cycle",  L"mschs"};
// Validation checks the input slots' boards against the modification after the modification.
inline constexpr std::wstring_view validate_order[] = {L"modif",   L"boards",       L"general",  L"inputs", L"lamps",
                                                       L"outputs", L"extern_chans", L"commands", L"cycle",  L"mschs"};
inline constexpr unit_orders orders{.read = read_order,
                                    .write = unit_order,
                                    .verify = unit_order,
                                    .save = unit_order,
                                    .load = load_order,
                                    .validate = validate_order};

// КОРБАС and the memory-image file, and TCP; the passwords at 104. A verify adds one phase for each
// input slot that holds inputs.
inline constexpr family77::profile device_profile{.class_name = L"korda77lm",
                                                  .descr = L"КОРДА-77.ЛМ",
                                                  .avail_types = 5,
                                                  .tcp = true,
                                                  .read_phases = 16,
                                                  .write_phases = 18,
                                                  .verify_phases = 23,
                                                  .passwords_addr = channels.passwords.old_addr,
                                                  .orders = orders};

} // namespace korda77lm
