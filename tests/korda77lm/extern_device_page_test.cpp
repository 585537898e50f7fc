// The page "Подчиненные устройства": the eight external devices edited on a copy.
#include "editors/port_fields.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <boost/asio/ip/address_v4.hpp>

namespace k77lm_test {
namespace extern_device_page_test {

namespace {

using boost::asio::ip::make_address_v4;

// Opens the devices page on a configuration and reaches its fields by device. Fill the
// configuration before constructing this: the page edits a copy, and the configuration changes
// only on commit.
struct devices_page : page_driver {
    explicit devices_page(korda77lm& d) : page_driver(d, "extern_device") {}

    editor& page() const { return w.page_at("extern_device"); }
    // Each device's block repeats the same field names, so the i-th match is the field of device
    // i, counted from zero: at(2, "ext_ip_addr") belongs to the third device.
    hl::element at(unsigned i, std::string const& name) const { return root().find_all("[name='" + name + "']").at(i); }
};

TEST(korda77lm_extern_device_page, eight_devices_shown_and_taken_on_commit_only)
{
    korda77lm d;
    extern_devices devs = d.ext_dev();
    devs[6].set_enabled(true);
    devs[6].set_net_type(extern_device::lan);
    devs[6].set_addr(17);
    devs[6].set_ip(make_address_v4("10.0.0.7"));
    d.set_ext_dev(devs);
    devices_page p(d);
    ASSERT_EQ(p.root().find_all("[name='ext_dev']").size(), 8u);
    EXPECT_TRUE(kit::is_checked(p.at(6, "ext_dev")));
    EXPECT_EQ(kit::field_int(p.at(6, "ext_net_number")), 17);
    EXPECT_FALSE(p.page().is_modified());
    // Protocol kinds of the serial links only.
    EXPECT_EQ(options_of(p.at(0, "ext_protocol_type")), (std::vector<std::wstring>{L"1=КОРБАС", L"2=MODBUS"}));

    p.click(p.at(2, "ext_dev"));
    p.choose(p.at(2, "ext_net_type"), 1);
    p.choose(p.at(2, "ext_protocol_type"), 2);
    p.type(p.at(2, "ext_net_number"), L"42");
    EXPECT_TRUE(p.page().is_modified());
    // The edits are still only in the page's copy here; the commit below carries them over and
    // clears the modified mark.
    EXPECT_FALSE(d.ext_dev()[2].is_enabled());
    p.page().commit();
    extern_device const& x = d.ext_dev()[2];
    EXPECT_TRUE(x.is_enabled());
    EXPECT_EQ(x.net_type(), extern_device::lan);
    EXPECT_EQ(x.type().value(), protocol_type_definition::modbus);
    EXPECT_EQ(x.addr(), 42u);
    EXPECT_FALSE(p.page().is_modified());
}

TEST(korda77lm_extern_device_page, the_bus_greys_protocol_and_address_and_an_unchecked_device_its_block)
{
    korda77lm d;
    extern_devices devs = d.ext_dev();
    devs[0].set_enabled(true);
    devs[0].set_net_type(extern_device::lan);
    devs[0].set_ip(make_address_v4("192.168.1.5"));
    devs[2].set_enabled(true);
    devs[2].set_addr(9);
    d.set_ext_dev(devs);
    devices_page p(d);
    EXPECT_FALSE(p.disabled(p.at(0, "ext_ip_addr")));
    // Choice 0 is the bus and 1 the LAN. Going to the bus and back must only grey the address, not
    // erase it, which the last check of this block proves.
    p.choose(p.at(0, "ext_net_type"), 0);
    EXPECT_TRUE(p.disabled(p.at(0, "ext_ip_addr")));
    EXPECT_TRUE(p.disabled(p.at(0, "ext_protocol_type")));
    p.choose(p.at(0, "ext_net_type"), 1);
    EXPECT_FALSE(p.disabled(p.at(0, "ext_protocol_type")));
    EXPECT_EQ(kit::get_ip_value(p.at(0, "ext_ip_addr")), make_address_v4("192.168.1.5"));

    EXPECT_FALSE(p.disabled(p.at(2, "ext_form")));
    // The click unchecks the device, which greys its whole block. The commit then stores it as
    // disabled but keeps its address 9, so enabling it again loses nothing.
    p.click(p.at(2, "ext_dev"));
    EXPECT_TRUE(p.disabled(p.at(2, "ext_form")));
    p.page().commit();
    EXPECT_FALSE(d.ext_dev()[2].is_enabled());
    EXPECT_EQ(d.ext_dev()[2].addr(), 9u);
}

TEST(korda77lm_extern_device_page, a_pasted_list_is_shown_and_taken_on_the_next_commit)
{
    korda77lm d;
    devices_page p(d);
    extern_devices pasted = d.ext_dev();
    pasted[7].set_enabled(true);
    pasted[7].set_addr(200);
    // An assertion that stops the test, so that paste is never called with a list the page has
    // refused.
    ASSERT_TRUE(p.page().can_paste(pasted));
    p.page().paste(pasted);
    EXPECT_TRUE(kit::is_checked(p.at(7, "ext_dev")));
    EXPECT_FALSE(d.ext_dev()[7].is_enabled());
    p.page().commit();
    EXPECT_TRUE(d.ext_dev()[7] == pasted[7]);
    // The page takes only its own kind of list: the lamps of the same configuration are refused.
    EXPECT_FALSE(p.page().can_paste(d.lmps()));
}

} // namespace

} // namespace extern_device_page_test
} // namespace k77lm_test
