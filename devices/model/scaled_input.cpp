/*
 * Packs, unpacks, stores, compares and validates an input that has a scale and set points, each
 * time letting the input base class do its part before the members added here. One field list
 * describes most members; the scale, the set points and the hysteresis need hand-written record
 * code, which must agree between do_pack and do_unpack. Hysteresis is handled in tenths
 * throughout, as the record keeps it. Validation runs in stages, because the range checks make
 * sense only for finite numbers and an enabled input.
 */
#include "model/scaled_input.hpp"
#include "model/fields/read_rule.hpp"
#include "model/checks.hpp"
#include "model/fields.hpp"
#include "model/fields/held.hpp"
#include "model/fields/reals.hpp"
#include "model/fields/views.hpp"
#include "model/module_profile.hpp"
#include "model/storage.hpp"

#include <boost/format.hpp>

#include <cmath>

namespace kit {

using record = unit::validator::record;

// The accounting setting only where the module's record keeps it.
auto const& scaled_input::accounting_list()
{
    using namespace fields;
    // The list is built once, but this condition asks module_profile() each time it is called, so
    // the answer is not frozen with the list.
    auto has_stat = [] { return module_profile().input_record.stat; };
    static auto const list =
        make(field(L"stat", &scaled_input::stat_)
                 .at(moves([](scaled_input const&) {
                     // Byte 72 is given only when the profile has the setting; otherwise the field
                     // has no place in the record.
                     return module_profile().input_record.stat ? std::optional(u8{72}) : std::nullopt;
                 }))
                 .named(L"Хозучет")
                 .kept_if(has_stat));
    return list;
}

// The fields of inputs with a scale and set points. The scale's and set points' record values and
// the hysteresis byte (its flag shares the byte with its value) are packed by hand.
auto const& scaled_input::field_list()
{
    using namespace fields;
    // Two values are equal when the record would hold the same tenths: 1.23 and 1.2 both give 12.
    // Without this, a value written and read back could differ from its source.
    auto same_hyster = [](real a, real b) { return hyster_tenths(a) == hyster_tenths(b); };
    // A rate window counts only with its set point, as the controller uses it and validation checks it.
    auto down_on = [](scaled_input const& s) { return s.lim_[limit_definition::LS].is_enabled(); };
    auto up_on = [](scaled_input const& s) { return s.lim_[limit_definition::HS].is_enabled(); };
    // Out of use, a NaN of the scale or a set point is written back as it is.
    auto on = [](scaled_input const& s) { return s.is_enabled(); };
    // The accounting entries are spliced in, so accounting_list() stays their only description.
    // The numbers 6 and 7 given with the speeds are the causes check_limits reports for them, and
    // must change together.
    static auto const list =
        make(object(L"scale", &scaled_input::sc_, true).checked_reals(1, on),
             by_tag<limit_definition>(L"limits", &scaled_input::lim_, true).checked_reals(3, on),
             accounting_list().items, field(L"hyster", &scaled_input::hyster_).named(L"Ручной гистерезис"),
             field(L"hyster_value", &scaled_input::hyster_value_).real().eq(same_hyster).named(L"Гистерезис"),
             field(L"zero_value", &scaled_input::zero_value_)
                 .real()
                 .at(held_real(68, [](scaled_input const& s) { return s.is_enabled(); }))
                 .named(L"Смещение нуля"),
             field(L"speed_down", &scaled_input::speed_down_)
                 .at(biased8{75, 1})
                 .named(L"Скорость снижения", 6)
                 .apart()
                 .when(down_on),
             field(L"speed_up", &scaled_input::speed_up_)
                 .at(biased8{76, 1})
                 .named(L"Скорость роста", 7)
                 .apart()
                 .when(up_on));
    return list;
}

std::vector<fields::entry_view<scaled_input>> scaled_input::field_views()
{
    // The entries of the base input come first, followed by the ones added here.
    return fields::views_after<scaled_input>(input::field_views(), field_list());
}

bool scaled_input::do_eq(input const& o) const
{
    // An input of another kind makes the cast null, and the comparison is then false before any
    // member is read.
    auto p = dynamic_cast<scaled_input const*>(&o);
    return p && input::do_eq(o) && field_list().equal(*this, *p);
}

void scaled_input::do_pack(byte_t* b, unsigned len) const
{
    input::do_pack(b, len);
    field_list().pack(*this, b);
    bool const on = is_enabled();
    for (unsigned i = 0; i < LIMIT_COUNT; ++i) {
        put_bit(b[23], int(i), lim_[i].is_enabled());
        // Each value takes four bytes: LL starts at 36 and HS at 36 + 4 * 7 = 64, ending just
        // before the zero offset at 68.
        pack_held_real(b + 36 + 4 * i, lim_[i].value(), on);
    }
    pack_held_real(b + 28, sc_.low(), on);
    pack_held_real(b + 32, sc_.high(), on);
    // The low seven bits hold tenths and the top bit holds the flag: 5.0 with the flag on is 50 +
    // 128 = 178. The whole byte is assigned, so nothing else may be kept in it.
    b[73] = byte_t(hyster_tenths(hyster_value_) | (hyster_ ? 0x80u : 0u));
}

void scaled_input::do_unpack(byte_t const* b, unsigned len)
{
    input::do_unpack(b, len);
    field_list().unpack(*this, b);
    // Asked only after the base class and the field list have unpacked their parts, so it reflects
    // the state they leave, not the one before the read.
    bool const on = is_enabled();
    for (unsigned i = 0; i < LIMIT_COUNT; ++i)
        lim_[i] = limit(get_bit(b[23], int(i)), unpack_held_float(b + 36 + 4 * i, on));
    sc_ = scale(unpack_held_float(b + 28, on), unpack_held_float(b + 32, on));
    hyster_ = get_bit(b[73], 7);
    // Reverses the packing: 178 without its top bit is 50, which gives 5.0. The largest value the
    // byte can give is 12.7.
    hyster_value_ = float((b[73] & 0x7F) / 10.0);
}

std::vector<std::wstring> scaled_input::scaled_unheld(byte_t const* b, unsigned len) const
{
    std::vector<std::wstring> out;
    // The lambda packs this object again with the same length, so that the result can be set
    // against the bytes that were read. Each difference becomes one note, and no difference gives
    // an empty vector.
    for (auto const& d : fields::unkept(field_list(), *this, b, len, [&](byte_t* again) { do_pack(again, len); }))
        out.push_back(fields::read_note(*this, d));
    return out;
}

std::vector<fields::read_difference> scaled_input::accounting_unkept(byte_t const* b, unsigned len,
                                                                     std::function<void(byte_t*)> const& pack) const
{
    // Looks at the accounting entries alone. The caller supplies the packing, so the record may be
    // packed by something other than this class's do_pack.
    return fields::unkept(accounting_list(), *this, b, len, pack);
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

unsigned hyster_tenths(float v)
{
    // Rounds to the nearest tenth, halves upward: 5.04 gives 50. Negative results, NaN and
    // infinity give 0. The remainder by 128 keeps the result within seven bits, clear of the flag:
    // 13.0 is 130 tenths and gives 2.
    double const h = std::floor(double(rounded(v)) * 10 + 0.5);
    // A value past every integer keeps no tenths in the low bits.
    return !(h >= 0) || !std::isfinite(h) ? 0u : unsigned(std::fmod(h, 128));
}

float hyster_step(float v)
{
    // Rounds to a step of 0.1 without the seven-bit limit, so 1.26 gives 1.3 and 13.0 stays 13.0.
    // NaN and infinity come back unchanged.
    return std::isfinite(v) ? float(std::floor(double(rounded(v)) * 10 + 0.5) / 10) : v;
}

// lims is indexed by the enumerators, so it must have an element for each kind in the table.
// Disabled set points are skipped entirely, and each enabled one reports under first_cause plus
// its enumerator, apart from the time windows.
void check_limits(unit const& owner, unit::validator& v, scale const& sc, limit const* lims, unsigned speed_down,
                  unsigned speed_up, int first_cause, bool span_checks)
{
    float const low = sc.low().rounded(), high = sc.high().rounded();
    // Holds the last enabled level seen. Starting at LL is harmless when LL is off, because the
    // order check below also asks whether that set point is enabled.
    unsigned prev = limit_definition::LL;
    for (auto p = limit_kind::table().first; p != limit_kind::table().second; ++p) {
        unsigned const k = p->value;
        limit const& l = lims[k];
        if (!l.is_enabled())
            continue;
        std::wstring const title = p->record.title;
        int const cause = first_cause + int(k);
        float const x = l.value().rounded();
        check_digits(l.value(), owner, v, (boost::wformat(L"Уставка %s") % title).str(), cause, record::warning);
        bool const rate = k == limit_definition::LS || k == limit_definition::HS;
        if (rate && span_checks) {
            // A rate of change is measured against the span, not the ends: on a scale of 100 to
            // 150, a rate of 20 is accepted although it lies below the scale. Without span_checks
            // it has to lie between the ends like a level.
            v.check(real(x).count() <= real(float(double(high) - double(low))).count(),
                    (boost::wformat(L"Уставка %s %s должна быть в пределах размаха шкалы %s") % title % real_text(x)
                     % sc.str())
                        .str(),
                    &owner, cause, record::error);
        } else {
            v.check(low <= x && x <= high,
                    (boost::wformat(L"Уставка %s %s должна быть в пределах шкалы %s") % title % real_text(x) % sc.str())
                        .str(),
                    &owner, cause, record::error);
        }
        // The window is checked only for an enabled rate set point. Its causes 6 and 7 are fixed
        // and do not follow first_cause.
        if (k == limit_definition::LS)
            v.check(speed_down >= 1 && speed_down <= 60, L"Поле времени уставки V- должна быть в пределах от 1 до 60",
                    &owner, 6, record::error);
        else if (k == limit_definition::HS)
            v.check(speed_up >= 1 && speed_up <= 60, L"Поле времени уставки V+ должна быть в пределах от 1 до 60",
                    &owner, 7, record::error);
        // Rates leave here before prev is updated, so they never take part in the ordering of
        // levels.
        if (rate)
            continue;
        // Compares with the nearest enabled level below, not just the neighbouring row: with L at
        // 10, LT and HT off and H at 5, H is reported against L. Equal values are refused too.
        if (prev != k && lims[prev].is_enabled())
            v.check(
                lims[prev].value().rounded() < x,
                (boost::wformat(L"Уставка %s должна быть больше уставки %s") % title % limit_kind(prev).title()).str(),
                &owner, cause, record::error);
        prev = k;
    }
}

// Recovers the set point from the message text. The cause alone is not enough: with first_cause 3,
// L reports under 4, which do_validate also uses for the hysteresis. Rewording the messages of
// check_limits has to keep the prefix and the title right after it.
std::optional<limit_definition::value_type> set_point_of(unit::validator::record const& r)
{
    std::wstring_view const prefix = L"Уставка ";
    std::wstring_view const text = r.descr();
    if (!text.starts_with(prefix))
        return std::nullopt;
    std::wstring_view const rest = text.substr(prefix.size());
    // Takes the first word after the prefix. If no space follows, find returns npos and the whole
    // rest is taken as the title.
    std::wstring_view const title = rest.substr(0, rest.find(L' '));
    for (auto p = limit_kind::table().first; p != limit_kind::table().second; ++p)
        if (title == p->record.title)
            return p->value;
    return std::nullopt;
}

bool scaled_input::check_reals_finite(validator& v) const
{
    // Every check runs, so that each bad field gets its record; out of use, a NaN of the scale, the
    // zero offset or a set point is written back as it is.
    return fields::check_reals(field_list(), *this, *this, v, 3);
}

void scaled_input::check_scaled_held(validator& v) const
{
    fields::check_held(field_list(), *this, *this, v, 0, fields::held_scope::out_of_use);
}

void scaled_input::do_validate(validator& v) const
{
    // An input out of use is written all the same: what its record cannot hold is refused.
    if (!is_enabled())
        check_scaled_held(v);
    // The finite check stands first so that it also runs for a disabled input. A failure ends
    // validation here, because comparisons with NaN would only add misleading records.
    if (!check_reals_finite(v) || !is_enabled())
        return;
    input::do_validate(v);
    sc_.check(*this, v, 1, 2);
    check_limits(*this, v, sc_, lim_, speed_down_, speed_up_, 3, true);
    // The temporary scale serves as the permitted range, 0 to 5, and the value is checked only
    // while manual hysteresis is on.
    if (hyster_)
        scale(0.f, 5.f).check(*this, v, hyster_value_, hyster_label, 4, record::error);
    v.check(!(zero_value_.rounded() < 0), L"Привязка к минимуму не может быть отрицательной", this, 5, record::error);
    // The offset may equal the span but not exceed it: on a scale of 20 to 120, 100 passes and 101
    // is an error.
    v.check(
        real(zero_value_.rounded()).count() <= real(float(double(sc_.high().rounded()) - sc_.low().rounded())).count(),
        L"Привязка к минимуму должна быть в пределах разницы верхней и нижней шкалы", this, 5, record::error);
}

} // namespace kit
