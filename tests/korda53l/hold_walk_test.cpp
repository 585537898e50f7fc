// What a controller may hold, read into a new document and only looked at.
#include "helpers.hpp"
#include "page_fixture.hpp"
#include "rich_channels.hpp"
#include "kit/walk/hold_walk53.hpp"

#include <gtest/gtest.h>

namespace k53old_test {
namespace hold_walk_test {

namespace {

// The channels of every class, on the boards of every placement.
korda53l walked()
{
    korda53l d;
    add_channels(d);
    return d;
}

// What looking still changes on this module, and why it stays.
std::vector<hold_walk::known> const rows = {
    {"the page holds an edit, closing asks", "a trend's length is replaced when shown (being mended)", "values from"},
    {"<trend> length: ", "a trend's length is replaced when shown (being mended)", "values from"},
    {"written after looking, the document gives the controller other bytes", "follows from the findings above",
     "values from"},
};

HOLD_WALK53_TESTS(korda53l_hold_walk, traits, hold_walk53::with_scheme(walked()), rows)

} // namespace

} // namespace hold_walk_test
} // namespace k53old_test
