// The КОРДА-42 output formula and algorithm dialogs driven as the user does.
#include "family42/analog_input.hpp"
#include "family42/outputs.hpp"
#include "family42/pages/out_formula_editor.hpp"
#include "helpers.hpp"
#include "win_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace k42_test {
namespace {

namespace hl = ::htmlayout;
namespace win = platform::win;
using ::korda42ntm::family42::out_formula_editor;

hl::element top_root(win::HWND top)
{
    return top->document()->root();
}

hl::element named(win::HWND top, const std::string& name)
{
    return top_root(top).find_first("[name='" + name + "']");
}

hl::element item(const hl::element& list, int value)
{
    return list.find_first("option[value='" + std::to_string(value) + "']");
}

std::vector<int> values(const hl::element& list)
{
    std::vector<int> out;
    for (const hl::element& o : list.find_all("option"))
        out.push_back(o.get_attribute_int("value", -1));
    return out;
}

bool holds(const std::vector<int>& list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Operand value: channel number × 5 + 0 low set point, 1 high set point, 4 the channel itself.
int code(int channel, unsigned item)
{
    return channel * 5 + int(item);
}

// Input 3 ("Давление") has L and HH on, input 5 H only; input 24 is a contact, output W04 "ШИМ".
constexpr int pressure = 2, temperature = 4, contact = 23, net0 = 54;

class formula_dialog : public wintest::loop_test {};

TEST_F(formula_dialog, sources_by_kind_and_set_points_by_output_type)
{
    korda42ntm dev = rich_config();
    dev.inps()[1][11].set_enabled(true);
    struct seen {
        std::wstring caption;
        std::vector<std::wstring> groups, pressure_texts;
        std::map<int, std::vector<int>> group_values;
        std::vector<bool> normal_font; // pressure ↓, ↑, temperature ↑
        std::vector<bool> active;      // pressure, an unused input
    };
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
                top->document()->user_value(named(top, "chan_sel"), hl::value(g));
                s.group_values[g] = values(named(top, "chans"));
                if (g != 0)
                    continue;
                const hl::element chans = named(top, "chans");
                s.pressure_texts = {item(chans, code(pressure, 0)).text(), item(chans, code(pressure, 1)).text()};
                s.normal_font = {item(chans, code(pressure, 0)).has_attribute("normal_font"),
                                 item(chans, code(pressure, 1)).has_attribute("normal_font"),
                                 item(chans, code(temperature, 1)).has_attribute("normal_font")};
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
    EXPECT_TRUE(holds(inputs, code(contact, 4)));
    EXPECT_FALSE(holds(inputs, code(contact, 0)));
    // Inputs working as analog outputs are no operands.
    bool some_aout = false;
    for (unsigned m = 0; m < dev.inps().size(); ++m)
        for (unsigned i = 0; i < dev.inps()[m].size(); ++i) {
            if (dev.inps()[m][i].is_aout(true, false)) {
                some_aout = true;
                EXPECT_FALSE(holds(inputs, code(int(m * 12 + i), 0))) << m << ' ' << i;
            }
        }
    EXPECT_TRUE(some_aout);
    EXPECT_EQ(s.group_values.at(1).size(), 12u);
    EXPECT_EQ(s.group_values.at(1).front(), code(24, 0));
    // Outputs by their state, "ШИМ" left out.
    const auto& outs = s.group_values.at(2);
    EXPECT_TRUE(holds(outs, code(30, 4)));
    EXPECT_FALSE(holds(outs, code(33, 4)));
    EXPECT_TRUE(holds(outs, code(39, 4)));
    const auto& nets = s.group_values.at(3);
    ASSERT_EQ(nets.size(), 64u);
    EXPECT_EQ(nets.front(), 274);
    EXPECT_EQ(nets.back(), 589);
    EXPECT_EQ(s.active, (std::vector<bool>{true, false}));

    // A signal output counts L, H and the blocking LL, HH; a block output the blocking ones only.
    struct {
        out_type_definition::value_type type;
        std::vector<bool> normal_font;
    } const by_type[] = {
        {out_type_definition::signal, {false, false, false}},
        {out_type_definition::discrete, {false, false, false}},
        {out_type_definition::block, {true, false, true}},
    };
    for (const auto& c : by_type)
        EXPECT_EQ(run(c.type).normal_font, c.normal_font) << c.type;
}

TEST_F(formula_dialog, synchronised_brackets_take_and_lose_operands_together)
{
    korda42ntm dev = rich_config();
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
        s.add_enabled = {named(top, "add1").enabled(), named(top, "add2").enabled()};
        v.double_click(item(named(top, "chans"), state));
        s.br1 = values(named(top, "br1"));
        s.br2 = values(named(top, "br2"));
        v.click(named(top, "sync"));
        v.click(item(named(top, "chans"), high));
        v.click(named(top, "add2"));
        s.after_unsync = values(named(top, "br2"));
        v.click(named(top, "sync"));
        v.user_value(named(top, "chan_sel"), hl::value(3));
        v.drag(item(named(top, "chans"), net), named(top, "br2"));
        s.after_drop = values(named(top, "br1"));
        v.drag(item(named(top, "br1"), net), named(top, "chans"));
        s.after_drag_back = values(named(top, "br2"));
        v.click(item(named(top, "br1"), low));
        v.click(named(top, "del1"));
        s.after_del = values(named(top, "br2"));
        v.click(named(top, "OK"));
    });
    out_formula f;
    f.set_type(formula_type_definition::b);
    out_formula_editor d(nullptr, dev, f, dev.outs()[0][1]);
    EXPECT_TRUE(d.edit());
    EXPECT_TRUE(u.done());
    EXPECT_EQ(s.add_enabled, (std::vector<bool>{false, false}));
    EXPECT_EQ(s.br1, (std::vector<int>{low, state}));
    EXPECT_EQ(s.br2, (std::vector<int>{low, state}));
    EXPECT_EQ(s.after_unsync, (std::vector<int>{low, state, high}));
    ASSERT_EQ(s.after_drop.size(), 3u);
    EXPECT_EQ(s.after_drop.back(), net);
    EXPECT_EQ(s.after_drag_back, (std::vector<int>{low, state, high}));
    EXPECT_EQ(s.after_del, (std::vector<int>{state, high}));

    const out_formula& r = d.formula();
    EXPECT_EQ(r.type().value(), formula_type_definition::b);
    EXPECT_EQ(r[0][pressure], 0);
    EXPECT_EQ(r[0][contact], out_formula::SELF);
    EXPECT_EQ(r[1][pressure], out_formula::HIGH);
    EXPECT_EQ(r[1][contact], out_formula::SELF);
    EXPECT_EQ(r[0][net0 + 1], 0);
}

TEST_F(formula_dialog, a_stored_formula_shows_its_operands_and_cancel_keeps_it)
{
    korda42ntm dev = rich_config();
    out_formula f;
    f[0][pressure] = out_formula::LOW | out_formula::HIGH;
    f[0][contact] = out_formula::LOW; // a contact stored with a set point bit shows its state
    f[1][net0 + 9] = out_formula::SELF;
    f[1][30] = out_formula::SELF;
    std::vector<int> br1, br2, br1_after_no;
    wintest::user u;
    u.then([&](win::HWND top) {
        br1 = values(named(top, "br1"));
        br2 = values(named(top, "br2"));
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
    EXPECT_EQ(d.formula(), f);
}

} // namespace
} // namespace k42_test
