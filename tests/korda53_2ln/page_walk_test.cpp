// Every page of the editor window walked by the controls it shows, on a configuration that uses
// every unit.
#include "page_fixture.hpp"
#include "report_helpers.hpp"

#include "kit/page_walk.hpp"

#include <gtest/gtest.h>

namespace k53_test {
namespace page_walk_test {

namespace {

const std::vector<page_walk::expected_failure> expected = {
    {"cycle", "map_num", page_walk::check::change, page_walk::why::map_shown},
    {"msch", "use_back_img", page_walk::check::change, page_walk::why::no_picture},
    {"msch", "frame_el", page_walk::check::change, page_walk::why::element_frames},
    {"msch", "frame_el", page_walk::check::reopen, page_walk::why::element_frames},
    // The scheme's first items are walked in parts: these come past the first.
    {"msch", "text", page_walk::check::shown, page_walk::why::icon_symbol, "", false, true},
    {"msch", "pos_x", page_walk::check::shown, page_walk::why::cut_to_screen},
    {"msch", "pos_x", page_walk::check::change, page_walk::why::cut_to_screen, "", false, true},
    {"msch", "pos_y", page_walk::check::shown, page_walk::why::cut_to_screen},
};

// The scheme shows an item of a look of its own for most elements: its first items go in parts.
const std::vector<page_walk::split_page> split = {{"msch", 4}};

PAGE_WALK_EVERY_ITEM_SPLIT_TESTS(korda53_2ln_page_walk, traits, whole_config(), expected, split);

PAGE_WALK_LOWEST_FIRMWARE_TESTS(korda53_2ln_lowest_firmware_page_walk, traits, whole_config(),
                                whole_config(::korda53_2ln::firmware::v1_00), expected);

} // namespace

} // namespace page_walk_test
} // namespace k53_test
