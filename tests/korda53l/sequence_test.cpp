// Edits that reach past their item, in turn on the rich configuration whose channels show schemes
// or groups: each reference names the item it named, or validation names it.
#include "helpers.hpp"
#include "page_fixture.hpp"
#include "rich_channels.hpp"

#include "kit/walk/forced_display53.hpp"

#include <gtest/gtest.h>

namespace k53old_test {
namespace sequence_test {

namespace {

// The channels of every kind.
korda53l with_channels()
{
    // The device starts from its default constructor, so whatever the walk finds beyond the
    // defaults comes from add_channels.
    korda53l d;
    // The call's result is not used, so the channels have to land in d itself before it is
    // returned. The rows of empty depend on what is added here: once a new channel gives one of
    // those references something to name, the row's stated reason no longer holds.
    add_channels(d);
    return d;
}

// Rows that find no reference in the configuration walked from.
const std::vector<sequence_walk::empty_row> empty = {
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
    {"cycle/stage/jumps/jump, stage cause=!0", "the configuration walked from holds no such reference yet"},
    {"ifaces/trends/group/trend, .", "the configuration walked from holds no such reference yet"},
    {"trends/trend, chan enabled=1", "the configuration walked from holds no such reference yet"},
    {"cycle/stage/maps/map, chan", "the configuration walked from holds no such reference yet"},
    {"cycle/stage/maps/map, func", "the configuration walked from holds no such reference yet"},
    {"calcs/calc_input, task/start enabled=1 type=task", "the configuration walked from holds no such reference yet"},
    {"calcs/calc_input, task/stop enabled=1 type=task", "the configuration walked from holds no such reference yet"},
    {"general, ack_chan", "the configuration walked from holds no such reference yet"},
    {"general, sound_chan_", "the configuration walked from holds no such reference yet"},
    {"inputs/module/input, clear_chan enabled=1", "the configuration walked from holds no such reference yet"},
    {"outputs/module/output, formula2/alg", "the configuration walked from holds no such reference yet"},
};

// A row of empty is written as the item's path, a comma, the field inside the item and then the
// settings it needs, as in "calcs/calc_input, task/start enabled=1 type=task"; the second string
// is the reason nothing is found. The alarm rows differ by kind of channel. The inputs' alarm has
// no row for trends, the calcs' none for bars and the outputs' none for values, while dsc/alarm
// lists all five types. A type without a row is not declared empty, so keep the lists apart when
// editing them.
TEST(korda53l_sequences, each_reference_names_its_item_after_each_step_or_validation_names_it)
{
    // The device is a temporary that lives until the walk returns, so nothing of it can be looked
    // at afterwards; the checks have to happen inside the call. The second argument is left at its
    // empty value, and the third is the table above. The traits argument is what fits the shared
    // walk to this controller.
    forced_display53::walk<traits>(with_channels(), {}, empty);
}

} // namespace

} // namespace sequence_test
} // namespace k53old_test
