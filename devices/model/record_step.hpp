#pragma once
// A real the record keeps in whole steps: a value between two steps is an error that names the
// value the controller would hold, so that what is written is what verifies.

#include "model/real.hpp"
#include "common/unit.hpp"

#include <boost/format.hpp>

#include <string>

namespace kit {

// `held`: what the record reads back as for `value`.
inline bool check_step(real value, float held, unit const& owner, unit::validator& v, std::wstring const& label,
                       int cause)
{
    return v.check(real(held) == value,
                   boost::wformat(L"%s %s не может храниться в контроллере: ближайшее значение %s") % label
                       % real_text(value.rounded()) % real_text(held),
                   &owner, cause, unit::validator::record::error);
}

} // namespace kit
