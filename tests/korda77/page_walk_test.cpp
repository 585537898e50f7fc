// Every page of the editor window walked by the controls it shows, on a configuration that uses
// its units.
#include "helpers.hpp"
#include "page_fixture.hpp"
#include "kit/page_walk.hpp"

#include <gtest/gtest.h>

namespace k77_test {
namespace page_walk_test {

namespace {

const std::vector<page_walk::expected_failure> expected = {
    {"outputs", "br_type1", page_walk::check::old_verifies, page_walk::why::unused_output},
};

PAGE_WALK_TESTS(korda77_page_walk, traits, rich_config(), expected);

PAGE_WALK_LOWEST_FIRMWARE_TESTS(korda77_lowest_firmware_page_walk, traits, rich_config(),
                                page_walk::on_firmware(rich_config(), ::korda77::v3_00), expected);

} // namespace

} // namespace page_walk_test
} // namespace k77_test
