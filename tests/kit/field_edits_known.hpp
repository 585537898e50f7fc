#pragma once
// The field edits that fail today: the modules, the unit, the field, the check that fails, and why.
// A mend that lands takes its row out; a row that no longer fails is reported.
// Module groups: M46 stands for the КОРДА-46 family's modules.
#include "kit/field_edits.hpp"

#include <vector>

namespace field_edits {

inline std::vector<known_failure> const known_failures = {
    // Off the record's tenths with the hysteresis switch off: not checked, still packed and compared.
    {"korda53l korda53_2ln", "analog input", "hyster_value", "read back", "checked only with its switch on"},
    {"korda53_2ln", "analog input", "hyster_value", "verify", "checked only with its switch on"},
    // Found by this test, not mended yet.
    {"korda53l korda53_2ln", "output", "butt", "read back", "panel 0 accepted, read back as another"},
    {"korda53_2ln", "regulator", "net_num", "read back", "the value read back differs"},
    {"korda53_2ln", "trend screen", "offset", "verify", "accepted off the record's step"},
    {"korda53_2ln", "trend screen", "offset", "read back", "accepted off the record's step"},
    {"korda53_2ln", "trend screen", "scale", "verify", "accepted off the record's step"},
    {"korda53_2ln", "trend screen", "scale", "read back", "accepted off the record's step"},
    {"korda53_2ln", "trend screen", "horz", "document", "not kept by the document"},
    {"korda53_2ln", "trend screen", "horz", "verify", "not held by the record"},
    {"korda53_2ln", "trend screen", "horz", "read back", "not held by the record"},
    {"korda53_2ln", "trend screen", "is_horz", "document", "not kept by the document"},
    {"korda53_2ln", "trend screen", "is_horz", "verify", "not held by the record"},
    {"korda53_2ln", "trend screen", "is_horz", "read back", "not held by the record"},
    {"korda53_2ln", "bar screen", "horz", "document", "not kept by the document"},
    {"korda53_2ln", "bar screen", "horz", "verify", "not held by the record"},
    {"korda53_2ln", "bar screen", "horz", "read back", "not held by the record"},
    {"korda53_2ln", "general", "*", "read back", "the general block read alone differs from the edit"},
    {"korda53l", "regulator", "task", "read back", "not held by this module's record"},
    {"korda53l", "regulator", "net_num", "read back", "not held by this module's record"},
    {"korda53l", "regulator", "trend_period", "read back", "not held by this module's record"},
    {"korda53l", "regulator", "cgroup_num", "read back", "not held by this module's record"},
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
