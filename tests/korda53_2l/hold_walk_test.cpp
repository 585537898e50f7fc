// What a controller may hold, read into a new document and only looked at.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/hold_walk53.hpp"

#include <gtest/gtest.h>

namespace k53l_test {
namespace hold_walk_test {

namespace {

HOLD_WALK53_TESTS(korda53_2l_hold_walk, traits, hold_walk53::with_scheme(rich_config(::korda53_2l::firmware::v2_07)),
                  hold_walk53::bus_line_rows())
HOLD_WALK53_LOWEST_FIRMWARE_TEST(korda53_2l_lowest_firmware_hold_walk, traits,
                                 rich_config(::korda53_2l::firmware::v1_02), hold_walk53::bus_line_rows())

} // namespace

} // namespace hold_walk_test
} // namespace k53l_test
