/*
 * Checks the page of network settings: which fields a firmware version or protocol enables, how
 * edits reach the device and where validation records lead. A fixture owns the device and the
 * hosted editor, and tests set the device up first, then act on fields and compare the page with
 * p.dev. Field edits stay on the page until commit. One test goes further and carries a changed
 * address through a saved document and a controller's memory.
 */
#include "editors/page_fields.hpp"
#include "family53/general.hpp"
#include "family53/pages/network_editor.hpp"
#include "page_host.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace k53_test {
namespace network_page_test {

namespace {

using record = unit::validator::record;
using ::kit::get_ip_value;
using ::kit::get_radio_value;
using ::kit::ipv4;

// Holds the device and the editor built on it, in that order, so the editor is destroyed before
// the device it refers to. The device is taken by value: later changes are seen in p.dev and not
// in the caller's object.
struct network_page {
    explicit network_page(korda53_2ln d = rich_config()) : dev(std::move(d))
    {
        host = page_host::make<network_editor>(dev, "network");
    }
    network_editor& page() const { return host->as<network_editor>(); }
    hl::element named(const std::string& name) const { return host->named(name); }
    hl::element radio(const std::string& name, int value) const
    {
        // Radio buttons of a group share a name, so the value is needed to single one out, as in
        // [name='btype'][value='2'].
        return host->field("[name='" + name + "'][value='" + std::to_string(value) + "']");
    }
    hl::element exts_tab() const { return host->view().root().find_first("[panel='exts']"); }
    // The fields of the names given that are disabled.
    std::vector<std::string> disabled(const std::vector<std::string>& names) const
    {
        // The result keeps the order of the names asked for. Expected lists must follow that
        // order, since they are compared as vectors. The name "bus_modbus" is no field of its own
        // but means the button of btype with value 2.
        std::vector<std::string> out;
        for (const std::string& n : names)
            if (page_host::disabled(n == "bus_modbus" ? radio("btype", 2) : named(n)))
                out.push_back(n);
        return out;
    }

    korda53_2ln dev;
    std::unique_ptr<page_host> host;
};

using names = std::vector<std::string>;

TEST(network_page, the_firmware_decides_what_the_page_offers)
{
    const names gated = {"ip_addr", "ip_mask",  "ip_gate",    "sntp_fieldset", "mac_addr",
                         "links",   "net_mode", "bus_modbus", "net_byteorder"};
    // Each row lists what is still disabled at that version. The lists shrink as versions rise:
    // the Modbus bus opens by 1.02, the controller's address and byte order by 1.03, links and
    // mode by 1.04, the MAC address by 1.10 and the rest by 1.11.
    const struct {
        firmware_version ver;
        names off;
    } cases[] = {
        {::korda53_2ln::firmware::v1_00,
         {"ip_addr", "ip_mask", "ip_gate", "sntp_fieldset", "mac_addr", "links", "net_mode", "bus_modbus",
          "net_byteorder"}},
        {::korda53_2ln::firmware::v1_02,
         {"ip_addr", "ip_mask", "ip_gate", "sntp_fieldset", "mac_addr", "links", "net_mode", "net_byteorder"}},
        {::korda53_2ln::firmware::v1_03, {"ip_mask", "ip_gate", "sntp_fieldset", "mac_addr", "links", "net_mode"}},
        {::korda53_2ln::firmware::v1_04, {"ip_mask", "ip_gate", "sntp_fieldset", "mac_addr"}},
        {::korda53_2ln::firmware::v1_10, {"ip_mask", "ip_gate", "sntp_fieldset"}},
        {::korda53_2ln::firmware::v1_11, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ver.str());
        korda53_2ln d = of_version(c.ver);
        // The Modbus bus is stored even for firmware that lacks it. At 1.00 the page must then
        // show 1 although the model says 2; from 1.01 on it shows the stored 2.
        set_bus(d, 2);
        network_page p(std::move(d));
        EXPECT_EQ(p.disabled(gated), c.off);
        // Below the Modbus bus the stored protocol shows as КОРБАС.
        EXPECT_EQ(get_radio_value(p.named("bus_type")),
                  hl::value(c.ver.is_from(::korda53_2ln::firmware::v1_01) ? 2 : 1));
    }
}

TEST(network_page, the_protocols_enable_their_line_fields)
{
    // One page serves the whole table, so every step starts from the state the previous one left,
    // and reordering rows changes what they expect.
    network_page p(of_version(::korda53_2ln::firmware::v1_11));
    const names line = {"net_baud",     "net_parity",   "net_stopbits", "bus_baud", "bus_parity",
                        "bus_stopbits", "ack_net_devs", "net_sync",     "sntp_form"};
    // An empty radio name checks the page as opened. Choosing protocol 2 on the network side frees
    // its three line fields, and on the bus side frees the bus fields but closes acknowledge,
    // synchronisation and the externals tab. Going back to 1 undoes this.
    const struct {
        const char* radio;
        int value;
        names off;
        bool exts_off;
    } steps[] = {
        {"",
         0,
         {"net_baud", "net_parity", "net_stopbits", "bus_baud", "bus_parity", "bus_stopbits", "sntp_form"},
         false},
        {"ntype", 2, {"bus_baud", "bus_parity", "bus_stopbits", "sntp_form"}, false},
        {"btype", 2, {"ack_net_devs", "net_sync", "sntp_form"}, true},
        {"use_sntp", 0, {"ack_net_devs", "net_sync"}, true},
        {"btype", 1, {"bus_baud", "bus_parity", "bus_stopbits"}, false},
        {"ntype", 1, {"net_baud", "net_parity", "net_stopbits", "bus_baud", "bus_parity", "bus_stopbits"}, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.radio) + std::to_string(s.value));
        // The SNTP switch is a single box that is clicked by its own name, unlike the protocols,
        // where a button is picked by value.
        if (std::string(s.radio) == "use_sntp")
            p.host->click("use_sntp");
        else if (*s.radio)
            p.host->click(p.radio(s.radio, s.value));
        EXPECT_EQ(p.disabled(line), s.off);
        EXPECT_EQ(page_host::disabled(p.exts_tab()), s.exts_off);
    }
}

TEST(network_page, the_links_table_numbers_eight_rows)
{
    network_page p;
    const auto rows = p.named("links").find_all("tr");
    // Eight links plus the heading row make nine, which is why the loop starts at 1 and the row
    // index equals the number shown.
    ASSERT_EQ(rows.size(), 9u);
    for (unsigned i = 1; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].child(0).text(), std::to_wstring(i));
    EXPECT_EQ(get_ip_value(rows[7].find_first("[name='ip']")), ipv4(0x0A000016u));
    EXPECT_EQ(int_value(rows[7].find_first("[name='addr']"), 0), 200);
}

TEST(network_page, what_the_user_edits_reaches_the_model_on_commit)
{
    network_page p;
    // Reading the untouched fields must give back the stored settings exactly; a field that lost
    // something on display would make a freshly opened page count as edited.
    EXPECT_TRUE(p.page().read() == p.dev.net());
    EXPECT_FALSE(p.page().is_modified());
    p.host->click(p.radio("ntype", 2));
    p.host->type("net_number", L"12");
    p.host->choose("net_baud", 115200);
    p.host->choose("net_byteorder", 1);
    p.host->choose("net_mode", 0);
    p.host->type("net_sync", L"30");
    p.host->choose("time_zone", 11);
    const auto rows = p.named("links").find_all("tr");
    // Row 3 is the third link, links()[2] in the model, because row 0 is the heading.
    p.host->type(rows[3].find_first("[name='addr']"), L"77");
    ::korda53_2ln::set_ip_value(rows[3].find_first("[name='ip']"), ipv4(0xC0A80103u));
    EXPECT_TRUE(p.page().is_modified());
    p.page().commit();
    const network_settings& n = p.dev.net();
    EXPECT_EQ(int(n.master().type().value()), 2);
    EXPECT_EQ(n.master().addr(), 12);
    EXPECT_EQ(n.master().baud().value(), protocol_baud_definition::b115200);
    EXPECT_EQ(int(n.master().byteorder().value()), 1);
    EXPECT_EQ(n.mode().value(), network_mode_definition::full);
    EXPECT_EQ(n.time_sync(), 30u);
    EXPECT_EQ(n.time_zone(), 11u);
    EXPECT_EQ(n.links()[2].addr(), 77u);
    EXPECT_EQ(n.links()[2].ip(), ipv4(0xC0A80103u));
    // What the page does not show stays.
    EXPECT_EQ(n.links()[6].addr(), 200u);
    EXPECT_EQ(n.links().mac_addr(), s_mac_address({2, 0x53, 0, 0, 0, 9}));
    EXPECT_FALSE(p.page().is_modified());
}

// The controller's IP address changed alone is a change: kept on commit, saved, shown again on
// reopening, and a controller holding the old address fails verification.
TEST(network_page, the_controllers_ip_address_alone_is_a_change)
{
    const ipv4 now(0xC0A8000Au), next(0xC0A8000Bu);
    for (const firmware_version& v : {::korda53_2ln::firmware::v1_03, ::korda53_2ln::firmware::v2_11}) {
        SCOPED_TRACE(v.str());
        korda53_2ln d = rich_config(v);
        network_settings n = d.net();
        protocol::params master = n.master();
        master.set_tcp_host(now);
        n.set_master(master);
        d.set_net(n);
        // The controller is written from d while it still holds the old address. The page below
        // works on its own copy, so neither d nor the controller's memory follows the edit.
        memory_controller c;
        c.set_dev(&d);
        d.gen().write(c);

        network_page p(d);
        ::korda53_2ln::set_ip_value(p.named("ip_addr"), next);
        EXPECT_TRUE(p.page().is_modified());
        p.page().commit();
        EXPECT_EQ(p.dev.net().master().tcp_host(), next);
        EXPECT_FALSE(p.page().is_modified());

        // The document is loaded into a new device of the same version, so the address found there
        // can have come from the document alone.
        korda53_2ln back = of_version(v);
        load_document(back, document(p.dev));
        EXPECT_EQ(back.net().master().tcp_host(), next);
        network_page reopened(back);
        EXPECT_EQ(get_ip_value(reopened.named("ip_addr")), next);
        EXPECT_FALSE(reopened.page().is_modified());
        // The controller keeps the memory written earlier while its device is swapped for the
        // reloaded one. Verification compares the new address with the old bytes and throws; after
        // a write from the new device it passes.
        c.set_dev(&back);
        EXPECT_THROW(back.gen().verify(c), unit::verify_error);
        back.gen().write(c);
        EXPECT_NO_THROW(back.gen().verify(c));
    }
}

TEST(network_page, every_record_of_the_settings_focuses_its_field)
{
    korda53_2ln d = rich_config(::korda53_2ln::firmware::v1_11);
    network_settings n = d.net();
    // The protocol parameters and links are changed as copies and must be set back into n, and n
    // into the device; otherwise the changes would stay in the locals.
    protocol::params master = n.master();
    master.set_addr(0);
    master.set_tcp_host(ipv4());
    n.set_master(master);
    n.set_time_sync(80);
    n.set_tcp_mask(ipv4());
    n.set_tcp_gate(ipv4());
    n.set_sntp_ip(ipv4());
    link_list links = n.links();
    links.set_mac_addr(s_mac_address({1, 2, 3, 4, 5, 6}));
    n.set_links(links);
    d.set_net(n);
    network_page p(std::move(d));
    // The causes of the settings' records, each with the field that has to take the focus.
    const std::map<int, std::string> field_of = {{1, "net_number"}, {2, "net_sync"}, {3, "ip_addr"}, {4, "mac_addr"},
                                                 {5, "ip_mask"},    {6, "ip_gate"},  {7, "sntp_ip"}};
    unit::validator v(p.dev);
    p.dev.net().validate(v);
    std::set<int> causes;
    for (const record& r : v) {
        // Validation can also report objects held inside the settings. Their causes are numbered
        // separately, so they must not be looked up in this map.
        if (r.source() != &p.dev.net())
            continue;
        SCOPED_TRACE(r.cause());
        causes.insert(r.cause());
        EXPECT_TRUE(p.page().navigate(r));
        EXPECT_TRUE(p.named(field_of.at(r.cause())).get_state(hl::STATE_FOCUS));
    }
    // Requires every cause to have turned up, as the loop alone would pass if validation reported
    // nothing.
    EXPECT_EQ(causes, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    // The cause is one the page knows, but the source is the general settings, so the source
    // decides and the record is refused.
    EXPECT_FALSE(p.page().navigate(record(record::error, L"", &p.dev.gen(), 1)));
}

} // namespace

} // namespace network_page_test
} // namespace k53_test
