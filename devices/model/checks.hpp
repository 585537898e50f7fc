#pragma once
// Validation rules shared by the real-valued settings of the model.

#include "model/calibration.hpp"
#include "model/real.hpp"
#include "model/scale.hpp"
#include "common/unit.hpp"

#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace kit {

// At most five digits before the decimal point: "%s число %s не должно превышать %d цифр".
bool check_digits(real value, unit const& owner, unit::validator& v, std::wstring const& label, int cause,
                  unit::validator::record::type_t type, std::wstring const& shown = {});

// A number kept in a record field of limited range (an index, a count):
// "Значение поля \"%s\" (%d) должно быть в диапазоне [%d .. %d]".
bool check_range(long long value, long long low, long long high, unit const& owner, unit::validator& v,
                 std::wstring const& label, int cause);

// The channel a record field names by its number: the number less `offset` (1 where the field keeps
// a channel number + 1), for a number within low..high; one out of them gets check_range's refusal
// and names no channel.
std::optional<int> channel_in_field(long long number, long long low, long long high, int offset, unit const& owner,
                                    unit::validator& v, std::wstring const& label, int cause);

// Reals that must be finite numbers, with the captions of their fields: an error
// "Значение поля \"%s\" не является числом" for each that is not; true when all are. Out of use
// (`in_use` false), a NaN is what a record never written holds, and is written back as it is: a
// warning, and it passes.
struct real_field {
    float value;
    wchar_t const* label;
};
bool check_finite(std::initializer_list<real_field> fields, unit const& owner, unit::validator& v, int cause,
                  bool in_use = true);
// One such real whose caption label() makes, only for a value that is no number.
template <class Label>
bool check_finite(float value, Label const& label, unit const& owner, unit::validator& v, int cause, bool in_use = true)
{
    if (std::isfinite(value))
        return true;
    std::wstring const caption = label();
    return check_finite({{value, caption.c_str()}}, owner, v, cause, in_use);
}

// The outputs the loops of a list drive: a loop that takes an output another loop took gets
// "В поле %s канал %s уже используется в другом регуляторе" with the field and the output's name,
// or the list's own text of the field (%1%) and the name (%2%).
class loop_outputs {
public:
    static constexpr wchar_t const* in_use_text = L"В поле %1% канал %2% уже используется в другом регуляторе";

    // Takes output reference `out`; 0 is none and passes.
    bool take(unit const& loop, unit::validator& v, unsigned out, wchar_t const* field, std::wstring const& name,
              int cause, wchar_t const* text = in_use_text);

private:
    std::vector<unsigned> used_;
};

// An input universal or fixed as its place makes it (a read takes the place's kind, whatever a
// document said): "%s должен быть универсальным" or "%s не может быть универсальным", cause 0.
bool check_place_kind(bool uni, bool made_uni, unit const& owner, unit::validator& v);

// "Поправочный коэффициент %s должен быть в диапазоне [-99 .. +99]".
bool check_coeff(int value, unit const& owner, unit::validator& v, wchar_t const* name, int cause);

// The low limit of a thermal input's scale lies above absolute zero (cause 1).
bool check_above_absolute_zero(scale const& sc, unit const& owner, unit::validator& v);
// Both limits of the scale lie within the grading's range: a warning for each that does not,
// "%s предел шкалы ... %s" with "Нижний" (cause 1) or "Верхний" (cause 2) and the range.
void check_in_grading(scale const& sc, calibr_tag_type const& grading, unit const& owner, unit::validator& v);

} // namespace kit
