#pragma once
// What the model of one module varies: controller addresses, record sizes and counts, the firmware
// rule at which the addresses move, the channel numbers of stages and regulators, and the facts of
// its modification. A module's profile holds one of each; the units read them from the device.

#include "model/board_types.hpp"
#include "model/control_enums.hpp"
#include "model/variant_enums.hpp"
#include "model/modif.hpp"

#include <cstdint>
#include <optional>
#include <span>

namespace kit {

struct calc_language;
struct algo_language;
struct formula_language;

// The firmware from which the second ("new") addresses apply: above the threshold, or at it.
// Each module names its own threshold.
struct firmware_rule {
    modif::version threshold{};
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
    // The versions the module serves, oldest first, as the modification page offers them.
    std::span<modif::version const> versions{};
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
    std::span<ack_type_definition::entry const> ack_types{};
    // The input actions a command offers: the first this many rows.
    unsigned input_actions = 6;
};

// Where an external channel's record keeps what the modules place differently: a discrete
// channel's texts and acknowledgement button; and whether it keeps the accounting setting (at
// byte 72, key "stat"), which otherwise is no part of the channel.
struct ext_chan_places {
    unsigned on_text = 34;
    unsigned off_text = 40;
    unsigned butt_byte = 33;
    unsigned butt_bit = 3;
    unsigned butt_bits = 2;
    bool stat = true;
    // A discrete channel's byte 33 keeps, above its alarm kind, what the scale wrote there.
    bool keeps_scale_bits = false;
    // A verify compares only the channels enabled on either side.
    bool verify_enabled = false;
    // Validation records the minimum-binding checks before that of the external device.
    bool binding_first = false;

    // Whether a discrete record's own places (its limit text at 27, its alarm kind in byte 33, its
    // two texts and its button) take every byte of at..at+len-1: a scale's or set point's value
    // there is not in the record. One they take in part keeps the rest of its bytes there.
    constexpr bool discrete_covers(unsigned at, unsigned len) const
    {
        auto in = [](unsigned b, unsigned from, unsigned n) { return b >= from && b < from + n; };
        for (unsigned b = at; b < at + len; ++b)
            if (!in(b, 27, 7) && !in(b, on_text, 6) && !in(b, off_text, 6) && b != butt_byte)
                return false;
        return true;
    }
};

// The report rows a module words its own way or leaves out.
struct report_rows {
    // The modification shows the own input modules' heading over an empty list, not the board rows.
    bool modules_heading = false;
    // An input is headed by its name, not by the description of its kind.
    bool named_inputs = false;
    // An analog input shows its precision, calibration and zero binding, and the break detection
    // only for the types that detect a break.
    bool input_metrology = true;
    // An analog input's delays are titled by set points ("Задержки по уставкам").
    bool limit_delays = true;
    // The set points of an input show the rate windows of LS and HS.
    bool rate_windows = true;
    // The network section lists the external devices.
    bool extern_devices = true;
    // An editable value element shows its list type and input bans.
    bool value_lists = true;
};

// Where an output's record keeps what the modules place differently.
struct out_record_places {
    unsigned on_text = 23;
    unsigned off_text = 29;
    // The triggers' area: an algorithm takes it whole or, of two triggers, half; a formula half.
    unsigned triggers = 35;
    unsigned trigger_bytes = 280;
    // Bits of the external board's number less one, from bit 0 of byte 22, and the boards there are.
    unsigned butt_bits = 2;
    unsigned boards = 2;
    // The acknowledgement is a choice of five in bits 0-2 of byte 23; otherwise a flag in bit 7
    // of byte 22.
    bool confirm_choice = false;
};

// The names of the inputs by module kind and type.
struct input_naming {
    // Name prefixes of the module kinds 0-3.
    wchar_t const* kinds[4] = {L"Вход I", L"Вход Ф", L"Вход Д", L"Вход Ш"};
    // Input 0 of the internal board is the analog output, whatever its type.
    bool first_is_aout = false;
    // The description of a pneumatic input.
    wchar_t const* pneumatic = L"Вход Ш";
    // Discrete inputs of types other than 1 are described as those of the discrete module.
    bool discrete_kinds = true;
    // The measurement unit a pneumatic input takes on a type change; none keeps its own.
    wchar_t const* pneumatic_meas = nullptr;
    // The measurement unit of a new voltage input; none keeps its own.
    wchar_t const* voltage_meas = nullptr;

    // Names by module slot ("Вход Д1.01", "Вход Ф01"): the prefix of the slot and, when the name
    // carries the module, the module's displayed number as slot + `shown`. Empty for names by kind;
    // slots beyond it are named by number only ("9.01").
    // A slot may name its module too ("Входной модуль 05"), numbered slot + `module_shown`.
    struct slot_name {
        wchar_t const* prefix = L"";
        int shown = 1;
        bool with_module = true;
        wchar_t const* module = nullptr;
        int module_shown = 1;
    };
    std::span<slot_name const> slots{};
};

// The inputs of one module slot numbered from `first`: input i of the slot is `first` + i.
struct input_id_range {
    unsigned slot = 0;
    int first = 0;
    unsigned count = 0;
    bool buttons = false;
};

// One input-module slot of a module that lays its slots out itself: the kind of module the slot
// holds (input_module's kinds) and the block of its records.
struct input_slot {
    unsigned kind = 0;
    record_block block;
};

// The addresses from a second firmware rule on: the regulator records and the modification tail.
struct third_range {
    modif::version from;
    unsigned loops[2] = {};
    unsigned modif_tail = 0;
};

// The causes by which the commands page finds the field of a command's record.
struct command_causes {
    unsigned out_chan = 12;
    unsigned screen = 9;
    unsigned stage = 11;
    unsigned lamp = 9;
};

// The causes of the analog-input and calculated-channel records that the pages map to fields: the
// filter time, the two scale tolerances, and those of table point 1 and hand-input list item 1
// (the next points and items count on from them).
struct channel_causes {
    int filter = 16;
    int oversize_low = 17;
    int oversize_high = 18;
    int first_point = 7938;
    int first_item = 18;
};

// The channel numbers of the kinds after the inputs: calculated, external, outputs, the second
// reading (regulators, the stage number, the network channels) and the algorithm blocks.
struct channel_numbers {
    int calc = 30;
    int extrn = 46;
    int out = 54;
    int net = 118;
    int alg = 246;
    int alg_end = 286;
    // The second reading numbers the cyclogram after the regulators.
    bool stage_number = true;
};

// The code of each analog input type in the controller's record (the type's value unless the
// module numbers it otherwise); a type the module lacks has a code no record holds.
struct analog_codes {
    std::uint8_t code[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};

    constexpr unsigned of(unsigned type) const { return type < 9 ? code[type] : type; }
    constexpr unsigned type_of(unsigned c) const
    {
        for (unsigned t = 0; t < 9; ++t)
            if (code[t] == c)
                return t;
        return c;
    }
};

// The on/off formulas: their channel entries, and the bits of each half of their image (the
// operands used, then those negated).
struct formula_geometry {
    unsigned entries = 246;
    unsigned group_bits = 560;
};

struct channel_profile {
    // Addresses of firmware the rule calls newer are the "new" ones.
    firmware_rule gate{};
    // Input blocks by module kind: internal, buttons, discrete, external.
    record_block inputs[4];
    // The external block when the external module is the discrete one.
    record_block discrete_ext;
    // The separate 4-byte record of the internal board's analog output; count 0 when none.
    record_block aout{};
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
    area modif_tail{};

    // Regulators and the channel number of the first one; the first stage's channel number.
    unsigned regulators = 0;
    int first_reg = 0;
    int first_stage = 0;
    bool is_reg(int chan) const { return chan >= first_reg && chan < first_reg + int(regulators); }
    // Numbers 18-29 name the external module's inputs one by one; otherwise all name its input 0.
    bool own_ext_inputs = false;
    // The channel a new trend, command or scheme element refers to.
    unsigned new_channel = 1;
    // The channel a new pictogram or stream takes on a device without a discrete input.
    unsigned no_discrete_channel = 1;
    // A stage's name keeps only what the controller shows of it.
    bool held_stage_names = false;
    // The general block keeps the two lock flags in bits 0 and 1 of byte 4, and no regulator setup.
    bool general_locks = false;

    // The report shows the lock settings the general block keeps.
    bool report_locks = true;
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
    channel_causes chan_causes{};

    board_tables tables{};
    enum_tables enums;
    modif_profile mod{};
    // The calculated-channel formula language.
    calc_language const& (*calc_lang)() = nullptr;
    // The output algorithm and on/off formula languages.
    algo_language const& (*algo_lang)() = nullptr;
    formula_language const& (*formula_lang)() = nullptr;

    channel_numbers numbers{};
    formula_geometry formula{};
    analog_codes analog{};
    // The sound channel is one of the outputs, kept in the general block as its output number;
    // otherwise any channel byte above the first output.
    bool sound_on_outputs = false;
    // The mimic schemes the controller holds; half as many large ones, whose second halves lie
    // that many records further. The picture sizes follow at the picture table, one word a scheme.
    unsigned schemes = 8;
    // The general block's byte that holds the scheme count.
    unsigned msch_count = 15;
    // Input-module slots the controller has: the numbers of the missing kinds name no input.
    unsigned input_slots = 4;
    ext_chan_places ext_chan_record{};
    // Outputs named by module ("Выход W1.01"), this many to a module, and so kept in documents
    // ("module" children) and exchanged a module at a time; 0 for one list ("Выход W01").
    unsigned outputs_by_module = 0;
    // A verify compares every output; otherwise only those enabled on either side.
    bool verify_all_outputs = false;
    // An algorithm block may not read a calculated channel of the table kind.
    bool algo_table_calcs_refused = false;
    out_record_places out_record{};
    report_rows report{};
    // The input numbers slot after slot, every number an input may be used as a discrete channel;
    // empty for the four kinds' numbers 0-29.
    std::span<input_id_range const> input_ids{};
    // The slots, their kinds and blocks; empty for the four kinds by number with `inputs`.
    std::span<input_slot const> input_layout{};
    // Internal boards and the buttons keep "type" as a flag: fitted or not.
    bool fitted_boards = false;
    // Where the inputs' records keep a discrete input's texts and button, and whether a scaled
    // input keeps the accounting setting ("stat", byte 72).
    ext_chan_places input_record{};
    // Discrete type 2 is a NAMUR input, made disabled; otherwise it is that of the discrete module.
    bool namur_inputs = true;
    // The voltage inputs also measure 0-10 В.
    bool volt_10v = false;
    input_naming names{};
    // The analog output also keeps the valve sensitivity and the leak flag (a 12-byte record),
    // of which only the first `aout_short` bytes travel below `aout_full_from`.
    bool aout_valve = false;
    unsigned aout_short = 0;
    modif::version aout_full_from{};
    // The modification holds only the version and the internal board.
    bool plain_modif = false;
    // The general block's long layout, the passwords' second address and the SNTP server check;
    // the address rule when unset.
    std::optional<firmware_rule> general_gate{};
    // The firmware from which the general block carries the Ethernet mask and gateway.
    // Firmware numbers compare by major and minor only: {1, 0x42} is 1.01 of any line.
    modif::version net_mask_from{1, 0x42};
    // The general settings have the channels duplicating the acknowledge button and the sounder.
    bool alarm_channels = true;
    // The regulator setup is a document setting only: stored and compared, but its bit of the
    // general block is written 0 and not read.
    bool reg_setup_document_only = false;
    // The regulator records: first and second loop.
    area loops[2] = {{124596, 124612}, {124508, 124524}};
    std::optional<third_range> third{};
    // Firmware gates of the regulators: the loop colour compared, the dead-zone checks.
    modif::version loop_color_from{1, 0x46};
    modif::version dead_zone_from{1, 0x44};
    // The dead zone must also be more than 0.1 % of the variable's span.
    bool dead_zone_share = false;
    // The regulators drive one pneumatic output: no PWM or valve-drive parameters.
    bool pneumatic_loops = false;
    // The firmware from which schemes keep the fan and static-stream layouts and gauges are square.
    modif::version element_layouts_from{1, 0x42};
    // The gap above the dial of a gauge on that firmware; 0 for a fifteenth of its radius plus 3.
    double gauge_gap = 0;
    // The firmware from which a command may go to the regulator screen.
    modif::version toreg_from{1, 0x43};
    // Input I01 is always the analog output: schemes and trends refuse channel 0, the others
    // make no rule of it.
    bool i01_output = false;
    // Outputs: every configuration has a current output.
    bool curr_out_always = false;

    // Some output type of the module is switched by two conditions (on and off).
    constexpr bool two_conditions() const
    {
        for (auto const& t : enums.out_types)
            if (t.value == out_type_definition::discrete)
                return true;
        return false;
    }

    // The rule of the general block and the passwords.
    constexpr bool general_newer(modif::version const& v) const
    {
        return (general_gate ? *general_gate : gate).newer(v);
    }

    constexpr bool newer(modif::version const& v) const { return gate.newer(v); }
};

} // namespace kit
