#pragma once
// The field edits that fail today: the modules, the unit, the field, the check that fails, and why.
// A mend that lands takes its row out; a row that no longer fails is reported.
// Module groups: M46 stands for the КОРДА-46 family's modules.
#include "kit/field_edits.hpp"

#include <vector>

namespace field_edits {

inline std::vector<known_failure> const known_failures = {
    // Off the record's tenths with the hysteresis switch off: not checked, still packed and compared.
    {"korda53l", "analog input", "hyster_value", "read back", "checked only with its switch on"},
    // Found on the other КОРДА-53 modules, not mended yet.
    {"korda53_2tt korda53tt korda53tt2", "output", "type", "read back", "the value read back differs"},
    // The loop's own entries, walked through the regulator.
    {"korda53_2ln korda53tt", "regulator", "pwm_params/out1", "read back",
     "the loop's record gives another value back"},
    {"korda53_2ln korda53_2tt korda53tt korda53tt2", "regulator", "pwm_params/out2", "read back",
     "the loop's record gives another value back"},
    {"korda53_2ln korda53_2tt korda53tt korda53tt2", "regulator", "pwm_params/stop_chan", "read back",
     "the loop's record gives another value back"},
    {"korda53_2ln korda53_2tt korda53tt korda53tt2", "regulator", "pwm_params/stopt", "read back",
     "the loop's record gives another value back"},
    {"korda53_2tt korda53tt korda53tt2", "regulator", "pwm_params/out2", "verify",
     "the loop's record gives another value back"},
    {"korda53_2tt korda53tt korda53tt2", "regulator", "pwm_params/stop_chan", "verify",
     "the loop's record gives another value back"},
    {"korda53_2tt korda53tt korda53tt2", "regulator", "pwm_params/stopt", "verify",
     "the loop's record gives another value back"},
    {"korda53tt", "regulator", "pwm_params/out1", "verify", "the loop's record gives another value back"},
    {"korda53_2ln korda53_2tt korda53tt2", "regulator", "curr_params/aout", "verify",
     "the loop's record gives another value back"},
    {"korda53_2ln korda53_2tt korda53tt2", "regulator", "curr_params/aout", "read back",
     "the loop's record gives another value back"},
    // The КОРДА-42 loop's own entries, walked through the regulator since the views reach a base's members.
    {"korda42ntm korda42tt", "regulator", "pwm_params/out2", "verify", "the loop's record gives another value back"},
    {"korda42ntm korda42tt", "regulator", "pwm_params/out2", "read back", "the loop's record gives another value back"},
    {"korda42t korda42ntm korda42tt", "regulator", "pwm_params/stop_chan", "verify",
     "the loop's record gives another value back"},
    {"korda42t korda42ntm korda42tt", "regulator", "pwm_params/stop_chan", "read back",
     "the loop's record gives another value back"},
    {"korda42t korda42ntm korda42tt", "regulator", "pwm_params/stopt", "verify",
     "the loop's record gives another value back"},
    {"korda42t korda42ntm korda42tt", "regulator", "pwm_params/stopt", "read back",
     "the loop's record gives another value back"},
    {"korda42tt", "regulator", "pwm_params/out1", "verify", "the loop's record gives another value back"},
    {"korda42tt", "regulator", "pwm_params/out1", "read back", "the loop's record gives another value back"},
};

// Entries that follow other fields or the hardware; the page never sets them by themselves.
inline std::vector<derived_field> const derived_fields = {
    {"discrete input", "dtype", "the slot's kind, set by the board"},
    {"command", "discr", "whether the cause channel is discrete, set with the channel"},
    {"regulator", "pwm_params/out", "the output of curr_params/out, kept twice"},
    {"general", "netnum_kor", "the master port's address, which the page sets with it"},
    {"general", "netnum_mod_", "the master port's address, which the page sets with it"},
    {"lamp", "enabled", "the lamps page keeps every lamp switched on; the controller has no switch for it"},
    {"input module", "type",
     "the board the modification names: the modification page sets it and the module follows, rebuilding its inputs"},
    {"stage", "point_cnt", "the number of the stage's points, set by adding and removing points"},
};

} // namespace field_edits
