// Edits that reach past their item, in turn on the rich configuration whose channels show schemes
// or groups: each reference names the item it named, or validation names it.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/forced_display53.hpp"

#include <gtest/gtest.h>

namespace k53lt_test {
namespace sequence_test {

namespace {

// Rows that find no reference in the configuration walked from.
const std::vector<sequence_walk::empty_row> empty = {
    // Rows of another module's layout.
    {"outputs/module/output, formula2/alg", "this module's output keeps no formula2"},
    {"outputs/module/output, formula2/fml", "this module's output keeps no formula2"},
    // Rows the configuration walked from gives nothing to find yet.
    {"inputs/module/input, alarm/num alarm/enabled=1 alarm/type=mnemos",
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
    {"calcs/calc_input, alarm/num alarm/enabled=1 alarm/type=mnemos",
     "the configuration walked from holds no such reference yet"},
    {"calcs/calc_input, alarm/num alarm/enabled=1 alarm/type=trends",
     "the configuration walked from holds no such reference yet"},
    {"calcs/calc_input, alarm/num alarm/enabled=1 alarm/type=values",
     "the configuration walked from holds no such reference yet"},
    {"calcs/calc_input, alarm/num alarm/enabled=1 alarm/type=analog",
     "the configuration walked from holds no such reference yet"},
    {"outputs/module/output, alarm/num alarm/enabled=1 alarm/type=mnemos",
     "the configuration walked from holds no such reference yet"},
    {"outputs/module/output, alarm/num alarm/enabled=1 alarm/type=trends",
     "the configuration walked from holds no such reference yet"},
    {"outputs/module/output, alarm/num alarm/enabled=1 alarm/type=bars",
     "the configuration walked from holds no such reference yet"},
    {"outputs/module/output, alarm/num alarm/enabled=1 alarm/type=analog",
     "the configuration walked from holds no such reference yet"},
    {"general, ack_chan", "the configuration walked from holds no such reference yet"},
    {"general, sound_chan_", "the configuration walked from holds no such reference yet"},
    {"inputs/module/input, clear_chan enabled=1", "the configuration walked from holds no such reference yet"},
    {"calcs/calc_input, task/start enabled=1 type=task",
     "the calculated channel's record holds a formula or a table only"},
    {"calcs/calc_input, task/stop enabled=1 type=task",
     "the calculated channel's record holds a formula or a table only"},
};

// The body has no expectation of its own, so the verdict rests on what the walk reports. The rows
// handed to it depend on what rich_config() holds: alarm/type=trends is absent from the input
// rows, bars from the calculated channel rows and values from the output rows, while the dsc/alarm
// rows list all five types. Giving the rich configuration a new reference, or taking one out, can
// therefore make a row's reason untrue, and the table has to be gone through again together with
// that change.
TEST(korda53lt_sequences, each_reference_names_its_item_after_each_step_or_validation_names_it)
{
    // The configuration is a temporary that lives until the call returns, so the walk starts from
    // a fresh rich_config() and nothing it changes there reaches another test. The second argument
    // is passed empty; the third is the table above, with a reason in words beside each row. The
    // two type=task rows agree with the validation tests, where a calculated channel of type
    // K::task gets an error under TYPE_CAUSE whether enabled or not, so task/start and task/stop
    // have no valid configuration to be looked for in.
    forced_display53::walk<traits>(rich_config(), {}, empty);
}

} // namespace

} // namespace sequence_test
} // namespace k53lt_test
