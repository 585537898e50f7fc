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

namespace kmtlt_test {
namespace sequence_test {

namespace {

// Rows that find no reference in the configuration walked from.
const std::vector<sequence_walk::empty_row> empty = {
    // Rows of another module's layout.
    {"outputs/output, formula2/alg", "this module's output keeps no formula2"},
    {"outputs/output, formula2/fml", "this module's output keeps no formula2"},
    // Rows the configuration walked from gives nothing to find yet.
    {"mschs/msch/element, butt_move_num type=button butt_move_mode=mnemo",
     "the configuration walked from holds no such reference yet"},
    {"general, ack_chan", "the configuration walked from holds no such reference yet"},
    {"general, sound_chan_", "the configuration walked from holds no such reference yet"},
    {"inputs/module/input, analog_out_chan enabled=1", "the configuration walked from holds no such reference yet"},
    {"mschs/msch/element, block_chan", "the configuration walked from holds no such reference yet"},
    {"mschs/msch/element, chans type=trend", "the configuration walked from holds no such reference yet"},
    {"mschs/msch/element, chan type=banner", "the configuration walked from holds no such reference yet"},
    {"mschs/msch/element, chan type=stream", "the configuration walked from holds no such reference yet"},
    {"mschs/msch/element, chan type=complex_bar", "the configuration walked from holds no such reference yet"},
    {"mschs/msch/element, chan type=chan_param", "the configuration walked from holds no such reference yet"},
    {"calcs/calc_input, task/start enabled=1 type=task", "the configuration walked from holds no such reference yet"},
    {"calcs/calc_input, task/stop enabled=1 type=task", "the configuration walked from holds no such reference yet"},
};

TEST(korda_mt_lt_sequences, each_reference_names_its_item_after_each_step_or_validation_names_it)
{
    const reference_rows::family rows =
        reference_rows::with_channels46<::kit::channel, ::kit::model_device>(reference_rows::family46);
    sequence_walk::walk<traits>(
        time_task::started_and_stopped(rich_config(), rows.channels, ::kit::calc_type_definition::task), rows, {},
        empty);
}

} // namespace

} // namespace sequence_test
} // namespace kmtlt_test
