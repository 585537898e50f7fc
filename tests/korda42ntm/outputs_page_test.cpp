// The КОРДА-42 outputs page: list, states by kind, logic slots and the two dialogs.
#include "editors/panel_fields.hpp"
#include "family42/channel.hpp"
#include "family42/pages/outputs_editor.hpp"
#include "kit/refused_leave.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace k42_test {
namespace outputs_page_test {

namespace {

using ::kit::int_value;
using ::kit::is_checked;
using ::kit::family42::outputs_editor;
using ::kit::family42::swap_limit_words;
using T = out_type_definition;

int key(unsigned module, unsigned n)
{
    return channel::as_out(module, n).number();
}

struct outputs_page : page_driver {
    explicit outputs_page(korda42ntm& d, int shown = key(0, 1)) : page_driver(d, "outputs"), dev(d) { select(shown); }
    outputs_editor& page() const { return w.page<outputs_editor>("outputs"); }
    bool enabled(const std::string& name) const { return !disabled(named(name)); }
    std::vector<int> nav() const
    {
        std::vector<int> out;
        for (const hl::element& o : root().find_all(".nav option"))
            out.push_back(o.get_attribute_int("value", -1));
        return out;
    }
    output& out(unsigned module, unsigned n) const { return dev.outs()[module][n]; }
    korda42ntm& dev;
};

TEST(outputs_page42, one_list_of_outputs_then_the_sound_output_then_the_lamps)
{
    korda42ntm dev = rich_config();
    outputs_page p(dev);
    const std::vector<int> keys = p.nav();
    const auto sound = std::find(keys.begin(), keys.end(), key(0, 8));
    ASSERT_NE(sound, keys.end());
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        const output& o = *channel(*it).out(dev);
        EXPECT_EQ(o.is_lamp(), it > sound) << *it;
    }
    EXPECT_EQ(keys.front(), key(0, 0));
    EXPECT_EQ(p.option(key(0, 0)).text(), dev.outs()[0][0].full_name());
    EXPECT_TRUE(p.option(key(0, 0)).has_attribute("dsc"));
    // W04 is "ШИМ": in use by its kind; W02 has no logic and is not.
    EXPECT_TRUE(p.option(key(0, 3)).has_attribute("active"));
    EXPECT_FALSE(p.option(key(0, 1)).has_attribute("active"));
}

TEST(outputs_page42, the_kind_decides_what_is_editable)
{
    struct {
        T::value_type type;
        bool memblock, dout, signal_params, off_fml, off_delay;
    } const cases[] = {
        {T::signal, false, true, true, false, true},
        {T::block, true, true, false, false, false},
        {T::discrete, false, true, false, true, true},
        {T::pwm, false, false, false, false, true},
    };
    korda42ntm dev = rich_config();
    outputs_page p(dev);
    for (const auto& c : cases) {
        p.choose("type", c.type);
        EXPECT_EQ(p.enabled("is_memblock"), c.memblock) << c.type;
        EXPECT_EQ(p.enabled("dout"), c.dout) << c.type;
        EXPECT_EQ(p.enabled("signal_params"), c.signal_params) << c.type;
        EXPECT_EQ(p.enabled("off_fml"), c.off_fml) << c.type;
        EXPECT_EQ(p.enabled("off_delay"), c.off_delay) << c.type;
        EXPECT_EQ(p.option(key(0, 1)).has_attribute("active"), c.type == T::pwm) << c.type;
    }
    // The signal kind: a control signal has no display or interruption; the front panel
    // acknowledges only a sound signal.
    p.choose("type", T::signal);
    struct {
        unsigned signal;
        bool butt, stop, front;
    } const signals[] = {{0, true, true, false}, {1, true, true, true}, {2, false, false, false}};
    for (const auto& s : signals) {
        p.choose("signal", int(s.signal));
        EXPECT_EQ(p.enabled("butt"), s.butt) << s.signal;
        EXPECT_EQ(p.enabled("stop"), s.stop) << s.signal;
        EXPECT_EQ(p.enabled("front_confirm"), s.front) << s.signal;
    }
}

TEST(outputs_page42, sound_output_and_lamps_keep_their_kind_and_name)
{
    korda42ntm dev = rich_config();
    outputs_page p(dev, key(0, 8));
    EXPECT_FALSE(p.enabled("type"));
    EXPECT_FALSE(p.enabled("signal"));
    EXPECT_FALSE(p.enabled("front_confirm"));
    EXPECT_TRUE(p.enabled("pos"));

    const int lamp = key(1, output::LAMP_START);
    ASSERT_TRUE(p.option(lamp));
    p.select(lamp);
    EXPECT_FALSE(p.enabled("pos"));
    EXPECT_FALSE(p.enabled("type"));
    EXPECT_EQ(p.text("pos"), L"Лампа 01");
    // The name shown is no position text: the lamp reads back unchanged.
    EXPECT_FALSE(p.page().is_modified());
    // Module 1 offers no "ШИМ".
    EXPECT_EQ(options_of(p.named("type")).size(), 3u);
    p.select(key(0, 1));
    EXPECT_EQ(options_of(p.named("type")).size(), 4u);
}

TEST(outputs_page42, the_kind_brings_formula_types_and_limit_words_along)
{
    korda42ntm dev = rich_config();
    outputs_page p(dev);
    // "к" is offered to a signal output only, "г" to the others.
    p.choose("br_type1", formula_type_definition::d);
    EXPECT_EQ(p.text("br_type1"), L"3");
    out_formula typed = ntm_formula();
    typed.set_type(formula_type_definition::d);
    typed[0][2] = out_formula::LOW;
    typed[1][4] = out_formula::HIGH;
    std::wstring text = typed.str();
    std::replace(text.begin(), text.end(), L'↓', L'L');
    std::replace(text.begin(), text.end(), L'↑', L'H');
    p.type("formula1", text);
    EXPECT_EQ(p.named("fstate1").text(), L"");
    p.choose("type", T::block);
    EXPECT_EQ(int_value(p.named("br_type1"), -1), 0);
    EXPECT_EQ(p.named("br_type1").find_first("option[value='3']"), hl::element());
    // The text now in type "а".
    typed.set_type(formula_type_definition::a);
    EXPECT_EQ(p.text("formula1"), typed.str());
    EXPECT_EQ(p.named("fstate1").text(), L"");

    struct {
        std::wstring text;
        unsigned from, to;
        std::wstring expected;
    } const words[] = {
        {L"(Вход 3 L) или (Вход 5 H)", T::signal, T::block, L"(Вход 3 LL) или (Вход 5 HH)"},
        {L"(Вход 3 LL) или (Вход 5 HH)", T::block, T::discrete, L"(Вход 3 L) или (Вход 5 H)"},
        {L"(Вход 3 LL) или (Вход 5 HH)", T::block, T::block, L"(Вход 3 LL) или (Вход 5 HH)"},
        {L"(Вход 3 L) или (Вход 5 H)", T::signal, T::discrete, L"(Вход 3 L) или (Вход 5 H)"},
        {L"(ВХОД 3 ↓) или (Выход W01)", T::signal, T::block, L"(ВХОД 3 ↓) или (Выход W01)"},
    };
    for (const auto& w : words)
        EXPECT_EQ(swap_limit_words(w.text, w.from, w.to), w.expected) << w.text;

    // Back and forth through the kinds: no doubled words.
    p.type("formula1", L"(Вход 3 L) или (Вход 5 H)");
    p.choose("type", T::signal);
    p.choose("type", T::block);
    p.choose("type", T::block);
    p.choose("type", T::discrete);
    p.choose("type", T::block);
    EXPECT_EQ(p.text("formula1"), L"(Вход 3 LL) или (Вход 5 HH)");
}

TEST(outputs_page42, a_slot_is_checked_as_typed_and_a_bad_one_is_refused)
{
    korda42ntm dev = rich_config();
    outputs_page p(dev);
    p.type("formula1", L"(Вход 3 h) или (");
    EXPECT_EQ(p.named("fstate1").text(), L"ошибка");
    // "Алгоблоки" with an unreadable formula: the error, the box stays off.
    const auto texts = answer_boxes([&] { p.click("is_algo1"); }, {platform::win::IDOK});
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(L"Синтаксическая ошибка в формуле"), std::wstring::npos) << texts[0];
    EXPECT_FALSE(is_checked(p.named("is_algo1")));
    EXPECT_TRUE(p.enabled("br_type1"));
    // A text that does not parse is an edit: closing asks, and saving meets the refusal.
    EXPECT_TRUE(p.page().is_modified());
    // Leaving the output with it is refused.
    const auto refused = answer_boxes([&] { p.select(key(0, 2)); }, {platform::win::IDOK});
    EXPECT_EQ(refused.size(), 1u);
    EXPECT_EQ(p.page().current_key().get(0), key(0, 1));

    // A good formula goes to the model's output when "Алгоблоки" is ticked, the algorithm shown.
    p.type("formula1", L"(Вход 3 h) или (Сетевой 2)");
    p.click("is_algo1");
    EXPECT_TRUE(is_checked(p.named("is_algo1")));
    EXPECT_FALSE(p.enabled("br_type1"));
    EXPECT_FALSE(p.out(0, 1).fml(0).empty());
    p.type("formula1", L"Алг РЕЗ(Вход 3 ↑ и Сетевой 2)");
    EXPECT_EQ(p.named("fstate1").text(), L"");
    p.select(key(0, 2));
    EXPECT_TRUE(p.out(0, 1).is_algo(0));
    EXPECT_FALSE(p.out(0, 1).alg(0).empty());
    // The form left behind is empty once the page is applied.
    EXPECT_TRUE(p.out(0, 1).fml(0).empty());
}

TEST(outputs_page42, edits_reach_the_model_when_the_output_is_left_and_records_lead_back)
{
    korda42ntm dev = rich_config();
    outputs_page p(dev);
    p.type("pos", L"Насос");
    p.choose("on_sc", 1);
    p.type("on_val", L"10");
    p.click("is_invers");
    EXPECT_TRUE(p.page().is_modified());
    EXPECT_EQ(p.out(0, 1).posit(), L"");
    p.select(key(0, 2));
    EXPECT_EQ(p.out(0, 1).posit(), unit::korstr(L"Насос"));
    EXPECT_TRUE(p.out(0, 1).is_invers());
    EXPECT_EQ(p.option(key(0, 1)).text(), p.out(0, 1).full_name());

    struct {
        int cause;
        std::string field;
    } const causes[] = {{0, "butt"},     {1, "formula1"}, {4, "formula1"}, {2, "formula2"},
                        {5, "formula2"}, {3, "fedit1"},   {6, "fedit1"}};
    for (const auto& c : causes) {
        using record = unit::validator::record;
        EXPECT_TRUE(p.page().navigate(record(record::error, L"", &p.out(0, 4), c.cause))) << c.cause;
        EXPECT_EQ(p.page().current_key().get(0), key(0, 4));
        EXPECT_TRUE(p.named(c.field).get_state(hl::STATE_FOCUS)) << c.cause;
    }
}

// A field focused on one output and emptied on the next, which the list showed while the focus
// stayed, takes back the next output's number, not the first one's.
TEST(outputs_page42, an_emptied_field_takes_back_the_number_of_the_output_it_shows)
{
    korda42ntm dev = rich_config();
    outputs_page p(dev, key(0, 0));
    hl::view& v = p.view();
    v.set_focus(p.named("on_val"));
    const std::wstring first = p.named("on_val").text();
    p.view().user_value(p.find(".nav"), hl::value(key(0, 1)));
    ASSERT_EQ(p.page().current_key().get(-1), key(0, 1));
    const std::wstring shown = p.named("on_val").text();
    ASSERT_NE(shown, first);
    const std::string before = sim::document(dev);
    p.named("on_val").xcall("selectAll", {hl::value(true)});
    v.press(hl::VK_BACK);
    ASSERT_EQ(p.named("on_val").text(), L"");
    p.w.ed->commit();
    EXPECT_EQ(p.named("on_val").text(), shown);
    EXPECT_TRUE(sim::document(dev) == before);
    EXPECT_FALSE(p.w.ed->is_modified());
}

// The list has the lamp selected while the output left is written: the output keeps its own rules.
TEST(outputs_page42, an_output_left_for_a_lamp_keeps_its_name)
{
    korda42ntm dev = rich_config();
    for (int shown : {key(0, 4), key(0, 8)}) {
        outputs_page p(dev, shown);
        p.type("pos", L"Насос");
        p.select(key(1, output::LAMP_START));
        EXPECT_EQ(channel(shown).out(dev)->posit(), unit::korstr(L"Насос")) << shown;
        p.select(shown);
        EXPECT_EQ(p.text("pos"), unit::korstr(L"Насос")) << shown;
    }
}

TEST(outputs_page42, pasting_respects_the_sound_output_and_the_lamps)
{
    korda42ntm dev = rich_config();
    output light, sound, block;
    sound.set_signal(signal_type_definition::sound);
    block.set_type(T::block);
    struct {
        int target;
        const output* pasted;
        bool allowed;
    } const cases[] = {
        {key(0, 8), &light, false}, {key(0, 8), &sound, true}, {key(1, 2), &block, false},
        {key(1, 2), &light, true},  {key(0, 1), &block, true}, {key(0, 2), &sound, true},
    };
    outputs_page p(dev);
    for (const auto& c : cases) {
        p.select(c.target);
        EXPECT_EQ(p.page().can_paste(*c.pasted), c.allowed) << c.target;
    }
    // A paste shows the pasted settings at the selected place; the model waits.
    p.select(key(0, 2));
    p.page().paste(block);
    EXPECT_EQ(int_value(p.named("type"), -1), int(T::block));
    EXPECT_EQ(p.out(0, 2).type().value(), T::signal);
    const auto copied = p.page().copy();
    EXPECT_EQ(dynamic_cast<const output&>(*copied).type().value(), T::block);
}

class outputs_dialogs42 : public wintest::loop_test {};

TEST_F(outputs_dialogs42, logic_built_in_the_dialogs_reaches_the_page_then_the_model)
{
    korda42ntm dev = rich_config();
    outputs_page p(dev);
    // The formula dialog: the input's low set point into both brackets.
    wintest::user u;
    u.then([&](platform::win::HWND top) {
        hl::view& v = *top->document();
        v.double_click(v.root().find_first("[name='chans'] option[value='10']"));
        v.click(v.root().find_first("[name='OK']"));
    });
    p.click("fedit1");
    EXPECT_TRUE(u.done());
    out_formula f = ntm_formula();
    f[0][2] = out_formula::LOW;
    f[1][2] = out_formula::LOW;
    EXPECT_EQ(p.text("formula1"), f.str());
    EXPECT_TRUE(p.out(0, 1).fml(0).empty());

    // The algorithm dialog on the slot's blocks: its result is input 3 at ↑.
    p.click("is_algo1");
    std::size_t rows = 0;
    wintest::user v;
    v.then([&](platform::win::HWND top) {
        hl::view& d = *top->document();
        const auto cells = d.root().find_all("#algos td[arg='0']");
        rows = cells.size();
        d.click(cells.back());
        d.choose(d.root().find_first("#op_list [value='3']"));
        d.click(cells.back().parent().find_first("td[lims='0'] [lim='1']"));
        d.click(d.root().find_first("[name='OK']"));
    });
    p.click("fedit1");
    EXPECT_TRUE(v.done());
    EXPECT_EQ(rows, out_algo::MAX_BLOCKS);
    EXPECT_NE(p.text("formula1").find(L"Алг РЕЗ"), std::wstring::npos) << p.text("formula1");
    p.page().commit();
    ASSERT_TRUE(p.out(0, 1).is_algo(0));
    EXPECT_EQ(p.out(0, 1).alg(0)[out_algo::MAX_BLOCKS - 1].ops[0], (out_algo::operand{3, out_formula::HIGH, false}));
}

// Another tab chosen while the formula does not parse: the output keeps the name and the delay
// typed, in the model and on the page with the refused text; mended, the formula joins them.
TEST(outputs_page42, a_refused_leave_keeps_the_other_edits)
{
    korda42ntm dev = rich_config();
    const output before = dev.outs()[0][1];
    const std::wstring good = L"(Вход 3 h) или (Сетевой 2)";
    const refused_leave::leave_case c{"outputs",  "inputs",
                                      key(0, 1),  {{"pos", L"Насос", unit::korstr(L"Насос")}, {"on_val", L"5"}},
                                      "formula1", L"(Вход 3 h) или (",
                                      good};
    refused_leave::expect_leaving_keeps_typed<traits>(dev, c, [&](bool mended) {
        const output& o = dev.outs()[0][1];
        EXPECT_EQ(o.posit(), unit::korstr(L"Насос"));
        EXPECT_EQ(o.del_on().seconds(), 5.0f);
        EXPECT_EQ(o.fml(0).empty(), !mended);
        if (!mended) {
            EXPECT_TRUE(o.fml(0) == before.fml(0));
        }
    });
}

} // namespace

} // namespace outputs_page_test
} // namespace k42_test
