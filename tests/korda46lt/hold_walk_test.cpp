// What a controller may hold, read into a new document and only looked at.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/hold_walk46.hpp"

#include <gtest/gtest.h>

namespace k46lt_test {
namespace hold_walk_test {

namespace {

// What looking still changes on this module, and why it stays.
std::vector<hold_walk::known> const rows = {
    {"the page holds an edit, closing asks", "a discrete channel on device 0 is shown as analog (open)",
     "from the middle"},
    {"<extern_chan> type: \"discrete\" → \"analog\"", "a discrete channel on device 0 is shown as analog (open)",
     "from the middle"},
    {"written after looking, the document gives the controller other bytes", "follows from the findings above",
     "from the middle"},
    {"0x1DC7: 08 → 00", "an element of an unnumbered kind loses a record byte (open)", "a scheme element of a kind"},
};

HOLD_WALK46_TESTS(korda46lt_hold_walk, traits, hold_walk46::with_every_element(rich_config(), 0), rows)

} // namespace

} // namespace hold_walk_test
} // namespace k46lt_test
