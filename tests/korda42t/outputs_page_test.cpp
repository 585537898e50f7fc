// The КОРДА-42.Т outputs page and its two dialogs: nine outputs listed by name, the sound output's
// locked fields, the network operands of the formula dialog and the twenty blocks of the algorithm
// dialog.
#include "page_driver.hpp"

#include "editors/enum_options.hpp"
#include "model/control_enums.hpp"
#include "family42/channel.hpp"
#include "family42/pages/out_algo_editor.hpp"
#include "family42/pages/out_formula_editor.hpp"
#include "kit/page_checks.hpp"
#include "win_fixture.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace k42t_test {
namespace outputs_page_test {

namespace {

namespace win = platform::win;
using ::kit::algo_type_definition;
using ::kit::enum_of;
using page_checks::item;
using page_checks::named;
using page_checks::top_root;
using page_checks::values;

// A formula dialog's operand: channel × 5 + 0 low set point, 1 high set point, 4 the channel itself.
int operand(int channel, unsigned kind)
{
    return channel * 5 + int(kind);
}

} // namespace

TEST(korda42t_pages, the_outputs_list_names_the_nine_outputs_and_locks_the_sound_output)
{
    korda42t dev = rich_config(2);
    page_driver p(dev, "outputs");
    std::vector<std::wstring> rows, expected;
    for (const hl::element& o : p.find(".nav").find_all("option"))
        rows.push_back(o.get_attribute("value") + L"=" + o.text() + (o.has_attribute("active") ? L" a" : L"")
                       + (o.has_attribute("dsc") ? L" d" : L""));
    for (unsigned i = 0; i < 9; ++i) {
        const output& o = dev.outs()[0][i];
        expected.push_back(std::to_wstring(channel::as_out(0, i).number()) + L"=" + o.name()
                           + (o.is_enabled() ? L" a" : L""));
    }
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(rows.front(), std::to_wstring(channel::as_out(0, 0).number()) + L"=Выход W01 a") << "no position text";

    const struct {
        unsigned i;
        bool kind_and_signal;
    } outputs[] = {{1, true}, {3, true}, {8, false}};
    for (const auto& o : outputs) {
        p.select(channel::as_out(0, o.i).number());
        EXPECT_EQ(p.named("type").enabled(), o.kind_and_signal) << o.i;
        EXPECT_EQ(p.named("signal").enabled(), o.kind_and_signal) << o.i;
    }
}

// A discrete-regulation output made a signal output keeps its switch-off formula, which the
// document saves: the document reopens as saved, validation names the formula's channels as it
// did before saving, and the formula is there when the output is a discrete-regulation output
// again.
TEST(korda42t_pages, the_condition_a_new_type_leaves_reopens_with_the_document)
{
    using O = out_type_definition;
    korda42t dev = rich_config(2);
    const output& valve = dev.outs()[0][0];
    ASSERT_EQ(valve.type().value(), O::discrete);
    const std::wstring off = valve.fml(1).str();
    ASSERT_FALSE(valve.fml(1).empty());
    {
        page_driver p(dev, "outputs");
        p.select(channel::as_out(0, 0).number());
        p.choose("type", O::signal);
        p.select(channel::as_out(0, 1).number());
        p.w.page_at("outputs").commit();
    }
    ASSERT_EQ(valve.type().value(), O::signal);
    const std::string saved = sim::document(dev);
    korda42t back;
    ASSERT_NO_THROW(sim::load_document(back, saved));
    EXPECT_EQ(sim::document(back), saved);
    EXPECT_EQ(records(back), records(dev));
    output& o = back.outs()[0][0];
    o.set_type(O::discrete);
    EXPECT_FALSE(o.is_algo(1));
    EXPECT_EQ(o.fml(1).str(), off);
}

class korda42t_formula_dialog : public wintest::loop_test {};

TEST_F(korda42t_formula_dialog, offers_both_boards_three_calculated_channels_and_sixty_four_network_channels)
{
    korda42t dev = rich_config(2);
    output& lamp = dev.outs()[0][3];
    std::map<int, std::vector<int>> groups;
    wintest::user u;
    u.then([&](win::HWND top) {
        hl::view& v = *top->document();
        for (int g = 0; g < 4; ++g) {
            v.user_value(named(top, "chan_sel"), hl::value(g));
            groups[g] = values(named(top, "chans"));
        }
        // The last network channel goes into the first bracket and, in step, the second.
        v.click(item(named(top, "chans"), operand(channel::as_net(63).number(), 4)));
        v.click(named(top, "add1"));
        v.click(named(top, "OK"));
    });
    out_formula f;
    f.set_words(&dev.profile().outputs_layout);
    out_formula_editor d(nullptr, dev, f, lamp);
    EXPECT_TRUE(d.edit());
    EXPECT_TRUE(u.done());

    // The analog output is no operand; the pneumatic input of the bus board is.
    EXPECT_EQ(groups[0], (std::vector<int>{operand(1, 0), operand(1, 1), operand(2, 0), operand(2, 1), operand(3, 0),
                                           operand(3, 1), operand(12, 0), operand(12, 1)}));
    EXPECT_EQ(groups[1], (std::vector<int>{operand(24, 0), operand(24, 1), operand(25, 0), operand(25, 1),
                                           operand(26, 0), operand(26, 1)}));
    std::vector<int> outs, nets;
    for (unsigned i = 0; i < 9; ++i)
        if (i != 5 && i != 6) // "ШИМ"
            outs.push_back(operand(channel::as_out(0, i).number(), 4));
    for (unsigned n = 0; n < 64; ++n)
        nets.push_back(operand(channel::as_net(n).number(), 4));
    EXPECT_EQ(groups[2], outs);
    EXPECT_EQ(groups[3], nets);

    // The chosen channel is the formula's and the document keeps it.
    lamp.set_fml(d.formula(), 0);
    EXPECT_EQ(lamp.fml(0).str(), L"(Сетевой 64) или (Сетевой 64)") << "both brackets, kept in step";
    korda42t back;
    sim::load_document(back, sim::document(dev));
    EXPECT_EQ(back.outs()[0][3].fml(0), d.formula());
}

class korda42t_algo_dialog : public page_checks::algo_dialog_test {};

TEST_F(korda42t_algo_dialog, offers_the_channels_and_twenty_blocks_and_gives_them_back_unchanged)
{
    korda42t dev = rich_config(2);
    out_algo a;
    a.set_words(&dev.profile().outputs_layout);
    a.resize(20);
    for (unsigned j = 0; j < 20; ++j) {
        a[j].type = enum_of<algo_type_definition>(1);
        const int first = j == 19 ? channel::as_alg(18).number() + 1 : channel::as_net(j).number() + 1;
        a[j].ops[0] = {first, 0, j % 2 == 1};
        a[j].ops[1] = {2, out_formula::HIGH, false};
    }
    std::size_t rows = 0;
    std::vector<std::wstring> captions;
    std::vector<int> operands;
    wintest::user u;
    u.then([&](win::HWND top) {
        rows = top_root(top).find_all("#algos td[name]").size();
        for (const hl::element& c : top_root(top).find_all("#op_list > caption"))
            captions.push_back(c.text());
        for (const hl::element& o : top_root(top).find_all("#op_list > option"))
            operands.push_back(o.get_attribute_int("value", -1));
        top->document()->click(top_root(top).find_first("[name='OK']"));
    });
    out_algo_editor d(nullptr, dev, a, L"Выход W01");
    EXPECT_TRUE(d.edit());
    EXPECT_TRUE(u.done());
    EXPECT_EQ(rows, 20u);
    EXPECT_EQ(captions,
              (std::vector<std::wstring>{L"Входы", L"Расчетные каналы", L"Выходы", L"Сетевые", L"Алгоблоки"}));
    // "нет", the inputs, the calculated channels and the outputs as channel + 1, the network
    // channels, then one entry a block.
    std::vector<int> expected{
        0, 2, 3, 4, 13, 25, 26, 27, channel::as_out(0, 0).number() + 1, channel::as_out(0, 3).number() + 1};
    for (unsigned n = 0; n < 64; ++n)
        expected.push_back(channel::as_net(n).number() + 1);
    for (unsigned j = 0; j < 20; ++j)
        expected.push_back(channel::as_alg(j).number() + 1);
    EXPECT_EQ(operands, expected);
    EXPECT_EQ(d.algo(), a);
}

} // namespace outputs_page_test
} // namespace k42t_test
