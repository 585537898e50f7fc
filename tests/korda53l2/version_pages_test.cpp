// What the general, network, modification and outputs pages of a КОРДА-53.Л configuration from
// firmware 3.00 offer by its firmware version.
#include "editors/page_fields.hpp"
#include "family53/channel.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k53l2_test {
namespace version_pages_test {

namespace {

using names = std::vector<std::string>;

// The fields of the names given that are disabled on the page.
names disabled_of(const page_driver& p, const names& fields)
{
    names out;
    for (const std::string& n : fields) {
        const hl::element e = p.named(n);
        EXPECT_TRUE(e) << n;
        if (page_driver::disabled(e))
            out.push_back(n);
    }
    return out;
}

constexpr fv v4_03{4, 0x44};

// The alarm doubling channels from 3.03; no user buttons and no regulator setting at any version.
TEST(korda53l2_general_page, the_firmware_enables_its_fields)
{
    const names gated = {"real_measure", "double_msch", "ack_chan", "sound_chan"};
    const struct {
        firmware_version ver;
        names off;
    } cases[] = {
        {::korda53l2::firmware::v3_00, {"ack_chan", "sound_chan"}},
        {::korda53l2::firmware::v3_02, {"ack_chan", "sound_chan"}},
        {::korda53l2::firmware::v3_03, {}},
        {v4_03, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ver.str());
        korda53l2 d = of_version(c.ver);
        page_driver p(d, "general");
        EXPECT_EQ(disabled_of(p, gated), c.off);
        EXPECT_FALSE(p.named("reg_setup"));
        EXPECT_FALSE(p.named("buttons"));
        EXPECT_FALSE(p.named("mode"));
    }
}

// The links and the own IP address from 3.00, the MAC address from 3.02, mask, gateway and SNTP
// from 3.03.
TEST(korda53l2_network_page, the_firmware_enables_its_fields)
{
    const names gated = {"ip_addr",  "ip_mask", "ip_gate",  "sntp_fieldset",
                         "mac_addr", "links",   "net_mode", "net_byteorder"};
    const struct {
        firmware_version ver;
        names off;
    } cases[] = {
        {::korda53l2::firmware::v3_00, {"ip_mask", "ip_gate", "sntp_fieldset", "mac_addr"}},
        {::korda53l2::firmware::v3_01, {"ip_mask", "ip_gate", "sntp_fieldset", "mac_addr"}},
        {::korda53l2::firmware::v3_02, {"ip_mask", "ip_gate", "sntp_fieldset"}},
        {::korda53l2::firmware::v3_03, {}},
        {v4_03, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ver.str());
        korda53l2 d = of_version(c.ver);
        page_driver p(d, "network");
        EXPECT_EQ(disabled_of(p, gated), c.off);
    }
}

// Five versions; every version offers the pulse boards and the boards of six relays, and a version
// change keeps the boards chosen.
TEST(korda53l2_params_page, versions_and_boards)
{
    korda53l2 d = of_version(::korda53l2::firmware::v3_03);
    page_driver p(d, "params");
    EXPECT_EQ(texts_of(p.find("#ver_po")), (std::vector<std::wstring>{L"3.00", L"3.01", L"3.02", L"3.03", L"4.03"}));
    std::vector<std::wstring> shown;
    for (const hl::element& o : p.find("#ver_po").find_all("option"))
        shown.push_back(o.get_attribute("value"));
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"3A", L"3B", L"3C", L"3D", L"4D"}));
    EXPECT_FALSE(p.named("mount"));
    const std::vector<hl::element> inps = p.find("[name='inps']").find_all("widget[type='select-dropdown']");
    const std::vector<hl::element> ext_outs = p.find("[name='ext_k84']").find_all("widget[type='select-dropdown']");
    ASSERT_EQ(inps.size(), 3u);
    ASSERT_EQ(ext_outs.size(), 5u);
    p.choose(inps[0], 21);
    p.choose(inps[2], 20);
    p.choose(ext_outs[1], 6);
    for (const wchar_t* v : {L"3A", L"4D", L"3B"}) {
        p.view().user_value(p.find("#ver_po"), hl::value(v));
        for (const hl::element& s : inps) {
            EXPECT_TRUE(s.find_first("option[value='21']")) << v;
            EXPECT_FALSE(s.find_first("option[value='99']")) << v;
        }
        for (const hl::element& s : ext_outs)
            EXPECT_TRUE(s.find_first("option[value='6']")) << v;
        EXPECT_EQ(::kit::control_value(inps[0]).get(-1), 21) << v;
        EXPECT_EQ(::kit::control_value(inps[2]).get(-1), 20) << v;
        EXPECT_EQ(::kit::control_value(ext_outs[1]).get(-1), 6) << v;
    }
    p.w.page_at("params").commit();
    EXPECT_EQ(d.mod().ver().str(), L"3.01");
    EXPECT_EQ(int(d.mod().int_inps(0)), 21);
    EXPECT_EQ(int(d.mod().ext_outs(1)), 6);
}

// The output's kind enables its fields; four kinds, no PWM.
TEST(korda53l2_outputs_page, the_kind_enables_its_fields)
{
    const names fields = {"is_memblock", "off_delay", "signal_params", "off_fml"};
    const struct {
        int kind;
        names off;
    } cases[] = {
        {0, {"is_memblock", "off_fml"}},
        {1, {"is_memblock", "signal_params"}},
        {2, {"off_delay", "signal_params", "off_fml"}},
        {3, {"is_memblock", "signal_params", "off_fml"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        korda53l2 d = of_version(v4_03);
        page_driver p(d, "outputs");
        p.select(channel::as_out(0, 0).number());
        p.choose("type", c.kind);
        EXPECT_EQ(disabled_of(p, fields), c.off);
    }
}

} // namespace

} // namespace version_pages_test
} // namespace k53l2_test
