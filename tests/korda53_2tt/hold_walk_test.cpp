// What a controller may hold, read into a new document and only looked at.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/hold_walk53.hpp"

#include <gtest/gtest.h>

namespace k53tt_test {
namespace hold_walk_test {

namespace {

// What looking still changes on this module, and why it stays.
std::vector<hold_walk::expected_failure> const rows = {
    {"a scheme element of a kind the module does not number", "*", hold_walk::check::bytes_back,
     hold_walk53::why::unknown_element_kind},
};

HOLD_WALK53_TESTS(korda53_2tt_hold_walk, traits, hold_walk53::with_scheme(rich_config(::korda53_2tt::firmware::v2_08)),
                  rows)
HOLD_WALK53_LOWEST_FIRMWARE_TEST(korda53_2tt_lowest_firmware_hold_walk, traits,
                                 rich_config(::korda53_2tt::firmware::v1_00), rows)

} // namespace

} // namespace hold_walk_test
} // namespace k53tt_test
