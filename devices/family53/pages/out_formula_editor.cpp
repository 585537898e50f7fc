#include "family53/pages/out_formula_editor.hpp"

#include "editors/enum_options.hpp"
#include "family53/calc_inputs.hpp"
#include "family53/channel.hpp"
#include "family53/extern_chans.hpp"
#include "family53/family_device.hpp"
#include "family53/input_modules.hpp"
#include "family53/output_modules.hpp"
#include "family53/pages/channel_options.hpp"
#include "family53/scaled_input.hpp"
#include "family53/timers.hpp"

namespace kit::family53 {

namespace {

constexpr int items = 5; // the set points LL, L, H, HH and the channel's own state
constexpr unsigned state_item = 4;
constexpr unsigned all_limits = 0x0F;

struct tooltip {
    const char* name;
    const wchar_t* text;
};

const tooltip tooltips[] = {
    {"sync", L"Предназначен для синхронного добавления\n\r/удаления элементов в группы Скобка\n\r1 и Скобка\u00A02"},
    {"clear", L"Удаляет все элементы группы\n\rСкобка 1 и Скобка 2"},
    {"add1", L"Добавляет элемент, выбранный в\n\rгруппе Каналы, в группу Скобка 1,\n\rСкобка 2 или в обе группы"},
    {"add2", L"Добавляет элемент, выбранный в\n\rгруппе Каналы, в группу Скобка 1,\n\rСкобка 2 или в обе группы"},
    {"del1", L"Удаляет элемент, выбранный в\n\rсоответствующей группе Скобка 1,\n\rСкобка 2 или из обеих групп"},
    {"del2", L"Удаляет элемент, выбранный в\n\rсоответствующей группе Скобка 1,\n\rСкобка 2 или из обеих групп"},
    {"br1", L"Определяет перечень элементов, заданных\n\rв логическом выражении одной из скобок"},
    {"br2", L"Определяет перечень элементов, заданных\n\rв логическом выражении одной из скобок"},
    {"chan_sel", L"Задает вид каналов, которые будут\n\rотображаться в группе Каналы"},
    {"chans", L"Определяет перечень элементов,\n\rдоступных в данный момент для\n\rиспользования в формуле"},
};

// The element kinds of the dialog's select, in its order: a layout without external channels or
// timers leaves their kinds out; a controller that takes network parameters has them in place of
// external channels.
enum class operand_kind { inputs, calcs, externs, outputs, timers, nets };

std::vector<operand_kind> kinds_of(const family_device& d)
{
    const family_profile& p = d.profile();
    const bool nets = p.net_operands && d.can_nets();
    std::vector<operand_kind> kinds{operand_kind::inputs, operand_kind::calcs};
    if (p.has_ext_chans() && !d.can_nets())
        kinds.push_back(operand_kind::externs);
    kinds.push_back(operand_kind::outputs);
    if (nets)
        kinds.push_back(operand_kind::nets);
    if (p.has_timers())
        kinds.push_back(operand_kind::timers);
    return kinds;
}

} // namespace

out_formula_editor::out_formula_editor(platform::win::HWND parent, const family_device& dev, const out_formula& formula,
                                       std::wstring title)
    : formula_dialog(parent, std::move(title)), dev_(dev), formula_(formula)
{}

void out_formula_editor::do_init(hl::element root)
{
    formula_dialog::do_init(root);
    for (const tooltip& t : tooltips)
        if (hl::element e = root.find_first("[name='" + std::string(t.name) + "']"))
            e.set_attribute("title", t.text);
}

std::vector<std::wstring> out_formula_editor::do_brackets() const
{
    return {L"Скобка 1", L"Скобка 2"};
}

std::vector<std::wstring> out_formula_editor::do_groups() const
{
    static const wchar_t* const titles[] = {L"Входные каналы",    L"Расчетные каналы", L"Внешние каналы",
                                            L"Дискретные выходы", L"Таймеры",          L"Сетевые"};
    std::vector<std::wstring> groups;
    for (const operand_kind k : kinds_of(dev_))
        groups.emplace_back(titles[int(k)]);
    return groups;
}

unsigned out_formula_editor::mask_of(int code) const
{
    const channel ch(code);
    if (const input* in = ch.inp(dev_))
        return is_dsc_input(*in) ? PLAIN_BIT : all_limits;
    if (const extern_chan* e = ch.extrn(dev_))
        return e->is_dsc() ? PLAIN_BIT : all_limits;
    if (ch.calc(dev_))
        return all_limits;
    return PLAIN_BIT;
}

void out_formula_editor::add_items(std::vector<formula_item>& list, int code, unsigned mask) const
{
    const channel ch(code);
    std::wstring name = ch.name(dev_);
    if (name.empty())
        name = ch.global_name();
    const bool active = ch.is_enabled(dev_);
    if (mask & PLAIN_BIT)
        list.push_back({name, code * items + int(state_item), active, false, false});
    const scaled_input* scaled = ch.scaled(dev_);
    for (const auto& e : entries(limit_definition::all())) {
        const unsigned v = unsigned(e.value);
        if (!((mask >> v) & 1u))
            continue;
        const bool on = !scaled || scaled->lim(e.value).is_enabled();
        list.push_back({name + L" - " + e.record.title, code * items + int(v), active, !on, false});
    }
}

std::vector<formula_item> out_formula_editor::do_group(unsigned group) const
{
    std::vector<formula_item> list;
    const std::vector<operand_kind> kinds = kinds_of(dev_);
    if (group >= kinds.size())
        return list;
    switch (kinds[group]) {
    case operand_kind::inputs:
        for (unsigned m = 0; m < dev_.inps().size(); ++m)
            for (unsigned i = 0; i < dev_.inps()[m].size(); ++i) {
                const int code = channel(dev_.inps()[m][i]).number();
                add_items(list, code, mask_of(code));
            }
        break;
    case operand_kind::calcs:
        for (unsigned n = 0; n < dev_.calcs().size(); ++n)
            add_items(list, channel::as_calc(n).number(), all_limits);
        break;
    case operand_kind::externs:
        if (!externs_on_modbus(dev_))
            for (unsigned n = 0; n < dev_.exts().size(); ++n) {
                const int code = channel::as_extrn(n).number();
                add_items(list, code, mask_of(code));
            }
        break;
    case operand_kind::outputs:
        for (unsigned m = 0; m < dev_.outs().size(); ++m)
            for (unsigned i = 0; i < dev_.outs()[m].size(); ++i)
                if (dev_.outs()[m][i].type().value() != out_type_definition::pwm)
                    add_items(list, channel(dev_.outs()[m][i]).number(), PLAIN_BIT);
        break;
    case operand_kind::timers:
        for (unsigned n = 0; n < dev_.timers().size(); ++n)
            add_items(list, channel::as_tmr(n).number(), PLAIN_BIT);
        break;
    case operand_kind::nets:
        for (unsigned n = 0; n < dev_.profile().codes.nets.count; ++n)
            add_items(list, channel::as_net(n).number(), PLAIN_BIT);
        break;
    }
    return list;
}

std::vector<formula_item> out_formula_editor::do_bracket(unsigned bracket) const
{
    std::vector<formula_item> list;
    const std::vector<std::uint8_t>& bits = formula_[bracket];
    for (unsigned code = 0; code < bits.size(); ++code) {
        if (!bits[code])
            continue;
        const unsigned mask = mask_of(int(code));
        add_items(list, int(code), mask == PLAIN_BIT ? PLAIN_BIT : bits[code] & (all_limits | PLAIN_BIT));
    }
    return list;
}

void out_formula_editor::do_take(const std::vector<formula_terms>& brackets)
{
    formula_.clear();
    for (unsigned b = 0; b < brackets.size() && b < out_formula::BR_COUNT; ++b)
        for (const auto& term : brackets[b]) {
            const unsigned code = unsigned(term.first / items);
            const unsigned item = unsigned(term.first % items);
            if (code < formula_[b].size())
                formula_[b][code] |= std::uint8_t(1u << item);
        }
}

} // namespace kit::family53
