// Edits that reach past their item, in turn on the rich configuration whose channels show schemes
// or groups: each reference names the item it named, or validation names it.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/forced_display53.hpp"

#include <gtest/gtest.h>

namespace k53l2_test {
namespace sequence_test {

namespace {

// Rows that find no reference in the configuration walked from.
const std::vector<sequence_walk::empty_row> empty = {
    // Rows the configuration walked from gives nothing to find yet.
    {"inputs/module/input, alarm/num alarm/enabled=1 alarm/type=trends",
     "the configuration walked from holds no such reference yet"},
    {"inputs/module/input, alarm/num alarm/enabled=1 alarm/type=bars",
     "the configuration walked from holds no such reference yet"},
    {"inputs/module/input, alarm/num alarm/enabled=1 alarm/type=values",
     "the configuration walked from holds no such reference yet"},
    {"inputs/module/input, alarm/num alarm/enabled=1 alarm/type=analog",
     "the configuration walked from holds no such reference yet"},
    {"inputs/module/input, dsc/alarm/num dsc/alarm/enabled=1 dsc/alarm/type=mnemos",
     "the configuration walked from holds no such reference yet"},
    {"inputs/module/input, dsc/alarm/num dsc/alarm/enabled=1 dsc/alarm/type=trends",
     "the configuration walked from holds no such reference yet"},
    {"inputs/module/input, dsc/alarm/num dsc/alarm/enabled=1 dsc/alarm/type=bars",
     "the configuration walked from holds no such reference yet"},
    {"inputs/module/input, dsc/alarm/num dsc/alarm/enabled=1 dsc/alarm/type=values",
     "the configuration walked from holds no such reference yet"},
    {"inputs/module/input, dsc/alarm/num dsc/alarm/enabled=1 dsc/alarm/type=analog",
     "the configuration walked from holds no such reference yet"},
    {"calcs/calc_input, alarm/num alarm/enabled=1 alarm/type=trends",
     "the configuration walked from holds no such reference yet"},
    {"calcs/calc_input, alarm/num alarm/enabled=1 alarm/type=bars",
     "the configuration walked from holds no such reference yet"},
    {"calcs/calc_input, alarm/num alarm/enabled=1 alarm/type=values",
     "the configuration walked from holds no such reference yet"},
    {"calcs/calc_input, alarm/num alarm/enabled=1 alarm/type=analog",
     "the configuration walked from holds no such reference yet"},
    {"outputs/module/output, alarm/num alarm/enabled=1 alarm/type=trends",
     "the configuration walked from holds no such reference yet"},
    {"outputs/module/output, alarm/num alarm/enabled=1 alarm/type=bars",
     "the configuration walked from holds no such reference yet"},
    {"outputs/module/output, alarm/num alarm/enabled=1 alarm/type=values",
     "the configuration walked from holds no such reference yet"},
    {"outputs/module/output, alarm/num alarm/enabled=1 alarm/type=analog",
     "the configuration walked from holds no such reference yet"},
    {"cycle/stage/maps/map, func", "the configuration walked from holds no such reference yet"},
    {"calcs/calc_input, task/start enabled=1 type=task", "the configuration walked from holds no such reference yet"},
    {"calcs/calc_input, task/stop enabled=1 type=task", "the configuration walked from holds no such reference yet"},
    {"inputs/module/input, clear_chan enabled=1", "the configuration walked from holds no such reference yet"},
    {"mschs/msch/element, chan type=status", "the configuration walked from holds no such reference yet"},
    {"mschs/msch/element, chan type=complex_bar", "the configuration walked from holds no such reference yet"},
    {"mschs/msch/element, chan type=chan_param", "the configuration walked from holds no such reference yet"},
};

// A row of the list above gives the path of the holder, a comma, the referring field, and then any
// field values that select the case. So "calcs/calc_input, alarm/num alarm/enabled=1
// alarm/type=bars" is the alarm number of a calculated channel whose alarm is on and of type bars.
// Type mnemos is listed only for dsc/alarm, not for the plain alarm of inputs, calcs or outputs.
// The map func, the task start and stop and the input clear_chan also stand in own_rows of the
// reach ledger test, so look at both lists when the rich configuration changes.
TEST(korda53l2_sequences, each_reference_names_its_item_after_each_step_or_validation_names_it)
{
    // The body has no expectation of its own, so whatever this test checks is checked inside the
    // walk, for the types that traits supplies. The rich configuration goes in directly, without
    // the with_forced_displays call that the reach ledger test puts around it. The arguments are
    // positional: the braces pass an empty value for the second one, and the list of rows that
    // find nothing is the third, so dropping the braces would put that list in the wrong place.
    // The reasons in the list speak of this configuration, so another firmware or starting
    // configuration means going through the rows again.
    forced_display53::walk<traits>(rich_config(::korda53l2::firmware::v3_03), {}, empty);
}

} // namespace

} // namespace sequence_test
} // namespace k53l2_test
