#include "editors/page_fields.hpp"
#include "family53/channel.hpp"
#include "family53/pages/out_algo_editor.hpp"
#include "family53/pages/out_formula_editor.hpp"
#include "helpers.hpp"
#include "kit/page_checks.hpp"
#include "win_fixture.hpp"

#include <gtest/gtest.h>

#include <map>

namespace k53_test {
namespace logic_dialogs_test {

namespace {

namespace hl = ::htmlayout;
namespace win = platform::win;
using ::kit::get_int_value;
using ::kit::family53::out_algo_editor;
using ::kit::family53::out_formula_editor;

using page_checks::item;
using page_checks::named;
using page_checks::top_root;
using page_checks::values;

// The rich configuration with the first output and the first timer in use and output W2.01 a
// "ШИМ" output.
korda53_2ln prepared()
{
    korda53_2ln d = rich_config();
    d.outs()[0][0].set_enabled(true);
    d.outs()[1][0].set_enabled(true);
    d.outs()[1][0].set_type(out_type_definition::pwm);
    d.timers()[0].set_enabled(true);
    return d;
}

int code(const channel& ch, unsigned item)
{
    return ch.number() * 5 + int(item);
}

class formula_dialog : public wintest::loop_test {};

TEST_F(formula_dialog, every_group_offers_its_channels_by_their_items)
{
    korda53_2ln dev = prepared();
    struct seen {
        std::wstring caption;
        std::vector<std::wstring> groups;
        std::map<int, std::vector<int>> group_values;
        std::vector<std::wstring> input0;
        std::vector<bool> normal_font; // input 0: LL, L
        std::vector<bool> active;      // input 0 in use, input 4.08 not
        bool sync_shown = false;
    } s;
    wintest::user u;
    u.then([&](win::HWND top) {
        ASSERT_NE(top, nullptr);
        s.caption = top->text();
        for (const hl::element& o : named(top, "chan_sel").find_all("option"))
            s.groups.push_back(o.text());
        for (int g = 0; g < 5; ++g) {
            top->document()->user_value(named(top, "chan_sel"), hl::value(g));
            s.group_values[g] = values(named(top, "chans"));
            if (g == 0) {
                for (unsigned k = 0; k < 4; ++k)
                    s.input0.push_back(item(named(top, "chans"), int(k)).text());
                s.normal_font = {item(named(top, "chans"), 0).has_attribute("normal_font"),
                                 item(named(top, "chans"), 1).has_attribute("normal_font")};
                const hl::element off =
                    named(top, "chans")
                        .find_first("option[value='" + std::to_string(code(channel::as_inp(3, 7), 4))
                                    + "'], option[value='" + std::to_string(code(channel::as_inp(3, 7), 0)) + "']");
                s.active = {item(named(top, "chans"), 0).has_attribute("active"), off && off.has_attribute("active")};
            }
        }
        s.sync_shown = named(top, "sync").visible();
        top->document()->click(named(top, "CANCEL"));
    });
    out_formula_editor d(nullptr, dev, out_formula(), L"Выход W1.01");
    EXPECT_FALSE(d.edit());
    EXPECT_TRUE(u.done());
    EXPECT_EQ(s.caption, L"Редактирование формулы выхода \"Выход W1.01\"");
    EXPECT_EQ(s.groups, (std::vector<std::wstring>{L"Входные каналы", L"Расчетные каналы", L"Внешние каналы",
                                                   L"Дискретные выходы", L"Таймеры"}));
    EXPECT_TRUE(s.sync_shown);

    // Inputs: an analog input gives its four set points, one with a discrete part and a
    // discrete input their state alone.
    const auto& inputs = s.group_values[0];
    EXPECT_EQ(std::vector<int>(inputs.begin(), inputs.begin() + 5), (std::vector<int>{0, 1, 2, 3, 9}));
    const int dd16 = channel::as_inp(2, 0).number();
    EXPECT_NE(std::find(inputs.begin(), inputs.end(), dd16 * 5 + 4), inputs.end());
    EXPECT_EQ(std::find(inputs.begin(), inputs.end(), dd16 * 5), inputs.end());
    const std::wstring name = dev.inps()[0][0].name();
    EXPECT_EQ(s.input0, (std::vector<std::wstring>{name + L" - LL", name + L" - L", name + L" - H", name + L" - HH"}));
    EXPECT_EQ(s.normal_font, (std::vector<bool>{true, false})); // only L is on
    // "Только активные" hides by this mark.
    EXPECT_EQ(s.active, (std::vector<bool>{true, false}));

    EXPECT_EQ(s.group_values[1].size(), 24u * 4);
    EXPECT_EQ(s.group_values[1].front(), code(channel::as_calc(0), 0));
    // External channels: analog by set points, discrete and output kinds by their state.
    const auto& exts = s.group_values[2];
    EXPECT_EQ(std::vector<int>(exts.begin(), exts.begin() + 4),
              (std::vector<int>{code(channel::as_extrn(0), 0), code(channel::as_extrn(0), 1),
                                code(channel::as_extrn(0), 2), code(channel::as_extrn(0), 3)}));
    EXPECT_NE(std::find(exts.begin(), exts.end(), code(channel::as_extrn(17), 4)), exts.end());
    EXPECT_NE(std::find(exts.begin(), exts.end(), code(channel::as_extrn(127), 4)), exts.end());
    // Outputs: every discrete output but "ШИМ", whether in use or not.
    const auto& outs = s.group_values[3];
    EXPECT_EQ(outs.front(), code(channel::as_out(0, 0), 4));
    EXPECT_EQ(std::find(outs.begin(), outs.end(), code(channel::as_out(1, 0), 4)), outs.end());
    EXPECT_NE(std::find(outs.begin(), outs.end(), code(channel::as_out(1, 1), 4)), outs.end());
    ASSERT_EQ(s.group_values[4].size(), 10u);
    EXPECT_EQ(s.group_values[4].front(), code(channel::as_tmr(0), 4));
}

TEST_F(formula_dialog, a_modbus_bus_leaves_the_external_channels_out)
{
    korda53_2ln dev = prepared();
    network_settings n = dev.net();
    protocol::params bus = n.bus();
    bus.set_type(protocol_type_definition::modbus);
    n.set_bus(bus);
    dev.set_net(n);
    std::size_t externs = 1;
    wintest::user u;
    u.then([&](win::HWND top) {
        top->document()->user_value(named(top, "chan_sel"), hl::value(2));
        externs = named(top, "chans").children_count();
        top->document()->click(named(top, "CANCEL"));
    });
    out_formula_editor d(nullptr, dev, out_formula(), L"Выход W1.01");
    d.edit();
    EXPECT_TRUE(u.done());
    EXPECT_EQ(externs, 0u);
}

TEST_F(formula_dialog, synchronised_brackets_take_and_lose_operands_together)
{
    korda53_2ln dev = prepared();
    const int analog_l = code(channel::as_inp(0, 0), 1);
    const int contact = code(channel::as_inp(0, 1), 4);
    const int analog_hh = code(channel::as_inp(0, 0), 3);
    const int timer = code(channel::as_tmr(0), 4);
    struct seen {
        std::vector<bool> add_enabled; // add1 after one press, with the same option current
        std::vector<int> br1, br2, after_unsync, after_drop, after_drag_back, after_del;
    } s;
    wintest::user u;
    u.then([&](win::HWND top) {
        hl::view& v = *top->document();
        // "Добавить": into both brackets once.
        v.click(item(named(top, "chans"), analog_l));
        v.click(named(top, "add1"));
        s.add_enabled.push_back(named(top, "add1").enabled());
        v.click(named(top, "add1"));
        s.add_enabled.push_back(named(top, "add2").enabled());
        // Double click: into both, at the option's own place.
        v.double_click(item(named(top, "chans"), contact));
        s.br1 = values(named(top, "br1"));
        s.br2 = values(named(top, "br2"));
        // Without "Синхронно" a button feeds its own bracket only.
        v.click(named(top, "sync"));
        v.click(item(named(top, "chans"), analog_hh));
        v.click(named(top, "add2"));
        s.after_unsync = values(named(top, "br2"));
        v.click(named(top, "sync"));
        // A drop into bracket 2 lands in bracket 1 too; dragging back removes it from both.
        v.user_value(named(top, "chan_sel"), hl::value(4));
        v.drag(item(named(top, "chans"), timer), named(top, "br2"));
        s.after_drop = values(named(top, "br1"));
        v.drag(item(named(top, "br1"), timer), named(top, "chans"));
        s.after_drag_back = values(named(top, "br2"));
        // "Удалить" in bracket 1 removes the operand from bracket 2 as well.
        v.click(item(named(top, "br1"), analog_l));
        v.click(named(top, "del1"));
        s.after_del = values(named(top, "br2"));
        v.click(named(top, "OK"));
    });
    out_formula f;
    f.set_type(formula_type_definition::b);
    out_formula_editor d(nullptr, dev, f, L"Выход W1.01");
    EXPECT_TRUE(d.edit());
    EXPECT_TRUE(u.done());
    EXPECT_EQ(s.add_enabled, (std::vector<bool>{false, false}));
    EXPECT_EQ(s.br1, (std::vector<int>{analog_l, contact}));
    EXPECT_EQ(s.br2, (std::vector<int>{analog_l, contact}));
    EXPECT_EQ(s.after_unsync, (std::vector<int>{analog_l, contact, analog_hh}));
    ASSERT_EQ(s.after_drop.size(), 3u);
    EXPECT_EQ(s.after_drop.back(), timer);
    EXPECT_EQ(s.after_drag_back, (std::vector<int>{analog_l, contact, analog_hh}));
    EXPECT_EQ(s.after_del, (std::vector<int>{contact, analog_hh}));

    // The brackets as bits: set point HH (bit 3) and the contact's state (bit 4).
    const out_formula& r = d.formula();
    EXPECT_EQ(r.type().value(), formula_type_definition::b);
    EXPECT_EQ(r[0][0], 0);
    EXPECT_EQ(r[0][1], PLAIN_BIT);
    EXPECT_EQ(r[1][0], 0x08);
    EXPECT_EQ(r[1][1], PLAIN_BIT);
    EXPECT_EQ(r[0][unsigned(channel::as_tmr(0).number())], 0);
}

TEST_F(formula_dialog, a_stored_formula_shows_its_operands_and_cancel_keeps_it)
{
    korda53_2ln dev = prepared();
    out_formula f;
    // Set points LL and HH of the analog input; the contact stored with a set point bit.
    f[0][0] = 0x09;
    f[0][1] = 0x01;
    f[1][unsigned(channel::as_extrn(17).number())] = PLAIN_BIT;
    std::vector<int> br1, br2;
    std::vector<std::wstring> texts;
    wintest::user u;
    u.then([&](win::HWND top) {
        br1 = values(named(top, "br1"));
        br2 = values(named(top, "br2"));
        for (const hl::element& o : named(top, "br1").find_all("option"))
            texts.push_back(o.text());
        top->document()->click(named(top, "clear"));
    });
    u.click(win::IDYES);
    u.then([&](win::HWND top) {
        EXPECT_EQ(named(top, "br1").children_count() + named(top, "br2").children_count(), 0u);
        top->document()->click(named(top, "CANCEL"));
    });
    out_formula_editor d(nullptr, dev, f, L"Выход W1.01");
    EXPECT_FALSE(d.edit());
    EXPECT_TRUE(u.done());
    EXPECT_EQ(br1, (std::vector<int>{0, 3, 9}));
    EXPECT_EQ(br2, (std::vector<int>{code(channel::as_extrn(17), 4)}));
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[2], dev.inps()[0][1].name());
    EXPECT_EQ(d.formula(), f);
}

class algo_dialog : public page_checks::algo_dialog_test {};

TEST_F(algo_dialog, rows_groups_and_cell_states_follow_the_family)
{
    korda53_2ln dev = prepared();
    out_algo a;
    a.resize(3);
    struct seen {
        std::vector<std::wstring> names, captions, lims;
        std::vector<int> tail;
        std::vector<std::pair<bool, bool>> cells;
    } s;
    const int analog = channel::as_inp(0, 0).number() + 1;
    const int contact = channel::as_inp(0, 1).number() + 1;
    wintest::user u;
    u.then([&](win::HWND top) {
        for (const hl::element& r : top_root(top).find_all("#algos td[name]"))
            s.names.push_back(r.text());
        for (const hl::element& c : top_root(top).find_all("#op_list > caption"))
            s.captions.push_back(c.text());
        for (const hl::element& b : in_row(top, 0, "td[lims='0']").find_all("button"))
            s.lims.push_back(b.text());
        const auto options = top_root(top).find_all("#op_list > option");
        for (std::size_t k = options.size() - 3; k < options.size(); ++k)
            s.tail.push_back(options[k].get_attribute_int("value", -1));
        const auto lims = in_row(top, 0, "td[lims='1']");
        const auto inv = in_row(top, 0, "td[inv='1']");
        for (int value : {analog, contact, 511, channel::as_tmr(0).number() + 1, 0}) {
            pick(top, in_row(top, 0, "td[arg='1']"), value);
            s.cells.emplace_back(lims.enabled(), inv.enabled());
        }
        top->document()->click(top_root(top).find_first("[name='CANCEL']"));
    });
    out_algo_editor d(nullptr, dev, a, L"Выход W1.01");
    EXPECT_FALSE(d.edit());
    EXPECT_TRUE(u.done());
    EXPECT_EQ(s.names, (std::vector<std::wstring>{L"Алг 1", L"Алг 2", L"Алг РЕЗ"}));
    EXPECT_EQ(s.captions, (std::vector<std::wstring>{L"Входы", L"Расчетные каналы", L"Выходы", L"Внешние каналы",
                                                     L"Таймеры", L"Алгоблоки"}));
    EXPECT_EQ(s.lims, (std::vector<std::wstring>{L"LL", L"L", L"H", L"HH"}));
    EXPECT_EQ(s.tail, (std::vector<int>{511, 512, 513}));
    EXPECT_EQ(s.cells, (std::vector<std::pair<bool, bool>>{
                           {true, true}, {false, true}, {false, true}, {false, true}, {false, false}}));
}

TEST_F(algo_dialog, blocks_built_in_the_dialog_come_back_on_ok)
{
    korda53_2ln dev = prepared();
    out_algo a;
    a.resize(6);
    const int analog = channel::as_inp(0, 0).number() + 1;
    const int calc = channel::as_calc(0).number() + 1;
    const int output = channel::as_out(0, 0).number() + 1;
    const int ext = channel::as_extrn(0).number() + 1;
    const int timer = channel::as_tmr(0).number() + 1;
    wintest::user u;
    u.then([&](win::HWND top) {
        // Алг 1: input [HH] or the calculated channel [L]; Алг РЕЗ: not Алг 1 and the timer.
        pick(top, in_row(top, 0, "td[arg='0']"), analog);
        top->document()->click(in_row(top, 0, "td[lims='0'] [lim='3']"));
        pick(top, in_row(top, 0, "td[arg='1']"), calc);
        top->document()->click(in_row(top, 0, "td[lims='1'] [lim='1']"));
        top->document()->click(in_row(top, 5, "td[type]"));
        top->document()->choose(top_root(top).find_first("#algo_type [value='1']"));
        pick(top, in_row(top, 5, "td[arg='0']"), 511);
        top->document()->click(in_row(top, 5, "td[inv='0'] button"));
        pick(top, in_row(top, 5, "td[arg='1']"), timer);
        // Every block kind in rows 2-5, each over an operand of another group.
        const int ops[] = {output, ext, analog, calc};
        for (unsigned kind = 0; kind < 4; ++kind) {
            top->document()->click(in_row(top, 1 + kind, "td[type]"));
            top->document()->choose(top_root(top).find_first("#algo_type [value='" + std::to_string(kind) + "']"));
            pick(top, in_row(top, 1 + kind, "td[arg='0']"), ops[kind]);
        }
        top->document()->click(top_root(top).find_first("[name='OK']"));
    });
    out_algo_editor d(nullptr, dev, a, L"Выход W1.01");
    EXPECT_TRUE(d.edit());
    EXPECT_TRUE(u.done());
    const out_algo& r = d.algo();
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[0].args[0], (out_algo::block::argument{std::uint32_t(analog), 0x08, false}));
    EXPECT_EQ(r[0].args[1], (out_algo::block::argument{std::uint32_t(calc), 0x02, false}));
    EXPECT_EQ(r[5].type.value(), 1u);
    EXPECT_EQ(r[5].args[0], (out_algo::block::argument{511, 0, true}));
    EXPECT_EQ(r[5].args[1], (out_algo::block::argument{std::uint32_t(timer), 0, false}));
    const std::uint32_t ops[] = {std::uint32_t(output), std::uint32_t(ext), std::uint32_t(analog), std::uint32_t(calc)};
    for (unsigned kind = 0; kind < 4; ++kind) {
        EXPECT_EQ(r[1 + kind].type.value(), kind);
        EXPECT_EQ(r[1 + kind].args[0].value, ops[kind]);
    }
    // The text names what the rows hold.
    EXPECT_NE(r.str().find(L"Алг РЕЗ"), std::wstring::npos) << r.str();
}

TEST_F(algo_dialog, clearing_asks_first_and_a_stored_operand_shows_its_name)
{
    korda53_2ln dev = prepared();
    out_algo a;
    a.resize(2);
    // Output W9.01 is not in the popup (not in use): its cell shows its name all the same.
    a[0].args[0].value = std::uint32_t(channel::as_out(8, 0).number() + 1);
    std::vector<std::wstring> shown;
    std::vector<int> kept;
    wintest::user u;
    u.then([&](win::HWND top) {
        shown.push_back(in_row(top, 0, "td[arg='0']").text());
        top->document()->click(top_root(top).find_first("#clear_all"));
    });
    u.click(win::IDNO);
    u.then([&](win::HWND top) {
        kept.push_back(get_int_value(in_row(top, 0, "td[arg='0']")));
        top->document()->click(top_root(top).find_first("#clear_all"));
    });
    u.click(win::IDYES);
    u.then([&](win::HWND top) {
        kept.push_back(get_int_value(in_row(top, 0, "td[arg='0']")));
        top->document()->click(top_root(top).find_first("[name='OK']"));
    });
    out_algo_editor d(nullptr, dev, a, L"Выход W1.01");
    EXPECT_TRUE(d.edit());
    EXPECT_TRUE(u.done());
    EXPECT_EQ(shown, (std::vector<std::wstring>{channel::as_out(8, 0).global_name()}));
    EXPECT_EQ(kept, (std::vector<int>{channel::as_out(8, 0).number() + 1, 0}));
    EXPECT_EQ(d.algo()[0].args[0].value, 0u);
}

} // namespace

} // namespace logic_dialogs_test
} // namespace k53_test
