// The page "Общие" of a КОРДА-77.ЛМ configuration driven as the user does, its commands against
// the controller simulator.
#include "editors/port_fields.hpp"
#include "family46/pages/general_editor.hpp"
#include "page_fixture.hpp"
#include "sim/server.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace k77lm_test {
namespace general_page_test {

namespace {

using general_editor = kit::family46::basic_general_editor<korda77lm>;

struct general_page : page_driver {
    explicit general_page(korda77lm& d) : page_driver(d, "general") {}

    // The editor is looked up again on each call, so the tests hold no pointer to it between
    // steps.
    general_editor& page() const { return w.page<general_editor>("general"); }
    // The values of a drop-down's options.
    std::vector<int> values(std::string const& list) const
    {
        std::vector<int> v;
        // The values keep the order of the list, which lets a test check the first option. stoi
        // throws on an option without a numeric value, so such an option ends the test with an
        // exception.
        for (hl::element const& o : named(list).find_all("option"))
            v.push_back(std::stoi(o.get_attribute("value")));
        return v;
    }
};

TEST(korda77lm_general_page, every_field_reaches_its_setting_on_commit)
{
    korda77lm d;
    d.inps()[0][2]->set_enabled(true);
    // The sound list offers an output only if it is enabled, so output index 2 is switched on
    // before the page opens: its number there is 123 + 2 = 125. The acknowledge channel 3 is input
    // index 2 counted from 1.
    d.outs()[2].set_enabled(true);
    general g = d.gen();
    // These two settings have no field on the page. They are set beforehand, so that a commit
    // which built the settings from the page's fields alone would be noticed.
    g.set_double_msch(true);
    g.set_real_measure(true);
    d.set_gen(g);
    network_settings const net = d.net();
    general_page p(d);
    p.type("light_level", L"7");
    p.type("light_delay", L"15");
    // A click flips a check box, so the checks after the commit expect the opposite of a default
    // value and not a fixed true or false.
    p.click("time_wrap");
    p.click("key_sound_off");
    p.choose("ack_chan", 3);
    p.choose("sound_chan", 125);
    EXPECT_TRUE(p.page().is_modified());
    p.page().commit();
    general const& got = d.gen();
    EXPECT_EQ(got.light_level(), 7u);
    EXPECT_EQ(got.light_delay(), 15u);
    EXPECT_EQ(got.is_time_wrap(), !general().is_time_wrap());
    EXPECT_EQ(got.key_sound_off(), !general().key_sound_off());
    EXPECT_EQ(got.ack_chan(), 3u);
    EXPECT_EQ(got.sound_chan(), 125u);
    // What the page does not show passes through.
    EXPECT_TRUE(got.is_double_msch());
    EXPECT_TRUE(got.is_real_measure());
    EXPECT_TRUE(got.net() == net);
    EXPECT_FALSE(p.page().is_modified());
    // The committed values must also pass validation, so both chosen channels are ones the
    // document accepts.
    EXPECT_EQ(records(d), std::vector<std::string>{});
}

TEST(korda77lm_general_page, the_channel_lists_hold_discrete_inputs_and_channels_and_enabled_outputs)
{
    korda77lm d;
    modif m = d.mod();
    m.set_ext_inp(0, ext_kind(9));
    d.set_mod(m);
    // Enabled, so that its absence from the list comes from its kind and not from its being off.
    // It is the first expansion input: zero-based id 50, hence number 51 in the check below.
    d.inps()[5][0]->set_enabled(true);
    general_page p(d);
    std::vector<int> const ack = p.values("ack_chan");
    ASSERT_FALSE(ack.empty());
    EXPECT_EQ(ack.front(), 0) << "нет";
    // Board inputs 1-24 and the buttons; a current input without emulation is not discrete.
    EXPECT_NE(std::find(ack.begin(), ack.end(), 1), ack.end());
    // 49 is the first input after the four groups of twelve: 4 * 12 + 1.
    EXPECT_NE(std::find(ack.begin(), ack.end(), 49), ack.end());
    EXPECT_EQ(std::find(ack.begin(), ack.end(), 51), ack.end());
    std::vector<int> const sound = p.values("sound_chan");
    ASSERT_FALSE(sound.empty());
    EXPECT_EQ(sound.front(), 0);
    // Output index o has the number 123 + o. The comparison works both ways: an enabled output
    // must be listed and a disabled one must be missing.
    for (unsigned o = 0; o < d.outs().size(); ++o)
        EXPECT_EQ(std::find(sound.begin(), sound.end(), int(123 + o)) != sound.end(), d.outs()[o].is_enabled()) << o;
}

TEST(korda77lm_general_page, the_lock_without_password_follows_the_locks)
{
    struct {
        bool blocks, confirm;
    } const cases[] = {{true, true}, {false, true}, {false, false}};
    for (auto const& c : cases) {
        SCOPED_TRACE(c.blocks);
        korda77lm d;
        general g = d.gen();
        g.set_blocks_enabled(c.blocks);
        g.set_blocks_confirm_enabled(c.confirm);
        d.set_gen(g);
        general_page p(d);
        EXPECT_EQ(p.disabled(p.named("blocks_confirm")), !c.blocks);
        EXPECT_EQ(kit::is_checked(p.named("blocks_confirm")), c.confirm) << "kept while greyed";
        // The click reverses the lock, so the greying expected after it is the opposite of the one
        // before. With blocks true the box starts active and ends greyed.
        p.click("blocks");
        EXPECT_EQ(p.disabled(p.named("blocks_confirm")), c.blocks);
        // The commit happens with the lock reversed. In the first case the password box is greyed
        // by then, and its tick must still be stored.
        p.page().commit();
        EXPECT_EQ(d.gen().is_blocks_confirm_enabled(), c.confirm);
    }
}

TEST(korda77lm_general_page, a_read_only_document_shows_the_report_section)
{
    korda77lm d;
    general_page p(d);
    p.w.ed->set_readonly(true);
    // The refresh comes after the switch to read-only and before the checks, so that they look at
    // the page in its new state.
    p.w.ed->refresh();
    EXPECT_FALSE(p.shown(p.find(".editor")));
    EXPECT_TRUE(p.shown(p.find(".view")));
    // Finding a setting's caption shows that the report has been filled in, not merely made
    // visible.
    EXPECT_NE(p.find(".view").text().find(L"Яркость"), std::wstring::npos);
}

// The commands against a simulated controller on a pseudo-terminal.
class general_commands : public wintest::loop_test {
protected:
    // The server is built on the controller, so the controller is declared first; members are
    // destroyed in reverse order, and the server goes before what it serves.
    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, sim::wire::pty, 5};
    korda77lm dev;

    void SetUp() override
    {
        page_checks::use_simulator(dev, srv);
        // The simulated controller takes the device's own modification, so the two sides agree
        // before a command is sent.
        ctl.set_mod(dev.raw_mod());
    }
};

TEST_F(general_commands, clearing_the_archive_asks_first)
{
    general_page p(dev);
    // The page's only commands: no accounting or trend data to clear.
    std::vector<std::string> commands;
    // The names are gathered in page order, so the comparison fixes the order of the buttons as
    // well as their set.
    for (hl::element const& b : p.find(".actions").find_all("button"))
        commands.push_back(utf8(b.get_attribute("name")));
    EXPECT_EQ(commands, (std::vector<std::string>{"set_contr_modif", "clear_archive"}));
    auto const no = answer_boxes([&] { p.click("clear_archive"); }, {platform::win::IDNO});
    ASSERT_EQ(no.size(), 1u);
    EXPECT_NE(no[0].find(L"Все события архива и данные счетчика моточасов будут стёрты.\n\nПродолжить?"),
              std::wstring::npos);
    EXPECT_TRUE(ctl.commands().empty()) << "no is answered: nothing is sent";
    // The list was empty after the refusal, so the single entry expected now comes from this
    // click, and yes sends one request and not several.
    answer_boxes([&] { p.click("clear_archive"); }, {platform::win::IDYES});
    EXPECT_EQ(ctl.commands(), std::vector<unsigned>{0xE6}) << "the archive clearing request";
}

TEST_F(general_commands, setting_the_modification_tells_the_controller_and_waits_for_it)
{
    general_page p(dev);
    // No answer is prepared because the command asks nothing. An empty list of boxes also means
    // that no error was shown.
    auto const boxes = answer_boxes([&] { p.click("set_contr_modif"); }, {});
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(ctl.commands(), std::vector<unsigned>{0xE4}) << "the request to store the modification";
    EXPECT_TRUE(dev.gen() == general());
}

// A controller that cannot be reached: each command shows the error over the page and leaves the
// settings and the page as they were.
TEST_F(general_commands, a_command_that_fails_shows_its_error_and_changes_nothing)
{
    protocol::params link = dev.params();
    // A path that cannot be opened makes each command fail at the link. Its last part is looked
    // for in the error box, which proves that the message names the port.
    link.set_portname(L"/nonexistent/ordik-tty");
    dev.set_params(link);
    general_page p(dev);
    // The value is typed but not committed: it lives in the page alone. That separates the two
    // later checks, 9 in the field and default settings in the device.
    p.type("light_level", L"9");
    struct {
        char const* button;
        // One answer for each box, in the order they appear. Storing the modification shows the
        // error alone; clearing the archive asks first, then shows the error.
        std::vector<int> answers;
    } const cases[] = {
        {"set_contr_modif", {platform::win::IDOK}},
        {"clear_archive", {platform::win::IDYES, platform::win::IDOK}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.button);
        auto const boxes = answer_boxes([&] { p.click(c.button); }, c.answers);
        // The count is asserted before the last box is taken, since back() on an empty list is
        // undefined.
        ASSERT_EQ(boxes.size(), c.answers.size());
        EXPECT_NE(boxes.back().find(L"ordik-tty"), std::wstring::npos) << utf8(boxes.back());
        EXPECT_TRUE(dev.gen() == general());
        EXPECT_EQ(kit::field_int(p.named("light_level")), 9) << "the page keeps what was typed";
    }
    // The simulator is still running, so an empty list shows that no command reached it by its own
    // link.
    EXPECT_TRUE(ctl.commands().empty());
}

} // namespace

} // namespace general_page_test
} // namespace k77lm_test
