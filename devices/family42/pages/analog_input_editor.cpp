/*
 * Binds a page of controls to one analog input of the host, both ways: `show` spreads the input
 * over the controls, and `read` builds a new input from what the controls hold. Only the input's
 * index is remembered, so each step looks the input up again through the host. User events end in
 * `update_view`, which greys or hides fields by the chosen kind and then calls `read` itself to
 * refresh the caption and the navigation row. The scale fields and the emulated contact input are
 * delegated to two sub-editors that take part in both directions.
 */
#include "family42/pages/analog_input_editor.hpp"

#include "editors/enum_options.hpp"
#include "editors/loop_fields.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family42/analog_input.hpp"
#include "family42/pages/input_page_host.hpp"
#include "model/analog_input.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <cmath>
#include <string>

namespace kit::family42 {

namespace {

using kinds = analog_input_definition;
using pn_table = ::kit::pn_calibr_definition;
using tp_table = ::kit::calibration::tp_calibr_definition;
using tr_table = ::kit::calibration::tr_calibr_definition;
using curr_table = ::kit::curr_calibr_definition;

// The universal input that never takes the current kind: the fifth of the first module.
constexpr unsigned no_current_module = 0, no_current_index = 4;

// The two kinds the type list does not show as themselves: `show` selects `cur` for them, and
// `read` takes the kind from the input instead of the list.
bool is_output_kind(int kind)
{
    return kind == kinds::aout || kind == kinds::aout_inp;
}

} // namespace

// Members are initialised in the order of their declaration in the class, so `analog_` has to be
// declared before `calibr_`, `adc_`, `break_`, `m_`, `n_` and `square_`, which are looked up
// inside it.
analog_input_editor::analog_input_editor(input_page_host& host, const hl::element& root)
    : event_handler(hl::HANDLE_BEHAVIOR_EVENT),
      host_(host),
      discrete_(root),
      scale_(host, root),
      nav_(root.find_first(".nav")),
      analog_(root.find_first("[name='analog']")),
      discr_(root.find_first("[name='discr']")),
      enabled_(root.find_first("[name='enabled']")),
      caption_(root.find_first(".caption")),
      type_(root.find_first("[name='type']")),
      dsc_(root.find_first("[name='dsc']")),
      calibr_(analog_.find_first("[name='calibr']")),
      adc_(analog_.find_first("[name='adc']")),
      break_(analog_.find_first("[name='break']")),
      m_(analog_.find_first("[name='m']")),
      n_(analog_.find_first("[name='n']")),
      square_(analog_.find_first("[name='square']")),
      is_analog_out_(root.find_first("[name='is_analog_out']"))
{
    for (auto e : {enabled_, type_, calibr_, dsc_, is_analog_out_, square_})
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    attach_input_behavior(m_);
    attach_input_behavior(n_);
}

// The controls hold a plain pointer to this handler, so each one attached in the constructor has
// to be detached here; a control added to one list belongs in the other too.
analog_input_editor::~analog_input_editor()
{
    for (auto e : {square_, is_analog_out_, dsc_, calibr_, type_, enabled_})
        e.detach_event_handler(this);
}

// Null when the host's input at this index is not an analog one; callers check for that before
// using it.
const analog_input* analog_input_editor::input() const
{
    return dynamic_cast<const analog_input*>(host_.input_at(channel_));
}

// Returns false and leaves the old options in place for a kind without a table. `tr3` and `tr4`
// share one table, though the input stores a calibration for each.
bool analog_input_editor::fill_calibrations(int kind)
{
    switch (kind) {
    case kinds::tp: set_enum_options(tp_table::all(), calibr_); return true;
    case kinds::tr3:
    case kinds::tr4: set_enum_options(tr_table::all(), calibr_); return true;
    case kinds::pn: set_enum_options(pn_table::all(), calibr_); return true;
    case kinds::cur:
    case kinds::aout:
    case kinds::aout_inp: set_enum_options(curr_table::all(), calibr_); return true;
    default: return false;
    }
}

// The kind as the list shows it, which for an output kind is `cur`, not the input's own.
int analog_input_editor::chosen_kind() const
{
    return int(analog_type(unsigned(int_value(type_, -1))).value());
}

void analog_input_editor::show(const analog_input* in)
{
    // Set before anything else, because `update_view` at the end finds the input through it.
    channel_ = in ? int(in->index()) : -1;
    scale_.show(in);
    show_block(analog_, in != nullptr);
    if (!in)
        return;
    const int kind = int(in->type().value());
    // The options must be there before a value is selected among them below.
    fill_calibrations(kind);
    int calibr = 0;
    switch (kind) {
    case kinds::tp: calibr = int(in->tp_calibr().value()); break;
    case kinds::tr3: calibr = int(in->tr3_calibr().value()); break;
    case kinds::tr4: calibr = int(in->tr4_calibr().value()); break;
    case kinds::cur:
    case kinds::aout:
    case kinds::aout_inp: calibr = int(in->curr_calibr().value()); break;
    default: break;
    }
    set_control_value(calibr_, hl::value(calibr));
    set_checked(is_analog_out_, in->is_out_channel());
    // The record's fourth period, which the list does not offer, is kept while its input is shown.
    show_kept_choice(adc_, int(in->adc()));
    set_checked(break_, in->is_break());
    show_real(m_, float(in->m()));
    show_real(n_, float(in->n()));
    set_checked(square_, in->is_square());
    // Gives the contact fields default values when the input emulates no contact, so nothing from
    // the input shown before stays in them.
    const discrete_input shown_default;
    discrete_.show(in->dsc() ? in->dsc() : &shown_default);
    show_block(dsc_, true);
    set_checked(dsc_, in->dsc() != nullptr);
    set_control_value(type_, hl::value(is_output_kind(kind) ? int(kinds::cur) : kind));
    update_view();
}

void analog_input_editor::update_view()
{
    const analog_input* m = input();
    if (!m)
        return;
    // `t` follows the list and `kind` the stored input. They differ for output kinds, and after
    // the user picks another kind: with a stored `tp` and `cur` chosen, `t` already allows
    // emulation while `kind` is still `tp`.
    const int t = chosen_kind();
    const int kind = int(m->type().value());
    const bool emulated = t == kinds::cur && is_checked(dsc_);
    const bool no_current = m->is_uni() && m->mod_num() == no_current_module && m->num() == no_current_index;
    if (hl::element current = options_of(type_).find_first("option[value='3']"))
        current.set_attribute("disabled", no_current ? L"" : nullptr);
    hl::element(type_).set_attribute("enabled", m->is_uni() ? L"true" : L"false");
    // While a contact is emulated the kind is locked at `cur`; clearing the box frees it again.
    enable(type_, is_checked(enabled_) && m->is_uni() && !emulated);
    enable(adc_, t != kinds::pn);
    enable(calibr_, kind != kinds::pn);
    enable(dsc_, t == kinds::cur);
    show_block(discr_, emulated);
    show_block(analog_, !emulated);
    show_block(is_analog_out_, is_output_kind(kind));
    enable(is_analog_out_, kind != kinds::aout);
    update_states();
    enable(square_, t == kinds::cur || t == kinds::pn);
    // The square option locks `m_` only for the kinds that offer it: a box left checked after a
    // switch from `cur` to `tp` leaves `m_` editable.
    enable(m_, !((t == kinds::cur || t == kinds::pn) && is_checked(square_)));
    // A temporary input made from the controls, so the row and caption follow edits before they
    // reach the document; it is dropped afterwards.
    if (const auto r = read()) {
        if (hl::element option = nav_.find_first("option:current")) {
            option.set_text(r->descr());
            option.set_attribute("active", is_checked(enabled_) || is_checked(is_analog_out_) ? L"" : nullptr);
        }
        hl::element(caption_).set_text(r->name());
    }
}

// An output channel greys everything except the box that makes it one, so it can be switched back.
// A disabled input greys only the blocks outside `unit`, which stays usable.
void analog_input_editor::update_states()
{
    const bool out = is_checked(is_analog_out_);
    const bool on = is_checked(enabled_);
    const hl::element panel = analog_.parent();
    const hl::element block = panel.find_first("[name='unit']");
    for (unsigned i = 0, n = block.children_count(); i < n; ++i) {
        const hl::element c = block.child(i);
        if (!(c == is_analog_out_) && !c.find_first("[name='is_analog_out']"))
            enable(c, !out);
    }
    for (unsigned i = 0, n = panel.children_count(); i < n; ++i) {
        const hl::element c = panel.child(i);
        if (!(c == block))
            enable(c, !out && on);
    }
    // An emulated contact input that is a button keeps its alarm fields greyed.
    if (discr_.get_style_attribute("display") != L"none")
        discrete_.enable_by_role();
}

std::unique_ptr<analog_input> analog_input_editor::read() const
{
    const analog_input* m = input();
    if (!m)
        return nullptr;
    const int own = int(m->type().value());
    // Taking the list's word here would turn an output channel into a plain `cur` input.
    const analog_type kind = is_output_kind(own) ? m->type() : analog_type(unsigned(chosen_kind()));
    auto in = m->is_uni() ? std::make_unique<analog_input>() : std::make_unique<analog_input>(kind);
    if (m->is_uni())
        in->set_type(kind);
    in->set_num(m->mod_num(), m->num());
    // The calibrations the input keeps for the other kinds stay while the document is open.
    in->keep_calibrations(*m);
    scale_.read(*in);
    const int calibr = int_value(calibr_, -1);
    // Comes after `keep_calibrations`, so the list's choice replaces the kept value for the
    // current kind only.
    switch (kind.value()) {
    case kinds::tp: in->set_tp_calibr(tp_calibration(unsigned(calibr))); break;
    case kinds::tr3: in->set_tr3_calibr(tr_calibration(unsigned(calibr))); break;
    case kinds::tr4: in->set_tr4_calibr(tr_calibration(unsigned(calibr))); break;
    case kinds::cur:
    case kinds::aout_inp: in->set_curr_calibr(curr_calibration(unsigned(calibr))); break;
    default: break;
    }
    // No selection, or a negative one, becomes 0 before the conversion to unsigned, where -1 would
    // turn into a huge number.
    in->set_adc(unsigned(std::max(0, int_value(adc_, 0))));
    in->set_break(is_checked(break_));
    in->set_m(read_whole(m_));
    in->set_n(read_whole(n_));
    in->set_square(is_checked(square_));
    // An input/output channel switched to output emulates nothing, whatever its greyed box holds.
    const bool out = kind.value() == kinds::aout_inp && is_checked(is_analog_out_);
    const bool emulates =
        kind.value() == kinds::cur || (kind.value() == kinds::aout_inp && !host_.dsc_current_only() && !out);
    // With `aout_inp`, the contact box checked and the output box checked too, `emulates` is false
    // and no contact is set. Otherwise the contact gets the same module and number as its analog
    // input, which then owns it.
    if (emulates && is_checked(dsc_)) {
        auto d = discrete_.read();
        if (d)
            d->set_num(m->mod_num(), m->num());
        in->set_dsc(std::move(d));
    }
    if (kind.value() == kinds::aout_inp)
        in->set_analog_out(is_checked(is_analog_out_));
    return in;
}

// Maps a validation cause to the control to point at, asking the scale fields first; an empty
// element means that no control here matches.
hl::element analog_input_editor::field_for(int cause) const
{
    if (hl::element f = scale_.field_for(cause))
        return f;
    switch (cause) {
    case 8: return m_;
    case 9: return n_;
    case analog_input::ADC_CAUSE: return adc_;
    default: return {};
    }
}

bool analog_input_editor::on_event(hl::element, hl::element target, unsigned cmd, std::uintptr_t)
{
    if (cmd == hl::SELECT_SELECTION_CHANGED && target == type_ && input()) {
        fill_calibrations(chosen_kind());
        // A kind chosen back takes back the calibration the input keeps for it.
        const int kind = chosen_kind();
        // Needs the options filled just above. The value comes from the host's input, not from
        // what the list held before, and is 0 if no kind is chosen.
        set_control_value(calibr_, hl::value(kind >= 0 ? int(input()->calibr_for(analog_type(unsigned(kind)))) : 0));
        update_view();
        return true;
    }
    if (cmd == hl::SELECT_SELECTION_CHANGED && target == calibr_) {
        update_view();
        return true;
    }
    // With a contact input shown the unit panel answers «Активен» itself.
    if (cmd == hl::BUTTON_CLICK && input()
        && (target == enabled_ || target == dsc_ || target == square_ || target == is_analog_out_)) {
        update_view();
        return true;
    }
    return false;
}

} // namespace kit::family42
