/*
 * Supplies the entry tables of the scaled channels' enumerations and the behaviour of scale and
 * limit. Conversions between percent and measured value work on the rounded ends of the scale.
 * Saving, loading, comparing and walking the numbers all go through one field list per class, so
 * an entry added to a list takes part in each of these. The tables are static because callers
 * receive pointers into them.
 */
#include "model/scale.hpp"
#include "model/fields.hpp"
#include "model/fields/reals.hpp"
#include "model/fields/views.hpp"
#include "model/storage.hpp"

namespace kit {

auto limit_definition::all() -> std::pair<tagged_enum_entry<value_type, default_tag_type> const*,
                                          tagged_enum_entry<value_type, default_tag_type> const*>
{
    // The row order carries meaning: check_limits walks this table and requires each enabled level
    // to be above the enabled one before it, so LL to HH must stay in rising order. set_point_of
    // recognises a set point by its title, so titles must be unique and contain no space.
    static tagged_enum_entry<value_type, default_tag_type> const rows[] = {
        {LL, {L"LL", L"LL"}}, {L, {L"L", L"L"}},    {LT, {L"LT", L"LT"}}, {HT, {L"HT", L"HT"}},
        {H, {L"H", L"H"}},    {HH, {L"HH", L"HH"}}, {LS, {L"LS", L"V-"}}, {HS, {L"HS", L"V+"}},
    };
    return table_range(rows);
}

auto stat_definition::all() -> std::pair<tagged_enum_entry<value_type, default_tag_type> const*,
                                         tagged_enum_entry<value_type, default_tag_type> const*>
{
    static tagged_enum_entry<value_type, default_tag_type> const rows[] = {
        {no, {L"no", L"Нет"}},          {avg, {L"avg", L"Средний"}},
        {sums, {L"sums", L"Сумма, с"}}, {summ, {L"summ", L"Сумма, мин"}},
        {sumh, {L"sumh", L"Сумма, ч"}},
    };
    return table_range(rows);
}

namespace {

// Kept outside the functions because all() and all_int() return ranges over the same rows.
tagged_enum_entry<precision_definition::value_type, default_tag_type> const precision_rows[] = {
    {precision_definition::max, {L"max", L"Максимальная"}},
    {precision_definition::p001, {L"0,01", L"0,01"}},
    {precision_definition::p01, {L"0,1", L"0,1"}},
    {precision_definition::p1, {L"1", L"1"}},
    {precision_definition::p10, {L"10", L"10"}},
    {precision_definition::p100, {L"100", L"100"}},
};

} // namespace

precision_definition::range precision_definition::all()
{
    return table_range(precision_rows);
}
precision_definition::range precision_definition::all_int()
{
    // Rows 3 to 5 are "1", "10" and "100"; index 6 is one past the end. Adding, removing or moving
    // a row means adjusting both numbers.
    return {precision_rows + 3, precision_rows + 6};
}

auto scale_out_definition::all() -> std::pair<tagged_enum_entry<value_type, default_tag_type> const*,
                                              tagged_enum_entry<value_type, default_tag_type> const*>
{
    static tagged_enum_entry<value_type, default_tag_type> const rows[] = {
        {limit, {L"limit", L"Предел шкалы"}},
        {brk, {L"break", L"обрыв"}},
    };
    return table_range(rows);
}

float scale::value(float percent) const
{
    double const lo = low_.rounded(), hi = high_.rounded();
    // For a scale of -50 to 150, 25 percent gives -50 + 200 * 25 / 100 = 0. Nothing is clamped:
    // 110 percent gives 170.
    return float(lo + (hi - lo) * double(rounded(percent)) / 100);
}

float scale::percent(float value) const
{
    double const lo = low_.rounded(), hi = high_.rounded();
    // A scale without a span would divide by zero below, so any value on it counts as 0 percent.
    if (real(float(hi - lo)) == real(0.f))
        return 0;
    // Inverse of value(): on a scale of -50 to 150, 0 gives 25 percent. Values off the scale give
    // less than 0 or more than 100.
    return float((double(rounded(value)) - lo) / (hi - lo) * 100);
}

std::wstring scale::str() const
{
    return L"[" + real_text(low_) + L" .. " + real_text(high_) + L"]";
}

// Both ends are required in documents; records keep them in their owners' places.
struct scale_fields {
    // The struct is a friend of scale, which lets the list refer to the private members. It is
    // built on the first call and then shared by all scales.
    static auto const& list()
    {
        using namespace fields;
        static auto const l = make(field(L"low", &scale::low_).real().required().named(L"Нижний предел шкалы"),
                                   field(L"high", &scale::high_).real().required().named(L"Верхний предел шкалы"));
        return l;
    }
};

bool scale::check_finite(unit const& owner, unit::validator& v, int cause, bool in_use) const
{
    return fields::check_reals(scale_fields::list(), *this, owner, v, cause, in_use);
}

void scale::each_real(fields::real_fn const& fn) const
{
    fields::each_real(scale_fields::list(), *this, fn);
}

std::vector<fields::entry_view<scale>> scale::field_views()
{
    return fields::views<scale>(scale_fields::list());
}

bool operator==(scale const& a, scale const& b)
{
    return scale_fields::list().equal(a, b);
}

void scale::save(s11n::storage& node) const
{
    scale_fields::list().save(*this, node);
}

void scale::load(s11n::storage const& node)
{
    scale_fields::list().load(*this, node);
}

// The return type is deduced, so this definition must stay above the functions that call it. The
// condition on the value makes two disabled set points of 10 and 20 equal, while enabled ones
// differ.
auto const& limit::field_list()
{
    using namespace fields;
    static auto const list = make(field(L"enabled", &limit::enabled_).named(L"Включение уставки"),
                                  field(L"value", &limit::value_)
                                      .named(L"Уставка")
                                      .real()
                                      .when([](limit const& l) { return l.enabled_; })
                                      .held_everywhere());
    return list;
}

void limit::each_real(fields::real_fn const& fn) const
{
    fields::each_real(field_list(), *this, fn);
}

std::vector<fields::entry_view<limit>> limit::field_views()
{
    return fields::views<limit>(field_list());
}

void limit::save(s11n::storage& node) const
{
    field_list().save(*this, node);
}

void limit::load(s11n::storage const& node)
{
    field_list().load(*this, node);
}

bool operator==(limit const& a, limit const& b)
{
    return limit::field_list().equal(a, b);
}

} // namespace kit
