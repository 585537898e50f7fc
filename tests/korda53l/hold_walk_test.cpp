// What a controller may hold, read into a new document and only looked at.
#include "helpers.hpp"
#include "page_fixture.hpp"
#include "rich_channels.hpp"
#include "kit/on_firmware.hpp"
#include "kit/walk/hold_walk53.hpp"

#include <gtest/gtest.h>

namespace k53old_test {
namespace hold_walk_test {

namespace {

// The channels of every class, on the boards of every placement.
korda53l walked()
{
    korda53l d;
    add_channels(d);
    return d;
}

HOLD_WALK53_TESTS(korda53l_hold_walk, traits, hold_walk53::with_scheme(walked()),
                  std::vector<hold_walk::expected_failure>{})
HOLD_WALK53_LOWEST_FIRMWARE_TEST(korda53l_lowest_firmware_hold_walk, traits,
                                 test_config::on_firmware(walked(), ::korda53l::firmware::v1_03),
                                 std::vector<hold_walk::expected_failure>{})

} // namespace

} // namespace hold_walk_test
} // namespace k53old_test
