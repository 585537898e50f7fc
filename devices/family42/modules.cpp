/*
 * Serves the family's board lists as begin/end pointer pairs into static storage, so callers may
 * keep the pointers for the life of the program. The full lists are literal arrays; the narrower
 * lists of some controller types are copied from them on first call, with rows left out or
 * retitled, so a board's text is mostly edited in one place. Rows keep the order in which they are
 * written, which is not the order of their values. In the module tables the row for 0, no module,
 * comes last, and one derived table relies on that.
 */
#include "family42/modules.hpp"

#include "model/enums.hpp"

#include <vector>

namespace kit::family42 {

// The value is not always the printed number: 6б is 39, 7а is 40 and 17а is 44, so the tag can't
// be had by formatting the value. The short name doesn't identify a board either, since 7, 7а and
// 7б are all ПТ.
module_rows input_module_definition::all()
{
    static module_row const rows[] = {
        {1, {L"1", L"1 - 12 контактных", L"Д1"}},
        {6, {L"6", L"6 - 2 токовых, 6 контактных", L"ДТ"}},
        {39, {L"6б", L"6а/6б - 4 токовых, 4 контактных", L"ДТ4"}},
        {7, {L"7", L"7- 4 токовых, 4 термопарных", L"ПТ"}},
        {40, {L"7а", L"7а- 3 токовых, 5 термопарных", L"ПТ"}},
        {41, {L"7б", L"7б- 2 токовых, 6 термопарных", L"ПТ"}},
        {8, {L"8", L"8 - 4 токовых, 3 термосопротивления", L"СТ"}},
        {42, {L"8а", L"8а - 3 токовых, 4 термосопротивления", L"СТ"}},
        {43, {L"8б", L"8б - 2 токовых, 5 термосопротивлений", L"СТ"}},
        {20, {L"20", L"20/20а - 2 токовых, 3 универсальных", L"У"}},
        {27, {L"27", L"27 - 2 токовых, 4 контактных, 2 термопарных", L"ДПТ"}},
        {28, {L"28", L"28 - 2 токовых, 4 контактных, 2 термосопротивления", L"ДСТ"}},
        {16, {L"16б", L"16а/16б - 1 токовый вых., 1 токовый вх./вых., 2 токовых вх., 4 контактных вх.", L"ДТВ"}},
        {17, {L"17", L"17 - 1 токовый вых., 1 токовый вх./вых., 2 токовых вх., 4 термопарных", L"ПТВ"}},
        {44, {L"17а", L"17а - 1 токовый вых., 1 токовый вх./вых., 1 токовых вх., 5 термопарных", L"ПТВ"}},
        {45, {L"17б", L"17б - 1 токовый вых., 1 токовый вх./вых., 6 термопарных", L"ПТВ"}},
        {18, {L"18", L"18 - 1 токовый вых., 1 токовый вх./вых., 2 токовых вх., 3 термосопротивления", L"СТВ"}},
        {46, {L"18а", L"18а - 1 токовый вых., 1 токовый вх./вых., 1 токовый вх., 4 термосопротивления", L"СТВ"}},
        {47, {L"18б", L"18б - 1 токовый вых., 1 токовый вх./вых., 5 термосопротивлений", L"СТВ"}},
        {30, {L"30", L"30/30а - 1 токовый вых., 1 токовый вх./вых., 3 универсальных вх.", L"УВ"}},
        {37, {L"37", L"37 - 1 токовый вых., 1 токовый вх./вых., 4 контактных вх., 2 термопарных", L"ДПТВ"}},
        {38, {L"38", L"38 - 1 токовый вых., 1 токовый вх./вых., 4 контактных вх., 2 термосопротивления", L"ДСТВ"}},
        {0, {L"0", L"0 - нет модуля", L""}},
    };
    return table_range(rows);
}

module_rows input_module_definition::korda42vt()
{
    // Copies instead of listing the boards again. The conditions leave out 16, 17, 18, 30, 37, 38
    // and 44 to 47, the rows whose titles name a current output. A board added to the full table
    // with a value below 16 gets in by itself; one above 43 stays out until the condition names
    // it.
    static std::vector<module_row> const rows = [] {
        std::vector<module_row> r;
        for (auto p = all().first; p != all().second; ++p)
            if (p->value < 16 || p->value == 20 || p->value == 27 || p->value == 28
                || (p->value >= 39 && p->value <= 43))
                r.push_back(*p);
        return r;
    }();
    // The vector is const once built and never grows, so these pointers hold.
    return {rows.data(), rows.data() + rows.size()};
}

module_rows input_module_definition::dsc()
{
    static module_row const rows[] = {
        {1, {L"1", L"1 - 12 контактных", L"Д1"}},
        {0, {L"0", L"0 - нет модуля", L""}},
    };
    return table_range(rows);
}

module_rows ext_input_module_definition::all()
{
    // Values have a meaning only within their own table: 41 here is a pneumatic output, while
    // among the internal boards it is 7б. The lettered kinds of 7 and 8 take 49 to 54.
    static module_row const rows[] = {
        {1, {L"1", L"1, 1б - 12 двухпозиционных (Д1, Д1Н)", L"Д1, Д1Н"}},
        {2, {L"2", L"2 - 8 термопарных (П)", L"П"}},
        {3, {L"3", L"3 - 7 термосопр. 3-х провод. (С)", L"С"}},
        {4, {L"4", L"4 - 5 термосопр. 4-х провод. (С1)", L"С1"}},
        {6, {L"6", L"6 - 8 дискретно-токовых (ДТ)", L"ДТ"}},
        {7, {L"7", L"7 - 8 комбинированных (ПТ)", L"ПТ"}},
        {49, {L"7а", L"7а - 8 комбинированных (ПТ)", L"ПТ"}},
        {50, {L"7б", L"7б - 8 комбинированных (ПТ)", L"ПТ"}},
        {51, {L"7в", L"7в - 8 комбинированных (ПТ)", L"ПТ"}},
        {8, {L"8", L"8 - 7 комбинированных (СТ)", L"СТ"}},
        {52, {L"8а", L"8а - 7 комбинированных (СТ)", L"СТ"}},
        {53, {L"8б", L"8б - 7 комбинированных (СТ)", L"СТ"}},
        {54, {L"8в", L"8в - 7 комбинированных (СТ)", L"СТ"}},
        {9, {L"9а", L"9, 9а - 8 токовых (Т, ТА)", L"Т, ТА"}},
        {41, {L"41", L"41 - 1 пневмовыход (ПН1)", L"ПН1"}},
        {42, {L"42", L"42 - 1 пневмовыход, 1 пневмовход (ПН2)", L"ПН2"}},
        {44, {L"44", L"44 - 4 пневматических (ПН4)", L"ПН4"}},
        {48, {L"48", L"48 - 8 пневматических (ПН8)", L"ПН8"}},
        {0, {L"0", L"0 - нет модуля", L""}},
    };
    return table_range(rows);
}

module_rows ext_input_module_definition::korda42vt()
{
    // Leaves out 41 and 42, the modules with a pneumatic output, and then rewords two titles. The
    // rewording touches only the copies, so the full table keeps its own text, and the tag and
    // short name stay the same in both.
    static std::vector<module_row> const rows = [] {
        std::vector<module_row> r;
        for (auto p = all().first; p != all().second; ++p)
            if (p->value != 41 && p->value != 42)
                r.push_back(*p);
        for (module_row& row : r)
            switch (row.value) {
            case 44: row.record.title = L"44 - 4 пневматических"; break;
            case 48: row.record.title = L"48 - 8 пневматических"; break;
            }
        return r;
    }();
    return {rows.data(), rows.data() + rows.size()};
}

module_rows ext_input_module_definition::korda42vtm_dsc()
{
    // Filters the table above rather than the full one, so it follows any change of rows or titles
    // made there. The result is module 1, then 0.
    static std::vector<module_row> const rows = [] {
        std::vector<module_row> r;
        for (auto p = korda42vt().first; p != korda42vt().second; ++p)
            if (p->value == 1 || p->value == 0)
                r.push_back(*p);
        return r;
    }();
    return {rows.data(), rows.data() + rows.size()};
}

module_rows ext_input_module_definition::dsc()
{
    // A single row: the only choice is no module.
    static module_row const rows[] = {
        {0, {L"0", L"0     - нет модуля", L""}},
    };
    return table_range(rows);
}

module_rows mount_definition::all()
{
    // The panel is 0, the value a new modif starts with.
    static module_row const rows[] = {
        {board, {L"board", L"Щитовой", L""}},
        {box, {L"box", L"Шкафной", L""}},
    };
    return table_range(rows);
}

module_rows output_module_definition::all()
{
    // Code and tag cross over here: code 6 is shown as 5, and code 5 as 9б. Anything that turns a
    // tag into a value has to look it up in this table.
    static module_row const rows[] = {
        {1, {L"1", L"1 - 5 реле", L"1"}},          {2, {L"2", L"2 - 2 реле, 8 симисторов", L"2"}},
        {3, {L"3", L"3 - 10 реле", L"3"}},         {4, {L"4", L"4 - 8 токовых выходов", L"4"}},
        {6, {L"5", L"5 - 10 транзисторов", L"5"}}, {5, {L"9б", L"9б - 8 токовых активных входов", L"ТА"}},
        {0, {L"0", L"0  - нет модуля", L""}},
    };
    return table_range(rows);
}

module_rows output_module_definition::korda42vtm()
{
    static std::vector<module_row> const rows = [] {
        std::vector<module_row> r(all().first, all().second);
        // Takes the last row to be the one for 0. A board added after that row in the full table
        // would get this title instead, so new boards go before it.
        r.back().record.title = L"0 - нет модуля";
        return r;
    }();
    return {rows.data(), rows.data() + rows.size()};
}

} // namespace kit::family42
