// What a controller may hold, read into a new document and only looked at.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/hold_walk46.hpp"

#include <gtest/gtest.h>

namespace k77lm_test {
namespace hold_walk_test {

namespace {

// An input's calibration the controller holds that the read does not give back; its cause is still
// to be found.
constexpr const char* calibration_dropped =
    "the calibration bits of the first board's inputs read back as 0: written as read, the controller gets 0";

// What looking still changes on this module, and why it stays.
std::vector<hold_walk::known> const rows = {
    {"0x1526: 08 → 00", calibration_dropped, "every record"},
};

HOLD_WALK46_TESTS(korda77lm_hold_walk, traits, hold_walk46::with_every_element(rich_config(), 98), rows)

} // namespace

} // namespace hold_walk_test
} // namespace k77lm_test
