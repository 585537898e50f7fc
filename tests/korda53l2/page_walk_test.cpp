// Every page of the editor window walked by the controls it shows, on a configuration that uses
// its units.
#include "helpers.hpp"
#include "page_fixture.hpp"
#include "kit/page_walk.hpp"

#include <gtest/gtest.h>

namespace k53l2_test {
namespace page_walk_test {

namespace {

const std::vector<page_walk::expected_failure> expected = page_walk::with(
    page_walk::scheme53_rows, {
                                  {"cycle", "map_num", page_walk::check::change, page_walk::why::map_shown},
                              });

PAGE_WALK_TESTS(korda53l2_page_walk, traits, rich_config(::korda53l2::firmware::v3_03), expected);

PAGE_WALK_LOWEST_FIRMWARE_TESTS(korda53l2_lowest_firmware_page_walk, traits, rich_config(::korda53l2::firmware::v3_03),
                                rich_config(::korda53l2::firmware::v3_00), expected);

} // namespace

} // namespace page_walk_test
} // namespace k53l2_test
