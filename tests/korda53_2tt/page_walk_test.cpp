// Every page of the editor window walked by the controls it shows, on a configuration that uses
// its units.
#include "helpers.hpp"
#include "page_fixture.hpp"
#include "kit/page_walk.hpp"

#include <gtest/gtest.h>

namespace k53tt_test {

namespace {

const std::vector<page_walk::expected_failure> expected = {
    {"cycle", "map_num", "change", page_walk::why::map_shown},
    {"iface", "pos", "change", page_walk::why::unused_group},
    {"iface", "trend_mode", "change", page_walk::why::unused_group},
    {"iface", "pos", "reopen", page_walk::why::unused_group},
    {"iface", "trend_mode", "reopen", page_walk::why::unused_group},
    {"msch", "use_back_img", "change", page_walk::why::no_picture},
    {"msch", "frame_el", "change", page_walk::why::element_frames},
    {"msch", "frame_el", "reopen", page_walk::why::element_frames},
    {"msch", "pos_x", "shown", page_walk::why::cut_to_screen},
    {"msch", "pos_y", "shown", page_walk::why::cut_to_screen},
    {"msch", "size_x", "shown", page_walk::why::cut_to_screen},
    {"msch", "size_x", "change", page_walk::why::cut_to_screen},
    {"msch", "size_y", "shown", page_walk::why::cut_to_screen},
    {"msch", "size_y", "change", page_walk::why::cut_to_screen},
    {"msch", "trend_chan3", "shown", page_walk::why::trend_channels},
    {"msch", "trend_chan3", "change", page_walk::why::trend_channels},
    {"msch", "trend_chan4", "shown", page_walk::why::trend_channels},
    {"msch", "trend_chan4", "change", page_walk::why::trend_channels},
    {"trends", "max_trends", "old verifies", page_walk::why::trend_count},
};

PAGE_WALK_TESTS(korda53_2tt_page_walk, traits, rich_config(::korda53_2tt::firmware::v2_08), expected);

} // namespace

} // namespace k53tt_test
