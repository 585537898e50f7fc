// The page "Общие" of a КОРДА-77.М document and its commands on the controller.
#include "editors/panel_fields.hpp"
#include "korda77l/signal_general_editor.hpp"
#include "page_fixture.hpp"
#include "sim/server.hpp"

#include <boost/asio/ip/address_v4.hpp>
#include <gtest/gtest.h>

#include <string>

namespace k77l_test {
namespace general_page_test {

namespace {

using boost::asio::ip::make_address_v4;
using ::korda77l::signal_general_editor;
using page_checks::answer_boxes;

// The tests work the page as a user would: they find fields by name, edit them through the view,
// then look at what the page shows, what read() gives and what the document holds. An edit stays
// in the page until another page is shown or the editor commits, so the checks before and after
// that step expect different things of dev. The driver works on the caller's document, which
// therefore has to outlive it. The fixture further down adds a simulated controller, whose list of
// received commands tells whether a click sent anything. The last test goes past the page to saved
// documents and written controller images.
struct general_page : page_driver {
    explicit general_page(korda77l& d) : page_driver(d, "general") {}

    signal_general_editor& page() const { return w.page<signal_general_editor>("general"); }
    // The index counts from 0 over the matches in the whole page, so 7 for the device addresses is
    // the row numbered 8.
    hl::element nth(const std::string& selector, unsigned i) const { return root().find_all(selector).at(i); }
    // The same word names the fieldset and the field: "on" with 0 gives the first input called on
    // inside delays_on. The scale beside it has that name too but is a widget element, and the tag
    // alone tells the two apart.
    hl::element delay(const char* set, unsigned i) const
    {
        return nth("fieldset[name='delays_" + std::string(set) + "'] input[name='" + set + "']", i);
    }
    hl::element scale(const char* set, unsigned i) const
    {
        return nth("fieldset[name='delays_" + std::string(set) + "'] widget[name='" + set + "']", i);
    }
    bool enabled(const std::string& name) const { return named(name).enabled(); }
    // The user types into the field and leaves it.
    void enter(const hl::element& e, const std::wstring& text) const
    {
        // The delay tests expect the rounded text, and rounding belongs to leaving the field.
        // Focus therefore goes in first and then moves to net_number, which is neither a delay nor
        // a scale.
        view().set_focus(e);
        type(e, text);
        view().set_focus(named("net_number"));
    }
};

TEST(korda77l_general_page, shows_the_settings_and_gives_them_back_unchanged)
{
    korda77l dev = rich_config();
    general_page p(dev);
    EXPECT_EQ(int_of(p.named("net_type")), int(protocol_type_definition::modbus));
    EXPECT_EQ(p.text("net_number"), L"5");
    EXPECT_EQ(::kit::get_ip_value(p.named("ip_addr")), make_address_v4("192.168.1.2"));
    EXPECT_EQ(int_of(p.named("bus_type")), int(protocol_type_definition::korbus));
    EXPECT_EQ(::kit::get_ip_value(p.nth("[name='links'] [name='ip']", 0)), make_address_v4("10.0.0.7"));
    EXPECT_EQ(p.text(p.nth("[name='links'] [name='addr']", 2)), L"255");
    EXPECT_FALSE(p.page().is_modified());
    // A copy, since a reference would compare the settings with themselves after the page has
    // written them.
    const general before = dev.gen();
    // Showing another page makes this one hand its fields to the document, so an untouched page
    // has to write back exactly what it read.
    p.w.show("params");
    EXPECT_TRUE(dev.gen() == before);
    EXPECT_EQ(dev.gen().time_sync(), 30u) << "what the page does not show stays";
    EXPECT_TRUE(dev.gen().is_ack());
}

TEST(korda77l_general_page, the_line_settings_follow_each_protocol)
{
    // Each row names a protocol list, the choice made in it and the three line settings that have
    // to follow. КОРБАС leaves them disabled and MODBUS enables them, for the upper and the lower
    // line alike.
    const struct {
        const char* type;
        int value;
        const char* fields[3];
        bool enabled;
    } rows[] = {
        {"net_type", protocol_type_definition::korbus, {"net_baud", "net_parity", "net_stopbits"}, false},
        {"net_type", protocol_type_definition::modbus, {"net_baud", "net_parity", "net_stopbits"}, true},
        {"bus_type", protocol_type_definition::korbus, {"bus_baud", "bus_parity", "bus_stopbits"}, false},
        {"bus_type", protocol_type_definition::modbus, {"bus_baud", "bus_parity", "bus_stopbits"}, true},
    };
    for (const auto& r : rows) {
        // A new document for each row keeps one choice from deciding the state the next row starts
        // in.
        korda77l dev;
        general_page p(dev);
        EXPECT_EQ(option_texts(p.named(r.type)), (std::vector<std::wstring>{L"КОРБАС", L"MODBUS"}));
        p.choose(r.type, r.value);
        for (const char* f : r.fields)
            EXPECT_EQ(p.enabled(f), r.enabled) << r.type << " " << r.value << " " << f;
        // The address field does not depend on either protocol and stays open in all four rows.
        EXPECT_TRUE(p.enabled("ip_addr"));
    }
}

TEST(korda77l_general_page, a_delay_keeps_to_its_scale_when_left_and_when_its_scale_changes)
{
    korda77l dev;
    general_page p(dev);
    const hl::element on = p.delay("on", 0), scale = p.scale("on", 0);
    // The value of the scale is the length of one step in seconds, 5.0 or 0.1.
    p.view().user_value(scale, hl::value(5.0));
    const struct {
        const wchar_t* typed;
        const wchar_t* shown;
    } coarse[] = {{L"7", L"5"}, {L"8", L"10"}, {L"2000", L"1275"}};
    // On the 5 s scale 7 goes down to 5 and 8 up to 10, the nearest step. 2000 stops at 1275,
    // which is 255 steps of 5 s, the largest count a delay takes.
    for (const auto& c : coarse) {
        p.enter(on, c.typed);
        EXPECT_EQ(p.text(on), c.shown) << p.text(on);
    }
    // 10 s fits both scales, so the switch must keep the text while the count behind it goes from
    // 2 steps of 5 s to 100 steps of 0.1 s.
    p.enter(on, L"10");
    p.view().user_value(scale, hl::value(0.1));
    EXPECT_EQ(p.text(on), L"10");
    EXPECT_TRUE(on.test(".delay1"));
    EXPECT_EQ(p.page().read().delays_on()[0].count(), 100u);
    EXPECT_FALSE(p.page().read().delays_on()[0].is_coarse());

    // 30 s would be 300 steps of 0.1 s, above the limit of 255, so the count stops there and the
    // delay becomes 25.5 s.
    const hl::element off = p.delay("off", 3);
    p.enter(off, L"30");
    EXPECT_EQ(p.page().read().delays_off()[3].count(), 255u) << "25,5 s at most on the fine scale";
    // Going to the inputs page writes the settings, and its delay lists are built from them. The
    // fourth switch-off delay has to appear there as limited, not as typed.
    p.w.show("inputs");
    EXPECT_EQ(dev.gen().delays_off()[3].count(), 255u);
    p.click(p.w.page_root("inputs").find_first(".nav option[value='0']"));
    EXPECT_EQ(option_texts(p.w.page_root("inputs").find_first("[name='del_off']")).at(3), L"25,5");
}

// 5 s on either scale: the page counts the switch as a change and writes the steps of the scale chosen.
TEST(korda77l_general_page, a_scale_switch_that_keeps_the_seconds_is_a_change)
{
    korda77l dev;
    ::kit::delays on = dev.gen().delays_on();
    // 50 steps of 0.1 s make 5 s, the same time as a single coarse step. The text therefore stays
    // 5 after the switch, and comparing seconds would miss the change.
    on[0] = {50, false};
    dev.gen().set_delays_on(on);
    general_page p(dev);
    EXPECT_FALSE(p.page().is_modified());
    p.view().user_value(p.scale("on", 0), hl::value(5.0));
    EXPECT_EQ(p.text(p.delay("on", 0)), L"5");
    EXPECT_TRUE(p.page().is_modified());
    p.w.show("params");
    // 5 s divided by the 5 s step gives a count of 1. A count left at 50 with the coarse mark
    // would mean 250 s.
    EXPECT_EQ(dev.gen().delays_on()[0].count(), 1u);
    EXPECT_TRUE(dev.gen().delays_on()[0].is_coarse());
}

TEST(korda77l_general_page, eight_ip_devices_numbered_and_written_on_commit)
{
    korda77l dev;
    general_page p(dev);
    const auto rows = p.find("[name='links']").find_all("tr");
    // One heading row and eight devices. The loop below starts at 1 to pass the heading, so the
    // row index is also the number expected in the first cell.
    ASSERT_EQ(rows.size(), 9u);
    for (unsigned i = 1; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].child(0).text(), std::to_wstring(i));
    ::kit::set_ip_value(p.nth("[name='links'] [name='ip']", 7), make_address_v4("10.1.2.3"));
    p.type(p.nth("[name='links'] [name='addr']", 7), L"9");
    ::kit::set_ip_value(p.named("ip_addr"), make_address_v4("172.16.0.9"));
    p.type("net_number", L"12");
    EXPECT_TRUE(p.page().is_modified());
    // The typed 9 is still only in the page: the document keeps address 0 until the commit below.
    EXPECT_EQ(dev.gen().links()[7].addr(), 0u);
    p.w.ed->commit();
    EXPECT_EQ(dev.gen().links()[7].ip(), make_address_v4("10.1.2.3"));
    EXPECT_EQ(dev.gen().links()[7].addr(), 9u);
    EXPECT_EQ(dev.gen().master().tcp_host(), make_address_v4("172.16.0.9"));
    EXPECT_EQ(dev.gen().master().addr(), 12u);
}

// The commands against a simulated controller on a pseudo-terminal.
class general_commands : public wintest::loop_test {
protected:
    // The server is built on this controller, so the controller is declared first: members are
    // constructed in this order and destroyed in reverse.
    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, sim::wire::pty, 5};
    korda77l dev;

    // The simulator gets the document's own modification, so the check of the controller kind
    // passes by default. A test that wants a refusal puts in an altered record itself.
    void SetUp() override
    {
        page_checks::use_simulator(dev, srv);
        ctl.set_mod(dev.raw_mod());
    }
};

TEST_F(general_commands, the_archive_is_cleared_only_when_agreed_on_a_controller_of_this_kind)
{
    general_page p(dev);
    // The boxes raised by the click are answered in turn and their texts returned. One text means
    // that the question was asked and nothing followed the refusal.
    const auto no = answer_boxes([&] { p.click("clear_arch"); }, {platform::win::IDNO});
    ASSERT_EQ(no.size(), 1u);
    EXPECT_NE(no[0].find(L"Все события архива и данные счетчика моточасов будут стёрты."), std::wstring::npos);
    EXPECT_TRUE(ctl.commands().empty()) << "no is answered: nothing is sent";

    auto other = dev.raw_mod();
    // Only the first byte differs from the document's record, which is enough to make it another
    // kind of controller.
    other[0] = 0x4B;
    ctl.set_mod(other);
    // Yes answers the question and OK closes the refusal that follows, hence two boxes with the
    // refusal at index 1.
    const auto refused = answer_boxes([&] { p.click("clear_arch"); }, {platform::win::IDYES, platform::win::IDOK});
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_NE(refused[1].find(L"Несоответствие типа контроллера"), std::wstring::npos);
    EXPECT_TRUE(ctl.commands().empty());

    ctl.set_mod(dev.raw_mod());
    answer_boxes([&] { p.click("clear_arch"); }, {platform::win::IDYES});
    // The two earlier attempts left the list empty, so the one command belongs to this click.
    EXPECT_EQ(ctl.commands().size(), 1u);
}

TEST_F(general_commands, the_modification_is_set_on_a_controller_of_this_kind_only)
{
    general_page p(dev);
    auto other = dev.raw_mod();
    // This time the fourth byte differs. Together with the archive test, both ends of the four
    // type bytes are shown to count.
    other[3] = 0x42;
    ctl.set_mod(other);
    // The refusal comes without a question before it, unlike clearing the archive.
    EXPECT_EQ(message_of([&] { p.click("set_modif"); }), L"Несоответствие типа контроллера");
    EXPECT_TRUE(ctl.commands().empty());
    ctl.set_mod(dev.raw_mod());
    p.click("set_modif");
    EXPECT_EQ(ctl.commands().size(), 1u);
}

TEST_F(general_commands, the_korbus_switch_commits_the_page_and_restores_the_exchange_parameters)
{
    general_page p(dev);
    p.type("net_number", L"9");
    // Copied before the click, because the command works with the document's exchange parameters
    // and has to leave them as they were even when it fails.
    const protocol::params kept = dev.params();
    // The controller speaks Modbus on its port: the КОРБАС simulator does not answer.
    const std::wstring failed = message_of([&] { p.click("set_korbus"); });
    // Only the presence of a message is checked here, not its wording.
    EXPECT_FALSE(failed.empty());
    EXPECT_EQ(dev.gen().master().addr(), 9u) << "the page is committed first";
    EXPECT_EQ(dev.params().type(), kept.type());
    EXPECT_EQ(dev.params().addr(), kept.addr());
    EXPECT_EQ(dev.params().use_tcp(), kept.use_tcp());
    EXPECT_EQ(dev.params().portname(), kept.portname());
}

// The controller's own address changed alone on a saved document: a change the page gives the
// device, kept by the document and written; a controller that holds the old address fails.
TEST(korda77l_general_page, the_controller_address_alone_is_a_change_kept_and_written)
{
    korda77l saved;
    // Pins the address of a new document, so that the one entered below is certain to differ from
    // it.
    ASSERT_EQ(saved.gen().master().tcp_host(), make_address_v4("192.168.0.100"));
    korda77l dev;
    load_document(dev, document(saved));
    // The image is written while the document still has the old address. Built after the edit, it
    // would match and the failure expected below would not come.
    written old(dev);
    {
        general_page p(dev);
        ::kit::set_ip_value(p.named("ip_addr"), make_address_v4("172.16.0.9"));
        EXPECT_TRUE(p.page().is_modified());
        p.w.show("params");
        // Once its fields are in the document the page compares equal to it again.
        EXPECT_FALSE(p.page().is_modified());
    }
    EXPECT_EQ(dev.gen().master().tcp_host(), make_address_v4("172.16.0.9"));
    EXPECT_FALSE(dev.gen() == saved.gen());
    korda77l reopened;
    load_document(reopened, document(dev));
    EXPECT_EQ(reopened.gen().master().tcp_host(), make_address_v4("172.16.0.9"));
    EXPECT_TRUE(reopened.gen() == dev.gen());
    // The reopened document has the new address and the image the old one, so verification stops
    // at the communication settings.
    EXPECT_EQ(error_of([&] { reopened.verify(old); }), "Настройки связи: ошибка верификации. ");
    written now(reopened);
    EXPECT_NO_THROW(reopened.verify(now));
    // The address takes four bytes from 20784, first octet first.
    EXPECT_EQ(mem(now, 20784, 4), (bytes{172, 16, 0, 9}));
}

} // namespace

} // namespace general_page_test
} // namespace k77l_test
