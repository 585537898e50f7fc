#pragma once
// What the tests of regulators, cyclogram and schemes share: the firmware of a device, the text of
// a failure and the records of a validation.

#include "helpers.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace k53_test {

inline void set_version(korda53_2ln& d, firmware_version v)
{
    modif m = d.mod();
    m.set_ver(v);
    d.set_mod(m);
}

// The text of what fn throws; empty when it throws nothing.
template <class Fn>
std::wstring error_text(Fn&& fn)
{
    try {
        fn();
    } catch (std::exception const& e) {
        return what_text(e);
    }
    return {};
}

struct record_seen {
    std::wstring text;
    int cause;
    unit const* source;
    bool error;
};

// The records of validating one unit of the device.
inline std::vector<record_seen> records(korda53_2ln const& d, unit const& u)
{
    unit::validator v(d);
    u.validate(v);
    std::vector<record_seen> out;
    for (auto const& r : v)
        out.push_back({r.descr(), r.cause(), r.source(), r.type() == unit::validator::record::error});
    return out;
}

// A record with this text and cause (and source, when given).
inline bool has(std::vector<record_seen> const& rs, std::wstring const& text, int cause, unit const* source = nullptr)
{
    return std::any_of(rs.begin(), rs.end(), [&](record_seen const& r) {
        return r.text == text && r.cause == cause && (!source || r.source == source);
    });
}

} // namespace k53_test
