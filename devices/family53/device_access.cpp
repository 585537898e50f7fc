/*
 * Answers questions about a channel given by plain number, so that callers need not know the
 * input, output and external channel classes. The channel functions wrap the number in a temporary
 * channel, which looks its unit up in the device; the last three ask the device's settings and
 * boards directly. Nothing is kept between calls. A channel of another kind is an ordinary answer:
 * type queries return -1, and scale queries return false.
 */
#include "family53/device_access.hpp"

#include "family53/analog_input.hpp"
#include "family53/channel.hpp"
#include "family53/extern_chans.hpp"
#include "family53/general.hpp"
#include "family53/modif.hpp"
#include "family53/output_modules.hpp"
#include "family53/scaled_input.hpp"

namespace kit::family53 {

// limits is narrowed to a byte, so only 0 to 255 pass unchanged; 256 would arrive as 0.
bool check_chan(family_device const&, unit const& owner, unit::validator& v, int chan, int cause,
                std::wstring const& prefix, unit::validator::record::type_t type, unsigned limits)
{
    return channel(chan).check(owner, v, cause, prefix, type, static_cast<unsigned char>(limits));
}

std::wstring chan_name(family_device const& dev, int chan)
{
    return channel(chan).name(dev);
}

bool chan_is_dsc(family_device const& dev, int chan)
{
    return channel(chan).is_dsc(dev);
}

bool chan_is_input(family_device const& dev, int chan)
{
    return channel(chan).inp(dev) != nullptr;
}

// out is written only on success; on false it keeps what the caller had in it.
bool chan_scaled(family_device const& dev, int chan, chan_scale& out)
{
    scaled_input const* s = channel(chan).scaled(dev);
    if (!s)
        return false;
    out = {s->sc().low(), s->sc().high()};
    return true;
}

int extern_type(family_device const& dev, int chan)
{
    extern_chan const* e = channel(chan).extrn(dev);
    return e ? int(e->type().value()) : -1;
}

bool extern_scale(family_device const& dev, int chan, chan_scale& out)
{
    extern_chan const* e = channel(chan).extrn(dev);
    if (!e)
        return false;
    out = {e->sc().low(), e->sc().high()};
    return true;
}

int output_type(family_device const& dev, int chan)
{
    output const* o = channel(chan).out(dev);
    return o ? int(o->type().value()) : -1;
}

int analog_type(family_device const& dev, int chan)
{
    // dynamic_cast of a null pointer gives null, so a channel with no input and an input that is
    // not analog both end in -1.
    auto const* a = dynamic_cast<analog_input const*>(channel(chan).inp(dev));
    return a ? int(a->type().value()) : -1;
}

bool is_discrete_input(family_device const& dev, int chan)
{
    channel const c(chan);
    // The input test comes first and keeps out discrete channels that are not inputs of a module.
    return c.inp(dev) && c.is_dsc(dev);
}

int curr_calibr(family_device const& dev, int chan)
{
    auto const* a = dynamic_cast<analog_input const*>(channel(chan).inp(dev));
    return a && a->type() == analog_input_definition::cur ? int(a->curr_calibr().value()) : -1;
}

unsigned sound_chan(family_device const& dev)
{
    return dev.gen().sound_chan();
}

bool has_current_outs(family_device const& dev)
{
    modif const& m = dev.mod();
    auto const in3 = m.int_inps(2).value();
    return m.int_outs(3).value() == output_module_definition::current8 || in3 == input_module_definition::ex_v
           || in3 == input_module_definition::ex_vv;
}

bool has_pwm_out(family_device const& dev)
{
    return dev.outs().has_pwm_out(dev);
}

} // namespace kit::family53
