// The family's configuration laid out by another controller type's profile: what reaches the
// controller and what the channel numbers name follow the profile, not the КОРДА-42.НТМ layout.
#include "helpers.hpp"

#include "family42/channel.hpp"
#include "family42/controller.hpp"

#include <gtest/gtest.h>

namespace k42_test {

namespace {

// КОРДА-42.НТМ with 20 algorithm blocks and its outputs in shorter slots past the other blocks.
constexpr profile moved = [] {
    profile p = korda42ntm_profile;
    p.channels.end = 138;
    p.outputs[0] = {4000, 78, 9};
    p.outputs[1] = {4702, 78, 10};
    p.write_phases = 17;
    p.exchange_types = 7;
    return p;
}();

class moved_device : public ::kit::family42::controller {
public:
    moved_device() : controller(moved) {}
    std::wstring class_name() const override { return L"moved"; }
    std::wstring descr() const override { return L"moved"; }
    std::unique_ptr<device> clone() const override { return std::make_unique<moved_device>(*this); }

protected:
    std::wstring metro_text() const override { return {}; }
};

} // namespace

TEST(profile42, algorithm_results_end_where_the_profile_says)
{
    moved_device d;
    korda42ntm ntm_dev;
    EXPECT_TRUE(channel(137).is_alg(d));
    EXPECT_TRUE(channel(137).is_exists(d));
    EXPECT_EQ(platform_text(channel(137).name(d)), "Алг РЕЗ");
    EXPECT_EQ(platform_text(channel(137).name(ntm_dev)), "Алг 20");
    for (int n : {138, 139}) {
        EXPECT_FALSE(channel(n).is_alg(d)) << n;
        EXPECT_FALSE(channel(n).is_exists(d)) << n;
        EXPECT_FALSE(channel(n).is_enabled(d)) << n;
        EXPECT_TRUE(channel(n).is_exists(ntm_dev)) << n;
    }
    EXPECT_EQ(d.params().avail_types(), 7u);
    EXPECT_EQ(ntm_dev.params().avail_types(), 3u);
}

TEST(profile42, outputs_go_to_the_profiles_slots_and_read_back)
{
    moved_device d;
    korda42ntm ntm_dev;
    for (device_model* m : {static_cast<device_model*>(&d), static_cast<device_model*>(&ntm_dev)}) {
        output o = m->outs()[0][1];
        o.set_posit(L"P-1");
        o.set_arch(true);
        m->outs()[0][1] = o;
    }
    memory_controller moved_ctl, ntm_ctl;
    d.write(moved_ctl);
    ntm_dev.write(ntm_ctl);
    for (unsigned i : {0u, 1u, 8u})
        EXPECT_EQ(mem(moved_ctl, 4000 + 78 * i, 78), mem(ntm_ctl, 743 + 82 * i, 78)) << i;
    moved_device back;
    back.read(moved_ctl);
    EXPECT_EQ(back.outs()[0][1].posit(), L"P-1");
    EXPECT_TRUE(back.outs()[0][1].is_arch());
    EXPECT_NO_THROW(d.verify(moved_ctl));
}

} // namespace k42_test
