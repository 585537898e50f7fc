// The КОРДА-77 output algorithm and formula dialogs driven as the user does.
#include "channel.hpp"
#include "editors/page_fields.hpp"
#include "helpers.hpp"
#include "kit/page_checks.hpp"
#include "out_dialogs.hpp"
#include "win_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace k77_test {
namespace logic_dialogs_test {

namespace {

namespace hl = ::htmlayout;
namespace win = platform::win;
using ::korda77::channel;
using ::korda77::formula_type_definition;
using ::korda77::out_algo;
using ::korda77::out_algo_editor;
using ::korda77::out_formula;
using ::korda77::out_formula_editor;
using ::korda77::out_type;
using ::korda77::out_type_definition;
using ::korda77::output;
using page_checks::item;
using page_checks::named;
using page_checks::top_root;
using page_checks::values;

// Eight current inputs on the bus: ids 48-55; inputs 0-23 are contacts.
korda77 with_current_inputs()
{
    return with_mod([](modif& m) { m.set_ext_inp(0, 9); });
}

// Operand code of a formula: 5 × the channel's slot + 0 L, 1 H, 4 the channel itself.
int code(int id, int item)
{
    // The slot comes from number_filtered, not from the id itself: the 25 ids 72-96 have none, so
    // W03 with id 99 sits in slot 74 and its own code is 5 × 74 + 4 = 374. Inputs keep their id as
    // the slot, which gives the L set point of input 48 the code 240.
    return 5 * channel::number_filtered(id) + item;
}

// Ids count from 0 while the texts count from 1, so id 48 is «Вход 49». The formula dialog turns
// these ids into slot codes by code(), the algorithm dialog lists them as id + 1.
constexpr int w01 = 97, w03 = 99, analog = 48, contact = 5;

// The steps given to a wintest::user run while edit() holds the dialog open. They are therefore
// queued before edit() is called, and done() afterwards proves that each of them was reached.
class formula_dialog : public wintest::loop_test {};

TEST_F(formula_dialog, a_stored_formula_shows_its_operands_with_the_codes_of_their_slots)
{
    korda77 dev = with_current_inputs();
    out_formula f;
    // A bracket is indexed by slot, not by id. Id 48 can stand here unconverted because an input's
    // slot equals its id, while W03, the timer and the network parameter must go through
    // number_filtered.
    f[0][analog] = out_formula::LOW;
    f[0][channel::number_filtered(w03)] = out_formula::SELF;
    f[1][channel::number_filtered(channel::as_tmr(0).number())] = out_formula::SELF;
    f[1][channel::number_filtered(channel::as_net(0).number())] = out_formula::SELF;
    std::vector<int> br1, br2;
    std::vector<std::wstring> texts, groups;
    wintest::user u;
    u.then([&](win::HWND top) {
        br1 = values(named(top, "br1"));
        br2 = values(named(top, "br2"));
        for (const hl::element& o : named(top, "br1").find_all("option"))
            texts.push_back(o.text());
        for (const hl::element& o : named(top, "chan_sel").find_all("option"))
            groups.push_back(o.text());
        // Leaving by CANCEL makes edit() return false, and the formula must then equal the one
        // passed in. The lists are copied out before this click, while the dialog's elements still
        // exist.
        top->document()->click(named(top, "CANCEL"));
    });
    out_formula_editor d(nullptr, dev, f, dev.outs()[30]);
    EXPECT_FALSE(d.edit());
    EXPECT_TRUE(u.done());
    EXPECT_EQ(br1, (std::vector<int>{code(analog, 0), 5 * 74 + 4}));
    EXPECT_EQ(texts[0], channel(analog).inp(dev)->full_name() + L" - ↓");
    // 639 is 5 × 127 + 4, the first network parameter, and 589 is 5 × 117 + 4, the first timer.
    // The bracket lists them in the order of the channel groups below, network before timers,
    // although the timer has the lower slot.
    EXPECT_EQ(br2, (std::vector<int>{639, 589}));
    EXPECT_EQ(groups,
              (std::vector<std::wstring>{L"Входные каналы", L"Дискретные выходы", L"Сетевые параметры", L"Таймеры"}));
    EXPECT_EQ(d.formula(), f);
}

TEST_F(formula_dialog, synchronised_brackets_take_and_lose_operands_together)
{
    korda77 dev = with_current_inputs();
    // The codes are 240, 241 and 5 × 5 + 4 = 29. A bracket filled by hand keeps the order of
    // adding, so 240 is expected before 29.
    const int low = code(analog, 0), high = code(analog, 1), state = code(contact, 4);
    std::vector<int> sources, br1, br2, unsynced, after_del;
    wintest::user u;
    u.then([&](win::HWND top) {
        hl::view& v = *top->document();
        sources = values(named(top, "chans"));
        v.click(item(named(top, "chans"), low));
        // The dialog opens with the brackets synchronised: an operand added to either one appears
        // in both, which the test tries from both sides with add1 and add2.
        v.click(named(top, "add1"));
        v.click(item(named(top, "chans"), state));
        v.click(named(top, "add2"));
        br1 = values(named(top, "br1"));
        br2 = values(named(top, "br2"));
        // This click turns synchronising off, so the H set point added next goes to the second
        // bracket alone and the first one keeps its two operands.
        v.click(named(top, "sync"));
        v.click(item(named(top, "chans"), high));
        v.click(named(top, "add2"));
        unsynced = values(named(top, "br1"));
        // Turning synchronising on again does not level the brackets. Deleting L from the first
        // also takes it from the second, which is left with the state and H, while the first never
        // receives H.
        v.click(named(top, "sync"));
        v.click(item(named(top, "br1"), low));
        v.click(named(top, "del1"));
        after_del = values(named(top, "br2"));
        v.click(named(top, "OK"));
    });
    out_formula f;
    f.set_type(formula_type(formula_type_definition::b));
    out_formula_editor d(nullptr, dev, f, dev.outs()[30]);
    EXPECT_TRUE(d.edit());
    EXPECT_TRUE(u.done());
    EXPECT_NE(std::find(sources.begin(), sources.end(), low), sources.end());
    EXPECT_NE(std::find(sources.begin(), sources.end(), state), sources.end());
    EXPECT_EQ(std::find(sources.begin(), sources.end(), code(contact, 0)), sources.end())
        << "a contact has no set point";
    EXPECT_EQ(br1, (std::vector<int>{low, state}));
    EXPECT_EQ(br2, br1);
    EXPECT_EQ(unsynced, br1);
    EXPECT_EQ(after_del, (std::vector<int>{state, high}));
    const out_formula& r = d.formula();
    EXPECT_EQ(r.type().value(), formula_type_definition::b);
    EXPECT_EQ(r[0][analog], 0);
    EXPECT_EQ(r[0][contact], out_formula::SELF);
    EXPECT_EQ(r[1][analog], out_formula::HIGH);
}

class algo_dialog : public page_checks::algo_dialog_test {};

TEST_F(algo_dialog, rows_and_operands_follow_the_output_type)
{
    korda77 dev = with_current_inputs();
    struct seen {
        std::size_t rows = 0;
        std::vector<int> values;
        std::wstring last;
    };
    // Works on a copy of the output, so each run starts from the unchanged device. The type is set
    // before alg(0) is taken, because the number of blocks the editor shows follows from the type.
    const auto run = [&](out_type_definition::value_type type) {
        output out = dev.outs()[30];
        out.set_type(out_type(type));
        seen s;
        wintest::user u;
        u.then([&](win::HWND top) {
            s.rows = top_root(top).find_all("#algos td[name]").size();
            s.values = values(top_root(top).find_first("#op_list"));
            s.last = top_root(top).find_all("#algos td[name]").back().text();
            top->document()->click(top_root(top).find_first("[name='CANCEL']"));
        });
        out_algo_editor d(nullptr, dev, out.alg(0), out.name());
        EXPECT_FALSE(d.edit());
        EXPECT_TRUE(u.done());
        return s;
    };
    const seen discrete = run(out_type_definition::discrete);
    EXPECT_EQ(discrete.rows, 18u);
    EXPECT_EQ(discrete.last, L"Алг РЕЗ");
    // Blocks are offered as operands from 217 on, one value each: the last of 18 is 234, and the
    // last of a signal output's 36 is 252.
    EXPECT_EQ(discrete.values.back(), 217 + 17);
    const seen signal = run(out_type_definition::signal);
    EXPECT_EQ(signal.rows, 36u);
    EXPECT_EQ(signal.values.back(), 217 + 35);
    // Operand values here are the channel id plus one, so 0 is left for an operand that names no
    // channel. Timers take 143-152 and network parameters 153-216, right up to the first block at
    // 217.
    auto has = [&](int v) { return std::find(signal.values.begin(), signal.values.end(), v) != signal.values.end(); };
    EXPECT_TRUE(has(0));
    EXPECT_TRUE(has(analog + 1));
    EXPECT_FALSE(has(72 + 1)) << "no lamp";
    EXPECT_FALSE(has(96 + 1)) << "no sound output";
    EXPECT_TRUE(has(w01 + 1)) << "an output W not in use is offered";
    EXPECT_TRUE(has(143) && has(152)) << "the timers";
    EXPECT_TRUE(has(153) && has(216)) << "the network parameters";
}

TEST_F(algo_dialog, blocks_built_in_the_dialog_come_back_on_ok_and_clearing_asks_first)
{
    korda77 dev = with_current_inputs();
    out_algo a;
    // Three blocks give the rows 0-2 that the steps below address. The middle one is left
    // untouched, so the result also shows that an unused block keeps its place.
    a.resize(3);
    wintest::user u;
    u.then([&](win::HWND top) {
        pick(top, in_row(top, 0, "td[arg='0']"), analog + 1);
        top->document()->click(in_row(top, 0, "td[lims='0'] [lim='1']"));
        pick(top, in_row(top, 0, "td[arg='1']"), 143);
        // The type is chosen in a list that the click on the cell brings up, so the click has to
        // come before the choice.
        top->document()->click(in_row(top, 2, "td[type]"));
        top->document()->choose(top_root(top).find_first("#algo_type [value='1']"));
        pick(top, in_row(top, 2, "td[arg='0']"), 217);
        top->document()->click(in_row(top, 2, "td[inv='0'] button"));
        pick(top, in_row(top, 2, "td[arg='1']"), 153);
        // Clearing raises a question, which the queued IDNO click below answers. The blocks built
        // so far must survive the refusal, and only then is OK pressed.
        top->document()->click(top_root(top).find_first("#clear_all"));
    });
    u.click(win::IDNO);
    u.then([&](win::HWND top) { top->document()->click(top_root(top).find_first("[name='OK']")); });
    out_algo_editor d(nullptr, dev, a, L"Выход W01");
    EXPECT_TRUE(d.edit());
    EXPECT_TRUE(u.done());
    const out_algo& r = d.algo();
    ASSERT_EQ(r.size(), 3u);
    // Input 48 comes back as 49 with the H set point picked by lim='1'. Below, 217 is the first
    // block, taken inverted by the inv button.
    EXPECT_EQ(r[0].args[0], (out_algo::block::argument{std::uint32_t(analog + 1), out_formula::HIGH, false}));
    EXPECT_EQ(r[0].args[1].channel, 143u);
    EXPECT_EQ(r[2].type.value(), 1u);
    EXPECT_EQ(r[2].args[0], (out_algo::block::argument{217, 0, true}));
    EXPECT_EQ(r[2].args[1].channel, 153u);
    // The text form must carry types, set points and inversions, so a second algorithm of the same
    // size filled from it has to equal the result.
    out_algo back;
    back.resize(3);
    back.set_str(r.str());
    EXPECT_EQ(back, r) << r.str();
}

// A signal output switched to a discrete one shows 18 blocks: OK keeps none beyond them.
TEST_F(algo_dialog, ok_keeps_no_block_beyond_the_rows_shown)
{
    korda77 dev = with_current_inputs();
    out_algo a;
    a.set_str(L"Алг 1(Вход 01 и Вход 02); Алг 20(Вход 03 или Вход 04); Алг РЕЗ(Алг 1 или Алг 20)");
    // The text is set before the size is cut, so that block 20 is filled and then lies outside the
    // 18 rows shown.
    a.resize(18);
    wintest::user u;
    u.then([&](win::HWND top) { top->document()->click(top_root(top).find_first("[name='OK']")); });
    out_algo_editor d(nullptr, dev, a, L"Выход W01");
    EXPECT_TRUE(d.edit());
    EXPECT_TRUE(u.done());
    out_algo r = d.algo();
    ASSERT_EQ(r.size(), 18u);
    EXPECT_TRUE(r[0].in_use());
    // Growing back to 36 is what exposes a leftover: with 18 blocks, the content of Алг 20 at
    // index 19 could not be seen.
    r.resize(36);
    for (unsigned k = 18; k < 36; ++k)
        EXPECT_FALSE(r[k].in_use()) << "Алг " << k + 1;
}

} // namespace

} // namespace logic_dialogs_test
} // namespace k77_test
