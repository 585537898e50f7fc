#pragma once
// The КОРДА-77 row: its firmware versions, memory map, record sizes, boards and channel numbers,
// type, exchanges, passwords and the orders of its units.

#include "family77/device_body.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korda77 {

// A firmware version of the modification: sign 0x4A, type 1, the major number and the minor
// letter. A version made without numbers is no version (every byte 0).
struct version {
    static constexpr std::uint8_t SIGN = 0x4A;

    std::uint8_t sign = 0;
    std::uint8_t type = 0;
    std::uint8_t major = 0;
    std::uint8_t minor = 0;

    constexpr version() = default;
    // Of this module's sign and type 1.
    constexpr version(std::uint8_t ma, std::uint8_t mi) : sign(SIGN), type(1), major(ma), minor(mi) {}

    friend constexpr bool operator==(version const&, version const&) = default;
    friend constexpr bool operator<(version const& a, version const& b)
    {
        return a.major < b.major || (a.major == b.major && a.minor < b.minor);
    }
    constexpr bool is_none() const { return *this == version{}; }

    // "3.00", "3.01/3.02", "3.05" for 4.'E'.
    std::wstring str() const;
    // A controller image of this sign and type whose version is not above this one.
    bool is_supported(std::vector<unsigned char> const& raw) const;
};

// The major number and the minor letter from 'A'; 3.01 and 3.02 share theirs, and 3.05 is 4.'E'.
inline constexpr version v3_00{3, 'A'}, v3_01and2{3, 'B'}, v3_03{3, 'C'}, v3_04{3, 'D'}, v3_05{4, 'E'};
// Oldest first, as the modification page offers them; the module serves none newer than the last.
inline constexpr version versions[] = {v3_00, v3_01and2, v3_03, v3_04, v3_05};

// Where the units lie in the controller's memory.
struct memory_map {
    // The input delays, the own bus port, the passwords, the timers, the extra units of
    // measurement and the written part of the modification.
    unsigned delays, port, passwords, timers, ext_units, modif;
    // The outputs' position texts (module outputs only) and their records (every output).
    unsigned output_texts, output_records;
    // The input boards: internal board n's records from `own_boards` + n board areas, bus
    // position k's (0-2) from `bus_boards` + k areas; a twelve-input contact module on the bus
    // takes a wide area, at `wide_first` in position 1 and at `wide_third` in position 3.
    unsigned own_boards, bus_boards, wide_first, wide_third;
};

// The sizes of the records.
struct record_sizes {
    // The modification's image and its part a write gives the controller; a password.
    unsigned modif, modif_written, password;
    unsigned delays, port;
    // An output's record, its triggers from byte `triggers`, and its position text.
    unsigned output, triggers, output_text;
    // An algorithm block; a formula's two groups packed.
    unsigned algo_block, formula;
    // An input's record on an internal board and on the bus; a board's area on each, and the
    // wide area of a twelve-input contact module on the bus.
    unsigned own_input, bus_input, own_board, bus_board, wide_board;
};

// The boards, modules and channels the controller holds.
struct counts_of {
    // Input board positions: internal and on the expansion bus; output modules inside and outside
    // the case; own К83 modules at most.
    unsigned own_boards, bus_boards, boards, int_out_modules, ext_out_modules, self_k83;
    // Inputs: of an internal board and of a bus position, on the internal boards, on the bus, in
    // all; analog ones.
    unsigned board_inputs, bus_board_inputs, own_inputs, bus_inputs, inputs, analog_inputs;
    // The front lamps, the sound output's number after them, the module outputs and every output.
    unsigned lamps, sound, module_outputs, outputs;
    // Network channels, algorithm blocks, triggers of an output, formula groups and their slots;
    // the password levels of a panel-mounted controller (a cabinet one keeps none).
    unsigned nets, algo_blocks, triggers, formula_groups, formula_slots, passwords;
};

// Channel ids: inputs 0-71, outputs 72-141 (module outputs from 97), timers 142-151, network
// channels 152-215, algorithm blocks 216-251. A compact number skips the lamps and the sound.
struct channel_ids {
    int inputs, outputs, timers, nets, algs, end, first_module_output, compact_shift;
};

// The places of the controller's channel map: the bus inputs (two a place each, from the first
// position; a twelve-input contact module in the third position from `wide_place`), module
// outputs, timers and network channels; the slots of a formula group for timers and network
// channels; the bits of a slot.
struct formula_map {
    unsigned bus_place, wide_place, output_place, timer_place, net_place, timer_slot, net_slot;
    std::uint8_t low, high, self;
};

struct controller_map {
    memory_map memory;
    record_sizes records;
    counts_of counts;
    channel_ids ids;
    formula_map formula;
    // The module codes: a board of twelve contact inputs on the bus, and the code a current input
    // emulating a contact input gives its record (the pneumatic type's).
    unsigned wide_dsc_module, dsc_code;
};

inline constexpr controller_map map{
    .memory = {.delays = 1825,
               .port = 1834,
               .passwords = 1840,
               .timers = 1852,
               .ext_units = 1882,
               .modif = 1916,
               .output_texts = 1922,
               .output_records = 11100,
               .own_boards = 1,
               .bus_boards = 865,
               .wide_first = 865,
               .wide_third = 1345},
    .records = {.modif = 19,
                .modif_written = 15,
                .password = 8,
                .delays = 9,
                .port = 6,
                .output = 113,
                .triggers = 5,
                .output_text = 9,
                .algo_block = 3,
                .formula = 54,
                .own_input = 18,
                .bus_input = 40,
                .own_board = 216,
                .bus_board = 320,
                .wide_board = 480},
    .counts = {.own_boards = 4,
               .bus_boards = 3,
               .boards = 7,
               .int_out_modules = 4,
               .ext_out_modules = 4,
               .self_k83 = 2,
               .board_inputs = 12,
               .bus_board_inputs = 8,
               .own_inputs = 48,
               .bus_inputs = 24,
               .inputs = 72,
               .analog_inputs = 24,
               .lamps = 24,
               .sound = 24,
               .module_outputs = 45,
               .outputs = 70,
               .nets = 64,
               .algo_blocks = 36,
               .triggers = 2,
               .formula_groups = 2,
               .formula_slots = 216,
               .passwords = 3},
    .ids = {.inputs = 0,
            .outputs = 72,
            .timers = 142,
            .nets = 152,
            .algs = 216,
            .end = 252,
            .first_module_output = 97,
            .compact_shift = 25},
    .formula = {.bus_place = 48,
                .wide_place = 72,
                .output_place = 96,
                .timer_place = 141,
                .net_place = 151,
                .timer_slot = 117,
                .net_slot = 127,
                .low = 0x01,
                .high = 0x02,
                .self = 0x10},
    .wide_dsc_module = 1,
    .dsc_code = 4,
};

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
inline constexpr kit::family77::profile korda77_profile{.class_name = L"korda77",
                                                        .descr = L"КОРДА-77",
                                                        .designation = L"КОРДА-77",
                                                        .avail_types = 3,
                                                        .read_phases = 13,
                                                        .write_phases = 14,
                                                        .verify_phases = 17,
                                                        .passwords_addr = map.memory.passwords,
                                                        .orders = korda77_orders};

} // namespace korda77
