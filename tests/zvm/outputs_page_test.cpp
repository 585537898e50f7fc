// The page "Выходы" of a ЗВМ-12/24 document and its two trigger dialogs, driven as the user does
// and checked against the unit's outputs.
#include "editors/panel_fields.hpp"
#include "family77/pages/lamps_editor.hpp"
#include "kit/page_checks.hpp"
#include "kit/refused_leave.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zvm_test {
namespace outputs_page_test {

namespace {

namespace win = platform::win;
using family77::signal_algo;
using ::kit::is_checked;
using ::kit::family77::lamps_editor;
using page_checks::item;
using page_checks::message_of;
using page_checks::top_root;
using page_checks::values;
using zvm::delay;
using ::zvm::zvm_formula;
using ::zvm::zvm_formula_type_definition;

// Drives the outputs page through its controls and compares what it shows with what the document's
// outputs hold. Outputs are chosen by position from 0, lamps first and the sound output last, so
// it is 12 in a twelve-lamp unit. Edits stay on the page until another output is chosen; that
// choice parses the text and stores the output, or is refused with a message. Expected texts are
// passed through the model's own formula and algorithm classes, so both sides have the same
// spelling. Dialog steps are queued on a wintest::user before the click that opens the dialog.
constexpr auto single = net_mode_definition::single, slave = net_mode_definition::slave,
               master = net_mode_definition::master;

// Binds the common page driver to the "outputs" page and names the controls these tests read most.
// It works on the caller's document by reference, so a test can look at the model while the page
// is open.
struct outputs_page : page_driver {
    explicit outputs_page(zvm2& d) : page_driver(d, "outputs") {}

    lamps_editor& editor() const { return page<lamps_editor>(); }
    std::wstring formula() const { return text("formula"); }
    std::wstring state() const { return named("fstate").text(); }
    int selected() const { return int_of(find(".nav")); }
    hl::element enabled_box() const { return find("[name='unit'] [name='enabled']"); }
};

// What the model reads and writes for a text, in a connection mode.
std::wstring formula_text(const std::wstring& text, unsigned type = 0, bool master_mode = false)
{
    // Mode and type are set before the text because reading depends on them: "Внеш" is accepted
    // only in master mode, and the operators belong to the type.
    zvm_formula f;
    f.set_master_mode(master_mode);
    f.set_type(zvm_formula::type_t(zvm_formula_type_definition::value_type(type)));
    f.set_str(text);
    return f.str();
}

std::wstring algo_text(const std::wstring& text, bool master_mode = false)
{
    // The algorithm has no formula type, so the connection mode is the one setting needed before
    // the text is parsed.
    signal_algo a(::zvm::zvm_triggers);
    a.set_master_mode(master_mode);
    a.set_str(text);
    return a.str();
}

std::wstring formula_error(const std::wstring& text)
{
    // Parses with type 0 outside master mode and returns the exception's message as wide text,
    // ready to compare with a message box. A text that parses gives an empty string.
    try {
        formula_text(text);
    } catch (const std::exception& e) {
        return platform::sys::utf8_to_wide(e.what());
    }
    return L"";
}

std::vector<std::wstring> texts_of(const hl::element& list)
{
    std::vector<std::wstring> out;
    for (const hl::element& o : list.find_all("option"))
        out.push_back(o.text());
    return out;
}

class zvm_outputs_page : public wintest::loop_test {};

TEST_F(zvm_outputs_page, lists_the_lamps_by_column_and_row_then_the_sound_output)
{
    // Lamps stand in three columns of 4 or 8, but a lamp's number counts 8 to a column in either
    // case: Б1 is 8, В4 is 2 * 8 + 3 = 19 and В8 is 2 * 8 + 7 = 23. The position in the list has
    // no such gaps, so Б1 is at 4 or at 8.
    const struct {
        unsigned type, boards, lamps;
        // The first lamp of column Б and the last lamp, with their numbers.
        unsigned first_b;
        std::wstring last;
        unsigned last_num;
    } rows[] = {
        {0, 1, 12, 4, L"Лампа В4", 19},
        {1, 2, 24, 8, L"Лампа В8", 23},
        {2, 1, 12, 4, L"Лампа В4", 19},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.lamps);
        zvm2 d;
        d.set_mod(modif_of(r.type, r.boards));
        // One output is switched off before the page opens, so that the list has an entry without
        // the active mark to compare with its neighbours.
        d.outs()[2].set_enabled(false);
        outputs_page p(d);
        const auto options = p.find(".nav").find_all("option");
        ASSERT_EQ(options.size(), r.lamps + 1);
        EXPECT_EQ(options[0].text(), L"Лампа А1");
        EXPECT_EQ(options[r.first_b].text(), L"Лампа Б1");
        EXPECT_EQ(options[r.first_b].get_attribute("num"), L"8");
        EXPECT_EQ(options[r.lamps - 1].text(), r.last);
        EXPECT_EQ(options[r.lamps - 1].get_attribute("num"), std::to_wstring(r.last_num));
        EXPECT_EQ(options[r.lamps].text(), L"Звук");
        // The sound output's value is its position, 12 or 24, while its number stays 24 whatever
        // the lamp count.
        EXPECT_EQ(options[r.lamps].get_attribute("value"), std::to_wstring(r.lamps));
        EXPECT_EQ(options[r.lamps].get_attribute("num"), L"24");
        EXPECT_TRUE(options[0].has_attribute("active"));
        EXPECT_FALSE(options[2].has_attribute("active"));
        EXPECT_TRUE(options[r.lamps].has_attribute("active"));
        p.select(int(r.first_b));
        EXPECT_EQ(p.find("h1.caption").text(), L"Лампа Б1");
        // By default a lamp names the input of its own position in both brackets: position 4 gives
        // Вход 5 twice, position 8 gives Вход 9 twice.
        EXPECT_EQ(p.formula(), formula_text(L"(Вход " + std::to_wstring(r.first_b + 1) + L") л (Вход "
                                            + std::to_wstring(r.first_b + 1) + L")"));
        p.select(int(r.lamps));
        EXPECT_EQ(p.find("h1.caption").text(), L"Звук");
        EXPECT_EQ(int_of(p.named("br_type")), 3);
    }
    zvm2 d;
    outputs_page p(d);
    EXPECT_EQ(texts_of(p.named("alarm")),
              (std::vector<std::wstring>{L"Постоянная", L"Предупредительная", L"Аварийная", L"Блокировочная"}));
    EXPECT_EQ(texts_of(p.named("br_type")), (std::vector<std::wstring>{L"а - (и) или (и)", L"б - (или) и (или)",
                                                                       L"в - (или) и (и)", L"к - (к) или (к)"}));
    // Read-only, the page shows the outputs' report.
    p.w.ed->set_readonly(true);
    // The page is refreshed after the switch to read-only, and then the field block must be hidden
    // and the report must name the lamps.
    p.w.ed->refresh();
    EXPECT_FALSE(p.shown(p.find(".expl")));
    EXPECT_NE(p.find(".view").text().find(L"Лампа Б1"), std::wstring::npos);
}

TEST_F(zvm_outputs_page, no_boards_leave_every_output_dark)
{
    zvm2 d;
    // With no boards there are no inputs for a default formula to name, so the lamps and the sound
    // output at position 12 start disabled and with an empty formula.
    d.set_mod(modif_of(0, 0));
    outputs_page p(d);
    EXPECT_EQ(p.find(".nav").find_all("option[active]").size(), 0u);
    p.select(12);
    EXPECT_EQ(p.formula(), L"");
    EXPECT_FALSE(is_checked(p.enabled_box()));
}

TEST_F(zvm_outputs_page, each_field_reaches_the_output_when_another_is_chosen)
{
    // Each row pairs an edit on the page with a test of the stored output. A delay is a count and
    // a step flag: "2,5" s is 25 steps of 0.1 s with the flag false, and 15 s is 3 steps of 5 s
    // with the flag true.
    const struct {
        const char* what;
        std::function<void(const outputs_page&)> act;
        std::function<bool(const output&)> holds;
    } rows[] = {
        {"alarm", [](const outputs_page& p) { p.choose("alarm", 3); },
         [](const output& o) { return o.alarm().value() == 3; }},
        {"switch-on delay", [](const outputs_page& p) { p.type("del_on", L"2,5"); },
         [](const output& o) { return o.del_on() == delay(25, false); }},
        {"switch-off delay in 5 s steps",
         [](const outputs_page& p) {
             // The scale is chosen before the time is typed, so that 15 is taken in steps of 5 s.
             p.view().user_value(p.named("del_off_sc"), hl::value(5.0));
             p.type("del_off", L"15");
         },
         [](const output& o) { return o.del_off() == delay(3, true); }},
        {"formula of type б",
         [](const outputs_page& p) {
             p.choose("br_type", 1);
             p.type("formula", L"(Вход 2 л Вход 3) и (Вход 4)");
         },
         [](const output& o) {
             return o.fml().type().value() == 1 && o.fml().str() == formula_text(L"(Вход 2 л Вход 3) и (Вход 4)", 1);
         }},
        {"algorithm",
         [](const outputs_page& p) {
             p.click("algo");
             p.type("formula", L"Алг РЕЗ(Вход 1 и не Вход 2)");
         },
         [](const output& o) { return o.is_algo() && o.alg().str() == algo_text(L"Алг РЕЗ(Вход 1 и не Вход 2)"); }},
        {"Активен", [](const outputs_page& p) { p.click(p.enabled_box()); },
         [](const output& o) { return !o.is_enabled(); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        zvm2 d;
        outputs_page p(d);
        p.select(4);
        EXPECT_FALSE(p.editor().is_modified());
        r.act(p);
        // The same predicate must fail before the output is left and hold afterwards, which also
        // shows that the default did not satisfy it already.
        EXPECT_FALSE(r.holds(d.outs()[4])) << "nothing is written while the output is shown";
        EXPECT_TRUE(p.editor().is_modified());
        p.select(5);
        EXPECT_TRUE(r.holds(d.outs()[4]));
        // Storing the page's fields must not disturb the number and name, which belong to the
        // place in the unit.
        EXPECT_EQ(d.outs()[4].num(), 8u);
        EXPECT_EQ(d.outs()[4].name(), L"Лампа Б1");
        p.select(4);
        EXPECT_FALSE(p.editor().is_modified());
        // The active mark in the list must agree with the model after the store, including the row
        // that switches the output off.
        EXPECT_EQ(p.option(4).has_attribute("active"), d.outs()[4].is_enabled());
    }
}

// The formula field opens the plain-text menu, whose items edit the text as the user's keys do.
TEST_F(zvm_outputs_page, the_formula_fields_menu_edits_the_text_that_reaches_the_output)
{
    using page_checks::plaintext_command;
    zvm2 d;
    outputs_page p(d);
    p.select(4);
    p.choose("br_type", 1);
    const std::wstring text = L"(Вход 2 л Вход 3) и (Вход 4)";
    p.type("formula", text);
    const hl::element f = p.named("formula");
    hl::view& v = p.view();
    // The first cut is undone to show that the field's history works; the second is followed by a
    // paste, so the text that finally reaches the output has gone through the clipboard.
    ASSERT_TRUE(plaintext_command(v, f, "richtext:selectall"));
    ASSERT_TRUE(plaintext_command(v, f, "richtext:cut"));
    EXPECT_EQ(p.formula(), L"");
    EXPECT_EQ(v.clipboard_text(), text);
    ASSERT_TRUE(plaintext_command(v, f, "richtext:undo"));
    EXPECT_EQ(p.formula(), text);
    ASSERT_TRUE(plaintext_command(v, f, "richtext:selectall"));
    ASSERT_TRUE(plaintext_command(v, f, "richtext:cut"));
    ASSERT_TRUE(plaintext_command(v, f, "richtext:paste"));
    EXPECT_EQ(p.formula(), text);
    // Choosing another output is what stores the pasted text; the expected text uses type 1,
    // chosen before typing.
    p.select(5);
    EXPECT_EQ(d.outs()[4].fml().str(), formula_text(text, 1));
}

TEST_F(zvm_outputs_page, the_unit_block_keeps_the_alarm_and_algoblocks_disable_the_formula_type)
{
    zvm2 d;
    outputs_page p(d);
    // A lamp and the sound output are both tried, since the sound output starts with another
    // formula type and must obey the same enabling rules.
    for (int position : {0, 12}) {
        SCOPED_TRACE(position);
        p.select(position);
        for (const char* f : {"alarm", "del_on", "del_on_sc", "del_off", "del_off_sc", "algo", "br_type", "formula"})
            EXPECT_TRUE(p.named(f).enabled()) << f;
        p.click("algo");
        EXPECT_FALSE(p.named("br_type").enabled());
        EXPECT_TRUE(p.named("formula").enabled());
        // The box is cleared again so that the formula type is back in use before the whole output
        // is switched off.
        p.click("algo");
        EXPECT_TRUE(p.named("br_type").enabled());
        p.click(p.enabled_box());
        EXPECT_TRUE(p.named("alarm").enabled()) << "the alarm kind stays with the unit block";
        for (const char* f : {"del_on", "del_off_sc", "algo", "formula", "fedit"})
            EXPECT_FALSE(p.named(f).enabled()) << f;
        EXPECT_FALSE(p.option(position).has_attribute("active"));
        // Switching the output on again restores it before the next position is chosen.
        p.click(p.enabled_box());
    }
}

TEST_F(zvm_outputs_page, texts_are_read_in_the_units_connection_mode)
{
    // "Сеть" operands belong to a slave and "Внеш" operands to a master; a unit standing alone
    // takes neither. The algorithm rows show that the same rule holds for algoblocks.
    const struct {
        net_mode_definition::value_type mode;
        std::wstring text;
        bool parses;
    } rows[] = {
        {slave, L"(Вход 1 и Сеть 3LL) л (Сеть 4)", true},
        {slave, L"(Внеш 3)", false},
        {master, L"(Вход 1 и Внеш 3LL) л (Внеш 4)", true},
        {master, L"(Сеть 3)", false},
        {master, L"Алг РЕЗ(Внеш 2 или не Вход 1)", true},
        {single, L"(Вход 2) л (Вход 12)", true},
        {single, L"(Внеш 1)", false},
        // Standing alone the unit has no network parameter, and reads none back.
        {single, L"(Вход 1) л (Сеть 2)", false},
        {single, L"Алг РЕЗ(Вход 1 или не Сеть 2)", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(utf8(r.text));
        zvm2 d = in_mode(r.mode);
        outputs_page p(d);
        p.select(1);
        // An algorithm text is recognised by its first word, and the box has to be ticked before
        // typing, or the field would read it as a formula.
        const bool algo = r.text.starts_with(L"Алг");
        if (algo)
            p.click("algo");
        p.type("formula", r.text);
        // The error mark must appear from the typing alone, before any attempt to leave the
        // output.
        EXPECT_EQ(p.state(), r.parses ? L"" : L"ошибка");
        // A refused row ends here, because choosing another output would raise the message instead
        // of storing.
        if (!r.parses)
            continue;
        p.select(2);
        const bool m = r.mode == master;
        EXPECT_EQ(d.outs()[1].trigger_str(), algo ? algo_text(r.text, m) : formula_text(r.text, 0, m));
        // The stored formula carries the unit's mode even when the trigger stored is an algorithm.
        EXPECT_EQ(d.outs()[1].fml().is_master_mode(), m);
    }
    zvm2 d = in_mode(single);
    outputs_page p(d);
    p.select(1);
    p.type("formula", L"(Вход 1 и сеть 2LL) л (Вход 2)");
    // The message names the lamp and quotes the text from the operand that could not be read to
    // the end; the readable part "(Вход 1 и " is left out.
    EXPECT_EQ(message_of([&] { p.select(2); }), L"Лампа А2: Синтаксическая ошибка в формуле: \"сеть 2LL) л (Вход 2)\"");
    EXPECT_EQ(p.selected(), 1);
}

TEST_F(zvm_outputs_page, a_text_that_does_not_parse_counts_as_changed_and_keeps_the_output_selected)
{
    zvm2 d;
    outputs_page p(d);
    p.select(0);
    // A formula has two brackets, so the third one makes this text unreadable although each
    // operand is valid.
    const std::wstring bad = L"(Вход 1) л (Вход 2) л (Вход 3)";
    p.type("formula", bad);
    EXPECT_EQ(p.state(), L"ошибка");
    EXPECT_TRUE(p.editor().is_modified()) << "the page holds what the model lacks";
    EXPECT_EQ(message_of([&] { p.select(1); }), L"Лампа А1: " + formula_error(bad));
    EXPECT_EQ(p.selected(), 0);
    EXPECT_EQ(d.outs()[0].fml().str(), formula_text(L"(Вход 1) л (Вход 1)"));
    // The dialog button reports the bare parse error, while leaving the output puts the lamp's
    // name before it.
    EXPECT_EQ(message_of([&] { p.click("fedit"); }), formula_error(bad)) << "and no dialog opens";
    // One bracket is enough: the mended text parses, the error mark goes and the output can be
    // left.
    p.type("formula", L"(Вход 5)");
    EXPECT_EQ(p.state(), L"");
    p.select(1);
    EXPECT_EQ(p.selected(), 1);
    EXPECT_EQ(d.outs()[0].fml().str(), formula_text(L"(Вход 5)"));
}

TEST_F(zvm_outputs_page, algoblocks_store_the_text_left_and_an_apply_keeps_only_the_chosen_one)
{
    zvm2 d;
    signal_algo a(::zvm::zvm_triggers);
    a.set_str(L"Алг РЕЗ(Вход 2 или Вход 3)");
    // The output starts with both a formula and a stored algorithm while the formula is its
    // trigger, so ticking the box has a text to bring up.
    d.outs()[0].set_alg(a);
    outputs_page p(d);
    p.select(0);
    p.type("formula", L"(Вход 4) л (Вход 5)");
    p.click("algo");
    EXPECT_EQ(p.formula(), a.str());
    // Toggling the box stores the text being left into its own slot, but does not yet make the
    // algorithm the trigger.
    EXPECT_EQ(d.outs()[0].fml().str(), formula_text(L"(Вход 4) л (Вход 5)")) << "the text left is stored at once";
    EXPECT_FALSE(d.outs()[0].is_algo());
    p.type("formula", L"Алг 1(Вход 5 и Вход 6); Алг РЕЗ(Алг 1 к 0)");
    p.click("algo");
    EXPECT_FALSE(is_checked(p.named("algo")));
    // Unticking does the reverse: the edited algorithm goes to the model and the formula stored by
    // the first click comes back.
    EXPECT_EQ(p.formula(), formula_text(L"(Вход 4) л (Вход 5)"));
    EXPECT_EQ(d.outs()[0].alg().str(), algo_text(L"Алг 1(Вход 5 и Вход 6); Алг РЕЗ(Алг 1 к 0)"));
    // A text that does not parse keeps the box, the text and the model.
    p.type("formula", L"(Вход");
    EXPECT_EQ(message_of([&] { p.click("algo"); }), formula_error(L"(Вход"));
    EXPECT_FALSE(is_checked(p.named("algo")));
    EXPECT_EQ(p.formula(), L"(Вход");
    EXPECT_EQ(d.outs()[0].fml().str(), formula_text(L"(Вход 4) л (Вход 5)"));
    // Applied with the box set, the algorithm is the trigger and the formula is stored empty.
    p.type("formula", L"(Вход 4) л (Вход 5)");
    p.click("algo");
    // Leaving the output is the apply. Until then both texts were kept side by side; now the
    // algorithm stays and the formula is emptied.
    p.select(1);
    EXPECT_TRUE(d.outs()[0].is_algo());
    EXPECT_EQ(d.outs()[0].alg().str(), algo_text(L"Алг 1(Вход 5 и Вход 6); Алг РЕЗ(Алг 1 к 0)"));
    EXPECT_TRUE(d.outs()[0].fml().empty());
}

TEST_F(zvm_outputs_page, the_formula_type_rewrites_the_text_and_a_bad_text_keeps_the_type)
{
    zvm2 d;
    outputs_page p(d);
    p.select(0);
    p.type("formula", L"(Вход 1 и Вход 2) л (Вход 3)");
    // The operands stay; the operators are the type's: inside bracket 1, inside 2, between.
    const struct {
        int type;
        std::wstring text;
    } rows[] = {
        {1, L"(Вход 1 л Вход 2) и (Вход 3)"},
        {2, L"(Вход 1 л Вход 2) и (Вход 3)"},
        {3, L"(Вход 1 к Вход 2) л (Вход 3)"},
        {0, L"(Вход 1 и Вход 2) л (Вход 3)"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.type);
        p.choose("br_type", r.type);
        EXPECT_EQ(p.formula(), r.text) << utf8(p.formula());
        EXPECT_EQ(int_of(p.named("br_type")), r.type);
        EXPECT_EQ(p.state(), L"");
    }
    // Type 2 is chosen first so that the refused change to type 1 can be told from the type left
    // by the loop, which was 0.
    p.choose("br_type", 2);
    p.type("formula", L"(Вход 1 л");
    EXPECT_FALSE(message_of([&] { p.choose("br_type", 1); }).empty());
    EXPECT_EQ(int_of(p.named("br_type")), 2);
    EXPECT_EQ(p.formula(), L"(Вход 1 л");
}

TEST_F(zvm_outputs_page, a_time_snaps_to_its_scale_when_left_or_when_the_scale_changes)
{
    zvm2 d;
    d.outs()[3].set_del_on(delay(70, false));
    outputs_page p(d);
    p.select(3);
    // In steps of 0.1 s the entry 7,04 becomes 7.
    p.enter("del_off", L"7,04");
    EXPECT_EQ(p.text("del_off"), L"7");
    // Only the switch-on time is rescaled: 7 s holds one whole step of 5 s, so the field shows 5
    // and is later stored as delay(1, true). The switch-off time keeps its own scale and is stored
    // as 70 steps of 0.1 s.
    p.view().user_value(p.named("del_on_sc"), hl::value(5.0));
    EXPECT_EQ(p.text("del_on"), L"5") << "7 s in steps of 5";
    EXPECT_EQ(p.text("del_off"), L"7");
    p.select(4);
    EXPECT_TRUE(d.outs()[3].del_on() == delay(1, true));
    EXPECT_TRUE(d.outs()[3].del_off() == delay(70, false));
}

TEST_F(zvm_outputs_page, a_pasted_output_keeps_the_name_of_its_place)
{
    zvm2 d;
    outputs_page p(d);
    p.select(2);
    p.choose("alarm", 2);
    p.type("formula", L"(Вход 7) л (Вход 8)");
    // The copy is taken from the page with its unsaved edits: it carries alarm 2 while the model
    // still has 1. It is owned here and pasted twice, so a paste must not use it up.
    const std::unique_ptr<unit> copied = p.editor().copy();
    ASSERT_TRUE(copied);
    EXPECT_EQ(d.outs()[2].alarm().value(), 1) << "copying does not apply";
    for (int target : {4, 12}) {
        SCOPED_TRACE(target);
        p.select(target);
        // A record of another kind, here an input, is not accepted as an output.
        EXPECT_FALSE(p.editor().can_paste(d.inps()[0]));
        ASSERT_TRUE(p.editor().can_paste(*copied));
        p.editor().paste(*copied);
        EXPECT_EQ(p.formula(), formula_text(L"(Вход 7) л (Вход 8)"));
        EXPECT_EQ(d.outs()[unsigned(target)].alarm().value(), 1) << "the model waits for the item to be left";
        // Choosing position 0 applies the paste. The alarm and the formula come from the copy,
        // while the name remains that of the target, Лампа Б1 or Звук.
        p.select(0);
        const output& o = d.outs()[unsigned(target)];
        EXPECT_EQ(o.name(), target == 4 ? L"Лампа Б1" : L"Звук");
        EXPECT_EQ(o.alarm().value(), 2);
        EXPECT_EQ(o.fml().str(), formula_text(L"(Вход 7) л (Вход 8)"));
    }
}

// Network parameter 0 analog, 1 discrete; in a master three external channels, 1 discrete.
zvm2 with_network(net_mode_definition::value_type m)
{
    zvm2 d = in_mode(m);
    if (m == master)
        d.net_inps().resize(3);
    // The kind is set on each entry, not just on entry 1, so the operand counts expected from the
    // dialogs do not depend on the document's defaults.
    if (m != single)
        for (unsigned i = 0; i < d.net_inps().size(); ++i)
            d.net_inps()[i].set_dsc(i == 1);
    return d;
}

TEST_F(zvm_outputs_page, the_formula_dialog_offers_the_operands_of_the_connection_mode)
{
    // In this dialog an analog channel gives four operands, one per limit, and a discrete channel
    // gives one. Values are 24 + 4 * channel + limit: channel 0 takes 24 to 27, the discrete
    // channel 1 only 28, and channel 2 starts at 32. A slave's 128 parameters thus give 4 + 1 +
    // 126 * 4 = 509 operands, a master's three channels 9.
    const struct {
        net_mode_definition::value_type mode;
        std::vector<std::wstring> groups;
        std::vector<int> first_network;
        std::size_t network;
    } rows[] = {
        {single, {L"Входные каналы"}, {}, 0},
        {slave, {L"Входные каналы", L"Сетевые параметры"}, {24, 25, 26, 27, 28, 32}, 4 + 1 + 126 * 4},
        {master, {L"Входные каналы", L"Внешние каналы"}, {24, 25, 26, 27, 28, 32}, 4 + 1 + 4},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(int(r.mode));
        zvm2 d = with_network(r.mode);
        outputs_page p(d);
        p.select(0);
        std::wstring title;
        // The step copies what it sees into these locals, so the checks can run after the dialog
        // has closed.
        std::vector<std::wstring> groups, legends;
        std::vector<int> inputs, network, br1, br2;
        bool sync = false;
        wintest::user u;
        u.then([&](win::HWND top) {
            hl::view& v = *top->document();
            title = top_root(top).find_first("title").text();
            groups = texts_of(page_checks::named(top, "chan_sel"));
            for (const hl::element& l : top_root(top).find_all("fieldset[name^='bracket'] > legend"))
                legends.push_back(l.text());
            inputs = values(page_checks::named(top, "chans"));
            br1 = values(page_checks::named(top, "br1"));
            br2 = values(page_checks::named(top, "br2"));
            sync = is_checked(page_checks::named(top, "sync"));
            // Standing alone there is no second group to choose, and the network list stays empty
            // as the row expects.
            if (groups.size() > 1) {
                v.user_value(page_checks::named(top, "chan_sel"), hl::value(1));
                network = values(page_checks::named(top, "chans"));
            }
            v.click(page_checks::named(top, "CANCEL"));
        });
        p.click("fedit");
        EXPECT_TRUE(u.done());
        EXPECT_NE(title.find(L"\"Лампа А1\""), std::wstring::npos) << utf8(title);
        EXPECT_EQ(groups, r.groups);
        EXPECT_EQ(legends, (std::vector<std::wstring>{L"Скобка 1", L"Скобка 2"}));
        EXPECT_TRUE(sync);
        EXPECT_EQ(inputs.size(), 12u);
        // The default formula names input 1 in both brackets, and the dialog's values count inputs
        // from 0.
        EXPECT_EQ(br1, (std::vector<int>{0}));
        EXPECT_EQ(br2, (std::vector<int>{0}));
        // The size is asserted first because the next line builds a range from the list's front
        // and must not run past its end.
        ASSERT_EQ(network.size(), r.network);
        EXPECT_EQ(std::vector<int>(network.begin(), network.begin() + long(r.first_network.size())), r.first_network);
    }
}

TEST_F(zvm_outputs_page, the_formula_dialog_builds_both_brackets_and_ok_shows_them_on_the_page)
{
    zvm2 d = with_network(master);
    outputs_page p(d);
    p.select(0);
    p.choose("br_type", 2);
    wintest::user u;
    u.then([&](win::HWND top) {
        hl::view& v = *top->document();
        const hl::element chans = page_checks::named(top, "chans");
        // In step: input 5 goes into both brackets, and input 1 out of both.
        v.click(item(chans, 4));
        v.click(page_checks::named(top, "add1"));
        EXPECT_FALSE(page_checks::named(top, "add2").enabled()) << "already in bracket 2";
        // With the brackets in step, deleting input 1 from bracket 2 takes it out of bracket 1
        // too, which leaves input 5 alone in both.
        v.click(item(page_checks::named(top, "br2"), 0));
        v.click(page_checks::named(top, "del2"));
        EXPECT_EQ(values(page_checks::named(top, "br1")), (std::vector<int>{4}));
        EXPECT_EQ(values(page_checks::named(top, "br2")), (std::vector<int>{4}));
        // Apart: external channel 1 at LL into bracket 1 only, the discrete channel 2 into bracket 2.
        v.click(page_checks::named(top, "sync"));
        v.user_value(page_checks::named(top, "chan_sel"), hl::value(1));
        v.click(item(chans, 24));
        v.click(page_checks::named(top, "add1"));
        v.click(item(chans, 28));
        v.click(page_checks::named(top, "add2"));
        EXPECT_EQ(values(page_checks::named(top, "br1")), (std::vector<int>{4, 24}));
        EXPECT_EQ(values(page_checks::named(top, "br2")), (std::vector<int>{4, 28}));
        v.click(page_checks::named(top, "OK"));
    });
    p.click("fedit");
    EXPECT_TRUE(u.done());
    // Type 2 puts "л" inside bracket 1, "и" between the brackets and "и" inside bracket 2.
    const std::wstring expected = formula_text(L"(Вход 5 л Внеш 1LL) и (Вход 5 и Внеш 2)", 2, true);
    EXPECT_EQ(p.formula(), expected);
    EXPECT_EQ(int_of(p.named("br_type")), 2) << "the dialog keeps the type";
    EXPECT_EQ(d.outs()[0].fml().str(), formula_text(L"(Вход 1) л (Вход 1)")) << "the model waits for an apply";

    // Cleared and cancelled, the page keeps what it showed.
    wintest::user cancel;
    cancel.then([&](win::HWND top) { top->document()->click(page_checks::named(top, "clear")); });
    // Clearing asks for confirmation; the answer is a step of its own, placed between the click on
    // the button and the check that the bracket is empty.
    cancel.click(win::IDYES);
    cancel.then([&](win::HWND top) {
        EXPECT_TRUE(values(page_checks::named(top, "br1")).empty());
        top->document()->click(page_checks::named(top, "CANCEL"));
    });
    p.click("fedit");
    EXPECT_TRUE(cancel.done());
    EXPECT_EQ(p.formula(), expected);
    // Only now does the text accepted by the dialog reach the model; the cancelled clearing has
    // left no trace in it.
    p.select(1);
    EXPECT_EQ(d.outs()[0].fml().str(), expected);
    // The arguments are the bracket and the channel, both from 0: channel 1 in bracket 1 holds the
    // bit for LL, channel 2 in bracket 2 the bit for a discrete channel.
    EXPECT_EQ(d.outs()[0].fml().net(0, 0).first, 1) << "LL";
    EXPECT_EQ(d.outs()[0].fml().net(1, 1).first, 16) << "discrete";
}

// A formula may name channels beyond the count now in use: the dialog shows them by number and OK
// keeps them.
TEST_F(zvm_outputs_page, the_formula_dialog_keeps_terms_beyond_the_channels_in_use)
{
    zvm2 d = with_network(master);
    // Three channels are in use, so 5 and 7 lie beyond them. The text is first rewritten by the
    // model, which makes the later comparisons exact.
    const std::wstring text = formula_text(L"(Вход 1 и Внеш 5 и Внеш 2) л (Вход 1 и Внеш 7H)", 0, true);
    // The formula is copied from the output, changed and set back, so it keeps the connection mode
    // the document gave it.
    zvm_formula f = d.outs()[0].fml();
    f.set_str(text);
    d.outs()[0].set_fml(f);
    outputs_page p(d);
    p.select(0);
    std::vector<std::wstring> br1, br2;
    wintest::user u;
    u.then([&](win::HWND top) {
        br1 = texts_of(page_checks::named(top, "br1"));
        br2 = texts_of(page_checks::named(top, "br2"));
        top->document()->click(page_checks::named(top, "OK"));
    });
    p.click("fedit");
    EXPECT_TRUE(u.done());
    // The dialog lists the terms in channel order, 2 before 5, although the text was given with 5
    // first.
    EXPECT_EQ(br1, (std::vector<std::wstring>{L"Вход 1", L"Внешний 2", L"Внешний 5"}));
    EXPECT_EQ(br2, (std::vector<std::wstring>{L"Вход 1", L"Внешний 7H"}));
    EXPECT_EQ(p.formula(), text);
    p.select(1);
    EXPECT_EQ(d.outs()[0].fml().str(), text);
}

class zvm_outputs_algo : public page_checks::algo_dialog_test {};

TEST_F(zvm_outputs_algo, the_algorithm_dialog_offers_the_network_group_of_the_mode_and_32_blocks)
{
    const struct {
        net_mode_definition::value_type mode;
        std::vector<std::wstring> groups;
        std::size_t network;
    } rows[] = {
        {single, {L"Входы", L"Алгоблоки"}, 0},
        {slave, {L"Входы", L"Сетевые", L"Алгоблоки"}, 128},
        {master, {L"Входы", L"Внешние", L"Алгоблоки"}, 3},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(int(r.mode));
        zvm2 d = with_network(r.mode);
        outputs_page p(d);
        p.select(12);
        p.click("algo");
        std::vector<std::wstring> groups;
        std::vector<int> offered;
        std::size_t blocks = 0;
        std::wstring last, title;
        // Both flags start at the opposite of what is expected, so the checks fail if the dialog
        // step never sets them.
        bool analog_limits = false, discrete_limits = true;
        wintest::user u;
        u.then([&](win::HWND top) {
            title = top_root(top).find_first("title").text();
            for (const hl::element& c : top_root(top).find_all("#op_list caption"))
                groups.push_back(c.text());
            offered = values(top_root(top).find_first("#op_list"));
            blocks = top_root(top).find_all("#algos td[name]").size();
            last = top_root(top).find_all("#algos td[name]").back().text();
            if (r.mode != single) {
                // Row 31 is the result block. Value 25 is network channel 1, analog, and 26 is
                // channel 2, discrete; limits can be chosen for the first and not for the second.
                pick(top, in_row(top, 31, "td[arg='1']"), 25);
                analog_limits = in_row(top, 31, "td[lims='1']").enabled();
                pick(top, in_row(top, 31, "td[arg='1']"), 26);
                discrete_limits = in_row(top, 31, "td[lims='1']").enabled();
            }
            top->document()->click(page_checks::named(top, "CANCEL"));
        });
        p.click("fedit");
        EXPECT_TRUE(u.done());
        EXPECT_NE(title.find(L"\"Звук\""), std::wstring::npos) << utf8(title);
        EXPECT_EQ(groups, r.groups);
        // One item stands apart from the inputs, network channels and blocks. Unlike the formula
        // dialog, a channel is one item here, its limit being set separately. Network values start
        // at 25 and leave room for 128, so the blocks start at 153 in each mode and end at 184.
        EXPECT_EQ(offered.size(), 1 + 12 + r.network + 32);
        EXPECT_EQ(offered.back(), 153 + 31);
        EXPECT_EQ(blocks, 32u);
        EXPECT_EQ(last, L"Алг РЕЗ");
        if (r.mode != single) {
            EXPECT_TRUE(analog_limits);
            EXPECT_FALSE(discrete_limits);
        }
    }
}

TEST_F(zvm_outputs_algo, blocks_built_in_the_dialog_come_to_the_page_on_ok_and_cancel_keeps_them)
{
    zvm2 d = with_network(master);
    outputs_page p(d);
    p.select(1);
    p.click("algo");
    wintest::user u;
    u.then([&](win::HWND top) {
        // Value 2 is input 2, since inputs count from 1 in this dialog. Value 25 with limit 3 and
        // the inversion button gives "не Внеш 1HH"; the "или" between the two is what the block
        // has with no operator chosen.
        pick(top, in_row(top, 31, "td[arg='0']"), 2);
        pick(top, in_row(top, 31, "td[arg='1']"), 25);
        top->document()->click(in_row(top, 31, "td[lims='1'] [lim='3']"));
        top->document()->click(in_row(top, 31, "td[inv='1'] button"));
        top->document()->click(page_checks::named(top, "OK"));
    });
    p.click("fedit");
    EXPECT_TRUE(u.done());
    const std::wstring expected = algo_text(L"Алг РЕЗ(Вход 2 или не Внеш 1HH)", true);
    EXPECT_EQ(p.formula(), expected);
    EXPECT_EQ(p.state(), L"");
    EXPECT_FALSE(d.outs()[1].is_algo()) << "the model waits for an apply";

    wintest::user cancel;
    // Clearing is confirmed and then cancelled with the dialog, so the text accepted earlier must
    // survive on the page and be the one stored by the next choice.
    cancel.then([&](win::HWND top) { top->document()->click(top_root(top).find_first("#clear_all")); });
    cancel.click(win::IDYES);
    cancel.then([&](win::HWND top) { top->document()->click(page_checks::named(top, "CANCEL")); });
    p.click("fedit");
    EXPECT_TRUE(cancel.done());
    EXPECT_EQ(p.formula(), expected);
    p.select(2);
    EXPECT_TRUE(d.outs()[1].is_algo());
    EXPECT_EQ(d.outs()[1].alg().str(), expected);
}

// Another tab chosen while the formula does not parse: lamp А1 keeps the delay typed, in the
// model and on the page with the refused text; mended, the formula joins it.
TEST_F(zvm_outputs_page, a_refused_leave_keeps_the_other_edits)
{
    zvm2 d;
    // The stored formula is noted before the page is touched, to be compared while the typed one
    // is still refused.
    const std::wstring before = d.outs()[0].fml().str(), good = L"(Вход 1) л (Вход 2)";
    const refused_leave::leave_case c{
        "outputs", "inputs", 0, {{"del_on", L"2,5"}}, "formula", L"(Вход 1) л (Вход 2) л (Вход 3)", good};
    refused_leave::expect_leaving_keeps_typed<traits>(d, c, [&](bool mended) {
        // The delay must be stored in both stages, 2,5 s being 25 steps of 0.1 s; the formula
        // changes only once its text has been mended.
        EXPECT_TRUE(d.outs()[0].del_on() == delay(25, false));
        EXPECT_EQ(d.outs()[0].fml().str(), mended ? formula_text(good) : before);
    });
}

} // namespace

} // namespace outputs_page_test
} // namespace zvm_test
