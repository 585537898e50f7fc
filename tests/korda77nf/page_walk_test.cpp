// Every page of the editor window walked by the controls it shows, on a configuration that uses
// its units.
#include "helpers.hpp"
#include "page_fixture.hpp"
#include "kit/page_walk.hpp"

#include <gtest/gtest.h>

namespace nf_test {
namespace page_walk_test {

namespace {

const std::vector<page_walk::expected_failure> expected = {};

PAGE_WALK_EVERY_ITEM_TESTS(korda77nf_page_walk, traits, rich_config(), expected);

PAGE_WALK_LOWEST_FIRMWARE_TESTS(korda77nf_lowest_firmware_page_walk, traits, rich_config(),
                                rich_config(modif_of(version::v1_4, 2, 1, true)), expected);

} // namespace

} // namespace page_walk_test
} // namespace nf_test
