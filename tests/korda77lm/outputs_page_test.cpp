// The page "Выходы" of a КОРДА-77.ЛМ configuration driven as the user does, checked against the
// configuration's outputs.
#include "family46/pages/outputs_editor.hpp"
#include "page_fixture.hpp"
#include "widgets/number_field.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k77lm_test {
namespace outputs_page_test {

namespace {

using kit::control_value;
using kit::is_checked;
using kit::family46::outputs_editor;
using T = out_type_definition;

constexpr int first_out = 122;

struct outputs_page : page_driver {
    explicit outputs_page(korda77lm& d, int n = 0) : page_driver(d, "outputs") { select(first_out + n); }

    outputs_editor& page() const { return w.page<outputs_editor>("outputs"); }
    int value(std::string const& name) const { return control_value(named(name)).get(-1); }
    // The module nodes of the list.
    std::vector<hl::element> nodes() const
    {
        std::vector<hl::element> out;
        hl::element const nav = find(".nav");
        for (unsigned i = 0; i < nav.children_count(); ++i)
            out.push_back(nav.child(i));
        return out;
    }
};

class outputs_page_test : public wintest::loop_test {};

TEST_F(outputs_page_test, six_module_nodes_of_eight_outputs_marked_by_their_enabled_outputs)
{
    korda77lm d;
    d.outs()[10].set_enabled(true);
    d.outs()[10].set_posit(L"Насос");
    outputs_page p(d, 10);
    auto const nodes = p.nodes();
    ASSERT_EQ(nodes.size(), 6u);
    for (unsigned m = 0; m < 6; ++m) {
        SCOPED_TRACE(m);
        hl::element const caption = nodes[m].child(0);
        EXPECT_EQ(caption.text(), L"Выходной модуль 0" + std::to_wstring(m + 1));
        EXPECT_EQ(caption.has_attribute("active"), m == 1);
        auto const outs = nodes[m].find_all("option");
        ASSERT_EQ(outs.size(), 8u);
        EXPECT_EQ(outs[0].get_attribute("value"), std::to_wstring(first_out + 8 * int(m)));
        // The first module opened with the page's first output, the second with the output chosen.
        EXPECT_EQ(nodes[m].get_state(hl::STATE_EXPANDED), m <= 1);
    }
    EXPECT_EQ(p.option(first_out).text(), L"Выход W1.01");
    EXPECT_EQ(p.option(first_out + 47).text(), L"Выход W6.08");
    // The name as the controller holds it.
    EXPECT_EQ(p.option(first_out + 10).text(), L"Выход W2.03 - " + d.outs()[10].posit());
    EXPECT_TRUE(p.option(first_out + 10).has_attribute("active"));
    // No analog output on this controller.
    EXPECT_FALSE(p.named("aout"));

    // Enabling an output of another module marks that node at once the entry is left.
    p.select(first_out + 41);
    p.click("enabled");
    p.type("pos", L"Сирена");
    p.select(first_out);
    EXPECT_TRUE(d.outs()[41].is_enabled());
    EXPECT_EQ(p.option(first_out + 41).text(), L"Выход W6.02 - " + unit::korstr(L"Сирена"));
    EXPECT_TRUE(p.nodes()[5].child(0).has_attribute("active"));
}

// The acknowledgement is one of five; a sound signal takes "first press, going out" and greys it.
TEST_F(outputs_page_test, the_acknowledgement_is_chosen_and_a_sound_signal_fixes_it)
{
    korda77lm d;
    d.outs()[3].set_enabled(true);
    outputs_page p(d, 3);
    EXPECT_FALSE(p.named("is_confirm"));
    EXPECT_EQ(
        options_of(p.named("confirm")),
        (std::vector<std::wstring>{L"0=Не квитировать", L"1=Квитировать первым нажатием (горит)",
                                   L"2=Квитировать вторым нажатием (горит)", L"3=Квитировать первым нажатием (гаснет)",
                                   L"4=Квитировать вторым нажатием (гаснет)"}));
    EXPECT_EQ(p.value("confirm"), 2);
    struct {
        int signal, chosen, shown;
        bool greyed;
    } const rows[] = {
        {signal_type_definition::light, 4, 4, false},
        {signal_type_definition::sound, 1, 3, true},
        {signal_type_definition::light, 0, 0, false},
    };
    for (auto const& r : rows) {
        SCOPED_TRACE(r.signal * 10 + r.chosen);
        if (!r.greyed)
            p.choose("signal", r.signal);
        p.choose("confirm", r.chosen);
        if (r.greyed)
            p.choose("signal", r.signal);
        EXPECT_EQ(p.value("confirm"), r.shown);
        EXPECT_EQ(p.disabled(p.named("confirm")), r.greyed);
        p.page().commit();
        EXPECT_EQ(int(d.outs()[3].confirm().value()), r.shown);
        EXPECT_EQ(int(d.outs()[3].signal().value()), r.signal);
    }
}

TEST_F(outputs_page_test, the_external_board_runs_to_eight_and_its_record_leads_back)
{
    korda77lm d;
    d.outs()[0].set_enabled(true);
    outputs_page p(d);
    EXPECT_EQ(p.named("butt").get_attribute("maxvalue"), L"8");
    p.type("butt", L"8");
    p.page().commit();
    EXPECT_EQ(d.outs()[0].butt(), 8u);
}

// A kind other than signal turns a trigger of type "к" into type "а", whichever trigger it is.
TEST_F(outputs_page_test, a_k_trigger_becomes_type_a_when_the_output_is_no_signal_output)
{
    for (unsigned i : {0u, 1u}) {
        SCOPED_TRACE(i);
        korda77lm d;
        output& o = d.outs()[5];
        o.set_enabled(true);
        o.set_type(T::discrete);
        out_formula k;
        k.set_type(formula_type_definition::c);
        k.set_chan(0, 1, out_formula::STATE_BIT, 0);
        k.set_chan(0, 2, out_formula::STATE_BIT, 0);
        o.set_fml(k, i);
        o.set_type(T::signal);
        outputs_page p(d, 5);
        std::string const slot = std::to_string(i + 1);
        if (i == 1)
            p.choose("type", T::discrete);
        EXPECT_EQ(p.value("br_type" + slot), i == 0 ? formula_type_definition::c : formula_type_definition::a);
        p.choose("type", i == 0 ? T::block : T::discrete);
        out_formula a = k;
        a.set_type(formula_type_definition::a);
        EXPECT_EQ(p.value("br_type" + slot), formula_type_definition::a);
        EXPECT_EQ(p.text("formula" + slot), a.str());
        EXPECT_TRUE(p.named("br_type" + slot).find_first("option[value='2']").has_attribute("disabled"));
        p.page().commit();
        EXPECT_EQ(d.outs()[5].fml(i), a);
    }
}

// A text that does not parse shows "ошибка"; leaving an enabled output says so once and keeps the
// text, which the output stores and shows again; a disabled output keeps it silently.
TEST_F(outputs_page_test, a_trigger_that_does_not_parse_is_kept_and_reported_for_an_enabled_output)
{
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        korda77lm d;
        d.outs()[2].set_enabled(enabled);
        outputs_page p(d, 2);
        p.type("formula1", L"(Вход Д1.01 и");
        EXPECT_EQ(p.text(p.named("fstate1")), L"ошибка");
        auto const boxes = answer_boxes([&] { p.select(first_out); },
                                        enabled ? std::vector<int>{platform::win::IDOK} : std::vector<int>{});
        EXPECT_EQ(boxes, enabled ? std::vector<std::wstring>{L"Конфигурирование устройств серии КОРДА: Синтаксическая "
                                                             L"ошибка в формуле срабатывания: \"(Вход Д1.01 и\""}
                                 : std::vector<std::wstring>{});
        EXPECT_EQ(d.outs()[2].invalid_formula(0), L"(Вход Д1.01 и");
        p.select(first_out + 2);
        EXPECT_EQ(p.text("formula1"), L"(Вход Д1.01 и");
    }
}

// "Алгоблоки" on and off exchanges the algorithm's and the formula's texts, both kept while the
// output is shown; the output applied keeps the trigger in use.
TEST_F(outputs_page_test, switching_to_blocks_and_back_keeps_both_texts)
{
    korda77lm d;
    output& o = d.outs()[7];
    o.set_enabled(true);
    out_formula f;
    f.set_chan(0, 3, out_formula::STATE_BIT, 0);
    o.set_fml(f, 0);
    outputs_page p(d, 7);
    std::wstring const formula = p.text("formula1");
    ASSERT_FALSE(formula.empty());
    p.click("is_algo1");
    EXPECT_EQ(p.text("formula1"), L"");
    EXPECT_TRUE(p.disabled(p.named("br_type1")));
    std::wstring const algo = L"Алг РЕЗ(Вход Д1.01 или Вход Д1.02)";
    p.type("formula1", algo);
    EXPECT_EQ(p.text(p.named("fstate1")), L"");
    p.click("is_algo1");
    EXPECT_EQ(p.text("formula1"), formula);
    p.click("is_algo1");
    EXPECT_EQ(p.text("formula1"), d.outs()[7].alg(0).str());
    EXPECT_FALSE(d.outs()[7].alg(0).str().empty());
    p.page().commit();
    EXPECT_TRUE(d.outs()[7].is_algo(0));
    out_algo a = d.outs()[7].alg(0);
    a.set_str(algo);
    EXPECT_EQ(d.outs()[7].alg(0).str(), a.str());
}

} // namespace

} // namespace outputs_page_test
} // namespace k77lm_test
