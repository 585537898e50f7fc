// The algorithm dialog of a КОРДА-77.М output driven as the user does.
#include "editors/panel_fields.hpp"
#include "family77/pages/signal_algo_dialog.hpp"
#include "korda77l/operands.hpp"
#include "helpers.hpp"
#include "kit/page_checks.hpp"
#include "win_fixture.hpp"

#include <gtest/gtest.h>

namespace k77l_test {
namespace algo_dialog_test {

namespace {

namespace hl = ::htmlayout;
namespace win = platform::win;
using family77::signal_algo;
using ::kit::family77::signal_algo_dialog;
using page_checks::top_root;
using page_checks::values;
using T = family77::extern_chan_type_definition;

// Codes: inputs from 1, network inputs from 25, external channels from 153, blocks from 281.
constexpr int input1 = 1, net1 = 25, ext1 = 153, block1 = 281;

// Adds one query to the shared dialog fixture; picking operands and finding cells by row come from
// the base.
class algo_dialog : public page_checks::algo_dialog_test {
protected:
    static bool lims_enabled(win::HWND top, unsigned row, int arg)
    {
        // The cell is found by the operand's position in the block, 0 or 1, and rows count from 0,
        // so row 0 is "Алг 1".
        return in_row(top, row, "td[lims='" + std::to_string(arg) + "']").enabled();
    }
};

// Gives the first two network inputs and external channels different types, so neighbouring codes
// differ in whether they take set points. No boards are set here; callers add one with set_mod
// when they need contact inputs.
korda77l typed_channels(bool modbus_bus)
{
    korda77l d;
    d.net_inps()[0].set_type(T::analog);
    d.net_inps()[1].set_type(T::discrete);
    d.ext_chans()[0].kor().set_type(T::analog);
    d.ext_chans()[1].kor().set_type(T::output);
    if (modbus_bus) {
        // The bus parameters are edited as a local object and stored with set_bus; the type set on
        // it alone would not reach the device.
        protocol::params bus = d.gen().bus();
        bus.set_type(protocol_type_definition::modbus);
        d.gen().set_bus(bus);
    }
    return d;
}

TEST_F(algo_dialog, offers_the_inputs_network_inputs_channels_and_fifty_blocks)
{
    // Without a board the group of inputs has to vanish altogether, caption included, while the
    // codes of the other groups stay where they are.
    for (unsigned boards : {0u, 1u}) {
        korda77l dev;
        dev.set_mod(modif_of(0, boards, 0));
        std::vector<int> offered;
        std::vector<std::wstring> groups;
        std::wstring last, none;
        wintest::user u;
        // The step is queued before edit() opens the dialog and leaves what it sees in locals,
        // which are checked once edit() has returned. It has to close the dialog itself, or edit()
        // would not come back.
        u.then([&](win::HWND top) {
            offered = values(top_root(top).find_first("#op_list"));
            none = top_root(top).find_first("#op_list option[value='0']").text();
            for (const hl::element& c : top_root(top).find_all("#op_list caption"))
                groups.push_back(c.text());
            last = top_root(top).find_all("#algos td[name]").back().text();
            top->document()->click(top_root(top).find_first("[name='CANCEL']"));
        });
        signal_algo_dialog d(nullptr, operands_of(dev), signal_algo(), L"Лампа 01", triggers);
        EXPECT_FALSE(d.edit());
        EXPECT_TRUE(u.done());
        const std::vector<std::wstring> expected =
            boards ? std::vector<std::wstring>{L"Входы", L"Сетевые", L"Внешние", L"Алгоблоки"}
                   : std::vector<std::wstring>{L"Сетевые", L"Внешние", L"Алгоблоки"};
        EXPECT_EQ(groups, expected);
        // The leading 1 is the "<нет>" entry with code 0. One board gives 1 + 12 + 128 + 128 + 50
        // = 319 entries, no board 307.
        EXPECT_EQ(offered.size(), 1 + boards * 12 + 128 + 128 + 50);
        EXPECT_EQ(offered.front(), 0);
        EXPECT_EQ(none, L"<нет>");
        // The last code is 330 with or without a board. The ranges join up: 25 + 128 = 153 and 153
        // + 128 = 281, and codes 1 to 24 are kept for inputs even when none are offered.
        EXPECT_EQ(offered.back(), block1 + 49);
        EXPECT_EQ(last, L"Алг РЕЗ");
    }
}

TEST_F(algo_dialog, set_points_by_the_network_inputs_and_the_channels_own_types)
{
    // The two flags are expected separately: every operand but "none" can be negated, while set
    // points need an analog type and, for an external channel, a bus other than Modbus. The ext1
    // rows with and without Modbus differ in nothing but the bus.
    const struct {
        bool modbus;
        int operand;
        bool limits, inversion;
    } rows[] = {
        {false, net1, true, true},        // analog network input
        {false, net1 + 1, false, true},   // discrete network input
        {false, ext1, true, true},        // analog channel on КОРБАС
        {false, ext1 + 1, false, true},   // output channel
        {true, ext1, false, true},        // Modbus carries no set points
        {false, input1, false, true},     //
        {false, block1 + 3, false, true}, //
        {false, 0, false, false},         // none
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.operand);
        korda77l dev = typed_channels(r.modbus);
        dev.set_mod(modif_of(0, 1, 0));
        bool lims = false, inv = false;
        wintest::user u;
        u.then([&](win::HWND top) {
            // An analog network input goes in first, so that set points are already enabled and
            // the second pick has to take them away where the row expects none.
            pick(top, in_row(top, 0, "td[arg='1']"), net1);
            pick(top, in_row(top, 0, "td[arg='1']"), r.operand);
            lims = lims_enabled(top, 0, 1);
            inv = in_row(top, 0, "td[inv='1']").enabled();
            top->document()->click(top_root(top).find_first("[name='CANCEL']"));
        });
        signal_algo_dialog d(nullptr, operands_of(dev), signal_algo(), L"Лампа 01", triggers);
        d.edit();
        EXPECT_TRUE(u.done());
        EXPECT_EQ(lims, r.limits);
        EXPECT_EQ(inv, r.inversion);
    }
}

TEST_F(algo_dialog, blocks_built_in_the_dialog_come_back_on_ok_as_the_text_reads_them)
{
    korda77l dev = typed_channels(false);
    dev.set_mod(modif_of(0, 1, 0));
    wintest::user u;
    u.then([&](win::HWND top) {
        pick(top, in_row(top, 0, "td[arg='0']"), input1);
        pick(top, in_row(top, 0, "td[arg='1']"), net1);
        // Limit buttons are numbered from the lowest: 0 is LL and 3 is HH, and both may be on at
        // once, which the text shows as "1LL HH".
        top->document()->click(in_row(top, 0, "td[lims='1'] [lim='0']"));
        top->document()->click(in_row(top, 0, "td[lims='1'] [lim='3']"));
        top->document()->click(in_row(top, 0, "td[inv='1'] button"));
        // Row 49 is the fiftieth block, the result "Алг РЕЗ". Its type cell is clicked first, so
        // that the choice from the type list applies to this block. Value 1 is "и"; row 0 keeps
        // its initial type, "или".
        top->document()->click(in_row(top, 49, "td[type]"));
        top->document()->choose(top_root(top).find_first("#algo_type [value='1']"));
        pick(top, in_row(top, 49, "td[arg='0']"), block1);
        // External channels are numbered from 1 in the text, so code ext1 + 5 = 158 reads as "Внеш
        // 6".
        pick(top, in_row(top, 49, "td[arg='1']"), ext1 + 5);
        top->document()->click(top_root(top).find_first("[name='OK']"));
    });
    signal_algo_dialog d(nullptr, operands_of(dev), signal_algo(), L"Лампа 01", triggers);
    ASSERT_TRUE(d.edit());
    EXPECT_TRUE(u.done());
    // The expected algorithm is parsed and printed back, so both sides of the comparison have the
    // same spelling and spacing.
    signal_algo expected;
    expected.set_str(L"Алг 1(Вход 1 или не Сеть 1LL HH); Алг РЕЗ(Алг 1 и Внеш 6)");
    EXPECT_EQ(utf8(d.algo().str()), utf8(expected.str()));
}

TEST_F(algo_dialog, a_stored_algorithm_is_shown_and_clearing_asks_first)
{
    korda77l dev = typed_channels(false);
    dev.set_mod(modif_of(0, 1, 0));
    signal_algo a;
    a.set_str(L"Алг 1(Вход 3 т Внеш 1H); Алг РЕЗ(не Алг 1 или Сеть 2)");
    bool h = false;
    wintest::user u;
    u.then([&](win::HWND top) {
        // "Внеш 1H" is the second operand of the first block, hence argument 1 of row 0, and limit
        // 2 is H. The state is read before the clear button is pressed.
        h = in_row(top, 0, "td[lims='1'] [lim='2']").get_state(hl::STATE_CHECKED);
        top->document()->click(top_root(top).find_first("#clear_all"));
    });
    // Answers the confirmation raised by the clear button. The order of the queue matters: the
    // answer must stand between the click on clear and the click on OK.
    u.click(win::IDNO);
    u.then([&](win::HWND top) { top->document()->click(top_root(top).find_first("[name='OK']")); });
    signal_algo_dialog d(nullptr, operands_of(dev), a, L"Лампа 01", triggers);
    ASSERT_TRUE(d.edit());
    EXPECT_TRUE(u.done());
    EXPECT_TRUE(h);
    // After "no" and OK the dialog must return the algorithm it was given, with nothing lost on
    // the way through the controls.
    EXPECT_EQ(d.algo(), a) << utf8(d.algo().str());

    // The second pass starts from the same stored algorithm and differs only in the answer, so an
    // empty result can come only from the confirmed clearing.
    wintest::user yes;
    yes.then([&](win::HWND top) { top->document()->click(top_root(top).find_first("#clear_all")); });
    yes.click(win::IDYES);
    yes.then([&](win::HWND top) { top->document()->click(top_root(top).find_first("[name='OK']")); });
    signal_algo_dialog cleared(nullptr, operands_of(dev), a, L"Лампа 01", triggers);
    ASSERT_TRUE(cleared.edit());
    EXPECT_TRUE(yes.done());
    EXPECT_EQ(cleared.algo().str(), L"");
}

// The box hides the operands not active: checked at first, cleared it shows them all.
TEST_F(algo_dialog, only_active_elements_are_offered_while_the_box_is_checked)
{
    korda77l dev;
    std::wstring caption;
    bool checked_at_first = false;
    std::wstring at_first, cleared;
    wintest::user u;
    u.then([&](win::HWND top) {
        const hl::element box = top_root(top).find_first("#active_only");
        caption = box.text();
        checked_at_first = box.get_state(hl::STATE_CHECKED);
        // The test reads the attribute that the box sets on the operand list, not which options
        // are visible. It is read again in the same step right after the click, so the change must
        // take effect at once.
        at_first = top_root(top).find_first("#op_list").get_attribute("active_only");
        top->document()->click(box);
        cleared = top_root(top).find_first("#op_list").get_attribute("active_only");
        top->document()->click(top_root(top).find_first("[name='CANCEL']"));
    });
    // The script ends with CANCEL, so edit() returns false here; done() shows that the queued step
    // was really carried out and the locals were filled.
    signal_algo_dialog d(nullptr, operands_of(dev), signal_algo(), L"Лампа 01", triggers);
    EXPECT_FALSE(d.edit());
    EXPECT_TRUE(u.done());
    EXPECT_EQ(caption, L"Только активные элементы");
    EXPECT_TRUE(checked_at_first);
    EXPECT_EQ(at_first, L"true");
    EXPECT_EQ(cleared, L"false");
}

} // namespace

} // namespace algo_dialog_test
} // namespace k77l_test
