/*
 * Adds a scale, set points and a statistic to an input, with their saving, comparison, record
 * layout and checks. One shared field list drives saving, loading, equality, views and the
 * finite-number check, while do_pack and unpack_scaled place the scale and set points in the
 * record by hand and must agree on every offset. Packing, unpacking, saving and loading let input
 * handle its part first.
 */
#include "family53/scaled_input.hpp"
#include "family53/layout_fields.hpp"
#include "model/checks.hpp"
#include "model/fields.hpp"
#include "model/fields/read_rule.hpp"
#include "model/fields/reals.hpp"
#include "model/fields/views.hpp"

#include <boost/format.hpp>

#include <stdexcept>

namespace kit::family53 {

auto limit_definition::all() -> std::pair<tagged_enum_entry<value_type, default_tag_type> const*,
                                          tagged_enum_entry<value_type, default_tag_type> const*>
{
    // Static storage keeps the rows alive after the return, since callers receive pointers into
    // them.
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

// The return type is deduced, so this definition must stay above the functions that use it. The
// list is built on the first call and shared by all objects, which is why its conditions take the
// object as a parameter or ask the profile anew.
auto const& scaled_input::field_list()
{
    using namespace fields;
    auto const [save, load] = stored_where(&family_profile::scaled_stat);
    // The scale and the set points, each saving itself; the record keeps them by hand (do_pack).
    // Out of use, a NaN of the scale or a set point is written back as it is; a set point's record
    // leads to its own field.
    auto on = [](scaled_input const& s) { return s.is_enabled(); };
    static auto const list =
        make(object(L"scale", &scaled_input::sc_, true).checked_reals(1, on),
             by_tag<limit_definition>(L"limits", &scaled_input::lims_, true).checked_reals(3, on, true),
             field(L"stat", &scaled_input::stat_)
                 .at(where<u8>{{37}, &family_profile::scaled_stat})
                 .stored(save, load)
                 .named(L"Хозучет")
                 .when([](scaled_input const&) { return has(&family_profile::scaled_stat); }));
    return list;
}

std::vector<std::wstring> scaled_input::do_unheld(byte_t const* r, unsigned size) const
{
    std::vector<std::wstring> out = input::do_unheld(r, size);
    // The object is packed again through do_pack to find what the record r holds that would not be
    // written back; the notes follow those of input.
    for (auto const& d : fields::unkept(field_list(), *this, r, size, [&](byte_t* again) { do_pack(again, size); }))
        out.push_back(fields::read_note(*this, d));
    return out;
}

std::vector<fields::entry_view<scaled_input>> scaled_input::field_views()
{
    return fields::views_after<scaled_input>(input::field_views(), field_list());
}

void scaled_input::do_save(s11n::storage& node) const
{
    input::do_save(node);
    field_list().save(*this, node);
}

void scaled_input::do_load(s11n::storage const& node)
{
    input::do_load(node);
    field_list().load(*this, node);
}

bool scaled_input::do_eq(input const& o) const
{
    // The cast gives null for an input of another kind, which makes the two unequal before any
    // field is compared.
    auto const* s = dynamic_cast<scaled_input const*>(&o);
    return s && input::do_eq(o) && field_list().equal(*this, *s);
}

void scaled_input::do_pack(byte_t* r, unsigned size) const
{
    // The size is tested before the first write, so a short buffer is left untouched.
    if (size < RECORD_SIZE)
        throw std::length_error("scaled_input");
    input::do_pack(r, size);
    bool const on = is_enabled();
    pack_held_real(r + 13, sc_.low(), on);
    pack_held_real(r + 17, sc_.high(), on);
    // Set point k has its enable flag in bit 4 + k of byte 11 and its value at 21 + 4k: for k = 2
    // that is bit 6 and offset 29. The other bits of that byte are not written here.
    for (unsigned k = 0; k < LIMIT_CNT; ++k) {
        put_bit(r[11], int(4 + k), lims_[k].is_enabled());
        pack_held_real(r + 21 + 4 * k, lims_[k].value(), on);
    }
    field_list().pack(*this, r);
}

void scaled_input::do_unpack(byte_t const* r, unsigned size)
{
    unpack_scaled(r, size, true);
}

// With with_scale false the scale keeps its present value and bytes 13 to 20 are not read into it.
void scaled_input::unpack_scaled(byte_t const* r, unsigned size, bool with_scale)
{
    if (size < RECORD_SIZE)
        throw std::length_error("scaled_input");
    input::do_unpack(r, size);
    // Read after input::do_unpack, so that it reflects the record being loaded and not the
    // object's earlier state.
    bool const on = is_enabled();
    if (with_scale)
        sc_ = ::kit::scale(unpack_held_float(r + 13, on), unpack_held_float(r + 17, on));
    for (unsigned k = 0; k < LIMIT_CNT; ++k)
        lims_[k] = ::kit::limit(get_bit(r[11], int(4 + k)), unpack_held_float(r + 21 + 4 * k, on));
    field_list().unpack(*this, r);
}

bool scaled_input::check_reals_finite(validator& v) const
{
    // Out of use, a NaN a record holds is written back as it is.
    return fields::check_reals(field_list(), *this, *this, v, 1);
}

void scaled_input::do_validate(validator& v) const
{
    // What the record keeps is checked in use or not: the input's own places, the scale and every
    // set point, each of which must be a number.
    input::do_validate(v);
    // Range and order are checked only in use and only once the reals are finite, as comparisons
    // with a NaN would mean nothing.
    if (!check_reals_finite(v) || !is_enabled())
        return;
    sc_.check(*this, v, 1, 2);
    float const low = sc_.low().rounded(), high = sc_.high().rounded();
    limit_kind const* earlier = nullptr;
    // Holds the kinds already passed, so that `earlier` still points at a live object in later
    // iterations.
    limit_kind kinds[LIMIT_CNT];
    for (auto p = limit_kind::table().first; p != limit_kind::table().second; ++p) {
        limit const& l = lims_[p->value];
        if (!l.is_enabled())
            continue;
        // Causes 1 and 2 are the ends of the scale, so set points start at 3, as in the field
        // list.
        int const cause = int(p->value) + 3;
        std::wstring const tag = p->record.tag;
        float const x = l.value().rounded();
        check_digits(l.value(), *this, v, L"Уставка " + tag, cause, validator::record::warning);
        // Both ends of the scale are allowed, but set points must strictly rise. Disabled ones are
        // skipped: with LL = 10, L off and H = 10, H is compared with LL and fails.
        check(v, low <= x && x <= high,
              boost::wformat(L"Уставка %s %g должна быть в пределах шкалы %s") % tag % x % sc_.str(), cause);
        if (earlier)
            check(v, x > lims_[earlier->value()].value().rounded(),
                  boost::wformat(L"Уставка %s должна быть больше уставки %s") % tag % earlier->tag(), cause);
        kinds[p->value] = limit_kind(p->value);
        earlier = &kinds[p->value];
    }
}

} // namespace kit::family53
