// Every page of the editor window walked by the controls it shows, on a configuration that uses
// its units.
#include "helpers.hpp"
#include "page_driver.hpp"
#include "kit/page_walk.hpp"

#include <gtest/gtest.h>

namespace k42t_test {
namespace page_walk_test {

namespace {

const std::vector<page_walk::expected_failure> expected = page_walk::with(
    page_walk::unused_output42_rows,
    {
        {"trends", "write_use", page_walk::check::old_verifies, page_walk::why::trend_on_load},
        // Trends 3 and 5 leave their display limits to the controller.
        {"trends", "low#2", page_walk::check::old_verifies, page_walk::why::display_limits_kept, "", true},
        {"trends", "high#2", page_walk::check::old_verifies, page_walk::why::display_limits_kept, "", true},
    });

PAGE_WALK_EVERY_ITEM_TESTS(korda42t_page_walk, page_traits, rich_config(2), expected);

PAGE_WALK_LOWEST_FIRMWARE_TESTS(korda42t_lowest_firmware_page_walk, page_traits, rich_config(2), rich_config(0),
                                expected);

} // namespace

} // namespace page_walk_test
} // namespace k42t_test
