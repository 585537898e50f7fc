// Every page of the editor window walked by the controls it shows, on a configuration that uses
// its units.
#include "helpers.hpp"
#include "page_fixture.hpp"
#include "kit/page_walk.hpp"

#include <gtest/gtest.h>

namespace k53tt_test {
namespace page_walk_test {

namespace {

// The rich configuration with a trend group in use, so that the walk edits a group the document keeps.
korda53_2tt walked(firmware_version v = ::korda53_2tt::firmware::v2_08)
{
    korda53_2tt d = rich_config(v);
    d.ifaces().trend_screens.resize(1);
    d.ifaces().trend_screens[0][0] = 1;
    return d;
}

const std::vector<page_walk::expected_failure> expected = {
    {"cycle", "map_num", page_walk::check::change, page_walk::why::map_shown},
    {"msch", "use_back_img", page_walk::check::change, page_walk::why::no_picture},
    {"msch", "frame_el", page_walk::check::change, page_walk::why::element_frames},
    {"msch", "frame_el", page_walk::check::reopen, page_walk::why::element_frames},
    {"msch", "pos_x", page_walk::check::shown, page_walk::why::cut_to_screen},
    {"msch", "pos_y", page_walk::check::shown, page_walk::why::cut_to_screen},
    {"msch", "text", page_walk::check::shown, page_walk::why::icon_symbol, "", false, true},
};

// The scheme shows an item of a look of its own for most elements: its first items go in parts.
const std::vector<page_walk::split_page> split = {{"msch", 2}};

PAGE_WALK_EVERY_ITEM_SPLIT_TESTS(korda53_2tt_page_walk, traits, walked(), expected, split);

PAGE_WALK_LOWEST_FIRMWARE_TESTS(korda53_2tt_lowest_firmware_page_walk, traits, walked(),
                                walked(::korda53_2tt::firmware::v1_00), expected);

} // namespace

} // namespace page_walk_test
} // namespace k53tt_test
