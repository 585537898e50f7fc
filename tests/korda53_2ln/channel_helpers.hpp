#pragma once
// What the tests of outputs and calculated channels share: a device of a firmware version and
// the validation texts of one unit.

#include "helpers.hpp"

#include <string>
#include <vector>

namespace k53_test {

inline korda53_2ln device_of(firmware_version v)
{
    korda53_2ln d;
    modif m = d.mod();
    m.set_ver(v);
    d.set_mod(m);
    return d;
}

// Each record as its text, " #" and its cause.
inline std::vector<std::wstring> messages(korda53_2ln const& d, unit const& u)
{
    unit::validator v(d);
    u.validate(v);
    std::vector<std::wstring> texts;
    for (auto const& r : v)
        texts.push_back(r.descr() + L" #" + std::to_wstring(r.cause()));
    return texts;
}

} // namespace k53_test
