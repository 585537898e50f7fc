// Every page of the editor window walked by the controls it shows, on a configuration that uses
// its units.
#include "helpers.hpp"
#include "page_fixture.hpp"
#include "kit/page_walk.hpp"

#include <gtest/gtest.h>

namespace k42_test {
namespace page_walk_test {

namespace {

const std::vector<page_walk::expected_failure> expected =
    page_walk::with(page_walk::unused_output42_rows, page_walk::cycle42_rows);

PAGE_WALK_EVERY_ITEM_TESTS(korda42ntm_page_walk, traits, rich_config(), expected);

PAGE_WALK_LOWEST_FIRMWARE_TESTS(korda42ntm_lowest_firmware_page_walk, traits, rich_config(),
                                page_walk::on_firmware(rich_config(), ::korda42ntm::v1_0), expected);

} // namespace

} // namespace page_walk_test
} // namespace k42_test
