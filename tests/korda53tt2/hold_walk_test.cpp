// What a controller may hold, read into a new document and only looked at.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/hold_walk53.hpp"

#include <gtest/gtest.h>

namespace k53tt2_test {
namespace hold_walk_test {

namespace {

// What looking still changes on this module, and why it stays.
std::vector<hold_walk::known> const rows = {
    {"the page holds an edit, closing asks", hold_walk53::why::after_the_above,
     "a modification of 99|of a kind the module does not number|of every record"},
    {"after looking, the document saves another text", hold_walk53::why::after_the_above,
     "a modification of 99|of a kind the module does not number"},
    {"written after looking", hold_walk53::why::after_the_above, "of every record"},
    {"width: \"30\" → \"40\"", hold_walk53::why::gauge_fitted,
     "a modification of 99|of a kind the module does not number|of every record"}};

HOLD_WALK53_TESTS(korda53tt2_hold_walk, traits, hold_walk53::with_scheme(rich_config(::korda53tt2::firmware::v4_06)),
                  rows)

} // namespace

} // namespace hold_walk_test
} // namespace k53tt2_test
