// Every page of the editor window walked by the controls it shows, on a configuration that uses
// its units.
#include "helpers.hpp"
#include "page_fixture.hpp"
#include "kit/page_walk.hpp"

#include <gtest/gtest.h>

namespace k53l_test {
namespace page_walk_test {

namespace {

// The scheme's first items are walked in parts: a place typed past the edge comes past the first.
const std::vector<page_walk::expected_failure> expected =
    page_walk::with(page_walk::past_first_part(page_walk::scheme53_rows, "msch", "pos_x", page_walk::check::change),
                    {
                        {"cycle", "map_num", page_walk::check::change, page_walk::why::map_shown},
                        {"msch", "text", page_walk::check::shown, page_walk::why::icon_symbol, "", false, true},
                    });

// The scheme shows an item of a look of its own for most elements: its first items go in parts.
const std::vector<page_walk::split_page> split = {{"msch", 3}};

PAGE_WALK_EVERY_ITEM_SPLIT_TESTS(korda53_2l_page_walk, traits, rich_config(::korda53_2l::firmware::v2_07), expected,
                                 split);

PAGE_WALK_LOWEST_FIRMWARE_TESTS(korda53_2l_lowest_firmware_page_walk, traits,
                                rich_config(::korda53_2l::firmware::v2_07), rich_config(::korda53_2l::firmware::v1_02),
                                expected);

} // namespace

} // namespace page_walk_test
} // namespace k53l_test
