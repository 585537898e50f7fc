/*
 * Edits the device's trends and keeps the memory figure current while the user works. show_trend
 * and read_trend carry one trend between model and panel; the select handlers in on_event then
 * refresh what depends on the choice: the enabled fields, the offered lengths and the memory
 * total. The number of trends is the exception to editing in the panel: change_count writes it to
 * the model at once and rebuilds the list. copy_settings fills panel fields from the chosen
 * channel and leaves the model alone.
 */
#include "family53/pages/trends_editor.hpp"

#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family53/analog_input.hpp"
#include "family53/channel.hpp"
#include "family53/discrete_input.hpp"
#include "family53/extern_chans.hpp"
#include "family53/family_device.hpp"
#include "family53/general.hpp"
#include "family53/output_modules.hpp"
#include "family53/pages/channel_options.hpp"
#include "family53/pages/input_options.hpp"
#include "common/device.hpp"
#include "model/real.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <algorithm>

namespace kit::family53 {

namespace {

// Channels whose trend records states, not values.
bool is_discrete_chan(const family_device& dev, const channel& ch)
{
    // The first kind that matches decides: an input, then an external channel, then an output. A
    // channel that is none of these, such as a calculated one, counts as carrying values.
    if (const input* in = ch.inp(dev))
        return is_dsc_input(*in);
    if (const extern_chan* e = ch.extrn(dev))
        return e->is_dsc();
    return ch.is_out();
}

bool is_output_chan(const family_device& dev, const channel& ch)
{
    // An external channel is judged by its own type, so one configured as an output is treated
    // like the device's outputs.
    if (const extern_chan* e = ch.extrn(dev))
        return e->type().value() == extern_chan_type_definition::output;
    return ch.is_out();
}

} // namespace

trends_editor::trends_editor(family_device& dev, const hl::element& root)
    : trend_list_editor(root, ".expl2", false), dev_(dev)
{
    auto field = [this](const char* name) { return panel_.find_first("[name='" + std::string(name) + "']"); };
    max_trends_ = field("max_trends");
    enabled_ = field("enabled");
    eu_ = field("eu");
    period_ = field("period");
    length_ = field("length");
    store_ = field("store");
    sample_ = field("sample");
    copy_settings_ = panel_.find_first("#copy_settings");
    set_enum_options(trend_count_definition::all(), max_trends_);
    set_enum_options(trend_period_definition::all(), period_);
    set_enum_options(trend_length_definition::all(), length_);
    set_enum_options(trend_store_definition::all(), store_);
    set_enum_options(trend_sample_definition::all(), sample_);
    set_titles();
    // These are the controls on_event reacts to. The destructor detaches the same set, since an
    // element that outlives the editor would otherwise call into a destroyed object.
    for (hl::element e : {max_trends_, period_, length_, store_, chan_, copy_settings_})
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    for (const hl::element& e : {low_, high_})
        attach_input_behavior(e);
}

trends_editor::~trends_editor()
{
    for (hl::element e : {copy_settings_, chan_, store_, length_, period_, max_trends_})
        e.detach_event_handler(this);
}

unsigned trends_editor::item_count() const
{
    return dev_.trends().size();
}

trend& trends_editor::item(unsigned i) const
{
    return dev_.trends()[i];
}

hl::element trends_editor::record_field(const record& r)
{
    // The unit's cause is handled here; all other records are left to the base class to place.
    if (r.cause() == trend::EU_CAUSE && dynamic_cast<const trend*>(r.source()))
        return eu_;
    return trend_list_editor::record_field(r);
}

void trends_editor::show_report()
{
    show_unit_report(view_, dynamic_cast<const ::device&>(dev_), dev_.trends());
}

void trends_editor::fill_channels()
{
    chan_.set_attribute("novalue", L"text");
    const hl::element list = options_target(chan_);
    hl::element(list).clear();
    add_input_options(list, dev_, 0, false);
    add_calc_options(list, dev_, 0, false);
    add_output_options(list, dev_, 0, false);
    add_extern_options(list, dev_, 0, false);
}

void trends_editor::fill_list()
{
    // Units and channels are refilled along with the trends because their options are built from
    // the device's current settings.
    fill_units(eu_, dev_);
    fill_channels();
    set_control_value(max_trends_, hl::value(int(dev_.trends().count().value())));
    nav_.clear();
    for (unsigned i = 0; i < item_count(); ++i)
        append_option(nav_, item(i).name(), int(i), item(i).is_enabled(), false);
    // This is the model's total; update_states replaces it with one that includes unsaved edits in
    // the panel.
    show_mem_usage(dev_.trends().total_memory_used());
}

void trends_editor::show_trend(const trend& t)
{
    unit_.set_enabled(t.is_enabled(), false);
    set_control_value(pos_, hl::value(t.pos()));
    set_kept_choice(eu_, int(t.eu()));
    set_channel_select(chan_, channel(int(t.chan())));
    show_scale(t.sc());
    set_control_value(period_, hl::value(int(t.period().value())));
    // The period must already be in its control, because fill_lengths reads it from there to work
    // out which lengths to offer.
    fill_lengths(t.length());
    keep_length(length_, t.length());
    set_control_value(store_, hl::value(int(t.store().value())));
    set_control_value(sample_, hl::value(int(t.sample().value())));
    update_states();
}

trend trends_editor::read_trend() const
{
    trend t;
    t.set_enabled(unit_.is_enabled());
    t.set_pos(field_text(pos_));
    // With no unit chosen, -1 becomes the largest unsigned value; unlike the channel below, it is
    // not clamped to 0, which would select a unit.
    t.set_eu(unsigned(int_value(eu_, -1)));
    t.set_chan(unsigned(std::max(0, get_int_value(chan_))));
    t.set_sc(scale(read_real(low_), read_real(high_)));
    t.set_period(read_enum<trend_period_definition>(period_));
    t.set_length(read_enum<trend_length_definition>(length_));
    t.set_store(read_enum<trend_store_definition>(store_));
    t.set_sample(read_enum<trend_sample_definition>(sample_));
    return t;
}

void trends_editor::fill_lengths(tagged_enum<trend_length_definition> length)
{
    // Period and count are taken from the controls, not the model, so the offer follows choices
    // not yet applied. The length passed in is handed on with the offered ones.
    const auto period = enum_of<trend_period_definition>(unsigned(std::max(0, int_value(period_, 0))));
    const auto count = enum_of<trend_count_definition>(unsigned(std::max(0, int_value(max_trends_, 0))));
    const auto offered = trend_length_definition::available(period, count);
    show_lengths(length_, offered, length);
}

void trends_editor::update_states()
{
    const channel ch(get_int_value(chan_));
    const bool dsc = is_discrete_chan(dev_, ch);
    // A discrete channel records states, so limits, storage condition and sampling have no meaning
    // for it. The unit stays editable for a discrete input and is disabled only for outputs.
    for (const hl::element& e : {low_, high_, store_, sample_})
        enable(e, !dsc);
    enable(eu_, !is_output_chan(dev_, ch));
    // Starts from the model's total and swaps the stored size of the shown trend for the panel's.
    // With a total of 500, a stored size of 40 and an edited size of 60, the figure shown is 500 -
    // 40 + 60 = 520.
    double total = dev_.trends().total_memory_used();
    // The trend shown counts as the panel holds it once the user has touched it.
    if (const int i = index_of(current_key()); i >= 0 && !untouched())
        total = total - dev_.trends()[unsigned(i)].memory_used() + read_trend().memory_used();
    show_mem_usage(total);
}

// Applies the new count to the model immediately, then restores the selection if the shown trend
// still exists. The order matters: edits are saved first, because rebuilding the list and showing
// the item again would overwrite them.
void trends_editor::change_count()
{
    const hl::value key = current_key();
    const int shown = key.is_int() ? key.get(0) : -1;
    const int count = std::min(int(trend_list::MAX_TRENDS), int_value(max_trends_, 0));
    // Edits are kept only for a trend that survives the change. With trend index 5 shown, a count
    // of 8 applies it, while a count of 4 drops it together with its edits.
    if (shown >= 0 && shown < count)
        apply_item(key);
    const auto chosen = enum_of<trend_count_definition>(unsigned(std::max(0, count)));
    // Compared before set_count, as afterwards the two would be equal. The flag is only ever
    // raised here: changing the count and then changing it back leaves it true.
    count_changed_ = count_changed_ || !(chosen == dev_.trends().count());
    dev_.trends().set_count(chosen);
    fill_list();
    if (index_of(key) >= 0) {
        set_control_value(nav_, key);
        show_item(key);
    } else {
        // The shown trend is gone, so the selection, the remembered key and the unit are all
        // cleared; otherwise the panel would still refer to an index past the end.
        set_control_value(nav_, hl::value());
        forget_current();
        unit_.set_unit(nullptr);
    }
}

void trends_editor::copy_settings(int chan)
{
    const channel ch(chan);
    // The order of the tests decides what is copied. A scaled channel gives name, unit and scale;
    // a discrete input name and unit; an output only its name; an external channel all three. A
    // channel matching none of them leaves the panel as it is.
    if (const scaled_input* s = ch.scaled(dev_)) {
        show_copied_text(pos_, s->posit());
        set_kept_choice(eu_, int(s->eu()));
        show_scale(s->sc());
    } else if (const input* in = ch.inp(dev_); in && is_dsc_input(*in)) {
        // An analog input used as a discrete one may hold a separate discrete description; its
        // name and unit are then taken instead of the analog input's own.
        const auto* a = dynamic_cast<const analog_input*>(in);
        const input& named = a && a->dsc() ? *a->dsc() : *in;
        show_copied_text(pos_, named.posit());
        set_kept_choice(eu_, int(named.eu()));
    } else if (const output* o = ch.out(dev_)) {
        show_copied_text(pos_, o->posit());
    } else if (const extern_chan* e = ch.extrn(dev_)) {
        show_copied_text(pos_, e->pos());
        set_kept_choice(eu_, int(e->eu()));
        show_scale(e->sc());
    }
}

bool trends_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason)
{
    // Unlike the handled selects below, the click is still passed to the base handler after the
    // copy.
    if (cmd == hl::BUTTON_CLICK && he == copy_settings_) {
        copy_settings(get_int_value(chan_));
        return list_editor::on_event(he, target, cmd, reason);
    }
    if (cmd == hl::SELECT_SELECTION_CHANGED) {
        if (he == max_trends_) {
            change_count();
            return true;
        }
        if (he == chan_) {
            update_states();
            chan_.remove_attribute("value");
            return true;
        }
        // The length is read from its control before fill_lengths rebuilds the options. The second
        // update_states is needed because the rebuilt list can change the selected length, and
        // with it the memory total.
        if (he == period_) {
            update_states();
            fill_lengths(enum_of<trend_length_definition>(unsigned(std::max(0, int_value(length_, 0)))));
            update_states();
            return true;
        }
        if (he == length_ || he == store_) {
            update_states();
            return true;
        }
    }
    return list_editor::on_event(he, target, cmd, reason);
}

void trends_editor::set_titles()
{
    ::kit::set_titles({
        {max_trends_, L"Задает общее количество\n\rхранимых трендов"},
        {pos_, L"Задает наименование тренда"},
        {eu_, L"Задает единицу измерения тренда.\n\rДополнительные единицы задаются\n\rв общих настройках"},
        {chan_,
         L"Задает канал, значения (состояния) которого\n\rзаписываются в тренд. Дискретный вход,\n\rдискретный "
         L"внешний канал, дискретный выход\n\rили внешний канал-выход делают недоступными\n\rпределы, хранение и "
         L"алгоритм запоминания;\n\rвыход - и единицу измерения"},
        {period_, L"Задает дискретность опроса выбранного тренда"},
        {length_, L"Определяет длительность запоминания тренда"},
        {store_,
         L"Задает, когда тренд записывается: всегда\n\rили только пока канал находится в\n\rпредупредительной "
         L"или аварийной зоне"},
        {sample_,
         L"Определяет алгоритм запоминания значений:\n\rпоследнее, минимальное, максимальное или\n\rсреднее из "
         L"значений, снимаемых 10 раз в секунду"},
        {low_, L"Определяет нижний предел\n\rзапоминания выбранного тренда"},
        {high_, L"Определяет верхний предел\n\rзапоминания выбранного тренда"},
        {copy_settings_, L"Копирует наименование, единицу измерения\n\rи шкалу из настроек выбранного канала"},
    });
}

} // namespace kit::family53
