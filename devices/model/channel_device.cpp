// Channel references resolved, named and checked in a device.

#include "model/analog_input.hpp"
#include "model/calc_input.hpp"
#include "model/channel.hpp"
#include "model/checks.hpp"
#include "model/extern_chan.hpp"
#include "model/input_module.hpp"
#include "model/model_device.hpp"
#include "model/module_profile.hpp"
#include "model/names.hpp"
#include "model/output.hpp"

#include <optional>

namespace kit {

using record = unit::validator::record;

// The number comes from the current module's profile, since an input alone does not tell which
// numbering applies.
channel::channel(input const& in) : n_(as_inp(int(in.mod_num()), int(in.num())).n_)
{
    if (in.mod_num() > 3 && module_profile().input_ids.empty())
        n_ = 0;
}

channel::channel(calc_input const& c) : n_(as_calc(int(c.num())).n_)
{}
channel::channel(extern_chan const& c) : n_(as_extrn(int(c.num())).n_)
{}
channel::channel(output const& o) : n_(as_out(int(o.num())).n_)
{}

// is_inp reads the current module's profile and inp_place the device's, so both have to describe
// the same module. The two size tests then cover devices with fewer modules or inputs than the
// numbering allows.
input const* channel::inp(model_device const& dev) const
{
    unsigned kind = 0, index = 0;
    if (!is_inp() || !inp_place(n_, kind, index, dev.profile()) || kind >= dev.inps().size())
        return nullptr;
    input_module const& m = dev.inps()[kind];
    return index < m.size() ? m[index] : nullptr;
}

// Casting const away is sound because the caller passed a non-const device; the other non-const
// overloads rely on the same.
input* channel::inp(model_device& dev) const
{
    return const_cast<input*>(inp(static_cast<model_device const&>(dev)));
}

namespace {

// The index of `n` in a list of `size` items from `first`; none outside it.
std::optional<unsigned> index_in(int n, int first, unsigned size)
{
    // The lower bound is tested first, so the difference is never negative when cast to unsigned.
    // With first 30 and size 16, 45 gives 15 and 46 gives none.
    if (n < first || unsigned(n - first) >= size)
        return std::nullopt;
    return unsigned(n - first);
}

} // namespace

calc_input const* channel::calc(model_device const& dev) const
{
    // The range test bounds the number by the numbering, index_in by the items the device really
    // has. A number may therefore be a calculated input by range and still resolve to null.
    auto const i = is_calc() ? index_in(n_, dev.profile().numbers.calc, dev.calcs().size()) : std::nullopt;
    return i ? &dev.calcs()[*i] : nullptr;
}
calc_input* channel::calc(model_device& dev) const
{
    return const_cast<calc_input*>(calc(static_cast<model_device const&>(dev)));
}
extern_chan const* channel::extrn(model_device const& dev) const
{
    auto const i = is_extrn() ? index_in(n_, dev.profile().numbers.extrn, dev.exts().size()) : std::nullopt;
    return i ? &dev.exts()[*i] : nullptr;
}
extern_chan* channel::extrn(model_device& dev) const
{
    return const_cast<extern_chan*>(extrn(static_cast<model_device const&>(dev)));
}
output const* channel::out(model_device const& dev) const
{
    auto const i = is_out() ? index_in(n_, dev.profile().numbers.out, dev.outs().size()) : std::nullopt;
    return i ? &dev.outs()[*i] : nullptr;
}
output* channel::out(model_device& dev) const
{
    return const_cast<output*>(out(static_cast<model_device const&>(dev)));
}

namespace {

bool is_reg_number(channel_profile const& prof, int n)
{
    return prof.is_reg(n);
}

// Stages take STAGE_COUNT numbers in a row, 120 to 139 for a first_stage of 120, unlike
// global_name, which knows one cyclogram number. They can coincide with network numbers, so
// callers test stages before the network.
bool is_stage_number(channel_profile const& prof, int n)
{
    return prof.numbers.stage_number && n >= prof.first_stage && n < prof.first_stage + channel::STAGE_COUNT;
}

} // namespace

unit const* channel::reg(model_device const& dev) const
{
    return is_reg_number(dev.profile(), n_) ? dev.reg(unsigned(n_ - dev.profile().first_reg)) : nullptr;
}

unit const* channel::cycl(model_device const& dev) const
{
    return is_stage_number(dev.profile(), n_) ? dev.stage(unsigned(n_ - dev.profile().first_stage)) : nullptr;
}

// An input that resolves but is excluded ends the search with null; calculated inputs are tried
// only when no input is found.
scaled_input const* channel::scaled(model_device const& dev) const
{
    if (input const* in = inp(dev)) {
        if (dynamic_cast<discrete_input const*>(in) || in->is_aout())
            return nullptr;
        auto a = dynamic_cast<analog_input const*>(in);
        // A current input with dsc() set works as a carrier of a discrete input, so its own scale
        // does not count.
        if (a && a->type().value() == analog_input_definition::cur && a->dsc())
            return nullptr;
        return dynamic_cast<scaled_input const*>(in);
    }
    return calc(dev);
}

// Takes ownership in every case: when the number has no place in the device, p is destroyed on
// return and nothing is reported.
void channel::set_inp(model_device& dev, std::unique_ptr<input> p) const
{
    unsigned kind = 0, index = 0;
    if (!is_inp() || !inp_place(n_, kind, index, dev.profile()) || kind >= dev.inps().size())
        return;
    input_module& m = dev.inps()[kind];
    if (index < m.size())
        m.set_input(index, std::move(p));
}

// Assigns over the output already in the device; a number that resolves to no output is ignored.
void channel::set_out(model_device& dev, output const& o) const
{
    if (output* p = out(dev))
        *p = o;
}

bool channel::is_exists(model_device const& dev) const
{
    if (is_inp())
        return inp(dev) != nullptr;
    // Beyond the inputs, existence is a matter of range only. A calculated input number can pass
    // here and still give null from calc().
    return n_ >= dev.profile().numbers.calc && n_ < dev.profile().numbers.alg_end;
}

// The first object that resolves decides. Regulators and stages must come before the network test,
// because their numbers can lie in the network range.
bool channel::is_enabled(model_device const& dev) const
{
    if (auto p = inp(dev))
        return p->is_enabled();
    if (auto p = calc(dev))
        return p->is_enabled();
    if (auto p = extrn(dev))
        return p->is_enabled();
    if (auto p = out(dev))
        return p->is_enabled();
    if (reg(dev))
        return dev.is_reg_enabled(unsigned(n_ - dev.profile().first_reg));
    if (cycl(dev))
        return dev.is_stage_enabled(unsigned(n_ - dev.profile().first_stage));
    // Network channels and algorithm blocks have no object with a switch, so they count as
    // enabled.
    return is_net() || is_alg();
}

// Hands on is_alarm() of the resolved object unchanged; regulators, stages, network channels and
// blocks give false.
bool channel::is_alarm_off(model_device const& dev) const
{
    if (auto p = inp(dev))
        return p->is_alarm();
    if (auto p = calc(dev))
        return p->is_alarm();
    if (auto p = extrn(dev))
        return p->is_alarm();
    if (auto p = out(dev))
        return p->is_alarm();
    return false;
}

bool channel::is_ext_out(model_device const& dev) const
{
    auto p = extrn(dev);
    return p && p->type().value() == extern_chan_type_definition::discrete && p->is_out();
}

bool channel::is_dsc(model_device const& dev) const
{
    if (auto p = inp(dev))
        return p->is_dsc(false);
    // Reached for an input that did not resolve, which is thus not discrete.
    if (is_inp() || is_calc())
        return false;
    if (auto p = extrn(dev))
        return p->type().value() != extern_chan_type_definition::analog;
    // Decided by range alone, so a PWM output counts as discrete too.
    if (is_out())
        return true;
    if (is_reg_number(dev.profile(), n_))
        return false;
    // Of the numbers left, stages are discrete; network channels outside the stage numbers and
    // algorithm blocks are not.
    return is_stage_number(dev.profile(), n_);
}

// Regulators and stages are tried before the network for the same overlap: where 118 is a
// regulator, it gets the regulator's name. Empty when nothing matches.
std::wstring channel::name(model_device const& dev) const
{
    if (auto p = inp(dev))
        return p->name();
    if (auto p = calc(dev))
        return p->name();
    if (auto p = extrn(dev))
        return p->name();
    if (auto p = out(dev))
        return p->name();
    if (auto p = reg(dev))
        return p->name();
    if (auto p = cycl(dev))
        return p->name();
    if (is_net())
        return net_name(n_ - dev.profile().numbers.net);
    if (is_alg())
        return algo_block_name(unsigned(n_ - dev.profile().numbers.alg), ALG_COUNT);
    return {};
}

// The steps run from existence to detail, and a failed one ends the check, since later messages
// need the resolved object's name. Failed existence is recorded as an error; the later steps use
// the caller's type. For outputs mask only separates 255, which demands PWM, from other values,
// which forbid it. For inputs and external channels its bits select set points.
bool channel::check(unit const& owner, unit::validator& v, int cause, std::wstring const& prefix, record::type_t type,
                    std::uint16_t mask) const
{
    auto const& dev = model_of(v.dev());
    // The global name is used because a missing channel has no object to give one.
    if (!v.check(is_exists(dev), prefix + global_name() + L" не существует", &owner, cause, record::error))
        return false;
    // An output may refer only to blocks within the size of its own alg(0): with a size of 10,
    // indexes 0 to 9 pass.
    if (auto o = dynamic_cast<output const*>(&owner); o && is_alg())
        if (!v.check(unsigned(n_ - dev.profile().numbers.alg) < o->alg(0).size(),
                     prefix + name(dev) + L" не существует", &owner, cause, record::error))
            return false;
    if (!v.check(is_enabled(dev), prefix + name(dev) + L" неактивен", &owner, cause, type))
        return false;
    if (auto o = out(dev)) {
        bool const pwm = o->type().value() == out_type_definition::pwm;
        bool r = mask == 255 ? v.check(pwm, prefix + o->name() + L" не" + L" ШИМ", &owner, cause, type)
                             : v.check(!pwm, prefix + o->name() + L" ШИМ", &owner, cause, type);
        unsigned const sound = dev.sound_chan();
        // sound counts from 1 and 0 means none, so channel number 54 clashes with a sound value of
        // 55.
        if (sound != 0 && r)
            r = v.check(unsigned(n_) + 1 != sound,
                        prefix + L"Используется дискретный канал " + o->name() + L", дублирующий пьезоизлучатель",
                        &owner, cause, type);
        return r;
    }
    auto limits_on = [&](auto const& src, std::wstring const& nm) {
        bool ok = true;
        // Bit p->value selects a set point: mask 5 tests the kinds valued 0 and 2, and mask 0
        // tests none. v.check stands before ok in the conjunction, so that every inactive set
        // point is reported, not just the first.
        for (auto p = limit_kind::table().first; p != limit_kind::table().second; ++p)
            if (mask & (1u << p->value))
                ok = v.check(src.lim(limit_kind(p->value)).is_enabled(),
                             prefix + nm + L" Уставка " + p->record.title + L" неактивна", &owner, cause, type)
                     && ok;
        return ok;
    };
    // Inputs without a scale and the remaining kinds have no set points to test and pass.
    if (auto s = scaled(dev))
        return limits_on(*s, s->name());
    if (auto e = extrn(dev))
        return limits_on(*e, e->name());
    return true;
}

} // namespace kit
