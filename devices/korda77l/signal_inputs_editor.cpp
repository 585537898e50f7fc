/*
 * Moves one discrete input between the page's controls and a signal_input. show_fields fills the
 * controls from the input, read_item builds an input from them, and is_modified compares that
 * result with the stored item. The two delay lists are rebuilt from the communication settings
 * each time an input is shown, before its choices are set.
 */
#include "korda77l/signal_inputs_editor.hpp"
#include "korda77l/kit_names.hpp"

#include "editors/page_fields.hpp"
#include "family77/pages/delay_text.hpp"
#include "editors/panel_fields.hpp"
#include "korda77l/comm_settings.hpp"
#include "korda77l/pages.hpp"
#include "widgets/number_field.hpp"

#include <boost/format.hpp>

#include <cmath>

namespace korda77l {

namespace {

void fill_delays(const hl::element& select, const delays& d)
{
    // The options belong in the popup when the select has one, otherwise in the select itself.
    // Each option's value is the delay's index from 0, which read_item later takes back as the
    // number.
    hl::element list = select.find_first("popup");
    if (!list)
        list = select;
    list.clear();
    for (unsigned i = 0; i < d.size(); ++i)
        append_option(list, format_delay(d[i].seconds()), int(i), false, false);
}

} // namespace

signal_inputs_editor::signal_inputs_editor(::device& dev, const hl::element& root) : signal_list_page(dev, root)
{
    const hl::element panel = panel_.find_first(".editor");
    nz_ = panel.find_first("[name='nz']");
    arch_ = panel.find_first("[name='arch']");
    self_off_ = panel.find_first("[name='self_off']");
    del_on_ = panel.find_first("[name='del_on']");
    del_off_ = panel.find_first("[name='del_off']");
}

void signal_inputs_editor::fill_delay_lists()
{
    fill_delays(del_on_, host_.gen().delays_on());
    fill_delays(del_off_, host_.gen().delays_off());
}

void signal_inputs_editor::show_fields(const signal_input& in)
{
    unit_.set_enabled(in.is_enabled());
    set_checked(arch_, in.is_arch());
    set_checked(self_off_, in.is_self());
    set_control_value(nz_, hl::value(in.is_nz()));
    // Must come before the choices are set, because filling clears the options. It also picks up
    // delays changed in the communication settings since the last showing.
    fill_delay_lists();
    // An index past the four delays, as a stored file can hold, is kept for validation to name.
    set_kept_choice(del_on_, int(in.del_on()));
    set_kept_choice(del_off_, int(in.del_off()));
}

signal_input signal_inputs_editor::read_item() const
{
    // Starts from a default input, so a field added to signal_input must also be read here or it
    // falls back to its default.
    signal_input in;
    in.set_enabled(unit_.is_enabled());
    in.set_arch(is_set(arch_));
    in.set_self(is_set(self_off_));
    in.set_nz(is_set(nz_));
    in.set_del_on(unsigned(get_int_value(del_on_)));
    in.set_del_off(unsigned(get_int_value(del_off_)));
    return in;
}

bool signal_inputs_editor::is_modified()
{
    // With no current item there is nothing to compare, so the page counts as unmodified.
    const int i = index_of(current_key());
    if (i < 0)
        return false;
    // Fields are compared one by one because operator== of signal_input treats any two disabled
    // inputs as equal and would miss an edit to one.
    const signal_input shown = read_item(), &stored = item(unsigned(i));
    return shown.is_enabled() != stored.is_enabled() || shown.is_arch() != stored.is_arch()
           || shown.is_self() != stored.is_self() || shown.is_nz() != stored.is_nz()
           || shown.del_on() != stored.del_on() || shown.del_off() != stored.del_off();
}

hl::element signal_inputs_editor::record_field(const record& r)
{
    // Cause 1 is the switch-off delay in signal_input::do_validate; other causes lead to the
    // switch-on delay.
    return r.cause() == 1 ? del_off_ : del_on_;
}

} // namespace korda77l
