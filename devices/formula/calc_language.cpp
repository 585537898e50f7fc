#include "formula/calc_language.hpp"

#include <stdexcept>
#include <string>

namespace kit {

const calc_operand& calc_language::operand(calc_ref_kind kind) const
{
    for (const auto& op : operands)
        if (op.kind == kind)
            return op;
    throw std::invalid_argument("calc_language: no such operand");
}

namespace {

calc_language make_full()
{
    using k = calc_ref_kind;
    calc_language l;
    l.operands = {
        {k::input, L'i', 1, 8, "Вход"},
        {k::output, L'w', 1, 64, "Выход"},
        {k::calc, L'p', 1, 16, "Расчетный канал"},
        {k::extern_chan, L'b', 1, 8, "Внешний канал"},
        {k::button, L'ф', 1, 2, "Кнопка"},
        {k::discrete, L'д', 1, 8, "Дискретный  вход"},
        {k::bus, L'ш', 1, 12, "Канал шины расширения"},
        {k::setpoint, L'z', 1, 2, "Задание регулятора"},
        {k::valve, L'k', 1, 1, "Клапан регулятора"},
    };
    l.names1 = {L"sin", L"cos", L"log", L"sgn", L"ln", L"sqr", L"exp", L"abs", L"trc", L"int", L"ser"};
    l.names2 = {L"min", L"max", L"pwr", L"frn", L"eq", L"neq", L"gte", L"lte", L"gt", L"lt", L"idv", L"irm", L"dif"};
    l.names3 = {L"fr0", L"fr1", L"sw0", L"sw1", L"uph", L"dnh", L"if", L"trg", L"dly", L"psl"};
    l.lim_refs = {k::input, k::button, k::discrete, k::bus, k::calc, k::extern_chan};
    l.ovr_refs = {k::input, k::button, k::discrete, k::bus};
    l.rpl_refs = {k::input, k::calc, k::extern_chan, k::setpoint, k::bus, k::discrete, k::button};
    l.lim_count = {1, 511};
    l.ovr_time = {1, 6000};
    l.cyr_stage = {0, 12};
    l.reg_loop = {1, 2};
    l.tokens = {
        L"OVR", L"FRN", L"ABS", L"SQR", L"LN",  L"LIM", L"TRC", L"INT", L"MIN", L"MAX", L"SIN", L"COS", L"FR0", L"FR1",
        L"SW0", L"SW1", L"EXP", L"PWR", L"TBL", L"LOG", L"CYR", L"EQ",  L"NEQ", L"GTE", L"LTE", L"GT",  L"LT",  L"RPL",
        L"SGN", L"TIM", L"REG", L"DIF", L"UPH", L"DNH", L"IF",  L"TRG", L"IRM", L"IDV", L"DLY", L"SER", L"CHS", L"PSL",
        L"(",   L")",   L"+",   L"-",   L"*",   L"/",   L",",   L"0",   L"1",   L"2",   L"3",   L"4",   L"5",   L"6",
        L"7",   L"8",   L"9",   L"I",   L"Ф",   L"Д",   L"Ш",   L"P",   L"B",   L"W",   L"K",   L"Z",   L".",
    };
    l.functions = {
        {L"frn", L"Определение фронта", 2},
        {L"abs", L"Модуль", 1},
        {L"sqr", L"Квадрат", 1},
        {L"ln", L"Натуральный логарифм", 1},
        {L"lim", L"Срабатывание уставки", 2},
        {L"trc", L"Отсечение дробной части", 1},
        {L"int", L"Округление", 1},
        {L"min", L"Минимальное значение", 2},
        {L"max", L"Максимальное значение", 2},
        {L"sin", L"Синус", 1},
        {L"cos", L"Косинус", 1},
        {L"fr0", L"Генератор импульсов 0\u20131", 3},
        {L"fr1", L"Генератор импульсов 1\u20130", 3},
        {L"sw0", L"Восходящая пила", 3},
        {L"sw1", L"Пила", 3},
        {L"exp", L"Экспонента", 1},
        {L"pwr", L"Возведение в степень", 2},
        {L"tbl", L"Аппроксимация по таблице", 2},
        {L"log", L"Десятичный логарифм", 1},
        {L"cyr", L"Состояние стадии циклограммы", 1},
        {L"eq", L"Равно", 2},
        {L"neq", L"Не равно", 2},
        {L"gte", L"Больше или равно", 2},
        {L"lte", L"Меньше или равно", 2},
        {L"gt", L"Больше", 2},
        {L"lt", L"Меньше", 2},
        {L"rpl", L"Замена", 2},
        {L"sgn", L"Знак", 1},
        {L"tim", L"Таймер", 1},
        {L"reg", L"Режим контура", 1},
        {L"dif", L"Изменение значения", 2},
        {L"uph", L"Больше с гистерезисом", 3},
        {L"dnh", L"Меньше с гистерезисом", 3},
        {L"if", L"Если", 3},
        {L"trg", L"RS-триггер", 3},
        {L"irm", L"Остаток от целочисленного деления", 2},
        {L"idv", L"Целочисленное деление", 2},
        {L"dly", L"Задержка", 3},
        {L"ser", L"Состояние системы", 1},
        {L"chs", L"Состояние канала", 2},
        {L"psl", L"Выбор с приоритетом", 3},
    };
    l.max_symbols = 159;
    const calc_ref_letter W{L'W', L'w', 54}, I{L'I', L'i', 0}, F{L'Ф', L'ф', 8}, D{L'Д', L'д', 10}, SH{L'Ш', L'ш', 18},
        P{L'P', L'p', 30}, K{L'K', L'k', 118}, Z{L'Z', L'z', -1}, B{L'B', L'b', 46};
    l.constant_refs = {W, I, D, F, SH, P, K, Z, B};
    l.checked_refs = {W, I, F, SH, D, P, K, B};
    return l;
}

// The language without regulators: no set point or valve references and no "reg". The token
// table stays whole, so that a formula packs to the same codes.
calc_language make_unregulated()
{
    using k = calc_ref_kind;
    calc_language l = make_full();
    auto regulator = [](k kind) { return kind == k::setpoint || kind == k::valve; };
    std::erase_if(l.operands, [&](const calc_operand& op) { return regulator(op.kind); });
    std::erase_if(l.rpl_refs, regulator);
    std::erase_if(l.functions, [](const calc_function& f) { return std::wstring(f.keyword) == L"reg"; });
    auto regulator_letter = [](const calc_ref_letter& r) { return r.lower == L'k' || r.lower == L'z'; };
    std::erase_if(l.constant_refs, regulator_letter);
    std::erase_if(l.checked_refs, regulator_letter);
    return l;
}

// The unregulated language over the smaller controllers: outputs 1-8, calculated and external
// channels 1-4, no expansion bus; no "Ш", "K" or "Z" tokens, so that the codes after them move
// down; the function table without "cyr" and "reg" (the grammar keeps "cyr").
calc_language make_small()
{
    using k = calc_ref_kind;
    calc_language l = make_unregulated();
    std::erase_if(l.operands, [](const calc_operand& op) { return op.kind == k::bus; });
    for (auto& op : l.operands) {
        if (op.kind == k::output)
            op.high = 8;
        if (op.kind == k::calc || op.kind == k::extern_chan)
            op.high = 4;
    }
    auto bus = [](k kind) { return kind == k::bus; };
    std::erase_if(l.lim_refs, bus);
    std::erase_if(l.ovr_refs, bus);
    std::erase_if(l.rpl_refs, bus);
    std::erase_if(l.tokens, [](const std::wstring& t) { return t == L"Ш" || t == L"K" || t == L"Z"; });
    std::erase_if(l.functions, [](const calc_function& f) { return std::wstring(f.keyword) == L"cyr"; });
    auto bus_letter = [](const calc_ref_letter& r) { return r.lower == L'ш'; };
    std::erase_if(l.constant_refs, bus_letter);
    std::erase_if(l.checked_refs, bus_letter);
    for (auto* refs : {&l.constant_refs, &l.checked_refs})
        for (auto& r : *refs) {
            if (r.lower == L'w')
                r.first_channel = 38;
            if (r.lower == L'b')
                r.first_channel = 34;
        }
    return l;
}

} // namespace

bool calc_language::has_function(const wchar_t* keyword) const
{
    for (const auto& f : functions)
        if (std::wstring(f.keyword) == keyword)
            return true;
    return false;
}

const calc_language& full_calc_language()
{
    static const calc_language language = make_full();
    return language;
}

const calc_language& unregulated_calc_language()
{
    static const calc_language language = make_unregulated();
    return language;
}

const calc_language& small_calc_language()
{
    static const calc_language language = make_small();
    return language;
}

} // namespace kit
