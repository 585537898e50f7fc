// The КОРДА-42 output formula and algorithm dialogs driven as the user does.
#include "family42/analog_input.hpp"
#include "family42/channel.hpp"
#include "family42/outputs.hpp"
#include "editors/page_fields.hpp"
#include "family42/pages/out_algo_editor.hpp"
#include "family42/pages/out_formula_editor.hpp"
#include "helpers.hpp"
#include "kit/page_checks.hpp"
#include "win_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace k42_test {
namespace logic_dialogs_test {

namespace {

namespace hl = ::htmlayout;
namespace win = platform::win;
using ::kit::get_int_value;
using ::kit::family42::out_algo_editor;
using ::kit::family42::out_formula_editor;

using page_checks::item;
using page_checks::named;
using page_checks::top_root;
using page_checks::values;

bool holds(const std::vector<int>& list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Operand value: channel number × 5 + 0 low set point, 1 high set point, 4 the channel itself.
int code(int channel, unsigned item)
{
    // The item part stays below 5, so each value maps back to one channel and one item. Input 3 at
    // its high set point is 2 × 5 + 1 = 11, and the first network parameter is 54 × 5 + 4 = 274.
    return channel * 5 + int(item);
}

// Input 3 ("Давление") has L and HH on, input 5 H only; input 24 is a contact, output W04 "ШИМ".
constexpr int pressure = 2, temperature = 4, contact = 23, net0 = 54;

class formula_dialog : public wintest::loop_test {};

// Opens the formula dialog once per output type and cancels it, collecting what the lists offer.
// The source groups are checked for the signal type, and the font marks of the set points for
// signal, discrete and block.
TEST_F(formula_dialog, sources_by_kind_and_set_points_by_output_type)
{
    korda42ntm dev = rich_config();
    // Module 1, input 11 is channel 1 × 12 + 11 = 23, the contact that the checks on the inputs
    // group look for.
    dev.inps()[1][11].set_enabled(true);
    struct seen {
        std::wstring caption;
        std::vector<std::wstring> groups, pressure_texts;
        // Keyed by the index chosen in chan_sel: 0 inputs, 1 calculated channels, 2 outputs, 3
        // network parameters.
        std::map<int, std::vector<int>> group_values;
        std::vector<bool> normal_font; // pressure ↓, ↑, temperature ↑
        std::vector<bool> active;      // pressure, an unused input
    };
    // The script is queued before edit() is called and fills s while the dialog is open, so s is
    // complete once edit() has returned. The output is taken by reference, so the type set here
    // stays in dev until the next run sets another.
    const auto run = [&](out_type_definition::value_type type) {
        output& out = dev.outs()[0][1];
        out.set_type(type);
        seen s;
        wintest::user u;
        u.then([&](win::HWND top) {
            s.caption = top->text();
            for (const hl::element& o : named(top, "chan_sel").find_all("option"))
                s.groups.push_back(o.text());
            for (int g = 0; g < 4; ++g) {
                // The source list shows one group at a time, so the group is chosen first and
                // chans is read after it.
                top->document()->user_value(named(top, "chan_sel"), hl::value(g));
                s.group_values[g] = values(named(top, "chans"));
                // The pressure and temperature items are looked up while the inputs group is the
                // one on show; the other groups add their values alone.
                if (g != 0)
                    continue;
                const hl::element chans = named(top, "chans");
                s.pressure_texts = {item(chans, code(pressure, 0)).text(), item(chans, code(pressure, 1)).text()};
                s.normal_font = {item(chans, code(pressure, 0)).has_attribute("normal_font"),
                                 item(chans, code(pressure, 1)).has_attribute("normal_font"),
                                 item(chans, code(temperature, 1)).has_attribute("normal_font")};
                // Channel 6 is the unused input: its item is in the list, but it is expected to
                // lack the active attribute that the pressure input has.
                s.active = {item(chans, code(pressure, 0)).has_attribute("active"),
                            item(chans, code(6, 0)).has_attribute("active")};
            }
            top->document()->click(named(top, "CANCEL"));
        });
        out_formula_editor d(nullptr, dev, out.fml(0), out);
        EXPECT_FALSE(d.edit());
        EXPECT_TRUE(u.done());
        return s;
    };

    const seen s = run(out_type_definition::signal);
    EXPECT_EQ(s.caption, L"Редактирование формулы выхода \"Выход W02\"");
    EXPECT_EQ(s.groups, (std::vector<std::wstring>{L"Входные каналы", L"Расчетные каналы", L"Дискретные выходы",
                                                   L"Сетевые параметры"}));
    const std::wstring name = dev.inps()[0][2].name() + L" - " + dev.inps()[0][2].posit();
    EXPECT_EQ(s.pressure_texts, (std::vector<std::wstring>{name + L" - ↓", name + L" - ↑"}));
    // An analog input gives both set points, a contact its state alone.
    const auto& inputs = s.group_values.at(0);
    EXPECT_TRUE(holds(inputs, code(pressure, 0)) && holds(inputs, code(pressure, 1)));
    // The contact is offered as 23 × 5 + 4 = 119, its state, and not as 115, which would be its
    // low set point.
    EXPECT_TRUE(holds(inputs, code(contact, 4)));
    EXPECT_FALSE(holds(inputs, code(contact, 0)));
    // Inputs working as analog outputs are no operands.
    bool some_aout = false;
    // Channel numbers run on through the modules at 12 inputs each, so input i of module m is m ×
    // 12 + i, the same numbering that code() takes.
    for (unsigned m = 0; m < dev.inps().size(); ++m)
        for (unsigned i = 0; i < dev.inps()[m].size(); ++i) {
            if (dev.inps()[m][i].is_aout(true, false)) {
                some_aout = true;
                EXPECT_FALSE(holds(inputs, code(int(m * 12 + i), 0))) << m << ' ' << i;
            }
        }
    // Without this check the loop would pass unnoticed if the configuration had no input working
    // as an analog output.
    EXPECT_TRUE(some_aout);
    // Calculated channels take the numbers 24 to 29, between the inputs and the outputs that start
    // at 30. Two set points for each give 12 entries, the first being 24 × 5 + 0 = 120.
    EXPECT_EQ(s.group_values.at(1).size(), 12u);
    EXPECT_EQ(s.group_values.at(1).front(), code(24, 0));
    // Outputs by their state, "ШИМ" left out.
    const auto& outs = s.group_values.at(2);
    EXPECT_TRUE(holds(outs, code(30, 4)));
    // Channel 33 is output 33 - 30 = 3 of module 0, the PWM one, so its state must not be offered
    // as an operand.
    EXPECT_FALSE(holds(outs, code(33, 4)));
    EXPECT_TRUE(holds(outs, code(39, 4)));
    const auto& nets = s.group_values.at(3);
    ASSERT_EQ(nets.size(), 64u);
    // The 64 network parameters are channels 54 to 117, offered by state: 54 × 5 + 4 = 274 up to
    // 117 × 5 + 4 = 589.
    EXPECT_EQ(nets.front(), 274);
    EXPECT_EQ(nets.back(), 589);
    EXPECT_EQ(s.active, (std::vector<bool>{true, false}));

    // A signal output counts L, H and the blocking LL, HH; a block output the blocking ones only.
    struct {
        out_type_definition::value_type type;
        // Same order as in seen: pressure ↓, pressure ↑, temperature ↑. True means that the input
        // has no set point on that counts for this output type. For a block output, pressure ↓ has
        // just L and gives true, pressure ↑ has HH and gives false, and temperature ↑ has just H
        // and gives true.
        std::vector<bool> normal_font;
    } const by_type[] = {
        {out_type_definition::signal, {false, false, false}},
        {out_type_definition::discrete, {false, false, false}},
        {out_type_definition::block, {true, false, true}},
    };
    for (const auto& c : by_type)
        EXPECT_EQ(run(c.type).normal_font, c.normal_font) << c.type;
}

// Moves operands by button, double click and drag, with the brackets synchronised at first, then
// apart, then synchronised again. The lists are copied after the steps, because later steps change
// them.
TEST_F(formula_dialog, synchronised_brackets_take_and_lose_operands_together)
{
    korda42ntm dev = rich_config();
    // The values are 10, 11, 119 and 55 × 5 + 4 = 279, the last being the second network
    // parameter.
    const int low = code(pressure, 0), high = code(pressure, 1), state = code(contact, 4), net = code(net0 + 1, 4);
    struct seen {
        std::vector<bool> add_enabled;
        std::vector<int> br1, br2, after_unsync, after_drop, after_drag_back, after_del;
    } s;
    wintest::user u;
    u.then([&](win::HWND top) {
        hl::view& v = *top->document();
        v.click(item(named(top, "chans"), low));
        v.click(named(top, "add1"));
        // Read after low has gone into both brackets through add1 alone; by then neither add
        // button is expected to be enabled.
        s.add_enabled = {named(top, "add1").enabled(), named(top, "add2").enabled()};
        v.double_click(item(named(top, "chans"), state));
        s.br1 = values(named(top, "br1"));
        s.br2 = values(named(top, "br2"));
        // Turns synchronising off, so that the high set point goes into the second bracket alone
        // and the two lists differ from here on.
        v.click(named(top, "sync"));
        v.click(item(named(top, "chans"), high));
        v.click(named(top, "add2"));
        s.after_unsync = values(named(top, "br2"));
        // Synchronising again does not level the brackets: high stays out of the first one, which
        // is why after_drop has three entries, low, state and net, and not four.
        v.click(named(top, "sync"));
        v.user_value(named(top, "chan_sel"), hl::value(3));
        // The network group has to be chosen before this, since net is not among the inputs. The
        // drop is made on the second bracket and checked on the first.
        v.drag(item(named(top, "chans"), net), named(top, "br2"));
        s.after_drop = values(named(top, "br1"));
        // Dragging an operand back to the source list removes it. It is taken from the first
        // bracket, and the second must lose it too.
        v.drag(item(named(top, "br1"), net), named(top, "chans"));
        s.after_drag_back = values(named(top, "br2"));
        v.click(item(named(top, "br1"), low));
        v.click(named(top, "del1"));
        s.after_del = values(named(top, "br2"));
        v.click(named(top, "OK"));
    });
    out_formula f = ntm_formula();
    // A type set before the dialog opens has to come back from it unchanged, which is checked
    // after OK.
    f.set_type(formula_type_definition::b);
    out_formula_editor d(nullptr, dev, f, dev.outs()[0][1]);
    EXPECT_TRUE(d.edit());
    EXPECT_TRUE(u.done());
    EXPECT_EQ(s.add_enabled, (std::vector<bool>{false, false}));
    EXPECT_EQ(s.br1, (std::vector<int>{low, state}));
    EXPECT_EQ(s.br2, (std::vector<int>{low, state}));
    EXPECT_EQ(s.after_unsync, (std::vector<int>{low, state, high}));
    // Stops the test here if the size is wrong, so back() is not called on an empty list.
    ASSERT_EQ(s.after_drop.size(), 3u);
    EXPECT_EQ(s.after_drop.back(), net);
    EXPECT_EQ(s.after_drag_back, (std::vector<int>{low, state, high}));
    EXPECT_EQ(s.after_del, (std::vector<int>{state, high}));

    const out_formula& r = d.formula();
    EXPECT_EQ(r.type().value(), formula_type_definition::b);
    // Low was deleted from the first bracket and high never entered it, so no bit is left for the
    // pressure input there. The second bracket keeps HIGH alone, as deleting low clears one bit
    // and not the whole entry.
    EXPECT_EQ(r[0][pressure], 0);
    EXPECT_EQ(r[0][contact], out_formula::SELF);
    EXPECT_EQ(r[1][pressure], out_formula::HIGH);
    EXPECT_EQ(r[1][contact], out_formula::SELF);
    EXPECT_EQ(r[0][net0 + 1], 0);
}

// Goes from the stored formula to the lists, then through the question asked on clearing, answered
// first with no and then with yes, and leaves by CANCEL.
TEST_F(formula_dialog, a_stored_formula_shows_its_operands_and_cancel_keeps_it)
{
    korda42ntm dev = rich_config();
    out_formula f = ntm_formula();
    // Both bits in one entry must show as two operands, 10 and 11.
    f[0][pressure] = out_formula::LOW | out_formula::HIGH;
    f[0][contact] = out_formula::LOW; // a contact stored with a set point bit shows its state
    f[1][net0 + 9] = out_formula::SELF;
    // Channel 30 comes before network channel 54 + 9 = 63 in the list although it is stored later
    // here, since the entries are indexed by channel. The values shown are 154 and 319.
    f[1][30] = out_formula::SELF;
    std::vector<int> br1, br2, br1_after_no;
    wintest::user u;
    u.then([&](win::HWND top) {
        br1 = values(named(top, "br1"));
        br2 = values(named(top, "br2"));
        // This click brings up the question that the next queued step answers, so the step ends
        // here and the result is read in a later one.
        top->document()->click(named(top, "clear"));
    });
    u.click(win::IDNO);
    u.then([&](win::HWND top) {
        br1_after_no = values(named(top, "br1"));
        top->document()->click(named(top, "clear"));
    });
    u.click(win::IDYES);
    u.then([&](win::HWND top) {
        EXPECT_EQ(named(top, "br1").children_count() + named(top, "br2").children_count(), 0u);
        top->document()->click(named(top, "CANCEL"));
    });
    out_formula_editor d(nullptr, dev, f, dev.outs()[0][1]);
    EXPECT_FALSE(d.edit());
    EXPECT_TRUE(u.done());
    EXPECT_EQ(br1, (std::vector<int>{code(pressure, 0), code(pressure, 1), code(contact, 4)}));
    EXPECT_EQ(br2, (std::vector<int>{code(30, 4), 274 + 5 * 9}));
    EXPECT_EQ(br1_after_no, br1);
    // The brackets were emptied before CANCEL, yet the formula must still equal the one passed in.
    EXPECT_EQ(d.formula(), f);
}

class algo_dialog : public page_checks::algo_dialog_test {
protected:
    // The set points checked in a limits cell: 0 ↓, 1 ↑.
    static std::vector<int> checked(win::HWND top, unsigned j, unsigned k)
    {
        // Stays empty when no button of the cell is checked, which is how a cell without a set
        // point is told apart. A checked button without a lim attribute would give -1.
        std::vector<int> out;
        for (const hl::element& b : in_row(top, j, "td[lims='" + std::to_string(k) + "']").find_all("button"))
            if (b.get_state(hl::STATE_CHECKED))
                out.push_back(b.get_attribute_int("lim", -1));
        return out;
    }
};

// Operand values: channel number + 1.
constexpr int analog_op = pressure + 1, contact_op = contact + 1, output_op = 31, first_block = 119;

// Compares the dialog for a discrete and a signal output: the number of rows, the operand groups
// in the popup and the set point buttons of the first cell.
TEST_F(algo_dialog, rows_and_operands_follow_the_output_type)
{
    korda42ntm dev = rich_config();
    struct seen {
        std::size_t rows = 0, block_items = 0;
        std::vector<std::wstring> captions, lims, last_names;
        std::vector<int> nets;
        std::wstring lim_type;
    };
    const auto run = [&](out_type_definition::value_type type) {
        // A copy, unlike in the formula test, so the type change does not reach dev. It has to
        // outlive the editor, which is given the copy's algorithm.
        output out = dev.outs()[0][1];
        out.set_type(type);
        seen s;
        wintest::user u;
        u.then([&](win::HWND top) {
            s.rows = top_root(top).find_all("#algos td[name]").size();
            for (const hl::element& c : top_root(top).find_all("#op_list > caption"))
                s.captions.push_back(c.text());
            const auto options = top_root(top).find_all("#op_list > option");
            for (const hl::element& o : options) {
                const int v = o.get_attribute_int("value", -1);
                // Operand values follow one another: inputs from 1, calculated channels from 25,
                // outputs from 31, network parameters 55 to 118 and blocks from 119.
                if (v >= first_block)
                    ++s.block_items;
                if (v > 54 && v < first_block)
                    s.nets.push_back(v);
            }
            for (const hl::element& b : in_row(top, 0, "td[lims='0']").find_all("button"))
                s.lims.push_back(b.text());
            // Radio buttons allow one set point per operand, whereas a formula entry can hold low
            // and high together.
            s.lim_type = in_row(top, 0, "td[lims='0'] button").get_attribute("type");
            for (const hl::element& r : top_root(top).find_all("#algos td[name]"))
                s.last_names.push_back(r.text());
            // Keeps the last two names, the highest numbered block and the result block. It needs
            // at least two rows to be there.
            s.last_names.erase(s.last_names.begin(), s.last_names.end() - 2);
            top->document()->click(top_root(top).find_first("[name='CANCEL']"));
        });
        out_algo_editor d(nullptr, dev, out.alg(0), out.name());
        EXPECT_FALSE(d.edit());
        EXPECT_TRUE(u.done());
        return s;
    };
    const seen discrete = run(out_type_definition::discrete);
    EXPECT_EQ(discrete.rows, 11u);
    EXPECT_EQ(discrete.block_items, 11u);
    EXPECT_EQ(discrete.last_names, (std::vector<std::wstring>{L"Алг 10", L"Алг РЕЗ"}));
    const seen signal = run(out_type_definition::signal);
    // Blocks 1 to 21 and the result block make 22 rows; a discrete output has 10 and the result,
    // 11. The popup is expected to offer as many blocks as there are rows.
    EXPECT_EQ(signal.rows, 22u);
    EXPECT_EQ(signal.block_items, 22u);
    EXPECT_EQ(signal.last_names, (std::vector<std::wstring>{L"Алг 21", L"Алг РЕЗ"}));
    EXPECT_EQ(signal.captions,
              (std::vector<std::wstring>{L"Входы", L"Расчетные каналы", L"Выходы", L"Сетевые", L"Алгоблоки"}));
    ASSERT_EQ(signal.nets.size(), 64u);
    EXPECT_EQ(signal.nets.front(), 55);
    EXPECT_EQ(signal.nets.back(), 118);
    EXPECT_EQ(signal.lims, (std::vector<std::wstring>{L"↓", L"↑"}));
    EXPECT_EQ(signal.lim_type, L"radio");
}

// Runs one operand cell through the kinds of source, to see which of its controls stay usable,
// then checks what OK stores.
TEST_F(algo_dialog, an_operand_takes_one_set_point_and_a_discrete_one_none)
{
    korda42ntm dev = rich_config();
    out_algo a = ntm_algo();
    a.resize(3);
    // Block 1: the analog input stored without a set point; block 2: at its high one.
    a[0].ops[0] = {analog_op, 0, false};
    a[1].ops[0] = {analog_op, out_formula::HIGH, false};
    struct seen {
        std::vector<std::vector<int>> shown;
        std::vector<std::pair<bool, bool>> cells; // limits, inversion usable after each choice
        std::vector<std::vector<int>> checks;     // after each choice
        std::vector<int> row1_after;
    } s;
    wintest::user u;
    u.then([&](win::HWND top) {
        s.shown = {checked(top, 0, 0), checked(top, 1, 0)};
        const hl::element lims = in_row(top, 2, "td[lims='1']");
        const hl::element inv = in_row(top, 2, "td[inv='1']");
        // The order matters: the analog input comes first and gets ↓ by default, so the empty
        // checks after the contact show that the set point was dropped. The final 0 empties the
        // operand, and then inversion is unusable as well.
        for (int value : {analog_op, contact_op, output_op, first_block, 0}) {
            pick(top, in_row(top, 2, "td[arg='1']"), value);
            s.cells.emplace_back(lims.enabled(), inv.enabled());
            s.checks.push_back(checked(top, 2, 1));
        }
        // ↑ on block 1 leaves block 2 as it is.
        top->document()->click(in_row(top, 0, "td[lims='0'] [lim='1']"));
        // Both rows hold the same input. If their radio buttons shared one group, checking ↑ in
        // the first row would clear the second.
        s.row1_after = checked(top, 1, 0);
        pick(top, in_row(top, 2, "td[arg='0']"), contact_op);
        top->document()->click(top_root(top).find_first("[name='OK']"));
    });
    out_algo_editor d(nullptr, dev, a, L"Выход W02");
    EXPECT_TRUE(d.edit());
    EXPECT_TRUE(u.done());
    EXPECT_EQ(s.shown, (std::vector<std::vector<int>>{{0}, {1}}));
    EXPECT_EQ(s.cells, (std::vector<std::pair<bool, bool>>{
                           {true, true}, {false, true}, {false, true}, {false, true}, {false, false}}));
    EXPECT_EQ(s.checks, (std::vector<std::vector<int>>{{0}, {}, {}, {}, {}}));
    EXPECT_EQ(s.row1_after, (std::vector<int>{1}));
    const out_algo& r = d.algo();
    // Stored with no set point and shown as ↓, this operand is HIGH now because of the click on ↑.
    EXPECT_EQ(r[0].ops[0], (out_algo::operand{analog_op, out_formula::HIGH, false}));
    EXPECT_EQ(r[1].ops[0], (out_algo::operand{analog_op, out_formula::HIGH, false}));
    // A contact keeps no set point, as the algorithm's text and the controller's record give it.
    EXPECT_EQ(r[2].ops[0], (out_algo::operand{contact_op, 0, false}));
    // The cell went through five choices and ended at 0, so nothing of the earlier ones may
    // remain.
    EXPECT_EQ(r[2].ops[1], (out_algo::operand{0, 0, false}));
}

// Builds an algorithm through the cells and popups, then checks the stored blocks and their round
// trip through text.
TEST_F(algo_dialog, blocks_built_in_the_dialog_come_back_on_ok)
{
    korda42ntm dev = rich_config();
    out_algo a = ntm_algo();
    // Five blocks give rows 0 to 4, of which row 4 is the result block.
    a.resize(5);
    // Channel number plus 1: calculated channel 24 gives 25, and network channel 55, the second
    // one, gives 56.
    const int calc_op = 25, net_op = 56;
    wintest::user u;
    u.then([&](win::HWND top) {
        // Алг 1: the input at ↑ or the calculated channel at ↓; Алг РЕЗ: not Алг 1 and network 2.
        pick(top, in_row(top, 0, "td[arg='0']"), analog_op);
        top->document()->click(in_row(top, 0, "td[lims='0'] [lim='1']"));
        pick(top, in_row(top, 0, "td[arg='1']"), calc_op);
        // The type cell is clicked first, and the kind is then chosen from the algo_type list.
        top->document()->click(in_row(top, 4, "td[type]"));
        top->document()->choose(top_root(top).find_first("#algo_type [value='1']"));
        pick(top, in_row(top, 4, "td[arg='0']"), first_block);
        // Inversion comes after the operand is picked, since an empty operand has its inversion
        // cell disabled.
        top->document()->click(in_row(top, 4, "td[inv='0'] button"));
        pick(top, in_row(top, 4, "td[arg='1']"), net_op);
        // Kinds 2 and 3 go to rows 1 and 2, so the row is kind - 1. Row 3 is left as it was.
        for (unsigned kind = 2; kind < 4; ++kind) {
            top->document()->click(in_row(top, kind - 1, "td[type]"));
            top->document()->choose(top_root(top).find_first("#algo_type [value='" + std::to_string(kind) + "']"));
            pick(top, in_row(top, kind - 1, "td[arg='0']"), output_op);
        }
        top->document()->click(top_root(top).find_first("[name='OK']"));
    });
    out_algo_editor d(nullptr, dev, a, L"Выход W02");
    EXPECT_TRUE(d.edit());
    EXPECT_TRUE(u.done());
    const out_algo& r = d.algo();
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0].ops[0], (out_algo::operand{analog_op, out_formula::HIGH, false}));
    // No set point was clicked for the calculated channel; LOW is what picking it gives.
    EXPECT_EQ(r[0].ops[1], (out_algo::operand{calc_op, out_formula::LOW, false}));
    EXPECT_EQ(r[4].type.value(), 1u);
    EXPECT_EQ(r[4].ops[0], (out_algo::operand{first_block, 0, true}));
    EXPECT_EQ(r[4].ops[1], (out_algo::operand{net_op, 0, false}));
    EXPECT_EQ(r[1].type.value(), 2u);
    EXPECT_EQ(r[2].type.value(), 3u);
    EXPECT_EQ(r[2].ops[0], (out_algo::operand{output_op, 0, false}));
    // The text names what the rows hold and reads back to the same blocks.
    out_algo back = ntm_algo();
    // Given the same number of blocks as the edited algorithm before the text is read, so the two
    // can be compared whole.
    back.resize(5);
    back.set_str(r.str());
    EXPECT_EQ(back, r) << r.str();
}

// Answers the clearing question with no and then with yes, reading the first operand after each
// answer, and cancels at the end.
TEST_F(algo_dialog, clearing_asks_first_and_cancel_keeps_the_algorithm)
{
    korda42ntm dev = rich_config();
    out_algo a = ntm_algo();
    a.resize(2);
    // Output W10 of module 1 is not in use, so not in the popup: its cell shows its name.
    const int idle = 39 + 2;
    a[0].ops[0] = {idle, 0, false};
    std::vector<std::wstring> shown;
    std::vector<int> kept;
    wintest::user u;
    u.then([&](win::HWND top) {
        shown.push_back(in_row(top, 0, "td[arg='0']").text());
        top->document()->click(top_root(top).find_first("#clear_all"));
    });
    u.click(win::IDNO);
    u.then([&](win::HWND top) {
        // After the answer no, the cell must still hold 41; after yes it reads 0, the empty
        // operand.
        kept.push_back(get_int_value(in_row(top, 0, "td[arg='0']")));
        top->document()->click(top_root(top).find_first("#clear_all"));
    });
    u.click(win::IDYES);
    u.then([&](win::HWND top) {
        kept.push_back(get_int_value(in_row(top, 0, "td[arg='0']")));
        top->document()->click(top_root(top).find_first("[name='CANCEL']"));
    });
    out_algo_editor d(nullptr, dev, a, L"Выход W02");
    EXPECT_FALSE(d.edit());
    EXPECT_TRUE(u.done());
    EXPECT_EQ(shown, (std::vector<std::wstring>{channel(idle - 1).global_name()}));
    EXPECT_EQ(kept, (std::vector<int>{idle, 0}));
    // The operand was cleared in the dialog, but CANCEL leaves the algorithm equal to the one
    // passed in.
    EXPECT_EQ(d.algo(), a);
}

} // namespace

} // namespace logic_dialogs_test
} // namespace k42_test
