// Every page of the editor window walked by the controls it shows, on a configuration that uses
// its units.
#include "helpers.hpp"
#include "page_fixture.hpp"
#include "kit/page_walk.hpp"

#include <gtest/gtest.h>

namespace k77_test {
namespace page_walk_test {

namespace {

// An output without a formula is out of use: each setting it shows is written and not verified.
const std::vector<page_walk::expected_failure> expected = [] {
    std::vector<page_walk::expected_failure> rows;
    for (const char* control : {"br_type1", "type", "pos", "is_invers", "is_arch", "signal", "on_val", "on_sc",
                                "off_val", "off_sc", "is_algo1"})
        rows.push_back({"outputs", control, page_walk::check::old_verifies, page_walk::why::unused_output});
    return rows;
}();

PAGE_WALK_EVERY_ITEM_TESTS(korda77_page_walk, traits, rich_config(), expected);

PAGE_WALK_LOWEST_FIRMWARE_TESTS(korda77_lowest_firmware_page_walk, traits, rich_config(),
                                page_walk::on_firmware(rich_config(), ::korda77::v3_00), expected);

} // namespace

} // namespace page_walk_test
} // namespace k77_test
