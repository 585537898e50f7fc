// The output logic dialogs: the algorithm dialog's 24 rows with the network parameters and the 24
// blocks among the operands and no timers; the formula dialog's four kinds, no external channels on a
// MODBUS bus.
#include "common/text.hpp"
#include "family53/channel.hpp"
#include "family53/extern_chans.hpp"
#include "family53/network.hpp"
#include "family53/out_algo.hpp"
#include "family53/out_formula.hpp"
#include "family53/pages/out_algo_editor.hpp"
#include "family53/pages/out_formula_editor.hpp"
#include "model/control_enums.hpp"
#include "kit/page_checks.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

namespace lt_test {
namespace logic_dialogs_test {

namespace {

namespace win = platform::win;
using ::kit::family53::out_algo_editor;
using ::kit::family53::out_formula_editor;
using page_checks::item;
using page_checks::named;
using page_checks::run_dialog;
using page_checks::top_root;
using texts = std::vector<std::wstring>;

class lt_logic_dialogs : public wintest::loop_test {};

// Puts external channel index 2 in use, then selects the protocol of the lower bus. Since n, bus
// and m are local copies, each must be stored back, inner before outer: bus into n, n into the
// device. The modification's ext_modbus flag is set to agree with the bus type, so the two never
// contradict each other.
device_t with_bus(fv v, protocol_type_definition::value_type bus_type)
{
    device_t d = of_version(v);
    d.exts()[2].set_devnum(4);
    d.exts()[2].set_devpos(11);
    network_settings n = d.net();
    protocol::params bus = n.bus();
    bus.set_type(bus_type);
    n.set_bus(bus);
    d.set_net(n);
    modif m = d.mod();
    m.set_ext_modbus(bus_type == protocol_type_definition::modbus);
    d.set_mod(m);
    return d;
}

// What the algorithm dialog shows of an algorithm.
struct algo_page {
    texts captions, rows;
    std::wstring net_first, net_last, block_first, block_result;
    bool net_dsc = false, block_dsc = false;
    // Seeds for the running minimum and maximum over the option values.
    int lowest = 1000, highest = 0;
    std::wstring arg0, arg1;
    bool lims0_off = false, lims1_off = false;
};

// Opens the dialog on the algorithm, copies what it shows from inside the callback and leaves
// without OK, hence the expected false.
algo_page open_algo(device_t& dev, const out_algo& a)
{
    algo_page got;
    out_algo_editor algo(nullptr, dev, a, L"Выход W1.01");
    EXPECT_FALSE(run_dialog(algo, [&](win::HWND top) {
        const hl::element ops = top_root(top).find_first("#op_list");
        got.captions = texts_of(ops, "caption");
        // Operands are looked up by option value: 208 to 271 are the 64 network parameters (208 +
        // 63 = 271), and 272 to 295 the 24 blocks (272 + 23 = 295).
        got.net_first = item(ops, 208).text();
        got.net_last = item(ops, 271).text();
        got.net_dsc = item(ops, 271).has_attribute("dsc");
        got.block_first = item(ops, 272).text();
        got.block_result = item(ops, 295).text();
        got.block_dsc = item(ops, 295).has_attribute("dsc");
        for (const hl::element& o : ops.find_all("option")) {
            // The defaults 1000 and -1 keep an option without a value from moving either bound.
            got.lowest = std::min(got.lowest, o.get_attribute_int("value", 1000));
            got.highest = std::max(got.highest, o.get_attribute_int("value", -1));
        }
        for (const hl::element& r : top_root(top).find_all("#algos td[name]"))
            got.rows.push_back(r.text());
        // The first match belongs to the top row, so the argument and limit cells read here are
        // those of block 1.
        const hl::element first = top_root(top).find_first("#algos td[arg='0']");
        got.arg0 = first.text();
        got.arg1 = top_root(top).find_first("#algos td[arg='1']").text();
        got.lims0_off = page_driver::disabled(top_root(top).find_first("#algos td[lims='0']"));
        got.lims1_off = page_driver::disabled(top_root(top).find_first("#algos td[lims='1']"));
    }));
    return got;
}

TEST_F(lt_logic_dialogs, the_algorithm_dialog_has_24_rows_nets_and_blocks)
{
    // The newest firmware runs on both buses; the older trend-element gate runs on КОРБАС only.
    for (const auto& [v, bus] : {std::pair{gates.newest, protocol_type_definition::korbus},
                                 std::pair{gates.newest, protocol_type_definition::modbus},
                                 std::pair{gates.trend_elements, protocol_type_definition::korbus}}) {
        SCOPED_TRACE(vs(v) + (bus == protocol_type_definition::modbus ? " modbus" : " korbus"));
        device_t dev = with_bus(v, bus);
        // The first block: network parameter 64 against the result block.
        out_algo a = dev.outs()[0][0].alg(0);
        // Stops the test before a[0] is indexed if the algorithm has another size.
        ASSERT_EQ(a.size(), 24u);
        a[0].args[0].value = 271;
        a[0].args[1].value = 295;
        const algo_page got = open_algo(dev, a);
        texts groups{L"Входы", L"Расчетные каналы", L"Выходы", L"Сетевые", L"Алгоблоки"};
        // Index 3 puts the external channels between the outputs and the network parameters; on
        // MODBUS the group is absent although channel 2 has a device number.
        if (bus == protocol_type_definition::korbus)
            groups.insert(groups.begin() + 3, L"Внешние каналы");
        EXPECT_EQ(got.captions, groups);
        ASSERT_EQ(got.rows.size(), 24u);
        EXPECT_EQ(got.rows.front(), L"Алг 1");
        EXPECT_EQ(got.rows.back(), L"Алг РЕЗ");
        EXPECT_EQ(got.net_first, channel::as_net(0).global_name());
        EXPECT_EQ(got.net_last, channel::as_net(63).global_name());
        EXPECT_EQ(got.block_first, L"Алг 1");
        EXPECT_EQ(got.block_result, L"Алг РЕЗ");
        EXPECT_TRUE(got.net_dsc);
        EXPECT_TRUE(got.block_dsc);
        EXPECT_EQ(got.highest, 295);
        EXPECT_EQ(got.arg0, channel::as_net(63).global_name());
        EXPECT_EQ(got.arg1, L"Алг РЕЗ");
        // With a network parameter and a block as arguments, neither limit cell can be used.
        EXPECT_TRUE(got.lims0_off);
        EXPECT_TRUE(got.lims1_off);
    }
}

// An empty argument shows "0"; the rows read back into the algorithm on OK.
TEST_F(lt_logic_dialogs, the_rows_read_back)
{
    device_t dev = of_version(gates.newest);
    out_algo a = dev.outs()[0][0].alg(0);
    const algo_page got = open_algo(dev, a);
    EXPECT_EQ(got.arg0, L"0");

    // Row 23 is the last one, the result block.
    a[23].type = ::kit::enum_of<::kit::algo_type_definition>(1);
    // An argument holds the channel number plus one, which leaves 0 for the empty argument.
    a[23].args[0].value = unsigned(channel::as_inp(0, 0).number() + 1);
    // 210 is the third network parameter, 208 + 2.
    a[23].args[1].value = 210;
    out_algo_editor ed(nullptr, dev, a, L"Выход W1.01");
    ASSERT_TRUE(run_dialog(ed, page_checks::no_look, "OK"));
    // Compares the whole algorithm, so the untouched rows must survive the round trip as well as
    // the edited one.
    EXPECT_TRUE(ed.algo() == a);
}

TEST_F(lt_logic_dialogs, the_formula_dialog_lists_four_kinds)
{
    for (const auto bus : {protocol_type_definition::korbus, protocol_type_definition::modbus}) {
        SCOPED_TRACE(int(bus));
        device_t dev = with_bus(gates.newest, bus);
        texts kinds;
        std::size_t externs = 0;
        std::vector<int> outputs;
        out_formula_editor d(nullptr, dev, out_formula(), L"Выход W1.01");
        EXPECT_FALSE(run_dialog(d, [&](win::HWND top) {
            kinds = texts_of(named(top, "chan_sel"));
            // Both kinds fill the same "chans" list, so the external channels must be counted
            // before kind 3 replaces them with the outputs.
            top->document()->user_value(named(top, "chan_sel"), hl::value(2));
            externs = named(top, "chans").children_count();
            top->document()->user_value(named(top, "chan_sel"), hl::value(3));
            outputs = page_checks::values(named(top, "chans"));
        }));
        EXPECT_EQ(kinds, (texts{L"Входные каналы", L"Расчетные каналы", L"Внешние каналы", L"Дискретные выходы"}));
        // The kind itself is listed on either bus; only its channel list becomes empty on MODBUS.
        EXPECT_EQ(externs > 0, bus == protocol_type_definition::korbus);
        // The four output groups together: 5 + 10 + 10 + 10 = 35. Asserted first because front()
        // needs a non-empty list.
        ASSERT_EQ(outputs.size(), 35u);
        // An option's value is not the bare channel number: the first output, 164, appears as 164
        // * 5 + 4 = 824.
        EXPECT_EQ(outputs.front(), 164 * 5 + 4);
    }
}

} // namespace

} // namespace logic_dialogs_test
} // namespace lt_test
