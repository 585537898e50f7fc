/*
 * Moves timers between the device model and the page's fields: show_timer fills the fields from a
 * timer, and read_timer builds a new timer from them without touching the model. The navigation
 * list is keyed by index, the same index item() uses to reach the model's own object. A change of
 * channel or time scale arrives in on_event and ends in update_states, which decides whether the
 * set point can be edited and redraws the duration.
 */
#include "family53/pages/timers_editor.hpp"

#include "editors/delay_fields.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family53/channel.hpp"
#include "family53/family_device.hpp"
#include "family53/pages/channel_options.hpp"
#include "family53/pages/input_options.hpp"
#include "common/device.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

namespace kit::family53 {

timers_editor::timers_editor(family_device& dev, const hl::element& root)
    : item_list_editor(root, ".expl", false), dev_(dev)
{
    auto field = [&root](const char* name) { return root.find_first("[name='" + std::string(name) + "']"); };
    type_ = field("type");
    chnum_ = field("chnum");
    chlim_ = field("chlim");
    len_val_ = field("len_val");
    len_sc_ = field("len_sc");
    front_ = field("front");
    set_enum_options(timer_type_definition::all(), type_);
    set_enum_options(limit_definition::all(), chlim_);
    set_titles();
    // Only these two selects affect other fields: the channel decides whether the set point is
    // enabled, the scale how the duration is shown. The destructor detaches the same two, so keep
    // both lists in step.
    for (hl::element e : {len_sc_, chnum_})
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    attach_input_behavior(len_val_);
}

timers_editor::~timers_editor()
{
    for (hl::element e : {chnum_, len_sc_})
        e.detach_event_handler(this);
}

unsigned timers_editor::item_count() const
{
    return dev_.timers().size();
}

timer& timers_editor::item(unsigned i) const
{
    return dev_.timers()[i];
}

void timers_editor::show_report()
{
    show_unit_report(view_, dynamic_cast<const ::device&>(dev_), dev_.timers());
}

void timers_editor::fill_list()
{
    const hl::element target = options_target(chnum_);
    // The handle is const, so clear() runs on a temporary copy of it that refers to the same DOM
    // element. Without clearing, each refill would append the channels again.
    hl::element(target).clear();
    add_input_options(target, dev_, 0, false);
    add_calc_options(target, dev_, 0, false);
    add_output_options(target, dev_, 0, false);
    add_extern_options(target, dev_, 0, false);
    nav_.clear();
    for (unsigned i = 0; i < item_count(); ++i)
        append_option(nav_, item(i).name(), int(i), item(i).is_enabled(), false);
}

void timers_editor::show_timer(const timer& t)
{
    unit_.set_enabled(t.is_enabled(), false);
    set_control_value(type_, hl::value(int(t.type().value())));
    set_channel_select(chnum_, channel(int(t.chnum())));
    set_control_value(chlim_, hl::value(int(t.chlim().value())));
    show_delay(len_val_, len_sc_, t.len());
    set_control_value(front_, hl::value(t.front() ? L"true" : L"false"));
    // Has to come last: it reads back the channel and the duration set above.
    update_states();
}

timer timers_editor::read_timer() const
{
    timer t;
    t.set_enabled(unit_.is_enabled());
    t.set_type(read_enum<timer_type_definition>(type_));
    // A negative control value becomes channel 0; cast directly, -1 would turn into the largest
    // unsigned number.
    t.set_chnum(unsigned(std::max(0, get_int_value(chnum_))));
    t.set_chlim(read_enum<limit_definition>(chlim_));
    t.set_len(read_delay(len_val_, len_sc_));
    // Must match the strings show_timer writes; any other value, an empty one included, reads as
    // false.
    t.set_front(control_value(front_).to_string() == L"true");
    return t;
}

void timers_editor::update_states()
{
    // The option's "dsc" attribute marks a discrete channel, which has no set point to choose.
    const hl::element current = options_target(chnum_).find_first("option:current");
    bool dsc = current && current.has_attribute("dsc");
    if (!current) {
        // A kept channel the list does not offer: its own kind decides.
        const int kept = get_int_value(chnum_);
        dsc = kept >= 0 && channel(kept).is_dsc(dev_);
    }
    enable(chlim_, !dsc);
    // Reading the duration and showing it again brings the text in line with the scale now
    // selected. Both ranges given in the titles are 255 steps: 25.5 / 0.1 and 1275 / 5.
    show_delay(len_val_, len_sc_, read_delay(len_val_, len_sc_));
}

hl::element timers_editor::record_field(const record& r)
{
    // The cast gives null for a record whose source is not a timer; such records, and other
    // causes, get an empty element.
    return r.cause() == 1 && dynamic_cast<const timer*>(r.source()) ? chnum_ : hl::element();
}

bool timers_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason)
{
    if (cmd == hl::SELECT_SELECTION_CHANGED && (he == len_sc_ || he == chnum_)) {
        // The attribute is dropped before update_states reads the control, so the state follows
        // the option just picked.
        if (he == chnum_)
            chnum_.remove_attribute("value");
        update_states();
        return true;
    }
    return list_editor::on_event(he, target, cmd, reason);
}

void timers_editor::set_titles()
{
    ::kit::set_titles({
        {type_,
         L"Задает тип таймера:\n\r0 - включающий импульс длительностью в один\n\rцикл контроллера (100 мс);\n\r"
         L"1 - следящий: включается в момент запуска и\n\rотключается с исчезновением причины;\n\r"
         L"2 - обратный следящему;\n\r3 - независимый: отключается по истечении\n\rзаданного времени"},
        {chnum_,
         L"Задает причину запуска таймера.\n\rЕсли выбран аналоговый входной или\n\rрасчетный канал, то доступно "
         L"поле «Уставка» "},
        {chlim_, L"Задает уставку, по которой будет срабатывать\n\rданный таймер. LL, L, H, HH"},
        {front_, L"Задает событие запуска таймера:\n\rвключение или отключение канала"},
        {len_val_,
         L"Задает длительность работы таймера:\n\rот 0 до 25,5 с при масштабе 0,1 с,\n\rот 0 до 1275 с при масштабе 5 "
         L"с"},
        {len_sc_, L"Задает масштаб изменения длительности\n\rданного таймера. 0,1 с; 5 с"},
    });
}

} // namespace kit::family53
