#include "family53/scaled_input.hpp"

namespace ORDIK_MODULE_NS::family53 {

auto limit_definition::all() -> std::pair<tagged_enum_entry<value_type, default_tag_type> const*,
                                          tagged_enum_entry<value_type, default_tag_type> const*>
{
    static tagged_enum_entry<value_type, default_tag_type> const rows[] = {
        {LL, {L"LL", L"LL"}},
        {L, {L"L", L"L"}},
        {H, {L"H", L"H"}},
        {HH, {L"HH", L"HH"}},
    };
    return table_range(rows);
}

auto stat_definition::all() -> std::pair<tagged_enum_entry<value_type, default_tag_type> const*,
                                         tagged_enum_entry<value_type, default_tag_type> const*>
{
    static tagged_enum_entry<value_type, default_tag_type> const rows[] = {
        {no, {L"no", L"Нет"}},
        {avg, {L"avg", L"Средний"}},
        {sums, {L"sums", L"Сумма, с"}},
        {summ, {L"summ", L"Сумма, мин"}},
        {sumh, {L"sumh", L"Сумма, час"}},
    };
    return table_range(rows);
}

} // namespace ORDIK_MODULE_NS::family53
