// Edits that reach past their item, in turn on the rich configuration whose channels show schemes
// or groups: each reference names the item it named, or validation names it.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/forced_display53.hpp"
#include "kit/walk/time_task.hpp"
#include "family53/msch_list.hpp"
#include "family53/trends.hpp"

#include <gtest/gtest.h>

namespace lt_test {
namespace sequence_test {

namespace {

// Rows that find no reference in the configuration walked from.
const std::vector<sequence_walk::empty_row> empty = {
    // Rows of another module's layout.
    {"outputs/module/output, formula2/alg", "this module's output keeps no formula2"},
    {"outputs/module/output, formula2/fml", "this module's output keeps no formula2"},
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
    {"inputs/module/input, clear_chan enabled=1", "the configuration walked from holds no such reference yet"},
    {"mschs/msch/element, chan type=gauge", "the configuration walked from holds no such reference yet"},
    {"mschs/msch/element, chan type=status", "the configuration walked from holds no such reference yet"},
    {"mschs/msch/element, chan type=complex_bar", "the configuration walked from holds no such reference yet"},
    {"mschs/msch/element, chan type=chan_param", "the configuration walked from holds no such reference yet"},
};

// The list of empty rows mirrors what rich_config holds. Its schemes have value, icon, banner,
// bar, stream and trend elements, so gauge, status, complex_bar and chan_param are listed as
// finding nothing. Giving rich_config an element of a listed type makes that entry's reason
// untrue, and the entry has to be reconsidered with it.
TEST(lt_sequences, each_reference_names_its_item_after_each_step_or_validation_names_it)
{
    forced_display53::walk<traits>(rich_config(gates.newest), time_task::channel_taken({"params: inps 8 → 0"}), empty);
}

// A document of a firmware below the newer numbering holds its trends' and scheme elements'
// channels in the older one: the walk reads each as the configuration names it.
TEST(lt_sequences, the_walk_reads_the_channels_of_an_older_firmware_as_the_configuration_names_them)
{
    // The device is built at the newest version and lowered afterwards, so it starts with the
    // content rich_config gives the newest firmware, including elements it adds only from a
    // certain version.
    device_t d = forced_display53::with_forced_displays(rich_config(gates.newest));
    modif m = d.mod();
    m.set_ver(of(gates.first));
    // The version was changed in the local m, and the device takes it only here. The profile check
    // and the reading below depend on it.
    d.set_mod(m);
    // Without the older numbering both sides would use the same numbers and the comparison would
    // prove nothing, so the test stops here instead of going on.
    ASSERT_TRUE(d.profile().old_numbering(d.ver()));
    const auto rows = reference_rows::with_channels53<channel, family_device>(reference_rows::family53);
    const auto refs = references::read(d, rows.rows, rows.channels, rows.held_channels);
    // Finds the target of the first reference with this unit and field that is not off. If there
    // is none it returns "unread", which can't equal an expected text, since those begin with
    // "channel ". A reference the reader missed therefore fails the comparison.
    const auto target_of = [&](const std::string& unit, const char* field) {
        for (const references::reference& r : refs)
            if (r.unit == unit && r.field == field && !r.off)
                return r.target;
        return std::string("unread");
    };
    // Builds the expected text from the number the configuration holds, in the form of a
    // reference's target: the prefix, then the channel's name on this device in UTF-8.
    const auto named = [&](unsigned c) { return "channel " + utf16_to_utf8(channel(int(c)).name(d)); };
    // Counts the compared channels that are outputs or analog outputs. Inputs alone would let the
    // test pass without touching a renumbered channel, so the end requires at least two. The
    // trends rich_config puts on channels 179 and 199, an output and an analog output, are such
    // channels.
    unsigned past_inputs = 0;
    for (unsigned i = 0; i < d.trends().size(); ++i)
        if (const trend& t = d.trends()[i]; t.is_enabled()) {
            // Units are numbered from 1 and the list from 0: trends()[47] is looked up as
            // "trends/trend 48". Disabled trends are not compared.
            EXPECT_EQ(target_of("trends/trend " + std::to_string(i + 1), "chan"), named(t.chan())) << "trend " << i + 1;
            past_inputs += channel(int(t.chan())).is_out() || channel(int(t.chan())).aout(d) ? 1 : 0;
        }
    for (unsigned s = 0; s < d.mschs().size(); ++s)
        for (unsigned e = 0; e < d.mschs()[s].size(); ++e) {
            const msch::element& el = d.mschs()[s][e];
            // Both numbers count from 1, so the first element of the second scheme is "mschs/msch
            // 2/element 1".
            const std::string unit = "mschs/msch " + std::to_string(s + 1) + "/element " + std::to_string(e + 1);
            // Only value and icon elements are compared; the banner, bar, stream and trend
            // elements of rich_config are passed over. An element type added there is not covered
            // until it is named in this condition.
            if (const auto k = el.type().value();
                k == msch_element_definition::value || k == msch_element_definition::icon) {
                EXPECT_EQ(target_of(unit, "chan"), named(el.chan())) << unit;
                // Unlike the trend loop, this one counts discrete outputs only: an element on an
                // analog output is compared but does not raise the count.
                past_inputs += channel(int(el.chan())).is_out() ? 1 : 0;
            }
        }
    // The older numbering moves the channels from the outputs on.
    EXPECT_GT(past_inputs, 1u);
}

} // namespace

} // namespace sequence_test
} // namespace lt_test
