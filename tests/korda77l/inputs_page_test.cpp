// The page "Входы" of a КОРДА-77.М document.
#include "family77/pages/delay_text.hpp"
#include "korda77l/signal_inputs_editor.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k77l_test {
namespace inputs_page_test {

namespace {

using ::kit::family77::format_delay;
using ::korda77l::signal_input;
using ::korda77l::signal_inputs_editor;

// The tests choose inputs in the page's list, edit the fields of the one shown and check the
// document's inputs. List entries are keyed by the index from 0, while captions count from 1, so
// entry 4 is "Вход 5". Edits stay in the panel until another input or page is chosen, so many
// tests select a second input just to have the first one written. Settings that a page must show
// from the start are put into the document before the page is created.
struct inputs_page : page_driver {
    explicit inputs_page(korda77l& d) : page_driver(d, "inputs") {}

    signal_inputs_editor& page() const { return w.page<signal_inputs_editor>("inputs"); }
    bool panel_shown() const { return shown(find(".editor")); }
    std::vector<int> keys() const
    {
        std::vector<int> out;
        for (const hl::element& o : find(".nav").find_all("option"))
            out.push_back(std::stoi(o.get_attribute("value")));
        return out;
    }
};

// Each ex module brings twelve inputs, so the first count decides the length of the list: 0, 12 or
// 24 entries for 0, 1 or 2 modules. The lamp type stays 0.
korda77l with_boards(unsigned ex, unsigned us)
{
    korda77l d;
    d.set_mod(modif_of(0, ex, us));
    return d;
}

TEST(korda77l_inputs_page, lists_twelve_inputs_a_module_with_the_enabled_in_bold)
{
    for (unsigned boards : {0u, 1u, 2u}) {
        SCOPED_TRACE(boards);
        korda77l dev = with_boards(boards, 0);
        if (boards > 0)
            dev.inps()[boards * 12 - 1].set_enabled(false);
        inputs_page p(dev);
        EXPECT_EQ(p.keys().size(), boards * 12);
        // The page opens on the first input, with none to show no panel.
        EXPECT_EQ(p.panel_shown(), boards > 0);
        // Without modules there is no entry to look up, so the checks of single entries are left
        // out.
        if (boards == 0)
            continue;
        EXPECT_EQ(p.find("h1.caption").text(), L"Вход 1");
        EXPECT_EQ(p.option(0).text(), L"Вход 1");
        EXPECT_TRUE(p.option(0).has_attribute("active"));
        // The last input was disabled before the page opened, so its entry is the one without the
        // mark: index 23, "Вход 24", for two modules.
        EXPECT_FALSE(p.option(int(boards * 12 - 1)).has_attribute("active"));
        p.select(int(boards * 12 - 1));
        EXPECT_TRUE(p.panel_shown());
        EXPECT_EQ(p.find("h1.caption").text(), L"Вход " + std::to_wstring(boards * 12));
    }
}

TEST(korda77l_inputs_page, each_field_goes_into_its_input_when_another_is_chosen)
{
    // Each row sets one field to a value a new input does not have, and its function reads that
    // value back from the document's input. The lambdas capture nothing, which lets them share one
    // function pointer type.
    const struct {
        const char* field;
        int value;
        bool (*holds)(const signal_input&);
    } rows[] = {
        {"arch", 1, [](const signal_input& in) { return in.is_arch(); }},
        {"self_off", 1, [](const signal_input& in) { return in.is_self(); }},
        {"del_on", 2, [](const signal_input& in) { return in.del_on() == 2; }},
        {"del_off", 3, [](const signal_input& in) { return in.del_off() == 3; }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.field);
        korda77l dev;
        inputs_page p(dev);
        p.select(0);
        p.choose(r.field, r.value);
        EXPECT_FALSE(r.holds(dev.inps()[0])) << "nothing is written while the input is shown";
        EXPECT_TRUE(p.page().is_modified());
        // Choosing the next input writes the one being left. The two checks after it make sure
        // that the value went there and not into the input now shown.
        p.select(1);
        EXPECT_TRUE(r.holds(dev.inps()[0]));
        EXPECT_FALSE(r.holds(dev.inps()[1]));
    }
    // "НЗ" reads as normally closed.
    korda77l dev;
    inputs_page p(dev);
    p.select(3);
    p.view().user_value(p.named("nz"), hl::value(true));
    p.select(4);
    EXPECT_TRUE(dev.inps()[3].is_nz());
    // Coming back fills the panel from the document again, so the mark seen next has been through
    // a write and a read.
    p.select(3);
    EXPECT_EQ(::kit::control_value(p.named("nz")).get(false), true);
}

// Two disabled inputs are alike to the controller, not to the page: every field counts.
TEST(korda77l_inputs_page, an_edit_of_a_disabled_input_is_a_change)
{
    korda77l dev;
    dev.inps()[2].set_enabled(false);
    inputs_page p(dev);
    p.select(2);
    EXPECT_FALSE(p.page().is_modified());
    // The fields of a disabled input take no clicks, so it is enabled for the change and disabled
    // again. It ends as disabled as it began, with only arch different, and that must still count.
    p.click("enabled");
    p.click("arch");
    p.click("enabled");
    EXPECT_TRUE(p.page().is_modified());
    p.select(3);
    EXPECT_TRUE(dev.inps()[2].is_arch());
    EXPECT_FALSE(dev.inps()[2].is_enabled());
}

TEST(korda77l_inputs_page, clearing_active_disables_the_fields_and_the_bold_mark)
{
    korda77l dev;
    inputs_page p(dev);
    p.select(2);
    p.click("enabled");
    for (const char* f : {"nz", "arch", "self_off", "del_on", "del_off"})
        EXPECT_FALSE(p.named(f).enabled()) << f;
    // The mark in the list follows the click at once, while the document's input changes only when
    // another is selected below.
    EXPECT_FALSE(p.option(2).has_attribute("active"));
    p.select(5);
    EXPECT_FALSE(dev.inps()[2].is_enabled());
    // Leaving the page and returning shows the marks as the document gives them, so they must not
    // depend on the earlier click.
    p.w.show("params");
    p.w.show("inputs");
    EXPECT_FALSE(p.option(2).has_attribute("active"));
    EXPECT_TRUE(p.option(5).has_attribute("active"));
}

TEST(korda77l_inputs_page, the_delay_lists_show_the_delays_of_the_communication_settings)
{
    // One decimal is kept even for whole seconds, and the separator is a comma.
    EXPECT_EQ(format_delay(0.3f), L"0,3");
    EXPECT_EQ(format_delay(15.f), L"15,0");
    korda77l dev;
    general g = dev.gen();
    delays on = g.delays_on(), off = g.delays_off();
    // The flag chooses the step, 5 s when true and 0.1 s when false: 25 fine steps are 2.5 s, 255
    // coarse ones 1275 s. The same count of 3 gives 0.3 s or 15 s below.
    on[0] = {25, false};
    on[1] = {255, true};
    on[2] = {3, false};
    on[3] = {3, true};
    // Only the first and last switch-off delays are set. The 0,6 and 1,0 expected between them are
    // those of a new document.
    off[0] = {0, false};
    off[3] = {200, true};
    g.set_delays_on(on);
    g.set_delays_off(off);
    dev.gen() = g;
    inputs_page p(dev);
    p.select(0);
    EXPECT_EQ(option_texts(p.named("del_on")), (std::vector<std::wstring>{L"2,5", L"1275,0", L"0,3", L"15,0"}));
    EXPECT_EQ(option_texts(p.named("del_off")), (std::vector<std::wstring>{L"0,0", L"0,6", L"1,0", L"1000,0"}));
}

TEST(korda77l_inputs_page, a_pasted_input_is_shown_under_the_current_name_and_written_on_leaving)
{
    korda77l dev;
    dev.inps()[4].set_arch(true);
    dev.inps()[4].set_del_off(2);
    inputs_page p(dev);
    p.select(4);
    ASSERT_TRUE(p.page().can_copy());
    // The copy is taken from the fifth input and held apart from the page, so it stays usable
    // after the selection moves.
    const std::unique_ptr<unit> copied = p.page().copy();
    p.select(1);
    ASSERT_TRUE(p.page().can_paste(*copied));
    // A unit of another type, here the modification, is refused.
    EXPECT_FALSE(p.page().can_paste(dev.mod()));
    p.page().paste(*copied);
    EXPECT_EQ(p.find("h1.caption").text(), L"Вход 2");
    EXPECT_EQ(int_of(p.named("del_off")), 2);
    EXPECT_FALSE(dev.inps()[1].is_arch()) << "the input changes when the page is applied";
    EXPECT_TRUE(p.page().is_modified());
    // Pasting filled only the panel. Leaving the input writes the pasted settings, while its name
    // stays that of its own place in the list.
    p.select(0);
    EXPECT_TRUE(dev.inps()[1].is_arch());
    EXPECT_EQ(dev.inps()[1].del_off(), 2u);
    EXPECT_EQ(dev.inps()[1].name(), L"Вход 2");
}

TEST(korda77l_inputs_page, a_stored_delay_index_past_the_four_is_kept_and_read_only_shows_the_report)
{
    korda77l dev;
    // The lists offer indexes 0 to 3, so 5 has no entry to select. Passing through the input must
    // not replace it with one of the four, or the fault would vanish before validation.
    dev.inps()[0].set_del_on(5);
    inputs_page p(dev);
    p.select(0);
    p.select(1);
    EXPECT_EQ(dev.inps()[0].del_on(), 5u) << "still an error for validation to name";

    // Read-only mode replaces the fields with a text report, which is checked after the refresh.
    p.w.ed->set_readonly(true);
    p.w.ed->refresh();
    EXPECT_FALSE(p.shown(p.find(".expl")));
    EXPECT_TRUE(p.shown(p.find(".view")));
    EXPECT_NE(p.find(".view").text().find(L"Вход 1"), std::wstring::npos);
}

} // namespace

} // namespace inputs_page_test
} // namespace k77l_test
