#pragma once
// What one КОРДА-53 module varies: its name and version sign, unit counts, record sizes, the memory
// areas by firmware gate, the feature gates and the channel code map. Here the schema with its neutral
// defaults, the family's tables and the layouts: each keeps only what two or more of its modules share,
// and a module's row (devices/<module>/profile.hpp) sets the rest.

#include "family53/version.hpp"
#include "model/module_binding.hpp"
#include "model/unit_orders.hpp"

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace kit::family53 {

// A memory area that moves with the firmware: its address before the middle gate, from the middle
// gate and from the newest gate of the profile.
struct area {
    unsigned before_mid = 0;
    unsigned from_mid = 0;
    unsigned from_new = 0;

    // The same address whatever the firmware.
    static constexpr area fixed(unsigned a) { return {a, a, a}; }
    // One address before the newest gate, another from it.
    static constexpr area moved(unsigned old_addr, unsigned new_addr) { return {old_addr, old_addr, new_addr}; }
};

// Where a kind of channel starts in the code map, and how many it has.
struct code_range {
    int first = 0;
    unsigned count = 0;

    constexpr bool has(int n) const { return n >= first && n < first + int(count); }
    constexpr int last() const { return first + int(count) - 1; }
};

struct code_map {
    code_range inputs{};
    code_range calcs{};
    code_range ext_chans{};
    code_range outputs{};
    code_range timers{};
    code_range aouts{};
    code_range regulators{};
    code_range cyclogram{};
    code_range algo_blocks{};
    // The first input modules take 16 numbers each; the others take 12 each from `narrow_first`.
    unsigned wide_input_modules = 4;
    unsigned wide_module_inputs = 16;
    unsigned narrow_module_inputs = 12;
    int narrow_first = 56;
    // Outputs of output module 0, of modules 1..3 and of the modules from 4.
    unsigned first_module_outputs = 5;
    unsigned middle_modules = 3;
    unsigned middle_module_outputs = 10;
    unsigned last_module_outputs = 20;
    unsigned aout_module_outputs = 8;
    // Network parameters as channels; none unless the map names them.
    code_range nets{};

    // One past the highest number of the map.
    constexpr int end() const { return algo_blocks.first + int(algo_blocks.count); }
    // The most outputs a module of the first `modules` has.
    constexpr unsigned max_module_outputs(unsigned modules) const
    {
        unsigned m = first_module_outputs;
        if (modules > 1 && middle_module_outputs > m)
            m = middle_module_outputs;
        if (modules > 1 + middle_modules && last_module_outputs > m)
            m = last_module_outputs;
        return m;
    }
};

struct memory_map {
    area general{};
    area passwords{};
    area outputs{};
    area aouts{};
    area timers{};
    area trends{};
    area calcs{};
    area trend_groups{};
    area bar_groups{};
    area analog_groups{};
    area ext_chans{};
    area net_params{};
    area stages{};
    area mschs{};
    area odd_regulators{};
    area even_regulators{};
    area modif{};
    area modif_tail{};
    area modbus{};
    area links{};
    // The built-in contact board's block.
    area discrete_inputs = area::fixed(2880);
    // Groups of analog values, on layouts that have them.
    area value_groups = {};
};

struct feature_gates {
    firmware_version ext_modbus = no_version;
    firmware_version tcp = no_version;
    firmware_version links = no_version;
    firmware_version mac = no_version;
    firmware_version sntp = no_version;
    firmware_version double_msch = no_version;
    // Modbus entries with network links and byte orders.
    firmware_version modbus_entry = no_version;
    // Mimic schemes on the controller; every version unless a profile names one.
    firmware_version msch = every_version;
    // A regulator on an external channel keeps its network number in the record.
    firmware_version reg_net = every_version;
};

// Counts that other units keep in the general block, as offsets from its start: schemes, trend
// groups, bar-graph groups (at `old_bar_groups` before the scheme gate), signalling groups and, on
// layouts that have them, groups of analog values.
struct count_offsets {
    unsigned mschs = 5;
    unsigned trend_groups = 6;
    unsigned bar_groups = 7;
    unsigned old_bar_groups = 7;
    unsigned analog_groups = 8;
    unsigned value_groups = 0;
};

// The causes of an output's records: the group-number check (with the display type's own cause, or
// -1 when the type has none), the on and off formulas and algorithms (slot 1, slot 2) and the
// algorithm without a result block (-1: the cause of its slot's algorithm).
struct output_causes {
    int display_type = -1;
    int group_number = 0;
    int formulas = 1;
    int algos = 4;
    int no_result = 0;
};

struct network_causes {
    int number = 1;
    int sync = 2;
    int tcp = 3;
    int mac = 4;
    int mask = 5;
    int gate = 6;
    int sntp = 7;
    int zone = 8;
};

// The family's scheme plan on the controller's display.
inline constexpr int PLAN_WIDTH = 613;
inline constexpr int PLAN_HEIGHT = 471;

// The mimic-scheme page: the tooltip of the clear button (none when null) and whether the trend
// fields and the editing box have tooltips; the plan's size, the width of its container, the most
// a position or size along Y takes on the property panel and the largest side of a gauge; the
// tooltip of the scheme's name and whether the editor's panel leaves the tab order as the list's does;
// whether the tooltips of the element's size and of the background picture give this plan's size
// (otherwise the family's 613 x 471).
struct msch_page_profile {
    wchar_t const* clear_title = L"Удаляет все элементы с канвы мнемосхемы.";
    bool trend_titles = true;
    int plan_width = PLAN_WIDTH;
    int plan_height = PLAN_HEIGHT;
    int container_width = 620;
    int y_most = PLAN_HEIGHT;
    unsigned gauge_side = 451;
    wchar_t const* name_title = L"Задает наименование мнемосхемы.\n\rДо 19 символов";
    bool panels_untabbed = false;
    bool plan_in_titles = false;
};

// A tooltip of a module that differs from the family's: the elements the selector finds under the
// editor's tabs (the one at `index` of them, or all when it is -1) get the text, or lose their
// tooltip when the text is null.
struct page_title {
    char const* selector;
    int index;
    wchar_t const* text;
};

// The tooltips of the compact layout that differ from the family's.
std::span<page_title const> compact_page_titles();
// The tooltips of the compact layout from firmware 3.00: the compact layout's and their own over them.
std::span<page_title const> tt_page_titles();
// The tooltips of the lt layout that differ from the family's; `lt_titles_with` gives those the
// layout's controllers share with `own` after them.
std::span<page_title const> lt_page_titles();
std::vector<page_title> lt_titles_with(std::span<page_title const> own);

// What the editor pages vary: the firmware gates of their fields and rules, and the validation causes
// they map differently.
struct page_profile {
    // The versions the modification page offers, oldest first.
    std::span<firmware_version const> versions{};
    // Pulse input boards on the modification page from this version; never_version: a controller
    // without them.
    firmware_version pulse_boards = never_version;
    // Below this version the "Мнемосхемы" tab is switched off; every_version: never.
    firmware_version msch_tab = every_version;
    // Regulator page: the hand precision and the restore-auto flag; the indirect task, task limits,
    // ratio task and saved task; valve control; the valve indicator. never_version: a controller
    // without regulators has no such page.
    firmware_version reg_hand_prec = never_version;
    firmware_version reg_task_extras = never_version;
    firmware_version reg_valve_control = never_version;
    firmware_version reg_valve_ind = never_version;
    // Regulator page: the type of a loop on a PWM output is locked below this version.
    firmware_version reg_pwm_type = never_version;
    // The ratio task on every loop, not only on those of an even index.
    bool ratio_every_loop = false;
    // The regulator page's own tooltips beside the loop panels'.
    bool reg_page_titles = true;
    // Channel lists offer a regulator by its main loop only, never an outer loop.
    bool main_loops_listed = false;
    // The display types that number the interface-group page's items (type × 1000 + group): of the
    // trend, the bar-graph and the analog-value groups.
    std::array<int, 3> group_types{2, 3, 4};
    // External output boards of six relays from this version.
    firmware_version ext_relay6_boards = every_version;
    // The display type that numbers the groups of analog values, on layouts that have them.
    int value_group_type = 3;
    // A change written into the model at once (a count, a paste) and a change committed on leaving a
    // tab mark the document modified.
    bool mark_written = false;
    // The module's own tooltips, set over the family's once the pages are made.
    std::span<page_title const> (*titles)() = nullptr;
    // Tooltips of the element table of an interface group, and ids and tooltips of the header
    // cells of the calculated channels' table grid.
    bool group_table_titles = true;
    bool calc_header_titles = true;
    // A box or slave controller: the external channels, network parameters and display groups pages
    // show a notice in place of their editor, and the other pages hide what such a controller has not.
    bool box_pages = false;
    // The modification page has the mounting select: on commit the box variant takes the network port
    // to КОРБАС, the panel variant clears the slave flag.
    bool mounting_select = false;
    // The calculated channels' page shows the memory a formula takes.
    bool calc_memory_line = true;
    // The Ex current output boards are offered in the third own input slot only.
    bool ex_boards_third_slot = true;
    // A version change refills only the external output boards, and a board change shows only the
    // modification's header over the lists as they stand.
    bool board_events_header_only = false;
    // Below this version the own output slots offer the older boards only: five relays in the first
    // two, the current outputs in the third; every_version: every version offers them all.
    firmware_version wide_boards = every_version;
    // The algorithm dialog offers the network parameters ("Сетевые") on every controller.
    bool algo_nets = false;
    // The IP devices of the network page are edited whatever the lower bus speaks (else, without a
    // device mode, only on a Modbus bus).
    bool links_any_bus = false;
    // The outputs are signals alone: the outputs page offers no other kind and no switch-off slot.
    bool signal_outputs_only = false;
    // The algorithm dialog shows an argument that names no operand as "0".
    bool algo_none_as_zero = false;
    // The version list shows a stored major number 0 as this one (0: as stored).
    unsigned zero_major_shown = 0;
    // The version list shows every major number this much above the modification's own text.
    unsigned list_major_shown = 0;
    // The trend sliders' captions name the group's own orientation ("горизонтали" for a horizontal
    // group), not the direction across it.
    bool shift_along_orientation = false;
};

// What the configuration report varies: the scheme section, and whether the tables take the width
// of their contents.
struct report_profile {
    bool msch_section = true;
    bool wide_tables = true;
    // The network settings have a section of their own (the 51-byte general block keeps its port).
    bool network_section = true;
    // Only the main loops have sections; an external loop shows inside its main loop's.
    bool main_loops_only = false;
    // The expansion-bus modules are numbered from 1.
    bool ext_from_one = false;
    // Signalling groups show their 24 cells in 4 columns of 6.
    bool signal_grid_24 = false;
};

// The units of a КОРДА-53 device in the controller's orders. A load and a read set the expansion
// bus's Modbus flag and rebuild the modules once the general settings are in ("init_bus").
inline constexpr std::wstring_view family53_read[] = {
    L"general", L"init_bus", L"inputs",     L"outputs", L"calcs",  L"extern_chans", L"regulators",
    L"timers",  L"trends",   L"net_params", L"cycle",   L"ifaces", L"mschs"};
inline constexpr std::wstring_view family53_write[] = {
    L"modif",  L"general", L"inputs",     L"outputs", L"calcs",  L"extern_chans", L"regulators",
    L"timers", L"trends",  L"net_params", L"cycle",   L"ifaces", L"mschs"};
inline constexpr std::wstring_view family53_verify[] = {
    L"modif",   L"general", L"inputs",     L"calcs", L"extern_chans", L"regulators", L"timers",
    L"outputs", L"trends",  L"net_params", L"cycle", L"ifaces",       L"mschs"};
inline constexpr std::wstring_view family53_load[] = {
    L"modif",      L"general", L"init_bus", L"inputs",     L"outputs", L"calcs",  L"extern_chans",
    L"regulators", L"timers",  L"trends",   L"net_params", L"cycle",   L"ifaces", L"mschs"};
// Validation checks the input positions' modules against the modification ("boards") after it.
inline constexpr std::wstring_view family53_validate[] = {
    L"modif",      L"boards", L"general", L"inputs",     L"outputs", L"calcs",  L"extern_chans",
    L"regulators", L"timers", L"trends",  L"net_params", L"cycle",   L"ifaces", L"mschs"};
inline constexpr unit_orders family53_orders{.read = family53_read,
                                             .write = family53_write,
                                             .verify = family53_verify,
                                             .save = family53_write,
                                             .load = family53_load,
                                             .validate = family53_validate};

// An output type the layout's record has no code for.
inline constexpr unsigned no_out_code = ~0u;

struct family_profile {
    // The module's name and class; none in a layout.
    wchar_t const* descr = nullptr;
    wchar_t const* class_name = nullptr;
    // Sign, type and newest version of the controllers the module serves; the default of a new document.
    firmware_version newest = no_version;
    // Versions the module takes beside the newest's limit: a major below `lowest_major` is refused, and
    // with `parts_apart` a major above the newest's or a minor above the newest's each by itself.
    unsigned lowest_major = 0;
    bool parts_apart = false;
    // Address gates: the middle one and the newest one.
    firmware_version mid_gate = no_version;
    firmware_version new_gate = no_version;
    feature_gates gates{};

    unsigned input_modules{};
    unsigned output_modules{};
    unsigned aout_modules{};
    unsigned calcs{};
    unsigned ext_chans{};
    unsigned timers{};
    unsigned trends{};
    unsigned net_params{};
    unsigned stages{};
    unsigned regulators{};
    unsigned mschs{};
    unsigned algo_blocks{};

    unsigned ext_chan_record{};
    unsigned output_record{};
    unsigned calc_record{};
    unsigned stage_record{};
    // General settings block before and from the newest gate.
    unsigned general_old_size{};
    unsigned general_new_size{};

    // Progress phases of a read and a write, and the base of a verify.
    unsigned read_phases{};
    unsigned write_phases{};
    unsigned verify_phases{};
    // Analog output channels exist only while their module's board is in the modification.
    bool aouts_need_board = false;
    // Phases a present analog output module adds to a write and to a verify.
    unsigned aout_write_phases = 0;
    unsigned aout_verify_phases = 1;

    memory_map memory{};
    code_map codes{};
    // The root names of the editor's pages ("div[name=...]"), in tab order.
    std::span<std::string_view const> editor_tabs{};

    // Slots of the modification on the expansion bus: external input modules (the first
    // `ext_analog_modules` of them take any kind, the others contact modules only), external output
    // modules and ETU boards; the controller's reply image holds them after the own boards.
    unsigned ext_input_modules = 8;
    unsigned ext_analog_modules = 5;
    unsigned ext_output_modules = 5;
    unsigned etu_modules = 3;
    unsigned modif_image = 30;
    // A document of a version with mimic schemes must hold its scheme list.
    bool mschs_required = false;
    // The schemes a new document starts with.
    unsigned new_mschs = 0;
    count_offsets counts_at{};
    // Inputs carry an LED assignment, scaled inputs a statistics kind.
    bool input_leds = true;
    bool scaled_stat = true;
    // New calculated channels start switched off: a new one has no formula to run.
    bool calcs_start_off = false;
    // The general block keeps the shift, the blocking and the statistics recalculation settings, and
    // the network settings their mode, acknowledgement over the network and time synchronisation.
    bool shift_and_blocks = true;
    // The blocking switches (byte 2 bits 0 and 1), on layouts with the shift settings that keep them.
    bool block_switches = true;
    bool network_mode = true;
    // The acknowledgement over the network and the time synchronisation, with or without the mode.
    bool ack_and_sync = true;
    // The acknowledgement channel in one byte of the long block, the next byte 0.
    bool ack_chan_byte = false;
    // A read below the MAC-in-links gate leaves the document's MAC address as it was.
    bool mac_kept_unread = false;
    // A points map keeps regulator channels this much lower than their channel value + 1; with
    // `map_modes` it also carries the regulator's mode and a target or function channel.
    unsigned map_reg_shift = 26;
    bool map_modes = false;
    // The bit image of an output formula slot; the output types' record codes by type value (signal,
    // discrete, block, start, PWM; `no_out_code` marks a type the layout has not).
    unsigned formula_image = 274;
    std::array<unsigned, 5> out_type_codes{0, 1, 2, 3, 4};
    unsigned out_type_bits = 3;
    // The record has a code for the output type value.
    constexpr bool has_out_type(unsigned type) const
    {
        return type < out_type_codes.size() && out_type_codes[type] != no_out_code;
    }
    // The formula kinds "d" and "e" share a record code, read back as "e" by a discrete output
    // only (the others read "d"); otherwise by every output but a signal one.
    bool formula_e_discrete_only = false;
    // The document key of an output's memory-block flag.
    wchar_t const* memblock_key = L"mem_block";
    // Below this version the alarm display type is kept one lower when it is not 0.
    firmware_version alarm_shift_below = no_version;
    // No schemes among the alarm screens: trends, bar graphs, analog values and signalling, coded
    // 1 to 4 in the records.
    bool analog_displays = false;
    // The contact board offered at external input positions 6 to 8 has its note in parentheses.
    bool dsc_note_parens = false;
    // New measuring and calculated channels start switched off; contact channels start on.
    bool channels_start_off = false;
    // Input words of the formula languages name display modules 1 to this.
    unsigned disp_input_modules = 33;
    // Calculated-channel formulas: the firmware from which each generation of token tables and
    // functions holds (the newest first), whether OVR is refused outside the two middle generations,
    // and the version whose packed forms decide whether two formulas are equal.
    std::array<firmware_version, 4> calc_gates{no_version, no_version, no_version, no_version};
    bool ovr_middle_only = false;
    firmware_version calc_compare = no_version;
    // A second version whose packed forms must be equal as well (no_version, of sign 0: none), for a
    // word the table of `calc_compare` lacks.
    firmware_version calc_compare_also = no_version;
    // A reference to an IP device beyond the link list gets an error record (else it only fails).
    bool link_index_error = false;
    // Bar-graph cells keep channel values from `bar_shift_from` on this much lower.
    unsigned bar_shift_from = 502;
    unsigned bar_shift = 161;
    // The general block keeps the user buttons; trend groups may show 12 trends; bar-graph groups
    // have an orientation (else 4 bars each).
    bool user_buttons = true;
    bool trend_group_full = true;
    bool bar_orientation = true;
    // Bar-graph groups without an orientation still check the cascaded regulators they hold.
    bool bar_cascade_checks = false;
    // Trend and bar-graph groups carry a horizontal flag (byte 21 bit 0 of a trend group; byte 19 bit 0
    // of a bar-graph group, whose 16 bars are all shown when it is set, else 8); the record sizes of
    // trend, bar-graph and signalling groups.
    bool group_horz = false;
    unsigned trend_group_record = 34;
    unsigned bar_group_record = 44;
    unsigned signal_group_record = 120;
    // Signalling groups keep the enlarged flag in byte 19 and their cells from byte 20 (else from 19).
    bool signal_large = true;
    // Groups of 24 analog values beside the signalling groups, which the document then keeps as "info".
    bool value_groups = false;
    // The eight loops are four regulators of an internal and an external loop each: the names
    // follow, and formula word K n names loop 2(n - 1).
    bool paired_loops = false;
    // The token tables of calculated-channel formulas hold "B" for external channels.
    bool calc_ext_token = true;
    // An analog input's filter time is checked before its absolute-zero limit.
    bool filter_before_zero = false;
    // The own input boards include "VV", and "V".
    bool vv_board = true;
    bool v_board = true;
    // The own input boards include the pulse board "1и"; the current/voltage board "9н" and the
    // voltage type of analog inputs exist.
    bool pulse_board = true;
    bool voltage_inputs = true;
    // The longest filter time of an analog input, s.
    unsigned filter_most = 25;
    // The general block keeps the regulator setup flag (bit 5 of byte 50, the real measurement then
    // at bit 1; without it the real measurement takes bit 5).
    bool reg_setup = true;
    // Calculated-channel formulas know the regulator words K and Z and the REG call.
    bool calc_loop_words = true;
    // Calculated-channel formulas follow the reduced language of the older controllers.
    bool reduced_calc_grammar = false;
    // Calculated channels have the 211-byte record: a task point is a one-byte time code with a
    // 0.1 s / 5 s flag (else hours, minutes and seconds), and a task has no start, stop or loop.
    bool calc_time_codes = false;
    // A table point k's validation cause is this + k.
    int calc_table_cause = 13311;
    // A points map of a stage carries a function word.
    bool map_functions = true;
    // Algorithm block arguments are written this much lower; with `block_codes_apart` an argument
    // whose written code would read back as a block is refused.
    unsigned algo_block_shift = 25;
    bool block_codes_apart = false;
    // Output logic takes network parameters ("сетевой n"); on a device that has them they take
    // the external channels' place in formula images and algorithm codes.
    bool net_operands = false;
    // The cyclogram in analog-value groups is written this much lower.
    unsigned cycle_group_shift = 24;
    // Validation causes of the network settings: the network number, the time synchronisation, the
    // TCP address, the MAC address, the mask, the gateway and the SNTP server.
    network_causes net_causes{};
    output_causes out_causes{};
    // The cause of the moto-hours record of a discrete input.
    int moto_cause = 1;
    // Mimic-scheme elements: the firmware from which they show regulators, trends and regulator
    // faceplates; value and pictogram elements keep channel values from the regulators on
    // `msch_value_shift` lower, bar graphs `msch_bar_shift` lower. never_version: a controller
    // without schemes.
    firmware_version msch_regulators = never_version;
    unsigned msch_value_shift = 26;
    unsigned msch_bar_shift = 161;
    msch_page_profile msch_page{};
    // The editor pages.
    page_profile pages{};
    report_profile report{};
    unit_orders orders = family53_orders;
    // The designation's prefix: the description when null.
    wchar_t const* designation = nullptr;
    // A version's major number as shown is the stored byte plus this.
    unsigned major_shown = 0;
    // Bit 7 of the type byte marks the box variant of the controller, which has no passwords.
    bool box_variant = false;
    // The document keeps the controller's slave flag ("slave"); a slave or box controller takes
    // network parameters as channels in place of external channels.
    bool slave_flag = false;
    // The exchange may run over TCP as well as over a serial line.
    bool tcp_exchange = true;
    // The general block of 51 bytes: the controller's own port ("net_params") with the acknowledgement
    // over the network and the time synchronisation beside the other settings, byte 50 bit 6 the
    // slave flag; no buttons, doubling channels, scheme or trend switches.
    bool flat_general = false;
    // The older compact controller: its 51-byte block keeps the regulator setup flag in bit 2 of byte
    // 49 and none of the shift, blocking, statistics, acknowledgement or time-sync settings; bar-graph
    // cells start at this byte of their record; the
    // modification page offers its one version and keeps the device's base output board.
    bool flat_reg_setup = false;
    unsigned bar_cells_at = 20;
    bool fixed_base_board = false;
    // Loops keep the restore-auto flag, the valve indicator, the hand precision, the network number,
    // the valve control, the task limits and the ratio and saved tasks.
    bool loop_extras = true;
    // Trend groups carry the horizontal flag (byte 21 bit 0, key "is_horz") without the bar graphs'.
    bool trend_horz = false;
    // A version below the line (`lowest_major`) is named with this major number; 0: its own.
    unsigned refused_major = 0;
    // Below the middle gate the output record is this long (0: `output_record`), the boards after
    // the first have `first_module_outputs` outputs, only `old_output_modules` boards are in use and
    // the controller numbers its channels in the older way: outputs one after another, every channel
    // after them `old_chan_gap` lower.
    unsigned old_output_record = 0;
    unsigned old_output_modules = 0;
    int old_chan_gap = 0;
    // The general block of 50 and 88 bytes: no blocking or network-mode settings, the short block's
    // light level and switches in byte 4, the long block's channels and TCP/IP settings from byte 52.
    bool lt_general = false;
    // The two bytes written after the board codes of the modification.
    std::array<unsigned char, 2> modif_tail_bytes{0, 0};
    // The 21-byte external record codes bus devices 22 to 269 from code 8, with no link devices.
    bool ext_bus_codes = false;
    // The output boards are only the relay, current-output and 9б boards.
    bool few_output_boards = false;
    // No schemes and no analog-value screens among the alarm screens: trends, bar graphs and
    // signalling coded 1 to 3 in the records.
    bool plain_displays = false;
    // The record codes of those screens (none, trends, bar graphs, signalling), where the layout
    // codes them out of the order they are offered in.
    std::array<unsigned char, 4> plain_display_codes{0, 1, 2, 3};
    // The record codes of the screens of a layout with schemes (none, schemes, trends, bar graphs,
    // signalling), where a module codes them out of the family's order.
    std::array<unsigned char, 5> display_codes{0, 1, 2, 3, 4};
    // A formula's input reference names a module by the number its pages show (1 to 4, then 11 on)
    // and an input the module has; any other names nothing.
    bool shown_input_refs = false;
    // The calculated-channel formulas know the "cyr" function.
    bool calc_cyr = true;
    // Documents keep an output's second program ("formula2") beside the first.
    bool second_program = true;
    // The on/off formula types the outputs offer, the first of the family's five.
    unsigned formula_types = 5;
    // An output's position text is in the controller's text encoding, as an input's.
    bool output_ctext = false;
    // A module's description: its name and its kind's caption in parentheses, not its short tag.
    bool caption_descr = false;
    // Calculated channels are formulas or tables: any other stored type reads as a formula.
    bool calc_two_types = false;
    // The analog output module goes with its board: a document without the board has no "amodule",
    // and the board's return brings fresh outputs.
    bool aouts_fresh = false;

    // The older channel numbering applies to a configuration of version v.
    constexpr bool old_numbering(firmware_version const& v) const { return old_chan_gap != 0 && !v.is_from(mid_gate); }
    // The output record and its data area for a configuration of version v.
    constexpr unsigned output_record_of(firmware_version const& v) const
    {
        return old_output_record != 0 && !v.is_from(mid_gate) ? old_output_record : output_record;
    }
    constexpr unsigned formula_image_of(firmware_version const& v) const
    {
        return formula_image - (output_record - output_record_of(v));
    }

    // Units the layout has; a count of 0 leaves the unit out of exchanges and documents.
    constexpr bool has_ext_chans() const { return ext_chans != 0; }
    constexpr bool has_timers() const { return timers != 0; }
    constexpr bool has_net_params() const { return net_params != 0; }
    constexpr bool has_regulators() const { return regulators != 0; }
    // The cyclogram: its stages, channel, exchange and tab.
    constexpr bool has_cycle() const { return stages != 0; }

    // The address of an area for a configuration of version v.
    constexpr unsigned addr(area const& a, firmware_version const& v) const
    {
        return v.is_from(new_gate) ? a.from_new : v.is_from(mid_gate) ? a.from_mid : a.before_mid;
    }
};

// The gates of a firmware line that has none of the later features.
inline constexpr feature_gates no_gates = {.ext_modbus = never_version,
                                           .tcp = never_version,
                                           .links = never_version,
                                           .mac = never_version,
                                           .sntp = never_version,
                                           .double_msch = never_version,
                                           .modbus_entry = never_version,
                                           .msch = never_version,
                                           .reg_net = never_version};

// The scheme page of the 640 x 452 plan.
inline constexpr msch_page_profile wide_plan_page = {.clear_title = nullptr,
                                                     .trend_titles = false,
                                                     .plan_width = 640,
                                                     .plan_height = 452,
                                                     .container_width = 645,
                                                     .y_most = 469,
                                                     .gauge_side = 432,
                                                     .panels_untabbed = true};

// The editor's tabs of the large layout.
inline constexpr std::array<std::string_view, 14> large_editor_tabs = {"params", "inputs", "calcs",   "outputs", "exts",
                                                                       "regs",   "timers", "trends",  "cycle",   "net",
                                                                       "iface",  "msch",   "network", "general"};

// The large layout: fifteen input slots, nine output modules, 128 external channels, ten timers,
// 64 network parameters, the cyclogram, schemes, the general block at 4400 and the middle address gate
// at 1.07; the newest gate, the later blocks and the regulators are each module's own.
inline constexpr family_profile large_layout{
    .mid_gate = firmware_version::v1_7,
    .gates = {.links = firmware_version::v1_4},
    .input_modules = 15,
    .output_modules = 9,
    .calcs = 24,
    .ext_chans = 128,
    .timers = 10,
    .trends = 72,
    .net_params = 64,
    .stages = 13,
    .mschs = 8,
    .algo_blocks = 100,
    .ext_chan_record = 21,
    .output_record = 564,
    .general_old_size = 124,
    .general_new_size = 160,
    .memory = {.general = area::fixed(4400),
               .passwords = area::moved(4524, 4560),
               .outputs = area::moved(4536, 4572),
               .aouts = area::moved(80676, 80712)},
    .codes = {.inputs = {.first = 0, .count = 188},
              .calcs = {.first = 188, .count = 24},
              .ext_chans = {.first = 212, .count = 128},
              .outputs = {.first = 340, .count = 135},
              .timers = {.first = 475, .count = 10}},
};

// The editor's tabs of the large layout without regulators.
inline constexpr std::array<std::string_view, 13> large_editor_tabs_no_regs = {
    "params", "inputs", "calcs", "outputs", "exts",    "timers", "trends",
    "cycle",  "net",    "iface", "msch",    "network", "general"};

// The large layout without regulators: one analog output module, 211-byte calculated channels whose
// task points are time codes, 520-byte stages whose maps have no function, and every block behind the
// general one 36 bytes higher from the newest gate.
inline constexpr family_profile large_no_regs_layout = [] {
    family_profile p = large_layout;
    p.parts_apart = true;
    p.aout_modules = 1;
    p.calc_record = 211;
    p.stage_record = 520;
    p.read_phases = 41;
    p.write_phases = 43;
    p.verify_phases = 52;
    p.aouts_need_board = true;
    p.aout_write_phases = 1;
    p.aout_verify_phases = 2;
    p.memory.timers = area::moved(80692, 80728);
    p.memory.trends = area::moved(80732, 80768);
    p.memory.calcs = area::moved(82892, 82928);
    p.memory.trend_groups = area::moved(87956, 87992);
    p.memory.bar_groups = area::moved(88772, 88808);
    p.memory.analog_groups = area::moved(89828, 89864);
    p.memory.ext_chans = area::moved(91748, 91784);
    p.memory.net_params = area::moved(94436, 94472);
    p.memory.stages = area::moved(94564, 94600);
    p.memory.mschs = area::moved(101324, 101360);
    p.memory.modif = area::moved(113892, 113928);
    p.memory.modif_tail = area::moved(114424, 114456);
    p.memory.modbus = area::moved(113920, 113956);
    p.memory.links = area::moved(114376, 114408);
    p.codes.aouts = {.first = 485, .count = 8};
    p.codes.regulators = {.first = 493, .count = 0};
    p.codes.cyclogram = {.first = 493, .count = 1};
    p.codes.algo_blocks = {.first = 494, .count = 100};
    p.editor_tabs = large_editor_tabs_no_regs;
    p.calcs_start_off = true;
    p.bar_shift = 0;
    p.vv_board = false;
    p.v_board = false;
    p.reg_setup = false;
    p.calc_loop_words = false;
    p.calc_time_codes = true;
    p.calc_table_cause = 12287;
    p.map_functions = false;
    p.algo_block_shift = 9;
    p.block_codes_apart = true;
    p.cycle_group_shift = 8;
    p.msch_value_shift = 0;
    p.msch_bar_shift = 0;
    p.pages.calc_header_titles = false;
    return p;
}();

// The editor's tabs of the compact layout: no external channels, timers or network parameters.
inline constexpr std::array<std::string_view, 11> compact_editor_tabs = {
    "params", "inputs", "calcs", "outputs", "regs", "trends", "cycle", "iface", "msch", "network", "general"};

// The compact layout: six input slots, four output modules of 168-byte records, two analog output
// modules, eight regulators, the cyclogram and the general block at 1952.
inline constexpr family_profile compact_layout{
    .parts_apart = true,
    .input_modules = 6,
    .output_modules = 4,
    .aout_modules = 2,
    .calcs = 24,
    .trends = 72,
    .stages = 13,
    .regulators = 8,
    .mschs = 8,
    .algo_blocks = 30,
    .output_record = 168,
    .calc_record = 271,
    .stage_record = 544,
    .general_old_size = 124,
    .general_new_size = 160,
    .read_phases = 26,
    .write_phases = 29,
    .verify_phases = 36,
    .memory = {.general = area::fixed(1952),
               .passwords = area::moved(2076, 2112),
               .outputs = area::moved(2088, 2124),
               .aouts = area::moved(7800, 7836),
               .trends = area::moved(7832, 7868),
               .calcs = area::moved(9992, 10028),
               .trend_groups = area::moved(16496, 16532),
               .bar_groups = area::moved(17312, 17348),
               .analog_groups = area::moved(18368, 18404),
               .stages = area::moved(20288, 20324),
               .mschs = {.before_mid = 28080, .from_mid = 28176, .from_new = 28212},
               .odd_regulators = area::moved(27360, 27396),
               .even_regulators = {.before_mid = 27632, .from_mid = 27680, .from_new = 27716},
               .modif = {.before_mid = 28000, .from_mid = 28096, .from_new = 28132},
               .modif_tail = {.before_mid = 40700, .from_mid = 40796, .from_new = 40828},
               .modbus = {.before_mid = 28012, .from_mid = 28108, .from_new = 28144},
               .links = {.before_mid = 40652, .from_mid = 40748, .from_new = 40780},
               .discrete_inputs = area::fixed(1800)},
    .codes = {.inputs = {.first = 0, .count = 80},
              .calcs = {.first = 80, .count = 24},
              .outputs = {.first = 104, .count = 34},
              .aouts = {.first = 138, .count = 16},
              .regulators = {.first = 154, .count = 8},
              .cyclogram = {.first = 162, .count = 1},
              .algo_blocks = {.first = 163, .count = 30},
              .first_module_outputs = 4},
    .editor_tabs = compact_editor_tabs,
    .ext_input_modules = 2,
    .ext_analog_modules = 2,
    .ext_output_modules = 0,
    .etu_modules = 0,
    .modif_image = 13,
    .counts_at = {.mschs = 6, .trend_groups = 7, .bar_groups = 5, .old_bar_groups = 6},
    .input_leds = false,
    .scaled_stat = false,
    .shift_and_blocks = false,
    .block_switches = false,
    .network_mode = false,
    .ack_and_sync = false,
    .map_reg_shift = 16,
    .map_modes = true,
    .formula_image = 76,
    .out_type_codes = {0, 1, no_out_code, no_out_code, 2},
    .out_type_bits = 2,
    .disp_input_modules = 12,
    .link_index_error = true,
    .bar_shift_from = 154,
    .bar_shift = 50,
    .calc_ext_token = false,
    .net_causes = {.tcp = 2, .mac = 3, .mask = 4, .gate = 5, .sntp = 6},
    .out_causes = {.display_type = 0, .group_number = 1, .formulas = 2, .algos = 5, .no_result = -1},
    .moto_cause = 2,
    .msch_value_shift = 16,
    .msch_bar_shift = 50,
    .pages = {.ratio_every_loop = true,
              .group_types = {3, 1, 4},
              .mark_written = true,
              .group_table_titles = false,
              .calc_header_titles = false},
    .report = {.msch_section = false, .wide_tables = false},
};

// The editor's tabs of the lt layout: no regulators, timers, cyclogram or network parameters.
inline constexpr std::array<std::string_view, 10> lt_editor_tabs = {"params", "inputs", "calcs", "outputs", "exts",
                                                                    "trends", "iface",  "msch",  "network", "general"};

// The units of the lt layout in the controller's orders: the outputs verified right after the inputs.
inline constexpr std::wstring_view lt_read[] = {L"general",      L"init_bus", L"inputs", L"outputs", L"calcs",
                                                L"extern_chans", L"trends",   L"ifaces", L"mschs"};
inline constexpr std::wstring_view lt_write[] = {L"modif",        L"general", L"inputs", L"outputs", L"calcs",
                                                 L"extern_chans", L"trends",  L"ifaces", L"mschs"};
inline constexpr std::wstring_view lt_load[] = {L"modif",  L"general", L"init_bus", L"general",
                                                L"inputs", L"outputs", L"calcs",    L"extern_chans",
                                                L"trends", L"ifaces",  L"mschs"};
inline constexpr std::wstring_view lt_validate[] = {L"modif", L"boards",       L"general", L"inputs", L"outputs",
                                                    L"calcs", L"extern_chans", L"trends",  L"ifaces", L"mschs"};
inline constexpr unit_orders lt_orders{
    .read = lt_read, .write = lt_write, .verify = lt_write, .save = lt_write, .load = lt_load, .validate = lt_validate};

// The lt layout: nine input slots, four output boards of 140-byte records (three boards of five
// 136-byte records below the middle gate, numbered in the older way), 24 calculated channels of 208
// bytes, 24 external channels, one signal formula or 24-block algorithm per output, no regulators,
// timers, cyclogram or network parameters, and three address sets (the general block growing from 50
// to 88 bytes at the newest gate).
inline constexpr family_profile lt_layout{
    .parts_apart = true,
    .input_modules = 9,
    .output_modules = 4,
    .aout_modules = 1,
    .calcs = 24,
    .ext_chans = 24,
    .trends = 72,
    .mschs = 8,
    .algo_blocks = 24,
    .ext_chan_record = 21,
    .output_record = 140,
    .calc_record = 208,
    .general_old_size = 50,
    .general_new_size = 88,
    .read_phases = 23,
    .write_phases = 24,
    .verify_phases = 31,
    .aouts_need_board = true,
    .aout_write_phases = 1,
    .aout_verify_phases = 2,
    .memory = {.general = area::fixed(3032),
               .passwords = area::moved(3082, 3120),
               .outputs = area::moved(3096, 3132),
               .aouts = {.before_mid = 5136, .from_mid = 7996, .from_new = 8032},
               .trends = {.before_mid = 5152, .from_mid = 8012, .from_new = 8048},
               .calcs = {.before_mid = 0x1C90, .from_mid = 0x27BC, .from_new = 0x27E0},
               .trend_groups = {.before_mid = 12304, .from_mid = 15164, .from_new = 15200},
               .bar_groups = {.before_mid = 12848, .from_mid = 15708, .from_new = 15744},
               .analog_groups = {.before_mid = 13552, .from_mid = 16412, .from_new = 16448},
               .ext_chans = {.before_mid = 14512, .from_mid = 17372, .from_new = 17408},
               .mschs = {.before_mid = 0x3AA8, .from_mid = 0x45D4, .from_new = 0x45F8},
               .modif = {.before_mid = 27584, .from_mid = 30444, .from_new = 30480},
               .modif_tail = {.before_mid = 27812, .from_mid = 30672, .from_new = 30704},
               .modbus = {.before_mid = 27596, .from_mid = 30456, .from_new = 30492},
               .links = {.before_mid = 27764, .from_mid = 30624, .from_new = 30656}},
    .codes = {.inputs = {.first = 0, .count = 116},
              .calcs = {.first = 116, .count = 24},
              .ext_chans = {.first = 140, .count = 24},
              .outputs = {.first = 164, .count = 35},
              .timers = {.first = 199, .count = 0},
              .aouts = {.first = 199, .count = 8},
              .regulators = {.first = 207, .count = 0},
              .cyclogram = {.first = 207, .count = 0},
              .algo_blocks = {.first = 271, .count = 24},
              .nets = {.first = 207, .count = 64}},
    .editor_tabs = lt_editor_tabs,
    .ext_input_modules = 5,
    .ext_output_modules = 0,
    .etu_modules = 0,
    .modif_image = 16,
    .block_switches = false,
    .network_mode = false,
    .mac_kept_unread = true,
    // One signal formula over the whole data area, or one algorithm of 24 blocks.
    .formula_image = 124,
    .out_type_codes = {0, no_out_code, no_out_code, no_out_code, no_out_code},
    .out_type_bits = 2,
    .memblock_key = nullptr,
    // Inputs of the modules the pages show (1-4, 11-15) only.
    .disp_input_modules = 15,
    .bar_shift = 0,
    .user_buttons = false,
    .trend_group_full = false,
    .vv_board = false,
    .v_board = false,
    .reg_setup = false,
    .calc_loop_words = false,
    .calc_table_cause = 12287,
    .algo_block_shift = 8,
    // No cyclogram in the signalling cells.
    .cycle_group_shift = 0,
    // The algorithm's argument records under their own cause.
    .out_causes = {.algos = 3},
    .msch_value_shift = 0,
    .msch_bar_shift = 0,
    .pages = {.titles = lt_page_titles,
              .calc_header_titles = false,
              .ex_boards_third_slot = false,
              .wide_boards = firmware_version::v3_2,
              .algo_nets = true,
              .links_any_bus = true,
              .signal_outputs_only = true,
              .algo_none_as_zero = true},
    .report = {.wide_tables = false},
    .orders = lt_orders,
    .old_output_record = 136,
    .old_output_modules = 3,
    .old_chan_gap = 20,
    .lt_general = true,
    .shown_input_refs = true,
    // No "cyr" in the formulas.
    .calc_cyr = false,
    .second_program = false,
};

// The profile of the module this kit is linked into, for code with no device at hand: the module
// binds it in its `init`, a test or fuzz target through a guard.
module_binding<family_profile>& profile_binding();
family_profile const& module_profile();
void bind_module_profile(family_profile const& p);

} // namespace kit::family53
