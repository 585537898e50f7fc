/*
 * Holds the field checks that validation shares: each compares a value with its rule, hands a
 * message to the validator with the owner and a cause number, and returns whether the caller may
 * go on. The scale checks build on check_digits, and channel_in_field on check_range. Most keep no
 * state; loop_outputs is the exception, as it remembers the outputs already taken, so one object
 * must serve all the loops that are compared with each other.
 */
#include "model/checks.hpp"
#include "model/scale.hpp"

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>

namespace kit {

using record = unit::validator::record;

// Output 0 means none and passes any number of times. Given 3, 5 and 3 in turn, the third call is
// refused, and the loop that came first keeps the output.
bool loop_outputs::take(unit const& loop, unit::validator& v, unsigned out, wchar_t const* field,
                        std::wstring const& name, int cause, wchar_t const* text)
{
    if (out == 0)
        return true;
    bool const fresh = std::find(used_.begin(), used_.end(), out) == used_.end();
    boost::wformat f(text);
    // Texts may use the field but not the name; without clearing this bit, the surplus argument
    // would make the format throw.
    f.exceptions(boost::io::all_error_bits ^ boost::io::too_many_args_bit);
    if (!loop.check(v, fresh, f % field % name, cause))
        return false;
    used_.push_back(out);
    return true;
}

// The messages of the checks below are made only for a value refused: validation runs them on
// every field.
bool check_digits(real value, unit const& owner, unit::validator& v, std::wstring const& label, int cause,
                  record::type_t type, std::wstring const& shown)
{
    float const r = value.rounded();
    // The bound and the 5 in the message belong together: 99999 passes, 100000 and -100000 do not.
    if (std::fabs(double(r)) < 100000.0)
        return true;
    std::wstring const text = shown.empty() ? real_text(r) : shown;
    return v.check(false, (boost::wformat(L"%s число %s не должно превышать %d цифр") % label % text % 5).str(), &owner,
                   cause, type);
}

bool check_range(long long value, long long low, long long high, unit const& owner, unit::validator& v,
                 std::wstring const& label, int cause)
{
    if (value >= low && value <= high)
        return true;
    return v.check(
        false,
        boost::wformat(L"Значение поля \"%s\" (%d) должно быть в диапазоне [%d .. %d]") % label % value % low % high,
        &owner, cause, record::error);
}

// The bounds apply to the number as entered, before the offset. With bounds 1 to 8 and offset 1, 8
// gives 7, while 9 is recorded as an error and gives none.
std::optional<int> channel_in_field(long long number, long long low, long long high, int offset, unit const& owner,
                                    unit::validator& v, std::wstring const& label, int cause)
{
    if (!check_range(number, low, high, owner, v, label, cause))
        return std::nullopt;
    return int(number - offset);
}

bool check_place_kind(bool uni, bool made_uni, unit const& owner, unit::validator& v)
{
    return v.check(uni == made_uni,
                   boost::wformat(made_uni ? L"%s должен быть универсальным: так задаёт его модуль"
                                           : L"%s не может быть универсальным: так задаёт его модуль")
                       % owner.name(),
                   &owner, 0, record::error);
}

// Goes through all the fields, so each bad one gets its own record.
bool check_finite(std::initializer_list<real_field> fields, unit const& owner, unit::validator& v, int cause,
                  bool in_use)
{
    bool ok = true;
    for (auto const& f : fields) {
        if (std::isfinite(f.value))
            continue;
        // A NaN in a part not in use is tolerated with a warning; an infinity remains an error
        // even there.
        bool const held = !in_use && std::isnan(f.value);
        v.check(false, boost::wformat(L"Значение поля \"%s\" не является числом") % f.label, &owner, cause,
                held ? record::warning : record::error);
        ok = ok && held;
    }
    return ok;
}

bool check_coeff(int value, unit const& owner, unit::validator& v, wchar_t const* name, int cause)
{
    return v.check(value >= -99 && value <= 99,
                   (boost::wformat(L"Поправочный коэффициент %s должен быть в диапазоне [-99 .. +99]") % name).str(),
                   &owner, cause, record::error);
}

// Equal limits pass the first test and meet the last one, which alone can be lowered to a warning.
// A scale of 50 to 20 fails at once, one of 50 to 50 only at the end.
bool scale::check(unit const& owner, unit::validator& v, int cause_low, int cause_high, bool equal_is_warning) const
{
    if (!v.check(!(low_.rounded() > high_.rounded()),
                 (boost::wformat(L"Нижний предел шкалы должен быть меньше верхнего %s") % str()).str(), &owner,
                 cause_low, record::error))
        return false;
    if (!check_digits(low_, owner, v, L"Значение нижнего предела шкалы", cause_low, record::error))
        return false;
    if (!check_digits(high_, owner, v, L"Значение верхнего предела шкалы", cause_high, record::error))
        return false;
    return v.check(!(low_ == high_),
                   (boost::wformat(L"Нижний предел шкалы не должен совпадать с верхним %s") % str()).str(), &owner,
                   cause_low, equal_is_warning ? record::warning : record::error);
}

bool scale::check(unit const& owner, unit::validator& v, real value, std::wstring const& label, int cause,
                  record::type_t type) const
{
    // No range can be tested against an inverted scale; this returns false without a record, and
    // the other overload reports the limits.
    if (low_.rounded() > high_.rounded())
        return false;
    float const x = value.rounded();
    if (!v.check(low_.rounded() <= x && x <= high_.rounded(),
                 (boost::wformat(L"%s должно быть в диапазоне %s") % label % str()).str(), &owner, cause, type))
        return false;
    // Too many digits are an error even when the caller asked for a milder type for the range.
    return check_digits(value, owner, v, label, cause, record::error);
}

bool check_above_absolute_zero(scale const& sc, unit const& owner, unit::validator& v)
{
    // The comparison is strict, so a lower limit of exactly -273.15 is refused.
    return owner.check(v, sc.low().rounded() > -273.15f,
                       L"Значение нижнего предела шкалы должно быть больше -273,15 (абсолютный нуль температуры)", 1);
}

// Only warns and returns nothing, so a scale wider than its grading does not stop validation.
// Cause 1 goes with the lower limit and 2 with the upper.
void check_in_grading(scale const& sc, calibr_tag_type const& grading, unit const& owner, unit::validator& v)
{
    // The grading limits are rounded like the scale's own, so that a scale set exactly to the
    // grading counts as inside.
    float const lowest = rounded(grading.low), highest = rounded(grading.high);
    auto const inside = [&](real x) { return x.rounded() >= lowest && x.rounded() <= highest; };
    std::wstring const range = scale(grading.low, grading.high).str();
    boost::wformat const text(L"%s предел шкалы должен быть в пределах градуировки %s");
    // Feeding arguments changes a format object, so each message works on its own copy of text.
    owner.check(v, inside(sc.low()), boost::wformat(text) % L"Нижний" % range, 1, record::warning);
    owner.check(v, inside(sc.high()), boost::wformat(text) % L"Верхний" % range, 2, record::warning);
}

} // namespace kit
