/*
 * Lists the outputs of a device and edits the selected one in a panel of controls. A list key
 * holds a channel number, which model_output turns into an output of the device. Values travel
 * from there through show_output into the controls, and back through read_output into
 * channel::set_out when the item is applied. Copying, pasting and the logic dialog work on the
 * panel, so pasted or dialog values reach the device with the next apply. The set-point words in
 * the slot texts depend on the kind of output, so words_type_ must stay in step with those texts.
 */
#include "outputs_editor.hpp"

#include "channel.hpp"
#include "common/error_display.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "korda77.hpp"
#include "out_dialogs.hpp"
#include "platform/win/ui.hpp"
#include "widgets/number_field.hpp"

#include <algorithm>

namespace korda77 {

namespace {

bool is_block(unsigned kind)
{
    return kind == out_type_definition::block;
}

} // namespace

// The cast to a reference throws std::bad_cast for a device of another type. front_confirm_ is
// searched inside fields_.dout, so fields_ must stay declared before it in the class.
outputs_editor::outputs_editor(::device& dev, const hl::element& root)
    : list_editor(root, ".expl", ".view"),
      dev_(dynamic_cast<korda77&>(dev)),
      unit_(root),
      fields_(root),
      dtype_(root.find_first("[name='dtype']")),
      pos_(root.find_first("[name='pos']")),
      front_confirm_(fields_.dout.find_first("[name='front_confirm']"))
{
    set_enum_options(out_type_definition::all(), fields_.type);
    for (hl::element e : fields_.listened())
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
}

outputs_editor::~outputs_editor()
{
    // offer_stops attaches this editor to the stop list, so that handler is taken off here as
    // well.
    fields_.stop.detach_event_handler(this);
    for (hl::element e : fields_.listened())
        e.detach_event_handler(this);
}

// Gives null for a key that is not an integer, a channel that is not an output and an index past
// the end. With box mounting it also rejects the outputs before pure_outs_start, the same bound
// fill_list starts from. The result points into the device, so it shows later changes to the
// model.
output* outputs_editor::model_output(const hl::value& key) const
{
    if (!key.is_int())
        return nullptr;
    const channel ch(key.get(-1));
    const auto n = ch.output_index(dev_);
    outputs& outs = dev_.outs();
    if (!n || *n >= outs.size())
        return nullptr;
    if (dev_.mod().mount() == mount_type_definition::box && *n < outputs::pure_outs_start(dev_.mod().case_kind()))
        return nullptr;
    return &outs[*n];
}

void outputs_editor::show_report()
{
    show_unit_report(view_, dev_, dev_.outs());
}

void outputs_editor::fill_list()
{
    hl::element(nav_).clear();
    const outputs& outs = dev_.outs();
    const unsigned first =
        dev_.mod().mount() == mount_type_definition::box ? outputs::pure_outs_start(dev_.mod().case_kind()) : 0;
    for (unsigned n = first; n < outs.size(); ++n)
        append_option(nav_, outs[n].name(), channel(outs[n]).number(), outs[n].is_enabled(), false);
    // With false, the firmware alone decides on the permanent stop until show_output asks again
    // for the output it shows.
    offer_stops(false);
}

// "Постоянный" only with firmware 3.05, or while an output that holds it (a controller's) is shown,
// so that looking keeps it.
void outputs_editor::offer_stops(bool held_permanent)
{
    const bool offered = dev_.mod().ver() == v3_05 || held_permanent;
    // An empty list also counts as not listing the option, so the first call goes on to fill it.
    const bool listed = bool(fields_.stop.find_first("option[value='3']"));
    if (listed && offered)
        return;
    // The handler is off during the refill, so a selection event raised by it is not taken for a
    // change by the user.
    fields_.stop.detach_event_handler(this);
    set_enum_options(stop_type_definition::all(), fields_.stop);
    fields_.stop.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    if (!offered)
        for (hl::element o : fields_.stop.find_all("option[value='3']"))
            o.destroy();
}

bool outputs_editor::has_item(const hl::value& key)
{
    return model_output(key) != nullptr;
}

// Takes its values from the argument and not from the model, because paste and the logic dialog
// pass outputs that are not stored yet.
void outputs_editor::show_output(const output& o)
{
    show_block(dtype_, true);
    show_block(fields_.dout, true);
    unit_.set_unit(&o);
    in_use_ = o.is_enabled();
    set_control_value(pos_, hl::value(o.is_pure() ? o.posit() : o.name()));
    // The option for a permanent stop has to be in the list before show_values can select it.
    offer_stops(o.stop().value() == stop_type_definition::permanent);
    fields_.show_values(o);
    set_checked(front_confirm_, o.is_front_confirm());
    // The slot texts are now written for this output's kind; on_event converts them from here when
    // the kind changes.
    words_type_ = unsigned(o.type().value());
    update_states();
}

// Number and case type come from the model, because the panel has no control for them, and they
// are set before is_pure is asked. Without a current output the number falls back to 0 and the
// case type to its default.
output outputs_editor::read_output(const output* kept) const
{
    output o;
    const output* m = model_output(current_key());
    o.set_num(m ? m->num() : 0);
    o.set_dev_case_type(m ? m->dev_case_type() : case_type());
    // For an output that is not pure, show_output puts the name into this control, so it must not
    // be read back as a position text.
    if (o.is_pure())
        o.set_posit(field_text(pos_));
    fields_.read(o, kept);
    o.set_front_confirm(is_checked(front_confirm_));
    return o;
}

void outputs_editor::update_states()
{
    const output* m = model_output(selected_key());
    if (!m)
        return;
    // The number alone tells the sort of output: below lamps it is a lamp, equal to lamps the
    // sound output, above it a pure output. If lamps were 8, then 0 to 7 would be lamps, 8 the
    // sound output, and the position and type could be edited from 9 on.
    const unsigned n = m->num(), lamps = outputs::lamps_count(m->dev_case_type());
    const unsigned kind = fields_.kind();
    const int sig = int_value(fields_.signal, 0);
    const bool box = dev_.mod().mount() == mount_type_definition::box;
    enable(pos_, n > lamps);
    enable(fields_.type, n > lamps);
    enable(fields_.signal, n != lamps);
    // An empty string sets the attribute and null removes it, so a lamp cannot choose sound while
    // a pure output can.
    if (hl::element sound = fields_.signal.find_first("option[value='1']"))
        sound.set_attribute("disabled", n < lamps ? L"" : nullptr);
    enable(fields_.butt, sig == signal_type_definition::control);
    enable(fields_.stop, sig == signal_type_definition::control);
    enable(front_confirm_, sig == signal_type_definition::sound && n != lamps && !box);
    // Runs before the is_memblock line, so the box rule there has the last word.
    fields_.update_states();
    enable(fields_.is_memblock, kind == out_type_definition::block && !box);
    if (hl::element current = nav_.find_first("option:current"))
        current.set_attribute("active", in_use_ ? L"" : nullptr);
}

void outputs_editor::edit_output_logic(unsigned i)
{
    if (const output* m = model_output(current_key()))
        fields_.edit_slot<out_algo_editor, out_formula_editor>(
            i, dev_, *m, words_type_, unit_, [this] { return read_output(); },
            [this](const output& o) { show_output(o); });
}

bool outputs_editor::apply_item(const hl::value& key)
{
    const output* m = model_output(key);
    if (!m)
        return true;
    return run_or_show([&] {
        // A condition refused leaves the model's; every other field typed is stored.
        channel(key.get(0)).set_out(dev_, read_output(m));
        // The output is looked up again to pass on its state after set_out.
        fields_.slots.refuse_held(key, *model_output(key));
    });
}

bool outputs_editor::show_item(const hl::value& key)
{
    const output* m = model_output(key);
    if (!m) {
        unit_.set_unit(nullptr);
        return true;
    }
    return run_or_show([&] {
        show_output(*m);
        // Comes after show_output, so that what it puts in the slots is not overwritten by the
        // model's values.
        fields_.slots.show_held(key, *m);
    });
}

void outputs_editor::update_item_option(const hl::value& key)
{
    const output* m = model_output(key);
    if (!m)
        return;
    if (hl::element option = nav_.find_first("option[value='" + std::to_string(key.get(0)) + "']"))
        option.set_attribute("active", m->is_enabled() ? L"" : nullptr);
}

hl::value outputs_editor::record_key(const record& r)
{
    if (const auto* o = dynamic_cast<const output*>(r.source()))
        return hl::value(channel(*o).number());
    return {};
}

// Two causes lead to each slot: 0 and 3 to the first, 1 and 4 to the second. An unlisted cause
// gives an empty element.
hl::element outputs_editor::record_field(const record& r)
{
    switch (r.cause()) {
    case 0:
    case 3: return fields_.slots[0].formula;
    case 1:
    case 4: return fields_.slots[1].formula;
    case output::BUTT_CAUSE: return fields_.butt;
    default: return {};
    }
}

bool outputs_editor::is_modified()
{
    const output* m = model_output(selected_key());
    // read_output takes its place from the current key; without an output there it would compare
    // an output numbered 0.
    if (!m || !model_output(current_key()))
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
    return model_output(selected_key()) != nullptr;
}

std::unique_ptr<unit> outputs_editor::copy()
{
    // Copies what the panel shows, edits not yet applied included; a text that does not parse
    // throws.
    return std::make_unique<output>(read_output());
}

bool outputs_editor::can_paste(const unit& u)
{
    return dynamic_cast<const output*>(&u) && model_output(selected_key());
}

void outputs_editor::paste(const unit& u)
{
    const output* m = model_output(selected_key());
    const auto* pasted = dynamic_cast<const output*>(&u);
    if (!m || !pasted)
        return;
    // The pasted settings at this output's place: its name and whether it has a position text.
    output shown(*m);
    shown.set_num(m->num());
    shown = *pasted;
    const unsigned lamps = outputs::lamps_count(m->dev_case_type());
    // The sound output is forced to the sound signal. A lamp keeps the pasted signal unless that
    // is sound, which becomes light.
    if (m->num() == lamps) {
        shown.set_type(out_type(out_type_definition::signal));
        shown.set_signal(signal_type(signal_type_definition::sound));
    } else if (m->num() < lamps) {
        shown.set_type(out_type(out_type_definition::signal));
        if (shown.signal().value() == signal_type_definition::sound)
            shown.set_signal(signal_type(signal_type_definition::light));
    }
    show_output(shown);
    // show_output left unit_ with the local output, which ends with this function, so it is set
    // back to the one in the model.
    unit_.set_unit(m);
}

bool outputs_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason)
{
    // A text that does not parse in the new type keeps the type it is written in.
    for (unsigned i = 0; i < output::MAX_FLM; ++i)
        if (cmd == hl::SELECT_SELECTION_CHANGED && he == fields_.slots[i].br_type) {
            // A list without a chosen value counts as kind 0.
            fields_.slots.set_formula_kind(i, unsigned(std::max(0, int_value(he, 0))));
            return true;
        }
    if (fields_.slots.on_event(he, cmd, model_output(current_key()), [this](unsigned i) { edit_output_logic(i); }))
        return true;
    if (fields_.on_kind_change(he, cmd)) {
        if (const output* m = model_output(current_key()))
            fields_.keep_blocks(*m, words_type_);
        // The texts are converted from the old kind's words to the new one's, so words_type_ may
        // change only after the loop. From block to another kind the flags are true and false;
        // between two other kinds both are false.
        const unsigned kind = fields_.kind();
        for (unsigned i = 0; i < output::MAX_FLM; ++i) {
            const hl::element& text = fields_.slots[i].formula;
            set_control_value(text,
                              hl::value(swap_limit_words(field_text(text), is_block(words_type_), is_block(kind))));
        }
        words_type_ = kind;
        update_states();
        return true;
    }
    return list_editor::on_event(he, target, cmd, reason);
}

} // namespace korda77
