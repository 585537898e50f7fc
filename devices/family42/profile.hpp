#pragma once
// What one КОРДА-42 module varies: where the controller keeps each block, how many records it
// holds and at which firmware a layout moves.

#include "family42/input_layout.hpp"
#include "family42/modules.hpp"
#include "family42/numbering.hpp"
#include "family42/version.hpp"
#include "model/unit_orders.hpp"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace kit::family42 {

// A block of equal records in controller memory.
struct block {
    unsigned addr = 0;
    unsigned record = 0;
    unsigned count = 1;

    constexpr unsigned size() const { return record * count; }
    constexpr unsigned at(unsigned i) const { return addr + i * record; }
};

// A block that moves with the firmware: at `older` below `gate`, at `newer` from it on.
struct gated_block {
    version gate;
    block older, newer;

    constexpr block const& of(version const& v) const { return v < gate ? older : newer; }
};

// The record of a discrete output and where its conditions place each group of channels: the
// operand codes of algorithm blocks and the bits of a formula's bracket group.
struct output_layout {
    // First code or bit of each group; `inputs_tail` holds inputs 8-11 of input module 1 one a
    // code (0: those inputs take the module's own codes).
    struct sections {
        unsigned inputs_tail, calcs, outputs[2], nets, algs;
        unsigned timers = 0; // none: the controller has no timers
    };

    unsigned record; // bytes of one output
    unsigned area;   // bytes of the conditions from byte 14: one condition, or two halves
    unsigned group;  // bytes of one bracket group of a formula
    unsigned blocks; // algorithm blocks of one condition
    unsigned lamps;  // signal lamps of output module 1, from its third output
    unsigned numbered; // outputs the texts name "Выход 1".."Выход n": the own module's first eight, then module 1's
    bool two_code_dsc; // a discrete input on a board of two codes an input takes the first of its two
    sections codes, bits;
    unsigned own_numbered = 8; // outputs of the own module the texts number; later numbers name module 1's
    unsigned calcs = 6;        // calculated channels the texts name
    // The channel numbers the conditions hold.
    numbering channels = {};
    // The second condition's algorithm follows the first one's blocks, not the middle of the area.
    bool halves_packed = false;
    // An output in the texts is "выход w5" or "выw5" alone, not "выход 5".
    bool w_required = false;
    // The kinds "Разрешение пуска" and "ШИМ".
    bool start_kind = false, pwm_kind = true;
};

// A board the modification page offers only from firmware `from` (the version's number) on.
struct gated_board {
    unsigned value;
    unsigned from;
};

// The numbers a calculated channel's formula may give an operand letter.
struct operand_range {
    wchar_t letter;
    unsigned first, last;
};

// An operand letter of the calculated-channel language: numbers 1..count, the controller code of
// number 1 and the kind of channel number 1 is the first of.
struct formula_operand {
    wchar_t letter;
    unsigned count, first_code;
    numbering::kind kind;
};

// A firmware version a module knows and the text it shows for it.
struct known_version {
    version ver;
    wchar_t const* text;
};

// The units of a КОРДА-42 device in the controller's orders. A load brings the units that follow the
// modification in line with it before the general settings ("apply_mod"); a write clears the
// external input module the controller has and the configuration lacks, where the profile asks
// for it, before the inputs ("clear_missing_ext").
inline constexpr std::wstring_view family42_read[] = {L"general",    L"inputs", L"outputs", L"calcs",
                                                      L"regulators", L"trends", L"cycle"};
inline constexpr std::wstring_view family42_write[] = {
    L"modif", L"general", L"clear_missing_ext", L"inputs", L"outputs", L"calcs", L"regulators", L"trends", L"cycle"};
inline constexpr std::wstring_view family42_verify[] = {L"modif",      L"general", L"inputs", L"calcs",
                                                        L"regulators", L"outputs", L"trends", L"cycle"};
inline constexpr std::wstring_view family42_save[] = {L"modif", L"general",    L"inputs", L"outputs",
                                                      L"calcs", L"regulators", L"trends", L"cycle"};
inline constexpr std::wstring_view family42_load[] = {L"modif", L"apply_mod",  L"general", L"inputs", L"outputs",
                                                      L"calcs", L"regulators", L"trends",  L"cycle"};
// Validation checks the input positions' boards against the modification ("boards") after it.
inline constexpr std::wstring_view family42_validate[] = {L"modif",      L"boards", L"inputs", L"outputs", L"calcs",
                                                          L"regulators", L"trends", L"cycle",  L"general"};
inline constexpr unit_orders family42_orders{.read = family42_read,
                                             .write = family42_write,
                                             .verify = family42_verify,
                                             .save = family42_save,
                                             .load = family42_load,
                                             .validate = family42_validate};
// A board the identification image places where the family's image does not: the boards it
// takes, the byte of its type and the byte of its variant mask (0: the type byte holds the board's
// value itself), its storage key and the board of a new configuration. No rows: the image lacks
// the board.
struct image_board {
    module_rows (*rows)() = nullptr;
    unsigned code = 0, mask = 0;
    wchar_t const* key = L"";
    unsigned initial = 0;
    // The boards the modification page offers, where fewer than the rows.
    module_rows (*offered)() = nullptr;
};

// An identification image of `modif_size` bytes naming up to two internal and two external input
// boards and an external output module.
struct modif_image {
    image_board int_inps[2] = {}, ext_inps[2] = {}, ext_out = {};
    // Bit 7 of the type byte is the mount, stored as "mount" and required on load.
    bool mount = false;
};

struct profile {
    // The format of modif::str(): %1% and %2% the internal slots, %3% the external input module,
    // %4% the external output module, %5% the second external input module.
    wchar_t const* designation;
    wchar_t const* descr; // the type's name, as New lists it
    wchar_t const* class_name;
    numbering channels;
    std::span<std::string_view const> tabs; // the page roots of the editor, in tab order
    unsigned write_phases;
    unsigned exchange_types; // protocol types offered, a mask
    bool clears_missing_ext; // a write disables the external inputs the configuration lacks
    block input_modules[3];
    block input_delays;
    block general;
    block passwords;
    block outputs[2];
    block trends;
    block extra_units;
    block modif_modules;
    gated_block regulators_inner; // loops 1 and 2
    gated_block regulators_outer; // loops 3 and 4
    gated_block calcs;
    gated_block stages;
    output_layout outputs_layout;
    unsigned int_slots;                        // internal input board slots of the modification
    bool ext_outputs;                          // the modification names an external output module
    std::span<known_version const> versions;   // oldest first; a new configuration takes the last
    version split_task;                        // from this firmware byte 19 of a loop holds three fields
    unsigned loop_no_chan;                     // a new loop's limit and position channels
    bool first_stage_on;                       // the controller runs stage 0 whatever its record says
    bool checks_display_range;                 // a trend's display limits must lie within 0..100
    version valve_control;                     // the regulators page offers the valve control from it
    input_layout const& (*inputs)() = nullptr; // the input board positions
    // Boards of the external input and output modules that older firmware lacks.
    std::span<gated_board const> ext_inp_gates = {}, ext_out_gates = {};
    bool travel_in_steps = false;   // an older "Tx" of value and scale counts steps, not seconds
    bool point_type_always = false; // cyclogram points differ in their type when inactive too
    bool cascade_scale = false;     // a stage's function scale must lie within its loop's variable
    bool grading_by_name = false;   // the grading messages name the grading, not its range
    bool alg_every_loop = false;    // loops 3 and 4 compare their special algorithm too
    // The pages offer the cyclogram from this version letter on: its switches and the loops'
    // task "Циклограмма".
    std::uint8_t cycle_letter = 0;
    bool refuses_missing_tokens = false; // a formula token the firmware lacks makes it invalid, else it is dropped
    bool outputs_by_name = false;        // the outputs page lists the outputs in storage order by their names alone
    bool has_cycle = true;               // the controller runs a cyclogram
    bool has_blocks = true;              // the general settings carry the two block switches
    unsigned modif_size = 9;             // bytes of the identification image
    bool trend_count_set = true;         // the trend count is a setting; else the list holds `trends.count`
    unsigned trend_offer_count = 0;      // a fixed list offers the lengths of this trend count
    unsigned trend_reg_code = 30;        // a trend record's code of the first regulator
    // Channel numbers as documents keep them, where they differ from the model's.
    numbering const* stored = nullptr;
    // The regulators page and the "Регуляторы" channel lists offer the partner loops beside the main ones.
    bool partners_listed = true;
    // Operand numbers of calculated formulas narrower than the family's; a letter not named keeps its own.
    std::span<operand_range const> calc_operands = {};
    bool memblock = true;       // outputs may block, with memory: the kind "Блокировочный"
    bool second_digital = true; // the loops' display mode "Контур - Цифровой 2"
    // The analog input panel keeps an emulated contact input for current inputs alone, not for an
    // input/output channel.
    bool dsc_current_only = false;
    bool repeats_fileversion = false; // a saved document carries the module's file version twice
    // The regulators page turns a loop to a current output with the first analog output chosen,
    // and only the scheme "Следящий" forces the output kind; else "нет" and any scheme may.
    bool first_analog_out = false;
    // The inner loop's "Tf" follows its task limits and "Fon" the ratio fieldset.
    bool filter_after_limits = false;
    unit_orders orders = family42_orders;
    // The identification image where it is not the family's nine bytes.
    modif_image const* image = nullptr;
    // Display mode "Контур - ПВ" shows simple loops alone: another loop is warned of and not
    // checked further.
    bool pv_simple_loops_only = false;
    // A loop's output taken by another loop is named by its field alone, not by its channel.
    bool output_in_use_by_field = false;
    // A differing partner loop is named by itself, not as its main loop's "внешний контур".
    bool partner_verified_by_name = false;
    // An output's algorithm that has no block is missing its "РЕЗ" block.
    bool res_block_required = false;
    // The timer table and the interface group table, where the controller has them.
    block timers = {}, iface_groups = {};
    // The general record holds the loops' display mode and the regulator setup switch.
    bool loop_settings = true;
    // The operands of the calculated-channel language and their codes, whatever the firmware,
    // where they are not the family's; a formula names them alone, each checked as its channel.
    std::span<formula_operand const> calc_tokens = {};
    // A calculated channel may be a piecewise-linear function of time.
    bool calc_tasks = true;
    // A stage's maps drive channels alone, six bytes each without the loops' fields, and the
    // cyclogram may pause.
    bool plain_stages = false;
    // The outputs page offers a signal lamp no sound signal.
    bool silent_lamps = false;
    // The types of the internal output board.
    module_rows (*out_boards)() = output_module_definition::all;
    // What a page applies to the model at once (a modification read from the controller, a count)
    // leaves the document changed.
    bool mark_written = false;
    // The pages offer the cyclogram from this firmware number on.
    std::uint8_t cycle_number = 0;
    // The modification page offers "0 - нет модуля" for the input/output board too.
    bool io_board_optional = false;
    // Any output may be pasted onto the sound output or a lamp, made a signal output that sounds
    // or lights; else only a signal output, a sounding one onto the sound output.
    bool paste_fits = false;
    // The set points may be changed in operation with firmware numbers above this one.
    std::uint8_t lim_change_after = 0;
    // The report gives a contact input's role as "Тип входа L", and the informational value and
    // the motor hours of a button alone.
    bool report_roles = false;
    // A new loop's current output.
    unsigned loop_aout = 0;
    // The report's ADC period of index i is (i + 1) times this many milliseconds.
    unsigned adc_step_ms = 64;

    // A channel number of the model as documents keep it, and back.
    constexpr int stored_channel(int n) const { return stored ? renumber(n, channels, *stored) : n; }
    constexpr int model_channel(int n) const { return stored ? renumber(n, *stored, channels) : n; }
    // Whether a document keeps channel `n`: its number there reads back as `n`.
    constexpr bool keeps_channel(int n) const { return model_channel(stored_channel(n)) == n; }
};

} // namespace kit::family42
