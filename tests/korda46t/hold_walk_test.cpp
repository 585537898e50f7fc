// What a controller may hold, read into a new document and only looked at.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/hold_walk46.hpp"

#include <gtest/gtest.h>

namespace k46_test {
namespace hold_walk_test {

namespace {

// What looking still changes on this module, and why it stays.
std::vector<hold_walk::known> const rows = {
    {"was <element type=\"button\"", hold_walk46::why::fitted_on_load, "every record"},
    {"<element> width: \"60\" → \"70\"", hold_walk46::why::fitted_when_shown, "every record"},
    {"0xA546: 3C → 46", hold_walk46::why::fitted_when_shown, "every record"},
    {"«msch», left its first item for", hold_walk46::why::fitted_edit_held, "every record"},
};

HOLD_WALK46_TESTS(korda46t_hold_walk, traits, hold_walk46::with_every_element(rich_config(), 1), rows)

} // namespace

} // namespace hold_walk_test
} // namespace k46_test
