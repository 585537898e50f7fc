// Edits that reach past their item, in turn on the rich configuration whose channels show schemes
// or groups: each reference names the item it named, or validation names it.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/forced_display53.hpp"
#include "family53/msch_list.hpp"
#include "family53/trends.hpp"

#include <gtest/gtest.h>

namespace lt_test {
namespace sequence_test {

namespace {

TEST(lt_sequences, each_reference_names_its_item_after_each_step_or_validation_names_it)
{
    forced_display53::walk<traits>(rich_config(gates.newest));
}

// A document of a firmware below the newer numbering holds its trends' and scheme elements'
// channels in the older one: the walk reads each as the configuration names it.
TEST(lt_sequences, the_walk_reads_the_channels_of_an_older_firmware_as_the_configuration_names_them)
{
    device_t d = forced_display53::with_forced_displays(rich_config(gates.newest));
    modif m = d.mod();
    m.set_ver(of(gates.first));
    d.set_mod(m);
    ASSERT_TRUE(d.profile().old_numbering(d.ver()));
    const auto rows = reference_rows::with_channels53<channel, family_device>(reference_rows::family53);
    const auto refs = references::read(d, rows.rows, rows.channels, rows.held_channels);
    const auto target_of = [&](const std::string& unit, const char* field) {
        for (const references::reference& r : refs)
            if (r.unit == unit && r.field == field && !r.off)
                return r.target;
        return std::string("unread");
    };
    const auto named = [&](unsigned c) { return "channel " + utf16_to_utf8(channel(int(c)).name(d)); };
    unsigned past_inputs = 0;
    for (unsigned i = 0; i < d.trends().size(); ++i)
        if (const trend& t = d.trends()[i]; t.is_enabled()) {
            EXPECT_EQ(target_of("trends/trend " + std::to_string(i + 1), "chan"), named(t.chan())) << "trend " << i + 1;
            past_inputs += channel(int(t.chan())).is_out() || channel(int(t.chan())).aout(d) ? 1 : 0;
        }
    for (unsigned s = 0; s < d.mschs().size(); ++s)
        for (unsigned e = 0; e < d.mschs()[s].size(); ++e) {
            const msch::element& el = d.mschs()[s][e];
            const std::string unit = "mschs/msch " + std::to_string(s + 1) + "/element " + std::to_string(e + 1);
            if (const auto k = el.type().value();
                k == msch_element_definition::value || k == msch_element_definition::icon) {
                EXPECT_EQ(target_of(unit, "chan"), named(el.chan())) << unit;
                past_inputs += channel(int(el.chan())).is_out() ? 1 : 0;
            }
        }
    // The older numbering moves the channels from the outputs on.
    EXPECT_GT(past_inputs, 1u);
}

} // namespace

} // namespace sequence_test
} // namespace lt_test
