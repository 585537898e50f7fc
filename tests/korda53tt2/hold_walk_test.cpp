// What a controller may hold, read into a new document and only looked at.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/hold_walk53.hpp"

#include <gtest/gtest.h>

namespace k53tt2_test {
namespace hold_walk_test {

namespace {

// What looking still changes on this module, and why it stays.
std::vector<hold_walk::expected_failure> const rows;

HOLD_WALK53_TESTS(korda53tt2_hold_walk, traits, hold_walk53::with_scheme(rich_config(::korda53tt2::firmware::v4_06)),
                  rows)
HOLD_WALK53_LOWEST_FIRMWARE_TEST(korda53tt2_lowest_firmware_hold_walk, traits,
                                 rich_config(::korda53tt2::firmware::v3_00), rows)

} // namespace

} // namespace hold_walk_test
} // namespace k53tt2_test
