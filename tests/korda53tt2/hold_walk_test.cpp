// What a controller may hold, read into a new document and only looked at.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/hold_walk53.hpp"

#include <gtest/gtest.h>

namespace k53tt2_test {

namespace {

// What looking still changes on this module, and why it stays.
std::vector<hold_walk::known> const rows = {
    {"<alg_coeff", hold_walk53::why::regulators_page, "of every record"},
    {"the page holds an edit, closing asks", hold_walk53::why::after_the_above, "of every record"},
    {"after looking, the document saves another text", hold_walk53::why::after_the_above,
     "a modification of 99|its configuration reopened|of a kind the module does not number"},
    {"written after looking", hold_walk53::why::after_the_above, "a modification of 99|of every record"},
    {"«regs», left Регулятор 2 for Регулятор 1: the page holds an edit", hold_walk53::why::regulators_page,
     "a modification of 99|its configuration reopened|of a kind the module does not number"},
    {"<regulator> enabled: \"1\" → \"0\"", hold_walk53::why::regulators_page,
     "a modification of 99|its configuration reopened|of a kind the module does not number"},
    {"was <regulator", hold_walk53::why::regulators_page, "of every record"},
    {"has_target: \"1\" → \"0\"", hold_walk53::why::map_target, "of every record"},
    {"period: \"500ms\" → \"30s\"", hold_walk53::why::trend_period, "of every record"},
    {": 16 → 14", hold_walk53::why::ratio_task, "of every record"},
    {": 63 → 00", hold_walk53::why::no_module_99, "a modification of 99"}};

HOLD_WALK53_TESTS(korda53tt2_hold_walk, traits, hold_walk53::with_scheme(rich_config(::korda53tt2::firmware::v4_06)),
                  rows)

} // namespace

} // namespace k53tt2_test
