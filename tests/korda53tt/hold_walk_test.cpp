// What a controller may hold, read into a new document and only looked at.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/hold_walk53.hpp"

#include <gtest/gtest.h>

namespace k53tt_test {
namespace hold_walk_test {

namespace {

// What looking still changes on this module, and why it stays.
std::vector<hold_walk::known> const rows = {
    {"<alg_coeff", hold_walk53::why::regulators_page, "of every record"},
    {"the page holds an edit, closing asks", hold_walk53::why::after_the_above, "of every record"},
    {"after looking, the document saves another text", hold_walk53::why::after_the_above, "its configuration reopened"},
    {"written after looking", hold_walk53::why::after_the_above, "of every record"},
    {"«regs», left Регулятор 2 for Регулятор 1: the page holds an edit", hold_walk53::why::regulators_page,
     "its configuration reopened"},
    {"was <regulator", hold_walk53::why::regulators_page, "of every record"},
    {"alg: \"sa3\" → \"none\"", hold_walk53::why::regulators_page, "its configuration reopened"},
    {"has_target: \"1\" → \"0\"", hold_walk53::why::map_target, "of every record"},
    {"period: \"500ms\" → \"30s\"", hold_walk53::why::trend_period, "of every record"},
    {"0x217: 0B → 00", hold_walk53::why::older_input_bits, "of every record"}};

HOLD_WALK53_TESTS(korda53tt_hold_walk, traits, hold_walk53::with_scheme(rich_config()), rows)

} // namespace

} // namespace hold_walk_test
} // namespace k53tt_test
