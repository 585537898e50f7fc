// What a controller may hold, read into a new document and only looked at.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/hold_walk53.hpp"

#include <gtest/gtest.h>

namespace k53tt_test {

namespace {

// What looking still changes on this module, and why it stays.
std::vector<hold_walk::known> const rows = {
    {"written after looking", hold_walk53::why::after_the_above, "of every record"},
    {"0x217: 0B → 00", hold_walk53::why::older_input_bits, "of every record"}};

HOLD_WALK53_TESTS(korda53tt_hold_walk, traits, hold_walk53::with_scheme(rich_config()), rows)

} // namespace

} // namespace k53tt_test
