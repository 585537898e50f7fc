// The page "Настройки связи" of a КОРДА-77.ЛМ configuration driven as the user does.
#include "editors/page_fields.hpp"
#include "editors/port_fields.hpp"
#include "family46/pages/network_editor.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <boost/asio/ip/address_v4.hpp>

#include <string>
#include <vector>

namespace k77lm_test {
namespace network_page_test {

namespace {

using kit::family46::network_editor;

// Opens the network page over a configuration, sets its fields by name and checks what the
// configuration holds after a commit. The configuration is prepared before the page is built on
// it, then edited through page_driver and read back after page().commit(). Stored settings are
// changed as copies: a protocol::params goes back into its network_settings, and that goes back
// into the configuration. The page receives the configuration by reference, so it must outlive the
// page. The last test differs: its click can raise a message box and changes the configuration
// without a commit.
struct network_page : page_driver {
    explicit network_page(korda77lm& d) : page_driver(d, "network") {}

    network_editor& page() const { return w.page<network_editor>("network"); }
    // The buttons of a group share one name, so the value has to pick the button: radio("mtype",
    // 2) looks for [name='mtype'][value='2'].
    hl::element radio(std::string const& name, int value) const
    {
        return root().find_first("[name='" + name + "'][value='" + std::to_string(value) + "']");
    }
};

// The modification is edited as a copy, so without set_mod the returned configuration would keep
// its default version.
korda77lm of_version(modif::version const& v)
{
    korda77lm d;
    modif m = d.mod();
    m.set_ver(v);
    d.set_mod(m);
    return d;
}

// A stored bus byte order the controller does not carry (only the first two are listed) shows no
// choice and stays as it is until the user picks one; validation still reports it.
TEST(korda77lm_network_page, an_unlisted_byte_order_shows_no_choice_and_is_kept)
{
    using order = protocol_byteorder_definition;
    // A chosen of -1 means the user picks nothing. So le2 is committed untouched and stays le2,
    // while be2 with choice 1 becomes be.
    struct {
        order::value_type stored;
        std::wstring shown;
        int chosen;
        order::value_type after;
    } const cases[] = {
        {order::le, L"0", -1, order::le},
        {order::be, L"1", 0, order::le},
        {order::le2, L"", -1, order::le2},
        {order::be2, L"", 1, order::be},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(int(c.stored));
        korda77lm d;
        network_settings s = d.net();
        protocol::params bus = s.master();
        // Two copies are in play, bus and s. Both have to be put back, inner one first, or the
        // stored order does not reach d.
        bus.set_byteorder(protocol::params::byteorder_t(c.stored));
        s.set_master(bus);
        d.set_net(s);
        network_page p(d);
        EXPECT_EQ(p.text("net_byteorder"), c.shown);
        // Showing an empty choice must not count as an edit by the user.
        EXPECT_FALSE(p.page().is_modified());
        if (c.chosen >= 0)
            p.choose("net_byteorder", c.chosen);
        p.page().commit();
        EXPECT_EQ(d.net().master().byteorder().value(), c.after);
        // Relies on le and be being the lowest values of the enumeration: records are expected
        // exactly when the order left after the commit lies above be, as le2 does.
        EXPECT_EQ(records(d).empty(), c.after <= order::be) << ::testing::PrintToString(records(d));
    }
}

// The controller's IP address typed alone is a change: kept on commit, saved, shown again on
// reopening, and a controller holding the old address fails verification.
TEST(korda77lm_network_page, the_controllers_ip_address_alone_is_a_change)
{
    // The addresses differ in the last octet alone, the smallest change a user can type.
    const auto now = boost::asio::ip::make_address_v4("10.1.2.3"), next = boost::asio::ip::make_address_v4("10.1.2.4");
    korda77lm d = rich_config();
    network_settings n = d.net();
    protocol::params master = n.master();
    master.set_tcp_host(now);
    n.set_master(master);
    d.set_net(n);
    memory_controller c(d.raw_mod());
    d.write(c);

    network_page p(d);
    // An assertion that stops the test: if the page opened as modified, the check after typing
    // would prove nothing.
    ASSERT_FALSE(p.page().is_modified());
    ::kit::set_ip_value(p.named("ip_addr"), next);
    EXPECT_TRUE(p.page().is_modified());
    p.page().commit();
    EXPECT_EQ(d.net().master().tcp_host(), next);
    EXPECT_FALSE(p.page().is_modified());

    // A second configuration filled from the document alone shows that the address was saved, not
    // just held in d.
    korda77lm back;
    load_document(back, document(d));
    EXPECT_EQ(back.net().master().tcp_host(), next);
    network_page reopened(back);
    EXPECT_EQ(::kit::get_ip_value(reopened.named("ip_addr")), next);
    EXPECT_FALSE(reopened.page().is_modified());
    EXPECT_NE(error_of([&] { back.verify(c); }), "no error");
}

TEST(korda77lm_network_page, the_firmware_opens_mask_gateway_and_sntp)
{
    // The two features open one version apart: v1_1 brings the mask without SNTP, and v1_2 has
    // both.
    struct {
        modif::version version;
        bool mask, sntp;
    } const cases[] = {{v1_0, false, false}, {v1_1, true, false}, {v1_2, true, true}};
    for (auto const& c : cases) {
        korda77lm d = of_version(c.version);
        network_page p(d);
        SCOPED_TRACE(platform::sys::wide_to_utf8(d.name()));
        // More than one element may carry the name ip_cap, so the check runs over whatever
        // find_all returns.
        for (hl::element const& cap : p.root().find_all("[name='ip_cap']"))
            EXPECT_EQ(p.disabled(cap), !c.mask);
        EXPECT_EQ(p.disabled(p.named("sntp_fieldset")), !c.sntp);
        // The form is greyed on two levels, by the firmware and by its own check box. The box's
        // first state is read, not assumed, and the click inverts it: with on false, the form is
        // greyed before the click and open after it.
        if (c.sntp) {
            bool const on = kit::is_checked(p.named("use_sntp"));
            EXPECT_EQ(p.disabled(p.named("sntp_form")), !on);
            p.click("use_sntp");
            EXPECT_EQ(p.disabled(p.named("sntp_form")), on);
        }
    }
}

TEST(korda77lm_network_page, no_external_devices_on_this_page)
{
    korda77lm d;
    network_page p(d);
    // An element that is not found converts to false, which is how absence is tested here.
    EXPECT_FALSE(p.named("ext_dev"));
    // They have their own page.
    EXPECT_TRUE(p.w.page_root("extern_device").find_first("[name='ext_dev']"));
}

TEST(korda77lm_network_page, the_bus_protocol_decides_its_fields_and_the_address_committed)
{
    korda77lm d;
    network_settings s = d.net();
    // Two different addresses are stored so that the committed one shows its source: 200 for
    // Modbus, 7 for the other protocol.
    s.set_netnum_kor(7);
    s.set_netnum_mod(200);
    d.set_net(s);
    network_page p(d);
    // No message box has to be answered here, since this configuration has no bus module.
    p.click(p.radio("mtype", 2));
    EXPECT_FALSE(p.disabled(p.named("master_baud")));
    EXPECT_TRUE(p.disabled(p.named("ack_net_devs")));
    EXPECT_TRUE(p.disabled(p.named("net_sync")));
    EXPECT_TRUE(p.page().is_modified());
    p.page().commit();
    EXPECT_EQ(d.net().master().type().value(), protocol_type_definition::modbus);
    EXPECT_EQ(unsigned(d.net().master().addr()), 200u);
    // Switching back after a commit shows that the address follows the protocol both ways and that
    // neither stored number was overwritten by the first commit.
    p.click(p.radio("mtype", 1));
    EXPECT_TRUE(p.disabled(p.named("master_baud")));
    EXPECT_FALSE(p.disabled(p.named("net_sync")));
    p.page().commit();
    EXPECT_EQ(unsigned(d.net().master().addr()), 7u);
    // The upper level on КОРБАС greys its line settings.
    p.click(p.radio("stype", 1));
    for (char const* f : {"slave_baud", "slave_parity", "slave_stopbits"})
        EXPECT_TRUE(p.disabled(p.named(f))) << f;
}

// Fixture for the test whose clicks may raise a message box, answered by wintest::user.
class network_warning : public wintest::loop_test {};

TEST_F(network_warning, modbus_on_the_bus_drops_every_bus_module_at_once_when_confirmed)
{
    // The answers are the buttons pressed in the expected boxes, in order; an empty list means
    // that no box may appear. Cancel puts the protocol back to 1 and keeps the module, OK leaves 2
    // and removes it.
    struct {
        bool module;
        std::vector<int> answers;
        int mtype_after;
        bool modules_after;
    } const cases[] = {
        {false, {}, 2, false},
        {true, {platform::win::IDCANCEL}, 1, true},
        {true, {platform::win::IDOK}, 2, false},
    };
    for (auto const& c : cases) {
        korda77lm d;
        if (c.module) {
            modif m = d.mod();
            m.set_ext_inp(2, ext_kind(ext_input_module_definition::d12));
            d.set_mod(m);
        }
        network_page p(d);
        // Declared outside the inner block because the scripted steps write to it by reference and
        // it is compared after the block ends.
        std::vector<std::wstring> texts;
        {
            // The answers are queued before the click, because the box opens while the click is
            // being handled.
            wintest::user u;
            for (int a : c.answers) {
                // Two steps for a box: its text is recorded first, as the click that follows
                // closes it.
                u.then([&texts](platform::win::HWND box) { texts.push_back(box->text()); });
                u.click(a);
            }
            p.click(p.radio("mtype", 2));
            // Fails if a queued step was not used, that is, if an expected box did not appear.
            EXPECT_TRUE(u.done());
        }
        EXPECT_EQ(texts,
                  c.answers.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{L"Предупреждение"});
        EXPECT_EQ(kit::get_radio_value(p.named("master_type")).get(0), c.mtype_after);
        // Read from d with no commit before it: a confirmed warning removes the module from the
        // configuration at once.
        EXPECT_EQ(d.mod().ext_inp(2).value() != ext_input_module_definition::none, c.modules_after);
    }
}

} // namespace

} // namespace network_page_test
} // namespace k77lm_test
