// The page "Внешние каналы" of a КОРДА-77.М document.
#include "editors/panel_fields.hpp"
#include "korda77l/ext_chans_editor.hpp"
#include "page_fixture.hpp"

#include <boost/asio/ip/address_v4.hpp>
#include <gtest/gtest.h>

namespace k77l_test {
namespace ext_chans_page_test {

namespace {

using ::korda77l::ext_channel;
using ::korda77l::ext_chans_editor;

// Drives the page through its named controls while the tests watch the korda77l behind it. A test
// sets up the device, opens the page on it, selects a channel and edits the fields. The edits stay
// in the page until another channel is selected or another page is shown, and only then can they
// be checked in the device. So is_modified() is asked before that step and the channel's values
// after it.
struct ext_page : page_driver {
    explicit ext_page(korda77l& d) : page_driver(d, "extern_chans") {}

    ext_chans_editor& page() const { return w.page<ext_chans_editor>("extern_chans"); }
    bool enabled(const std::string& name) const { return named(name).enabled(); }
};

// Channel 0 is enabled because the page greys out the fields of a disabled channel. The bus
// parameters are copied, changed and set back whole, which keeps their other values.
korda77l on_bus(bool modbus)
{
    korda77l d;
    protocol::params bus = d.gen().bus();
    bus.set_type(modbus ? protocol_type_definition::modbus : protocol_type_definition::korbus);
    d.gen().set_bus(bus);
    d.ext_chans()[0].set_enabled(true);
    return d;
}

TEST(korda77l_ext_chans_page, the_interface_and_the_bus_protocol_decide_the_usable_fields)
{
    // The four rows cross both choices to show that they are independent: the interface decides
    // between the device number and the IP device, while the bus protocol decides the settings
    // block and the number of addresses, 31 or 256.
    const struct {
        bool modbus;
        int itype;
        bool devnum, ip, korbus_set, modbus_set;
        std::size_t addresses;
    } rows[] = {
        {false, 1, true, false, true, false, 31},
        {false, 0, false, true, true, false, 31},
        {true, 1, true, false, false, true, 256},
        {true, 0, false, true, false, true, 256},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.modbus) + " " + std::to_string(r.itype));
        korda77l dev = on_bus(r.modbus);
        ext_page p(dev);
        p.select(0);
        p.choose("itype", r.itype);
        EXPECT_EQ(p.enabled("devnum"), r.devnum);
        EXPECT_EQ(p.enabled("ip_addr"), r.ip);
        EXPECT_EQ(p.enabled("bus_korbus"), r.korbus_set);
        EXPECT_EQ(p.enabled("bus_modbus"), r.modbus_set);
        EXPECT_EQ(offered(p.named("devnum")).size(), r.addresses);
        EXPECT_EQ(offered(p.named("devnum")).front(), 0);
    }
}

TEST(korda77l_ext_chans_page, a_channel_on_an_ip_device_of_the_general_settings)
{
    korda77l dev = on_bus(false);
    ::korda77l::link_list links = dev.gen().links();
    // Only the third link is filled in, so its name at index 2 of the list shows that the list
    // follows the order of the links.
    links[2].set_ip(boost::asio::ip::make_address_v4("10.0.0.9"));
    links[2].set_addr(4);
    dev.gen().set_links(links);
    ext_page p(dev);
    p.select(0);
    const auto names = option_texts(p.named("ip_addr"));
    ASSERT_EQ(names.size(), 8u);
    EXPECT_EQ(names[2], links[2].name());
    p.choose("itype", 0);
    // An IP device is stored as DEVNUM_IP plus the index of its link, so the third link is
    // DEVNUM_IP + 2.
    p.choose("ip_addr", int(ext_channel::DEVNUM_IP) + 2);
    p.select(1);
    EXPECT_FALSE(dev.ext_chans()[0].is_rs());
    EXPECT_EQ(dev.ext_chans()[0].ip(), ext_channel::DEVNUM_IP + 2);
    EXPECT_EQ(records(dev), std::vector<std::string>{});
}

TEST(korda77l_ext_chans_page, the_address_is_shown_from_1_and_every_field_goes_back_into_its_channel)
{
    korda77l dev = on_bus(true);
    // Set although the bus is Modbus, to prove later that a block the page has disabled is not
    // overwritten when the channel is stored.
    dev.ext_chans()[0].kor().set_devpos(7);
    ext_page p(dev);
    p.select(0);
    EXPECT_EQ(int_of(p.named("devnum")), 0);
    EXPECT_EQ(option_texts(p.named("devnum")).front(), L"1");
    // The control's value counts from 0 and its text from 1: value 0 reads "1", and the 30 chosen
    // here is stored as 30.
    p.choose("devnum", 30);
    p.click("arch");
    p.choose("mod_group", 1);
    p.choose("mod_addr", 0x1234);
    // The box has a negative sense: ticking it turns group polling off, hence
    // group_scan_disabled() below.
    p.click("group_scan");
    EXPECT_TRUE(p.page().is_modified());
    p.select(5);
    const ext_channel& c = dev.ext_chans()[0];
    EXPECT_EQ(c.devnum(), 30u);
    EXPECT_TRUE(c.is_arch());
    EXPECT_EQ(c.mod().egt().value(), family77::extern_group_type_definition::f2);
    EXPECT_EQ(c.mod().addr(), 0x1234u);
    EXPECT_TRUE(c.mod().group_scan_disabled());
    EXPECT_EQ(c.kor().devpos(), 7u) << "the КОРБАС block the Modbus bus disables keeps its settings";
}

TEST(korda77l_ext_chans_page, an_emptied_number_keeps_the_channels_value)
{
    for (bool modbus : {true, false}) {
        SCOPED_TRACE(modbus);
        korda77l dev = on_bus(modbus);
        dev.ext_chans()[0].mod().set_addr(0x1234);
        dev.ext_chans()[0].kor().set_devpos(7);
        ext_page p(dev);
        p.select(0);
        // The emptied field belongs to the block the current bus leaves usable. An empty text is
        // no number, so it must count neither as a change nor as zero.
        p.type(modbus ? "mod_addr" : "kor_devpos", L"");
        EXPECT_FALSE(p.page().is_modified());
        p.select(5);
        EXPECT_EQ(dev.ext_chans()[0].mod().addr(), 0x1234u);
        EXPECT_EQ(dev.ext_chans()[0].kor().devpos(), 7u);
        EXPECT_EQ(records(dev), std::vector<std::string>{});
    }
}

TEST(korda77l_ext_chans_page, an_edit_of_a_disabled_channel_counts_and_clearing_active_disables_all)
{
    korda77l dev;
    // Position 9 sits in a disabled channel; merely selecting that channel and leaving it must not
    // reset the value.
    dev.ext_chans()[4].kor().set_devpos(9);
    ext_page p(dev);
    p.select(4);
    for (const char* f : {"arch", "itype", "devnum", "kor_devpos", "kor_type"})
        EXPECT_FALSE(p.enabled(f)) << f;
    p.select(6);
    EXPECT_EQ(dev.ext_chans()[4].kor().devpos(), 9u) << "a КОРБАС position other than 1 is kept";
    p.select(4);
    p.click("enabled");
    EXPECT_TRUE(p.enabled("kor_devpos"));
    p.choose("kor_type", 1);
    // The second click disables the channel again, so the new type has to be stored from fields
    // that are greyed out at that moment.
    p.click("enabled");
    EXPECT_TRUE(p.page().is_modified()) << "a disabled channel's edit is still a change";
    p.select(6);
    EXPECT_EQ(dev.ext_chans()[4].kor().type().value(), family77::extern_chan_type_definition::discrete);
    EXPECT_FALSE(dev.ext_chans()[4].is_enabled());
}

TEST(korda77l_ext_chans_page, a_pasted_channel_goes_in_when_the_page_is_applied)
{
    korda77l dev = on_bus(false);
    dev.ext_chans()[0].kor().set_devpos(7);
    ext_page p(dev);
    p.select(0);
    // The copy is a unit of its own, held by the test, so it stays usable after the selection
    // moves to channel 3.
    const std::unique_ptr<unit> copied = p.page().copy();
    p.select(3);
    ASSERT_TRUE(p.page().can_paste(*copied));
    p.page().paste(*copied);
    EXPECT_TRUE(p.page().is_modified());
    EXPECT_FALSE(dev.ext_chans()[3].is_enabled()) << "the channel changes when the page is applied";
    // Showing another page applies this one. The enabled flag and position 7 arrive from channel
    // 0, but the name stays that of the fourth channel, since it follows the place in the list.
    p.w.show("params");
    EXPECT_TRUE(dev.ext_chans()[3].is_enabled());
    EXPECT_EQ(dev.ext_chans()[3].kor().devpos(), 7u);
    EXPECT_EQ(dev.ext_chans()[3].name(), L"Внешний канал В4");
}

} // namespace

} // namespace ext_chans_page_test
} // namespace k77l_test
