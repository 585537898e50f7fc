// What the pages of both types put into the device at once, a modification read from the
// controller and the trend count, leaves the document changed: the editor reports it once.
#include "helpers.hpp"
#include "page_traits.hpp"

#include "family42/modif.hpp"
#include "family42/trends.hpp"
#include "kit/page_checks.hpp"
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
