// The page "Лампы и звук" driven as the user does, checked against the configuration's lamps.
#include "family77/pages/lamps_editor.hpp"
#include "page_fixture.hpp"
#include "widgets/number_field.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k77lm_test {
namespace lamps_page_test {

namespace {

using kit::control_value;
using kit::is_checked;
using kit::family77::kvit_type_definition;
using kit::family77::lamp_color_definition;
using kit::family77::lamps_editor;

// The document is taken by reference, so a test checks what the page stored by reading its own d.
// Keys count from 0: 0 to 23 are the lamps, 24 is the sound; priorities are 0 to 2. A field
// belongs to the item shown, so select comes before at.
struct lamps_page : page_driver {
    explicit lamps_page(korda77lm& d) : page_driver(d, "lamps") {}

    lamps_editor& page() const { return w.page<lamps_editor>("lamps"); }
    // Field `name` of priority p.
    hl::element at(unsigned p, std::string const& name) const
    {
        // The group's place on the page serves as the priority's number: p = 1 is the second
        // priority. The search runs anew on each call, so no element is kept from an item shown
        // earlier.
        return root().find_all("[name='prior_group']").at(p).find_first("[name='" + name + "']");
    }
    std::wstring formula(unsigned p) const { return text(at(p, "formula")); }
    // Empty for a formula that parses, «ошибка» for one that does not.
    std::wstring state(unsigned p) const { return at(p, "fstate").text(); }
    // Leaves the item shown for the next one.
    void leave(int key) const { select(key); }
};

class lamps_page_test : public wintest::loop_test {};

// Joined by «или», which is formula type 1: tests choose br_type 1 before typing it.
std::wstring const two_inputs = L"(Вход Д1.01 или Вход Д1.02)";

TEST_F(lamps_page_test, lists_the_lamps_and_the_sound_last_without_colours)
{
    korda77lm d;
    lamps_page p(d);
    auto const options = p.find(".nav").find_all("option");
    ASSERT_EQ(options.size(), 25u);
    EXPECT_EQ(options[0].text(), L"Лампа 01");
    EXPECT_EQ(options[23].text(), L"Лампа 24");
    EXPECT_EQ(options[24].text(), L"Звук");
    EXPECT_EQ(options[24].get_attribute("num"), L"24");
    p.select(0);
    EXPECT_TRUE(p.shown(p.at(0, "color")));
    auto const lamp_kvits = options_of(p.at(0, "kvit"));
    p.select(24);
    for (unsigned pr = 0; pr < 3; ++pr) {
        EXPECT_FALSE(p.shown(p.at(pr, "color"))) << pr;
        EXPECT_FALSE(p.shown(p.at(pr, "color_cap"))) << pr;
    }
    auto const sound_kvits = options_of(p.at(0, "kvit"));
    // The sound has its own acknowledge modes, so the list is refilled when the selection passes
    // from a lamp to the sound.
    EXPECT_NE(sound_kvits, lamp_kvits);
    bool on = false, off = false;
    for (auto const& o : sound_kvits) {
        on = on || o.find(L"(включен)") != std::wstring::npos;
        off = off || o.find(L"(отключен)") != std::wstring::npos;
    }
    EXPECT_TRUE(on && off);
}

TEST_F(lamps_page_test, a_priority_box_enables_its_fields_and_marks_the_list)
{
    korda77lm d;
    // Only the priorities are switched on, not the lamp itself: the list's mark is expected from
    // them alone.
    for (unsigned pr = 0; pr < 3; ++pr)
        d.lmps()[3].set_fenabled(pr, true);
    lamps_page p(d);
    p.select(3);
    EXPECT_TRUE(p.option(3).has_attribute("active"));
    // A click toggles, and this box starts ticked, so it switches the second priority off. The
    // first and third still hold the mark in the list.
    p.click(p.at(1, "fenabled"));
    for (char const* f : {"color", "arch", "alarm", "kvit", "del_on", "del_off", "algo", "br_type", "formula", "fedit"})
        EXPECT_TRUE(p.disabled(p.at(1, f))) << f;
    EXPECT_FALSE(p.disabled(p.at(0, "formula")));
    EXPECT_TRUE(p.option(3).has_attribute("active"));
    p.click(p.at(0, "fenabled"));
    p.click(p.at(2, "fenabled"));
    // With all three priorities off the mark goes at once, before the lamp is left.
    EXPECT_FALSE(p.option(3).has_attribute("active"));
    // "Алгоблоки" takes the formula type away.
    p.click(p.at(0, "fenabled"));
    EXPECT_FALSE(p.disabled(p.at(0, "br_type")));
    p.click(p.at(0, "algo"));
    EXPECT_TRUE(p.disabled(p.at(0, "br_type")));
    p.leave(4);
    EXPECT_TRUE(d.lmps()[3].is_fenabled(0));
    EXPECT_FALSE(d.lmps()[3].is_fenabled(1));
    EXPECT_TRUE(d.lmps()[3].is_algo(0));
}

TEST_F(lamps_page_test, fields_reach_the_lamp_when_it_is_left)
{
    korda77lm d;
    lamps_page p(d);
    p.select(5);
    // Clicking a box already ticked would switch the priority off and disable the fields used
    // below.
    if (!is_checked(p.at(0, "fenabled")))
        p.click(p.at(0, "fenabled"));
    p.choose(p.at(0, "color"), lamp_color_definition::yellow);
    p.click(p.at(0, "arch"));
    p.choose(p.at(0, "kvit"), kvit_type_definition::kv1_off);
    // Delays are typed with a decimal comma: «2,5» is stored as 2.5.
    p.type(p.at(0, "del_on"), L"2,5");
    p.type(p.at(0, "del_off"), L"25,5");
    p.choose(p.at(0, "br_type"), 1);
    p.type(p.at(0, "formula"), two_inputs);
    EXPECT_EQ(p.state(0), L"");
    EXPECT_TRUE(p.page().is_modified());
    // Until the lamp is left the edit lives on the page only, though the page already counts as
    // modified.
    EXPECT_FALSE(d.lmps()[5].fml(0).str().starts_with(L"(Вход"));
    p.leave(6);
    auto const& l = d.lmps()[5];
    EXPECT_EQ(l.num(), 5u);
    EXPECT_EQ(l.color(0).value(), lamp_color_definition::yellow);
    EXPECT_TRUE(l.is_arch(0));
    EXPECT_EQ(l.kvit(0).value(), kvit_type_definition::kv1_off);
    EXPECT_FLOAT_EQ(float(l.del_on(0)), 2.5f);
    EXPECT_FLOAT_EQ(float(l.del_off(0)), 25.5f);
    // The last character, the closing bracket, is left out, and so is whatever str() adds after
    // it: 26 of the 27 characters are compared.
    EXPECT_EQ(l.fml(0).str().substr(0, two_inputs.size() - 1), two_inputs.substr(0, two_inputs.size() - 1));
    EXPECT_TRUE(l.invalid_formula(0).empty());
    p.select(5);
    EXPECT_FALSE(p.page().is_modified());
}

TEST_F(lamps_page_test, an_unfinished_formula_is_kept_beside_an_empty_one_and_reported)
{
    korda77lm d;
    d.lmps()[0].set_fenabled(0, true);
    lamps_page p(d);
    p.select(0);
    std::wstring const bad = L"(Вход Д1.01 или";
    p.type(p.at(0, "formula"), bad);
    EXPECT_EQ(p.state(0), L"ошибка");
    EXPECT_TRUE(p.page().is_modified());
    EXPECT_EQ(message_of([&] { p.leave(1); }), L"Синтаксическая ошибка в формуле срабатывания: \"" + bad + L"\"");
    auto const& l = d.lmps()[0];
    // The refused text goes to invalid_formula, so the user's typing is not lost while the trigger
    // itself stays empty.
    EXPECT_TRUE(l.fml(0).empty());
    EXPECT_EQ(l.invalid_formula(0), bad);
    // The second and third priorities name the switching-off formula. An emptied formula takes
    // back its text: the refused one is mended by another.
    p.type(p.at(0, "formula"), L"(Вход Д1.01)");
    // Switched on in the document before lamp 2 is shown, so that its second priority can be typed
    // into.
    d.lmps()[2].set_fenabled(1, true);
    p.select(2);
    p.type(p.at(1, "formula"), L"(x");
    EXPECT_EQ(message_of([&] { p.leave(3); }), L"Синтаксическая ошибка в формуле отключения: \"(x\"");
}

TEST_F(lamps_page_test, the_formula_type_rewrites_the_text_and_a_bad_text_keeps_the_type)
{
    korda77lm d;
    d.lmps()[0].set_fenabled(0, true);
    lamps_page p(d);
    p.select(0);
    p.choose(p.at(0, "br_type"), 1);
    p.type(p.at(0, "formula"), two_inputs);
    p.choose(p.at(0, "br_type"), 0);
    // The operator is replaced and the formula printed in its stored form, hence the two trailing
    // spaces.
    EXPECT_EQ(p.formula(0), L"(Вход Д1.01 и Вход Д1.02)  ");
    EXPECT_EQ(control_value(p.at(0, "br_type")).get(-1), 0);
    p.type(p.at(0, "formula"), L"(Вход Д1.01 и");
    EXPECT_NE(message_of([&] { p.choose(p.at(0, "br_type"), 1); }), L"");
    // The choice of 1 is undone, so the type still agrees with the text left in the field.
    EXPECT_EQ(control_value(p.at(0, "br_type")).get(-1), 0);
}

TEST_F(lamps_page_test, algo_blocks_switch_the_stored_trigger_or_refuse_a_bad_text)
{
    korda77lm d;
    d.lmps()[0].set_fenabled(0, true);
    lamps_page p(d);
    p.select(0);
    p.type(p.at(0, "formula"), L"(Вход Д1.01 или");
    EXPECT_NE(message_of([&] { p.click(p.at(0, "algo")); }), L"");
    EXPECT_FALSE(is_checked(p.at(0, "algo")));
    EXPECT_EQ(p.formula(0), L"(Вход Д1.01 или");
    // The unfinished text must go first: with it in place the change of type would be refused too.
    p.type(p.at(0, "formula"), L"");
    p.choose(p.at(0, "br_type"), 1);
    p.type(p.at(0, "formula"), two_inputs);
    p.click(p.at(0, "algo"));
    EXPECT_TRUE(is_checked(p.at(0, "algo")));
    EXPECT_EQ(p.formula(0), d.lmps()[0].alg(0).str());
    // Unlike an ordinary edit, the switch to algorithm blocks stores the typed formula at once,
    // with the lamp still shown; the field then shows the algorithm's text instead.
    EXPECT_FALSE(d.lmps()[0].fml(0).empty());
    std::wstring const algo = L"Алг РЕЗ(Вход Д1.01 или Вход Д1.02)";
    p.type(p.at(0, "formula"), algo);
    EXPECT_EQ(p.state(0), L"");
    p.leave(1);
    EXPECT_TRUE(d.lmps()[0].is_algo(0));
    // The text names only the result block, yet the algorithm keeps its full twenty. The formula
    // also survives beside it.
    EXPECT_EQ(d.lmps()[0].alg(0).size(), 20u);
    EXPECT_FALSE(d.lmps()[0].fml(0).empty());
}

} // namespace

} // namespace lamps_page_test
} // namespace k77lm_test
