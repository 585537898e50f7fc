#include "formula/formula_status.hpp"

#include <iterator>

namespace kit {

std::pair<const formula_status_definition::entry*, const formula_status_definition::entry*>
formula_status_definition::all()
{
    static const entry rows[] = {
        {ok, {L"ok", L"Формула верна"}},
        {empty, {L"empty", L"Нет формулы"}},
        {invalid, {L"invalid", L"Ошибка в формуле"}},
        {toolong, {L"toolong", L"Длина формулы превышена"}},
    };
    return {std::begin(rows), std::end(rows)};
}

} // namespace kit
