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

namespace kmtt_test {
namespace sequence_test {

namespace {

// Rows that find no reference in the configuration walked from.
const std::vector<sequence_walk::empty_row> empty = {
    // Rows the configuration walked from gives nothing to find yet.
    {"commands/command, ev_num is_enabled=1 event_type=screen detail_scr_type=tomnemo",
     "the configuration walked from holds no such reference yet"},
    {"commands/command, ev_num is_enabled=1 event_type=screen detail_scr_type=totrend",
     "the configuration walked from holds no such reference yet"},
    {"commands/command, ev_num is_enabled=1 event_type=cycle",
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
    {"general, ack_chan", "the configuration walked from holds no such reference yet"},
    {"general, sound_chan_", "the configuration walked from holds no such reference yet"},
    {"mschs/msch/element, block_chan", "the configuration walked from holds no such reference yet"},
    {"mschs/msch/element, chans type=trend", "the configuration walked from holds no such reference yet"},
    {"regulators/regulator, task_chan enabled=1", "the configuration walked from holds no such reference yet"},
    {"regulators/regulator, hand_chan enabled=1", "the configuration walked from holds no such reference yet"},
    {"regulators/regulator, ratio_chan enabled=1", "the configuration walked from holds no such reference yet"},
    {"regulators/regulator, pwm_params/out1 enabled=1", "the configuration walked from holds no such reference yet"},
    {"regulators/regulator, pwm_params/out2 enabled=1", "the configuration walked from holds no such reference yet"},
    {"regulators/regulator, pwm_params/pos_chan enabled=1",
     "the configuration walked from holds no such reference yet"},
    {"regulators/regulator, pwm_params/stop_chan enabled=1",
     "the configuration walked from holds no such reference yet"},
    {"mschs/msch/element, chan type=banner", "the configuration walked from holds no such reference yet"},
    {"mschs/msch/element, chan type=bar", "the configuration walked from holds no such reference yet"},
    {"mschs/msch/element, chan type=status", "the configuration walked from holds no such reference yet"},
    {"mschs/msch/element, chan type=complex_bar", "the configuration walked from holds no such reference yet"},
    {"mschs/msch/element, chan type=chan_param", "the configuration walked from holds no such reference yet"},
    {"outputs/output, formula1/alg", "the configuration walked from holds no such reference yet"},
};

// The walk begins from one configuration and covers the reference rows of the whole family. A
// reference that an edit disturbs has two acceptable outcomes: it still names the item it named
// before, or validation reports it. A reference that silently names another item is what the test
// is there to catch.
TEST(korda_mt_t_sequences, each_reference_names_its_item_after_each_step_or_validation_names_it)
{
    // The family's rows are completed with the channel rows, built on the model's own channel and
    // device types. The result is kept in a local variable because it is used twice below, once
    // for its channels to prepare the starting configuration and once as the rows to walk, so both
    // work from the same channel description.
    const reference_rows::family rows =
        reference_rows::with_channels46<::kit::channel, ::kit::model_device>(reference_rows::family46);
    // The start is the rich configuration after started_and_stopped has prepared it for the task
    // kind of calculated channel. The list of empty rows depends on that start. For example,
    // cs_chan is listed for chanoff but not for chanon, because the first command of rich_config()
    // uses chanon with channel 9. In the same way tomnemo and totrend are listed and toreg is not.
    // If rich_config() gains a reference of a listed kind, the reason given in that entry stops
    // being true and the entry has to go.
    sequence_walk::walk<traits>(
        time_task::started_and_stopped(rich_config(), rows.channels, ::kit::calc_type_definition::task), rows, {},
        empty);
}

} // namespace

} // namespace sequence_test
} // namespace kmtt_test
