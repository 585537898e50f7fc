/*
 * Turns an output's bracket formula into terms of the dialog and back. A term's id packs a channel
 * code with an item number: do_group lists what may be picked, do_bracket lists what the formula
 * already holds, and do_take unpacks the ids into bits of formula_. Terms other than network
 * parameters are built by add_items, which also works out their flags. The formula is edited as a
 * copy, while the device model is held by reference and has to outlive the dialog.
 */
#include "family42/pages/out_formula_editor.hpp"

#include "editors/enum_options.hpp"

#include "family42/analog_input.hpp"
#include "family42/calc_input.hpp"
#include "family42/channel.hpp"
#include "family42/profile.hpp"
#include "family42/device_model.hpp"
#include "family42/input_module.hpp"
#include "model/limits42.hpp"
#include "family42/outputs.hpp"

namespace kit::family42 {

namespace {

// An id is code * items + item, so an item number has to stay below items or it would run into the
// next channel. Channel 7 itself is 7 * 5 + 4 = 39; do_take gets back 39 / 5 = 7 and 39 % 5 = 4.
constexpr int items = 5; // low set point, high set point, three unused, the channel itself
constexpr unsigned self_item = 4;
constexpr unsigned both_limits = out_formula::LOW | out_formula::HIGH;
constexpr unsigned block_type = 1;

// An input the lists leave out: a placeholder, or an analog input working as an analog output.
bool is_hidden(const input& in)
{
    return in.is_fake() || in.is_aout(true, false);
}

} // namespace

out_formula_editor::out_formula_editor(platform::win::HWND parent, const device_model& dev, const out_formula& formula,
                                       const output& out)
    : formula_dialog(parent, out.name()),
      dev_(dev),
      formula_(formula),
      blocking_(unsigned(out.type().value()) == block_type)
{}

std::vector<std::wstring> out_formula_editor::do_brackets() const
{
    return {L"Скобка 1", L"Скобка 2"};
}

std::vector<std::wstring> out_formula_editor::do_groups() const
{
    std::vector<std::wstring> groups = {L"Входные каналы", L"Расчетные каналы", L"Дискретные выходы",
                                        L"Сетевые параметры"};
    if (dev_.timer_count() > 0)
        groups.push_back(L"Таймеры");
    return groups;
}

// A mask with the SELF bit yields the single term of the channel itself, whatever set-point bits
// it also carries. Otherwise there is one term for each alarm whose bit is in the mask.
void out_formula_editor::add_items(std::vector<formula_item>& list, const std::wstring& name, int code,
                                   unsigned mask) const
{
    const channel ch(code, dev_.profile().channels);
    const bool active = ch.is_enabled(dev_);
    if (mask & out_formula::SELF) {
        list.push_back({name, code * items + int(self_item), active, false, false});
        return;
    }
    const scaled_input* scaled = ch.scaled(dev_);
    for (const auto& e : entries(limit_definition::alarms())) {
        const unsigned kind = unsigned(e.value);
        if (!((mask >> kind) & 1u))
            continue;
        // A set point counts as configured when its blocking counterpart is enabled; an output
        // that is not blocking also accepts the plain one. With L enabled and LL not, the L term
        // is configured for an ordinary output but not for a blocking one. A channel without
        // scaled data has none configured, and the flag is raised just for enabled channels.
        const unsigned blocking = kind == limit_definition::L ? limit_definition::LL : limit_definition::HH;
        const bool configured =
            scaled && (scaled->lim(blocking).is_enabled() || (!blocking_ && scaled->lim(kind).is_enabled()));
        list.push_back({name + L" - " + limit_definition::str(kind), code * items + int(kind), active,
                        active && !configured, false});
    }
}

// An unknown group number gives an empty list. Group 4 matches the name that do_groups adds when
// the type has timers, so the order of names there and the cases here have to stay in step.
std::vector<formula_item> out_formula_editor::do_group(unsigned group) const
{
    std::vector<formula_item> list;
    const numbering& nb = dev_.profile().channels;
    switch (group) {
    case 0:
        for (unsigned m = 0; m < dev_.inps().size(); ++m)
            for (unsigned i = 0; i < dev_.inps()[m].size(); ++i) {
                const input& in = dev_.inps()[m][i];
                if (!is_hidden(in))
                    add_items(list, in.full_name(), channel::of(in, nb).number(),
                              in.is_dsc(false) ? out_formula::SELF : both_limits);
            }
        break;
    case 1:
        for (unsigned n = 0; n < dev_.calcs().size(); ++n)
            add_items(list, dev_.calcs()[n].full_name(), channel::as_calc(n, nb).number(), both_limits);
        break;
    case 2:
        for (unsigned m = 0; m < dev_.outs().size(); ++m)
            for (unsigned i = 0; i < dev_.outs()[m].size(); ++i) {
                const output& o = dev_.outs()[m][i];
                if (o.type().value() != out_type_definition::pwm)
                    add_items(list, o.full_name(), channel::as_out(m, i, nb).number(), out_formula::SELF);
            }
        break;
    case 3:
        // Network parameters bypass add_items: they are listed as active without asking the
        // device.
        for (unsigned n = 0; n < channel::ALGS - channel::NETS; ++n)
            list.push_back(
                {channel::net_name(n), channel::as_net(n, nb).number() * items + int(self_item), true, false, false});
        break;
    case 4:
        for (unsigned t = 0; t < dev_.timer_count(); ++t) {
            const channel c = channel::as_tmr(t, nb);
            add_items(list, c.global_name(), c.number(), out_formula::SELF);
        }
        break;
    default: break;
    }
    return list;
}

// Unlike do_group, this does not skip hidden inputs or PWM outputs: a term already in the formula
// stays visible even where it could not be picked anew.
std::vector<formula_item> out_formula_editor::do_bracket(unsigned bracket) const
{
    std::vector<formula_item> list;
    const std::vector<std::uint8_t>& bits = formula_[bracket];
    // A code that is negative or past the end of the bracket reads as 0, so such a channel is
    // treated as absent from the formula.
    const auto byte = [&](int code) { return code >= 0 && unsigned(code) < bits.size() ? bits[unsigned(code)] : 0; };
    const numbering& nb = dev_.profile().channels;
    for (unsigned m = 0; m < dev_.inps().size(); ++m)
        for (unsigned i = 0; i < dev_.inps()[m].size(); ++i) {
            const input& in = dev_.inps()[m][i];
            const int code = channel::of(in, nb).number();
            if (const unsigned b = byte(code))
                add_items(list, in.full_name(), code, in.is_dsc(false) ? out_formula::SELF : b);
        }
    for (unsigned n = 0; n < dev_.calcs().size(); ++n) {
        const int code = channel::as_calc(n, nb).number();
        // Masking with both_limits drops other bits, so a calculated channel is never shown as a
        // term of the channel itself.
        if (const unsigned b = byte(code))
            add_items(list, dev_.calcs()[n].full_name(), code, b & both_limits);
    }
    for (unsigned m = 0; m < dev_.outs().size(); ++m)
        for (unsigned i = 0; i < dev_.outs()[m].size(); ++i) {
            const int code = channel::as_out(m, i, nb).number();
            if (byte(code))
                add_items(list, dev_.outs()[m][i].full_name(), code, out_formula::SELF);
        }
    for (unsigned n = 0; n < channel::ALGS - channel::NETS; ++n) {
        const int code = channel::as_net(n, nb).number();
        if (byte(code) & out_formula::SELF)
            list.push_back({channel::net_name(n), code * items + int(self_item), true, false, false});
    }
    for (unsigned t = 0; t < dev_.timer_count(); ++t) {
        const channel c = channel::as_tmr(t, nb);
        if (byte(c.number()))
            add_items(list, c.global_name(), c.number(), out_formula::SELF);
    }
    return list;
}

// The formula is rebuilt from nothing, so a term removed in the dialog loses its bit. Brackets
// beyond BR_COUNT are ignored.
void out_formula_editor::do_take(const std::vector<formula_terms>& brackets)
{
    formula_.clear();
    for (unsigned b = 0; b < brackets.size() && b < out_formula::BR_COUNT; ++b)
        for (const auto& term : brackets[b]) {
            const unsigned code = unsigned(term.first / items);
            const unsigned item = unsigned(term.first % items);
            // Bits are OR-ed because several terms may share a channel, such as its low and high
            // set points. Item 4 sets bit 1 << 4 = 16; a code past the bracket's end is dropped.
            if (code < formula_[b].size())
                formula_[b][code] |= std::uint8_t(1u << item);
        }
}

} // namespace kit::family42
