// The КОРДА-46.ЛТ outputs page with its one switching formula, the formula and algorithm dialogs
// over the module's 174 channel numbers, and the trends page.
#include "common/exception.hpp"
#include "editors/out_algo_editor.hpp"
#include "editors/out_formula_editor.hpp"
#include "editors/page_fields.hpp"
#include "family46/pages/outputs_editor.hpp"
#include "kit/outputs46_page.hpp"
#include "kit/pages46lt.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace k46lt_test {
namespace outputs_page_test {

namespace {

namespace pages = ::kit::family46;
namespace win = platform::win;
using ::kit::control_value;
using page_checks::message_of;
using page_checks::top_root;
using page_checks::values;

using outputs46_page::first_out;

std::vector<int> range(int first, int last, int step = 1)
{
    std::vector<int> v;
    for (int i = first; i <= last; i += step)
        v.push_back(i);
    return v;
}

struct outputs_page : page_driver {
    outputs_page(korda46lt& d, unsigned number = 0) : page_driver(d, "outputs"), n(number)
    {
        select(first_out + int(n));
    }
    output& out() const { return w.dev.outs()[n]; }
    unsigned n;
};

// Eight signal outputs by their numbers 38-45, each with one switching formula.
TEST(outputs_page, eight_signal_outputs_with_one_formula)
{
    korda46lt dev = rich_config();
    outputs_page p(dev);
    outputs46_page::expect_eight_signal_outputs(p);
    EXPECT_EQ(p.text("formula1"), dev.outs()[0].fml(0).str());
    p.select(45);
    EXPECT_EQ(p.text("formula1"), dev.outs()[7].alg(0).str());
}

// The state line: an algorithm that does not parse shows "ошибка" and the parser's own text, a
// formula "ошибка" alone; applying either keeps the stored output and shows the parser's text.
TEST(outputs_page, a_text_that_does_not_parse_is_shown_and_never_applied)
{
    const struct {
        bool algo;
        const wchar_t* text;
    } rows[] = {{false, L"(Вход I01LL или"}, {true, L"Алг 1(Вход I01LL или"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.algo);
        korda46lt dev = rich_config();
        const output before = dev.outs()[0];
        outputs_page p(dev, 0);
        if (r.algo)
            p.click("is_algo1");
        p.type("formula1", r.text);
        std::wstring parser;
        try {
            if (r.algo) {
                out_algo a;
                a.resize(40);
                a.set_str(r.text);
            } else {
                out_formula f;
                f.set_type(dev.outs()[0].fml(0).type());
                f.set_str(r.text);
            }
        } catch (const std::exception& e) {
            parser = what_text(e);
        }
        ASSERT_FALSE(parser.empty());
        EXPECT_EQ(p.text("fstate1"), r.algo ? L"ошибка" + parser : std::wstring(L"ошибка"));
        EXPECT_EQ(message_of([&] { p.select(39); }), parser);
        EXPECT_EQ(control_value(p.find(".nav")).get(-1), 38);
        if (!r.algo) {
            EXPECT_TRUE(dev.outs()[0] == before);
        }
        EXPECT_EQ(dev.outs()[0].invalid_formula(0), L"");
    }
}

// Another tab chosen while the formula does not parse keeps the name and the delay typed.
TEST(outputs_page, a_refused_leave_keeps_the_other_edits)
{
    korda46lt dev = rich_config();
    outputs46_page::expect_a_refused_leave_keeps_the_edits<traits>(dev, L"(Вход I01LL или");
}

// Validation records of an output lead to its field: the button, the formula, the position.
TEST(outputs_page, records_lead_to_the_output_and_its_field)
{
    korda46lt dev = rich_config();
    outputs46_page::expect_records_lead_to_fields<traits>(dev);
}

class formula_dialog : public wintest::loop_test {};

// The operand groups of the formula dialog: inputs 0-17, calculated channels 30-33, external
// channels 34-37, outputs 38-45 and the network from 46, each channel × 9 + its set point, or + 8
// for the channel's own state.
TEST_F(formula_dialog, groups_over_the_module_numbers)
{
    korda46lt dev = rich_config();
    std::vector<std::vector<int>> groups;
    wintest::user u;
    u.then([&](win::HWND top) {
        for (int g = 0; g < 5; ++g) {
            top->document()->user_value(page_checks::named(top, "chan_sel"), hl::value(g));
            groups.push_back(values(page_checks::named(top, "chans")));
        }
        top->document()->click(page_checks::named(top, "CANCEL"));
    });
    ::kit::out_formula_editor d(nullptr, dev, dev.outs()[0].fml(0), L"Выход W01");
    EXPECT_FALSE(d.edit());
    EXPECT_TRUE(u.done());
    ASSERT_EQ(groups.size(), 5u);
    auto channels = [](const std::vector<int>& items) {
        std::vector<int> c;
        for (int v : items)
            if (c.empty() || c.back() != v / 9)
                c.push_back(v / 9);
        return c;
    };
    EXPECT_EQ(channels(groups[0]), range(0, 17));
    EXPECT_EQ(channels(groups[1]), range(30, 33));
    EXPECT_EQ(channels(groups[2]), range(34, 37));
    EXPECT_EQ(groups[3], range(38 * 9 + 8, 45 * 9 + 8, 9));
    EXPECT_EQ(groups[4], range(422, 173 * 9 + 8, 9));
    // A discrete input is one item, its state; an analog one its eight set points.
    EXPECT_EQ(std::count_if(groups[0].begin(), groups[0].end(), [](int v) { return v / 9 == 13; }), 1);
    EXPECT_EQ(std::count_if(groups[0].begin(), groups[0].end(), [](int v) { return v / 9 == 0; }), 8);
}

// A formula's channels end below the algorithm blocks: 174 refuses, 173 is the last network
// parameter.
TEST(out_formula, the_channels_end_at_the_first_block)
{
    out_formula f;
    EXPECT_EQ(f.channel_count(), 174u);
    EXPECT_NO_THROW(f.get_chan(0, 173));
    EXPECT_THROW(f.get_chan(0, 174), std::out_of_range);
    f.set_chan(0, 200, out_formula::STATE_BIT, 0);
    EXPECT_TRUE(f.empty());
}

class algo_dialog : public page_checks::algo_dialog_test {};

// The algorithm dialog's operands are channel + 1: inputs 1-18, calculated channels 31-34,
// outputs 39-46, external channels 35-38, network 47-174, then the blocks from 175.
TEST_F(algo_dialog, operands_over_the_module_numbers)
{
    korda46lt dev = rich_config();
    for (unsigned i = 0; i < dev.outs().size(); ++i)
        dev.outs()[i].set_enabled(true);
    std::vector<std::wstring> captions;
    std::vector<int> operands;
    wintest::user u;
    u.then([&](win::HWND top) {
        for (const hl::element& c : top_root(top).find_all("#op_list > caption"))
            captions.push_back(c.text());
        for (const hl::element& o : top_root(top).find_all("#op_list > option"))
            operands.push_back(o.get_attribute_int("value", -1));
        top->document()->click(top_root(top).find_first("[name='CANCEL']"));
    });
    ::kit::out_algo_editor d(nullptr, dev, dev.outs()[7].alg(0), L"Выход W08");
    EXPECT_FALSE(d.edit());
    EXPECT_TRUE(u.done());
    EXPECT_EQ(captions, (std::vector<std::wstring>{L"Входы", L"Расчетные каналы", L"Выходы", L"Внешние каналы",
                                                   L"Сетевые", L"Алгоблоки"}));
    std::vector<int> expected{0};
    for (int v : range(1, 18))
        expected.push_back(v);
    for (int v : {31, 33, 34}) // the table channel 1 is no operand
        expected.push_back(v);
    for (int v : range(39, 46))
        expected.push_back(v);
    for (int v : range(35, 38))
        expected.push_back(v);
    for (int v : range(47, 174))
        expected.push_back(v);
    for (int v : range(175, 214))
        expected.push_back(v);
    EXPECT_EQ(operands, expected);
}

struct trends_page : page_driver {
    explicit trends_page(korda46lt& d) : page_driver(d, "trends") { select(0); }
    bool limits_off() const { return disabled(named("low")) && disabled(named("high")); }
};

// The trend's channels: inputs 0-17, calculated 30-33 but the table, outputs 38-45, external
// 34-37; none at 18-29. The limits close on a discrete channel.
TEST(trends_page, channels_and_the_limits_by_their_kind)
{
    korda46lt dev = rich_config();
    for (unsigned i = 0; i < dev.outs().size(); ++i)
        dev.outs()[i].set_enabled(true);
    dev.exts()[1].set_type(extern_chan_type_definition::discrete);
    trends_page p(dev);
    std::vector<int> expected = range(0, 17);
    for (int v : {30, 32, 33})
        expected.push_back(v);
    for (int v : range(38, 45))
        expected.push_back(v);
    for (int v : range(34, 37))
        expected.push_back(v);
    EXPECT_EQ(values(p.named("chan")), expected);

    const struct {
        int chan;
        bool off;
    } rows[] = {{40, true}, {31, false}, {35, true}, {34, false}, {13, true}, {0, false}, {8, true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.chan);
        p.choose("chan", r.chan);
        EXPECT_EQ(p.limits_off(), r.off);
    }
    // Switching the trend off takes "active" from its entry at once.
    EXPECT_TRUE(p.option(0).has_attribute("active"));
    p.click("enabled");
    EXPECT_FALSE(p.option(0).has_attribute("active"));
    EXPECT_EQ(p.named("enabled").get_attribute("title"), L"Определяет, активен или нет выбранный тренд.");
}

// A new trend is named "Тренд n" as the controller keeps it (Latin T, p, e).
TEST(trends_page, a_new_trend_is_named_as_the_controller_keeps_it)
{
    pages46lt::expect_a_new_trend_named_as_the_controller_keeps_it<traits>(4488);
}

} // namespace

} // namespace outputs_page_test
} // namespace k46lt_test
