/*
 * Holds the rows of the control model's enumerations and hands them out as pairs of pointers,
 * first row and one past the last. Most tables are constant arrays here, so the pointers stay
 * valid for the whole run; the element kinds and the button move modes come from the module
 * profile instead and can differ between modules. Several functions return part of a table by
 * counting rows, so the order of rows matters as much as their content.
 */
#include "model/control_enums.hpp"
#include "model/enums.hpp"
#include "model/module_profile.hpp"

#include <iterator>

namespace kit {

// Builds one row as value, then stored tag, then shown title. A title can be reworded freely, but
// a changed tag no longer matches what was saved under the old one.
#define ORDIK_ROW(def, v, tag, title) \
    {                                 \
        def::v,                       \
        {                             \
            tag, title                \
        }                             \
    }

namespace {
using mid = msch_icon_definition;
// The order is not that of the values: sensor has value 1 but stands last, at index 3. pump_val(),
// pump_val_fan() and sensor_only() cut this table by position, so sorting it by value would put
// the sensor among the pumps and valves. Lookups by value are unaffected, as they compare each
// row's value.
msch_icon_definition::entry const icon_rows[] = {
    ORDIK_ROW(mid, pump, L"pump", L"Насос/Компрессор"),
    ORDIK_ROW(mid, valve, L"valve", L"Клапан"),
    ORDIK_ROW(mid, fan, L"fan", L"Вентилятор"),
    ORDIK_ROW(mid, sensor, L"sensor", L"Датчик/Индикатор"),
};

using mdd = msch_dir_definition;
msch_dir_definition::entry const dir_rows[] = {
    ORDIK_ROW(mdd, up, L"up", L"Вверх"),
    ORDIK_ROW(mdd, right, L"right", L"Вправо"),
    ORDIK_ROW(mdd, down, L"down", L"Вниз"),
    ORDIK_ROW(mdd, left, L"left", L"Влево"),
};

msch_status_definition::entry const status_rows[] = {
    ORDIK_ROW(msch_status_definition, normal, L"normal", L"Нормальный"),
    ORDIK_ROW(msch_status_definition, work, L"work", L"Сработавший"),
};

msch_invers_definition::entry const invers_rows[] = {
    ORDIK_ROW(msch_invers_definition, normal, L"normal", L"Нормально открытый"),
    ORDIK_ROW(msch_invers_definition, invers, L"invers", L"Нормально закрытый"),
};

msch_banner_state_definition::entry const banner_state_rows[] = {
    ORDIK_ROW(msch_banner_state_definition, false_state, L"false_state", L"Формула ложна"),
    ORDIK_ROW(msch_banner_state_definition, true_state, L"true_state", L"Формула истинна"),
};

msch_status_size_mode::entry const size_mode_rows[] = {
    ORDIK_ROW(msch_status_size_mode, small, L"small", L"Обычный"),
    ORDIK_ROW(msch_status_size_mode, large, L"large", L"Увеличенный"),
};

msch_compl_dir_definition::entry const compl_dir_rows[] = {
    ORDIK_ROW(msch_compl_dir_definition, horizontal, L"horizontal", L"Горизонтальный"),
    ORDIK_ROW(msch_compl_dir_definition, vertical, L"vertical", L"Вертикальный"),
};

msch_button_type_definition::entry const button_type_rows[] = {
    ORDIK_ROW(msch_button_type_definition, button, L"button", L"Кнопка"),
    ORDIK_ROW(msch_button_type_definition, checkbox, L"checkbox", L"Флаг"),
    ORDIK_ROW(msch_button_type_definition, tumbler, L"tumbler", L"Переключатель"),
};

msch_chan_param_type_definition::entry const chan_param_rows[] = {
    ORDIK_ROW(msch_chan_param_type_definition, name, L"name", L"Наименование"),
    ORDIK_ROW(msch_chan_param_type_definition, eu, L"eu", L"Единица измерения"),
    ORDIK_ROW(msch_chan_param_type_definition, scale, L"scale", L"Шкала"),
};

msch_list_type_definition::entry const list_type_rows[] = {
    ORDIK_ROW(msch_list_type_definition, none, L"none", L"Нет"),
    ORDIK_ROW(msch_list_type_definition, number, L"number", L"Числовой"),
    ORDIK_ROW(msch_list_type_definition, names, L"names", L"Именованный"),
};

msch_clockwise_definition::entry const clockwise_rows[] = {
    ORDIK_ROW(msch_clockwise_definition, clockwise, L"clockwise", L"По часовой"),
    ORDIK_ROW(msch_clockwise_definition, anti_clockwise, L"anti_clockwise", L"Против часовой"),
};

// The tag of the third row differs from its enumerator because `auto` is a keyword and cannot name
// one.
reg_mode_definition::entry const reg_mode_rows[] = {
    ORDIK_ROW(reg_mode_definition, none, L"none", L"Нет"),
    ORDIK_ROW(reg_mode_definition, hand, L"hand", L"Р"),
    ORDIK_ROW(reg_mode_definition, automatic, L"auto", L"А"),
    ORDIK_ROW(reg_mode_definition, casc_prog, L"casc_prog", L"К/П"),
};

using tpd = trend_period_definition;
// Each length in seconds has to agree with the entry of period_points at the same value.
trend_period_definition::entry const period_rows[] = {
    {tpd::ms500, {L"500ms", L"0,5 с", 0.5}}, {tpd::s1, {L"1s", L"1 с", 1}},     {tpd::s2, {L"2s", L"2 с", 2}},
    {tpd::s5, {L"5s", L"5 с", 5}},           {tpd::s10, {L"10s", L"10 с", 10}}, {tpd::s30, {L"30s", L"30 с", 30}},
    {tpd::m1, {L"1m", L"60 с", 60}},         {tpd::m5, {L"5m", L"5 мин", 300}},
};
// Indexed by the enumeration value, so the order must follow trend_period_definition. Each number
// is 300 seconds divided by the interval: 300 / 0.5 = 600 for ms500, 300 / 30 = 10 for s30, 300 /
// 300 = 1 for m5.
unsigned const period_points[] = {600, 300, 150, 60, 30, 10, 5, 1};

} // namespace

#undef ORDIK_ROW

msch_element_definition::range msch_element_definition::all()
{
    return table_range(module_profile().enums.element_kinds);
}
msch_element_definition::range msch_element_definition::elems()
{
    auto const r = all();
    // Skips one row without looking at it, so each module's table must have at least one row and
    // begin with none.
    return {r.first + 1, r.second};
}
msch_element_definition::range msch_element_definition::elems_old()
{
    auto const r = all();
    auto last = r.first + 1;
    // The step past a row happens in the same test that examines it, so on a match `last` already
    // points one beyond chan_param, as an end pointer should. With rows in enumeration order
    // chan_param is at index 12, the loop stops with `last` at 13, and twelve kinds are returned.
    // If a table has no chan_param, the loop runs to the end and the result equals elems().
    while (last != r.second && (last++)->value != msch_element_definition::chan_param) {}
    return {r.first + 1, last};
}
msch_icon_definition::range msch_icon_definition::all()
{
    return table_range(icon_rows);
}
msch_icon_definition::range msch_icon_definition::pump_val()
{
    // The first two rows, pump and valve; pump_val_fan() takes one more.
    return {icon_rows, icon_rows + 2};
}
msch_icon_definition::range msch_icon_definition::pump_val_fan()
{
    return {icon_rows, icon_rows + 3};
}
msch_icon_definition::range msch_icon_definition::sensor_only()
{
    // A range of one row, the last of the table; a row inserted before it would shift both
    // numbers.
    return {icon_rows + 3, icon_rows + 4};
}
reg_mode_definition::range reg_mode_definition::all()
{
    return table_range(reg_mode_rows);
}
msch_dir_definition::range msch_dir_definition::all()
{
    return table_range(dir_rows);
}
msch_status_definition::range msch_status_definition::all()
{
    return table_range(status_rows);
}
msch_invers_definition::range msch_invers_definition::all()
{
    return table_range(invers_rows);
}
msch_banner_state_definition::range msch_banner_state_definition::all()
{
    return table_range(banner_state_rows);
}
msch_status_size_mode::range msch_status_size_mode::all()
{
    return table_range(size_mode_rows);
}
msch_compl_dir_definition::range msch_compl_dir_definition::all()
{
    return table_range(compl_dir_rows);
}
msch_button_type_definition::range msch_button_type_definition::all()
{
    return table_range(button_type_rows);
}
msch_button_move_mode_definition::range msch_button_move_mode_definition::all()
{
    return table_range(module_profile().enums.move_modes);
}
msch_chan_param_type_definition::range msch_chan_param_type_definition::all()
{
    return table_range(chan_param_rows);
}
msch_list_type_definition::range msch_list_type_definition::all()
{
    return table_range(list_type_rows);
}
msch_list_type_definition::range msch_list_type_definition::name_val()
{
    // Leaves out the first row, none, for places where a list type has to be chosen.
    return {list_type_rows + 1, std::end(list_type_rows)};
}
msch_clockwise_definition::range msch_clockwise_definition::all()
{
    return table_range(clockwise_rows);
}
trend_period_definition::range trend_period_definition::all()
{
    return table_range(period_rows);
}
unsigned trend_period_definition::points(unsigned value)
{
    // The argument is a plain number and may lie outside the enumeration: points(7) is 1, while
    // points(8) gives 0 rather than reading past the array. A caller that divides by the result
    // has to allow for that 0.
    return value < std::size(period_points) ? period_points[value] : 0;
}

} // namespace kit
