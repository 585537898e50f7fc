// What a controller may hold, read into a new document and only looked at.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/hold_walk53.hpp"

#include <gtest/gtest.h>

namespace lt_test {
namespace hold_walk_test {

namespace {

HOLD_WALK53_TESTS(lt_hold_walk, traits, hold_walk53::with_scheme(rich_config(gates.newest)),
                  hold_walk53::bus_line_rows())
HOLD_WALK53_LOWEST_FIRMWARE_TEST(lt_lowest_firmware_hold_walk, traits, rich_config(gates.first),
                                 hold_walk53::bus_line_rows())

} // namespace

} // namespace hold_walk_test
} // namespace lt_test
