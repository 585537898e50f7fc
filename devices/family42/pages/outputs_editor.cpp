/*
 * Connects the list of discrete outputs to the detail panel. Keys in the list are channel numbers,
 * which model_output resolves to the output inside the device model. show_output fills the panel
 * from an output, read_output builds a fresh output from the panel, and apply_item stores that in
 * the model. Edits therefore live in the widgets until they are applied, and is_modified finds
 * them by comparing the two. words_type_ remembers the kind for which the slot texts are worded
 * and has to change together with them.
 */
#include "family42/pages/outputs_editor.hpp"

#include "common/device.hpp"
#include "common/error_display.hpp"
#include "editors/delay_fields.hpp"
#include "editors/enum_options.hpp"
#include "editors/loop_fields.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family42/channel.hpp"
#include "family42/device_model.hpp"
#include "family42/pages/out_algo_editor.hpp"
#include "family42/pages/out_formula_editor.hpp"
#include "family42/profile.hpp"
#include "model/control_enums.hpp"
#include "platform/win/ui.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <algorithm>

namespace kit::family42 {

namespace {

bool is_block(unsigned kind)
{
    return kind == out_type_definition::block;
}

// An output's channel number in its controller type's numbering.
int key_of(const output& o, const device_model& dev)
{
    return channel::as_out(o.mod_num(), o.num(), dev.profile().channels).number();
}

} // namespace

// Just the blocking nature of the two kinds matters. From a blocking output to a signal one the
// flags are true and false; between two kinds that do not block both are false. The leading :: is
// needed because this function hides its namesake in kit.
std::wstring swap_limit_words(const std::wstring& text, unsigned from, unsigned to)
{
    return ::kit::swap_limit_words(text, is_block(from), is_block(to));
}

// front_confirm_ is looked up through fields_.dout, so fields_ has to be declared before it in the
// class.
outputs_editor::outputs_editor(::device& dev, const hl::element& root)
    : list_editor(root, ".expl", ".view"),
      device_(dev),
      dev_(model_of(dev)),
      unit_(root),
      fields_(root),
      front_confirm_(fields_.dout.find_first("[name='front_confirm']"))
{
    for (hl::element e : listened())
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    // A controller without blocking outputs has no line for the box, whatever output is shown.
    if (!dev_.profile().memblock && fields_.is_memblock)
        show_block(fields_.is_memblock.parent(), false);
}

// The elements may outlive the editor, so the handlers attached in the constructor are removed
// from the same set while fields_ still exists.
outputs_editor::~outputs_editor()
{
    for (hl::element e : listened())
        e.detach_event_handler(this);
}

std::vector<hl::element> outputs_editor::listened() const
{
    return fields_.listened();
}

// Returns a pointer into the device model, so writing through it changes the configuration. A key
// that is not an integer gives null, which callers have to check.
output* outputs_editor::model_output(const hl::value& key) const
{
    return key.is_int() ? channel(key.get(0)).out(dev_) : nullptr;
}

void outputs_editor::show_output(const output& o)
{
    unit_.set_unit(&o);
    // Kept from the moment of showing, because update_states needs it later for the list entry's
    // mark and has no output to ask then.
    in_use_ = o.is_enabled();
    set_control_value(pos_, hl::value(o.is_lamp() ? o.name() : o.posit()));
    // No "ШИМ" on the external board.
    fields_.show(o, o.mod_num() != 1);
    // The kinds this type's outputs do not take; the one the output holds, as a controller may,
    // stays greyed so that looking keeps it.
    const auto drop = [&](int v) {
        if (hl::element option = fields_.type.find_first("option[value='" + std::to_string(v) + "']")) {
            if (int(o.type().value()) == v)
                option.set_attribute("disabled", L"");
            else
                option.destroy();
        }
    };
    for (auto v : {out_type_definition::start, out_type_definition::pwm})
        if (!out_type_definition::offered(v, dev_.profile().outputs_layout))
            drop(int(v));
    if (!dev_.profile().memblock) {
        drop(int(out_type_definition::block));
        show_block(fields_.is_memblock, false);
    }
    // The texts just shown use the wording of this output's kind; a later change of kind converts
    // from here.
    words_type_ = unsigned(o.type().value());
    set_checked(front_confirm_, o.is_front_confirm());
    // Comes last because it reads the kind and the signal back from the widgets filled above.
    update_states();
}

// Without an output under the current key the result gets place 0, 0. Without kept, a slot text
// that does not parse throws, which is_modified relies on.
output outputs_editor::read_output(const output* kept) const
{
    output o;
    // The output shown: the list may already have another selected when this one is left.
    const output* m = model_output(current_key());
    output_layout const& layout = dev_.profile().outputs_layout;
    if (m)
        o.set_num(m->mod_num(), m->num(), layout);
    else
        o.set_num(0, 0, layout);
    // A lamp shows its name in place of a position text it never has.
    o.set_posit(m && m->is_lamp() ? m->posit() : field_text(pos_));
    o.set_front_confirm(is_checked(front_confirm_));
    fields_.read(o, kept);
    return o;
}

// Derives what is enabled from the widgets as they stand, so it has to run after each change of
// kind or signal. The sound output and the lamps have a fixed kind, and the sound output a fixed
// signal too.
void outputs_editor::update_states()
{
    const unsigned kind = fields_.kind();
    const int sig = int_value(fields_.signal, 0);
    const output* m = model_output(selected_key());
    const bool lamp = m && m->is_lamp(), sound = m && m->is_sound();
    enable(pos_, !lamp);
    fields_.type.set_attribute("enabled", lamp || sound ? L"0" : L"1");
    enable(fields_.type, !lamp && !sound);
    enable(fields_.signal, !sound);
    enable(fields_.butt, sig != signal_type_definition::control);
    enable(fields_.stop, sig != signal_type_definition::control);
    enable(fields_.dout, kind != out_type_definition::pwm);
    // A cabinet has no front panel to confirm at, nor blocking with memory.
    const bool cabinet = dev_.in_cabinet();
    enable(front_confirm_, sig == signal_type_definition::sound && !sound && !cabinet);
    if (dev_.profile().silent_lamps)
        if (hl::element option =
                fields_.signal.find_first("option[value='" + std::to_string(int(signal_type_definition::sound)) + "']"))
            option.set_attribute("disabled", lamp ? L"" : nullptr);
    fields_.update_states();
    // Set after fields_.update_states() so that the cabinet's rule has the last word over the
    // state chosen there.
    if (cabinet)
        enable(fields_.is_memblock, false);
    // A change to PWM marks the entry active at once, without waiting for the output to be
    // applied.
    if (hl::element current = nav_.find_first("option:current"))
        current.set_attribute("active", in_use_ || kind == out_type_definition::pwm ? L"" : nullptr);
}

// The dialogs work on the panel: the current state comes through read_output and the result goes
// back through show_output, so the model is not written in this call.
void outputs_editor::edit_output_logic(unsigned i)
{
    if (const output* m = model_output(current_key()))
        fields_.edit_slot<out_algo_editor, out_formula_editor>(
            i, dev_, *m, words_type_, unit_, [this] { return read_output(); },
            [this](const output& o) { show_output(o); });
}

void outputs_editor::show_report()
{
    show_unit_report(view_, device_, dev_.outs());
}

void outputs_editor::fill_list()
{
    nav_.clear();
    const output_modules& modules = dev_.outs();
    if (dev_.profile().outputs_by_name) {
        for (unsigned m = 0; m < modules.size(); ++m)
            for (unsigned n = 0; n < modules[m].size(); ++n)
                append_option(nav_, list_text(modules[m][n]), key_of(modules[m][n], dev_), modules[m][n].is_enabled(),
                              false);
        return;
    }
    // The outputs, then the sound output, then the lamps.
    for (int group = 0; group < 3; ++group)
        for (unsigned m = 0; m < modules.size(); ++m)
            for (unsigned n = 0; n < modules[m].size(); ++n) {
                const output& o = modules[m][n];
                if ((o.is_sound() ? 1 : o.is_lamp() ? 2 : 0) == group)
                    append_option(nav_, o.full_name(), key_of(o, dev_), o.is_enabled(), true);
            }
}

std::wstring outputs_editor::list_text(const output& o) const
{
    return dev_.profile().outputs_by_name ? o.name() : o.full_name();
}

bool outputs_editor::has_item(const hl::value& key)
{
    return model_output(key) != nullptr;
}

// A key without an output counts as applied, as there is nothing to store.
bool outputs_editor::apply_item(const hl::value& key)
{
    output* m = model_output(key);
    if (!m)
        return true;
    try {
        // A condition refused leaves the model's; every other field typed is stored.
        *m = read_output(m);
        fields_.slots.refuse_held(key, *m);
        return true;
    } catch (const std::exception& e) {
        show_refusal(e);
        return false;
    }
}

bool outputs_editor::show_item(const hl::value& key)
{
    const output* m = model_output(key);
    if (!m) {
        unit_.set_unit(nullptr);
        return true;
    }
    try {
        show_output(*m);
        fields_.slots.show_held(key, *m);
        return true;
    } catch (const std::exception& e) {
        show_error(platform::win::window_of(fields_.dout), e);
        return false;
    }
}

// The entry is rewritten from the model, so the panel has to be applied first; if that fails the
// entry keeps its old text and mark.
void outputs_editor::update_item_option(const hl::value& key)
{
    if (!has_item(key) || !apply_item(key))
        return;
    if (hl::element option = nav_.find_first("option[value='" + std::to_string(key.get(0)) + "']")) {
        const output& o = *model_output(key);
        option.set_text(list_text(o));
        option.set_attribute("active", o.is_enabled() ? L"" : nullptr);
    }
}

// Uses the same key_of as fill_list, so the key finds the list entry. A record about another kind
// of unit gives an empty key.
hl::value outputs_editor::record_key(const record& r)
{
    if (const auto* o = dynamic_cast<const output*>(r.source()))
        return hl::value(key_of(*o, dev_));
    return {};
}

hl::element outputs_editor::record_field(const record& r)
{
    // Causes three apart lead to the same field: 1 and 4 to the first slot's text, 2 and 5 to the
    // second's, 3 and 6 to the first slot's fedit.
    switch (r.cause()) {
    case 0: return fields_.butt;
    case 1:
    case 4: return fields_.slots[0].formula;
    case 2:
    case 5: return fields_.slots[1].formula;
    case 3:
    case 6: return fields_.slots[0].fedit;
    default: return {};
    }
}

bool outputs_editor::is_modified()
{
    const output* m = model_output(current_key());
    if (!m)
        return false;
    try {
        return !(read_output() == *m);
    } catch (const std::exception&) {
        // A field that does not read (a formula that does not parse) is an edit all the same.
        return true;
    }
}

bool outputs_editor::can_copy()
{
    return has_item(selected_key());
}

// Copies what the panel shows, including edits not yet applied. A slot text that does not parse
// throws to the caller.
std::unique_ptr<unit> outputs_editor::copy()
{
    return std::make_unique<output>(read_output());
}

// With paste_fits the answer is yes for each output, since paste adapts the copy. Otherwise the
// sound output takes just a signal output whose signal is sound, and a lamp takes a signal output
// with whatever signal.
bool outputs_editor::can_paste(const unit& u)
{
    const output* m = model_output(selected_key());
    const auto* o = dynamic_cast<const output*>(&u);
    if (!m || !o)
        return false;
    if (dev_.profile().paste_fits)
        return true;
    const bool signal = o->type().value() == out_type_definition::signal;
    if (m->is_sound())
        return signal && o->signal().value() == signal_type_definition::sound;
    if (m->is_lamp())
        return signal;
    return true;
}

// Fills the panel alone; the model changes when the item is applied. The copy takes the place of
// the selected output, so the number of its source is not carried over.
void outputs_editor::paste(const unit& u)
{
    const output* m = model_output(selected_key());
    const auto* o = dynamic_cast<const output*>(&u);
    if (!m || !o)
        return;
    output shown(*o);
    shown.set_num(m->mod_num(), m->num(), dev_.profile().outputs_layout);
    // Brings the copy to a kind the place can hold. A PWM output pasted on the sound output
    // becomes a signal output with the sound signal; a copy with the sound signal pasted on a lamp
    // gets light instead.
    if (dev_.profile().paste_fits && (m->is_sound() || m->is_lamp())) {
        shown.set_type(out_type_definition::signal);
        if (m->is_sound())
            shown.set_signal(signal_type_definition::sound);
        else if (shown.signal().value() == signal_type_definition::sound)
            shown.set_signal(signal_type_definition::light);
    }
    show_output(shown);
    // show_output set the unit to the local copy, which ends with this call, so the unit is set
    // back to the output in the model.
    unit_.set_unit(m);
}

bool outputs_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason)
{
    if (fields_.slots.on_event(he, cmd, model_output(current_key()), [this](unsigned i) { edit_output_logic(i); }))
        return true;
    if (fields_.on_kind_change(he, cmd)) {
        if (he == fields_.type) {
            // keep_blocks and the rewording below both need the old kind, so words_type_ is
            // replaced after them. Replaced earlier, the conversion would run from the new kind to
            // itself and leave the old limit words in the texts.
            if (const output* m = model_output(current_key()))
                fields_.keep_blocks(*m, words_type_);
            const unsigned kind = fields_.kind();
            for (unsigned i = 0; i < output::MAX_FLM; ++i) {
                const hl::element& text = fields_.slots[i].formula;
                set_control_value(text, hl::value(swap_limit_words(field_text(text), words_type_, kind)));
            }
            words_type_ = kind;
        }
        update_states();
        return true;
    }
    return list_editor::on_event(he, target, cmd, reason);
}

} // namespace kit::family42
