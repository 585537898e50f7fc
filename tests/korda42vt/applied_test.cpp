// What the pages of both types put into the device at once, a modification read from the
// controller and the trend count, leaves the document changed: the editor reports it once.
#include "helpers.hpp"
#include "page_traits.hpp"
#include "rich_config.hpp"

#include "family42/analog_input.hpp"
#include "family42/modif.hpp"
#include "editors/panel_fields.hpp"
#include "family42/pages/params_editor.hpp"
#include "family42/trends.hpp"
#include "kit/page_checks.hpp"
#include "platform/sys/utf8.hpp"
#include "sim/server.hpp"
#include "win_fixture.hpp"

#include <gtest/gtest.h>

namespace k42vt_test {
namespace applied_test {

namespace {

// A document of the type with other boards than a new one's.
template <class Device>
Device with_other_boards()
{
    Device d;
    modif m = d.mod();
    m.set_ext_inps(1, m.ext_inps(1) == 0 ? 1 : 0);
    if (d.profile().image->mount)
        m.set_mount(mount_definition::box);
    d.set_mod(m);
    return d;
}

} // namespace

class korda42vt_applied : public wintest::loop_test {
protected:
    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, sim::wire::pty, 5};

    template <class Device>
    void read_modification()
    {
        const Device other = with_other_boards<Device>();
        ASSERT_FALSE(other.mod() == Device().mod());
        ctl.set_mod(other.raw_mod());
        Device d;
        page_checks::use_simulator(d, srv);
        page_driver<Device> p(d, "params");
        EXPECT_FALSE(p.w.frame().is_modified());
        p.click(p.find("#read_mod"));
        EXPECT_EQ(d.mod(), other.mod());
        EXPECT_TRUE(p.w.frame().is_modified());
        EXPECT_FALSE(p.w.frame().is_modified()) << "told once";
        // The same modification again changes nothing.
        p.click(p.find("#read_mod"));
        EXPECT_FALSE(p.w.frame().is_modified());
    }
};

TEST_F(korda42vt_applied, a_modification_read_from_the_controller)
{
    read_modification<korda42vtm>();
    read_modification<korda42vt>();
}

// The own board changed on the first page, then the controller's board read back while the inputs
// page shows the fourth input, edited: a thermocouple of the board chosen, a current input of the
// one read. The fields shown for the thermocouple are not given to the current input, whose place
// takes no thermocouple: the document saved opens again, and the page shows the input now there.
TEST_F(korda42vt_applied, boards_read_from_the_controller_under_the_inputs_page)
{
    auto check = [&](auto d) {
        using Device = decltype(d);
        SCOPED_TRACE(platform::sys::wide_to_utf8(d.name()));
        page_checks::use_simulator(d, srv);
        ctl.set_mod(d.raw_mod());
        ASSERT_EQ(d.mod().int_inps(0), 8u) << "four current inputs, then resistance thermometers";
        const auto fourth = [&] { return dynamic_cast<const analog_input*>(d.inps()[0].at(3)); };
        const int key = int(fourth()->index());
        page_driver<Device> p(d, "params");
        p.choose(p.root().find_first("[name='inps'] widget"), 41);
        p.w.show("inputs");
        ASSERT_EQ(d.mod().int_inps(0), 41u);
        ASSERT_EQ(fourth()->type().value(), analog_input_definition::tp);
        const auto on_inputs = [&](const std::string& selector) {
            return p.w.page_root("inputs").find_first(selector);
        };
        p.click(on_inputs(".nav option[value='" + std::to_string(key) + "']"));
        ASSERT_EQ(::kit::int_value(on_inputs("[name='type']"), -1), int(analog_input_definition::tp));
        p.type(on_inputs("[name='high']"), L"200");
        p.w.template page<params_editor>("params").read_from_controller();
        ASSERT_EQ(d.mod().int_inps(0), 8u);
        p.w.ed->commit();
        EXPECT_EQ(fourth()->type().value(), analog_input_definition::cur);
        std::unique_ptr<Device> again;
        EXPECT_NO_THROW(again = sim::reopened(d));
        if (again) {
            EXPECT_EQ(sim::document(*again), sim::document(d));
        }
        // The page shows the input now at its place.
        EXPECT_EQ(::kit::int_value(on_inputs("[name='type']"), -1), int(analog_input_definition::cur));
    };
    check(rich_config<korda42vtm>(mount_definition::board));
    check(rich_config<korda42vt>(mount_definition::board));
}

TEST_F(korda42vt_applied, a_trend_count_chosen)
{
    auto check = [](auto d) {
        page_driver<decltype(d)> p(d, "trends");
        EXPECT_FALSE(p.w.frame().is_modified());
        p.choose("max_trends", 8);
        EXPECT_EQ(d.trends().size(), 8u);
        EXPECT_TRUE(p.w.frame().is_modified());
        EXPECT_FALSE(p.w.frame().is_modified());
        p.choose("max_trends", 8);
        EXPECT_FALSE(p.w.frame().is_modified()) << "the same count";
    };
    check(korda42vtm());
    check(korda42vt());
}

} // namespace applied_test
} // namespace k42vt_test
