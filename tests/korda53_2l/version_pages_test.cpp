// What the general, network, modification and outputs pages of a КОРДА-53.2Л configuration offer
// by its firmware version.
#include "editors/page_fields.hpp"
#include "family53/channel.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k53l_test {
namespace version_pages_test {

namespace {

using names = std::vector<std::string>;

// The fields of the names given that are disabled on the page; "bus_modbus" is the bus's MODBUS radio.
names disabled_of(const page_driver& p, const names& fields)
{
    names out;
    for (const std::string& n : fields) {
        const hl::element e = n == "bus_modbus" ? p.find("[name='btype'][value='2']") : p.named(n);
        EXPECT_TRUE(e) << n;
        if (page_driver::disabled(e))
            out.push_back(n);
    }
    return out;
}

void set_bus(korda53_2l& d, int type)
{
    network_settings n = d.net();
    protocol::params bus = n.bus();
    bus.set_type(protocol::params::type_t(type));
    n.set_bus(bus);
    d.set_net(n);
}

TEST(korda53_2l_general_page, the_firmware_enables_its_fields)
{
    const names gated = {"real_measure", "double_msch", "ack_chan", "sound_chan"};
    const struct {
        firmware_version ver;
        names off;
    } cases[] = {
        {::korda53_2l::firmware::v1_03, {"real_measure", "double_msch", "ack_chan", "sound_chan"}},
        {::korda53_2l::firmware::v1_04, {"ack_chan", "sound_chan"}},
        {::korda53_2l::firmware::v1_06, {"ack_chan", "sound_chan"}},
        {::korda53_2l::firmware::v1_07, {}},
        {::korda53_2l::firmware::v2_07, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ver.str());
        korda53_2l d = of_version(c.ver);
        page_driver p(d, "general");
        EXPECT_EQ(disabled_of(p, gated), c.off);
        // No regulators: no setting of theirs in working mode.
        EXPECT_FALSE(p.named("reg_setup"));
    }
}

TEST(korda53_2l_network_page, the_firmware_enables_its_fields)
{
    const names gated = {"ip_addr", "ip_mask",  "ip_gate",    "sntp_fieldset", "mac_addr",
                         "links",   "net_mode", "bus_modbus", "net_byteorder"};
    const struct {
        firmware_version ver;
        names off;
    } cases[] = {
        {::korda53_2l::firmware::v1_02,
         {"ip_addr", "ip_mask", "ip_gate", "sntp_fieldset", "mac_addr", "links", "net_mode", "net_byteorder"}},
        {::korda53_2l::firmware::v1_03,
         {"ip_addr", "ip_mask", "ip_gate", "sntp_fieldset", "mac_addr", "links", "net_mode", "net_byteorder"}},
        {::korda53_2l::firmware::v1_04, {"ip_mask", "ip_gate", "sntp_fieldset", "mac_addr"}},
        {::korda53_2l::firmware::v1_05, {"ip_mask", "ip_gate", "sntp_fieldset", "mac_addr"}},
        {::korda53_2l::firmware::v1_06, {"ip_mask", "ip_gate", "sntp_fieldset"}},
        {::korda53_2l::firmware::v1_07, {}},
        {::korda53_2l::firmware::v2_07, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ver.str());
        korda53_2l d = of_version(c.ver);
        page_driver p(d, "network");
        EXPECT_EQ(disabled_of(p, gated), c.off);
    }
}

// A Modbus bus takes the bus line fields and leaves out acknowledgement, time synchronisation and
// the external channels' tab.
TEST(korda53_2l_network_page, a_modbus_bus_takes_the_external_channels)
{
    korda53_2l d = of_version(::korda53_2l::firmware::v1_02);
    set_bus(d, 2);
    page_driver p(d, "network");
    EXPECT_EQ(disabled_of(p, {"bus_baud", "bus_parity", "bus_stopbits", "ack_net_devs", "net_sync"}),
              (names{"ack_net_devs", "net_sync"}));
    EXPECT_TRUE(page_driver::disabled(p.w.tab("exts")));
    p.click(p.find("[name='btype'][value='1']"));
    EXPECT_EQ(disabled_of(p, {"bus_baud", "bus_parity", "bus_stopbits", "ack_net_devs", "net_sync"}),
              (names{"bus_baud", "bus_parity", "bus_stopbits"}));
    EXPECT_FALSE(page_driver::disabled(p.w.tab("exts")));
}

// Pulse input boards are offered from 1.03; a board the version lacks is shown as none.
TEST(korda53_2l_params_page, pulse_boards_from_their_firmware)
{
    for (const auto& [ver, offered] : {std::pair{::korda53_2l::firmware::v1_02, false},
                                       {::korda53_2l::firmware::v1_03, true},
                                       {::korda53_2l::firmware::v2_07, true}}) {
        SCOPED_TRACE(ver.str());
        korda53_2l d = of_version(ver);
        page_driver p(d, "params");
        for (const hl::element& s : p.root().find_all("[name='inps'] widget[type='select-dropdown']"))
            EXPECT_EQ(bool(s.find_first("option[value='21']")), offered);
    }
    korda53_2l d = of_version(::korda53_2l::firmware::v1_03);
    page_driver p(d, "params");
    const hl::element first = p.find("[name='inps'] widget[type='select-dropdown']");
    p.choose(first, 21);
    p.view().user_value(p.find("#ver_po"), hl::value(L"1C"));
    EXPECT_FALSE(first.find_first("option[value='21']"));
    EXPECT_EQ(::kit::control_value(first).get(-1), 0);
    p.view().user_value(p.find("#ver_po"), hl::value(L"1D"));
    EXPECT_TRUE(first.find_first("option[value='21']"));
}

// The output's kind enables its fields: the memory block and no switch-off delay for a block
// output, the signal parameters for a signal, the switch-off formula for discrete regulation; the
// start kind has none of them.
TEST(korda53_2l_outputs_page, the_kind_enables_its_fields)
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
        korda53_2l d = of_version(::korda53_2l::firmware::v2_07);
        page_driver p(d, "outputs");
        p.select(channel::as_out(0, 0).number());
        p.choose("type", c.kind);
        EXPECT_EQ(disabled_of(p, fields), c.off);
    }
}

} // namespace

} // namespace version_pages_test
} // namespace k53l_test
