/*
 * Supplies the rows behind the ext_out_module enumeration, each pairing a module code with its
 * three texts. Code 0, no module, stands last, so a row's position is not its code.
 */
#include "family42/ext_output_module.hpp"

#include "model/enums.hpp"

namespace kit::family42 {

module_rows ext_output_module_definition::all()
{
    static module_row const rows[] = {
        {1, {L"1", L"1 - 5 реле", L"1"}},
        {2, {L"2", L"2 - 10 реле", L"2"}},
        {3, {L"3", L"3 - 2 реле, 8 симисторов", L"3"}},
        {4, {L"4", L"4 - 4 реле, 16 симисторов", L"4"}},
        {5, {L"5", L"5 - 7 реле, 8 симисторов", L"5"}},
        {6, {L"6", L"6 - 6 реле", L"6"}},
        {0, {L"0", L"0 - нет модуля", L""}},
    };
    return table_range(rows);
}

} // namespace kit::family42
