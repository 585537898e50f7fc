// The page "Выходы" of a КОРДА-77.М document driven as the user does, checked against the
// configuration's outputs.
#include "editors/panel_fields.hpp"
#include "family77/pages/lamps_editor.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <boost/format.hpp>

#include <string>
#include <vector>

namespace k77l_test {
namespace outputs_page_test {

namespace {

namespace win = platform::win;
using family77::signal_algo;
using family77::signal_formula;
using ::kit::is_checked;
using ::kit::family77::lamps_editor;
using ::korda77l::signal_output;
using page_checks::item;
using page_checks::named;
using page_checks::top_root;
using page_checks::values;

struct outputs_page : page_driver {
    explicit outputs_page(korda77l& d) : page_driver(d, "outputs") {}

    lamps_editor& page() const { return w.page<lamps_editor>("outputs"); }
    // Field `name` of priority p.
    hl::element at(unsigned p, const std::string& name) const
    {
        // The three priorities repeat the same field names, so a name is looked up inside its own
        // group. Here p counts from 0.
        return root().find_all("[name='prior_group']").at(p).find_first("[name='" + name + "']");
    }
    std::wstring formula(unsigned p) const { return text(at(p, "formula")); }
    // Empty while the priority's text parses, "ошибка" once it does not.
    std::wstring state(unsigned p) const { return at(p, "fstate").text(); }
    // A unit selector of priority p set to 0.1 or 5.
    void scale(unsigned p, const std::string& name, double unit) const
    {
        view().user_value(at(p, name), hl::value(unit));
    }
    hl::element enabled_box() const { return find("[name='unit'] [name='enabled']"); }
    // The position in the list, not the output's number: with twelve lamps the sound output is at
    // 12 although its number is 24.
    int selected() const { return int_of(find(".nav")); }
};

class outputs_page_test : public wintest::loop_test {};

// The text the model gives for a formula or an algorithm typed as `text`.
std::wstring formula_text(const std::wstring& text, unsigned type = 0)
{
    // The type is set before the text so that the text is read under it, as in
    // formula_text(L"(Вход 1 и Вход 5)", 1). Expected texts go through the model because the page
    // shows the model's spelling, which may differ from what was typed.
    signal_formula f;
    f.set_type(enum_of<family77::formula_type_definition>(type));
    f.set_str(text);
    return f.str();
}

std::wstring algo_text(const std::wstring& text)
{
    signal_algo a;
    a.set_str(text);
    return a.str();
}

// The message of the syntax error the text gives as a formula.
std::wstring formula_error(const std::wstring& text)
{
    // The text is read as a formula of type 0. The exception carries UTF-8, which is widened to
    // compare with the page's messages.
    try {
        formula_text(text);
    } catch (const std::exception& e) {
        return platform::sys::utf8_to_wide(e.what());
    }
    // The text parsed, so there is no message.
    return L"";
}

TEST_F(outputs_page_test, lists_the_lamps_then_the_sound_output_the_enabled_in_bold)
{
    for (unsigned type : {0u, 1u}) {
        // Type 0 has twelve lamps and type 1 has twenty-four. The sound output follows them, so it
        // stands at position n and the list has n + 1 options.
        const unsigned n = type == 0 ? 12 : 24;
        SCOPED_TRACE(n);
        korda77l d;
        // The modification decides the number of lamps, so it is set before the page builds its
        // list.
        d.set_mod(modif_of(type, 1, 0));
        d.outs()[2].set_enabled(false);
        outputs_page p(d);
        const auto options = p.find(".nav").find_all("option");
        ASSERT_EQ(options.size(), n + 1);
        EXPECT_EQ(options[0].text(), L"Лампа 01");
        EXPECT_EQ(options[n - 1].text(), (boost::wformat(L"Лампа %02d") % n).str());
        EXPECT_EQ(options[n].text(), L"Звук");
        EXPECT_EQ(options[n].get_attribute("value"), std::to_wstring(n));
        // The value follows the position and differs between the two modifications, 12 or 24,
        // whereas the sound output's number is 24 in both. For a lamp the two agree.
        EXPECT_EQ(options[n].get_attribute("num"), L"24");
        EXPECT_EQ(options[5].get_attribute("num"), L"5");
        EXPECT_TRUE(options[0].has_attribute("active"));
        EXPECT_FALSE(options[2].has_attribute("active"));
        EXPECT_TRUE(options[n].has_attribute("active")) << "the sound output sounds for the inputs";
        p.select(int(n));
        EXPECT_EQ(p.find("h1.caption").text(), L"Звук");
        // Read-only, the page shows the outputs' report.
        p.w.ed->set_readonly(true);
        p.w.ed->refresh();
        EXPECT_FALSE(p.shown(p.find(".expl")));
        // Lamp 3 was disabled above, yet the report still names it.
        EXPECT_NE(p.find(".view").text().find(L"Лампа 03"), std::wstring::npos);
    }
}

TEST_F(outputs_page_test, the_kind_of_output_gives_its_colour_and_acknowledgement_lists)
{
    const std::vector<std::wstring> lamp_kvits = {
        L"Не квитировать", L"Квитировать первым нажатием (горит)", L"Квитировать вторым нажатием (горит)",
        L"Квитировать первым нажатием (гаснет)", L"Квитировать вторым нажатием (гаснет)"};
    const std::vector<std::wstring> sound_kvits = {
        L"Не квитировать", L"Квитировать первым нажатием (включен)", L"Квитировать вторым нажатием (включен)",
        L"Квитировать первым нажатием (отключен)", L"Квитировать вторым нажатием (отключен)"};
    const struct {
        int position;
        bool colour;
        // A reference to one of the two lists above, which therefore have to outlive the table.
        const std::vector<std::wstring>& kvits;
        int kvit;
    } rows[] = {
        {0, true, lamp_kvits, 3},
        {12, false, sound_kvits, 2},
        {11, true, lamp_kvits, 3}, // the lamp rows come back after the sound output
    };
    korda77l d;
    outputs_page p(d);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.position);
        p.select(r.position);
        for (unsigned pr = 0; pr < 3; ++pr) {
            SCOPED_TRACE(pr);
            EXPECT_EQ(p.shown(p.at(pr, "color")), r.colour);
            EXPECT_EQ(p.shown(p.at(pr, "color_cap")), r.colour);
            EXPECT_EQ(option_texts(p.at(pr, "kvit")), r.kvits);
            // The values do not run in the order of the captions: the third caption, the second
            // press with the lamp lit, has value 3, and the fourth has value 2. The lamps' initial
            // 3 is thus the third caption, and the sound output's initial 2 is the fourth.
            EXPECT_EQ(offered(p.at(pr, "kvit")), (std::vector<int>{0, 1, 3, 2, 4}));
            EXPECT_EQ(int_of(p.at(pr, "kvit")), r.kvit);
        }
    }
    // The last row left lamp 12 on the page, so the colour list read here belongs to a lamp.
    EXPECT_EQ(option_texts(p.at(0, "color")), (std::vector<std::wstring>{L"Зеленый", L"Желтый", L"Красный"}));
    EXPECT_EQ(option_texts(p.at(0, "alarm")),
              (std::vector<std::wstring>{L"Без прерывания", L"Предупредительный", L"Аварийный", L"Блокировочный"}));
    // The position in this list is the formula's type: 0 for или, 1 for и, 2 for к.
    EXPECT_EQ(option_texts(p.at(0, "br_type")), (std::vector<std::wstring>{L"или", L"и", L"к"}));
}

TEST_F(outputs_page_test, each_field_reaches_the_output_when_another_is_chosen)
{
    const struct {
        const char* what;
        void (*act)(const outputs_page&);
        // Must be false on a new configuration and true after the edit, so a row has to choose a
        // value that differs from the initial one.
        bool (*holds)(const signal_output&);
    } rows[] = {
        {"colour", [](const outputs_page& p) { p.choose(p.at(0, "color"), 1); },
         [](const signal_output& o) { return o.color(0).value() == 1; }},
        {"archive", [](const outputs_page& p) { p.click(p.at(0, "arch")); },
         [](const signal_output& o) { return o.is_arch(0); }},
        {"alarm", [](const outputs_page& p) { p.choose(p.at(0, "alarm"), 3); },
         [](const signal_output& o) { return o.alarm(0).value() == 3; }},
        {"acknowledgement", [](const outputs_page& p) { p.choose(p.at(0, "kvit"), 4); },
         [](const signal_output& o) { return o.kvit(0).value() == 4; }},
        {"switch-on delay", [](const outputs_page& p) { p.type(p.at(0, "del_on"), L"2,5"); },
         [](const signal_output& o) { return o.del_on(0).count() == 25 && !o.del_on(0).is_coarse(); }},
        {"switch-off delay in 5 s steps",
         [](const outputs_page& p) {
             // The unit is chosen before the number, because changing the unit reads the field
             // again. 15 s in steps of 5 s is stored as 3 coarse steps.
             p.scale(0, "del_off_sc", 5.0);
             p.type(p.at(0, "del_off"), L"15");
         },
         [](const signal_output& o) { return o.del_off(0).count() == 3 && o.del_off(0).is_coarse(); }},
        {"formula of type и",
         [](const outputs_page& p) {
             // The type comes first so that the text with и is read as a formula of type 1.
             p.choose(p.at(0, "br_type"), 1);
             p.type(p.at(0, "formula"), L"(Вход 2 и Вход 3)");
         },
         [](const signal_output& o) {
             return o.fml(0).type().value() == 1 && o.fml(0).str() == formula_text(L"(Вход 2 и Вход 3)", 1);
         }},
        {"third priority", [](const outputs_page& p) { p.click(p.at(2, "fenabled")); },
         [](const signal_output& o) { return o.is_fenabled(2); }},
        {"Активен", [](const outputs_page& p) { p.click(p.enabled_box()); },
         [](const signal_output& o) { return !o.is_enabled(); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // A new configuration for each row keeps one row's edit out of the next.
        korda77l d;
        outputs_page p(d);
        p.select(0);
        EXPECT_FALSE(p.page().is_modified());
        r.act(p);
        EXPECT_FALSE(r.holds(d.outs()[0])) << "nothing is written while the output is shown";
        EXPECT_TRUE(p.page().is_modified());
        // Selecting another output is what writes the shown one to the model.
        p.select(1);
        EXPECT_TRUE(r.holds(d.outs()[0]));
        // Writing the page back must leave the output's own number alone.
        EXPECT_EQ(d.outs()[0].num(), 0u);
        p.select(0);
        EXPECT_FALSE(p.page().is_modified());
        // The mark in the list follows the stored state, so it is gone after the row that clears
        // "Активен" and present after the others.
        EXPECT_EQ(p.option(0).has_attribute("active"), d.outs()[0].is_enabled());
    }
}

TEST_F(outputs_page_test, a_cleared_priority_disables_its_fields_and_algoblocks_the_formula_type)
{
    // The box "fenabled" is left out on purpose: it stays usable when the priority is off, since
    // it is the way to switch it on again.
    const std::vector<const char*> fields = {"color",   "arch",       "alarm", "kvit",    "del_on",  "del_on_sc",
                                             "del_off", "del_off_sc", "algo",  "br_type", "formula", "fedit"};
    korda77l d;
    outputs_page p(d);
    p.select(0);
    auto disabled_of = [&](unsigned pr) {
        std::vector<bool> out;
        for (const char* f : fields)
            out.push_back(p.disabled(p.at(pr, f)));
        return out;
    };
    // The parentheses matter: they give twelve equal elements, one for each field, where braces
    // would list two elements.
    const std::vector<bool> all(fields.size(), true), none(fields.size(), false);
    // Lamp 1 has its first priority only.
    EXPECT_EQ(disabled_of(0), none);
    EXPECT_EQ(disabled_of(1), all);
    p.click(p.at(0, "fenabled"));
    EXPECT_EQ(disabled_of(0), all);
    // The second click switches the first priority back on, so that both it and the second are
    // enabled for the check of algoblocks.
    p.click(p.at(0, "fenabled"));
    p.click(p.at(1, "fenabled"));
    p.click(p.at(0, "algo"));
    ASSERT_TRUE(is_checked(p.at(0, "algo")));
    // With algoblocks the formula's type has no say, so its list is disabled, while the text field
    // stays open for the algorithm. The second priority, without algoblocks, keeps its own list
    // enabled.
    EXPECT_TRUE(p.disabled(p.at(0, "br_type")));
    EXPECT_FALSE(p.disabled(p.at(0, "formula")));
    EXPECT_EQ(disabled_of(1), none);
    // "Активен" cleared greys out the priorities, the unit block stays.
    p.click(p.enabled_box());
    // The block around the priorities is disabled as a whole. The box "Активен" lies outside it
    // and can be set again.
    EXPECT_TRUE(p.disabled(p.find(".editor .columns")));
    EXPECT_FALSE(p.disabled(p.enabled_box()));
    EXPECT_FALSE(p.option(0).has_attribute("active"));
}

TEST_F(outputs_page_test, a_delay_is_read_again_in_the_unit_chosen_with_the_other_of_its_priority)
{
    using delay = signal_output::delay;
    const struct {
        const char* what;
        // A count of steps and whether a step is 5 s or 0.1 s: delay(5, true) lasts 25 s and
        // delay(130, false) lasts 13 s.
        delay stored;
        const wchar_t* typed; // into the switch-on field first; none: as shown
        double unit;
        // What the field shows after the change. Time is rounded to the nearest step, a half going
        // up: 2,5 s is half a step of 5 s and becomes 5, and 13 s is 2.6 steps and becomes 15.
        std::wstring shown, shown_class;
        // The count ends at 255: 1275 s would take 12750 steps of 0.1 s, so it is cut to 255
        // steps, 25,5 s. The 25 s of the next row fit as 250.
        unsigned count;
        bool coarse;
    } rows[] = {
        {"2,5 s in 5 s steps", delay(0, false), L"2,5", 5.0, L"5", L"delay2", 1, true},
        {"1275 s in 0.1 s steps", delay(255, true), nullptr, 0.1, L"25,5", L"delay1", 255, false},
        {"25 s in 0.1 s steps", delay(5, true), nullptr, 0.1, L"25", L"delay1", 250, false},
        {"13 s in 5 s steps", delay(130, false), nullptr, 5.0, L"15", L"delay2", 3, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        korda77l d;
        d.outs()[4].set_del_on(0, r.stored);
        // 70 steps of 0.1 s, that is 7 s.
        d.outs()[4].set_del_off(0, delay(70, false));
        outputs_page p(d);
        p.select(4);
        EXPECT_EQ(p.text(p.at(0, "del_on_sc")), r.stored.is_coarse() ? L"5" : L"0.1");
        if (r.typed)
            p.type(p.at(0, "del_on"), r.typed);
        // 7,04 is no whole number of 0.1 s steps. Changing the switch-on unit reads this field as
        // well, so it turns into 7 and is stored as 70 steps.
        p.type(p.at(0, "del_off"), L"7,04");
        p.scale(0, "del_on_sc", r.unit);
        EXPECT_EQ(p.at(0, "del_on").text(), r.shown);
        // The class goes with the unit, delay1 for 0.1 s and delay2 for 5 s, so it shows that the
        // field has changed over and not just its text.
        EXPECT_TRUE(p.at(0, "del_on").test("." + platform::sys::wide_to_utf8(r.shown_class)));
        EXPECT_EQ(p.at(0, "del_off").text(), L"7") << "the switch-off pair is read again too";
        EXPECT_EQ(p.at(1, "del_on").text(), L"0") << "another priority is left";
        p.select(5);
        const signal_output& o = d.outs()[4];
        EXPECT_EQ(o.del_on(0).count(), r.count);
        EXPECT_EQ(o.del_on(0).is_coarse(), r.coarse);
        EXPECT_EQ(o.del_off(0).count(), 70u);
    }
}

// Outputs compare delays by how long they last and a disabled output equals any other, but the
// document keeps a delay's unit and a disabled output's priorities: each is an edit.
TEST_F(outputs_page_test, a_delay_unit_or_a_disabled_outputs_priority_is_an_edit_the_document_keeps)
{
    using delay = signal_output::delay;
    const struct {
        const char* what;
        delay stored;
        // False in the last row, whose edit is made to a priority of a disabled output.
        bool enabled;
        void (*act)(const outputs_page&);
        bool (*holds)(const signal_output&);
    } rows[] = {
        {"5 s steps for 0 s", delay(0, false), true, [](const outputs_page& p) { p.scale(0, "del_on_sc", 5.0); },
         [](const signal_output& o) { return o.del_on(0).count() == 0 && o.del_on(0).is_coarse(); }},
        {"5 s steps for 10 s", delay(100, false), true, [](const outputs_page& p) { p.scale(0, "del_on_sc", 5.0); },
         [](const signal_output& o) { return o.del_on(0).count() == 2 && o.del_on(0).is_coarse(); }},
        {"0.1 s steps for 25 s", delay(5, true), true, [](const outputs_page& p) { p.scale(0, "del_on_sc", 0.1); },
         [](const signal_output& o) { return o.del_on(0).count() == 250 && !o.del_on(0).is_coarse(); }},
        {"a colour of a disabled output", delay(0, false), false,
         [](const outputs_page& p) { p.choose(p.at(0, "color"), 1); },
         [](const signal_output& o) { return o.color(0).value() == 1; }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        korda77l d;
        d.outs()[4].set_del_on(0, r.stored);
        d.outs()[4].set_enabled(r.enabled);
        // The saved document is compared as a whole because comparing the outputs would miss these
        // edits. For 0 s the count stays 0 and only the unit differs.
        const std::string before = document(d);
        outputs_page p(d);
        p.select(4);
        // Showing an output must not count as an edit, whatever its unit and whether or not it is
        // enabled.
        EXPECT_FALSE(p.page().is_modified());
        r.act(p);
        EXPECT_TRUE(p.page().is_modified());
        p.select(5);
        EXPECT_TRUE(r.holds(d.outs()[4]));
        EXPECT_NE(document(d), before);
        // The controller holds the same record: what it gives back verifies.
        written c(d);
        korda77l back;
        back.read(c);
        // Equality of the outputs overlooks the unit, so verify is asked separately; it throws
        // when the record differs from the configuration.
        EXPECT_TRUE(back.outs()[4] == d.outs()[4]);
        EXPECT_NO_THROW(d.verify(c));
        p.select(4);
        EXPECT_FALSE(p.page().is_modified()) << "shown again, the output is what the page holds";
    }
}

TEST_F(outputs_page_test, a_formula_that_does_not_parse_is_marked_and_keeps_the_output_selected)
{
    korda77l d;
    outputs_page p(d);
    p.select(0);
    // The text breaks off after the operator: it has no second operand and no closing bracket.
    const std::wstring bad = L"(Вход 1 л";
    p.type(p.at(0, "formula"), bad);
    EXPECT_EQ(p.state(0), L"ошибка");
    EXPECT_EQ(p.state(1), L"");
    EXPECT_TRUE(p.page().is_modified()) << "a page that does not read holds what the model lacks";
    // On leaving, the parser's message is preceded by the output's name and the priority in Roman
    // numerals. The selection is refused, so the list stays at 0 and the model keeps its "(Вход
    // 1)".
    EXPECT_EQ(message_of([&] { p.select(1); }), L"Лампа 01, I приоритет: " + formula_error(bad));
    EXPECT_EQ(p.selected(), 0);
    EXPECT_EQ(d.outs()[0].fml(0).str(), formula_text(L"(Вход 1)"));
    // A disabled priority's text is read as well.
    p.type(p.at(0, "formula"), L"(Вход 2)");
    // The first priority has just been mended, so the message can come only from the third, which
    // is disabled on lamp 1.
    p.type(p.at(2, "formula"), bad);
    EXPECT_EQ(message_of([&] { p.select(1); }), L"Лампа 01, III приоритет: " + formula_error(bad));
    // An emptied formula takes back its text: the refused one is mended by another.
    p.type(p.at(2, "formula"), L"(Вход 3)");
    EXPECT_EQ(p.state(0), L"");
    p.select(1);
    EXPECT_EQ(p.selected(), 1);
    EXPECT_EQ(d.outs()[0].fml(0).str(), formula_text(L"(Вход 2)"));
}

TEST_F(outputs_page_test, algoblocks_store_the_text_left_and_bring_back_the_other)
{
    korda77l d;
    signal_algo a;
    a.set_str(L"Алг РЕЗ(Вход 2 или Вход 3)");
    // An algorithm is stored while algoblocks are off: a priority keeps a formula and an algorithm
    // side by side, and the box decides which one the field shows.
    d.outs()[0].set_alg(0, a);
    outputs_page p(d);
    p.select(0);
    p.type(p.at(0, "formula"), L"(Вход 4)");
    p.click(p.at(0, "algo"));
    EXPECT_EQ(p.formula(0), a.str());
    EXPECT_EQ(d.outs()[0].fml(0).str(), formula_text(L"(Вход 4)")) << "the text left is stored at once";
    // The click stores the formula's text but not the box itself, which waits until the output is
    // left.
    EXPECT_FALSE(d.outs()[0].is_algo(0));
    p.type(p.at(0, "formula"), L"Алг РЕЗ(Вход 5 и Вход 6)");
    EXPECT_EQ(p.state(0), L"");
    p.click(p.at(0, "algo"));
    EXPECT_FALSE(is_checked(p.at(0, "algo")));
    // Switching back stores the algorithm's text in its turn and shows the formula saved by the
    // first click.
    EXPECT_EQ(p.formula(0), formula_text(L"(Вход 4)"));
    EXPECT_EQ(d.outs()[0].alg(0).str(), algo_text(L"Алг РЕЗ(Вход 5 и Вход 6)"));
    // A text that does not parse keeps the box, the text and the model.
    p.type(p.at(0, "formula"), L"(Вход");
    const std::wstring message = message_of([&] { p.click(p.at(0, "algo")); });
    // The click reports the bare parser message, without the output's name and priority that
    // precede it when the output is left.
    EXPECT_EQ(message, formula_error(L"(Вход"));
    EXPECT_FALSE(is_checked(p.at(0, "algo")));
    EXPECT_EQ(p.formula(0), L"(Вход");
    EXPECT_EQ(d.outs()[0].fml(0).str(), formula_text(L"(Вход 4)"));
    // Applied with the box set, the algorithm is the trigger.
    p.type(p.at(0, "formula"), L"(Вход 4)");
    p.click(p.at(0, "algo"));
    p.select(1);
    EXPECT_TRUE(d.outs()[0].is_algo(0));
    // trigger_str gives the text in effect, which is the algorithm now that the box has been
    // stored; the formula remains beside it.
    EXPECT_EQ(d.outs()[0].trigger_str(0), algo_text(L"Алг РЕЗ(Вход 5 и Вход 6)"));
}

// Beside an algorithm a record holds a formula type (bits 9-10 of the flags word at 262): a read
// keeps it, the document saves and reopens it, and the page shown and left writes it back.
TEST_F(outputs_page_test, the_formula_type_beside_an_algorithm_is_kept)
{
    korda77l d;
    signal_output& o = d.outs()[2];
    o.set_fenabled(1, true);
    o.set_algo(1, true);
    signal_algo a;
    a.set_str(L"Алг РЕЗ(Вход 1 и Вход 2)");
    o.set_alg(1, a);
    written c(d);
    // Comes to 2822, the flags word of the second priority of lamp 3, the priority set up above.
    const unsigned at = 684 + 804 * 2 + 268 + 262;
    // In the little-endian word bits 9 and 10 are bits 1 and 2 of the second byte, so 2 << 1 sets
    // bit 10. The or leaves the other flags of the byte as they are.
    c.mem[at + 1] = std::uint8_t(c.mem[at + 1] | 2 << 1); // type 2, "к"
    // Both bytes of the flags word are kept, to compare with what the reopened configuration
    // writes at the end.
    const bytes held = mem(c, at, 2);
    korda77l back;
    back.read(c);
    EXPECT_EQ(back.outs()[2].fml(1).type().value(), family77::formula_type_definition::c);
    korda77l reopened;
    load_document(reopened, document(back));
    EXPECT_EQ(document(reopened), document(back));
    {
        // The page is shown and left with nothing edited, and its scope ends before the document
        // is compared.
        outputs_page p(reopened);
        p.select(2);
        EXPECT_FALSE(p.page().is_modified());
        p.select(3);
    }
    EXPECT_EQ(document(reopened), document(back));
    EXPECT_EQ(mem(written(reopened), at, 2), held);
}

TEST_F(outputs_page_test, the_formula_type_rewrites_the_text_and_a_bad_text_keeps_the_type)
{
    korda77l d;
    outputs_page p(d);
    p.select(0);
    p.type(p.at(0, "formula"), L"(Вход 1 л Вход 2)");
    // The operator's word changes with the type: л for 0, и for 1, к for 2. The last row returns
    // to type 0 and must give back the text first typed.
    const struct {
        int type;
        std::wstring text;
    } rows[] = {{1, L"(Вход 1 и Вход 2)"}, {2, L"(Вход 1 к Вход 2)"}, {0, L"(Вход 1 л Вход 2)"}};
    for (const auto& r : rows) {
        p.choose(p.at(0, "br_type"), r.type);
        EXPECT_EQ(p.formula(0), formula_text(r.text, unsigned(r.type))) << r.type;
        EXPECT_EQ(p.state(0), L"");
    }
    p.choose(p.at(0, "br_type"), 2);
    p.type(p.at(0, "formula"), L"(Вход 1 к");
    // Changing the type means reading the text under the old one first. As that fails, a message
    // appears, the list goes back to 2 and the text stays as typed.
    EXPECT_EQ(message_of([&] { p.choose(p.at(0, "br_type"), 1); }).empty(), false);
    EXPECT_EQ(int_of(p.at(0, "br_type")), 2);
    EXPECT_EQ(p.formula(0), L"(Вход 1 к");
}

// A formula field opens the plain-text menu, whose items edit the text as the user's keys do.
TEST_F(outputs_page_test, the_formula_fields_menu_edits_the_text_that_reaches_the_output)
{
    using page_checks::plaintext_command;
    korda77l d;
    outputs_page p(d);
    p.select(0);
    const hl::element f = p.at(0, "formula");
    const std::wstring text = L"(Вход 2 и Вход 3)";
    // The type is chosen first because the text uses и, the operator of type 1.
    p.choose(p.at(0, "br_type"), 1);
    p.type(f, text);
    hl::view& v = p.view();
    ASSERT_TRUE(plaintext_command(v, f, "richtext:selectall"));
    ASSERT_TRUE(plaintext_command(v, f, "richtext:cut"));
    EXPECT_EQ(p.formula(0), L"");
    EXPECT_EQ(v.clipboard_text(), text);
    ASSERT_TRUE(plaintext_command(v, f, "richtext:paste"));
    // The second paste goes in after the first, so the text appears twice, and one undo takes away
    // just the later paste.
    ASSERT_TRUE(plaintext_command(v, f, "richtext:paste"));
    EXPECT_EQ(p.formula(0), text + text);
    ASSERT_TRUE(plaintext_command(v, f, "richtext:undo"));
    EXPECT_EQ(p.formula(0), text);
    // The clipboard is emptied so that the text found in it afterwards can only come from the copy
    // command.
    v.set_clipboard_text(L"");
    ASSERT_TRUE(plaintext_command(v, f, "richtext:selectall"));
    ASSERT_TRUE(plaintext_command(v, f, "richtext:copy"));
    EXPECT_EQ(v.clipboard_text(), text);
    p.select(1);
    EXPECT_EQ(d.outs()[0].fml(0).str(), formula_text(text, 1));
}

TEST_F(outputs_page_test, an_output_pasted_onto_the_sound_output_keeps_its_number)
{
    korda77l d;
    outputs_page p(d);
    p.select(2);
    p.choose(p.at(0, "color"), 1);
    p.choose(p.at(0, "kvit"), 4);
    p.type(p.at(0, "formula"), L"(Вход 7)");
    ASSERT_TRUE(p.page().can_copy());
    // The copy takes what the page shows, unapplied edits included, while the model still has
    // colour 2.
    const std::unique_ptr<unit> copied = p.page().copy();
    ASSERT_TRUE(copied);
    EXPECT_EQ(d.outs()[2].color(0).value(), 2) << "copying does not apply";
    // Leaving lamp 3 applies its own edits; the copy is a separate object and is not affected.
    p.select(12);
    EXPECT_FALSE(p.page().can_paste(d.inps()[0]));
    ASSERT_TRUE(p.page().can_paste(*copied));
    p.page().paste(*copied);
    EXPECT_EQ(p.find("h1.caption").text(), L"Звук");
    // The pasted lamp brings a colour, but the field stays hidden because the shown output is
    // still the sound output.
    EXPECT_FALSE(p.shown(p.at(0, "color")));
    EXPECT_EQ(p.formula(0), formula_text(L"(Вход 7)"));
    EXPECT_EQ(d.outs()[12].fml(0).type().value(), 2) << "the model waits for the item to be left";
    p.select(0);
    const signal_output& sound = d.outs()[12];
    // The number and the name stay those of the target; the acknowledgement and the formula come
    // from the copied lamp.
    EXPECT_EQ(sound.num(), 24u);
    EXPECT_EQ(sound.name(), L"Звук");
    EXPECT_EQ(sound.kvit(0).value(), 4);
    EXPECT_EQ(sound.fml(0).str(), formula_text(L"(Вход 7)"));
}

struct dialog_from_page : outputs_page_test {
    // GoogleTest makes a new fixture for each test, so the configuration starts afresh. As a
    // member it also outlives the page made in the test body.
    korda77l d;
};

TEST_F(dialog_from_page, the_algorithm_dialog_edits_a_copy_that_the_page_shows_on_ok)
{
    outputs_page p(d);
    p.select(0);
    p.click(p.at(0, "algo"));
    ASSERT_TRUE(is_checked(p.at(0, "algo")));
    std::size_t rows = 0;
    std::wstring title;
    wintest::user u;
    // The steps are queued before the click that opens the dialog, since they have to run while it
    // is open. done() later confirms that they ran; without it, a dialog that did not open could
    // go unnoticed.
    u.then([&](win::HWND top) {
        rows = top_root(top).find_all("#algos td[name]").size();
        title = top_root(top).find_first("title").text();
        hl::view& v = *top->document();
        // The result row is child 50 of the rows' parent, counting from 0.
        const hl::element result = top_root(top).find_first("#algos tr").parent().child(50);
        for (int arg : {0, 1}) {
            v.click(result.find_first("td[arg='" + std::to_string(arg) + "']"));
            // Operand 0 takes value 1 and operand 1 takes value 3, which gives "Вход 1 или Вход
            // 3".
            v.choose(top_root(top).find_first("#op_list [value='" + std::to_string(1 + arg * 2) + "']"));
        }
        v.click(named(top, "OK"));
    });
    p.click(p.at(0, "fedit"));
    EXPECT_TRUE(u.done());
    EXPECT_EQ(rows, 50u);
    EXPECT_NE(title.find(L"\"Лампа 01\""), std::wstring::npos) << utf8(title);
    const std::wstring expected = algo_text(L"Алг РЕЗ(Вход 1 или Вход 3)");
    EXPECT_EQ(p.formula(0), expected);
    EXPECT_EQ(d.outs()[0].alg(0).str(), L"") << "the model waits for the output to be applied";

    // Cancel leaves the page as it was.
    wintest::user cancel;
    // Clearing asks for confirmation, so the next step answers yes. Cancel then has a real change
    // to throw away.
    cancel.then([&](win::HWND top) { top->document()->click(top_root(top).find_first("#clear_all")); });
    cancel.click(win::IDYES);
    cancel.then([&](win::HWND top) { top->document()->click(named(top, "CANCEL")); });
    p.click(p.at(0, "fedit"));
    EXPECT_TRUE(cancel.done());
    EXPECT_EQ(p.formula(0), expected);
    // Leaving the lamp stores both the box and the algorithm accepted with OK.
    p.select(1);
    EXPECT_TRUE(d.outs()[0].is_algo(0));
    EXPECT_EQ(d.outs()[0].alg(0).str(), expected);
}

TEST_F(dialog_from_page, the_formula_dialog_keeps_the_type_chosen_on_the_page)
{
    outputs_page p(d);
    p.select(0);
    // Lamp 1 starts with its second priority off, which disables the button that opens the dialog,
    // so the priority is enabled first.
    p.click(p.at(1, "fenabled"));
    p.choose(p.at(1, "br_type"), 1);
    std::vector<int> start;
    std::wstring title;
    wintest::user u;
    u.then([&](win::HWND top) {
        title = top_root(top).find_first("title").text();
        // Read before anything is added, to show that the dialog starts from the page's formula:
        // position 0 is "Вход 1".
        start = values(named(top, "br1"));
        hl::view& v = *top->document();
        // Position 4 is "Вход 5". Added to the first bracket, it makes "(Вход 1 и Вход 5)" under
        // the type chosen on the page.
        v.click(item(named(top, "chans"), 4));
        v.click(named(top, "add1"));
        v.click(named(top, "OK"));
    });
    p.click(p.at(1, "fedit"));
    EXPECT_TRUE(u.done());
    EXPECT_NE(title.find(L"\"Лампа 01\""), std::wstring::npos) << utf8(title);
    EXPECT_EQ(start, (std::vector<int>{0})) << "the page's formula";
    EXPECT_EQ(int_of(p.at(1, "br_type")), 1);
    const std::wstring expected = formula_text(L"(Вход 1 и Вход 5)", 1);
    EXPECT_EQ(p.formula(1), expected);
    EXPECT_EQ(p.formula(0), formula_text(L"(Вход 1)")) << "the other priorities stay";
    p.select(1);
    EXPECT_EQ(d.outs()[0].fml(1).str(), expected);
    EXPECT_EQ(d.outs()[0].fml(1).type().value(), 1);
}

TEST_F(dialog_from_page, the_sound_outputs_dialog_is_titled_by_it_and_cancel_keeps_the_page)
{
    outputs_page p(d);
    p.select(12);
    p.click(p.at(0, "fenabled"));
    const std::wstring before = p.formula(0);
    std::wstring title;
    std::vector<int> added;
    wintest::user u;
    u.then([&](win::HWND top) {
        title = top_root(top).find_first("title").text();
        hl::view& v = *top->document();
        // Value 1 switches the list of channels to the network inputs; the first one offered is
        // then added.
        v.user_value(named(top, "chan_sel"), hl::value(1));
        v.click(item(named(top, "chans"), values(named(top, "chans")).at(0)));
        v.click(named(top, "add1"));
        // Read before Cancel, while the dialog's elements still exist. Twelve inputs and the added
        // one make 13.
        added = values(named(top, "br1"));
        v.click(named(top, "CANCEL"));
    });
    p.click(p.at(0, "fedit"));
    EXPECT_TRUE(u.done());
    EXPECT_NE(title.find(L"\"Звук\""), std::wstring::npos) << utf8(title);
    EXPECT_EQ(added.size(), 13u) << "the twelve inputs of the sound output and a network input";
    EXPECT_EQ(p.formula(0), before);
    p.select(0);
    // The sound output has been left by now, so this shows that the cancelled addition did not
    // reach the model either.
    EXPECT_EQ(d.outs()[12].fml(0).str(), before);
}

TEST_F(dialog_from_page, a_text_that_does_not_parse_opens_no_dialog)
{
    outputs_page p(d);
    p.select(0);
    p.type(p.at(0, "formula"), L"(Вход");
    // No steps are queued for a dialog, as the click is expected to end in the parser's message
    // alone, with the text left for correction.
    EXPECT_EQ(message_of([&] { p.click(p.at(0, "fedit")); }), formula_error(L"(Вход"));
    EXPECT_EQ(p.formula(0), L"(Вход");
}

} // namespace

} // namespace outputs_page_test
} // namespace k77l_test
