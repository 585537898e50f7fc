/*
 * Drives the general settings page through its controls and compares three places: the page's own
 * reading, the document and the controller's memory. An edit stays in the page until another page
 * is shown, so page().read() gives the pending settings and dev.gen() the committed ones. The
 * command tests at the end add a simulated controller and answer the message boxes in the order
 * they appear.
 */
#include "editors/panel_fields.hpp"
#include "general_editor.hpp"
#include "page_fixture.hpp"
#include "sim/server.hpp"

#include <gtest/gtest.h>

#include <string>

namespace k77_test {
namespace general_page_test {

namespace {

using ::kit::control_value;
using ::korda77::general_editor;
using record = unit::validator::record;

struct general_page : page_driver {
    explicit general_page(korda77& d) : page_driver(d, "general") {}

    general_editor& page() const { return w.page<general_editor>("general"); }
    // Picks among controls that share a name, counting from 0; at() throws when the page has too
    // few of them, which ends the test instead of using a wrong control.
    hl::element nth(const char* selector, unsigned i) const { return root().find_all(selector).at(i); }
    bool enabled(const std::string& name) const { return named(name).enabled(); }
};

TEST(korda77_general_page, korbus_fixes_the_line_settings)
{
    korda77 dev;
    general_page p(dev);
    p.choose("net_type", int(protocol_type_definition::korbus));
    for (const char* name : {"net_baud", "net_parity", "net_stopbits"})
        EXPECT_FALSE(p.enabled(name)) << name;
    // Going back to Modbus shows that the lock follows the current choice and is not left behind
    // by the first one.
    p.choose("net_type", int(protocol_type_definition::modbus));
    for (const char* name : {"net_baud", "net_parity", "net_stopbits"})
        EXPECT_TRUE(p.enabled(name)) << name;
}

TEST(korda77_general_page, a_cabinet_mount_greys_the_indicator_which_keeps_its_values)
{
    // The mount is part of the modification, so it is set before the page is built on the
    // document.
    korda77 dev = with_mod([](modif& m) { m.set_mount(mount_type(mount_type_definition::box)); });
    general g = dev.gen();
    g.set_light_value(77);
    dev.set_gen(g);
    general_page p(dev);
    for (const char* name : {"light_level", "light_value", "light_delay"})
        EXPECT_FALSE(p.enabled(name)) << name;
    // Read from the greyed control: a commit of this page would otherwise lose the 77 set above.
    EXPECT_EQ(p.page().read().light_value(), 77u);
}

TEST(korda77_general_page, a_scale_change_snaps_every_delay_and_an_empty_value_reads_as_zero)
{
    korda77 dev;
    general_page p(dev);
    const hl::element value = p.nth("fieldset[name='delays'] input[name='on']", 0);
    const hl::element scale = p.nth("fieldset[name='delays'] widget[name='on']", 0);
    p.type(value, L"2,5");
    // On the scale of 5 a delay is a whole number of coarse steps: the 2,5 typed on the finer
    // scale becomes one step, shown as 5 and read as count 1.
    p.view().user_value(scale, hl::value(L"5"));
    EXPECT_EQ(p.text(value), L"5");
    EXPECT_EQ(p.page().read().delays_on()[0].count(), 1u);
    EXPECT_TRUE(p.page().read().delays_on()[0].is_coarse());

    const hl::element off = p.nth("fieldset[name='delays'] input[name='off']", 2);
    p.type(off, L"");
    // The field is left empty on the screen; only the reading turns it into zero.
    EXPECT_EQ(p.text(off), L"");
    EXPECT_EQ(p.page().read().delays_off()[2].count(), 0u);
}

TEST(korda77_general_page, the_settings_reach_the_model_on_commit_only)
{
    korda77 dev;
    general_page p(dev);
    // The extra units start at index 17, so the second box, number 1 here, edits unit 18.
    p.type(p.nth("fieldset[name='extra_units'] input", 1), L"кПа");
    p.type("net_number", L"7");
    p.click("blocks");
    EXPECT_TRUE(p.page().is_modified());
    EXPECT_EQ(dev.gen().eu(18), L"");
    // Showing another page is what commits: until this call the document still has the empty unit
    // checked above.
    p.w.show("params");
    EXPECT_EQ(dev.gen().eu(18), unit::korstr(L"кПа"));
    EXPECT_EQ(dev.gen().net_params().addr(), 7u);
    EXPECT_FALSE(dev.gen().is_blocks_enabled());
}

// A controller read into a new document whose exchange parameters and own link name a port of
// this computer: the page's edits keep the link's port and time-out, which the controller's block
// does not hold, and the document names no other port.
TEST(korda77_general_page, a_document_read_from_the_controller_keeps_its_ports_through_the_page)
{
    korda77 const written = rich_config();
    memory_controller c(written.raw_mod());
    written.write(c);

    korda77 fresh;
    protocol::params exchange = fresh.params();
    exchange.set_portname(L"ttyUSB3");
    fresh.set_params(exchange);
    general g = fresh.gen();
    protocol::params own = g.net_params();
    own.set_portname(L"ttyUSB3");
    own.set_timeout(900);
    g.set_net_params(own);
    fresh.set_gen(g);
    // The read goes into a clone that is given the same exchange parameters, and the checks below
    // look at the clone, not at fresh.
    std::unique_ptr<device> const copy = fresh.clone();
    copy->set_params(fresh.params());
    copy->read(c);
    korda77& back = dynamic_cast<korda77&>(*copy);
    // Proves that the controller's block did reach the document. Without it the port and time-out
    // could seem kept merely because nothing was read.
    ASSERT_EQ(back.gen().net_params().addr(), written.gen().net_params().addr());
    {
        // The block closes the page before the document is examined, so what is checked is what
        // the commit left in it.
        general_page p(back);
        // Opening the page on settings just read must not count as an edit, though the block from
        // the controller has no port or time-out.
        EXPECT_FALSE(p.page().is_modified());
        p.type("net_number", L"7");
        p.w.show("params");
    }
    EXPECT_EQ(back.gen().net_params().addr(), 7u);
    EXPECT_EQ(back.gen().net_params().portname(), L"ttyUSB3");
    EXPECT_EQ(back.gen().net_params().timeout(), 900u);
    EXPECT_EQ(back.params().portname(), L"ttyUSB3");
    std::string const text = document(back);
    // Seven characters are skipped to reach the value, and eight are compared so that the closing
    // quote is included: a longer name such as ttyUSB31 would fail.
    for (std::size_t at = text.find(" port=\""); at != std::string::npos; at = text.find(" port=\"", at + 1))
        EXPECT_EQ(text.substr(at + 7, 8), "ttyUSB3\"");

    // The address is byte 0 of the port block at 1834.
    back.write(c);
    EXPECT_EQ(mem(c, 1834, 1), bytes{7});
}

TEST(korda77_general_page, a_record_focuses_the_field_of_its_cause)
{
    korda77 dev;
    // One window serves all the causes, so each record has to move the focus away from the field
    // of the one before.
    editor_window w(dev);
    const struct {
        int cause;
        const char* field;
    } cases[] = {{1, "net_number"}, {2, "light_level"}, {3, "light_value"}, {4, "light_delay"}};
    for (const auto& c : cases) {
        unit::validator v(dev);
        // The record carries the address of the document's own general unit, together with the
        // cause that selects the field.
        v.add(record(record::error, L"", &dev.gen(), c.cause));
        ASSERT_TRUE(w.ed->navigate(*v.begin())) << c.cause;
        EXPECT_EQ(w.frame().current_page(), w.frame().pages()[4].get());
        EXPECT_TRUE(
            w.page_root("general").find_first("[name='" + std::string(c.field) + "']").get_state(hl::STATE_FOCUS));
    }
    unit::validator v(dev);
    // Cause 9 belongs to no field of the page, and navigate reports that by returning false.
    v.add(record(record::error, L"", &dev.gen(), 9));
    EXPECT_FALSE(w.ed->navigate(*v.begin()));
}

// The commands against a simulated controller on a pseudo-terminal.
class general_commands : public wintest::loop_test {
protected:
    // Declared before srv, which is built from it: members are constructed in this order and
    // destroyed in reverse.
    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, sim::wire::pty, 5};
    korda77 dev;

    void SetUp() override
    {
        page_checks::use_simulator(dev, srv);
        // The simulator starts with the document's modification, so a command is refused only
        // after a test changes it.
        ctl.set_mod(dev.raw_mod());
    }
};

TEST_F(general_commands, clearing_the_archive_asks_first_and_checks_the_controller)
{
    general_page p(dev);
    const auto no = answer_boxes([&] { p.click("clear_archive"); }, {platform::win::IDNO});
    ASSERT_EQ(no.size(), 1u);
    EXPECT_NE(no[0].find(L"Все события архива и данные счетчика моточасов будут стёрты."), std::wstring::npos);
    EXPECT_TRUE(ctl.commands().empty()) << "no is answered: nothing is sent";

    auto raw = dev.raw_mod();
    // One changed byte makes the controller another type. It goes both into the simulator's
    // setting and into its memory at modif::ADDR, so that the two agree.
    raw[0] = 0x4B;
    ctl.set_mod(raw);
    ctl.set_memory(modif::ADDR, raw);
    // Two boxes are expected: the question, answered yes, and then the message about the type,
    // which ends the command before anything is sent.
    const auto other = answer_boxes([&] { p.click("clear_archive"); }, {platform::win::IDYES, platform::win::IDOK});
    ASSERT_EQ(other.size(), 2u);
    EXPECT_NE(other[1].find(L"Несоответствие типа контроллера"), std::wstring::npos);
    EXPECT_TRUE(ctl.commands().empty());

    ctl.set_mod(dev.raw_mod());
    ctl.set_memory(modif::ADDR, dev.raw_mod());
    answer_boxes([&] { p.click("clear_archive"); }, {platform::win::IDYES});
    // The count covers the whole test, so the single command also confirms that neither earlier
    // attempt sent one.
    EXPECT_EQ(ctl.commands().size(), 1u);
}

} // namespace

} // namespace general_page_test
} // namespace k77_test
