/*
 * Holds the constant tables that turn channel, group, alarm and set-point values into a tag and a
 * title. The accessors hand out begin and end pointers into static storage, so callers may keep
 * them. The set points have two tables, because the order of the words and the order of a
 * formula's group bits differ; str() joins the tags of a mask from the first of them.
 */
#include "family77/signal_enums.hpp"

#include "model/enums.hpp"

namespace kit::family77 {

namespace {

using lim = limit_definition;

// The order is relied on: analog() takes rows 1 to 4 by position, and str() prints the tags in
// this order.
lim::entry const limits[] = {
    {lim::none, {L"", L"Нет уставки"}},
    {lim::ll, {L"LL", L"Нижняя аварийная уставка"}},
    {lim::l, {L"L", L"Нижняя предупредительная уставка"}},
    {lim::h, {L"H", L"Верхняя предупредительная уставка"}},
    {lim::hh, {L"HH", L"Верхняя аварийная уставка"}},
    {lim::dsc, {L"DSC", L"Дискретное срабатывание"}},
};

lim::entry const formula_limits[] = {
    {lim::l, {L"L", L"Нижняя предупредительная уставка"}},
    {lim::h, {L"H", L"Верхняя предупредительная уставка"}},
    {lim::ll, {L"LL", L"Нижняя аварийная уставка"}},
    {lim::hh, {L"HH", L"Верхняя аварийная уставка"}},
};

} // namespace

std::pair<extern_chan_type_definition::entry const*, extern_chan_type_definition::entry const*>
extern_chan_type_definition::all()
{
    static entry const rows[] = {
        {analog, {L"analog", L"Аналоговый"}},
        {discrete, {L"discrete", L"Дискретный"}},
        {output, {L"output", L"Выход"}},
    };
    return table_range(rows);
}

std::pair<extern_group_type_definition::entry const*, extern_group_type_definition::entry const*>
extern_group_type_definition::all()
{
    static entry const rows[] = {{f1, {L"0x1", L"0x1"}}, {f2, {L"0x2", L"0x2"}}};
    return table_range(rows);
}

std::pair<alarm_type_definition::entry const*, alarm_type_definition::entry const*> alarm_type_definition::all()
{
    static entry const rows[] = {
        {constant, {L"const", L"Без прерывания"}},
        {pred, {L"pred", L"Предупредительный"}},
        {avar, {L"avar", L"Аварийный"}},
        {blok, {L"blok", L"Блокировочный"}},
    };
    return table_range(rows);
}

std::pair<lim::entry const*, lim::entry const*> limit_definition::all()
{
    return table_range(limits);
}

std::pair<lim::entry const*, lim::entry const*> limit_definition::analog()
{
    // Half-open: skips none in row 0 and stops before dsc in row 5.
    return {limits + 1, limits + 5};
}

std::pair<lim::entry const*, lim::entry const*> limit_definition::formula()
{
    return table_range(formula_limits);
}

std::wstring limit_definition::str(std::uint8_t mask)
{
    std::wstring out;
    // none is 0 and shares no bit, so its empty tag is not added; mask 5 (1 + 4) gives "LL H".
    for (auto const& e : limits)
        if (unsigned(e.value) & mask) {
            if (!out.empty())
                out += L' ';
            out += e.record.tag;
        }
    return out;
}

} // namespace kit::family77
