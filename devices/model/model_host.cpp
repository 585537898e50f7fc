#include "model/model_host.hpp"

#include "model/analog_input.hpp"
#include "model/calc_input.hpp"
#include "model/channel.hpp"
#include "model/commands.hpp"
#include "model/cyclogram.hpp"
#include "model/extern_chan.hpp"
#include "model/mimic.hpp"
#include "model/output.hpp"
#include "model/scheme_refs.hpp"

namespace kit {

unit const* model_host::stage(unsigned i) const
{
    return i < cycle().size() ? &cycle()[i] : nullptr;
}

bool model_host::is_stage_enabled(unsigned i) const
{
    return i < cycle().size() && cycle()[i].is_enabled();
}

bool model_host::has_active_out() const
{
    return outs().has_active_out();
}

bool model_host::out_in_cmd(unsigned number) const
{
    for (command const& c : cmds())
        if (c.is_enabled() && c.event_type().value() == cmd_event_type_definition::output && c.ev_num() == number)
            return true;
    return false;
}

static_assert(NO_SCHEME >= msch_list::MAX_MSCH_SMALL);

void model_host::erase_scheme(unsigned i)
{
    msch_list& list = mschs();
    unsigned const count = list.size();
    if (i >= count)
        return;
    list.erase(i);
    for (command& c : cmds())
        if (c.event_type().value() == cmd_event_type_definition::screen
            && c.detail_scr_type().value() == cmd_detail_scr_definition::tomnemo)
            c.set_ev_num(scheme_after_erase(c.ev_num(), i, count));
    for (unsigned s = 0; s < list.size(); ++s)
        for (unsigned k = 0; k < list[s].size(); ++k) {
            msch_element& e = list[s][k];
            if (e.type().value() == msch_element_definition::button
                && e.butt_move_mode().value() == msch_button_move_mode_definition::mnemo && e.butt_move_num() != 0)
                e.set_butt_move_num(scheme_after_erase(e.butt_move_num() - 1, i, count) + 1);
        }
}

bool model_host::check_channel(unit const& owner, unit::validator& v, int chan, int cause, std::wstring const& prefix,
                               unit::validator::record::type_t type, std::uint16_t mask) const
{
    return channel(chan).check(owner, v, cause, prefix, type, mask);
}

std::wstring model_host::channel_name(int chan) const
{
    return channel(chan).name(*this);
}
bool model_host::is_dsc(int chan) const
{
    return channel(chan).is_dsc(*this);
}
bool model_host::is_ext_out(int chan) const
{
    return channel(chan).is_ext_out(*this);
}

namespace {

analog_input const* analog_of(model_device const& dev, int chan)
{
    return dynamic_cast<analog_input const*>(channel(chan).inp(dev));
}

// A manual-input calculated channel limited to its list of constants.
calc_input const* calc_list_of(model_device const& dev, int chan)
{
    calc_input const* c = channel(chan).calc(dev);
    return c && c->type().value() == calc_type_definition::hand && c->c_const().list_only() ? c : nullptr;
}

} // namespace

bool model_host::is_aout(int chan) const
{
    input const* in = channel(chan).inp(*this);
    return in && in->is_aout();
}

bool model_host::is_dsc_input(int chan) const
{
    input const* in = channel(chan).inp(*this);
    return in && in->is_dsc(false);
}

bool model_host::is_self(int chan) const
{
    input const* in = channel(chan).inp(*this);
    return in && in->is_self();
}

int model_host::calc_type(int chan) const
{
    calc_input const* c = channel(chan).calc(*this);
    return c ? int(c->type().value()) : -1;
}

bool model_host::is_calc_list(int chan) const
{
    return calc_list_of(*this, chan) != nullptr;
}

unsigned model_host::calc_max_name(int chan) const
{
    calc_input const* c = calc_list_of(*this, chan);
    return c ? c->c_const().get_max_name() : 0;
}

unsigned model_host::calc_max_val_len(int chan) const
{
    calc_input const* c = calc_list_of(*this, chan);
    return c ? c->c_const().get_max_val_len() : 0;
}

int model_host::analog_type(int chan) const
{
    analog_input const* a = analog_of(*this, chan);
    return a ? int(a->type().value()) : -1;
}

bool model_host::has_dsc(int chan) const
{
    analog_input const* a = analog_of(*this, chan);
    return a && a->dsc();
}

int model_host::curr_calibr(int chan) const
{
    analog_input const* a = analog_of(*this, chan);
    return a && a->type().value() == analog_input_definition::cur ? int(a->curr_calibr().value()) : -1;
}

bool model_host::scaled_range(int chan, float& low, float& high) const
{
    scaled_input const* s = channel(chan).scaled(*this);
    if (!s)
        return false;
    low = s->sc().low();
    high = s->sc().high();
    return true;
}

int model_host::extern_type(int chan) const
{
    extern_chan const* e = channel(chan).extrn(*this);
    return e ? int(e->type().value()) : -1;
}

bool model_host::extern_self_lim(int chan) const
{
    extern_chan const* e = channel(chan).extrn(*this);
    return e && e->is_self_lim();
}

bool model_host::extern_range(int chan, float& low, float& high) const
{
    extern_chan const* e = channel(chan).extrn(*this);
    if (!e)
        return false;
    low = e->sc().low();
    high = e->sc().high();
    return true;
}

unsigned model_host::out_type(unsigned n) const
{
    return n < outs().size() ? unsigned(outs()[n].type().value()) : 0;
}
bool model_host::out_invers(unsigned n) const
{
    return n < outs().size() && outs()[n].is_invers();
}

bool model_host::out_has_formula(unsigned n) const
{
    if (n >= outs().size())
        return false;
    output const& o = outs()[n];
    return o.is_algo(0) ? o.alg(0).size() != 0 : !o.fml(0).empty();
}

} // namespace kit
