// Every page of the editor window walked by the controls it shows, on a configuration that uses
// its units.
#include "helpers.hpp"
#include "page_fixture.hpp"
#include "kit/page_walk.hpp"

#include <gtest/gtest.h>

namespace k53tt2_test {
namespace page_walk_test {

namespace {

const std::vector<page_walk::expected_failure> expected = {
    {"cycle", "map_num", page_walk::check::change, page_walk::why::map_shown},
    {"msch", "use_back_img", page_walk::check::change, page_walk::why::no_picture},
    {"msch", "frame_el", page_walk::check::change, page_walk::why::element_frames},
    {"msch", "use_back_img", page_walk::check::reopen, page_walk::why::no_picture},
    {"msch", "frame_el", page_walk::check::reopen, page_walk::why::element_frames},
};

PAGE_WALK_EVERY_ITEM_TESTS(korda53tt2_page_walk, traits, rich_config(::korda53tt2::firmware::v4_06), expected);

PAGE_WALK_LOWEST_FIRMWARE_TESTS(korda53tt2_lowest_firmware_page_walk, traits,
                                rich_config(::korda53tt2::firmware::v4_06), rich_config(::korda53tt2::firmware::v3_00),
                                expected);

} // namespace

} // namespace page_walk_test
} // namespace k53tt2_test
