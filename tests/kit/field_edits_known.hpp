#pragma once
// The field edits that fail today: the modules, the unit, the field, the check that fails, and why.
// A mend that lands takes its row out; a row that no longer fails is reported.
// Module groups: M46 stands for the КОРДА-46 family's modules.
#include "kit/field_edits.hpp"

#include <vector>

namespace field_edits {

inline std::vector<known_failure> const known_failures = {};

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
    {"scheme element", "type", "the element's kind, chosen when it is placed on the scheme"},
};

} // namespace field_edits
