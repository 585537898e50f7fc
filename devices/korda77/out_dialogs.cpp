/*
 * Supplies the shared algorithm and formula dialogs with the channels of a device and turns their
 * answers back into out_algo and out_formula. Each editor works on its own copy of the edited
 * object and keeps only a reference to the device, which must therefore outlive the editor.
 * Algorithm operands travel as channel id + 1, while formula operands travel as one integer that
 * combines a slot with a bit number. The copy changes in do_take alone, so the caller reads algo()
 * or formula() after that.
 */
#include "out_dialogs.hpp"

#include "channel.hpp"
#include "editors/channel_options.hpp"
#include "editors/enum_options.hpp"
#include "editors/page_fields.hpp"
#include "family42/analog_input.hpp"
#include "model/limits42.hpp"
#include "model/control_enums.hpp"
#include "korda77.hpp"
#include "pages.hpp"

namespace korda77 {

using family42::input;
using family42::limit_definition;

namespace {

// An operand code: five per channel slot, the set point L, H, or 4 for the channel itself.
constexpr int per_slot = 5;
// The remainder of a code is also the bit number that do_take sets in the slot byte, so this value
// has to agree with out_formula::SELF. Slot 72 itself is code 5 * 72 + 4 = 364.
constexpr int self_item = 4;

// Codes and indexes into the slot bytes both go through this mapping. If one of them used the
// plain id, the dialog would show or store the term under another channel.
int slot_of(int id)
{
    return channel::number_filtered(id);
}

} // namespace

out_algo_editor::out_algo_editor(platform::win::HWND parent, const korda77& dev, const out_algo& algo,
                                 const std::wstring& name)
    : channel_algo_dialog(parent, name), dev_(dev), algo_(algo)
{}

std::vector<algo_row> out_algo_editor::do_rows() const
{
    return algo_rows(algo_, [](const out_algo::block& b, unsigned k) {
        return algo_row::operand{b.args[k].channel, b.args[k].limits, b.args[k].invert};
    });
}

void out_algo_editor::do_fill_operands(const hl::element& menu) const
{
    add_input_options(menu, dev_, 1);
    add_output_options(menu, dev_, 1, [](const output& o) { return o.is_pure(); });
    add_timer_options(menu, dev_);
    append_group_caption(menu, L"Сетевые");
    // The value is the id + 1 that an out_algo argument holds, because 0 there means no channel.
    for (unsigned i = 0; i < korda77::NET_COUNT; ++i)
        append_option(menu, channel::net_name(int(i)), channel::as_net(int(i)).number() + 1, true, true);
    append_group_caption(menu, L"Алгоблоки");
    // The last block goes by its own name instead of a number: with four blocks the menu reads Алг
    // 1, Алг 2, Алг 3, Алг РЕЗ. The stored value still follows the position.
    for (unsigned m = 0; m < algo_.size(); ++m)
        append_option(menu, m + 1 == algo_.size() ? std::wstring(L"Алг РЕЗ") : L"Алг " + std::to_wstring(m + 1),
                      channel::as_alg(int(m)).number() + 1, true, true);
}

// The blocks the dialog shows, and none beyond them.
void out_algo_editor::do_take(const std::vector<algo_row>& rows)
{
    // A new algorithm of the old size replaces the edited one first, so a block that the rows
    // leave out ends up at its defaults and keeps no old operands.
    out_algo fresh;
    fresh.resize(algo_.size());
    algo_ = fresh;
    take_algo_rows(algo_, rows, [](out_algo::block& b, unsigned k, const algo_row::operand& o) {
        b.args[k] = {o.value, o.limits, o.inverted};
    });
}

out_formula_editor::out_formula_editor(platform::win::HWND parent, const korda77& dev, const out_formula& formula,
                                       const output& out)
    : formula_dialog(parent, out.name()), dev_(dev), formula_(formula)
{}

std::vector<std::wstring> out_formula_editor::do_brackets() const
{
    return {L"Скобка 1", L"Скобка 2"};
}

std::vector<std::wstring> out_formula_editor::do_groups() const
{
    return {L"Входные каналы", L"Дискретные выходы", L"Сетевые параметры", L"Таймеры"};
}

void out_formula_editor::add_items(std::vector<formula_item>& list, const std::wstring& name, int id,
                                   unsigned mask) const
{
    const bool active = channel(id).is_enabled(dev_);
    const int code = per_slot * slot_of(id);
    // SELF wins over the set point bits: such a channel gives a single item without a suffix.
    if (mask & out_formula::SELF) {
        list.push_back({name, code + self_item, active, false, false});
        return;
    }
    // The set point's value serves both as the bit tested in the mask and as the remainder of the
    // code. Bit 1 of slot 10 gives code 51.
    for (const auto& e : entries(limit_definition::alarms())) {
        const unsigned d = unsigned(e.value);
        if ((mask >> d) & 1u)
            list.push_back({name + L" - " + limit_definition::str(d), code + int(d), active, false, false});
    }
}

std::vector<formula_item> out_formula_editor::items(unsigned group, const std::vector<std::uint8_t>* held) const
{
    std::vector<formula_item> list;
    // Gives 0 when no bracket is handed over, so the branches below test held before they rely on
    // it.
    auto byte = [held](int id) -> unsigned { return held ? (*held)[unsigned(slot_of(id))] : 0u; };
    switch (group) {
    case 0: {
        const family42::input_modules& mods = dev_.inps();
        for (unsigned m = 0; m < mods.size(); ++m)
            for (unsigned i = 0; i < mods[m].size(); ++i) {
                const input* in = mods[m].at(i);
                if (!in || in->is_fake())
                    continue;
                const int id = int(in->index());
                const bool dsc = is_dsc_channel(*in);
                // A bracket lists whatever it holds, even an input that is_output_input leaves out
                // of the offer; otherwise a stored term would be invisible. A contact input is
                // shown as itself whichever bits are set.
                if (held) {
                    if (const unsigned b = byte(id))
                        add_items(list, in->full_name(), id, dsc ? out_formula::SELF : b);
                } else if (!is_output_input(*in)) {
                    add_items(list, in->full_name(), id,
                              dsc ? out_formula::SELF : out_formula::LOW | out_formula::HIGH);
                }
            }
        break;
    }
    case 1: {
        const outputs& outs = dev_.outs();
        for (unsigned n = outputs::pure_outs_start(dev_.mod().case_kind()); n < outs.size(); ++n) {
            const int id = channel(outs[n]).number();
            if (!held || byte(id))
                add_items(list, outs[n].full_name(), id, out_formula::SELF);
        }
        break;
    }
    case 2:
        // These items bypass add_items and are always marked active.
        for (unsigned i = 0; i < korda77::NET_COUNT; ++i) {
            const int id = channel::as_net(int(i)).number();
            if (!held || (byte(id) & out_formula::SELF))
                list.push_back({channel::net_name(int(i)), per_slot * slot_of(id) + self_item, true, false, false});
        }
        break;
    case 3: {
        const timer_list& timers = dev_.timers();
        for (unsigned i = 0; i < timers.size(); ++i) {
            const int id = channel::as_tmr(int(i)).number();
            if (!held || byte(id))
                add_items(list, timers[i].name(), id, out_formula::SELF);
        }
        break;
    }
    default: break;
    }
    return list;
}

std::vector<formula_item> out_formula_editor::do_group(unsigned group) const
{
    return items(group, nullptr);
}

std::vector<formula_item> out_formula_editor::do_bracket(unsigned bracket) const
{
    std::vector<formula_item> list;
    // Walks the four groups named by do_groups. The terms come out in group and slot order, since
    // the slot bytes keep no order of entry.
    for (unsigned g = 0; g < 4; ++g)
        for (auto& item : items(g, &formula_[bracket]))
            list.push_back(std::move(item));
    return list;
}

void out_formula_editor::do_take(const std::vector<formula_terms>& brackets)
{
    // Terms are merged by OR, so codes 50 and 51 together set bits 0 and 1 of slot 10, and a
    // repeated term changes nothing. Negative codes and slots past BR_LEN are dropped, and the
    // inversion flag is ignored because do_inversion turns it off.
    formula_.clear();
    for (unsigned b = 0; b < out_formula::BR_COUNT && b < brackets.size(); ++b)
        for (const auto& [code, inverted] : brackets[b])
            if (code >= 0 && unsigned(code / per_slot) < out_formula::BR_LEN)
                formula_[b][unsigned(code / per_slot)] |= std::uint8_t(1u << unsigned(code % per_slot));
}

} // namespace korda77
