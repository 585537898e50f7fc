/*
 * Drives the network settings page in a real editor window and checks it against the device behind
 * it. Settings go from the device to the controls on refresh, come back as a separate value on
 * read, and reach the device on commit, so checks made before commit look at the page and those
 * after it look at the device. Some tests go further, through a saved document and a controller
 * held in memory, to prove that an edit survives reopening and is noticed by verify. The remaining
 * ones cover list contents, greyed fields, the warning box and the jump from a validation record
 * to its field.
 */
#include "editors/page_fields.hpp"
#include "helpers.hpp"
#include "kit/exchange_checks.hpp"
#include "family46/pages/network_editor.hpp"
#include "page_fixture.hpp"
#include "win_fixture.hpp"

#include <gtest/gtest.h>

namespace k46_test {
namespace network_page_test {

namespace {

using ::kit::family46::network_editor;
using ::korda46t::network_settings;
using address = boost::asio::ip::address_v4;
namespace kit = ::korda46t;

bool disabled(const hl::element& e)
{
    return e.get_state(hl::STATE_DISABLED);
}

// A mouse click as the user gives it.
void click(const hl::element& e)
{
    e.get_view()->click(e);
}

// The buttons of one group share a name, so the value is needed to pick one of them. In the groups
// used here 1 is КОРБАС and 2 is Modbus.
hl::element radio(editor_window& w, const char* name, int value)
{
    return w.page_root("network").find_first("[name='" + std::string(name) + "'][value='" + std::to_string(value)
                                             + "']");
}

// Starts from the given settings so that whatever is not set below keeps a valid value. Each
// connector's address must equal the network number of its protocol, 201 for Modbus and 17 for
// КОРБАС, because the page works the address out from those numbers; another address would not
// read back equal.
network_settings sample(const network_settings& base)
{
    network_settings s = base;
    s.set_netnum_kor(17);
    s.set_netnum_mod(201);
    protocol::params bus;
    bus.set_type(protocol_type_definition::modbus);
    bus.set_addr(201);
    bus.set_baud(protocol_baud_definition::b19200);
    bus.set_parity(protocol_parity_definition::even);
    bus.set_stopbits(protocol_stopbits_definition::two);
    bus.set_byteorder(protocol_byteorder_definition::be);
    // The controller's own IP address lives in the master connector's parameters, not beside the
    // mask and the gateway.
    bus.set_tcp_host(address::from_string("10.1.2.3"));
    s.set_master(bus);
    protocol::params upper;
    upper.set_type(protocol_type_definition::korbus);
    upper.set_addr(17);
    s.set_slave(upper);
    s.set_tcp_mask(address::from_string("255.255.0.0"));
    s.set_tcp_gate(address::from_string("10.1.0.1"));
    // The bytes include a zero, a small value and 0xff, so the text shown must pad to two digits
    // and use capitals: 0x03 becomes 03 and 0xff becomes FF.
    s.set_mac_addr(s_mac_address({0x00, 0x1a, 0x2b, 0x03, 0xff, 0x10}));
    s.set_use_sntp(true);
    s.set_sntp_ip(address::from_string("10.1.0.5"));
    s.set_time_zone(5);
    s.set_ack(false);
    s.set_time_sync(15);
    // A reference into the list, so the setters below change the settings being returned. Only the
    // third device differs from the base.
    auto& d = s.ext_dev()[2];
    d.set_enabled(true);
    d.set_net_type(kit::extern_device::lan);
    d.set_type(protocol_type_definition::modbus);
    d.set_addr(77);
    d.set_ip(address::from_string("10.1.2.77"));
    return s;
}

TEST(network_page, shows_and_reads_back_every_setting)
{
    korda46t dev;
    const network_settings s = sample(dev.net());
    dev.set_net(s);
    editor_window w(dev);
    auto& page = w.page<network_editor>("network");
    page.refresh();
    EXPECT_EQ(kit::control_value(w.field("network", "mac_addr")).to_string(), L"[00,1A,2B,03,FF,10]");
    EXPECT_EQ(w.field("network", "master_baud").find_first("caption").text(), L"19200");
    EXPECT_EQ(w.field("network", "time_zone").find_first("caption").text(), L"+05");
    EXPECT_TRUE(kit::control_value(radio(w, "mtype", 2)).get(false));
    // Filling the controls must not count as an edit. This is checked before anything else touches
    // the page.
    EXPECT_FALSE(page.is_modified());
    const network_settings back = page.read();
    EXPECT_TRUE(back == s);
    // These three are also compared one by one, so that a failure shows which value was lost.
    EXPECT_EQ(back.mac_addr(), s.mac_addr());
    EXPECT_EQ(back.master().tcp_host(), s.master().tcp_host());
    EXPECT_EQ(back.ext_dev()[2].addr(), 77u);
}

// The controller's IP address typed alone is a change that the document keeps, and a controller
// holding the old address fails the verify.
TEST(network_page, the_controller_address_typed_alone_is_a_change)
{
    korda46t dev;
    dev.set_net(sample(dev.net()));
    memory_controller ctl;
    // The controller takes the document's module description before the write, so that the two
    // differ in nothing but what the test edits later.
    ctl.mod = dev.mod().raw();
    dev.write(ctl);
    // The baseline: verify passes before the edit, so its failure at the end can only come from
    // the new address.
    ASSERT_EQ(test_doubles::error_of([&] { dev.verify(ctl); }), "no error");
    editor_window w(dev);
    auto& page = w.page<network_editor>("network");
    page.refresh();
    ASSERT_FALSE(page.is_modified());
    hl::view& view = *static_cast<platform::win::window*>(w.ed->hwnd())->document();
    // The address field has a caption for each of its four numbers; index 3 is the last one,
    // holding 3 of 10.1.2.3.
    const hl::element last = w.field("network", "ip_addr").find_all("caption").at(3);
    view.set_focus(last);
    last.xcall("selectAll", {hl::value(true)});
    view.type_text(L"9");
    EXPECT_TRUE(page.is_modified());
    page.commit();
    const address typed = address::from_string("10.1.2.9");
    EXPECT_EQ(dev.net().master().tcp_host(), typed);
    // A new device starts without the typed address, so finding it there proves that the document
    // carried it.
    korda46t reopened;
    load_document(reopened, document(dev));
    EXPECT_EQ(reopened.net().master().tcp_host(), typed);
    // The controller was not written again and still holds 10.1.2.3.
    EXPECT_NE(test_doubles::error_of([&] { reopened.verify(ctl); }), "no error");
}

// The byte order chosen on a КОРБАС bus is a change the document keeps, and the controller holding
// the order before fails the verify.
TEST(network_page, the_byte_order_chosen_on_a_korbus_bus_is_a_change)
{
    korda46t dev;
    // The test rests on these two defaults: the bus is КОРБАС, and the order chosen below differs
    // from the one already set.
    ASSERT_EQ(dev.net().master().type().value(), protocol_type_definition::korbus);
    ASSERT_EQ(dev.net().master().byteorder().value(), protocol_byteorder_definition::le);
    memory_controller ctl;
    ctl.mod = dev.mod().raw();
    dev.write(ctl);
    editor_window w(dev);
    auto& page = w.page<network_editor>("network");
    page.refresh();
    ASSERT_FALSE(page.is_modified());
    hl::view& view = *static_cast<platform::win::window*>(w.ed->hwnd())->document();
    // The value is set through the view, as a user's choice, so that the page hears of it and
    // marks itself modified.
    view.user_value(w.field("network", "net_byteorder"), hl::value(int(protocol_byteorder_definition::be)));
    EXPECT_TRUE(page.is_modified());
    page.commit();
    EXPECT_EQ(dev.net().master().byteorder().value(), protocol_byteorder_definition::be);
    korda46t reopened;
    load_document(reopened, document(dev));
    EXPECT_EQ(reopened.net().master().byteorder().value(), protocol_byteorder_definition::be);
    // Comparing settings must take the byte order into account on a КОРБАС bus too, or this change
    // would pass for none.
    EXPECT_FALSE(reopened.net() == korda46t().net());
    EXPECT_NE(test_doubles::error_of([&] { reopened.verify(ctl); }), "no error");
    // A second controller, written from the reopened document, verifies. The failure above
    // therefore comes from the old order held by the first one, not from the new setting itself.
    memory_controller fresh;
    fresh.mod = reopened.mod().raw();
    reopened.write(fresh);
    EXPECT_EQ(test_doubles::error_of([&] { reopened.verify(fresh); }), "no error");
}

TEST(network_page, lists_offer_the_rates_and_port_codes)
{
    korda46t dev;
    editor_window w(dev);
    // Each entry reads as value=caption, in the order of the list.
    EXPECT_EQ(options_of(w.field("network", "slave_baud")),
              (std::vector<std::wstring>{L"2400=2400", L"4800=4800", L"9600=9600", L"19200=19200", L"38400=38400",
                                         L"57600=57600", L"115200=115200"}));
    // The value is the port's code, not the position in the list: even parity is second but has
    // code 2. Stop bits likewise go from 0 straight to 2.
    EXPECT_EQ(options_of(w.field("network", "master_parity")),
              (std::vector<std::wstring>{L"0=нет", L"2=чет", L"1=нечет"}));
    EXPECT_EQ(options_of(w.field("network", "master_stopbits")), (std::vector<std::wstring>{L"0=1", L"2=2"}));
    EXPECT_EQ(options_of(w.field("network", "net_byteorder")), (std::vector<std::wstring>{L"0=0-1-2-3", L"1=2-3-0-1"}));
    EXPECT_EQ(options_of(w.page_root("network").find_all("[name='ext_protocol_type']").at(3)),
              (std::vector<std::wstring>{L"1=КОРБАС", L"2=MODBUS"}));
    // Zones run from +00 to +12 with no negative ones, which makes 13 entries whose value equals
    // the offset.
    const auto zones = options_of(w.field("network", "time_zone"));
    ASSERT_EQ(zones.size(), 13u);
    EXPECT_EQ(zones.front(), L"0=+00");
    EXPECT_EQ(zones.back(), L"12=+12");
}

TEST(network_page, the_address_of_each_connector_follows_its_protocol)
{
    korda46t dev;
    editor_window w(dev);
    auto& page = w.page<network_editor>("network");
    page.refresh();
    // Both numbers are entered once and stay put while the protocols change; the loop only changes
    // which of them each connector takes.
    kit::set_control_value(w.field("network", "net_number_korbus"), 9);
    kit::set_control_value(w.field("network", "net_number_modbus"), 99);
    const struct {
        int master, slave;
        // Protocol 1 takes number 9 and protocol 2 takes 99, separately for each connector: master
        // 2 with slave 1 gives 99 and 9.
        unsigned master_addr, slave_addr;
    } cases[] = {{1, 1, 9, 9}, {2, 1, 99, 9}, {1, 2, 9, 99}, {2, 2, 99, 99}};
    for (const auto& c : cases) {
        kit::set_radio_value(w.field("network", "master_type"), c.master);
        kit::set_radio_value(w.field("network", "slave_type"), c.slave);
        // Reading does not touch the device, so all four combinations are tried on one page before
        // the single commit.
        const network_settings s = page.read();
        EXPECT_EQ(int(s.master().type().value()), c.master);
        EXPECT_EQ(s.master().addr(), c.master_addr) << c.master << c.slave;
        EXPECT_EQ(s.slave().addr(), c.slave_addr) << c.master << c.slave;
    }
    page.commit();
    // The last case left both connectors on Modbus, yet the КОРБАС number is still stored although
    // neither uses it.
    EXPECT_EQ(dev.net().netnum_kor(), 9);
    EXPECT_EQ(dev.net().slave().addr(), 99u);
}

TEST(network_page, fields_follow_the_version_the_protocols_and_the_devices)
{
    const struct {
        // The mask and gateway open from v1_1 and the time server from v1_4. The server's address
        // also needs its switch on: v1_4 with the switch off leaves the switch usable and the
        // address grey, while v1_0 with it on leaves both grey.
        kit::modif::version ver;
        bool use_sntp, mask, sntp_block, sntp_form;
    } cases[] = {
        {::korda46t::v1_0, true, false, false, false}, {::korda46t::v1_1, true, true, false, false},
        {::korda46t::v1_3, true, true, false, false},  {::korda46t::v1_4, true, true, true, true},
        {::korda46t::v1_4, false, true, true, false},
    };
    for (const auto& c : cases) {
        korda46t dev;
        // The version is changed in a copy of the module description, which takes effect only when
        // set back, before the window is opened.
        kit::modif m = dev.mod();
        m.set_ver(c.ver);
        dev.set_mod(m);
        network_settings s = dev.net();
        s.set_use_sntp(c.use_sntp);
        dev.set_net(s);
        editor_window w(dev);
        w.page<network_editor>("network").refresh();
        EXPECT_EQ(disabled(w.field("network", "ip_mask")), !c.mask) << c.ver.str();
        EXPECT_EQ(disabled(w.field("network", "ip_gate")), !c.mask) << c.ver.str();
        EXPECT_EQ(disabled(w.field("network", "ip_cap")), !c.mask) << c.ver.str();
        EXPECT_EQ(w.field("network", "sntp_ip").enabled(), c.sntp_form) << c.ver.str();
        EXPECT_EQ(w.field("network", "use_sntp").enabled(), c.sntp_block) << c.ver.str();
    }

    korda46t dev;
    editor_window w(dev);
    w.page<network_editor>("network").refresh();
    // КОРБАС on both connectors: the serial settings are grey, acknowledgement and sync are not.
    EXPECT_TRUE(disabled(w.field("network", "slave_baud")));
    EXPECT_TRUE(disabled(w.field("network", "master_parity")));
    EXPECT_FALSE(disabled(w.field("network", "net_sync")));
    // Modbus on the slave connector frees that connector's serial settings; the master's are freed
    // by its own choice below.
    click(radio(w, "stype", 2));
    EXPECT_FALSE(disabled(w.field("network", "slave_baud")));
    click(radio(w, "mtype", 2));
    EXPECT_FALSE(disabled(w.field("network", "master_parity")));
    EXPECT_TRUE(disabled(w.field("network", "net_sync")));
    EXPECT_TRUE(disabled(w.field("network", "ack_net_devs")));

    // The external devices repeat the same field names, so a device is picked by its position; 0
    // is the first.
    const hl::element dev1 = w.page_root("network").find_all("[name='ext_dev']").at(0);
    const hl::element type1 = w.page_root("network").find_all("[name='ext_net_type']").at(0);
    const hl::element ip1 = w.page_root("network").find_all("[name='ext_ip_addr']").at(0);
    const hl::element form1 = w.page_root("network").find_all("[name='ext_form']").at(0);
    // Each click toggles the switch, so the sequence below depends on starting from off.
    ASSERT_FALSE(kit::control_value(dev1).get(false));
    EXPECT_TRUE(disabled(form1));
    click(dev1);
    EXPECT_FALSE(disabled(form1));
    click(dev1);
    EXPECT_TRUE(disabled(form1));
    // The third click leaves the device on. Otherwise the whole form would be grey and the address
    // field would say nothing about the connection type.
    click(dev1);
    kit::set_control_value(type1, 0);
    // The value was set from code, so the selection event is sent by hand to make the page update
    // the address field: type 0 greys it and type 1 opens it.
    type1.send_event(hl::SELECT_SELECTION_CHANGED, type1);
    EXPECT_TRUE(disabled(ip1));
    kit::set_control_value(type1, 1);
    type1.send_event(hl::SELECT_SELECTION_CHANGED, type1);
    EXPECT_FALSE(disabled(ip1));
}

class network_warning : public wintest::loop_test {};

TEST_F(network_warning, modbus_on_the_bus_drops_the_external_module_only_when_confirmed)
{
    const struct {
        unsigned ext_inp;
        std::vector<int> answers;
        int mtype_after;
        unsigned ext_inp_after;
    } cases[] = {
        {0, {}, 2, 0},                          // no module: no question
        {42, {platform::win::IDCANCEL}, 1, 42}, // cancelled: back to КОРБАС
        {42, {platform::win::IDOK}, 2, 0},      // confirmed: the module goes at once
    };
    for (const auto& c : cases) {
        korda46t dev;
        kit::modif m = dev.mod();
        m.set_ext_inp(c.ext_inp);
        dev.set_mod(m);
        editor_window w(dev);
        w.page<network_editor>("network").refresh();
        std::vector<std::wstring> texts;
        {
            // The answers are queued before the click, since the box opens during it and has to be
            // closed for the click to finish.
            wintest::user u;
            for (int a : c.answers) {
                // The caption is taken before the button is pressed, while the box still exists.
                u.then([&texts](platform::win::HWND box) { texts.push_back(box->text()); });
                u.click(a);
            }
            click(radio(w, "mtype", 2));
            // Every queued answer must have been used. With no module nothing is queued, and the
            // click alone switches the protocol.
            EXPECT_TRUE(u.done());
        }
        EXPECT_EQ(texts.size(), c.answers.size());
        if (!texts.empty()) {
            EXPECT_EQ(texts[0], L"Предупреждение");
        }
        EXPECT_EQ(kit::get_radio_value(w.field("network", "master_type")).get(0), c.mtype_after) << c.ext_inp;
        // The device is checked without a commit: confirming clears the module in it directly, and
        // cancelling leaves 42.
        EXPECT_EQ(dev.mod().ext_inp(), c.ext_inp_after);
    }
}

TEST(network_page, validation_records_lead_to_their_fields)
{
    korda46t dev;
    editor_window w(dev);
    auto& page = w.page<network_editor>("network");
    page.refresh();
    using record = unit::validator::record;
    const auto numbers = w.page_root("network").find_all("[name='ext_net_number']");
    const struct {
        // A cause number has meaning only together with its source: 9 from the settings is the
        // time server's address, but from the fourth device it is that device's network number. An
        // empty field marks a record the page has no place for, such as one from another unit.
        const unit* source;
        int cause;
        hl::element field;
    } cases[] = {
        {&dev.net(), 1, w.field("network", "net_number_korbus")},
        {&dev.net(), 2, w.field("network", "net_number_modbus")},
        {&dev.net(), 3, w.field("network", "net_sync")},
        {&dev.net(), 4, w.field("network", "ip_addr")},
        {&dev.net(), 5, w.field("network", "mac_addr")},
        {&dev.net(), 7, w.field("network", "ip_mask")},
        {&dev.net(), 8, w.field("network", "ip_gate")},
        {&dev.net(), 9, w.field("network", "sntp_ip")},
        {&dev.net(), 10, {}},
        {&dev.net(), 11, w.field("network", "time_zone")},
        {&dev.net().ext_dev()[0], 6, numbers.at(0)},
        {&dev.net().ext_dev()[3], 9, numbers.at(3)},
        {&dev.net().ext_dev()[3], 5, {}},
        {&dev.gen(), 1, {}},
    };
    for (const auto& c : cases) {
        // The result tells whether a field was found; when it was, that very field must also hold
        // the focus.
        EXPECT_EQ(page.navigate(record(record::error, L"", c.source, c.cause)), bool(c.field)) << c.cause;
        if (c.field) {
            EXPECT_TRUE(c.field.get_state(hl::STATE_FOCUS)) << c.cause;
        }
    }
}

} // namespace

} // namespace network_page_test
} // namespace k46_test
