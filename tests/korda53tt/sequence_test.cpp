// Edits that reach past their item, in turn on the rich configuration whose channels show schemes
// or groups: each reference names the item it named, or validation names it.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "common/text.hpp"
#include "kit/walk/forced_display53.hpp"
#include "kit/walk/time_task.hpp"

#include <gtest/gtest.h>

namespace k53tt_test {
namespace sequence_test {

namespace {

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
    {"outputs/module/output, alarm/num alarm/enabled=1 alarm/type=bars",
     "the configuration walked from holds no such reference yet"},
    {"outputs/module/output, alarm/num alarm/enabled=1 alarm/type=analog",
     "the configuration walked from holds no such reference yet"},
    {"cycle/stage/maps/map, func", "the configuration walked from holds no such reference yet"},
    {"general, ack_chan", "the configuration walked from holds no such reference yet"},
    {"general, sound_chan_", "the configuration walked from holds no such reference yet"},
    {"inputs/module/input, clear_chan enabled=1", "the configuration walked from holds no such reference yet"},
    {"regulators/regulator, hand_chan enabled=1", "the configuration walked from holds no such reference yet"},
    {"regulators/regulator, ratio_chan enabled=1", "the configuration walked from holds no such reference yet"},
    {"regulators/regulator, ratio_dir_chan enabled=1", "the configuration walked from holds no such reference yet"},
    {"regulators/regulator, ratio_ref_chan enabled=1", "the configuration walked from holds no such reference yet"},
    {"regulators/regulator, pwm_params/out1 enabled=1", "the configuration walked from holds no such reference yet"},
    {"regulators/regulator, pwm_params/out2 enabled=1", "the configuration walked from holds no such reference yet"},
    {"regulators/regulator, pwm_params/pos_chan enabled=1",
     "the configuration walked from holds no such reference yet"},
    {"regulators/regulator, pwm_params/stop_chan enabled=1",
     "the configuration walked from holds no such reference yet"},
    {"outputs/module/output, formula2/alg", "the configuration walked from holds no such reference yet"},
};

// Hands the rich configuration to the shared sequence walk, with this controller's traits
// supplying the types. The configuration decides which references the walk can meet: a reference
// kind that rich_config() never sets has nothing to find, and that is what the rows in the list
// above record. When rich_config() gains such a reference, its row there no longer describes the
// configuration and has to be looked at again.
TEST(korda53tt_sequences, each_reference_names_its_item_after_each_step_or_validation_names_it)
{
    // The configuration is a fresh value, so the steps cannot touch what another test uses. The
    // last argument is the list of rows accepted as finding nothing, each with its reason.
    forced_display53::walk<traits>(rich_config(), time_task::channel_taken({"params: inps 1 → 0"}), empty);
}

// The walk names the channel an analog output repeats as the outputs page shows it.
TEST(korda53tt_sequences, the_walk_reads_an_analog_outputs_channel_as_the_page_shows_it)
{
    // The rich configuration already has this analog output enabled, on another channel; only the
    // channel is replaced here.
    korda53tt d = rich_config();
    // Index 11 on the first board is the input shown as 01.12, since names count from one and
    // as_inp from zero.
    const channel repeated = channel::as_inp(0, 11);
    // The number is stored as it is, without adding one. An off-by-one in how the walk reads this
    // field would therefore name the neighbouring input and fail the comparison below.
    d.outs().aout(0)[2].set_chan(unsigned(repeated.number()));
    // The family's table of reference rows is completed with the channel and device types of this
    // controller, because turning a stored number into a channel depends on both.
    const auto rows = reference_rows::with_channels53<channel, family_device>(reference_rows::family53);
    // Counts the matching references, so that the test cannot pass by comparing nothing: if the
    // unit path or the field name changed, the loop would skip every entry and only the final
    // check would notice.
    unsigned read = 0;
    for (const references::reference& r : references::read(d, rows.rows, rows.channels, rows.held_channels))
        if (r.unit == "outputs/amodule 1/aoutput 3" && r.field == "chan") {
            // The path counts from one, so "amodule 1/aoutput 3" is aout(0)[2], the output changed
            // above.
            ++read;
            EXPECT_EQ(r.target, "channel " + utf16_to_utf8(repeated.name(d)));
        }
    // Exactly one: zero means that the field was not read, two that the same field was reported
    // twice.
    EXPECT_EQ(read, 1u);
}

} // namespace

} // namespace sequence_test
} // namespace k53tt_test
