// Every page of the editor window walked by the controls it shows, on a configuration that uses
// every unit.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/page_walk.hpp"

#include <gtest/gtest.h>

namespace k46_test {

namespace {

// Left open: on the full configuration a command whose condition channel was chosen before keeps
// writing the flag it had when «chan_set_on» alone is ticked.
const std::vector<page_walk::expected_failure> expected =
    page_walk::with(page_walk::family46_rows, {{"commands", "chan_set_on", page_walk::check::old_verifies,
                                                "the flag follows the condition channel when the cause or channel is "
                                                "chosen anew; ticked alone it is not written"}});

PAGE_WALK_TESTS(korda46t_page_walk, traits, full_config(), expected);

PAGE_WALK_LOWEST_FIRMWARE_TESTS(korda46t_lowest_firmware_page_walk, traits, full_config(),
                                page_walk::on_firmware(full_config(), ::korda46t::v1_0), expected);

} // namespace

} // namespace k46_test
