/*
 * Supplies the choice tables of the PID settings and the storing, comparing and checking of
 * coefficient groups. Each kind of group has one field list, built on first use and then shared,
 * and saving, loading and the finite checks all walk it. A coefficient added to a struct therefore
 * takes part in them only once it has an entry in the list. The checks carry on past a bad value,
 * so one pass reports them all to the validator.
 */
#include "model/pid_tables.hpp"

#include "model/fields.hpp"
#include "model/fields/reals.hpp"
#include "model/fields/views.hpp"
#include "model/storage.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace kit::pid {

// Defines all() as a begin and end pointer pair; for a table of three rows the end is table + 3.
// The table is static because the pointers outlive the call. The rows arrive as __VA_ARGS__ since
// the commas inside their braces would otherwise split them into separate macro arguments.
#define ORDIK_TABLE(def, ...)                       \
    def::range def::all()                           \
    {                                               \
        using d = def;                              \
        static entry const table[] = {__VA_ARGS__}; \
        return {table, table + std::size(table)};   \
    }

// Rows do not follow the numeric values: open (1) comes first and diff (0) last, so a value cannot
// serve as an index into the table. Reordering the rows also changes which one is first, and the
// first row is the default.
ORDIK_TABLE(regulator_valve_definition, {d::open, {L"open", L"Открывающий"}}, {d::close, {L"close", L"Закрывающий"}},
            {d::diff, {L"diff", L"Дифференциальный"}})
ORDIK_TABLE(regulator_valve_ind_definition, {d::open_proc, {L"open_proc", L"Процент открытия"}},
            {d::close_proc, {L"close_proc", L"Процент закрытия"}})
ORDIK_TABLE(regulator_type_definition, {d::pi, {L"pi", L"ПИ"}}, {d::pid, {L"pid", L"ПИД"}})
ORDIK_TABLE(regulator_alg_definition, {d::none, {L"none", L"Нет"}}, {d::sa1, {L"sa1", L"СА-1"}},
            {d::sa2, {L"sa2", L"СА-2"}}, {d::sa3, {L"sa3", L"СА-3"}})
ORDIK_TABLE(regulator_value_definition, {d::maxim, {L"maxim", L"Максимальная"}}, {d::p001, {L"0,01", L"0,01"}},
            {d::p01, {L"0,1", L"0,1"}}, {d::p1, {L"1", L"1"}}, {d::p10, {L"10", L"10"}}, {d::p100, {L"100", L"100"}})
ORDIK_TABLE(ratio_rever_definition, {d::denom, {L"denom", L"Переменная 1 / Переменная 2"}},
            {d::numer, {L"numer", L"Переменная 2 / Переменная 1"}})
ORDIK_TABLE(valve_control_definition, {d::manual, {L"manual", L"Ручное"}},
            {d::off, {L"off", L"Ручное (без ограничений)"}}, {d::automatic, {L"auto", L"Автоматическое"}})

#undef ORDIK_TABLE

namespace {

// A group's coefficients, named as its page names them.
auto const& coeff_fields()
{
    using namespace fields;
    using G = coeff_group;
    // The colon in each caption matters: coeff_group::check_finite puts the group's number in
    // front of it.
    static auto const l = make(field(L"Ko", &G::Ko).real().named(L"Группа коэффициентов: Ко"),
                               field(L"Kp", &G::Kp).real().named(L"Группа коэффициентов: Кп"),
                               field(L"Ti", &G::Ti).real().named(L"Группа коэффициентов: Ти"),
                               field(L"Td", &G::Td).real().named(L"Группа коэффициентов: Тд"));
    return l;
}

auto const& alg_fields()
{
    using namespace fields;
    using G = alg_coeff_group;
    // This list also decides equality, through operator== below.
    static auto const l = make(field(L"D1", &G::D1).real().named(L"Специальный алгоритм: D1"),
                               field(L"D2", &G::D2).real().named(L"Специальный алгоритм: D2"),
                               field(L"Ko", &G::Ko).real().named(L"Специальный алгоритм: Ко"),
                               field(L"Kp", &G::Kp).real().named(L"Специальный алгоритм: Кп"),
                               field(L"Ti", &G::Ti).real().named(L"Специальный алгоритм: Ти"));
    return l;
}

} // namespace

void coeff_group::save(s11n::storage& node) const
{
    coeff_fields().save(*this, node);
}
void coeff_group::load(s11n::storage const& node)
{
    coeff_fields().load(*this, node);
}
void alg_coeff_group::save(s11n::storage& node) const
{
    alg_fields().save(*this, node);
}
void alg_coeff_group::load(s11n::storage const& node)
{
    alg_fields().load(*this, node);
}
// Compares by the field list, so a member without an entry would not count, unlike in coeff_group,
// whose defaulted operator compares all members.
bool operator==(alg_coeff_group const& a, alg_coeff_group const& b)
{
    return alg_fields().equal(a, b);
}
// The number is used as given for the caption, so callers count groups from 1, as
// loop::check_groups_finite does.
bool coeff_group::check_finite(unsigned number, unit const& owner, unit::validator& v, int cause) const
{
    bool ok = true;
    fields::each_real(coeff_fields(), *this, [&](float value, fields::caption const& cap) {
        if (std::isfinite(value))
            return;
        // The group's number goes before the caption's colon, or after a caption without one.
        std::wstring label = cap.label;
        // Without a colon, find gives npos, and min turns that into the label's size, because
        // insert throws for a position past the end.
        label.insert(std::min(label.find(L':'), label.size()), L" " + std::to_wstring(number));
        // The value is already known to be bad here; the call is made for its record, and stands
        // before && ok so that it also runs after an earlier failure.
        ok = kit::check_finite({{value, label.c_str()}}, owner, v, cause) && ok;
    });
    return ok;
}
// A loop has a single group of this kind, so the captions are used as they are, with no number
// inserted.
bool alg_coeff_group::check_finite(unit const& owner, unit::validator& v, int cause) const
{
    return fields::check_reals(alg_fields(), *this, owner, v, cause);
}
std::vector<fields::entry_view<alg_coeff_group>> alg_coeff_group::field_views()
{
    return fields::views<alg_coeff_group>(alg_fields());
}

} // namespace kit::pid
