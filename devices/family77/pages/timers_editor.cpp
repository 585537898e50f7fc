/*
 * Edits the timers of a device through a list and a detail panel, with the device-specific parts
 * supplied by a profile of functions. Selecting an item copies the stored timer into the controls;
 * applying reads the controls into a new timer and overwrites the stored one, keeping its number.
 * Copying and comparing use that same reading, while pasting only fills the panel. List keys are
 * timer indices, and index_of checks them before the model is touched.
 */
#include "family77/pages/timers_editor.hpp"

#include "common/device.hpp"
#include "editors/delay_fields.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

namespace kit::family77 {

namespace {

// A check box or a "true"/"false" choice: true only for boolean true.
bool is_true(const hl::element& e)
{
    const hl::value v = control_value(e);
    return v.is_bool() ? v.get(false) : v.is_string() && v.to_string() == L"true";
}

} // namespace

// The profile is held by reference and must outlive the editor. The enumeration lists are filled
// here once, whereas the channels depend on the device and are refilled with the timer list.
timers_editor::timers_editor(::device& dev, const hl::element& root, const timers_page_profile& profile)
    : list_editor(root, ".expl", ".view"), dev_(dev), profile_(profile), unit_(root, nullptr)
{
    const hl::element panel = panel_.find_first(".editor");
    force_display_ = panel.find_first("[name='force_display']");
    type_ = panel.find_first("[name='type']");
    chnum_ = panel.find_first("[name='chnum']");
    chlim_ = panel.find_first("[name='chlim']");
    len_val_ = panel.find_first("[name='len_val']");
    len_sc_ = panel.find_first("[name='len_sc']");
    front_ = panel.find_first("[name='front']");
    set_enum_options(timer_type_definition::all(), type_);
    set_enum_options(family42::limit_definition::all(), chlim_);
    // These two handlers bring selection changes of the scale and the channel to on_event.
    len_sc_.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    chnum_.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    attach_input_behavior(len_val_);
}

timers_editor::~timers_editor()
{
    // The elements hold a raw pointer to this editor, so it must be withdrawn before the editor
    // goes.
    chnum_.detach_event_handler(this);
    len_sc_.detach_event_handler(this);
}

// Accepts integers from 0 to MAX_TIMERS - 1: with ten timers 9 is valid, while 10, a negative
// number or a non-integer key gives -1.
int timers_editor::index_of(const hl::value& key)
{
    if (!key.is_int())
        return -1;
    const int i = key.get(-1);
    return i >= 0 && unsigned(i) < timer_list::MAX_TIMERS ? i : -1;
}

void timers_editor::show_report()
{
    show_unit_report(view_, dev_, profile_.timers(dev_));
}

void timers_editor::fill_channels()
{
    // The options belong in the popup child where the control has one, otherwise in the control
    // itself. Clearing first keeps a refill from doubling them.
    hl::element list = chnum_;
    for (unsigned i = 0, n = list.children_count(); i < n; ++i)
        if (hl::element c = list.child(i); c.get_element_type() == "popup")
            list = c;
    list.clear();
    profile_.fill_channels(list, dev_);
}

void timers_editor::fill_list()
{
    fill_channels();
    hl::element(nav_).clear();
    const timer_list& timers = profile_.timers(dev_);
    // The option value is the index, which index_of and update_item_option rely on to find the
    // timer again.
    for (unsigned i = 0; i < timers.size(); ++i)
        append_option(nav_, timers[i].name(), int(i), timers[i].is_enabled(), false);
}

bool timers_editor::has_item(const hl::value& key)
{
    return index_of(key) >= 0;
}

void timers_editor::show_timer(const timer& t)
{
    unit_.set_unit(&t);
    unit_.set_enabled(t.is_enabled());
    set_checked(force_display_, t.is_force_display());
    set_control_value(type_, hl::value(int(t.type().value())));
    // The name is passed along so that a stored channel the list does not offer can still be
    // shown.
    set_select_value(chnum_, int(t.chnum()), profile_.channel_name(t.chnum()));
    set_control_value(chlim_, hl::value(int(t.chlim().value())));
    show_delay(len_val_, len_sc_, t.len());
    set_control_value(front_, hl::value(t.front() ? L"true" : L"false"));
    // Must come last, since it reads back the channel, duration and scale just set.
    update_states();
}

bool timers_editor::show_item(const hl::value& key)
{
    return run_or_show([&] {
        if (const int i = index_of(key); i >= 0)
            show_timer(profile_.timers(dev_)[unsigned(i)]);
    });
}

timer timers_editor::read_timer() const
{
    timer t;
    t.set_num(unsigned(-1));
    t.set_enabled(unit_.is_enabled());
    t.set_force_display(is_true(force_display_));
    t.set_type(read_enum<timer_type_definition>(type_));
    // A negative reading becomes channel 0; converted directly, -1 would turn into a huge unsigned
    // id.
    t.set_chnum(unsigned(std::max(0, get_int_value(chnum_))));
    t.set_chlim(read_enum<family42::limit_definition>(chlim_));
    t.set_len(read_delay(len_val_, len_sc_));
    t.set_front(is_true(front_));
    return t;
}

bool timers_editor::apply_item(const hl::value& key)
{
    const int i = index_of(key);
    // Without a timer there is nothing to apply, and that counts as success.
    if (i < 0)
        return true;
    return run_or_show([&] {
        timer& stored = profile_.timers(dev_)[unsigned(i)];
        // read_timer gives the number -1, so the stored one is saved and restored. record_key
        // builds its key from it, and a lost number would leave the timer's report records without
        // a list item.
        const unsigned num = stored.num();
        stored = read_timer();
        stored.set_num(num);
    });
}

void timers_editor::update_item_option(const hl::value& key)
{
    const int i = index_of(key);
    if (i < 0)
        return;
    if (hl::element option = nav_.find_first("option[value='" + std::to_string(i) + "']"))
        option.set_attribute("active", profile_.timers(dev_)[unsigned(i)].is_enabled() ? L"" : nullptr);
}

// The number doubles as the list key, so it has to agree with the timer's index. A record from any
// other source gets an empty value.
hl::value timers_editor::record_key(const record& r)
{
    const auto* t = dynamic_cast<const timer*>(r.source());
    return t ? hl::value(int(t->num())) : hl::value();
}

hl::element timers_editor::record_field(const record& r)
{
    return r.cause() == 1 ? chnum_ : hl::element();
}

void timers_editor::update_states()
{
    const hl::element chosen = hl::element(chnum_).find_first("option:current");
    // Disabled only when the current option carries "dsc"; with no current option the set point
    // list stays enabled.
    enable(chlim_, !(chosen && chosen.has_attribute("dsc")));
    enable(force_display_, !profile_.is_box(dev_));
    show_delay(len_val_, len_sc_, read_delay(len_val_, len_sc_));
}

bool timers_editor::is_modified()
{
    const int i = index_of(selected_key());
    // With no timer selected there is nothing to compare, so the page counts as unmodified.
    if (i < 0)
        return false;
    return !(read_timer() == profile_.timers(dev_)[unsigned(i)]);
}

bool timers_editor::can_copy()
{
    return index_of(selected_key()) >= 0;
}

std::unique_ptr<unit> timers_editor::copy()
{
    return std::make_unique<timer>(read_timer());
}

bool timers_editor::can_paste(const unit& u)
{
    return dynamic_cast<const timer*>(&u) != nullptr;
}

void timers_editor::paste(const unit& u)
{
    const int i = index_of(selected_key());
    // When pasted_as yields nothing, the panel stays as it was.
    if (const auto shown = pasted_as<timer>(u, i))
        show_timer(*shown);
}

bool timers_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason)
{
    // Only the scale and channel lists are handled here; every other event goes on to list_editor.
    if (cmd == hl::SELECT_SELECTION_CHANGED && (target == len_sc_ || target == chnum_)) {
        update_states();
        if (target == chnum_)
            hl::element(chnum_).remove_attribute("value");
        return true;
    }
    return list_editor::on_event(he, target, cmd, reason);
}

} // namespace kit::family77
