#pragma once
// The errors validation gives, by their texts: a walk judges a configuration by the errors it
// brings beside those of the configuration it started from.

#include "common/unit.hpp"

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace validation_errors {

// The texts of the error records of a validation.
inline std::set<std::wstring> errors_in(const unit::validator& v)
{
    std::set<std::wstring> out;
    for (const auto& r : v)
        if (r.type() == unit::validator::record::error)
            out.insert(r.descr());
    return out;
}

// The texts of the errors validation gives the configuration.
template <class Device>
std::set<std::wstring> errors_of(const Device& d)
{
    unit::validator v(d);
    d.validate(v);
    return errors_in(v);
}

// An error record by its unit and its text: the same text of another unit is another error.
inline std::wstring unit_error(const unit::validator::record& r)
{
    return (r.source() ? r.source()->name() : std::wstring()) + L": " + r.descr();
}

// The records of one type validation gives the configuration, in the order found.
template <class Device>
std::vector<unit::validator::record> records_of(const Device& d, unit::validator::record::type_t type)
{
    unit::validator v(d);
    d.validate(v);
    std::vector<unit::validator::record> out;
    std::copy_if(v.begin(), v.end(), std::back_inserter(out), [type](const auto& r) { return r.type() == type; });
    return out;
}

// The errors validation gives the configuration, each by its unit and its text.
template <class Device>
std::set<std::wstring> unit_errors_of(const Device& d)
{
    std::set<std::wstring> out;
    for (const auto& r : records_of(d, unit::validator::record::error))
        out.insert(unit_error(r));
    return out;
}

// Whether the validation gives an error the errors of the base do not hold.
inline bool brings_errors(const unit::validator& v, const std::set<std::wstring>& base)
{
    return std::any_of(v.begin(), v.end(), [&](const auto& r) {
        return r.type() == unit::validator::record::error && !base.contains(r.descr());
    });
}

} // namespace validation_errors
