/*
 * Carries one pulse input between the device and the block that edits it, and greys the fields
 * that the check boxes put out of use. The object remembers only the number of the channel shown:
 * show sets it, while read and update_states look the input up again through the device and do
 * nothing once that channel holds no pulse input. read builds a new object and leaves the device
 * unchanged. Clicks on the check boxes arrive in on_event, which runs update_states again.
 */
#include "family53/pages/pulse_input_editor.hpp"

#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family53/channel.hpp"
#include "family53/pages/channel_options.hpp"
#include "family53/pages/input_options.hpp"
#include "family53/pulse_input.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

namespace kit::family53 {

namespace {

constexpr int pulse_kind = 5;

} // namespace

// Members are initialised in the order the class declares them, and pulse_ stands before the
// fields searched inside it. Declared after them, it would still be empty at the time of those
// searches.
pulse_input_editor::pulse_input_editor(family_device& dev, const hl::element& root)
    : event_handler(hl::HANDLE_BEHAVIOR_EVENT),
      dev_(dev),
      scaled_(root.find_first("[name='pulse']"), family_scale_titles()),
      pulse_(root.find_first("[name='pulse']")),
      enabled_(root.find_first("[name='enabled']")),
      type_(root.find_first("[name='type']")),
      freq_(pulse_.find_first("[name='freq']")),
      lim_(pulse_.find_first("[name='special'] [name='lim']")),
      clear_chan_(pulse_.find_first("[name='clear_chan']")),
      total_(pulse_.find_first("[name='total']")),
      filter_(pulse_.find_first("[name='filter']")),
      filter_time_(pulse_.find_first("[name='filter_time']"))
{
    // The family's own captions of the statistics kinds.
    set_enum_options(stat_definition::all(), pulse_.find_first("[name='stat']"));
    set_titles({
        {freq_, L"Задает частоту, которая соответствует\n\rверхнему пределу шкалы канала при пересчете"},
        {lim_, L"Задает уставку, при достижении которой\n\rсбрасывается количество зафиксированных импульсов"},
        {clear_chan_, L"Сбрасывает накопленное количество импульсов каналом"},
        {total_, L"Определяет, будет ли канал подсчитывать\n\rколичество зафиксированных импульсов"},
        {filter_,
         L"Определяет, будет ли усредняться значение\n\rвходного канала. Если флаг снят,\n\rто становится "
         L"недоступным поле «Время» "},
        {filter_time_, L"Задает время, в течение которого будет\n\rпроисходить усреднение значения"},
    });
    // The destructor detaches the same four elements; one left attached would keep a pointer to a
    // destroyed handler.
    for (auto e : {enabled_, total_, filter_, clear_chan_})
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    attach_input_behavior(freq_);
    attach_input_behavior(lim_);
}

pulse_input_editor::~pulse_input_editor()
{
    for (auto e : {clear_chan_, filter_, total_, enabled_})
        e.detach_event_handler(this);
}

const pulse_input* pulse_input_editor::shown_input() const
{
    // No pointer to the input is kept between calls. A channel that now holds another kind of
    // input gives null through the cast, just as -1 does for nothing shown.
    return code_ < 0 ? nullptr : dynamic_cast<const pulse_input*>(channel(code_).inp(dev_));
}

void pulse_input_editor::show(const pulse_input* in)
{
    // Set before the early return, so that hiding the block also makes read return null and
    // update_states do nothing.
    code_ = in ? channel(*in).number() : -1;
    scaled_.show_values(in ? std::optional<scale_values>(scale_values_of(*in)) : std::nullopt);
    show_block(pulse_, in != nullptr);
    if (!in)
        return;
    if (hl::element list = options_target(clear_chan_)) {
        list.clear();
        append_none_option(list);
        add_output_options(list, dev_, 1, false);
    }
    set_control_value(type_, hl::value(pulse_kind));
    enable(type_, false);
    show_real(freq_, in->freq());
    set_control_value(lim_, hl::value(int(in->lim())));
    // The stored value is the channel code plus one: 5 names channel code 4, and 0 is the none
    // entry.
    set_select_value(clear_chan_, int(in->clear_chan()), channel(int(in->clear_chan() - 1)).global_name());
    set_checked(total_, in->is_total());
    set_checked(filter_, in->filter() != 0);
    // A filter of 0 means off, so the time then shows 1: ticking the box gives a filter of 1 and
    // not one that is still off.
    set_control_value(filter_time_, hl::value(int(std::max(in->filter(), 1u))));
    update_states();
}

std::unique_ptr<pulse_input> pulse_input_editor::read() const
{
    if (!shown_input())
        return nullptr;
    auto in = std::make_unique<pulse_input>();
    apply_scale_values(scaled_.read_values(), *in);
    in->set_freq(read_real(freq_));
    // The clamp comes before the cast, where -3 would turn into a huge unsigned value.
    in->set_lim(unsigned(std::max(0, int_value(lim_, 0))));
    in->set_clear_chan(unsigned(std::max(0, get_int_value(clear_chan_))));
    in->set_total(is_checked(total_));
    // The box decides, not the number: 10 in the field with the box clear reads as 0.
    in->set_filter(is_checked(filter_) ? unsigned(std::max(0, int_value(filter_time_, 0))) : 0u);
    return in;
}

hl::element pulse_input_editor::field_for(int cause) const
{
    hl::element e = scaled_.field_for(cause);
    if (!e) {
        switch (cause) {
        case 8: e = freq_; break;
        case 9: e = lim_; break;
        case 10: e = filter_time_; break;
        case 11: e = clear_chan_; break;
        default: break;
        }
    }
    if (e)
        e.set_state(hl::STATE_FOCUS);
    return e;
}

void pulse_input_editor::update_states()
{
    if (!shown_input())
        return;
    type_.remove_attribute("enabled");
    enable(type_, false);
    const bool total = is_checked(total_);
    enable(clear_chan_, total);
    enable(lim_, total);
    enable(filter_time_, is_checked(filter_));
}

bool pulse_input_editor::on_event(hl::element, hl::element target, unsigned cmd, std::uintptr_t)
{
    if (cmd == hl::BUTTON_CLICK && (target == enabled_ || target == total_ || target == filter_))
        update_states();
    else if (cmd == hl::SELECT_SELECTION_CHANGED && target == clear_chan_)
        clear_chan_.remove_attribute("value");
    // False leaves the event to the other handlers.
    return false;
}

} // namespace kit::family53
