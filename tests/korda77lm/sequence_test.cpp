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

namespace k77lm_test {
namespace sequence_test {

namespace {

// A command that goes to a scheme follows it when an earlier scheme is deleted, so its saved text
// (the walk's mark of it) changes while the stage's point still runs it.
const std::vector<sequence_walk::expected_failure> kept = {
    {.where = "scheme 1 deleted («Удалить мнемосхему», «Да»)",
     .what = "cycle/stage/point/command_num",
     .check = sequence_walk::check::reference_named,
     .reason = "the command the point runs follows its scheme: the same command",
     .when =
         [](const sequence_walk::finding& f) {
             // Matches only if the point still holds the same number and leads to the same target,
             // and the old text of the command contained tomnemo. In the rich configuration that
             // is command 6, run by the finish point of the first stage: when the first scheme
             // goes, its scheme number drops from 1 to 0 and its text changes, but the point keeps
             // 6. A point whose number or target moved does not match.
             return f.now.value == f.was.value && f.now.target == f.was.target
                    && f.was.identity.find("tomnemo") != std::string::npos;
         }},
};

// Rows that find no reference in the configuration walked from.
const std::vector<sequence_walk::empty_row> empty = {
    // Rows of another module's layout.
    {"lamps/lamp, fml", "this module's lamp saves no fml of its own"},
    {"lamps/lamp, alg", "this module's lamp saves no alg of its own"},
    {"lamps/lamp, formula1/fml", "this module's lamp keeps no formula1"},
    {"lamps/lamp, formula1/alg", "this module's lamp keeps no formula1"},
    {"lamps/lamp, formula2/fml", "this module's lamp keeps no formula2"},
    {"lamps/lamp, formula2/alg", "this module's lamp keeps no formula2"},
    {"lamps/sound, fml", "this module's sound saves no fml of its own"},
    {"lamps/sound, alg", "this module's sound saves no alg of its own"},
    {"lamps/sound, formula1/fml", "this module's sound keeps no formula1"},
    {"lamps/sound, formula1/alg", "this module's sound keeps no formula1"},
    {"lamps/sound, formula2/fml", "this module's sound keeps no formula2"},
    {"lamps/sound, formula2/alg", "this module's sound keeps no formula2"},
    // Rows the configuration walked from gives nothing to find yet.
    {"commands/command, ev_num is_enabled=1 event_type=screen detail_scr_type=totrend",
     "the configuration walked from holds no such reference yet"},
    {"mschs/msch/element, butt_move_num type=button butt_move_mode=mnemo",
     "the configuration walked from holds no such reference yet"},
    {"lamps/lamp, Prior2/alg", "the configuration walked from holds no such reference yet"},
    {"lamps/lamp, Prior3/alg", "the configuration walked from holds no such reference yet"},
    {"lamps/sound, Prior1/alg", "the configuration walked from holds no such reference yet"},
    {"lamps/sound, Prior2/alg", "the configuration walked from holds no such reference yet"},
    {"lamps/sound, Prior3/alg", "the configuration walked from holds no such reference yet"},
    {"commands/command, cs_chan is_enabled=1 cause_type=chanoff",
     "the configuration walked from holds no such reference yet"},
    {"commands/command, value_chan is_enabled=1 value_source=!const",
     "the configuration walked from holds no such reference yet"},
    {"general, ack_chan", "the configuration walked from holds no such reference yet"},
    {"general, sound_chan_", "the configuration walked from holds no such reference yet"},
    {"inputs/module/input, analog_out_chan enabled=1", "the configuration walked from holds no such reference yet"},
    {"mschs/msch/element, block_chan", "the configuration walked from holds no such reference yet"},
    {"mschs/msch/element, chans type=trend", "the configuration walked from holds no such reference yet"},
    {"mschs/msch/element, chan type=gauge", "the configuration walked from holds no such reference yet"},
    {"mschs/msch/element, chan type=stream", "the configuration walked from holds no such reference yet"},
    {"mschs/msch/element, chan type=status", "the configuration walked from holds no such reference yet"},
    {"mschs/msch/element, chan type=complex_bar", "the configuration walked from holds no such reference yet"},
    {"mschs/msch/element, chan type=chan_param", "the configuration walked from holds no such reference yet"},
    {"outputs/module/output, formula1/alg", "the configuration walked from holds no such reference yet"},
};

// The starting point comes from rich_config(), so the two lists above depend on what that function
// sets. For example, its screen commands use only toalarm and tomnemo, which is why the totrend
// row is listed as empty, and its outputs put algorithms only on their second condition, hence the
// formula1/alg row. When a new kind of reference is added there, look through the list of empty
// rows as well.
TEST(korda77lm_sequences, each_reference_names_its_item_after_each_step_or_validation_names_it)
{
    // One table serves both steps below: its channel rows go into preparing the configuration and
    // the whole table goes into the walk. It is built for the family's lamp modules, with the
    // channel and device model types supplied as template arguments.
    const reference_rows::family rows =
        reference_rows::with_channels46<::kit::channel, ::kit::model_device>(reference_rows::family46_lamps);
    // The walk does not begin from rich_config() itself but from what started_and_stopped() makes
    // of it with the channel rows and the task calculation type. The last two arguments set the
    // exceptions: the findings accepted as correct, and the rows expected to have no reference.
    sequence_walk::walk<traits>(
        time_task::started_and_stopped(rich_config(), rows.channels, ::kit::calc_type_definition::task), rows, kept,
        empty);
}

} // namespace

} // namespace sequence_test
} // namespace k77lm_test
