/*
 * Drives the general settings page of a device through page_driver, entering values as a user
 * would and then reading dev.gen(). Edits reach the device when p.w.show() moves to another tab,
 * so a test leaves the page before it checks the model. Questions are met by answer_boxes(), which
 * runs an action, presses the given buttons and returns the texts shown. The last tests connect
 * the device to a simulated controller and look at the commands that arrived there.
 */
#include "editors/panel_fields.hpp"
#include "family53/pages/general_editor.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k53_test {
namespace general_page_test {

namespace {

namespace win = platform::win;
using ::kit::control_value;
using ::kit::family53::general_editor;

struct general_page : page_driver {
    // The device is held by reference, so the page changes the test's own object, which must
    // outlive this driver.
    explicit general_page(korda53_2ln& d) : page_driver(d, "general") {}

    general_editor& page() const { return w.page<general_editor>("general"); }
    hl::element nth(const std::string& selector, unsigned i) const { return root().find_all(selector).at(i); }
    // The button rows repeat the same field names, so a field is found by its place among the
    // matches. That place equals the row only while every row has the field exactly once.
    hl::element button_field(const char* name, unsigned row) const
    {
        return nth("[name='buttons'] [name='" + std::string(name) + "']", row);
    }
    // Goes through the view's user input, since the tests count on the page reacting to it:
    // dependent fields switch, texts are cut and the page becomes modified.
    void set(const hl::element& e, const hl::value& v) const { view().user_value(e, v); }
    void check(const std::string& name, bool on) const { set(named(name), hl::value(on)); }
};

TEST(korda53_general_page, what_the_user_enters_reaches_the_device_when_the_tab_is_left)
{
    korda53_2ln dev = rich_config();
    add_rich_settings(dev);
    // Taken before the page opens, to show later that saving the page leaves the network settings
    // alone.
    const network_settings net = dev.net();
    general_page p(dev);
    EXPECT_FALSE(p.page().is_modified());

    p.set(p.nth("[name='extra_units'] input", 4), hl::value(L"км/ч"));
    // The unit is chosen before the number, because 300 does not fit the fine unit. In steps of 5
    // it is stored as a count of 60, while 2,5 below is stored in tenths as 25.
    p.set(p.nth("[name='delays'] [name='on_scale']", 1), hl::value(L"5"));
    p.set(p.nth("[name='delays'] [name='on']", 1), hl::value(L"300"));
    p.set(p.nth("[name='delays'] [name='off']", 3), hl::value(L"2,5"));
    p.choose("shift_begin", 73);
    p.choose("shift_duration", 12);
    p.set(p.named("light_level"), hl::value(9));
    p.set(p.named("light_delay"), hl::value(45));
    p.check("blocks", true);
    p.check("blocks_confirm", false);
    p.check("thick_trends", false);
    // The button is enabled before its mode is chosen, as the mode list is disabled until then.
    p.set(p.button_field("enabled", 0), hl::value(true));
    p.choose("mode", 0);
    p.set(p.button_field("enabled", 2), hl::value(true));
    p.set(p.button_field("text", 2), hl::value(L"НАСОС"));
    EXPECT_TRUE(p.page().is_modified());

    // Leaving the tab is what stores the edits; up to here the device is unchanged.
    p.w.show("params");
    const general& g = dev.gen();
    // The fifth extra unit field, index 4, is unit 21 of the model.
    EXPECT_EQ(g.eu(21), L"км/ч");
    EXPECT_EQ(g.delays_on()[1].count(), 60);
    EXPECT_TRUE(g.delays_on()[1].is_coarse());
    EXPECT_EQ(g.delays_off()[3].count(), 25);
    EXPECT_EQ(g.shift_start(), 73);
    EXPECT_EQ(g.shift_len(), 12u);
    EXPECT_EQ(g.light_level(), 9u);
    EXPECT_EQ(g.light_delay(), 45u);
    EXPECT_TRUE(g.is_blocks_enabled());
    EXPECT_FALSE(g.is_blocks_confirm_enabled());
    EXPECT_FALSE(g.is_thick_trends());
    EXPECT_EQ(g.ack_chan(), 49u) << "a channel the list does not offer is kept";
    EXPECT_EQ(g.sound_chan(), 342u);
    EXPECT_TRUE(g.butt(0).is_enabled());
    EXPECT_EQ(g.butt(0).mode().value(), button_mode_definition::dscreen);
    EXPECT_TRUE(g.butt(2).is_enabled());
    EXPECT_EQ(g.butt(2).text(), unit::korstr(L"НАСОС"));
    EXPECT_EQ(g.butt(2).mode().value(), button_mode_definition::custom);
    // What the page does not show stays as it was.
    EXPECT_TRUE(g.net() == net);
    // Coming back fills the fields from the stored values, and that must not count as an edit.
    p.w.show("general");
    EXPECT_FALSE(p.page().is_modified());
}

TEST(korda53_general_page, fields_follow_the_firmware_and_each_other)
{
    // The firmwares stand around two gates: real_measure and double_msch open at 1.03, while
    // ack_chan and sound_chan are still closed there and open by 1.11.
    const struct {
        firmware_version ver;
        bool tcp, sntp;
    } cases[] = {
        {::korda53_2ln::firmware::v1_02, false, false},
        {::korda53_2ln::firmware::v1_03, true, false},
        {::korda53_2ln::firmware::v1_11, true, true},
    };
    for (const auto& c : cases) {
        korda53_2ln dev = of_version(c.ver);
        general_page p(dev);
        EXPECT_EQ(p.named("real_measure").enabled(), c.tcp) << c.ver.str();
        EXPECT_EQ(p.named("double_msch").enabled(), c.tcp) << c.ver.str();
        EXPECT_EQ(p.named("ack_chan").enabled(), c.sntp) << c.ver.str();
        EXPECT_EQ(p.named("sound_chan").enabled(), c.sntp) << c.ver.str();
    }
    korda53_2ln dev;
    general_page p(dev);
    EXPECT_TRUE(p.named("blocks_confirm").enabled());
    p.check("blocks", false);
    EXPECT_FALSE(p.named("blocks_confirm").enabled());
    p.check("blocks", true);
    EXPECT_TRUE(p.named("blocks_confirm").enabled());
    // Button А: its mode and its fields only while enabled; "Двойной экран" leaves no text.
    EXPECT_FALSE(p.named("mode").enabled());
    p.set(p.button_field("enabled", 0), hl::value(true));
    EXPECT_TRUE(p.named("mode").enabled());
    // Mode 0 is the double screen, which takes the text and the tumbler away from this button; the
    // next button keeps its own fields.
    p.choose("mode", 0);
    EXPECT_FALSE(p.button_field("text", 0).enabled());
    EXPECT_FALSE(p.button_field("tumbler", 0).enabled());
    p.set(p.button_field("enabled", 1), hl::value(true));
    EXPECT_TRUE(p.button_field("text", 1).enabled());
    // A tumbler holds 16 characters: a longer text is cut, and clearing it allows 24 again.
    p.set(p.button_field("text", 1), hl::value(L"АБВГДЕЖЗИКЛМНОПРСТУ"));
    p.set(p.button_field("tumbler", 1), hl::value(true));
    EXPECT_EQ(control_value(p.button_field("text", 1)).to_string(), L"АБВГДЕЖЗИКЛМНОПР");
    EXPECT_EQ(p.button_field("text", 1).get_attribute("maxlength"), L"16");
    p.set(p.button_field("tumbler", 1), hl::value(false));
    EXPECT_EQ(p.button_field("text", 1).get_attribute("maxlength"), L"24");
    // Of the 19 characters entered 16 are left, and raising the limit again does not bring the
    // other three back.
    EXPECT_EQ(control_value(p.button_field("text", 1)).to_string(), L"АБВГДЕЖЗИКЛМНОПР");
    // A delay is put right to its unit.
    const hl::element on = p.nth("[name='delays'] [name='on']", 0),
                      scale = p.nth("[name='delays'] [name='on_scale']", 0);
    p.set(scale, hl::value(L"5"));
    p.set(on, hl::value(L"12"));
    // Setting the unit again makes the page correct the number: 12 is no multiple of 5 and becomes
    // 10.
    p.set(scale, hl::value(L"5"));
    EXPECT_EQ(control_value(on).to_string(), L"10");
    // Comparing with 0 asks that the class begin with delay2, not merely contain it.
    EXPECT_EQ(on.get_attribute("class").find(L"delay2"), 0u);
}

TEST(korda53_general_page, a_number_field_marks_a_text_out_of_range_or_beyond_its_digits)
{
    korda53_2ln dev;
    general_page p(dev);
    const hl::element on = p.nth("[name='delays'] [name='on']", 0);
    // The marked texts are one above the range, one with too many decimal digits and one below
    // zero. The final 0 follows a marked text, so it also shows that the mark is removed again.
    const struct {
        const wchar_t* text;
        bool invalid;
    } cases[] = {{L"2,5", false}, {L"25,6", true}, {L"0,000001", true}, {L"-1", true}, {L"0", false}};
    for (const auto& c : cases) {
        p.set(on, hl::value(std::wstring(c.text)));
        EXPECT_EQ(on.get_attribute("invalid") == L"true", c.invalid) << testing::PrintToString(std::wstring(c.text));
    }
    // A disabled field is never marked.
    p.set(on, hl::value(std::wstring(L"99")));
    ::korda53_2ln::enable(on, false);
    // This is as far out of range as the 99 before it, so only the disabled state can keep the
    // mark away.
    p.set(on, hl::value(std::wstring(L"98")));
    EXPECT_FALSE(on.has_attribute("invalid"));
}

TEST(korda53_general_page, alarm_doubling_lists_discrete_inputs_and_outputs_in_use)
{
    korda53_2ln dev = rich_config();
    // One output and one discrete external channel are put in use, so that each list has an entry
    // to show.
    dev.outs()[0][0].set_enabled(true);
    dev.exts()[0].set_devnum(3);
    dev.exts()[0].set_type(extern_chan_type(extern_chan_type_definition::discrete));
    // The settings are changed in a copy and put back with set_gen().
    general g = dev.gen();
    g.set_ack_chan(1000);
    dev.set_gen(g);
    general_page p(dev);
    const auto ack = options_of(p.named("ack_chan"));
    ASSERT_FALSE(ack.empty());
    EXPECT_EQ(ack.front(), L"0=нет");
    for (const auto& o : ack)
        EXPECT_EQ(o.find(L"01.01"), std::wstring::npos) << "an analog input is no button";
    // Only the number is compared, as the name follows it. The first external channel is 213,
    // since the last of the 128 is 340.
    EXPECT_NE(std::find_if(ack.begin(), ack.end(), [](const std::wstring& o) { return o.rfind(L"213=", 0) == 0; }),
              ack.end());
    const auto sound = options_of(p.named("sound_chan"));
    // The list holds the "none" entry and the single enabled output, number 341.
    EXPECT_EQ(sound.size(), 2u);
    EXPECT_EQ(sound[1].substr(0, 4), L"341=");
}

TEST(korda53_general_page, the_double_scheme_box_asks_before_schemes_go_and_commit_cuts_them)
{
    korda53_2ln dev = of_version(::korda53_2ln::firmware::v2_11);
    // Doubled schemes allow only four, so with six the last two, at indexes 4 and 5, have to be
    // named in the question.
    dev.mschs().resize(6);
    general_page p(dev);
    const hl::element box = p.named("double_msch");
    auto texts = answer_boxes([&] { p.click(box); }, {win::IDNO});
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(L"Количество мнемосхем будет уменьшено до 4\nБудут удалены: " + dev.mschs()[4].name()
                            + L", " + dev.mschs()[5].name() + L"\nПродолжить?"),
              std::wstring::npos)
        << testing::PrintToString(texts[0]);
    // After "no" the box must be back as it was, so that the second click asks again.
    EXPECT_FALSE(control_value(box).get(false));
    texts = answer_boxes([&] { p.click(box); }, {win::IDYES});
    EXPECT_TRUE(control_value(box).get(false));
    EXPECT_EQ(dev.mschs().size(), 6u) << "nothing changes before the commit";
    // The question was already answered at the click, so no box is expected while the tab is left.
    p.w.show("params");
    EXPECT_EQ(dev.mschs().size(), 4u);
    EXPECT_TRUE(dev.gen().is_double_msch());
}

// The schemes shrink only when the layout the firmware uses changes, and only after the question.
TEST(korda53_general_page, schemes_stay_while_the_firmware_keeps_their_layout)
{
    korda53_2ln dev = of_version(::korda53_2ln::firmware::v1_02);
    general g = dev.gen();
    g.set_double_msch(true);
    dev.set_gen(g);
    dev.mschs().resize(6);
    {
        // This page lives in a block of its own, so that it is gone before dev is assigned anew
        // below.
        general_page p(dev);
        EXPECT_TRUE(control_value(p.named("double_msch")).get(false));
        EXPECT_FALSE(p.page().is_modified());
        // An empty list of answers together with an empty result means that no question may
        // appear: this firmware does not use the flag, so its layout stays the same and all six
        // schemes remain.
        EXPECT_EQ(answer_boxes([&] { p.w.show("params"); }, {}), std::vector<std::wstring>{});
        EXPECT_EQ(dev.mschs().size(), 6u);
        EXPECT_TRUE(dev.gen().is_double_msch()) << "the stored flag stays for a newer firmware";
    }

    // A pasted setting that doubles the schemes asks at the commit; "no" keeps the device's flag.
    dev = of_version(::korda53_2ln::firmware::v2_11);
    dev.mschs().resize(6);
    general_page p(dev);
    general doubled = dev.gen();
    doubled.set_double_msch(true);
    // Pasting does not go through the click on the box, so the question is still open and comes
    // when the tab is left.
    p.page().paste(doubled);
    auto texts = answer_boxes([&] { p.w.show("params"); }, {win::IDNO});
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(L"Количество мнемосхем будет уменьшено до 4"), std::wstring::npos);
    EXPECT_EQ(dev.mschs().size(), 6u);
    EXPECT_FALSE(dev.gen().is_double_msch());
    // After the refusal the same paste is repeated on the same device, now with "yes", and only
    // then do the schemes drop to four and the flag get stored.
    p.w.show("general");
    p.page().paste(doubled);
    texts = answer_boxes([&] { p.w.show("params"); }, {win::IDYES});
    EXPECT_EQ(texts.size(), 1u);
    EXPECT_EQ(dev.mschs().size(), 4u);
    EXPECT_TRUE(dev.gen().is_double_msch());
}

TEST(korda53_general_page, read_only_shows_the_report_and_records_lead_to_their_fields)
{
    korda53_2ln dev;
    general_page p(dev);
    // The cause alone picks the field once the record's source is the general settings.
    const struct {
        int cause;
        const char* field;
    } causes[] = {{0, "light_level"}, {1, "light_delay"}, {2, "ack_chan"}, {3, "sound_chan"}};
    for (const auto& c : causes) {
        EXPECT_TRUE(
            p.page().navigate(unit::validator::record(unit::validator::record::error, L"", &dev.gen(), c.cause)));
        EXPECT_TRUE(p.named(c.field).get_state(hl::STATE_FOCUS)) << c.field;
    }
    // An unknown cause is declined even with the right source, and so is a known cause with
    // another source.
    EXPECT_FALSE(p.page().navigate(unit::validator::record(unit::validator::record::error, L"", &dev.gen(), 4)));
    EXPECT_FALSE(p.page().navigate(unit::validator::record(unit::validator::record::error, L"", &dev.mod(), 0)));

    // The refresh applies the new state: the editor is hidden and a report with some text takes
    // its place.
    p.w.ed->set_readonly(true);
    p.w.ed->refresh();
    EXPECT_EQ(p.find(".editor").get_style_attribute("display"), L"none");
    EXPECT_EQ(p.find(".view").get_style_attribute("display"), L"block");
    EXPECT_FALSE(p.find(".view").text().empty());
}

// The commands that act on the simulated controller at once.
class general_commands : public wintest::loop_test {
protected:
    // Declared before the server, which is built on it and so is destroyed first.
    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, sim::wire::pty, 5};
    korda53_2ln dev;

    void SetUp() override
    {
        // The device is pointed at the simulator, and the controller gets the device's own
        // modification, because a command to a controller of another type is refused.
        use_simulator(dev, srv);
        ctl.set_mod(dev.mod().raw(true));
    }
};

TEST_F(general_commands, questions_come_first_and_yes_runs_the_command_under_the_progress_window)
{
    general_page p(dev);
    const struct {
        const char* button;
        std::wstring question;
    } cases[] = {
        {"clear_archive", L": Все события архива и данные счетчика моточасов будут стёрты.\n\nПродолжить?"},
        {"clear_calc", L"Очистка хозучёта: Все данные хозучёта будут стёрты.\n\nПродолжить?"},
    };
    // The first round answers "no" everywhere, and the controller must then have received nothing.
    for (const auto& c : cases) {
        const auto texts = answer_boxes([&] { p.click(c.button); }, {win::IDNO});
        ASSERT_EQ(texts.size(), 1u);
        // Only the text from the first ": " on is compared, because the first case gives no
        // heading before it.
        EXPECT_EQ(texts[0].substr(texts[0].find(L": ")), c.question.substr(c.question.find(L": ")));
    }
    EXPECT_TRUE(ctl.commands().empty());
    // Started after the refused round, so the windows of that round are not counted.
    wintest::recorder events;
    for (const auto& c : cases)
        EXPECT_EQ(answer_boxes([&] { p.click(c.button); }, {win::IDYES}).size(), 1u) << c.button;
    // This command asks nothing. It is the third to arrive, after the two confirmed above.
    EXPECT_TRUE(answer_boxes([&] { p.click("set_contr_modif"); }, {}).empty());
    EXPECT_EQ(ctl.commands().size(), 3u);
    EXPECT_FALSE(events.created.empty()) << "the progress window";
}

TEST_F(general_commands, a_controller_of_another_type_is_refused_with_an_error)
{
    modif other = dev.mod();
    auto raw = other.raw(true);
    // Flipping one bit of the first byte is enough to make the controller's type differ from the
    // device's.
    raw[0] ^= 0x01;
    ctl.set_mod(raw);
    general_page p(dev);
    const auto texts = answer_boxes([&] { p.click("set_contr_modif"); }, {win::IDOK});
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(L"Несоответствие типа контроллера"), std::wstring::npos)
        << testing::PrintToString(texts[0]);
    // The type is checked before anything is sent, so the controller has seen no command.
    EXPECT_TRUE(ctl.commands().empty());
}

} // namespace

} // namespace general_page_test
} // namespace k53_test
