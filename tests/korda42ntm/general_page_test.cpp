/*
 * Opens the general settings page on a korda42ntm document, works its controls as a user would and
 * checks both what the page shows and what reaches the document. The document is prepared before
 * the page is built, and edits are looked for in dev.gen() only after commit() or after another
 * page is shown. The validator's records are followed the other way, from a cause number back to
 * the focused field. The two controller commands run against a simulator that starts with the
 * document's modification, so that a test can then make the two differ.
 */
#include "editors/panel_fields.hpp"
#include "family42/pages/general_editor.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k42_test {
namespace general_page_test {

namespace {

namespace win = platform::win;
using record = unit::validator::record;
using ::kit::control_value;
using ::kit::is_checked;
using ::kit::family42::general_editor;

struct general_page : page_driver {
    explicit general_page(korda42ntm& d) : page_driver(d, "general") {}

    // The editor is needed for commit() and is_modified(); the other checks go through the
    // controls, by name or by selector.
    general_editor& page() const { return w.page<general_editor>("general"); }
    std::vector<hl::element> all(const std::string& selector) const { return root().find_all(selector); }
    bool enabled(const std::string& name) const { return named(name).enabled(); }
};

TEST(korda42ntm_general_page, the_bus_protocol_decides_the_line_settings)
{
    korda42ntm dev;
    general_page p(dev);
    EXPECT_EQ(options_of(p.named("net_type")), (std::vector<std::wstring>{L"1=КОРБАС", L"2=MODBUS"}));
    const struct {
        int type;
        bool line;
    } cases[] = {{protocol_type_definition::korbus, false}, {protocol_type_definition::modbus, true}};
    // Both cases run on one page, so the second also shows that leaving KORBUS opens the three
    // line settings again.
    for (const auto& c : cases) {
        p.choose("net_type", c.type);
        for (const char* name : {"net_baud", "net_parity", "net_stopbits"})
            EXPECT_EQ(p.enabled(name), c.line) << c.type << " " << name;
    }
}

TEST(korda42ntm_general_page, a_device_with_one_bus_protocol_offers_it_alone_and_locked)
{
    korda42ntm dev;
    protocol::params pp = dev.params();
    // The set of protocols goes into the document before the page is built; with 2 only MODBUS is
    // offered, and a choice of one is locked.
    pp.set_avail_types(2);
    dev.set_params(pp);
    general_page p(dev);
    EXPECT_EQ(options_of(p.named("net_type")), (std::vector<std::wstring>{L"2=MODBUS"}));
    EXPECT_FALSE(p.enabled("net_type"));
}

TEST(korda42ntm_general_page, dependent_boxes_follow_their_masters_and_keep_their_values)
{
    korda42ntm dev;
    general g = dev.gen();
    // Both boxes start checked and button 1 starts as an enabled toggle, so clearing each master
    // shows whether the dependent value survives being locked.
    g.set_blocks_enabled(true);
    g.set_blocks_confirm_enabled(true);
    g.set_butt(1, {true, true});
    dev.set_gen(g);
    general_page p(dev);
    EXPECT_TRUE(p.enabled("blocks_confirm"));
    p.click("blocks");
    EXPECT_FALSE(p.enabled("blocks_confirm"));
    EXPECT_TRUE(is_checked(p.named("blocks_confirm")));
    // The two lists run in the order of the buttons, so index 1 in both is butt(1). Button 0 was
    // left disabled, which is why its toggle box is locked from the start.
    const auto active = p.all("[name='buttons'] [name='enabled']");
    const auto toggle = p.all("[name='buttons'] [name='tumbler']");
    EXPECT_TRUE(toggle.at(1).enabled());
    EXPECT_FALSE(toggle.at(0).enabled());
    p.click(active.at(1));
    EXPECT_FALSE(toggle.at(1).enabled());
    // Leaving for another page stores the edits without a call of commit(). The locked boxes are
    // stored as they stand: the masters go false, the confirmation and the toggle stay true.
    p.w.show("params");
    EXPECT_FALSE(dev.gen().is_blocks_enabled());
    EXPECT_TRUE(dev.gen().is_blocks_confirm_enabled());
    EXPECT_FALSE(dev.gen().butt(1).is_enabled());
    EXPECT_TRUE(dev.gen().butt(1).is_tumbler());
}

TEST(korda42ntm_general_page, a_delay_scale_change_shows_every_delay_again)
{
    korda42ntm dev;
    general_page p(dev);
    const auto on = p.all("fieldset[name='delays'] input[name='on']");
    const auto scales = p.all("fieldset[name='delays'] widget[name='on']");
    ASSERT_EQ(on.size(), 4u);
    EXPECT_EQ(p.text(on[0]), L"0,3");
    // This value is typed and not committed, so the redraw caused by the scale change must take it
    // from the field and not from the document.
    p.type(on[1], L"7");
    p.choose(scales[0], 5);
    p.view().user_value(scales[0], hl::value(L"5"));
    // The default is three steps of 0.1 s. On the 5 s scale 0.3 s is less than one step, so the
    // field shows 0.
    EXPECT_EQ(p.text(on[0]), L"0");
    EXPECT_EQ(p.text(on[1]), L"7");
    EXPECT_NE(on[0].get_attribute("class").find(L"delay2"), std::wstring::npos);
    p.page().commit();
    EXPECT_TRUE(dev.gen().delays_on()[0].is_coarse());
}

// A delay on the 0.1 s scale runs from 0 to 25,5 with one decimal, typed key by key.
TEST(korda42ntm_general_page, a_delay_takes_one_decimal_up_to_its_maximum)
{
    // Each key is judged against the text it would produce. In "26" the 6 would pass 25,5 and is
    // dropped, leaving 2, or 20 steps; in "255" the last 5 is dropped, leaving 25, or 250 steps;
    // in "2,55" the second decimal is dropped, leaving 25 steps.
    const struct {
        const wchar_t* typed;
        const wchar_t* shown;
        unsigned count; // of 0.1 s steps
    } cases[] = {
        {L"25,5", L"25,5", 255}, {L"2,55", L"2,5", 25}, {L"26", L"2", 20}, {L"255", L"25", 250}, {L"0,7", L"0,7", 7},
    };
    for (const auto& c : cases) {
        korda42ntm dev;
        general_page p(dev);
        hl::element on = p.all("fieldset[name='delays'] input[name='on']").at(2);
        p.click(on);
        // The field is emptied and the caret put at its start, so the default text takes no part
        // in judging the keys.
        on.set_text(L"");
        on.xcall("setSelection", {hl::value(0), hl::value(0)});
        p.view().type_text(c.typed);
        EXPECT_EQ(on.text(), c.shown) << c.typed;
        p.page().commit();
        EXPECT_EQ(dev.gen().delays_on()[2].count(), c.count) << c.typed;
        EXPECT_FALSE(dev.gen().delays_on()[2].is_coarse()) << c.typed;
    }
}

TEST(korda42ntm_general_page, fields_reach_the_model_on_commit_and_records_lead_to_them)
{
    korda42ntm dev;
    general_page p(dev);
    const auto units = p.all("fieldset[name='extra_units'] input");
    ASSERT_EQ(units.size(), 5u);
    p.type(units[1], L"м3/ч");
    // The protocol comes before the baud rate, because KORBUS keeps the line settings locked.
    p.choose("net_type", protocol_type_definition::modbus);
    p.type("net_number", L"12");
    p.choose("net_baud", protocol_baud_definition::b19200);
    p.type("light_value", L"9");
    p.choose("mode", display_mode_definition::pv);
    p.click("reg_setup");
    EXPECT_TRUE(p.page().is_modified());
    p.page().commit();
    const general& g = dev.gen();
    // The five boxes are the units that follow the fixed ones, so the second box is found one past
    // MAX_STD_EU.
    EXPECT_EQ(g.eu(general::MAX_STD_EU + 1), L"м3/ч");
    EXPECT_EQ(g.net_params().type().value(), protocol_type_definition::modbus);
    EXPECT_EQ(g.net_params().addr(), 12);
    EXPECT_EQ(g.net_params().baud().value(), protocol_baud_definition::b19200);
    EXPECT_EQ(g.light_value(), 9u);
    EXPECT_EQ(g.mode().value(), display_mode_definition::pv);
    EXPECT_TRUE(g.is_reg_setup());
    EXPECT_FALSE(p.page().is_modified());

    const struct {
        int cause;
        const char* field;
    } cases[] = {{1, "net_number"}, {2, "light_level"}, {3, "light_delay"}, {4, "mode"}};
    // Another page is shown first, so navigate() has to bring the general page back as well as
    // focus the field.
    p.w.show("params");
    for (const auto& c : cases) {
        ASSERT_TRUE(p.w.ed->navigate(record(record::error, L"", &dev.gen(), c.cause))) << c.cause;
        EXPECT_EQ(p.w.frame().current_page(), &p.w.page_at("general"));
        EXPECT_TRUE(p.named(c.field).get_state(hl::STATE_FOCUS)) << c.field;
    }
    // Cause 0 belongs to no field, and navigate() reports that by returning false.
    EXPECT_FALSE(p.w.ed->navigate(record(record::error, L"", &dev.gen(), 0)));
}

class general_commands : public wintest::loop_test {
protected:
    // The server is built on the controller, so ctl is declared first: it is then constructed
    // before srv and destroyed after it.
    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, sim::wire::pty, 5};
    korda42ntm dev;

    void SetUp() override
    {
        use_simulator(dev, srv);
        // The commands check the controller's type first, so it is given the document's
        // modification.
        ctl.set_mod(dev.mod().raw());
    }
};

TEST_F(general_commands, clearing_asks_first_and_the_commands_run_under_the_progress_window)
{
    general_page p(dev);
    const auto texts = answer_boxes([&] { p.click("clear_archive"); }, {win::IDNO});
    ASSERT_EQ(texts.size(), 1u);
    // The text is compared from the first colon on, which leaves the heading before it out of the
    // check.
    EXPECT_EQ(texts[0].substr(texts[0].find(L": ")),
              L": Все события архива и данные счетчика моточасов будут стёрты.\n\nПродолжить?");
    EXPECT_TRUE(ctl.commands().empty());
    wintest::recorder events;
    EXPECT_EQ(answer_boxes([&] { p.click("clear_archive"); }, {win::IDYES}).size(), 1u);
    // Setting the modification asks nothing: the empty answer list comes back with no box texts.
    EXPECT_TRUE(answer_boxes([&] { p.click("set_contr_modif"); }, {}).empty());
    EXPECT_EQ(ctl.commands().size(), 2u);
    EXPECT_FALSE(events.created.empty()) << "the progress window";
}

TEST_F(general_commands, a_controller_of_another_type_is_refused_with_an_error)
{
    auto raw = dev.mod().raw();
    // One flipped bit in the first modification byte is enough to make the controller another
    // type.
    raw[0] ^= 0x01;
    ctl.set_mod(raw);
    const general before = dev.gen();
    general_page p(dev);
    for (const char* button : {"set_contr_modif", "clear_archive"}) {
        // Clearing asks its question before it meets the controller, so it needs a yes and then an
        // OK for the error. The other button shows the error alone, and in both cases the error is
        // the last text.
        const std::vector<int> answers = std::string(button) == "clear_archive"
                                             ? std::vector<int>{win::IDYES, win::IDOK}
                                             : std::vector<int>{win::IDOK};
        const auto texts = answer_boxes([&] { p.click(button); }, answers);
        ASSERT_EQ(texts.size(), answers.size()) << button;
        EXPECT_NE(texts.back().find(L"Несоответствие типа контроллера"), std::wstring::npos)
            << testing::PrintToString(texts.back());
    }
    EXPECT_TRUE(ctl.commands().empty());
    EXPECT_TRUE(dev.gen() == before);
}

} // namespace

} // namespace general_page_test
} // namespace k42_test
