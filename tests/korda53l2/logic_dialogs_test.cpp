// The output logic dialogs of КОРДА-53.Л from firmware 3.00 on this controller's numbering: the
// algorithm dialog's operand groups without network parameters and its blocks from operand 495, the
// formula dialog's five kinds with the timers from channel 475, and no external channels on a
// MODBUS bus.
#include "common/text.hpp"
#include "family53/channel.hpp"
#include "family53/extern_chans.hpp"
#include "family53/general.hpp"
#include "family53/network.hpp"
#include "family53/out_algo.hpp"
#include "family53/out_formula.hpp"
#include "family53/pages/out_algo_editor.hpp"
#include "family53/pages/out_formula_editor.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

namespace k53l2_test {
namespace logic_dialogs_test {

namespace {

namespace win = platform::win;
using ::kit::family53::out_algo_editor;
using ::kit::family53::out_formula_editor;
using page_checks::item;
using page_checks::named;
using page_checks::top_root;
using texts = std::vector<std::wstring>;

// Adds nothing to the loop fixture; it gives these tests a suite name of their own.
class korda53l2_logic_dialogs : public wintest::loop_test {};

// A device of version v with an external channel in use, its bus on the protocol given.
korda53l2 with_bus(fv v, protocol_type_definition::value_type bus_type)
{
    // Channel index 2 gets a device number and a position, so there is an external channel to
    // offer or to hide.
    korda53l2 d = of_version(v);
    d.exts()[2].set_devnum(4);
    d.exts()[2].set_devpos(11);
    // The settings and the bus parameters within them are both copies, so the changed bus goes
    // back into n and then n into d; without either step the protocol would stay as it was.
    network_settings n = d.net();
    protocol::params bus = n.bus();
    bus.set_type(bus_type);
    n.set_bus(bus);
    d.set_net(n);
    return d;
}

// Opens both dialogs for each row. The oldest and the newest firmware stand with both protocols,
// so the rows show that the bus, not the version, decides whether external channels are offered.
TEST_F(korda53l2_logic_dialogs, operands_by_the_bus_protocol)
{
    struct row {
        fv v;
        protocol_type_definition::value_type bus;
        bool externs;
    } const rows[] = {
        {::korda53l2::firmware::v3_00, protocol_type_definition::korbus, true},
        {::korda53l2::firmware::v3_00, protocol_type_definition::modbus, false},
        {{4, 0x44}, protocol_type_definition::korbus, true},
        {{4, 0x44}, protocol_type_definition::modbus, false},
    };
    // Taken from the channel numbering and used in all the sums below; the last line of the test
    // fixes it at 475.
    const int timer0 = channel::as_tmr(0).number();
    for (const row& r : rows) {
        SCOPED_TRACE(utf16_to_utf8(l2(r.v).str()) + (r.externs ? " korbus" : " modbus"));
        korda53l2 dev = with_bus(r.v, r.bus);
        texts captions;
        std::wstring first_block, result_block, first_row;
        int last_value = 0;
        wintest::user a;
        // The user's steps are set up before edit() opens the dialog and end by pressing CANCEL.
        // What they read is kept in the variables outside, to be compared once the dialog has
        // closed.
        a.then([&](win::HWND top) {
            ASSERT_NE(top, nullptr);
            captions = texts_of(top_root(top).find_first("#op_list"), "caption");
            first_block = item(top_root(top).find_first("#op_list"), 495).text();
            result_block = item(top_root(top).find_first("#op_list"), 594).text();
            // The largest option value in the list; an option without a value counts as -1 and
            // cannot raise it.
            for (const hl::element& o : top_root(top).find_all("#op_list > option"))
                last_value = std::max(last_value, o.get_attribute_int("value", -1));
            first_row = top_root(top).find_first("#algos td[name]").text();
            top->document()->click(named(top, "CANCEL"));
        });
        out_algo_editor algo(nullptr, dev, dev.outs()[0][0].alg(0), L"Выход W1.01");
        // Cancelled, so edit() returns false. done() then proves that the steps did run, without
        // which the captured texts would mean nothing.
        EXPECT_FALSE(algo.edit());
        EXPECT_TRUE(a.done());
        texts groups{L"Входы", L"Расчетные каналы", L"Выходы", L"Таймеры", L"Алгоблоки"};
        // Position 3 puts the external channels after the outputs and before the timers.
        if (r.externs)
            groups.insert(groups.begin() + 3, L"Внешние каналы");
        EXPECT_EQ(captions, groups);
        EXPECT_EQ(first_block, L"Алг 1");
        EXPECT_EQ(result_block, L"Алг РЕЗ");
        // Operands 495 to 594 are a hundred numbers, the first being Алг 1 and the last the result
        // block, with nothing listed after it.
        EXPECT_EQ(last_value, 594);
        EXPECT_EQ(first_row, L"Алг 1");

        // A formula on timer 0: listed in its bracket, and among the kind "Таймеры".
        out_formula f;
        // The formula's first bracket is indexed by channel number, here 475.
        f[0][unsigned(timer0)] = PLAIN_BIT;
        texts kinds;
        std::vector<int> bracket, timers;
        std::size_t externs = 0;
        wintest::user u;
        u.then([&](win::HWND top) {
            ASSERT_NE(top, nullptr);
            kinds = texts_of(named(top, "chan_sel"));
            bracket = values(named(top, "br1"));
            // The kinds count from zero in the order checked below: 4 is the timers and 2 the
            // external channels.
            top->document()->user_value(named(top, "chan_sel"), hl::value(4));
            timers = values(named(top, "chans"));
            top->document()->user_value(named(top, "chan_sel"), hl::value(2));
            externs = named(top, "chans").children_count();
            top->document()->click(named(top, "CANCEL"));
        });
        out_formula_editor d(nullptr, dev, f, L"Выход W1.01");
        EXPECT_FALSE(d.edit());
        EXPECT_TRUE(u.done());
        // The kind of external channels is listed on either protocol; on MODBUS its list is empty,
        // as the count at the end checks.
        EXPECT_EQ(kinds,
                  (texts{L"Входные каналы", L"Расчетные каналы", L"Внешние каналы", L"Дискретные выходы", L"Таймеры"}));
        // A listed signal is numbered as channel * 5 plus its place among the channel's five.
        // Timer 0 gives 475 * 5 + 4 = 2379.
        EXPECT_EQ(bracket, std::vector<int>{timer0 * 5 + 4});
        ASSERT_EQ(timers.size(), 10u);
        EXPECT_EQ(timers.front(), timer0 * 5 + 4);
        // The tenth timer is channel 484, so its number is 484 * 5 + 4 = 2424.
        EXPECT_EQ(timers.back(), (timer0 + 9) * 5 + 4);
        EXPECT_EQ(externs > 0, r.externs);
    }
    EXPECT_EQ(timer0, 475);
}

} // namespace

} // namespace logic_dialogs_test
} // namespace k53l2_test
