// What a controller may hold, read into a new document and only looked at.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/hold_walk53.hpp"

#include <gtest/gtest.h>

namespace k53tt_test {
namespace hold_walk_test {

namespace {

// Looking changes nothing on this module.
std::vector<hold_walk::expected_failure> const rows;

HOLD_WALK53_TESTS(korda53tt_hold_walk, traits, hold_walk53::with_scheme(rich_config()), rows)

} // namespace

} // namespace hold_walk_test
} // namespace k53tt_test
