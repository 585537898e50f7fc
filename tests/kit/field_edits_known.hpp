#pragma once
// The field edits that fail today: the modules, the unit, the field, the check that fails, and why.
// A mend that lands takes its row out; a row that no longer fails is reported.
// Module groups: M46 stands for the КОРДА-46 family's modules.
#include "kit/field_edits.hpp"

#include <vector>

namespace field_edits {

inline std::vector<known_failure> const known_failures = {
    // Off the record's tenths with the hysteresis switch off: not checked, still packed and compared.
    {"korda53l korda53_2ln korda53_2l korda53_2tt korda53l2 korda53tt korda53tt2", "analog input", "hyster_value",
     "read back", "checked only with its switch on"},
    {"korda53_2ln korda53_2l korda53_2tt korda53l2 korda53tt korda53tt2", "analog input", "hyster_value", "verify",
     "checked only with its switch on"},
    // Found by this test, not mended yet.
    {"korda46vt korda46lt korda_mt_lt", "regulator", "pwm_params/stopt", "read back",
     "accepted off the tenths the record keeps"},
    {"M46", "regulator", "ratio_dir_chan", "read back", "the first loop's record has one channel word"},
    {"M46", "regulator", "ratio_ref_chan", "read back", "the first loop's record has one channel word"},
    {"korda_mt_lt", "general", "reg_setup", "read back", "the value read back differs"},
    {"korda77", "output", "pos", "verify", "a lamp's text is compared with what its record does not give back"},
    {"korda53l korda53_2ln korda53_2l korda53_2tt korda53l2 korda53tt korda53tt2", "output", "butt", "read back",
     "panel 0 accepted, read back as another"},
    {"korda53_2ln korda53_2l korda53_2tt korda53l2 korda53tt2", "regulator", "net_num", "read back",
     "the value read back differs"},
    {"korda53_2ln korda53_2l korda53l2 korda53tt korda53tt2", "trend screen", "offset", "verify",
     "accepted off the record's step"},
    {"korda53_2ln korda53_2l korda53l2 korda53tt korda53tt2", "trend screen", "offset", "read back",
     "accepted off the record's step"},
    {"korda53_2ln korda53_2l korda53l2 korda53tt korda53tt2", "trend screen", "scale", "verify",
     "accepted off the record's step"},
    {"korda53_2ln korda53_2l korda53l2 korda53tt korda53tt2", "trend screen", "scale", "read back",
     "accepted off the record's step"},
    {"korda53_2ln korda53_2l korda53l2 korda53tt2", "trend screen", "horz", "document", "not kept by the document"},
    {"korda53_2ln korda53_2l korda53l2 korda53tt2", "trend screen", "horz", "verify", "not held by the record"},
    {"korda53_2ln korda53_2l korda53l2 korda53tt2", "trend screen", "horz", "read back", "not held by the record"},
    {"korda53_2ln korda53_2l korda53l2 korda53tt2", "trend screen", "is_horz", "document", "not kept by the document"},
    {"korda53_2ln korda53_2l korda53l2 korda53tt2", "trend screen", "is_horz", "verify", "not held by the record"},
    {"korda53_2ln korda53_2l korda53l2 korda53tt2", "trend screen", "is_horz", "read back", "not held by the record"},
    {"korda53_2ln korda53_2l korda53_2tt korda53l2 korda53tt korda53tt2", "bar screen", "horz", "document",
     "not kept by the document"},
    {"korda53_2ln korda53_2l korda53_2tt korda53l2 korda53tt korda53tt2", "bar screen", "horz", "verify",
     "not held by the record"},
    {"korda53_2ln korda53_2l korda53_2tt korda53l2 korda53tt korda53tt2", "bar screen", "horz", "read back",
     "not held by the record"},
    {"korda53_2ln", "general", "*", "read back", "the general block read alone differs from the edit"},
    {"korda42tt", "stage", "enabled", "verify", "the first stage's switch is compared, not held"},
    {"korda42tt", "stage", "enabled", "read back", "the first stage's switch is compared, not held"},
    {"korda53l korda53_2l korda53l2", "regulator", "task", "read back", "not held by this module's record"},
    {"korda53l", "regulator", "net_num", "read back", "not held by this module's record"},
    {"korda53l korda53_2l korda53l2", "regulator", "trend_period", "read back", "not held by this module's record"},
    {"korda53l korda53_2l korda53l2", "regulator", "cgroup_num", "read back", "not held by this module's record"},
    // Found on the other КОРДА-53 modules, not mended yet.
    {"korda53_2l korda53l2", "output", "butt", "verify", "panel 0 accepted, read back as another"},
    {"korda53_2l korda53l2", "regulator", "valve_ind", "read back", "not held by this module's record"},
    {"korda53_2l korda53l2 korda53tt2", "regulator", "ratio_task", "read back", "not held by this module's record"},
    {"korda53_2l korda53_2tt korda53l2 korda53tt2", "general", "light_delay", "read back",
     "the general block read alone differs from the edit"},
    {"korda53_2tt korda53tt korda53tt2", "analog input", "alarm/led", "change", "the edit is no change"},
    {"korda53_2tt korda53tt korda53tt2", "analog input", "alarm/led", "document", "the edit is no change"},
    {"korda53_2tt korda53tt korda53tt2", "discrete input", "alarm/led", "change", "the edit is no change"},
    {"korda53_2tt korda53tt korda53tt2", "discrete input", "alarm/led", "document", "the edit is no change"},
    {"korda53_2tt korda53tt korda53tt2", "output", "type", "read back", "the value read back differs"},
    {"korda53_2tt korda53tt2", "regulator", "net_num", "verify", "the value read back differs"},
    {"korda53l2 korda53tt korda53tt2", "trend screen", "is12", "document", "not kept by the document"},
    {"korda53l2 korda53tt korda53tt2", "trend screen", "is12", "verify", "not held by the record"},
    {"korda53l2 korda53tt korda53tt2", "trend screen", "is12", "read back", "not held by the record"},
    {"korda53tt korda53tt2", "bar screen", "orient", "document", "not kept by the document"},
    {"korda53tt korda53tt2", "bar screen", "orient", "verify", "not held by the record"},
    {"korda53tt korda53tt2", "bar screen", "orient", "read back", "not held by the record"},
    {"korda53tt", "signalling screen", "large", "document", "not kept by the document"},
    {"korda53tt", "signalling screen", "large", "verify", "not held by the record"},
    {"korda53tt", "signalling screen", "large", "read back", "not held by the record"},
    {"korda53tt2", "regulator", "ratio_task", "change", "the value read back differs"},
    {"korda53tt2", "regulator", "ratio_task", "verify", "the value read back differs"},
};

// Entries that follow other fields or the hardware; the page never sets them by themselves.
inline std::vector<derived_field> const derived_fields = {
    {"discrete input", "dtype", "the slot's kind, set by the board"},
    {"command", "discr", "whether the cause channel is discrete, set with the channel"},
    {"regulator", "pwm_params/out", "the output of curr_params/out, kept twice"},
    {"general", "netnum_kor", "the master port's address, which the page sets with it"},
    {"general", "netnum_mod_", "the master port's address, which the page sets with it"},
    {"stage", "point_cnt", "the number of the stage's points, set by adding and removing points"},
};

} // namespace field_edits
