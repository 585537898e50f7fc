/*
 * Runs the trends page: it moves one trend at a time between the panel and the device's trend
 * list, and keeps the derived parts of the panel in line with what the user picks. show_trend()
 * fills the controls and read_trend() builds a trend from them, while the inherited list editor
 * drives the selection. The channel decides which fields are enabled, and the period and trend
 * count decide which lengths are offered. The trend count is the exception to editing a copy:
 * change_count() puts it into the device at once, and written_ remembers that until is_modified()
 * reports it or commit() clears it.
 */
#include "family42/pages/trends_editor.hpp"

#include "common/device.hpp"
#include "editors/enum_options.hpp"
#include "editors/loop_fields.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family42/analog_input.hpp"
#include "family42/channel.hpp"
#include "family42/device_model.hpp"
#include "family42/general.hpp"
#include "family42/outputs.hpp"
#include "family42/pages/channel_options.hpp"
#include "family42/profile.hpp"
#include "model/control_enums.hpp"
#include "model/real.hpp"
#include "widgets/behaviors.hpp"
#include "platform/sys/utf8.hpp"
#include "widgets/number_field.hpp"

#include <algorithm>
#include <boost/format.hpp>
#include <cmath>
#include <utility>

namespace kit::family42 {

namespace {

// A percent field as a whole number; -1 when it holds none.
float read_percent(const hl::element& e)
{
    // The fraction is cut, not rounded: 99.7 reads as 99. The -1 for an empty field lies outside
    // 0..100, so it stays distinct from a real 0.
    const hl::value v = control_value(e);
    return v.is_int() || v.is_float() ? float(std::trunc(v.get(0.0))) : -1.f;
}

} // namespace

trends_editor::trends_editor(::device& dev, const hl::element& root)
    : trend_list_editor(root, ".expl2", false), device_(dev), dev_(model_of(dev))
{
    auto field = [this](const char* name) { return panel_.find_first("[name='" + std::string(name) + "']"); };
    max_trends_ = field("max_trends");
    eu_ = field("eu");
    period_ = field("period");
    length_ = field("length");
    const hl::element disp = panel_.find_first("fieldset[name='disp_lim']");
    disp_low_ = disp.find_first("[name='low']");
    disp_high_ = disp.find_first("[name='high']");
    low_val_ = disp.find_first("[name='low_val']");
    high_val_ = disp.find_first("[name='high_val']");
    write_use_ = field("write_use");
    copy_settings_ = panel_.find_first("#copy_settings");
    set_enum_options(trend_count_definition::all(), max_trends_);
    // A list of as many trends as the controller keeps has no count to choose.
    if (max_trends_ && !dev_.profile().trend_count_set)
        show_block(max_trends_.parent(), false);
    set_enum_options(trend_period_definition::all(), period_);
    set_enum_options(trend_length_definition::all(), length_);
    for (hl::element e : listened())
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    for (const hl::element& e : {low_, high_, disp_low_, disp_high_})
        attach_input_behavior(e);
}

trends_editor::~trends_editor()
{
    for (hl::element e : listened())
        e.detach_event_handler(this);
}

std::vector<hl::element> trends_editor::listened() const
{
    // The constructor attaches and the destructor detaches over this one list, so an element added
    // here is covered by both.
    return {low_, high_, disp_low_, disp_high_, max_trends_, period_, length_, chan_, copy_settings_};
}

unsigned trends_editor::item_count() const
{
    return dev_.trends().size();
}

trend& trends_editor::item(unsigned i) const
{
    return dev_.trends()[i];
}

bool trends_editor::is_modified()
{
    // Reported once.
    if (std::exchange(written_, false))
        return true;
    return trend_list_editor::is_modified();
}

void trends_editor::commit()
{
    written_ = false;
    trend_list_editor::commit();
}

void trends_editor::show_report()
{
    show_unit_report(view_, device_, dev_.trends());
}

void trends_editor::fill_channels()
{
    const hl::element list = options_of(chan_);
    // Clearing goes through a copy of the handle because list is const; both refer to the same
    // element of the page.
    hl::element(list).clear();
    add_input_options(list, dev_, 0, is_analog_channel);
    add_calc_options(list, dev_, 0);
    add_regulator_options(list, dev_, 0);
}

void trends_editor::fill_list()
{
    hl::element units = options_of(eu_);
    units.clear();
    for (unsigned i = 0; i < general::MAX_EU; ++i)
        append_enum_option(units, int(i), dev_.gen().eu(i).c_str());
    // The units come from the general settings, so they are rebuilt with the list and pick up
    // names changed there.
    finish_enum_options(eu_, general::MAX_EU);
    fill_channels();
    set_int(max_trends_, int(dev_.trends().size()));
    nav_.clear();
    for (unsigned i = 0; i < item_count(); ++i)
        append_option(nav_, item(i).name(), int(i), item(i).is_enabled(), false);
    show_mem_usage(dev_.trends().total_memory_used());
}

hl::element trends_editor::record_field(const record& r)
{
    // Records of other sources have no field on this page.
    if (!dynamic_cast<const trend*>(r.source()))
        return {};
    // Without the display-range rule the length is cause 4 and no cause leads to the display limits.
    if (!dev_.profile().checks_display_range && r.cause() >= 4)
        return r.cause() == 4 ? length_ : hl::element();
    if (r.cause() == eu_cause)
        return eu_;
    // These numbers hold where the display range is checked: the two display limits take causes 4
    // and 5 and push the length to 6.
    switch (r.cause()) {
    case 4: return disp_low_;
    case 5: return disp_high_;
    case 6: return length_;
    default: return trend_list_editor::record_field(r);
    }
}

// The order matters. fill_lengths() reads the period control, so the period is set before it, and
// show_trend_values() and update_states() compute from the controls, so they come last.
void trends_editor::show_trend(const trend& t)
{
    unit_.set_enabled(t.is_enabled(), false);
    set_control_value(pos_, hl::value(t.pos()));
    set_kept_choice(eu_, int(t.eu()));
    set_select_value(chan_, int(t.chan()), channel(int(t.chan()), dev_.profile().channels).global_name());
    show_scale(t.sc());
    set_int(disp_low_, int(rounded(float(t.disp_sc().low()))));
    set_int(disp_high_, int(rounded(float(t.disp_sc().high()))));
    set_checked(write_use_, t.use_on_write());
    set_int(period_, int(t.period().value()));
    fill_lengths(t.length());
    keep_length(length_, t.length());
    show_trend_values();
    update_states();
}

trend trends_editor::read_trend() const
{
    trend t;
    t.set_enabled(unit_.is_enabled());
    t.set_pos(field_text(pos_));
    // With no unit chosen the -1 becomes the largest unsigned number, so it is not mistaken for
    // unit 0; a missing channel, by contrast, falls back to 0 on the next line.
    t.set_eu(unsigned(int_value(eu_, -1)));
    t.set_chan(unsigned(std::max(0, get_int_value(chan_))));
    t.set_sc(scale(read_real(low_), read_real(high_)));
    t.set_disp_sc(scale(read_percent(disp_low_), read_percent(disp_high_)));
    t.set_use_on_write(is_checked(write_use_));
    t.set_period(read_enum<trend_period_definition>(period_));
    t.set_length(read_enum<trend_length_definition>(length_));
    return t;
}

void trends_editor::fill_lengths(trend_length length)
{
    const unsigned period = unsigned(std::max(0, int_value(period_, 0)));
    // Where the count is fixed its control is hidden, so the number comes from the trend list
    // instead. Negative readings are raised to 0 before the conversion to unsigned.
    const unsigned count = dev_.profile().trend_count_set ? unsigned(std::max(0, int_value(max_trends_, 0)))
                                                          : unsigned(dev_.trends().count().value());
    show_lengths(length_, trend_length_definition::available(period, count), length);
}

void trends_editor::show_trend_values()
{
    // Shows what the display percentages mean in the trend's own units. With a scale of -50 to
    // 150, a field of 25 gives -50 + 200 * 25 / 100, shown as 0.00. An empty percent field reads
    // as -1 and is raised to 0, so it shows the low limit.
    const double low = rounded(read_real(low_)), high = rounded(read_real(high_));
    for (const auto& [field, span] : {std::pair{disp_low_, low_val_}, {disp_high_, high_val_}}) {
        const float p = std::max(0.f, read_percent(field));
        hl::element(span).set_text(
            platform::sys::utf8_to_wide((boost::format("%.2f") % (low + (high - low) * p / 100)).str()));
    }
}

void trends_editor::update_states()
{
    const channel ch(get_int_value(chan_), dev_.profile().channels);
    const bool dsc = ch.is_dsc(dev_);
    // Without a front panel nothing is shown: no display limits.
    const bool panel = !dev_.in_cabinet();
    // A discrete channel has no scale to edit, so its limits and the values computed from them are
    // disabled.
    for (const hl::element& e : {low_, high_})
        enable(e, !dsc);
    for (const hl::element& e : {low_val_, high_val_})
        enable(e, !dsc && panel);
    if (dev_.profile().image && dev_.profile().image->mount)
        for (const hl::element& e : {disp_low_, disp_high_, write_use_})
            enable(e, panel);
    enable(eu_, !ch.is_out());
    double total = dev_.trends().total_memory_used();
    // The trend shown counts as the panel holds it once the user has touched it.
    if (const int i = index_of(current_key()); i >= 0 && !untouched())
        total = total - dev_.trends()[unsigned(i)].memory_used() + read_trend().memory_used();
    show_mem_usage(total);
}

void trends_editor::change_count()
{
    // The key is taken first, because the list is rebuilt below and the selection has to be found
    // again in it.
    const hl::value key = current_key();
    const int count = std::min(int(trend_list::MAX_TRENDS), int_value(max_trends_, 0));
    // Compared before set_count(), after which the sizes would no longer differ.
    if (dev_.profile().mark_written && unsigned(std::max(0, count)) != dev_.trends().size())
        written_ = true;
    dev_.trends().set_count(enum_of<trend_count_definition>(unsigned(std::max(0, count))));
    // Looked up after the count has changed, so a shown trend that was cut off gives a negative
    // index. A surviving one has its panel edits applied before fill_list(), which then lists it
    // with its new name and state.
    const int i = index_of(key);
    if (i >= 0)
        apply_item(key);
    fill_list();
    if (i >= 0) {
        set_control_value(nav_, key);
        show_item(key);
    } else {
        // The shown trend no longer exists: the selection, the current key and the unit are
        // dropped so that later edits are not applied to it.
        set_control_value(nav_, hl::value());
        forget_current();
        unit_.set_unit(nullptr);
    }
}

void trends_editor::copy_settings(int chan)
{
    const channel ch(chan);
    // What is copied depends on the channel: a scaled one gives name, unit and scale, a discrete
    // input name and unit, an output its name alone. Other channels change nothing.
    if (const scaled_input* s = ch.scaled(dev_)) {
        show_copied_text(pos_, s->posit());
        set_int(eu_, int(s->eu()));
        show_scale(s->sc());
    } else if (const input* in = ch.inp(dev_); in && in->is_dsc(false)) {
        const auto* a = dynamic_cast<const analog_input*>(in);
        // An analog input working as a contact takes its name and unit from the contact input it
        // holds, where there is one.
        const input& named = a && a->dsc() ? *a->dsc() : *in;
        show_copied_text(pos_, named.posit());
        set_int(eu_, int(named.eu()));
    } else if (const output* o = ch.out(dev_)) {
        show_copied_text(pos_, o->posit());
    }
    show_trend_values();
}

bool trends_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason)
{
    if (cmd == hl::BUTTON_CLICK && he == copy_settings_) {
        copy_settings(get_int_value(chan_));
        // The copy is done first, then the base editor gets the click as well.
        return list_editor::on_event(he, target, cmd, reason);
    }
    if (cmd == hl::EDIT_VALUE_CHANGED && (he == low_ || he == high_ || he == disp_low_ || he == disp_high_)) {
        show_trend_values();
        return false;
    }
    if (cmd == hl::SELECT_SELECTION_CHANGED) {
        if (he == max_trends_) {
            change_count();
            return true;
        }
        if (he == chan_ || he == length_) {
            if (he == chan_)
                chan_.remove_attribute("value");
            show_trend_values();
            update_states();
            return true;
        }
        if (he == period_) {
            show_trend_values();
            update_states();
            // A new period changes the lengths on offer; the present one is passed along as the
            // choice to show. The states are computed again afterwards because the length, and
            // with it the memory used, may have changed.
            fill_lengths(read_enum<trend_length_definition>(length_));
            update_states();
            return true;
        }
    }
    return list_editor::on_event(he, target, cmd, reason);
}

} // namespace kit::family42
