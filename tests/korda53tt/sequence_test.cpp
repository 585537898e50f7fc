// Edits that reach past their item, in turn on the rich configuration whose channels show schemes
// or groups: each reference names the item it named, or validation names it.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "common/text.hpp"
#include "kit/walk/forced_display53.hpp"

#include <gtest/gtest.h>

namespace k53tt_test {
namespace sequence_test {

namespace {

TEST(korda53tt_sequences, each_reference_names_its_item_after_each_step_or_validation_names_it)
{
    forced_display53::walk<traits>(rich_config());
}

// The walk names the channel an analog output repeats as the outputs page shows it.
TEST(korda53tt_sequences, the_walk_reads_an_analog_outputs_channel_as_the_page_shows_it)
{
    korda53tt d = rich_config();
    const channel repeated = channel::as_inp(0, 11);
    d.outs().aout(0)[2].set_chan(unsigned(repeated.number()));
    const auto rows = reference_rows::with_channels53<channel, family_device>(reference_rows::family53);
    unsigned read = 0;
    for (const references::reference& r : references::read(d, rows.rows, rows.channels, rows.held_channels))
        if (r.unit == "outputs/amodule 1/aoutput 3" && r.field == "chan") {
            ++read;
            EXPECT_EQ(r.target, "channel " + utf16_to_utf8(repeated.name(d)));
        }
    EXPECT_EQ(read, 1u);
}

} // namespace

} // namespace sequence_test
} // namespace k53tt_test
