// What a controller may hold, read into a new document and only looked at.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/hold_walk46.hpp"

#include <gtest/gtest.h>

namespace k46vt_test {
namespace hold_walk_test {

namespace {

// What looking still changes on this module, and why it stays.
std::vector<hold_walk::expected_failure> const rows = {};

HOLD_WALK46_TESTS(korda46vt_hold_walk, traits, hold_walk46::with_every_element(rich_config(), 0), rows)

} // namespace

} // namespace hold_walk_test
} // namespace k46vt_test
