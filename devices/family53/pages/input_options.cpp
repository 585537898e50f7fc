/*
 * Shared helpers of the input and external channel pages: they fill the list of measuring units
 * and carry the scale panel's values between a scaled_input and a plain scale_values.
 */
#include "family53/pages/input_options.hpp"

#include "editors/panel_fields.hpp"
#include "family53/family_device.hpp"
#include "family53/general.hpp"
#include "family53/output_modules.hpp"
#include "family53/pages/channel_options.hpp"
#include "family53/scaled_input.hpp"
#include "widgets/number_field.hpp"

#include <algorithm>

namespace kit::family53 {

void fill_units(const hl::element& select, const family_device& dev)
{
    hl::element list = options_target(select);
    if (!list)
        return;
    // Emptied first, so a second call does not double the options. Each option's value is the
    // unit's index: the first gets 0.
    list.clear();
    for (unsigned i = 0; i < general::EU_COUNT; ++i)
        append_enum_option(list, int(i), dev.gen().eu(i).c_str());
}

scale_values scale_values_of(const scaled_input& in)
{
    scale_values v;
    v.stat = int(in.stat().value());
    v.sc = in.sc();
    // Limits are appended in table order but read back by p->value, so the table must list its
    // values from 0 upwards without gaps.
    const auto [first, last] = limit_definition::all();
    for (auto p = first; p != last; ++p)
        v.limits.push_back(in.lim(p->value));
    return v;
}

void apply_scale_values(const std::optional<scale_values>& v, scaled_input& in)
{
    if (!v)
        return;
    // Where the module profile has no scaled_stat, the input keeps the statistics kind it already
    // had.
    if (module_profile().scaled_stat)
        in.set_stat(stat_kind(v->stat));
    in.set_sc(v->sc);
    const auto [first, last] = limit_definition::all();
    // A limit absent from the vector leaves the input's own: with two stored, values 0 and 1 are
    // written and 2 is untouched.
    for (auto p = first; p != last; ++p)
        if (std::size_t(p->value) < v->limits.size())
            in.set_lim(p->value, v->limits[std::size_t(p->value)]);
}

const scale_titles& family_scale_titles()
{
    static const scale_titles titles{
        L"Определяет, будет ли вестись хозучетная статистика\n\rпо каналу: среднее или накопленное среднее "
        L"значение.\n\r Работает с датчиками, знаменатель скорости у\n\rкоторых секунды, минуты или часы. В "
        L"противном случае\n\r необходимо самостоятельно произвести пересчет",
        L"Задает нижнюю границу\n\rизменения значения датчика",
        L"Задает верхнюю границу изменения\n\rзначения датчика",
        {
            L"Определяет значение нижней\n\rаварийной уставки",
            L"Определяет значение нижней\n\rпредупредительной уставки",
            L"Определяет значение верхней\n\rпредупредительной уставки",
            L"Определяет значение верхней\n\rаварийной уставки",
        },
        {},
    };
    return titles;
}

} // namespace kit::family53
