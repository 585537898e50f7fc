// What a controller may hold, read into a new document and only looked at.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/hold_walk46.hpp"

#include <gtest/gtest.h>

namespace k46_test {
namespace hold_walk_test {

namespace {

// What looking still changes on this module, and why it stays.
std::vector<hold_walk::known> const rows = {
    // An external channel of device 0 held as a discrete one is shown as an analog one.
    {"«exts», left Внешний канал В02 for Внешний канал В03: the page holds an edit",
     "a discrete channel on device 0 is shown as analog (open)", "from the middle"},
    {"was <extern_chan devnum=\"0\" type=\"discrete\"", "a discrete channel on device 0 is shown as analog (open)",
     "from the middle"},
    {"0x7D93: 20 → 00", "a discrete channel on device 0 is shown as analog (open)", "from the middle"},
    // A formula of kind «к» on an output that is no signal output is shown as one of kind «и».
    {"for Выход W02: the page holds an edit", "kind «к» off a signal output is shown as «и» (open)",
     "from the highest"},
    {"type=\"c\" fml=\"\" invalid_formula=\"\"/>", "kind «к» off a signal output is shown as «и» (open)",
     "from the highest"},
    {"0x7B8: 84 → 04", "kind «к» off a signal output is shown as «и» (open)", "from the highest"},
    // The element of a kind no table numbers keeps two bytes of its record otherwise.
    {"0xA22E: 83 → 80, 0xA22F: 08 → 00", "an element of an unnumbered kind loses two record bytes (open)",
     "a scheme element of a kind"},
    // Inputs beyond the first two change when shown: one holds an edit, a carried contact input
    // takes a unit.
    {"for Вход I03 УА(Т/ТА): the page holds an edit", "inputs I03 and I06 change when shown (open)",
     "its configuration reopened"},
    {"<dsc> meas: \"\" → \"°С\"", "inputs I03 and I06 change when shown (open)", "its configuration reopened"},
};

HOLD_WALK46_TESTS(korda46t_hold_walk, traits, hold_walk46::with_every_element(rich_config(), 1), rows)

} // namespace

} // namespace hold_walk_test
} // namespace k46_test
