// The trends page over this controller's numbering (external channels from 140, outputs from 164,
// analog outputs from 179) and the output program dialogs: the algorithm dialog's 24 rows with the
// network channels and the blocks among its operands, the formula dialog's four kinds.
#include "family53/analog_input.hpp"
#include "family53/channel.hpp"
#include "family53/discrete_input.hpp"
#include "family53/out_algo.hpp"
#include "family53/out_formula.hpp"
#include "family53/pages/out_algo_editor.hpp"
#include "family53/pages/out_formula_editor.hpp"
#include "family53/trends.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace k53lt_test {
namespace control_pages_test {

namespace {

namespace win = platform::win;
using ::kit::scale;
using ::kit::family53::out_algo_editor;
using ::kit::family53::out_formula_editor;
using page_checks::item;
using page_checks::named;
using page_checks::run_dialog;
using page_checks::top_root;
using texts = std::vector<std::wstring>;

// External channel 0 analog, 1 an output, 2 discrete; input 3.01 a current input emulating a
// discrete one; output W1.01 on; trend 2 on analog output V1.01.
korda53lt prepared()
{
    korda53lt d;
    for (unsigned i : {0u, 1u, 2u, 23u})
        d.exts()[i].set_devnum(1);
    d.exts()[1].set_type(extern_chan_type_definition::output);
    d.exts()[2].set_type(extern_chan_type_definition::discrete);
    d.exts()[23].set_pos(L"Nasos");
    d.exts()[23].set_eu(4);
    d.exts()[23].set_sc(scale(-2.5f, 7.123f));
    auto& cur = dynamic_cast<analog_input&>(d.inps()[2][0]);
    cur.set_type(analog_input_definition::cur);
    cur.set_dsc(std::make_unique<discrete_input>());
    cur.dsc()->set_posit(L"Door");
    d.outs()[0][0].set_enabled(true);
    d.outs()[0][0].set_posit(L"Siren");
    d.trends()[0].set_enabled(true);
    // A stored trend may name an analog output, which the list does not offer.
    d.trends()[1].set_enabled(true);
    d.trends()[1].set_chan(179);
    return d;
}

// The first trend of the prepared configuration on its page; its channel chosen as a user does.
struct trends_page {
    trends_page() { p.select(0); }
    void choose(int chan) const
    {
        p.choose("chan", chan);
        ASSERT_EQ(::kit::control_value(p.named("chan")).get(-1), chan);
    }
    korda53lt dev = prepared();
    page_driver p{dev, "trends"};
};

TEST(korda53lt_trends_page, the_channel_decides_which_fields_apply)
{
    const trends_page t;
    const page_driver& p = t.p;
    struct row {
        const char* what;
        int chan;
        bool values, eu;
    } const rows[] = {
        {"analog input", channel::as_inp(0, 0).number(), true, true},
        {"current input emulating a discrete one", channel::as_inp(2, 0).number(), false, true},
        {"calculated channel", 116, true, true},
        {"external analog", 140, true, true},
        {"external output", 141, false, false},
        {"external discrete", 142, false, true},
        {"discrete output", 164, false, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_NO_FATAL_FAILURE(t.choose(r.chan));
        for (const char* name : {"low", "high", "store", "sample"})
            EXPECT_EQ(!page_driver::disabled(p.named(name)), r.values) << name;
        EXPECT_EQ(!page_driver::disabled(p.named("eu")), r.eu);
    }
    // An analog output is neither an output nor a discrete channel; the trend keeps it.
    p.select(1);
    EXPECT_EQ(p.named("chan").find_first("caption").text(), L"Аналоговый выход V1.01");
    for (const char* name : {"low", "high", "store", "sample", "eu"})
        EXPECT_FALSE(page_driver::disabled(p.named(name))) << name;
    p.type("pos", L"Out");
    p.select(0);
    EXPECT_EQ(t.dev.trends()[1].pos(), L"Out");
    EXPECT_EQ(t.dev.trends()[1].chan(), 179u);
}

TEST(korda53lt_trends_page, settings_copied_from_the_channel)
{
    const trends_page t;
    const page_driver& p = t.p;
    struct row {
        const char* what;
        int chan;
        std::wstring pos, eu, low, high;
    } const rows[] = {
        // The last external channel: its texts and its scale, to five decimals.
        {"external channel 24", 163, L"Nasos", L"4", L"-2,5", L"7,123"},
        // The first output: its position text only.
        {"output W1.01", 164, L"Siren", L"4", L"-2,5", L"7,123"},
        // The discrete part's texts, no scale.
        {"emulated discrete input", channel::as_inp(2, 0).number(), L"Door", L"0", L"-2,5", L"7,123"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_NO_FATAL_FAILURE(t.choose(r.chan));
        p.click(p.find("#copy_settings"));
        EXPECT_EQ(p.text("pos"), r.pos);
        EXPECT_EQ(p.text("eu"), r.eu);
        EXPECT_EQ(p.text("low"), r.low);
        EXPECT_EQ(p.text("high"), r.high);
    }
}

class korda53lt_logic_dialogs : public wintest::loop_test {};

// The operand menu: its groups, the network channels 1 and 64, the blocks 1 and РЕЗ; the 24 rows.
TEST_F(korda53lt_logic_dialogs, the_algorithm_dialog_has_24_rows_nets_and_blocks)
{
    korda53lt dev = prepared();
    out_algo a = dev.outs()[0][0].alg(0);
    ASSERT_EQ(a.size(), 24u);
    // The first block: network channel 64 against the result block.
    a[0].args[0].value = 251;
    a[0].args[1].value = 275;
    texts captions, rows;
    std::wstring net_first, net_last, block_first, block_result, arg0, arg1;
    int highest = 0;
    out_algo_editor algo(nullptr, dev, a, L"Выход W1.01");
    EXPECT_FALSE(run_dialog(algo, [&](win::HWND top) {
        const hl::element ops = top_root(top).find_first("#op_list");
        for (const hl::element& c : ops.find_all("caption"))
            captions.push_back(c.text());
        net_first = item(ops, 188).text();
        net_last = item(ops, 251).text();
        block_first = item(ops, 252).text();
        block_result = item(ops, 275).text();
        for (const hl::element& o : ops.find_all("option"))
            highest = std::max(highest, o.get_attribute_int("value", -1));
        for (const hl::element& r : top_root(top).find_all("#algos td[name]"))
            rows.push_back(r.text());
        arg0 = top_root(top).find_first("#algos td[arg='0']").text();
        arg1 = top_root(top).find_first("#algos td[arg='1']").text();
    }));
    EXPECT_EQ(captions, (texts{L"Входы", L"Расчетные каналы", L"Выходы", L"Внешние каналы", L"Сетевые", L"Алгоблоки"}));
    ASSERT_EQ(rows.size(), 24u);
    EXPECT_EQ(rows.front(), L"Алг 1");
    EXPECT_EQ(rows.back(), L"Алг РЕЗ");
    EXPECT_EQ(net_first, L"Сетевой 1");
    EXPECT_EQ(net_last, L"Сетевой 64");
    EXPECT_EQ(block_first, L"Алг 1");
    EXPECT_EQ(block_result, L"Алг РЕЗ");
    EXPECT_EQ(highest, 275);
    EXPECT_EQ(arg0, L"Сетевой 64");
    EXPECT_EQ(arg1, L"Алг РЕЗ");
}

// The rows read back into the algorithm on OK.
TEST_F(korda53lt_logic_dialogs, the_rows_read_back)
{
    korda53lt dev = prepared();
    out_algo a = dev.outs()[0][0].alg(0);
    a[23].type = ::kit::enum_of<::kit::algo_type_definition>(1);
    a[23].args[0].value = unsigned(channel::as_extrn(23).number() + 1);
    a[23].args[1].value = 190;
    out_algo_editor ed(nullptr, dev, a, L"Выход W1.01");
    ASSERT_TRUE(run_dialog(ed, page_checks::no_look, "OK"));
    EXPECT_TRUE(ed.algo() == a);
}

// Four kinds of source; the discrete outputs of the three boards, each as the whole channel.
TEST_F(korda53lt_logic_dialogs, the_formula_dialog_lists_four_kinds)
{
    korda53lt dev = prepared();
    texts kinds;
    std::vector<int> externs, outputs;
    out_formula_editor d(nullptr, dev, out_formula(), L"Выход W1.01");
    EXPECT_FALSE(run_dialog(d, [&](win::HWND top) {
        kinds = texts_of(named(top, "chan_sel"));
        top->document()->user_value(named(top, "chan_sel"), hl::value(2));
        externs = values(named(top, "chans"));
        top->document()->user_value(named(top, "chan_sel"), hl::value(3));
        outputs = values(named(top, "chans"));
    }));
    EXPECT_EQ(kinds, (texts{L"Входные каналы", L"Расчетные каналы", L"Внешние каналы", L"Дискретные выходы"}));
    ASSERT_FALSE(externs.empty());
    EXPECT_EQ(externs.front(), 140 * 5);
    ASSERT_EQ(outputs.size(), 15u);
    EXPECT_EQ(outputs.front(), 164 * 5 + 4);
    EXPECT_EQ(outputs.back(), 178 * 5 + 4);
}

} // namespace

} // namespace control_pages_test
} // namespace k53lt_test
