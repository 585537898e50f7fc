/*
 * Resolves a channel number to the object it stands for in a device, names it, and checks whether
 * another unit may refer to it. A number means something only together with a numbering, so
 * lookups first rebind it with on() to the numbering of the device's profile. The typed lookups
 * return null for a number of another kind or a part the device lacks, and the existence, enabled,
 * name and check methods build on them.
 */
#include "family42/channel.hpp"

#include "family42/analog_input.hpp"
#include "family42/calc_input.hpp"
#include "family42/cyclogram.hpp"
#include "family42/device_model.hpp"
#include "family42/input_module.hpp"
#include "model/limits42.hpp"
#include "family42/outputs.hpp"
#include "family42/profile.hpp"
#include "family42/regulators.hpp"
#include "family77/timers.hpp"

#include <boost/format.hpp>

namespace kit::family42 {

namespace {

// Both arguments count from 0. Module 0 gives W01 for output 0 and a name of its own for output 8.
// Numbers go on in the other module, where output 0 is W09; with lamps, output 2 there is lamp 01,
// without them it is W11.
std::wstring output_name(unsigned module, unsigned i, bool lamps)
{
    if (module == 0)
        return i == 8 ? std::wstring(L"Выход ЗВ") : (boost::wformat(L"Выход W%02d") % (i + 1)).str();
    if (i < 2 || !lamps)
        return (boost::wformat(L"Выход W%02d") % (i + 9)).str();
    return (boost::wformat(L"Лампа %02d") % (i - 1)).str();
}

std::wstring numbered(wchar_t const* format, unsigned n)
{
    return (boost::wformat(format) % n).str();
}

} // namespace

channel channel::of(input const& in, numbering const& num)
{
    return as_inp(in.mod_num(), in.num(), num);
}

// Keeps the number and swaps the numbering, so a channel made under another profile is read by
// this device's rules.
channel channel::on(device_model const& dev) const
{
    return {n_, dev.profile().channels};
}

// Quotient and remainder by the board's input count give slot and input: at 8 inputs per board,
// number 19 is input 3 of slot 2. The kind is tested first, as the division makes sense for input
// numbers only. A board may have fewer inputs than the numbering reserves, hence the last test.
input const* channel::inp(device_model const& dev) const
{
    channel const c = on(dev);
    if (!c.is_inp())
        return nullptr;
    unsigned const per_board = unsigned(c.num_->board_inputs), slot = unsigned(n_) / per_board;
    if (slot >= dev.inps().size())
        return nullptr;
    input_module const& m = dev.inps()[slot];
    unsigned const i = unsigned(n_) % per_board;
    return i < m.size() ? m.at(i) : nullptr;
}

// The cast removes only the const added for the call, since dev came in as non-const.
input* channel::inp(device_model& dev) const
{
    return const_cast<input*>(inp(static_cast<device_model const&>(dev)));
}

calc_input const* channel::calc(device_model const& dev) const
{
    channel const c = on(dev);
    return c.is_calc() && c.index() < dev.calcs().size() ? &dev.calcs()[c.index()] : nullptr;
}

calc_input* channel::calc(device_model& dev) const
{
    return const_cast<calc_input*>(calc(static_cast<device_model const&>(dev)));
}

cyclogram const* channel::cycl(device_model const& dev) const
{
    return on(dev).is_cycl() && dev.profile().has_cycle ? &dev.cycle() : nullptr;
}

// Returns the channel as one with a scale and set points. An analog input that emulates a discrete
// one or serves as an output channel does not count. A missing input needs no test of its own,
// because dynamic_cast of null gives null.
scaled_input const* channel::scaled(device_model const& dev) const
{
    if (calc_input const* c = calc(dev))
        return c;
    auto const* a = dynamic_cast<analog_input const*>(inp(dev));
    if (!a || a->emulates_dsc() || a->is_out_channel())
        return nullptr;
    return a;
}

// Network and algorithm channels count as existing without a look at the device; check() adds a
// bound for the algorithm ones.
bool channel::is_exists(device_model const& dev) const
{
    channel const c = on(dev);
    switch (c.kind()) {
    case numbering::input: return inp(dev) != nullptr;
    case numbering::calc: return calc(dev) != nullptr;
    case numbering::output:
    case numbering::output1: return out(dev) != nullptr;
    case numbering::reg: return c.index() < dev.regs().size();
    case numbering::timer: return c.index() < dev.timer_count();
    case numbering::cycle_kind: return cycl(dev) != nullptr;
    case numbering::net:
    case numbering::alg: return true;
    case numbering::none: break;
    }
    return false;
}

bool channel::is_alg(device_model const& dev) const
{
    return on(dev).is_alg();
}

bool channel::is_enabled(device_model const& dev) const
{
    channel const c = on(dev);
    switch (c.kind()) {
    case numbering::input: {
        input const* in = inp(dev);
        return in && in->is_enabled();
    }
    case numbering::calc: {
        calc_input const* cc = calc(dev);
        return cc && cc->is_enabled();
    }
    case numbering::output:
    case numbering::output1: {
        output const* o = out(dev);
        return o && o->is_enabled();
    }
    case numbering::reg: return c.index() < dev.regs().size() && dev.regs()[c.index()].is_enabled();
    case numbering::timer: return c.index() < dev.timer_count() && dev.timer_enabled(c.index());
    case numbering::cycle_kind: {
        cyclogram const* cy = cycl(dev);
        return cy && cy->is_enabled();
    }
    case numbering::net:
    case numbering::alg: return true;
    case numbering::none: break;
    }
    return false;
}

// An input has to be asked, an output needs only to exist, and cyclogram and network channels
// qualify by kind alone. The remaining kinds give false.
bool channel::is_dsc(device_model const& dev) const
{
    channel const c = on(dev);
    if (c.is_inp()) {
        input const* in = inp(dev);
        return in && in->is_dsc(false);
    }
    if (c.is_out())
        return is_exists(dev);
    return c.is_cycl() || c.is_net();
}

// When the number names no input of this device, nothing is replaced and the input passed in is
// destroyed with the parameter.
void channel::set_inp(device_model& dev, std::unique_ptr<input> in) const
{
    channel const c = on(dev);
    if (!c.is_inp())
        return;
    unsigned const per_board = unsigned(c.num_->board_inputs), slot = unsigned(n_) / per_board;
    if (slot >= dev.inps().size())
        return;
    input_module& m = dev.inps()[slot];
    unsigned const i = unsigned(n_) % per_board;
    if (i < m.size())
        m.set_input(i, std::move(in));
}

std::wstring channel::net_name(unsigned i)
{
    return numbered(L"Сетевой %d", i + 1);
}

// The last block has a special name: with a size of 4, j = 0 gives "Алг 1" and j = 3 gives "Алг
// РЕЗ".
std::wstring channel::block_name(unsigned j, unsigned size)
{
    return j + 1 == size ? std::wstring(L"Алг РЕЗ") : numbered(L"Алг %d", j + 1);
}

// Works without a device, by the channel's own numbering, so it can also name a channel that the
// device lacks. A negative number means no channel.
std::wstring channel::global_name() const
{
    if (n_ < 0)
        return L"нет";
    unsigned const i = index();
    switch (kind()) {
    case numbering::input:
        return input::name(unsigned(n_ / num_->board_inputs), unsigned(n_ % num_->board_inputs), false);
    case numbering::calc: return calc_input::name(i);
    case numbering::output:
    case numbering::output1: return output_name(out_module(), out_index(), num_->lamps);
    case numbering::reg: return numbered(L"Регулятор %d", i + 1);
    case numbering::timer: return family77::timer::name(i);
    case numbering::cycle_kind: return cyclogram::name(0);
    case numbering::net: return net_name(i);
    case numbering::alg: return block_name(i, num_->alg_count());
    case numbering::none: break;
    }
    return {};
}

// Inputs and outputs name themselves here, and a missing one gives an empty text.
std::wstring channel::name(device_model const& dev) const
{
    channel const c = on(dev);
    switch (c.kind()) {
    case numbering::input: {
        input const* in = inp(dev);
        return in ? in->name() : std::wstring();
    }
    case numbering::output:
    case numbering::output1: {
        output const* o = out(dev);
        return o ? o->name() : std::wstring();
    }
    case numbering::alg: return block_name(c.index(), c.num_->alg_count());
    case numbering::none: return {};
    default: return c.global_name();
    }
}

output const* channel::out(device_model const& dev) const
{
    channel const c = on(dev);
    if (!c.is_out())
        return nullptr;
    output_module const& m = dev.outs()[c.out_module()];
    return c.out_index() < m.size() ? &m[c.out_index()] : nullptr;
}

output* channel::out(device_model& dev) const
{
    return const_cast<output*>(out(static_cast<device_model const&>(dev)));
}

void channel::set_out(device_model& dev, output const& o) const
{
    if (output* target = out(dev))
        *target = o;
}

// Existence comes first, then the enabled state, then what the kind requires; a failure in one of
// the first two ends the check. A missing channel is recorded without `type`, so the caller's
// choice of severity applies to the later records only.
bool channel::check(unit const& owner, unit::validator& v, int field, std::wstring const& prefix,
                    unit::validator::record::type_t type, std::uint16_t limits) const
{
    device_model const& dev = model_of(v);
    channel const c = on(dev);
    // global_name() is used because name(dev) would be empty for a missing input or output.
    std::wstring const missing = prefix + c.global_name() + L" не существует";
    if (!owner.check(v, is_exists(dev), missing, field))
        return false;
    auto const* owner_out = dynamic_cast<output const*>(&owner);
    // An algorithm channel named by an output must also lie within that output's own block count.
    if (owner_out && c.is_alg() && !owner.check(v, c.index() < owner_out->alg(0).size(), missing, field))
        return false;
    if (!owner.check(v, is_enabled(dev), prefix + name(dev) + (c.is_cycl() ? L" отключена" : L" отключен"), field,
                     type))
        return false;
    // An output has no set points, so the check ends here: it passes unless its type is pwm.
    if (output const* o = out(dev))
        return owner.check(v, !(o->type() == out_type_definition::pwm), prefix + o->name() + L" ШИМ", field, type);
    scaled_input const* s = scaled(dev);
    if (!s)
        return true;
    auto has = [s](unsigned kind) { return s->lim(kind).is_enabled(); };
    auto record = [&](bool ok, std::wstring const& names) {
        return owner.check(v, ok, boost::wformat(L"%s%s Уставка %s отключена") % prefix % s->name() % names, field,
                           type);
    };
    bool ok = true;
    // The same bits ask for different things by owner. With limits = 1 a block output needs LL
    // itself, while another output is content with L or LL. In each branch record() stands left of
    // && so that every missing set point is reported, not just the first.
    if (owner_out && owner_out->type() == out_type_definition::block) {
        if (limits & 1)
            ok = record(has(limit_definition::LL), L"LL") && ok;
        if (limits & 2)
            ok = record(has(limit_definition::HH), L"HH") && ok;
        return ok;
    }
    if (owner_out) {
        std::wstring const either = L" или ";
        // 0x05 joins bits 0 and 2, the low pair, and 0x0A joins bits 1 and 3, the high pair; one
        // enabled set point of a pair is enough.
        if (limits & 0x05)
            ok = record(has(limit_definition::L) || has(limit_definition::LL), L"L" + either + L"LL") && ok;
        if (limits & 0x0A)
            ok = record(has(limit_definition::H) || has(limit_definition::HH), L"H" + either + L"HH") && ok;
        return ok;
    }
    // For owners other than outputs, each bit set asks for exactly the set point whose value is
    // the bit's number. With limits = 0 nothing is asked and the result is true.
    for (auto p = limit_kind::table().first; p != limit_kind::table().second; ++p)
        if (limits & (1u << p->value))
            ok = record(has(p->value), p->record.tag) && ok;
    return ok;
}

} // namespace kit::family42
