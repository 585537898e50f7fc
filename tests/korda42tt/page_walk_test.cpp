// Every page of the editor window walked by the controls it shows, on a configuration that uses
// its units.
#include "helpers.hpp"
#include "page_driver.hpp"
#include "kit/page_walk.hpp"

#include <gtest/gtest.h>

namespace k42tt_test {
namespace page_walk_test {

namespace {

const std::vector<page_walk::expected_failure> expected =
    page_walk::with(page_walk::unused_output42_rows, page_walk::cycle42_rows);

PAGE_WALK_EVERY_ITEM_TESTS(korda42tt_page_walk, page_traits, rich_config(8), expected);

PAGE_WALK_LOWEST_FIRMWARE_TESTS(korda42tt_lowest_firmware_page_walk, page_traits, rich_config(8), rich_config(2),
                                expected);

} // namespace

} // namespace page_walk_test
} // namespace k42tt_test
