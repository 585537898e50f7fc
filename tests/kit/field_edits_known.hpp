/*
 * Two tables list the unit fields whose edit does not pass, or does not apply, in the field edit
 * walks, each row with its reason. A row finds its field by the unit name a walk gives, such as
 * "emulated contact input", and by a key path in which a star stands for the varying part; a
 * renamed unit or key must therefore be renamed here too. Modules are a space-separated list in
 * one string. The first table holds edits that fail one named check, the second holds fields that
 * follow other fields or the hardware. Reasons shared by several rows are constants above the
 * tables, so such a wording changes in one place.
 */
#pragma once
// The field edits that fail today: the unit, the field, the check that fails, why, and the modules.
// A mend that lands takes its row out; a row that no longer fails is reported.
// Module groups: M46 stands for the КОРДА-46 family's modules.
#include "kit/field_edits.hpp"

#include <optional>
#include <vector>

namespace field_edits {

// A КОРДА-77.М lamp priority's record keeps its delay in tenths of a second: at 0 s its unit is no
// part of it.
inline constexpr char const* zero_delay_unit = "the record keeps the seconds; no delay is the same in either unit";

// A КОРДА-42 map keeps a loop's function channel or target in its record only where it drives a
// loop; verification compares the stage as its record holds it.
inline constexpr char const* map_held =
    "the record holds a map's function channel only where the map drives a loop in a mode that takes one, and its "
    "target only where it drives a loop in another; verification compares the stage as the record holds it, the read "
    "back every field";

// A scheme compares its colour as the controller keeps it: a step of one in the document's colour
// can be the same colour there.
inline constexpr char const* held_color = "the scheme compares its colour as the controller keeps it";

// A lamp's formula is changed to the empty one only; the configuration's third priorities hold none.
inline constexpr char const* empty_formula =
    "the configuration's third priorities hold no formula text, and the walk changes a formula only to the empty one";

// The ports' TCP/IP settings a controller's block does not hold.
inline constexpr char const* port_over_tcp =
    "whether a port of the controller goes over TCP/IP is kept in documents only: no page sets it and the "
    "controller's block has no bit for it (this computer's own way to the controller is the exchange parameters')";
inline constexpr char const* other_host =
    "the IP address of a port other than the controller's own: it counts only over TCP/IP, which no page sets on "
    "this port, and the block holds the controller's own address alone";

// Here the check stands third and the reason fourth, while a derived_fields row has the reason
// third and an optional check fourth, so a row cannot be moved between the tables as it is. Each
// row excuses one check: a stage's maps/2/func is expected to fail at read_back, and a failure of
// the same field at another check is not covered. The map rows spell out maps 1 to 5 one by one,
// and chan is listed for map 1 of korda42ntm alone. For the zero delay rows, 0 seconds turned into
// 0 minutes is still no delay, so the edit makes no change.
inline std::vector<expected_failure> const known_failures = {
    {"lamp", "Prior3/fml", check::saved_key, empty_formula, "korda77lm"},
    {"scheme", "color", check::change, held_color,
     "korda53_2l korda53_2ln korda53_2lt korda53_2tt korda53l2 korda53lt2 korda53tt2"},
    {"stage", "maps/1/chan", check::read_back, map_held, "korda42ntm"},
    {"stage", "maps/1/func", check::read_back, map_held, "korda42ntm korda42tt"},
    {"stage", "maps/1/target", check::read_back, map_held, "korda42ntm korda42tt"},
    {"stage", "maps/2/func", check::read_back, map_held, "korda42ntm korda42tt"},
    {"stage", "maps/2/target", check::read_back, map_held, "korda42ntm korda42tt"},
    {"stage", "maps/3/func", check::read_back, map_held, "korda42ntm korda42tt"},
    {"stage", "maps/3/target", check::read_back, map_held, "korda42ntm korda42tt"},
    {"stage", "maps/4/func", check::read_back, map_held, "korda42ntm korda42tt"},
    {"stage", "maps/4/target", check::read_back, map_held, "korda42ntm korda42tt"},
    {"stage", "maps/5/func", check::read_back, map_held, "korda42ntm korda42tt"},
    {"stage", "maps/5/target", check::read_back, map_held, "korda42ntm korda42tt"},
    {"output", "Prior1/del_on/scale", check::change, zero_delay_unit, "korda77l"},
    {"output", "Prior1/del_off/scale", check::change, zero_delay_unit, "korda77l"},
};

// The network page sets a port's address from the network number of its protocol, which the user
// types, and a read gives it the same.
inline constexpr char const* port_address = "the network number of the port's protocol, which the page types";

// The network page builds a port anew from its protocol and line fields; the record holds no more.
inline constexpr char const* port_anew =
    "the network page builds the port anew with its default; the record keeps none";

// The first stage waits: the controller runs it, a read takes it enabled and infinite whatever its
// record holds, a load whatever the file holds, and verification compares it so.
inline constexpr char const* first_stage =
    "the first stage is the waiting one: a read and a load take it enabled and infinite, and verification too";

// Kinds of item a module's boards cannot hold, so no walked configuration has one.
inline constexpr char const* no_aout_inp =
    "no board of the module carries the input that works as an analog output or an input";
inline constexpr char const* no_contact_board =
    "the module has no board of contact inputs: its contact inputs are those a current channel emulates";

// What a КОРДА-53 module's profile leaves out.
inline constexpr char const* no_voltage_inputs =
    "the module has no voltage inputs: a universal input takes no voltage kind and the current/voltage board is not "
    "offered";

// What a КОРДА-42 module's profile leaves out, so no walked configuration has it where it counts.
inline constexpr char const* no_input_leds = "the module's input records carry no alarm LED";
// Covers func, mode, has_target and target of every map for korda42vt and korda42vtm. A map's chan
// has no row with this reason, because a map that drives a channel needs it, so an edit of chan
// must still hold there. The modules do not overlap with the map_held rows: korda42ntm and
// korda42tt do have loops, and their func and target fail only at the read back, while here the
// fields are not in the record at all.
inline constexpr char const* plain_maps =
    "the module has no loops: its stages' maps drive channels alone, their records without the loops' fields";
// Used for reg_setup and mode of the general settings, for the same two modules as plain_maps,
// korda42vt and korda42vtm. Both reasons follow from the absence of loops, so a module moves in or
// out of the two groups together. The rows for the user buttons look alike but rest on the length
// of the general record instead: they name korda42vt and not korda42vtm, so the module lists
// should not be merged.
inline constexpr char const* no_loop_settings =
    "the module has no loops: its general record holds neither the loops' display mode nor the regulator setup switch";

// Kinds of item the КОРДА-46 family's and КОРДА-77.ЛМ's controllers cannot hold.
inline constexpr char const* no_loop_element = "the module has no loops: its schemes offer no regulator element";
inline constexpr char const* no_state_element =
    "the module has no cyclogram or commands: its schemes offer no stage or command element";
inline constexpr char const* no_later_states =
    "only a stage's or a command's element shows a third and a fourth state, and the module's schemes offer neither";
inline constexpr char const* no_aout_kind =
    "the module's analog inputs take no analog-output kind, and none of its boards carries an analog output";
inline constexpr char const* no_task_kind =
    "the module's calculated channels are formulas, tables or manual input: it has no piecewise-linear function";
inline constexpr char const* pneumatic_only =
    "the module's analog boards are pneumatic: their inputs are pneumatic inputs, of no other kind";
// Follows from pneumatic_only: without a current input nothing can carry a contact input, so the
// whole unit is absent on korda_mt_t and korda_mt_lt. The table still lists it field by field,
// sixteen rows from enabled to off_text, so a field added to the contact input needs a row of its
// own here. The K53 rows for enabled, pos and the like are a different case: there the carrier
// exists and supplies those values.
inline constexpr char const* no_carrier =
    "no board of the module has a current input, the only kind that carries a contact input";
// Two rows use it for the unit "discrete input": sensor_type for the sensor type and nz for the
// contact sense. The remaining fields of a button are not excused, so its toggle flag must pass
// the edits. The is_tumbler row of the carried contact input is the mirror image: there the item
// is a contact, so it is the toggle flag that has no meaning.
inline constexpr char const* buttons_only =
    "the module's contact inputs are its buttons, which keep the toggle flag in place of the sensor type and the "
    "contact sense";
inline constexpr char const* no_commands =
    "the controller has no commands: no page sets them and its record holds none";
inline constexpr char const* no_cyclogram =
    "the controller has no cyclogram: no page adds a stage's points and its record holds none";
inline constexpr char const* one_condition =
    "the module's outputs are signal outputs only, each switched by one condition";

// Entries that follow other fields or the hardware; the page never sets them by themselves.
inline std::vector<derived_field> const derived_fields = {
    {"analog input", "aout_inp/*", no_aout_inp, std::nullopt, "korda42t korda42vt korda42vtm"},
    {"discrete input", "enabled", no_contact_board, std::nullopt, "korda42t"},
    {"discrete input", "pos", no_contact_board, std::nullopt, "korda42t"},
    {"discrete input", "eu", no_contact_board, std::nullopt, "korda42t"},
    {"discrete input", "del_on", no_contact_board, std::nullopt, "korda42t"},
    {"discrete input", "del_off", no_contact_board, std::nullopt, "korda42t"},
    {"discrete input", "arch", no_contact_board, std::nullopt, "korda42t"},
    {"discrete input", "alarm/*", no_contact_board, std::nullopt, "korda42t"},
    {"discrete input", "nz", no_contact_board, std::nullopt, "korda42t"},
    {"discrete input", "limit_val", no_contact_board, std::nullopt, "korda42t"},
    {"discrete input", "moto", no_contact_board, std::nullopt, "korda42t"},
    {"discrete input", "butt", no_contact_board, std::nullopt, "korda42t"},
    {"discrete input", "dtype", "the slot's kind, set by the board"},
    {"command", "discr", "whether the cause channel is discrete, set with the channel"},
    {"regulator", "pwm_params/out", "the output of curr_params/out, kept twice"},
    {"general", "net_params/addr", port_address, std::nullopt, "M46 korda77lm"},
    {"general", "bus_params/addr", port_address, std::nullopt, "M46 korda77lm"},
    {"general", "net_params/timeout", port_anew, std::nullopt, "korda77lm"},
    {"general", "bus_params/timeout", port_anew, std::nullopt, "korda77lm"},
    {"general", "net_params/byteorder", port_anew, std::nullopt, "korda77lm"},
    {"stage", "enabled", first_stage, check::old_controller, "korda42ntm korda42tt korda42vt korda42vtm"},
    {"stage", "infinite", first_stage, check::old_controller, "korda42ntm korda42tt korda42vt korda42vtm"},
    {"stage", "enabled", first_stage, check::document, "korda42ntm korda42t korda42tt korda42vt korda42vtm"},
    {"stage", "infinite", first_stage, check::document, "korda42ntm korda42t korda42tt korda42vt korda42vtm"},
    {"regulator", "chan_color",
     "the configuration's firmware predates loop colours: verification leaves them out, and the record's bits are "
     "unused there",
     check::old_controller, "korda46lt korda46vt"},
    {"lamp", "enabled", "the lamps page keeps every lamp switched on; the controller has no switch for it"},
    {"input module", "type",
     "the board the modification names: the modification page sets it and the module follows, rebuilding its inputs"},
    {"stage", "point_cnt", "the number of the stage's points, set by adding and removing points"},
    {"scheme element", "type", "the element's kind, chosen when it is placed on the scheme"},
    {"scheme", "element/*", "the scheme's elements, walked as scheme elements"},
    {"analog input", "uni", "whether the input takes any kind: the board's, set with the board"},
    {"analog output", "*",
     "an analog output compares by its channel, coefficients and valve's fields, the record keeps no other; its "
     "input settings stay in the document as they were"},
    {"carried contact input", "dtype", "the slot's kind, set by the board"},
    {"carried contact input", "enabled",
     "the carrier's, which the record gives the contact input: walked as the analog input", std::nullopt, "K53"},
    {"carried contact input", "pos",
     "the carrier's, which the record gives the contact input: walked as the analog input", std::nullopt, "K53"},
    {"carried contact input", "eu",
     "the carrier's, which the record gives the contact input: walked as the analog input", std::nullopt, "K53"},
    {"carried contact input", "del_on",
     "the carrier's, which the record gives the contact input: walked as the analog input", std::nullopt, "K53"},
    {"carried contact input", "del_off",
     "the carrier's, which the record gives the contact input: walked as the analog input", std::nullopt, "K53"},
    {"carried contact input", "arch",
     "the carrier's, which the record gives the contact input: walked as the analog input", std::nullopt, "K53"},
    {"carried contact input", "alarm/*",
     "the carrier's, which the record gives the contact input: walked as the analog input", std::nullopt, "K53"},
    {"input module", "input/*", "the module's inputs, walked as analog, discrete and pulse inputs"},
    {"analog input", "aout/*", "an analog output's, walked as the analog output"},
    {"analog input", "dsc/*", "the contact input a current input carries, walked as the carried contact input",
     std::nullopt, "K53"},
    {"regulator", "out_type",
     "a pneumatic controller's loops have one output, the pneumatic one: the kind has one row, which the page offers "
     "alone",
     std::nullopt, "korda_mt_t"},
    {"general", "button/mode",
     "kept only while a button shows the double screen, which the first button alone does: the walked edit to the "
     "other mode takes the key out of the document",
     std::nullopt, "K53"},
    {"output", "type",
     "the module's outputs are signal outputs only: the kind has one row, which the page offers alone", std::nullopt,
     "korda46lt korda_mt_lt"},
    {"scheme element", "gauge/status", "a gauge's animation state is kept in documents only; the page never sets it"},
    {"scheme element", "control/width", "a regulator is drawn with 5 digits whatever the document says"},
    {"scheme element", "state/width", "a stage's or command's state is fitted to its font; the page never sizes it"},
    {"scheme element", "state/height", "a stage's or command's state is fitted to its font; the page never sizes it"},
    {"command", "limits/*/value",
     "only which of the cause channel's set points the command watches reaches the controller; the value is no "
     "part of the command"},
    {"general", "net_params/port",
     "this computer's serial port, which a document's port it lacks becomes on load; no controller page sets it"},
    {"general", "net_params/serial",
     "a .DAT file's serial number: counts only on a .DAT-file port, an error on a controller"},
    {"general", "net_params/path", "a .DAT file's folder: counts only on a .DAT-file port, an error on a controller"},
    {"general", "bus_params/port",
     "this computer's serial port, which a document's port it lacks becomes on load; no controller page sets it"},
    {"general", "bus_params/serial",
     "a .DAT file's serial number: counts only on a .DAT-file port, an error on a controller"},
    {"general", "bus_params/path", "a .DAT file's folder: counts only on a .DAT-file port, an error on a controller"},
    {"communication settings", "net_params/port",
     "this computer's serial port, which a document's port it lacks becomes on load; no controller page sets it"},
    {"communication settings", "net_params/serial",
     "a .DAT file's serial number: counts only on a .DAT-file port, an error on a controller"},
    {"communication settings", "net_params/path",
     "a .DAT file's folder: counts only on a .DAT-file port, an error on a controller"},
    {"communication settings", "bus_params/port",
     "this computer's serial port, which a document's port it lacks becomes on load; no controller page sets it"},
    {"communication settings", "bus_params/serial",
     "a .DAT file's serial number: counts only on a .DAT-file port, an error on a controller"},
    {"communication settings", "bus_params/path",
     "a .DAT file's folder: counts only on a .DAT-file port, an error on a controller"},
    {"general", "net_params/use_tcp", port_over_tcp},
    {"general", "bus_params/use_tcp", port_over_tcp},
    {"communication settings", "net_params/use_tcp", port_over_tcp},
    {"communication settings", "bus_params/use_tcp", port_over_tcp},
    {"general", "net_params/tcp_host/*", other_host, std::nullopt, "K42 M46 korda77 korda77lm korda77nf zvm"},
    {"general", "bus_params/tcp_host/*", other_host, std::nullopt, "K53"},
    {"communication settings", "bus_params/tcp_host/*", other_host},
    // The КОРДА-42 family: what a module's profile leaves out.
    {"analog input", "alarm/led", no_input_leds, std::nullopt, "korda42ntm korda42t korda42tt"},
    {"discrete input", "alarm/led", no_input_leds, std::nullopt, "korda42ntm korda42tt"},
    {"calculated channel", "alarm/led",
     "a calculated channel's record begins as the module's input records do, and those carry no alarm LED",
     std::nullopt, "korda42ntm korda42t korda42tt"},
    {"emulated contact input", "alarm/led", no_input_leds, std::nullopt, "korda42ntm korda42t korda42tt"},
    {"emulated contact input", "alarm/led",
     "the channel's, which the page sets on both and the record gives the contact input: walked as the analog input",
     std::nullopt, "korda42vt korda42vtm"},
    {"stage", "maps/*/func", plain_maps, std::nullopt, "korda42vt korda42vtm"},
    {"stage", "maps/*/mode", plain_maps, std::nullopt, "korda42vt korda42vtm"},
    {"stage", "maps/*/has_target", plain_maps, std::nullopt, "korda42vt korda42vtm"},
    {"stage", "maps/*/target", plain_maps, std::nullopt, "korda42vt korda42vtm"},
    {"calculated channel", "task/*",
     "the module has no functions of time: a calculated channel is a formula, validation refuses a task", std::nullopt,
     "korda42vt korda42vtm"},
    {"general", "blocks", "the module's general record carries no block switches", std::nullopt, "korda42t"},
    {"general", "blocks_confirm", "the module's general record carries no block switches", std::nullopt, "korda42t"},
    {"general", "button/*", "the module's general record is too short for the user buttons", std::nullopt,
     "korda42t korda42tt korda42vt"},
    {"general", "reg_setup", no_loop_settings, std::nullopt, "korda42vt korda42vtm"},
    {"general", "mode", no_loop_settings, std::nullopt, "korda42vt korda42vtm"},
    // КОРДА-53 family
    {"analog input", "vlt/calibr", no_voltage_inputs, std::nullopt, "korda53l korda53lt korda53tt"},
    {"analog input", "vlt/square", no_voltage_inputs, std::nullopt, "korda53l korda53lt korda53tt"},
    {"output", "formula2/*", "the layout keeps one program per output: an output has no second formula or algorithm",
     std::nullopt, "korda53lt korda53lt2 korda53_2lt"},
    {"calculated channel", "task/*",
     "the record codes formulas and tables only: a function of time is refused by validation and never written",
     std::nullopt, "korda53lt"},
    {"scheme element", "control/*", "the module has no loops: the scheme page offers no regulator faceplate",
     std::nullopt, "korda53_2l korda53_2lt korda53l2 korda53lt2"},
    {"regulator", "net_num",
     "the module has no external channels: no loop's variable is one, and the page has no networked controller's "
     "loop number",
     std::nullopt, "korda53_2tt korda53tt2"},
    {"scheme element", "gauge/direction", "a gauge's direction is kept in documents only; the page never sets it",
     std::nullopt, "K53"},
    // The КОРДА-46 family and КОРДА-77.ЛМ.
    {"scheme element", "control/*", no_loop_element, std::nullopt, "korda46vt korda46lt korda_mt_lt korda77lm"},
    {"scheme element", "trend/*", "the module's schemes offer no trend element", std::nullopt, "korda77lm"},
    {"scheme element", "chan_param/*", "the module's schemes offer no channel-parameter element", std::nullopt,
     "korda46lt korda_mt_lt"},
    {"scheme element", "state/*", no_state_element, std::nullopt, "korda46lt korda_mt_lt"},
    {"scheme element", "states/3/*", no_later_states, std::nullopt, "korda46lt korda_mt_lt"},
    {"scheme element", "states/4/*", no_later_states, std::nullopt, "korda46lt korda_mt_lt"},
    {"analog output", "aout/*", no_aout_kind, std::nullopt, "korda46vt korda46lt korda_mt_lt korda77lm"},
    {"analog output", "m", no_aout_kind, std::nullopt, "korda46vt korda46lt korda_mt_lt korda77lm"},
    {"analog output", "n", no_aout_kind, std::nullopt, "korda46vt korda46lt korda_mt_lt korda77lm"},
    {"calculated channel", "task/*", no_task_kind, std::nullopt, "korda46vt korda46lt korda_mt_lt korda77lm"},
    {"analog input", "pn/*", "the module's boards hold no pneumatic input and its universal inputs take no such kind",
     std::nullopt, "korda46lt"},
    {"analog input", "type", pneumatic_only, std::nullopt, "korda_mt_t korda_mt_lt"},
    {"analog input", "tp/*", pneumatic_only, std::nullopt, "korda_mt_t korda_mt_lt"},
    {"analog input", "tr3/*", pneumatic_only, std::nullopt, "korda_mt_t korda_mt_lt"},
    {"analog input", "tr4/*", pneumatic_only, std::nullopt, "korda_mt_t korda_mt_lt"},
    {"analog input", "cur/*", pneumatic_only, std::nullopt, "korda_mt_t korda_mt_lt"},
    {"analog input", "vlt/*", pneumatic_only, std::nullopt, "korda_mt_t korda_mt_lt"},
    {"carried contact input", "is_tumbler",
     "a carried contact input is a contact, never a button: the toggle flag is a button's", std::nullopt,
     "M46 korda77lm"},
    {"carried contact input", "enabled", no_carrier, std::nullopt, "korda_mt_t korda_mt_lt"},
    {"carried contact input", "pos", no_carrier, std::nullopt, "korda_mt_t korda_mt_lt"},
    {"carried contact input", "meas", no_carrier, std::nullopt, "korda_mt_t korda_mt_lt"},
    {"carried contact input", "del_on", no_carrier, std::nullopt, "korda_mt_t korda_mt_lt"},
    {"carried contact input", "del_off", no_carrier, std::nullopt, "korda_mt_t korda_mt_lt"},
    {"carried contact input", "arch", no_carrier, std::nullopt, "korda_mt_t korda_mt_lt"},
    {"carried contact input", "self", no_carrier, std::nullopt, "korda_mt_t korda_mt_lt"},
    {"carried contact input", "alarm", no_carrier, std::nullopt, "korda_mt_t korda_mt_lt"},
    {"carried contact input", "nz", no_carrier, std::nullopt, "korda_mt_t korda_mt_lt"},
    {"carried contact input", "limit", no_carrier, std::nullopt, "korda_mt_t korda_mt_lt"},
    {"carried contact input", "limit_val", no_carrier, std::nullopt, "korda_mt_t korda_mt_lt"},
    {"carried contact input", "moto", no_carrier, std::nullopt, "korda_mt_t korda_mt_lt"},
    {"carried contact input", "butt", no_carrier, std::nullopt, "korda_mt_t korda_mt_lt"},
    {"carried contact input", "sensor_type", no_carrier, std::nullopt, "korda_mt_t korda_mt_lt"},
    {"carried contact input", "on_text", no_carrier, std::nullopt, "korda_mt_t korda_mt_lt"},
    {"carried contact input", "off_text", no_carrier, std::nullopt, "korda_mt_t korda_mt_lt"},
    {"discrete input", "nz", buttons_only, std::nullopt, "korda_mt_t korda_mt_lt"},
    {"discrete input", "sensor_type", buttons_only, std::nullopt, "korda_mt_t korda_mt_lt"},
    {"command", "chan_on", no_commands, std::nullopt, "korda46lt korda_mt_lt"},
    {"command", "inp_lim", no_commands, std::nullopt, "korda46lt korda_mt_lt"},
    {"command", "lim_val", no_commands, std::nullopt, "korda46lt korda_mt_lt"},
    {"command", "value_source", no_commands, std::nullopt, "korda46lt korda_mt_lt"},
    {"command", "value_chan", no_commands, std::nullopt, "korda46lt korda_mt_lt"},
    {"stage", "point/*", no_cyclogram, std::nullopt, "korda46lt korda_mt_lt"},
    {"stage", "last point/*", no_cyclogram, std::nullopt, "korda46lt korda_mt_lt"},
    {"output", "formula2/*", one_condition, std::nullopt, "korda46lt korda_mt_lt"},
    // КОРДА-77.
    {"analog input", "aout_inp/*", no_aout_inp, std::nullopt, "korda77"},
    {"analog input", "type", "every analog input of the module's boards has the board's kind: none is universal",
     std::nullopt, "korda77"},
    {"analog input", "lim_change",
     "the module's input records have no bit for a set point's change: the flag is never written", std::nullopt,
     "korda77"},
    {"emulated contact input", "alarm/led",
     "the channel's own LED, which the record gives the contact input: walked as the analog input", std::nullopt,
     "korda77"},
};

} // namespace field_edits
