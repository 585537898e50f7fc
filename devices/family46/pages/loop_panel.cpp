/*
 * Binds one regulator's fieldset and copies its settings in both directions. Construction looks
 * the fields up by name and hooks four of them to the page; fill_lists then builds the channel and
 * colour dropdowns, show writes a regulator into the fields, and read collects them again. Keep
 * that order: fill_lists clears the channel lists, and with them the options show adds for stored
 * channels the lists do not offer. update_dead_zone works from the fields themselves, so it
 * follows what is selected and typed, not the regulator last shown. With an empty fieldset,
 * filling, showing and reading do nothing.
 */
#include "family46/pages/loop_panel.hpp"

#include "editors/channel_options.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family46/family_device.hpp"
#include "model/channel.hpp"
#include "model/enums.hpp"
#include "model/real.hpp"
#include "model/scaled_input.hpp"
#include "platform/sys/utf8.hpp"
#include "report/report.hpp"
#include "widgets/number_field.hpp"

#include <boost/format.hpp>

#include <cmath>

namespace kit::family46 {

const named_color loop_colors[6] = {
    {0x0000ff, L"Синий"},    {0x906890, L"Виноградный"}, {0x00b000, L"Зелёный"},
    {0x00b8b8, L"Лазурный"}, {0x800030, L"Рубиновый"},   {0x000000, L"Чёрный"},
};

void fill_analog_channels(const hl::element& select, const family_device& dev, int offset)
{
    if (!select)
        return;
    const hl::element list = select.find_first("popup");
    hl::element(list).clear();
    // Option values are the channel number plus offset. With an offset of 1 channel 0 has the
    // value 1, which leaves 0 free to mean no channel; with an offset of 0 the value 0 is a real
    // channel, so no such option is added.
    if (offset)
        append_none_option(list);
    add_input_options(list, dev, offset, false, is_analog_input);
    add_calc_options(list, dev, offset, false, {});
    add_extern_options(list, dev, offset, false, is_enabled_analog_extern);
}

void set_channel_value(const hl::element& select, unsigned value, int offset)
{
    if (!select)
        return;
    const hl::element list = select.find_first("popup");
    bool offered = false;
    for (const hl::element& o : list.find_all("option"))
        offered = offered || o.get_attribute("value") == std::to_wstring(value);
    // Runs after the list is filled, since it looks for the value among the options present. The
    // offset is taken off again for the caption: value 5 with offset 1 is captioned with the name
    // of channel 4, while the option itself keeps the value 5.
    if (!offered)
        append_option(list, channel(int(value) - offset).global_name(), int(value), false, false);
    set_control_value(select, hl::value(int(value)));
}

// The limits are rounded before they are subtracted, and the absolute value makes a reversed scale
// count like a straight one: a dead zone of 0.5 on 0 to 100, or on 100 to 0, gives 0.5 per cent.
std::optional<double> dead_zone_share(float dead_space, float low, float high)
{
    // A scale without a span gives no share.
    const double span = std::fabs(double(rounded(high)) - double(rounded(low)));
    if (span == 0 || !std::isfinite(span))
        return std::nullopt;
    const double share = double(dead_space) / span * 100;
    // The span was tested above, but a dead zone that is not a finite number, or a quotient that
    // overflows, can still spoil the result, so it is tested as well.
    if (!std::isfinite(share))
        return std::nullopt;
    return share;
}

std::wstring dead_zone_percent(float dead_space, float low, float high)
{
    const std::optional<double> share = dead_zone_share(dead_space, low, high);
    return share ? (boost::wformat(L"(%.2f%%)") % *share).str() : std::wstring();
}

loop_panel::loop_panel(hl::event_handler* page, const hl::element& fieldset) : fieldset_(fieldset)
{
    if (!fieldset_)
        return;
    // A name the page lacks leaves an empty element in its member, which is why later steps test a
    // field before they use it.
    auto field = [this](const char* name) { return fieldset_.find_first("[name='" + std::string(name) + "']"); };
    chan_cap_ = field("chan_cap");
    chan_ = field("chan");
    chan_color_ = field("chan_color");
    Tf_ = field("Tf");
    Umin_ = field("Umin");
    Umax_ = field("Umax");
    hand_chan_ = field("hand_chan");
    dead_space_ = field("dead_space");
    dead_meas_ = field("dead_meas");
    dead_perc_ = field("dead_perc");
    is_restr_task_ = field("is_restr_task");
    min_task_ = field("min_task");
    max_task_ = field("max_task");
    max_delta_butt_ = field("max_delta_butt");
    max_delta_ = field("max_delta");
    hand_prec_ = field("hand_prec");
    cgroup_num_ = field("cgroup_num");
    set_enum_options(regulator_value_definition::all(), hand_prec_);
    if (cgroup_num_) {
        hl::element popup = cgroup_num_.find_first("popup");
        popup.clear();
        // The user sees groups 1 and 2, while the options carry 0 and 1, the indexes the regulator
        // stores and read accepts.
        append_option(popup, L"1", 0, false, false);
        append_option(popup, L"2", 1, false, false);
    }
    // A coefficient has one field per group, all under the same name. Their order in the page is
    // the group index that show and read use, so the fields must stay in group order.
    Ko_ = fieldset_.find_all("[name='Ko']");
    Kp_ = fieldset_.find_all("[name='Kp']");
    Ti_ = fieldset_.find_all("[name='Ti']");
    Td_ = fieldset_.find_all("[name='Td']");
    for (hl::element e : {chan_, dead_space_, max_delta_butt_, is_restr_task_})
        if (e)
            e.attach_event_handler(page, hl::HANDLE_BEHAVIOR_EVENT);
    set_titles();
}

void loop_panel::detach(hl::event_handler* page)
{
    // These are the four fields the constructor attached. A field added to one list belongs in the
    // other too, or page would go on receiving its events after the detach.
    for (hl::element e : {is_restr_task_, max_delta_butt_, dead_space_, chan_})
        if (e)
            e.detach_event_handler(page);
}

void loop_panel::fill_lists(const family_device& dev)
{
    if (!fieldset_)
        return;
    fill_analog_channels(chan_, dev, 1);
    if (hand_chan_) {
        const hl::element list = hand_chan_.find_first("popup");
        hl::element(list).clear();
        append_none_option(list);
        add_calc_options(list, dev, 1, false, is_list_hand_calc);
    }
    if (chan_color_)
        fill_color_options(chan_color_.find_first("popup"), loop_colors);
}

void loop_panel::show(const regulator& r)
{
    if (!fieldset_)
        return;
    set_int(Umin_, int(r.Umin()));
    set_int(Umax_, int(r.Umax()));
    set_channel_value(chan_, r.chan(), 1);
    set_int(chan_color_, int(r.chan_color()));
    set_int(hand_prec_, int(checked(r.hand_prec())));
    show_rounded(dead_space_, r.dead_space());
    if (max_delta_butt_)
        set_control_value(max_delta_butt_, hl::value(r.is_max_delta()));
    if (max_delta_)
        show_real(max_delta_, r.max_delta());
    set_channel_value(hand_chan_, r.hand_chan(), 1);
    set_int(Tf_, int(r.Tf()));
    set_int(cgroup_num_, int(r.cgroup_num()));
    for (unsigned i = 0; i < regulator::MAX_CGROUPS; ++i) {
        const regulator::coeff_group& g = r.cgroup(i);
        // A page may hold fewer coefficient fields than there are groups, so each list is checked
        // on its own before it is indexed.
        if (i < Ko_.size())
            show_rounded(Ko_[i], g.Ko);
        if (i < Kp_.size())
            show_rounded(Kp_[i], g.Kp);
        if (i < Ti_.size())
            show_rounded(Ti_[i], g.Ti);
        if (i < Td_.size())
            show_rounded(Td_[i], g.Td);
    }
    if (is_restr_task_)
        set_control_value(is_restr_task_, hl::value(r.is_restrict_task()));
    show_rounded(min_task_, r.min_task());
    show_rounded(max_task_, r.max_task());
}

void loop_panel::read(regulator& r) const
{
    if (!fieldset_)
        return;
    r.set_Umin(read_uint(Umin_));
    r.set_Umax(read_uint(Umax_));
    r.set_chan(read_uint(chan_));
    r.set_chan_color(read_uint(chan_color_));
    r.set_hand_prec(enum_of<regulator_value_definition>(unsigned(int_value(hand_prec_, -1))));
    r.set_dead_space(read_float(dead_space_));
    r.set_is_max_delta(is_checked(max_delta_butt_));
    r.set_max_delta(read_float(max_delta_));
    r.set_hand_chan(read_uint(hand_chan_));
    r.set_Tf(read_uint(Tf_));
    const int group = int_value(cgroup_num_, -1);
    // Anything but 0 or 1, including the -1 that stands for a field without a number, is stored as
    // 1, the group the user sees as 2.
    r.set_cgroup_num(group == 0 || group == 1 ? unsigned(group) : 1u);
    for (unsigned i = 0; i < regulator::MAX_CGROUPS; ++i) {
        regulator::coeff_group g;
        // A group without a field of its own is stored as 0, so reading a page with fewer fields
        // overwrites the regulator's previous coefficient.
        g.Ko = i < Ko_.size() ? read_real(Ko_[i]) : 0.f;
        g.Kp = i < Kp_.size() ? read_real(Kp_[i]) : 0.f;
        g.Ti = i < Ti_.size() ? read_real(Ti_[i]) : 0.f;
        g.Td = i < Td_.size() ? read_real(Td_[i]) : 0.f;
        r.set_cgroup(i, g);
    }
    r.set_restrict_task(is_checked(is_restr_task_));
    r.set_min_task(read_float(min_task_));
    r.set_max_task(read_float(max_task_));
}

void loop_panel::update_dead_zone(const family_device& dev, bool with_unit, bool reset)
{
    if (!fieldset_ || !dev.at_least(dev.profile().dead_zone_from))
        return;
    std::wstring unit, percent;
    // The selected value is the channel number plus 1, so no channel gives -1. The block below is
    // then skipped, and unit and percent stay empty, which clears both captions further down.
    const int chan = int_value(chan_, 0) - 1;
    if (chan >= 0) {
        if (const scaled_input* s = channel(chan).scaled(dev)) {
            if (!s->meas().empty())
                unit = L",&nbsp;" + html_text(s->meas());
            if (reset) {
                const float span = std::fabs(rounded(s->sc().high()) - rounded(s->sc().low()));
                // On a scale of 0 to 50 this writes 0.1. It must come before the share is
                // computed, because the lines below read the dead zone back from the field.
                show_rounded(dead_space_, float(double(span) / 100 * 0.2));
            }
            const std::optional<double> share = dead_zone_share(read_float(dead_space_), s->sc().low(), s->sc().high());
            percent = dead_zone_percent(read_float(dead_space_), s->sc().low(), s->sc().high());
            // The numeric share decides the colour, not the rounded text: 0.05 turns red, exactly
            // 0.1 and 100 do not. Passing nullptr takes the colour off again once the share is
            // back in range or there is none.
            if (dev.profile().dead_zone_share && dead_perc_)
                hl::element(dead_perc_)
                    .set_style_attribute("color", share && (*share < 0.1 || *share > 100) ? L"red" : nullptr);
        }
    }
    if (with_unit && dead_meas_) {
        // The caption is set as HTML because the unit begins with a non-breaking space entity;
        // that is why the measure text went through html_text when unit was built.
        if (unit.empty())
            hl::element(dead_meas_).clear();
        else
            hl::element(dead_meas_).set_html(platform::sys::wide_to_utf8(unit), hl::SIH_REPLACE_CONTENT);
    }
    if (dead_perc_)
        hl::element(dead_perc_).set_text(percent);
}

std::vector<hl::element> loop_panel::number_fields() const
{
    // Fields the page lacks are handed out as empty elements here, so the caller has to allow for
    // them; the coefficient lists hold only fields that were found.
    std::vector<hl::element> out{max_delta_, Tf_, Umin_, Umax_, dead_space_, hand_chan_};
    for (const auto* list : {&Ko_, &Kp_, &Ti_, &Td_})
        out.insert(out.end(), list->begin(), list->end());
    return out;
}

void loop_panel::set_titles()
{
    for (const auto& [list, text] : {std::pair{&Ko_, L"Задает коэффициент усиления объекта"},
                                     {&Kp_, L"Задает коэффициент пропорциональной составляющей"},
                                     {&Ti_, L"Задает коэффициент интегральной составляющей"},
                                     {&Td_, L"Задает коэффициент дифференциальной составляющей"}})
        for (hl::element e : *list)
            e.set_attribute("title", text);
    ::kit::set_titles({
        {chan_,
         L"Задает переменную, снимаемую с объекта регулирования.\n\r Если выбран внешний канал, то для "
         L"изменения доступны\n\r только следующие настройки: поле «N контура\n\r регулирования сетевого "
         L"контроллера»; поля\n\r «Umin» и\u00A0«Umax»; поле «ДискрТрендов» поле «Канал»"},
        {Tf_, L"Задает время усреднения значения переменной.\n\r От 0 до 25 c"},
        {dead_space_,
         L"Задает зону (около значения задания для переменной контура),\n\r в которой не накапливается "
         L"интегральная составляющая"},
        {Umin_, L"Задает ограничение на минимальное управляющее\n\r воздействие. От 0 до 100%, Umin < Umax"},
        {hand_chan_, L"Задает посредством расчетного канала перечень доступных значений задания контура"},
        {is_restr_task_, L"Определяет, будет ли ограничиваться значение задания контура"},
        {min_task_, L"Определяет минимальное значение ручного задания контура"},
        {max_task_, L"Определяет максимальное значение ручного задания контура"},
        {max_delta_butt_, L"Определяет, будет ли ограничиваться скорость изменения текущего значения задания контура"},
        {max_delta_, L"Задает максимальную скорость изменения значения задания контура"},
        {hand_prec_, L"Определяет, с какой дискретностью будет изменяться ручное значение задания контура"},
        {cgroup_num_, L"Задает активную группу коэффициентов"},
    });
}

} // namespace kit::family46
