// Every page of the editor window walked by the controls it shows, on a configuration that uses
// its units.
#include "helpers.hpp"
#include "page_fixture.hpp"
#include "rich_channels.hpp"
#include "kit/page_walk.hpp"

#include <gtest/gtest.h>

namespace k53old_test {
namespace page_walk_test {

namespace {

// The channels, and a group of each kind in use, so that the walk edits groups the document keeps.
korda53l walked()
{
    korda53l d;
    add_channels(d);
    d.ifaces().trend_screens.resize(1);
    d.ifaces().trend_screens[0][0] = 1;
    d.ifaces().bar_screens.resize(1);
    d.ifaces().analog_screens.resize(1);
    d.ifaces().value_screens.resize(1);
    return d;
}

const std::vector<page_walk::expected_failure> expected = {};

PAGE_WALK_EVERY_ITEM_TESTS(korda53l_page_walk, traits, walked(), expected);

PAGE_WALK_LOWEST_FIRMWARE_TESTS(korda53l_lowest_firmware_page_walk, traits, walked(),
                                page_walk::on_firmware(walked(), ::korda53l::firmware::v1_03), expected);

} // namespace

} // namespace page_walk_test
} // namespace k53old_test
