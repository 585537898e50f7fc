/*
 * Runs the editor pages of the inputs and of the outputs. On both pages show_fields puts one unit
 * into the controls and read_item builds a new unit from them, while fill_list rebuilds the
 * choices that come from elsewhere in the device, such as delay steps and inputs in use. The
 * outputs page also has update_states, which greys controls by the modification, the general
 * settings and the boxes ticked. It must run after the controls have their values, because it
 * reads them. Settings that the firmware version rules out are carried over from the output shown,
 * not taken from the controls.
 */
#include "korda77nf/nf_list_pages.hpp"
#include "korda77nf/kit_names.hpp"

#include "editors/enum_options.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "korda77nf/nf_general.hpp"
#include "korda77nf/nf_settings_pages.hpp"
#include "family77/pages/delay_text.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <algorithm>

namespace korda77nf {

namespace {

using ost = out_single_term_definition;

// A choice valued "true" or "false".
bool flag_shown(const hl::element& e)
{
    // The value may arrive as a boolean, a string or a number, so all three are accepted. Of the
    // strings only "true" counts as set, and a value that gives no number falls back to 0, which
    // is false.
    const hl::value v = control_value(e);
    if (v.is_bool())
        return v.get(false);
    if (v.is_string())
        return v.to_string() == L"true";
    return v.get(0) != 0;
}

input_ref ref_of(const hl::element& e)
{
    // A negative number becomes 0, the reference that means no input.
    return input_ref(std::max(get_int_value(e), 0));
}

// An input the list does not offer (gone with its board) is shown by its name and kept.
void show_ref(const hl::element& e, input_ref n)
{
    // References count from 1 and inputs from 0, so reference 5 is input 4, whose name is "Вход
    // 5".
    set_select_value(e, int(n), n == 0 ? std::wstring(L"нет") : nf_input::name(n - 1));
}

void fill_delay_choices(const hl::element& select, const delays& d)
{
    hl::element list = options_of(select);
    // The list is cleared first because the page can be filled more than once.
    list.clear();
    // The option's value is the step's index and its text is the time, so an input stays on its
    // step when the time of that step is edited.
    for (unsigned i = 0; i < d.size(); ++i)
        append_option(list, format_delay(d[i].seconds()), int(i), false, false);
}

} // namespace

nf_inputs_editor::nf_inputs_editor(::device& dev, const hl::element& root) : editable_list_page(dev, root, false)
{
    // The controls are found once and kept, so the page's markup must use these names.
    const hl::element panel = panel_.find_first(".editor");
    nz_ = panel.find_first("[name='nz']");
    del_on_ = panel.find_first("[name='del_on']");
    del_off_ = panel.find_first("[name='del_off']");
}

void nf_inputs_editor::fill_list()
{
    editable_list_page::fill_list();
    // The times belong to the general settings and can change while the inputs do not, so the
    // texts are made anew with each fill.
    fill_delay_choices(del_on_, host_.gen().delays_on());
    fill_delay_choices(del_off_, host_.gen().delays_off());
}

void nf_inputs_editor::show_fields(const nf_input& in)
{
    unit_.set_enabled(in.is_enabled());
    set_control_value(nz_, hl::value(in.is_nz()));
    set_kept_choice(del_on_, int(in.del_on()));
    set_kept_choice(del_off_, int(in.del_off()));
}

nf_input nf_inputs_editor::read_item() const
{
    nf_input in;
    // The controls do not tell which input they show. The largest unsigned value serves as a
    // number that no input in the list has.
    in.set_num(unsigned(-1));
    in.set_enabled(unit_.is_enabled());
    in.set_nz(flag_shown(nz_));
    // The fallback and the lower limit are both 0, so a missing choice reads as the first step.
    in.set_del_on(unsigned(std::max(int_value(del_on_, 0), 0)));
    in.set_del_off(unsigned(std::max(int_value(del_off_, 0), 0)));
    return in;
}

nf_outputs_editor::nf_outputs_editor(::device& dev, const hl::element& root) : editable_list_page(dev, root, false)
{
    const hl::element p = panel_.find_first(".editor");
    invers_ = p.find_first("[name='invers']");
    valve_pos_ = p.find_first("[name='valve_pos']");
    blocking_valve_pos_ = p.find_first("[name='blocking_valve_pos']");
    is_single_term_ = p.find_first("[name='is_single_term']");
    single_term_ = p.find_first("[name='single_term']");
    term_close_ = p.find_first("[name='term_close']");
    term_open_ = p.find_first("[name='term_open']");
    is_squeez_open_ = p.find_first("[name='is_squeez_open']");
    is_squeez_close_ = p.find_first("[name='is_squeez_close']");
    has_delay_alarm_ = p.find_first("[name='has_delay_alarm']");
    delay_alarm_ = p.find_first("[name='delay_alarm']");
    error_ = p.find_first("[name='error']");
    local_mode_ = p.find_first("[name='local_mode']");
    // The controls of the local mode are looked up inside its block, which update_states enables
    // or disables as a whole.
    local_open_ = local_mode_.find_first("[name='local_open']");
    local_close_ = local_mode_.find_first("[name='local_close']");
    local_stop_ = local_mode_.find_first("[name='local_stop']");
    auto_mode_ = p.find_first("[name='auto_mode']");
    auto_single_chan_ = auto_mode_.find_first("[name='auto_single_chan']");
    auto_open_ = auto_mode_.find_first("[name='auto_open']");
    auto_close_ = auto_mode_.find_first("[name='auto_close']");
    auto_open_inv_ = auto_mode_.find_first("[name='auto_open_inv']");
    auto_close_inv_ = auto_mode_.find_first("[name='auto_close_inv']");
    auto_chan_ = auto_mode_.find_first("[name='auto_chan']");
    auto_chan_inv_ = auto_mode_.find_first("[name='auto_chan_inv']");
    set_enum_options(out_valve_pos_definition::all(), valve_pos_);
    // The single switch is one of the two: "both" is the unchecked box.
    set_enum_options(out_single_term_definition::all(), single_term_);
    if (hl::element both = options_of(single_term_).find_first("[value=0]"))
        both.destroy();
    enable(single_term_, true);
    // The handler is attached to each control itself, so on_event can tell by its first argument
    // which one has changed. The destructor has to detach the same six.
    for (auto e : {is_single_term_, single_term_, term_close_, term_open_, has_delay_alarm_, auto_single_chan_})
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    attach_input_behavior(delay_alarm_);
}

nf_outputs_editor::~nf_outputs_editor()
{
    // The elements refer to this page as their handler, so they must let go of it before it is
    // destroyed.
    for (auto e : {auto_single_chan_, has_delay_alarm_, term_open_, term_close_, single_term_, is_single_term_})
        e.detach_event_handler(this);
}

void nf_outputs_editor::fill_list()
{
    editable_list_page::fill_list();
    // All these controls choose among the inputs in use, so their choices change when boards are
    // added or removed.
    for (auto e :
         {term_close_, term_open_, error_, local_open_, local_close_, local_stop_, auto_open_, auto_close_, auto_chan_})
        fill_input_choices(e, host_.inps());
    // The modification or the general settings may have changed as well, so the greying is worked
    // out again.
    update_states();
}

void nf_outputs_editor::show_fields(const nf_output& o)
{
    nf_modif const& mod = host_.mod();
    unit_.set_enabled(o.is_enabled());
    set_checked(invers_, o.is_invers());
    set_control_value(valve_pos_, hl::value(int(o.valve_pos().value())));
    show_ref(term_close_, o.term_close());
    show_ref(term_open_, o.term_open());
    // Where the firmware greys the terminal switch options, their boxes show what the output holds.
    set_checked(is_single_term_, o.single_term() != ost::both);
    // The constructor removed the option for `both`, so an output with both switches shows
    // `opened` here beside an unticked box.
    set_control_value(single_term_,
                      hl::value(int(o.single_term() == ost::both ? ost::opened : o.single_term().value())));
    set_checked(is_squeez_open_, o.is_squeez_open());
    set_checked(is_squeez_close_, o.is_squeez_close());
    // An electric actuator always watches its switches: a wait of 0 it holds is shown for validation
    // to name; another output without a wait offers 1 once its box is ticked.
    bool const electric = mod.case_type() == case_type_definition::electric;
    set_checked(has_delay_alarm_, o.delay_alarm() != 0 || electric);
    // A wait of 0 shows as 0 for an electric actuator and as 1 for another; a wait of 30 shows as
    // 30 for either.
    set_control_value(delay_alarm_, hl::value(int(o.delay_alarm() != 0 || electric ? o.delay_alarm() : 1)));
    show_ref(error_, o.error());
    show_ref(local_open_, o.local_open());
    show_ref(local_close_, o.local_close());
    show_ref(local_stop_, o.local_stop());
    // Where the general settings rule a single channel out, the greyed box shows what the output holds.
    set_checked(auto_single_chan_, o.is_auto_single_chan());
    show_ref(auto_open_, o.auto_open());
    show_ref(auto_close_, o.auto_close());
    set_checked(auto_open_inv_, o.is_auto_open_inv());
    set_checked(auto_close_inv_, o.is_auto_close_inv());
    show_ref(auto_chan_, o.auto_chan());
    set_control_value(auto_chan_inv_, hl::value(o.is_auto_chan_inv()));
    // This comes last because it reads the boxes and the single switch choice set above.
    update_states();
}

nf_output nf_outputs_editor::read_item() const
{
    nf_modif const& mod = host_.mod();
    nf_output o;
    o.set_num(unsigned(-1));
    o.set_enabled(unit_.is_enabled());
    o.set_invers(is_checked(invers_));
    o.set_valve_pos(read_enum<out_valve_pos_definition>(valve_pos_));
    o.set_term_close(ref_of(term_close_));
    o.set_term_open(ref_of(term_open_));
    // What the firmware greys stays as the output shown holds it, for validation to name.
    const int shown = index_of(current_key());
    // A negative index means that no output is shown; a newly made output then supplies the held
    // values.
    nf_output const held = shown >= 0 ? item(unsigned(shown)) : nf_output();
    // There are three cases: firmware before v1_5 keeps the held value, a ticked box takes the
    // choice, and an unticked box leaves the value that a new nf_output starts with.
    if (!(mod.ver() >= nf_modif::version::v1_5))
        o.set_single_term(held.single_term());
    else if (is_checked(is_single_term_))
        o.set_single_term(read_enum<out_single_term_definition>(single_term_));
    // This is the same limit as in nf_inputs, where the squeeze flags travel only from v1_9.
    if (mod.ver() >= nf_modif::version::v1_9) {
        o.set_squeez_open(is_checked(is_squeez_open_));
        o.set_squeez_close(is_checked(is_squeez_close_));
    } else {
        o.set_squeez_open(held.is_squeez_open());
        o.set_squeez_close(held.is_squeez_close());
    }
    o.set_delay_alarm(ticked_seconds(has_delay_alarm_, delay_alarm_, shown >= 0 ? held.delay_alarm() : 0));
    o.set_error(ref_of(error_));
    o.set_local_open(ref_of(local_open_));
    o.set_local_close(ref_of(local_close_));
    o.set_local_stop(ref_of(local_stop_));
    o.set_auto_open(ref_of(auto_open_));
    o.set_auto_close(ref_of(auto_close_));
    o.set_auto_chan(ref_of(auto_chan_));
    // The box is read even while greyed. As show_fields put the output's own value there, the
    // setting survives a scenario that does not use it.
    o.set_auto_single_chan(is_checked(auto_single_chan_));
    o.set_auto_open_inv(is_checked(auto_open_inv_));
    o.set_auto_close_inv(is_checked(auto_close_inv_));
    o.set_auto_chan_inv(flag_shown(auto_chan_inv_));
    return o;
}

void nf_outputs_editor::update_states()
{
    nf_modif const& mod = host_.mod();
    nf_general const& g = host_.gen();
    bool const electric = mod.case_type() == case_type_definition::electric;
    bool const combined = g.scen() == scen_type_definition::combined;
    // The box must be ticked before the wait field is handled, because that field is enabled by
    // the state of the box.
    if (electric)
        set_checked(has_delay_alarm_, true);
    enable(has_delay_alarm_, !electric);
    enable(delay_alarm_, is_checked(has_delay_alarm_));
    show_block(blocking_valve_pos_, combined);
    // The element is tested first, so a page without it is no error here.
    if (blocking_valve_pos_)
        blocking_valve_pos_.set_style_attribute("display", combined ? L"inline" : L"none");
    // This is the condition of nf_general::auto_inputs_travel, so the automatic mode's inputs can
    // be edited only while they are also exchanged.
    enable(auto_mode_, g.is_mode(work_mode_definition::automatic) && !g.is_ctrl_enabled());
    enable(local_mode_, g.is_mode(work_mode_definition::local));
    // The stop input needs more than the rest of its block: the actuator must be electric as well.
    enable(local_stop_, electric && g.is_mode(work_mode_definition::local));
    bool const no_single_chan = g.is_ctrl_enabled() || combined;
    // A tick counts only where a single channel is possible, so one left in a greyed box does not
    // switch the controls below.
    bool const s = is_checked(auto_single_chan_) && !no_single_chan;
    // When the whole block is disabled, its controls are not switched one by one. Otherwise either
    // the single channel and its inversion are open for editing, or the four open and close
    // controls are.
    if (auto_mode_.enabled()) {
        enable(auto_single_chan_, !no_single_chan);
        for (auto e : {auto_chan_, auto_chan_inv_})
            enable(e, s);
        for (auto e : {auto_open_, auto_close_, auto_open_inv_, auto_close_inv_})
            enable(e, !s);
    }
    bool const v = mod.ver() >= nf_modif::version::v1_5;
    enable(is_single_term_, v);
    bool const t = v && is_checked(is_single_term_);
    // Without a tick the choice counts as `both`, so neither switch is greyed below. With `closed`
    // only the closing switch can be edited, with `opened` only the opening one.
    int const single = t ? int_value(single_term_, int(ost::both)) : int(ost::both);
    enable(single_term_, t);
    enable(term_open_, !(t && single == int(ost::closed)));
    enable(term_close_, !(t && single == int(ost::opened)));
    // A single terminal switch rules the squeeze options out, whatever the version.
    bool const squeeze = !t && mod.ver() >= nf_modif::version::v1_9;
    enable(is_squeez_open_, squeeze);
    enable(is_squeez_close_, squeeze);
}

hl::element nf_outputs_editor::record_field(const record& r)
{
    // The numbers are the causes of an output's validation records and must stay in step with
    // them. Causes 2 and 10 both lead to the opening switch, and an unlisted cause gives an empty
    // element.
    switch (r.cause()) {
    case 1: return term_close_;
    case 2:
    case 10: return term_open_;
    case 3: return local_close_;
    case 4: return local_open_;
    case 5: return local_stop_;
    case 6: return auto_chan_;
    case 7: return auto_open_;
    case 8: return auto_close_;
    case 9: return error_;
    case 11: return delay_alarm_;
    }
    return {};
}

bool nf_outputs_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason)
{
    // These are the controls whose change alters what is greyed, and returning true keeps their
    // event from the base class. Events of the two terminal switch lists go on to the base class,
    // though they have the handler too.
    if ((cmd == hl::BUTTON_CLICK && (he == is_single_term_ || he == has_delay_alarm_ || he == auto_single_chan_))
        || (cmd == hl::SELECT_SELECTION_CHANGED && he == single_term_)) {
        update_states();
        return true;
    }
    return editable_list_page::on_event(he, target, cmd, reason);
}

} // namespace korda77nf
