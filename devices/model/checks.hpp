#pragma once
// Validation rules shared by the real-valued settings of the model.

#include "model/real.hpp"
#include "unit.hpp"

#include <string>

namespace ORDIK_MODULE_NS {

// At most five digits before the decimal point: "%s число %s не должно превышать %d цифр".
bool check_digits(real value, unit const& owner, unit::validator& v, std::wstring const& label, int cause,
                  unit::validator::record::type_t type, std::wstring const& shown = {});

// "Поправочный коэффициент %s должен быть в диапазоне [-99 .. +99]".
bool check_coeff(int value, unit const& owner, unit::validator& v, wchar_t const* name, int cause);

} // namespace ORDIK_MODULE_NS
