/*
 * Moves a trend between the device and the panel and keeps two dependent things current: the
 * lengths offered, which follow from the sampling period, and the memory figure, which follows
 * from the trends together. show_trend fills the fields, read_trend builds a trend from them, and
 * update_mem_usage uses the latter to count an edit before it is applied. fill_list comes first,
 * as it makes the channel options that show_trend selects from. The kind of the chosen channel
 * decides whether the limits can be edited.
 */
#include "family46/pages/trends_editor.hpp"

#include "common/error_display.hpp"
#include "editors/channel_options.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family46/family_device.hpp"
#include "family46/pages/page_profile.hpp"
#include "model/analog_input.hpp"
#include "model/channel.hpp"
#include "model/discrete_input.hpp"
#include "model/enums.hpp"
#include "model/real.hpp"
#include "platform/win/ui.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

namespace kit::family46 {

// The three enumerations don't depend on the device, so their options are filled once here; the
// channels do, and are left to fill_list.
trends_editor::trends_editor(family_device& dev, const hl::element& root) : trend_list_editor(root), dev_(dev)
{
    auto field = [this](const char* name) { return panel_.find_first("[name='" + std::string(name) + "']"); };
    enabled_ = field("enabled");
    period_ = field("period");
    length_ = field("length");
    sample_ = field("sample");
    copy_settings_ = panel_.find_first("#copy_settings");
    set_enum_options(trend_period_definition::all(), period_);
    set_enum_options(trend_length_definition::all(), length_);
    set_enum_options(trend_sample_definition::all(), sample_);
    for (hl::element e : {period_, length_, chan_, copy_settings_})
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    for (const hl::element& e : {low_, high_})
        attach_input_behavior(e);
    set_titles();
}

// Has to name the same four elements as the constructor, or one would keep a handler pointing to a
// destroyed editor.
trends_editor::~trends_editor()
{
    for (hl::element e : {copy_settings_, chan_, length_, period_})
        e.detach_event_handler(this);
}

void trends_editor::show_report()
{
    show_unit_report(view_, dev_, dev_.trends());
}

// Replaces the options with the device's present inputs, calculated channels, outputs and external
// channels, so changed names or states appear the next time the list is filled.
void trends_editor::fill_channels()
{
    chan_.set_attribute("novalue", L"text");
    const hl::element list = chan_.find_first("popup");
    hl::element(list).clear();
    add_input_options(list, dev_, 0, false);
    add_calc_options(list, dev_, 0, false);
    add_output_options(list, dev_, 0, false);
    add_extern_options(list, dev_, 0, false);
}

void trends_editor::fill_list()
{
    fill_channels();
    nav_.clear();
    for (unsigned i = 0; i < dev_.trends().size(); ++i)
        append_option(nav_, caption(dev_.trends()[i]), int(i), dev_.trends()[i].is_enabled(), false);
    // At this point the figure is that of the device's own trends; an edit in the panel is counted
    // later by update_mem_usage.
    show_mem_usage(dev_.trends().total_memory_used());
}

unsigned trends_editor::item_count() const
{
    return dev_.trends().size();
}

trend& trends_editor::item(unsigned i) const
{
    return dev_.trends()[i];
}

// The channel and period are set before the calls that read them back from their controls:
// fill_lengths goes by period_, and update_mem_usage by chan_ and, after an edit, by the whole
// panel.
void trends_editor::show_trend(const trend& t)
{
    unit_.set_unit(&t);
    unit_.set_enabled(t.is_enabled());
    set_control_value(pos_, hl::value(t.pos()));
    set_channel_select(chan_, channel(int(t.chan())));
    show_scale(t.sc());
    set_control_value(period_, hl::value(int(checked(t.period()))));
    // The length comes from the trend and not from length_, which still holds the one shown
    // before.
    fill_lengths(t.length());
    keep_length(length_, t.length());
    set_control_value(sample_, hl::value(int(checked(t.sample()))));
    update_mem_usage();
}

// Builds a fresh trend without giving it a number, so the caller has to know which one it stands
// for.
trend trends_editor::read_trend() const
{
    trend t;
    t.set_enabled(unit_.is_enabled());
    t.set_pos(control_value(pos_).get(L""));
    t.set_chan(unsigned(get_int_value(chan_)));
    t.set_sc(scale(read_real(low_), read_real(high_)));
    t.set_period(read_enum<trend_period_definition>(period_));
    t.set_length(read_enum<trend_length_definition>(length_));
    t.set_sample(read_enum<trend_sample_definition>(sample_));
    return t;
}

// The period is taken from the control, not from a trend, so the lengths offered match what the
// user has just chosen.
void trends_editor::fill_lengths(tagged_enum<trend_length_definition> length)
{
    const auto period = enum_of<trend_period_definition>(unsigned(int_value(period_, 0)));
    const auto offered = trend_length_definition::available(period);
    show_lengths(length_, offered, length);
}

// Besides the memory figure this sets whether the limits can be edited: a channel with discrete
// states has no use for a scale.
void trends_editor::update_mem_usage()
{
    const bool dsc = is_dsc_channel(int_value(chan_, -1));
    enable(low_, !dsc);
    enable(high_, !dsc);
    double total = dev_.trends().total_memory_used();
    // The trend shown counts as the panel holds it once the user has touched it.
    if (const int i = index_of(selected_key()); i >= 0 && !untouched())
        total = total - dev_.trends()[unsigned(i)].memory_used() + read_trend().memory_used();
    show_mem_usage(total);
}

// Tells whether a channel yields discrete states. Outputs and discrete inputs do, an external
// channel says so itself, and an analog input does when it is of the current type and has a
// discrete part. The rest, calculated channels included, give false.
bool trends_editor::is_dsc_channel(int c) const
{
    const channel ch(c);
    if (ch.is_out())
        return true;
    if (ch.is_inp()) {
        // A null input needs no check of its own: dynamic_cast of a null pointer gives null, and
        // the result is false.
        const input* in = ch.inp(dev_);
        if (dynamic_cast<const discrete_input*>(in))
            return true;
        const auto* a = dynamic_cast<const analog_input*>(in);
        return a && a->type().value() == analog_input_definition::cur && a->dsc();
    }
    if (ch.is_extrn()) {
        const extern_chan* e = ch.extrn(dev_);
        return e && e->is_dsc();
    }
    return false;
}

// Fills the panel from the channel's own settings and leaves the trend in the device alone. A
// source without a scale changes just the name, so the limits keep their values; a channel that
// matches no branch changes nothing.
void trends_editor::copy_channel_settings(int c)
{
    const channel ch(c);
    // Tried first because such a source gives both name and scale; the input branch below is for
    // inputs that have no scale to offer.
    if (const scaled_input* s = ch.scaled(dev_)) {
        show_copied_text(pos_, s->posit());
        show_scale(s->sc());
    } else if (ch.is_inp() && ch.inp(dev_)) {
        const input* in = ch.inp(dev_);
        const auto* a = dynamic_cast<const analog_input*>(in);
        if (dynamic_cast<const discrete_input*>(in))
            show_copied_text(pos_, in->posit());
        else if (a && a->type().value() == analog_input_definition::cur && a->dsc())
            show_copied_text(pos_, a->dsc()->posit());
    } else if (ch.is_out() && ch.out(dev_)) {
        show_copied_text(pos_, ch.out(dev_)->posit());
    } else if (ch.is_extrn() && ch.extrn(dev_)) {
        show_copied_text(pos_, ch.extrn(dev_)->pos());
        show_scale(ch.extrn(dev_)->sc());
    }
}

bool trends_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason)
{
    if (cmd == hl::SELECT_SELECTION_CHANGED && (he == chan_ || he == period_ || he == length_)) {
        update_mem_usage();
        if (he == chan_) {
            chan_.remove_attribute("value");
            // Computed once more now that the attribute is gone, so the limits and the figure
            // follow what chan_ reports from here on.
            update_mem_usage();
        } else if (he == period_) {
            // The length chosen so far is handed over when the offer is remade for the new period.
            // The memory is counted after that, since the length may have changed with the offer.
            fill_lengths(enum_of<trend_length_definition>(unsigned(int_value(length_, 0))));
            update_mem_usage();
        }
        return true;
    }
    // The click is not consumed: the base editor receives it after the fields are filled.
    if (cmd == hl::BUTTON_CLICK && he == copy_settings_)
        copy_channel_settings(get_int_value(chan_));
    return list_editor::on_event(he, target, cmd, reason);
}

// The tip of enabled_ comes from the page profile of the device, while the rest are the same for
// all devices.
void trends_editor::set_titles()
{
    ::kit::set_titles({
        {enabled_, pages_of(dev_).trend_enabled_title},
        {pos_, L"Задает наименование тренда"},
        {chan_, L"Задает параметр, по значениям (состояниям)\n\rкоторого будет строиться тренд"},
        {period_, L"Задает дискретность опроса выбранного тренда"},
        {length_, L"Определяет длительность запоминания тренда"},
        {sample_,
         L"Определяет алгоритм запоминания значений\n\r(состояний) параметра.\n Запоминается или мгновенное "
         L"значение или\n\rмаксимальное/минимальное/среднее на интервале"},
        {low_, L"Определяет нижний предел\n\rзапоминания выбранного тренда"},
        {high_, L"Определяет верхний предел\n\rзапоминания выбранного тренда"},
        {copy_settings_, L"Копирует наименование, единицу измерения\n\rи\u00A0шкалу из настроек выбранного канала"},
    });
}

} // namespace kit::family46
