/*
 * Converts between flat channel numbers and the places they stand for: a module and index, an
 * object inside a device, a caption, or a number in an older numbering. The code ranges come from
 * the map that map() returns, so a number has meaning only under the layout it was built with.
 * Builders turn a place into a number, the split functions undo that, and the lookups use the
 * split or the range offset to reach the device's object, giving null where there is none.
 * Questions about existence, state, kind and name try those lookups in turn, and the validation
 * step combines them into records for the unit that refers to the channel.
 */
#include "family53/channel.hpp"
#include "family53/analog_input.hpp"
#include "family53/calc_inputs.hpp"
#include "family53/cyclogram.hpp"
#include "family53/extern_chans.hpp"
#include "family53/family_device.hpp"
#include "family53/general.hpp"
#include "family53/input_modules.hpp"
#include "family53/output_modules.hpp"
#include "family53/regulators.hpp"
#include "family53/timers.hpp"

#include "common/device.hpp"
#include "model/channel.hpp"

namespace kit::family53 {

namespace {

code_map const& map()
{
    return channel::codes();
}

} // namespace

// The last block of the layout is the reserve one and gets a word instead of a number. With a
// count of 32, n = 0 gives "Алг 1" and n = 31 gives "Алг РЕЗ".
std::wstring algo_block_name(unsigned n)
{
    return n + 1 == map().algo_blocks.count ? L"Алг РЕЗ" : L"Алг " + std::to_wstring(n + 1);
}

// The constructors from objects take only the object's position and pass it to the matching
// builder, so the channel keeps no link to the object and stays a plain number.
channel::channel(input const& i) : channel(as_inp(i.mod_num(), i.num()))
{}
channel::channel(calc_input const& c) : channel(as_calc(c.num()))
{}
channel::channel(extern_chan const& e) : channel(as_extrn(e.num()))
{}
channel::channel(output const& o) : channel(as_out(o.module(), o.num()))
{}
channel::channel(analog_output const& a) : channel(as_aout(a.module(), a.num()))
{}
channel::channel(regulator const& r) : channel(as_reg(r.num()))
{}
channel::channel(timer const& t) : channel(as_tmr(t.num()))
{}
// The argument only selects the overload: the cyclogram has a single code.
channel::channel(cyclogram const&) : channel(as_cycl())
{}

// Wide modules come first, with their codes packed from inputs.first; narrow ones count from their
// own base, narrow_first. With 4 wide modules of 8 inputs starting at code 0, module 2 input 3 is
// 8 * 2 + 3 = 19. Nothing is range checked, so an input past the module's width gives a code of
// the next module.
channel channel::as_inp(unsigned module, unsigned input)
{
    code_map const& m = map();
    if (module < m.wide_input_modules)
        return int(m.inputs.first + m.wide_module_inputs * module + input);
    return m.narrow_first + int(m.narrow_module_inputs * (module - m.wide_input_modules) + input);
}

channel channel::as_disp_inp(unsigned m, unsigned input)
{
    // Closes the gaps between the tens of a displayed module number: 10 becomes 4, 20 becomes 9
    // and 30 becomes 12, while numbers below 10 pass unchanged. The tests run from the highest
    // down, since 30 would also satisfy the lower ones.
    unsigned const module = m >= 30 ? m - 18 : m >= 20 ? m - 11 : m >= 10 ? m - 6 : m;
    return as_inp(module, input);
}

// Like the other builders that add n to the start of a range, this one does not check n; a value
// past the range's count yields a code outside it.
channel channel::as_calc(unsigned n)
{
    return map().calcs.first + int(n);
}

channel channel::as_extrn(unsigned n)
{
    return map().ext_chans.first + int(n);
}

// Outputs have three module sizes in a row: module 0, then middle_modules of one size, then the
// rest of another. Each step adds the outputs of the group just passed. With sizes 5, 4 and 3 and
// two middle modules, module 3 output 1 lies 5 + 8 + 0 + 1 = 14 past the first code.
channel channel::as_out(unsigned module, unsigned output)
{
    code_map const& m = map();
    int n = m.outputs.first;
    if (module == 0)
        return n + int(output);
    n += int(m.first_module_outputs);
    if (module <= m.middle_modules)
        return n + int(m.middle_module_outputs * (module - 1) + output);
    n += int(m.middle_modules * m.middle_module_outputs);
    return n + int(m.last_module_outputs * (module - 1 - m.middle_modules) + output);
}

channel channel::as_tmr(unsigned n)
{
    return map().timers.first + int(n);
}

channel channel::as_aout(unsigned module, unsigned output)
{
    return map().aouts.first + int(map().aout_module_outputs * module + output);
}

channel channel::as_reg(unsigned n)
{
    return map().regulators.first + int(n);
}

channel channel::as_cycl()
{
    return map().cyclogram.first;
}

channel channel::as_alg(unsigned n)
{
    return map().algo_blocks.first + int(n);
}

channel channel::as_net(unsigned n)
{
    return map().nets.first + int(n);
}

// Inverse of as_inp(). For a code outside the inputs it returns false and leaves both arguments
// untouched. A true result speaks for the layout only; whether the device has that module is for
// inp() to find out.
bool channel::split_inp(unsigned& module, unsigned& index) const
{
    code_map const& m = map();
    if (!m.inputs.has(number_))
        return false;
    if (number_ < m.narrow_first) {
        unsigned const n = unsigned(number_ - m.inputs.first);
        module = n / m.wide_module_inputs;
        index = n % m.wide_module_inputs;
    } else {
        unsigned const n = unsigned(number_ - m.narrow_first);
        module = m.wide_input_modules + n / m.narrow_module_inputs;
        index = n % m.narrow_module_inputs;
    }
    return true;
}

// Inverse of as_out(): n loses the size of each group it has passed, so it always counts from the
// start of the group being tested. With sizes 5, 4 and 3 and two middle modules, offset 14 becomes
// 9, then 1, giving module 3 output 1.
bool channel::split_out(unsigned& module, unsigned& index) const
{
    code_map const& m = map();
    if (!m.outputs.has(number_))
        return false;
    unsigned n = unsigned(number_ - m.outputs.first);
    if (n < m.first_module_outputs) {
        module = 0;
        index = n;
        return true;
    }
    n -= m.first_module_outputs;
    if (n < m.middle_modules * m.middle_module_outputs) {
        module = 1 + n / m.middle_module_outputs;
        index = n % m.middle_module_outputs;
        return true;
    }
    n -= m.middle_modules * m.middle_module_outputs;
    // The has() test above is the only upper bound here, so the module count of this last group
    // follows from the range's length.
    module = 1 + m.middle_modules + n / m.last_module_outputs;
    index = n % m.last_module_outputs;
    return true;
}

bool channel::split_aout(unsigned& module, unsigned& index) const
{
    code_map const& m = map();
    if (!m.aouts.has(number_))
        return false;
    module = unsigned(number_ - m.aouts.first) / m.aout_module_outputs;
    index = unsigned(number_ - m.aouts.first) % m.aout_module_outputs;
    return true;
}

input const* channel::inp(family_device const& d) const
{
    unsigned module = 0, index = 0;
    // The order matters: split_inp() must succeed before module is used, and module must be within
    // the device before its size is asked for.
    if (!split_inp(module, index) || module >= d.inps().size() || index >= d.inps()[module].size())
        return nullptr;
    return &d.inps()[module][index];
}

input* channel::inp(family_device& d) const
{
    // The cast to a const device picks the const overload; without it the function would call
    // itself forever. Removing const from the result is allowed because the caller's device is
    // mutable. The other mutable lookups work the same way, except cycl().
    return const_cast<input*>(inp(static_cast<family_device const&>(d)));
}

calc_input const* channel::calc(family_device const& d) const
{
    // The code may lie in the layout's range and still be past what the device holds, so both are
    // tested. has() goes first, because a code below the range would wrap to a huge unsigned
    // offset.
    if (!map().calcs.has(number_) || unsigned(number_ - map().calcs.first) >= d.calcs().size())
        return nullptr;
    return &d.calcs()[unsigned(number_ - map().calcs.first)];
}

calc_input* channel::calc(family_device& d) const
{
    return const_cast<calc_input*>(calc(static_cast<family_device const&>(d)));
}

// Gives the object with limits and scaling behind the channel, be it a calculated channel or an
// input.
scaled_input const* channel::scaled(family_device const& d) const
{
    if (calc_input const* c = calc(d))
        return c;
    // An analog input switched to discrete work is still a scaled_input by type, so it has to be
    // turned away before the cast below would accept it.
    if (auto const* a = dynamic_cast<analog_input const*>(inp(d)); a && a->is_discrete())
        return nullptr;
    // A channel that is no input arrives here as null, and dynamic_cast of null is null.
    return dynamic_cast<scaled_input const*>(inp(d));
}

scaled_input* channel::scaled(family_device& d) const
{
    return const_cast<scaled_input*>(scaled(static_cast<family_device const&>(d)));
}

extern_chan const* channel::extrn(family_device const& d) const
{
    if (!map().ext_chans.has(number_) || unsigned(number_ - map().ext_chans.first) >= d.exts().size())
        return nullptr;
    return &d.exts()[unsigned(number_ - map().ext_chans.first)];
}

extern_chan* channel::extrn(family_device& d) const
{
    return const_cast<extern_chan*>(extrn(static_cast<family_device const&>(d)));
}

output const* channel::out(family_device const& d) const
{
    unsigned module = 0, index = 0;
    if (!split_out(module, index) || module >= d.outs().size() || index >= d.outs()[module].size())
        return nullptr;
    return &d.outs()[module][index];
}

output* channel::out(family_device& d) const
{
    return const_cast<output*>(out(static_cast<family_device const&>(d)));
}

analog_output const* channel::aout(family_device const& d) const
{
    unsigned module = 0, index = 0;
    // Modules are counted by aout_size(), apart from the discrete output modules that size()
    // counts.
    if (!split_aout(module, index) || module >= d.outs().aout_size() || index >= d.outs().aout(module).size())
        return nullptr;
    return &d.outs().aout(module)[index];
}

analog_output* channel::aout(family_device& d) const
{
    return const_cast<analog_output*>(aout(static_cast<family_device const&>(d)));
}

regulator const* channel::reg(family_device const& d) const
{
    if (!map().regulators.has(number_) || unsigned(number_ - map().regulators.first) >= d.regs().size())
        return nullptr;
    return &d.regs()[unsigned(number_ - map().regulators.first)];
}

regulator* channel::reg(family_device& d) const
{
    return const_cast<regulator*>(reg(static_cast<family_device const&>(d)));
}

timer const* channel::tmr(family_device const& d) const
{
    if (!map().timers.has(number_) || unsigned(number_ - map().timers.first) >= d.timers().size())
        return nullptr;
    return &d.timers()[unsigned(number_ - map().timers.first)];
}

timer* channel::tmr(family_device& d) const
{
    return const_cast<timer*>(tmr(static_cast<family_device const&>(d)));
}

cyclogram const* channel::cycl(family_device const& d) const
{
    return map().cyclogram.has(number_) ? &d.cycle() : nullptr;
}

cyclogram* channel::cycl(family_device& d) const
{
    // Repeats the test instead of casting, as there is no index to work out.
    return map().cyclogram.has(number_) ? &d.cycle() : nullptr;
}

// Inputs and outputs exist when the device has an object for them, and so do analog outputs where
// the profile ties them to a board. Other kinds exist by their code range alone. A channel can
// therefore exist here while its lookup gives null, in which case is_enabled() answers false.
bool channel::is_exists(family_device const& d) const
{
    code_map const& m = map();
    if (m.inputs.has(number_))
        return inp(d) != nullptr;
    if (m.outputs.has(number_))
        return out(d) != nullptr;
    if (m.aouts.has(number_) && d.profile().aouts_need_board)
        return aout(d) != nullptr;
    // A controller that takes network parameters has no external channels.
    if (m.ext_chans.has(number_) && d.profile().slave_flag)
        return !d.can_nets();
    // Network parameters of their own always exist; in the external channels' place, on a controller
    // that takes them.
    if (m.nets.has(number_))
        return d.can_nets() || !d.profile().net_operands;
    return m.calcs.has(number_) || m.ext_chans.has(number_) || m.timers.has(number_) || m.aouts.has(number_)
           || m.regulators.has(number_) || m.cyclogram.has(number_) || m.algo_blocks.has(number_);
}

bool channel::is_enabled(family_device const& d) const
{
    if (input const* i = inp(d))
        return i->is_enabled();
    if (calc_input const* c = calc(d))
        return c->is_enabled();
    if (extern_chan const* e = extrn(d))
        return e->is_enabled();
    if (output const* o = out(d))
        return o->is_enabled();
    if (analog_output const* a = aout(d))
        return a->is_enabled();
    if (regulator const* r = reg(d))
        return r->is_enabled();
    if (timer const* t = tmr(d))
        return t->is_enabled();
    if (cyclogram const* c = cycl(d))
        return c->is_enabled();
    // Algorithm blocks and network parameters have no object with a switch, so they count as
    // enabled.
    return is_alg() || is_net();
}

bool channel::is_dsc(family_device const& d) const
{
    if (input const* i = inp(d)) {
        auto const* a = dynamic_cast<analog_input const*>(i);
        // An analog input is discrete by its current mode, a discrete input by its type; an input
        // of neither type is not discrete.
        return a ? a->is_discrete() : dynamic_cast<discrete_input const*>(i) != nullptr;
    }
    if (extern_chan const* e = extrn(d))
        return e->is_dsc();
    // Calculated channels, analog outputs, regulators and algorithm blocks match nothing here and
    // give false. Network parameters count as discrete only in a layout where they serve as
    // operands.
    return out(d) != nullptr || tmr(d) != nullptr || cycl(d) != nullptr || (is_net() && d.profile().net_operands);
}

// Asks the object itself, so the result is empty when the device has none for this code; algorithm
// blocks and network parameters are named from their offset. Use global_name() where a caption is
// needed regardless of the device.
std::wstring channel::name(family_device const& d) const
{
    if (input const* i = inp(d))
        return i->name();
    if (calc_input const* c = calc(d))
        return c->name();
    if (extern_chan const* e = extrn(d))
        return e->name();
    if (output const* o = out(d))
        return o->name();
    if (analog_output const* a = aout(d))
        return a->name();
    if (regulator const* r = reg(d))
        return r->name();
    if (timer const* t = tmr(d))
        return t->name();
    if (cyclogram const* c = cycl(d))
        return c->name();
    if (is_alg())
        return algo_block_name(unsigned(number_ - map().algo_blocks.first));
    if (is_net())
        return kit::channel::net_name(number_ - map().nets.first);
    return {};
}

// Needs no device: the name is built from the position the code has in the layout. A negative
// number means no channel, and a code outside the ranges gives an empty string.
std::wstring channel::global_name() const
{
    code_map const& m = map();
    unsigned module = 0, index = 0;
    if (number_ < 0)
        return L"нет";
    if (split_inp(module, index))
        return input::name(module, index);
    if (m.calcs.has(number_))
        return calc_input::name(unsigned(number_ - m.calcs.first));
    if (m.ext_chans.has(number_))
        return extern_chan::name(unsigned(number_ - m.ext_chans.first));
    if (split_out(module, index))
        return output::name(module, index);
    if (m.timers.has(number_))
        return timer::name(unsigned(number_ - m.timers.first));
    if (split_aout(module, index))
        return analog_output::name(module, index);
    if (m.regulators.has(number_))
        return regulator::name(unsigned(number_ - m.regulators.first));
    if (m.cyclogram.has(number_))
        return cyclogram::name(0);
    if (m.algo_blocks.has(number_))
        return algo_block_name(unsigned(number_ - m.algo_blocks.first));
    if (m.nets.has(number_))
        return kit::channel::net_name(number_ - m.nets.first);
    return {};
}

// Stops at the first failing stage: existence, then the enabled state, then what suits the
// channel's kind. A missing channel is always reported as an error, later findings with the
// caller's type. The meaning of limits depends on the channel: for an output 255 asks for PWM and
// any other value for not PWM, while for a scaled input it is a bit mask of the limits that must
// be on.
bool channel::check(unit const& owner, unit::validator& v, int cause, std::wstring const& prefix,
                    unit::validator::record::type_t type, unsigned char limits) const
{
    using record = unit::validator::record;
    family_device const& d = family_of(v.dev());
    if (!is_exists(d))
        return owner.check(v, false, prefix + global_name() + L" не существует", cause, record::error);
    // When the owner is an output, an algorithm block must also lie below that output's own
    // alg_size(0). With a size of 4, blocks 0 to 3 pass and block 4 is reported as not existing.
    if (auto const* o = dynamic_cast<output const*>(&owner); o && is_alg()) {
        if (unsigned(number_ - map().algo_blocks.first) >= o->alg_size(0))
            return owner.check(v, false, prefix + global_name() + L" не существует", cause, record::error);
    }
    if (!is_enabled(d)) {
        // A channel whose board is gone keeps the name of its place.
        std::wstring const own = name(d);
        std::wstring text = prefix + (own.empty() ? global_name() : own) + L" отключен";
        // The cyclogram's name is feminine in Russian, so "отключен" needs its ending.
        if (map().cyclogram.has(number_))
            text += L"а";
        return owner.check(v, false, text, cause, type);
    }
    if (output const* o = out(d)) {
        // Only a layout with regulators has PWM outputs to tell apart.
        bool ok = true;
        if (d.profile().has_regulators()) {
            bool const pwm = o->type() == output::PWM;
            // The text states what was found, the opposite of what was wanted: "не типа ШИМ" when
            // PWM was required, "типа ШИМ" when it was not.
            ok = owner.check(v, limits == 255 ? pwm : !pwm,
                             prefix + o->name() + (limits == 255 ? L" не" : L"") + L" типа ШИМ", cause, type);
        }
        // sound_chan() is one above the channel code, so 101 there means code 100. The test is
        // skipped after a PWM record, which keeps an output to one record at this stage.
        if (ok && d.ver().is_from(d.profile().new_gate) && d.gen().sound_chan() == unsigned(number_ + 1))
            ok = owner.check(v, false,
                             prefix + L"Используется дискретный канал " + o->name() + L", дублирующий пьезоизлучатель",
                             cause, type);
        return ok;
    }
    if (scaled_input const* s = scaled(d)) {
        bool ok = true;
        for (auto p = limit_kind::table().first; p != limit_kind::table().second; ++p) {
            // Bit n stands for the limit kind of value n: limits = 5 tests kinds 0 and 2, and 0
            // tests none.
            if (!(limits & (1u << p->value)))
                continue;
            if (!s->lim(p->value).is_enabled())
                ok = owner.check(v, false, prefix + s->name() + L" Уставка " + p->record.title + L" отключена", cause,
                                 type)
                     && ok;
        }
        return ok;
    }
    // The remaining kinds, such as timers, regulators and analog outputs, need nothing beyond
    // existing and being enabled.
    return true;
}

// Codes below the outputs or past the layout's end are the same in both numberings and return
// unchanged, as does any code when the device's version uses the present numbering.
unsigned to_old_chan(unsigned chan, family_device const& d)
{
    family_profile const& prof = d.profile();
    code_map const& m = prof.codes;
    unsigned const outputs = unsigned(m.outputs.first);
    if (!prof.old_numbering(d.ver()) || chan < outputs || chan >= unsigned(m.end()))
        return chan;
    if (m.outputs.has(int(chan))) {
        output const* o = channel(int(chan)).out(d);
        // The old code is computed from the output's object, so an output the device does not have
        // gets no_old_code, which callers must tell from a real code.
        if (o == nullptr)
            return no_old_code;
        // The older numbering gives every output module as many places as the first one. With
        // outputs from 100 and 5 places, module 2 output 1 is 100 + 10 + 1 = 111.
        return outputs + m.first_module_outputs * o->module() + o->num();
    }
    // What follows the outputs keeps its order and sits lower by the gap between the two output
    // areas.
    return chan - unsigned(prof.old_chan_gap);
}

unsigned from_old_chan(unsigned code, family_device const& d)
{
    return d.profile().old_numbering(d.ver()) ? from_old_code(code, d.profile()) : code;
}

// Works from the profile alone, so the caller decides whether the code is an old one;
// from_old_chan() does that by the device's version.
unsigned from_old_code(unsigned code, family_profile const& prof)
{
    code_map const& m = prof.codes;
    unsigned const outputs = unsigned(m.outputs.first);
    unsigned const gap = unsigned(prof.old_chan_gap);
    unsigned const old_outputs = prof.old_output_modules * m.first_module_outputs;
    // Old codes end gap places earlier. With an end of 300 and a gap of 20, the last one converted
    // is 279, which becomes 299. A gap of zero means there is nothing to convert.
    if (gap == 0 || code < outputs || code >= unsigned(m.end()) - gap)
        return code;
    if (code < outputs + old_outputs) {
        // The boards of the older numbering: one of five outputs, then those after it.
        unsigned const n = code - outputs, module = n / m.first_module_outputs, k = n % m.first_module_outputs;
        // Rebuilds the present code with the first module's size and then the middle size for each
        // module after it. With outputs from 100 and sizes 5 and 4, old code 111 is module 2
        // output 1 and becomes 100 + 1 + 5 + 4 = 110, as as_out() gives.
        return outputs + k + (module == 0 ? 0 : m.first_module_outputs + m.middle_module_outputs * (module - 1));
    }
    return code + gap;
}

} // namespace kit::family53
