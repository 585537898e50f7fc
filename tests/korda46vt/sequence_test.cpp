// Edits that reach past their item, in turn on the rich configuration: each reference names the
// item it named, or validation names it.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/channel_rows.hpp"
#include "model/channel.hpp"
#include "model/model_device.hpp"
#include "kit/walk/sequence_walk.hpp"
#include "kit/walk/time_task.hpp"

#include <gtest/gtest.h>

namespace k46vt_test {
namespace sequence_test {

namespace {

// The acknowledgement button keeps its channel when the discrete inputs go.
const std::vector<sequence_walk::expected_failure> kept = {};

// Rows that find no reference in the configuration walked from.
const std::vector<sequence_walk::empty_row> empty = {
    // Rows the configuration walked from gives nothing to find yet.
    {"commands/command, ev_num is_enabled=1 event_type=screen detail_scr_type=tomnemo",
     "the configuration walked from holds no such reference yet"},
    {"commands/command, ev_num is_enabled=1 event_type=screen detail_scr_type=totrend",
     "the configuration walked from holds no such reference yet"},
    {"commands/command, next_cmd is_enabled=1", "the configuration walked from holds no such reference yet"},
    {"cycle/stage, next enabled=1", "the configuration walked from holds no such reference yet"},
    {"mschs/msch/element, butt_move_num type=button butt_move_mode=mnemo",
     "the configuration walked from holds no such reference yet"},
    {"commands/command, cs_chan is_enabled=1 cause_type=chanoff",
     "the configuration walked from holds no such reference yet"},
    {"commands/command, ev_num is_enabled=1 event_type=input",
     "the configuration walked from holds no such reference yet"},
    {"commands/command, value_chan is_enabled=1 value_source=!const",
     "the configuration walked from holds no such reference yet"},
    {"cycle/stage/point, out_num type=event", "the configuration walked from holds no such reference yet"},
    {"inputs/module/input, analog_out_chan enabled=1", "the configuration walked from holds no such reference yet"},
    {"mschs/msch/element, chans type=trend", "the configuration walked from holds no such reference yet"},
    {"mschs/msch/element, chan type=icon", "the configuration walked from holds no such reference yet"},
    {"mschs/msch/element, chan type=banner", "the configuration walked from holds no such reference yet"},
    {"mschs/msch/element, chan type=bar", "the configuration walked from holds no such reference yet"},
    {"mschs/msch/element, chan type=stream", "the configuration walked from holds no such reference yet"},
    {"mschs/msch/element, chan type=complex_bar", "the configuration walked from holds no such reference yet"},
    {"mschs/msch/element, chan type=chan_param", "the configuration walked from holds no such reference yet"},
    {"calcs/calc_input, task/start enabled=1 type=task", "the configuration walked from holds no such reference yet"},
    {"calcs/calc_input, task/stop enabled=1 type=task", "the configuration walked from holds no such reference yet"},
};

// Runs the shared walk over rich_config with this device's traits. `kept` is empty, so no failure
// is expected at any step. `empty` describes rich_config as it stands: a reference added there,
// say a command with a next command, changes which rows find nothing, and the list has to be
// brought into step with it.
TEST(korda46vt_sequences, each_reference_names_its_item_after_each_step_or_validation_names_it)
{
    // The family's reference rows are completed with the channel rows for the kit's channel and
    // device types. The result is kept in a variable because it is used twice below: its channel
    // rows prepare the starting configuration, and the whole set drives the walk.
    const reference_rows::family rows =
        reference_rows::with_channels46<::kit::channel, ::kit::model_device>(reference_rows::family46);
    // The task kind is named from the kit's enumeration, since this controller's own table holds
    // just fml, tbl and hand. The two rows about a task's start and stop are listed in `empty` for
    // the same configuration.
    sequence_walk::walk<traits>(
        time_task::started_and_stopped(rich_config(), rows.channels, ::kit::calc_type_definition::task), rows, kept,
        empty);
}

} // namespace

} // namespace sequence_test
} // namespace k46vt_test
