#include "family53/display_type.hpp"

namespace ORDIK_MODULE_NS::family53 {

auto display_type_definition::all() -> std::pair<tagged_enum_entry<value_type, default_tag_type> const*,
                                                 tagged_enum_entry<value_type, default_tag_type> const*>
{
    static tagged_enum_entry<value_type, default_tag_type> const rows[] = {
        {none, {L"none", L"Нет"}},      {mnemos, {L"mnemos", L"Мнемосхемы"}},   {trends, {L"trends", L"Тренды"}},
        {bars, {L"bars", L"Барграфы"}}, {values, {L"values", L"Сигнализация"}},
    };
    return table_range(rows);
}

} // namespace ORDIK_MODULE_NS::family53
