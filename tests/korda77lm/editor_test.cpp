// The editor window of a КОРДА-77.ЛМ configuration and the channel lists its pages offer.
#include "editors/channel_options.hpp"
#include "editors/page_fields.hpp"
#include "page_fixture.hpp"

#include "common/s11n/storage.hpp"
#include "common/s11n/xml.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace k77lm_test {
namespace editor_test {

namespace {

// The tabs' identifiers, captions and order are all fixed here; the window's show() finds a page
// by the same identifier that the strip keeps in its "panel" attribute.
TEST(korda77lm_editor, eleven_tabs_in_order_and_the_modification_page_current)
{
    korda77lm d;
    // The window works on the device it is given, so the device is declared first and outlives it.
    editor_window w(d);
    std::vector<std::pair<std::string, std::wstring>> const tabs = {{"params", L"Модификация"},
                                                                    {"inputs", L"Входы"},
                                                                    {"lamps", L"Лампы и звук"},
                                                                    {"outputs", L"Выходы"},
                                                                    {"exts", L"Внешние каналы"},
                                                                    {"commands", L"Команды"},
                                                                    {"cycle", L"Циклограмма"},
                                                                    {"msch", L"Мнемосхемы"},
                                                                    {"network", L"Настройки связи"},
                                                                    {"extern_device", L"Подчиненные устройства"},
                                                                    {"general", L"Общие"}};
    hl::element const strip = w.root().find_first(".tabs > .strip");
    // Both sizes are asserted before the loop, which uses one index for the strip, the pages and
    // the expected list.
    ASSERT_EQ(strip.children_count(), tabs.size());
    ASSERT_EQ(w.frame().pages().size(), tabs.size());
    for (unsigned i = 0; i < tabs.size(); ++i) {
        // The identifier is widened character by character, which is enough because these names
        // are plain ASCII.
        EXPECT_EQ(strip.child(i).get_attribute("panel"), std::wstring(tabs[i].first.begin(), tabs[i].first.end()));
        EXPECT_EQ(strip.child(i).text(), tabs[i].second);
        EXPECT_TRUE(w.page_root(tabs[i].first)) << tabs[i].first;
    }
    // A newly opened window stands on the first page; showing "lamps" then moves it to index 2,
    // its place in the list above.
    EXPECT_EQ(w.frame().current_page(), w.frame().pages()[0].get());
    w.show("lamps");
    EXPECT_EQ(w.frame().current_page(), w.frame().pages()[2].get());
}

// The list as "value=text" for options (" a" active, " d" discrete) and "[caption]" for captions.
std::vector<std::wstring> entries(hl::element const& list)
{
    // Flattens a list into strings, so that a test can compare order, captions, values and both
    // marks at once. The " a" mark always comes before " d", and the ends_with checks below count
    // on that.
    std::vector<std::wstring> out;
    for (unsigned i = 0; i < list.children_count(); ++i) {
        hl::element const e = list.child(i);
        if (e.test("caption"))
            out.push_back(L"[" + e.text() + L"]");
        else
            out.push_back(e.get_attribute("value") + L"=" + e.text() + (e.has_attribute("active") ? L" a" : L"")
                          + (e.has_attribute("dsc") ? L" d" : L""));
    }
    return out;
}

template <class Fill>
std::vector<std::wstring> filled(Fill fill)
{
    // Builds a list element that belongs to no window, lets the given function fill it and returns
    // its entries, so the option helpers can be tested without opening an editor.
    hl::element const list = hl::element::create("select");
    fill(list);
    return entries(list);
}

TEST(korda77lm_channel_lists, groups_valued_by_channel_id_and_offset)
{
    // Ids run on from one group to the next: the 24 external channels begin at 98 and the outputs
    // at 122. With the offset of 1, the first of each is listed as 99 and 123.
    korda77lm d;
    // One external channel and one output are switched on and one input off, so each list has a
    // known exception to look for.
    d.exts()[0].set_enabled(true);
    d.outs()[9].set_enabled(true);
    d.inps()[0][1]->set_enabled(false);
    auto const inputs = filled([&](hl::element const& l) { add_input_options(l, d, 1, false); });
    auto const exts = filled([&](hl::element const& l) { add_extern_options(l, d, 1, false); });
    auto const outs = filled([&](hl::element const& l) { add_output_options(l, d, 1, false); });
    input const& first = *d.inps()[0][0];
    // The expected label is the channel's name alone, so the input must not have a position text
    // of its own.
    ASSERT_TRUE(first.posit().empty());
    ASSERT_GE(inputs.size(), 3u);
    EXPECT_EQ(inputs[0], L"[Входы]");
    EXPECT_EQ(inputs[1], L"1=" + first.name() + L" a d");
    // A disabled input stays listed, without "active".
    EXPECT_FALSE(inputs[2].ends_with(L" a d"));
    EXPECT_TRUE(inputs[2].starts_with(L"2="));
    // The buttons after the boards, at ids 48 and 49.
    EXPECT_NE(std::find_if(inputs.begin(), inputs.end(), [](auto const& e) { return e.starts_with(L"49="); }),
              inputs.end());
    // The caption and all 24 external channels are there: unlike the outputs, disabled ones are
    // listed too, just without the "active" mark.
    ASSERT_EQ(exts.size(), 25u);
    EXPECT_TRUE(exts[1].starts_with(L"99=")) << exts[1];
    EXPECT_TRUE(exts[1].find(L" a") != std::wstring::npos);
    EXPECT_TRUE(exts[2].starts_with(L"100=")) << exts[2];
    EXPECT_EQ(exts[2].find(L" a"), std::wstring::npos);
    // Only the enabled outputs, all discrete: output 9 is module 1's second.
    ASSERT_EQ(outs.size(), 2u);
    EXPECT_EQ(outs[0], L"[Выходы]");
    // The output at index 9 has id 122 + 9 = 131, and the offset of 1 makes its value 132.
    EXPECT_TRUE(outs[1].starts_with(L"132=")) << outs[1];
    EXPECT_TRUE(outs[1].ends_with(L" a d")) << outs[1];
    // A filter that takes nothing leaves the caption.
    auto const none =
        filled([&](hl::element const& l) { add_output_options(l, d, 0, false, [](output const&) { return false; }); });
    EXPECT_EQ(none, std::vector<std::wstring>{L"[Выходы]"});
    // A filter replaces the usual rule that only enabled outputs are offered: one that accepts
    // everything lists all 48, though a single output is enabled, and the caption makes 49.
    auto const all =
        filled([&](hl::element const& l) { add_output_options(l, d, 1, false, [](output const&) { return true; }); });
    ASSERT_EQ(all.size(), 49u);
    EXPECT_TRUE(all[1].starts_with(L"123=")) << all[1];
}

TEST(korda77lm_channel_lists, used_units_follow_the_preset_ones_in_id_order)
{
    korda77lm d;
    d.exts()[3].set_meas(L"кПа");
    d.exts()[4].set_meas(L"°C");
    d.exts()[5].set_meas(L"кПа");
    // The list already holds one preset unit. Channel 4 uses the same unit and adds nothing, while
    // channels 3 and 5 share another, which is added once.
    std::vector<std::wstring> units = {L"°C"};
    collect_used_meas(d, units);
    // The expected unit is read back from the channel and not written out again, so the test
    // follows whatever form the channel keeps it in.
    EXPECT_EQ(units, (std::vector<std::wstring>{L"°C", d.exts()[3].meas()}));
}

// Every tab looked at and left on a new configuration: the document it would save is the same
// (the lamps page once put its first lamp into use).
TEST(korda77lm_editor, looking_at_every_tab_changes_nothing_saved)
{
    // Gives the document as the text that saving would produce, so any changed value that reaches
    // the file is noticed, whichever unit it belongs to.
    auto const text = [](korda77lm const& d) {
        s11n::storage root(nullptr, L"ordik");
        d.save(root);
        std::ostringstream out;
        s11n::xml::write(out, root);
        return std::move(out).str();
    };
    korda77lm d;
    editor_window w(d);
    // Taken after the window is open, so the comparison covers switching between tabs and not what
    // opening the window does.
    std::string const before = text(d);
    // The window opens on "params", so that page is left at the first step. Ending on it again
    // makes sure that "general", the last of the others, is left as well.
    for (char const* tab : {"inputs", "lamps", "outputs", "exts", "commands", "cycle", "msch", "network",
                            "extern_device", "general", "params"}) {
        w.show(tab);
        // Checked after every switch, so a failure names the tab just opened; the cause may be
        // that page or the one left for it.
        EXPECT_EQ(text(d), before) << "after " << tab;
    }
}

} // namespace

} // namespace editor_test
} // namespace k77lm_test
