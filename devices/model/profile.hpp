#pragma once
// What the model of one module varies: controller addresses, record sizes and counts, the firmware
// rule at which the addresses move, the channel numbers of stages and regulators, and the facts of
// its modification. A module's profile holds one of each; the units read them from the device.

#include "model/board_types.hpp"
#include "model/control_enums.hpp"
#include "model/variant_enums.hpp"
#include "model/modif.hpp"

#include <cstdint>
#include <span>

namespace kit {

struct calc_language;
struct algo_language;
struct formula_language;

// The firmware from which the second ("new") addresses apply: above the threshold, or at it.
struct firmware_rule {
    modif::version threshold;
    bool at = false;

    constexpr bool newer(modif::version const& v) const { return at ? !(v < threshold) : threshold < v; }
};

// One controller address before the firmware rule and one after it.
struct area {
    unsigned old_addr = 0;
    unsigned new_addr = 0;

    constexpr unsigned addr(bool newer) const { return newer ? new_addr : old_addr; }
};

// A block of equal records in controller memory, at one of two addresses by firmware.
struct record_block {
    unsigned record = 0;
    unsigned count = 0;
    unsigned old_addr = 0;
    unsigned new_addr = 0;

    constexpr unsigned size() const { return record * count; }
    constexpr unsigned addr(bool newer) const { return newer ? new_addr : old_addr; }
};

// A suffix of the designation for an internal board value.
struct board_suffix {
    unsigned board = 0;
    wchar_t const* suffix = nullptr;
};

// The modification of a module: its version bytes, designation, default boards and image rules.
struct modif_profile {
    // Sign, type and newest version the module serves; the version of a new configuration.
    modif::version newest;
    wchar_t const* designation = nullptr;
    std::span<board_suffix const> suffixes;
    unsigned default_board = 0;
    // Image byte 8 when the external module is the discrete one; 0 otherwise.
    std::uint8_t discrete_ext_out = 0;
    // Equality compares the external module always, not only for the boards that carry one.
    bool compare_ext = false;
    // The report's row of the external module.
    wchar_t const* ext_module_row = nullptr;
};

// The rows of the enumerations the modules number or choose differently.
struct enum_tables {
    std::span<analog_input_definition::entry const> analog_types;
    std::span<calc_type_definition::entry const> calc_types;
    std::span<out_type_definition::entry const> out_types;
    std::span<cmd_event_type_definition::entry const> cmd_events;
    std::span<cmd_detail_scr_definition::entry const> cmd_screens;
    std::span<msch_element_definition::entry const> element_kinds;
    std::span<msch_button_move_mode_definition::entry const> move_modes;
    std::span<output_module_definition::entry const> out_modules;
    std::span<ext_output_module_definition::entry const> ext_out_modules;
};

// The causes by which the commands page finds the field of a command's record.
struct command_causes {
    unsigned out_chan = 12;
    unsigned screen = 9;
    unsigned stage = 11;
};

struct channel_profile {
    // Addresses of firmware the rule calls newer are the "new" ones.
    firmware_rule gate;
    // Input blocks by module kind: internal, buttons, discrete, external.
    record_block inputs[4];
    // The external block when the external module is the discrete one.
    record_block discrete_ext;
    // The separate 4-byte record of the internal board's analog output; count 0 when none.
    record_block aout;
    record_block calcs;
    record_block ext_chans;
    record_block outputs;
    area passwords;
    area commands;
    area stages;
    area trends;
    area trend_groups;
    area mschs;
    // The two zero bytes written after the modification.
    area modif_tail;

    // Regulators and the channel number of the first one; the first stage's channel number.
    unsigned regulators = 0;
    int first_reg = 0;
    int first_stage = 0;
    // Numbers 18-29 name the external module's inputs one by one; otherwise all name its input 0.
    bool own_ext_inputs = false;
    // The channel a new trend, command or scheme element refers to.
    unsigned new_channel = 1;
    // The general block keeps the two lock flags in bits 0 and 1 of byte 4, and no regulator setup.
    bool general_locks = false;

    // Outputs keep the memory-block flag (bit 1 of byte 17, key "mem_block").
    bool mem_block = false;
    // An output condition that does not parse is kept as its text ("invalid_formula") and saved
    // with the document; otherwise such a text never reaches the output.
    bool keeps_invalid_formula = true;
    // The list type of a new scheme element's values.
    msch_list_type_definition::value_type new_list_type = msch_list_type_definition::number;
    // An editable value element on a list channel needs a list type.
    bool list_type_check = true;
    // The internal board whose controller has no measuring channels; -1 when every board has them.
    int no_metro_board = -1;
    command_causes causes;

    board_tables tables;
    enum_tables enums;
    modif_profile mod;
    // The calculated-channel formula language.
    calc_language const& (*calc_lang)() = nullptr;
    // The output algorithm and on/off formula languages.
    algo_language const& (*algo_lang)() = nullptr;
    formula_language const& (*formula_lang)() = nullptr;

    constexpr bool newer(modif::version const& v) const { return gate.newer(v); }
};

} // namespace kit
