#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "helpers.hpp"
#include "korda46t/outputs_editor.hpp"
#include "page_fixture.hpp"
#include "widgets/number_field.hpp"
#include "win_fixture.hpp"

#include <gtest/gtest.h>

namespace k46_test {
namespace {

using ::korda46t::control_value;
using ::korda46t::is_checked;
using ::korda46t::set_checked;
using ::korda46t::out_algo;
using ::korda46t::out_formula;
using ::korda46t::output;
using ::korda46t::outputs_editor;
using ::korda46t::set_control_value;
namespace win = platform::win;
using T = ::korda46t::out_type_definition;

constexpr int key0 = 54; // output 0 in the list

// The outputs page with every output enabled; output 0 selected.
struct outputs_page {
    explicit outputs_page(korda46t& d) : dev(d)
    {
        for (unsigned n = 0; n < 64; ++n)
            dev.outs()[n].set_enabled(true);
        w = std::make_unique<editor_window>(dev);
        view().click(w->root().find_first("div[panel='outputs']"));
        select(key0);
    }
    hl::view& view() const { return *static_cast<win::window*>(w->ed->hwnd())->document(); }
    outputs_editor& page() const { return w->page<outputs_editor>("outputs"); }
    hl::element root() const { return w->page_root("outputs"); }
    hl::element named(const std::string& name) const { return root().find_first("[name='" + name + "']"); }
    hl::element option(int key) const { return root().find_first(".nav option[value='" + std::to_string(key) + "']"); }
    void select(int key) const { view().click(option(key)); }
    void choose(const std::string& list, int value) const { view().user_value(named(list), hl::value(value)); }
    void type(const std::string& field, const std::wstring& text) const
    {
        view().user_value(named(field), hl::value(text));
    }
    std::wstring text(const std::string& field) const { return control_value(named(field)).to_string(); }
    std::wstring status(unsigned i) const { return named("fstate" + std::to_string(i)).text(); }
    bool disabled(const std::string& name) const { return !named(name).enabled(); }
    void click(const std::string& name) const { view().click(named(name)); }
    output& out(unsigned n) const { return dev.outs()[n]; }

    korda46t& dev;
    std::unique_ptr<editor_window> w;
};

// The text of the first message box shown while f runs, answered with button.
template <class F>
std::wstring message_of(F f, int button = win::IDOK)
{
    std::wstring shown;
    wintest::user u;
    u.then([&shown](win::HWND box) { shown = box->element().find_first("p.text").text(); });
    u.click(button);
    f();
    EXPECT_TRUE(u.done());
    return shown;
}

TEST(outputs_page, lists_the_64_outputs_and_shows_the_selected_one)
{
    korda46t dev;
    dev.outs()[2].set_posit(L"Насос");
    dev.outs()[2].set_del_on(1.5f);
    dev.outs()[2].set_fml(::korda46t::parse_out_formula(L"(Выход W1 или не Выход W2)", 1), 0);
    outputs_page p(dev);
    const auto options = options_of(p.root().find_first(".nav"));
    ASSERT_EQ(options.size(), 64u);
    EXPECT_EQ(options[0], L"54=Выход W01");
    EXPECT_EQ(options[2], L"56=Выход W03 - " + ::unit::korstr(L"Насос"));
    p.select(key0 + 2);
    EXPECT_EQ(p.text("pos"), ::unit::korstr(L"Насос"));
    EXPECT_FLOAT_EQ(::korda46t::read_real(p.named("on_val")), 1.5f);
    EXPECT_EQ(control_value(p.named("br_type1")).get(-1), 1);
    EXPECT_EQ(p.text("formula1"), dev.outs()[2].fml(0).str());
    EXPECT_EQ(p.status(1), L"");
    // Leaving it unchanged writes the same output back.
    EXPECT_FALSE(p.page().is_modified());
    p.select(key0);
    EXPECT_EQ(dev.outs()[2].fml(0), ::korda46t::parse_out_formula(L"(Выход W1 или не Выход W2)", 1));
}

TEST(outputs_page, the_kind_and_the_signal_decide_what_is_editable)
{
    korda46t dev;
    outputs_page p(dev);
    struct row {
        int type, signal;
        bool doutz, signal_params, off_fml, confirm, k_option;
    };
    const row rows[] = {
        {T::signal, 0, true, true, false, true, true},
        {T::signal, 1, true, true, false, false, true},
        {T::discrete, 0, true, false, true, true, false},
        {T::pwm, 0, false, false, false, true, false},
    };
    for (const row& r : rows) {
        p.choose("signal", r.signal);
        p.choose("type", r.type);
        SCOPED_TRACE(r.type);
        EXPECT_EQ(!p.disabled("doutz"), r.doutz);
        EXPECT_EQ(!p.named("signal_params").get_state(hl::STATE_DISABLED), r.signal_params);
        EXPECT_EQ(!p.named("off_fml").get_state(hl::STATE_DISABLED), r.off_fml);
        EXPECT_EQ(!p.named("is_confirm").get_state(hl::STATE_DISABLED), r.confirm);
        const hl::element k = p.named("br_type1").find_first("option[value='2']");
        EXPECT_EQ(!k.has_attribute("disabled"), r.k_option);
        EXPECT_FALSE(p.disabled("pos"));
        EXPECT_FALSE(p.disabled("type"));
    }
    // "к" falls back to "и" once the kind is not "Сигнальный".
    p.choose("type", T::signal);
    p.choose("br_type1", 2);
    p.choose("type", T::discrete);
    EXPECT_EQ(control_value(p.named("br_type1")).get(-1), 0);
}

TEST(outputs_page, a_condition_is_checked_as_it_is_typed)
{
    korda46t dev;
    outputs_page p(dev);
    struct row {
        bool algo;
        const wchar_t* text;
        const wchar_t* status;
    };
    const row rows[] = {
        {false, L"(Выход W1 и Вход Д1)", L""},
        {false, L"(Выход W1 и", L"ошибка"},
        {false, L"", L""},
        {true, L"Алг 1(Вход I1 или Вход I2)", L""},
        {true, L"Алг 1(Вход I1 или", L"ошибка"},
        {true, L"", L""},
    };
    for (const row& r : rows) {
        set_checked(p.named("is_algo1"), r.algo);
        p.type("formula1", r.text);
        EXPECT_EQ(p.status(1), r.status) << r.text;
    }
}

TEST(outputs_page, a_bad_condition_is_kept_as_text_and_refused_on_an_enabled_output)
{
    korda46t dev;
    outputs_page p(dev);
    p.choose("type", T::discrete);
    p.type("formula2", L"(Выход W2 и");
    const std::wstring shown = message_of([&] { p.select(key0 + 1); });
    EXPECT_EQ(shown, L"Синтаксическая ошибка в формуле отключения: \"(Выход W2 и\"");
    EXPECT_EQ(control_value(p.root().find_first(".nav")).get(-1), key0);
    EXPECT_EQ(p.out(0).invalid_formula(1), L"(Выход W2 и");
    // Shown again from the model after a refresh.
    p.page().refresh();
    EXPECT_EQ(p.text("formula2"), L"(Выход W2 и");
    EXPECT_EQ(p.status(2), L"ошибка");
    // A disabled output keeps it without a word.
    p.click("enabled");
    p.select(key0 + 1);
    EXPECT_EQ(control_value(p.root().find_first(".nav")).get(-1), key0 + 1);
    EXPECT_EQ(p.out(0).invalid_formula(1), L"(Выход W2 и");
    EXPECT_FALSE(p.out(0).is_enabled());
}

TEST(outputs_page, switching_the_form_keeps_both_and_applies_the_checked_one)
{
    korda46t dev;
    outputs_page p(dev);
    p.type("formula1", L"(Выход W2 и Выход W3)");
    p.click("is_algo1");
    EXPECT_TRUE(is_checked(p.named("is_algo1")));
    EXPECT_TRUE(p.disabled("br_type1"));
    EXPECT_EQ(p.text("formula1"), L"");
    EXPECT_EQ(p.out(0).fml(0), ::korda46t::parse_out_formula(L"(Выход W2 и Выход W3)", 0));
    p.type("formula1", L"Алг 1(Выход W5 и Выход W6)");
    p.click("is_algo1");
    EXPECT_FALSE(is_checked(p.named("is_algo1")));
    EXPECT_EQ(p.text("formula1"), p.out(0).fml(0).str());
    p.click("is_algo1");
    EXPECT_EQ(p.text("formula1"), p.out(0).alg(0).str());
    p.page().commit();
    EXPECT_TRUE(p.out(0).is_algo(0));
    EXPECT_TRUE(p.out(0).fml(0).empty());
    EXPECT_EQ(p.out(0).alg(0)[0].args[0].channel, 54u + 5u);

    // A text that does not parse in the shown form keeps the box as it was.
    p.type("formula1", L"Алг 1(");
    const std::wstring shown = message_of([&] { p.click("is_algo1"); });
    EXPECT_NE(shown.find(L"Синтаксическая ошибка в алгоритме"), std::wstring::npos) << shown;
    EXPECT_TRUE(is_checked(p.named("is_algo1")));
    EXPECT_EQ(p.text("formula1"), L"Алг 1(");
}

TEST(outputs_page, a_new_formula_kind_rewrites_the_operators)
{
    korda46t dev;
    outputs_page p(dev);
    p.type("formula1", L"(Выход W2 и Выход W3)");
    p.choose("br_type1", 1);
    EXPECT_EQ(p.text("formula1"), ::korda46t::parse_out_formula(L"(Выход W2 или Выход W3)", 1).str());
    EXPECT_EQ(p.status(1), L"");
    // Under a kind it does not parse in, the text stays.
    p.type("formula1", L"(Выход W2 или");
    const std::wstring shown = message_of([&] { p.choose("br_type1", 0); });
    EXPECT_NE(shown.find(L"Синтаксическая ошибка в формуле"), std::wstring::npos) << shown;
    EXPECT_EQ(p.text("formula1"), L"(Выход W2 или");
    EXPECT_EQ(control_value(p.named("br_type1")).get(-1), 0);
}

TEST(outputs_page, paste_keeps_the_number_and_records_lead_to_their_fields)
{
    korda46t dev;
    outputs_page p(dev);
    p.type("pos", L"Сирена");
    auto copied = p.page().copy();
    p.select(key0 + 5);
    ASSERT_TRUE(p.page().can_paste(*copied));
    p.page().paste(*copied);
    EXPECT_EQ(p.out(5).num(), 5u);
    EXPECT_EQ(p.out(5).posit(), ::unit::korstr(L"Сирена"));
    EXPECT_EQ(p.option(key0 + 5).text(), L"Выход W06 - " + ::unit::korstr(L"Сирена"));

    using record = unit::validator::record;
    const std::pair<int, const char*> rows[] = {{1, "butt"}, {2, "formula1"}, {5, "formula1"}, {3, "formula2"},
                                                {6, "formula2"}, {255, "pos"}};
    for (const auto& [cause, field] : rows) {
        p.select(key0);
        EXPECT_TRUE(p.page().navigate(record(record::error, L"", &p.out(7), cause))) << cause;
        EXPECT_EQ(control_value(p.root().find_first(".nav")).get(-1), key0 + 7);
        EXPECT_TRUE(p.named(field).get_state(hl::STATE_FOCUS)) << cause;
    }
}

} // namespace
} // namespace k46_test
