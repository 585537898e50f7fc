#pragma once
// The failures of a КОРДА-77 family modification and the check of a version read from a controller
// against the newest one a module knows.

#include "common/exception.hpp"

#include <string>

namespace kit::family77 {

struct bad_mod : exception {
    bad_mod();
};
struct invalid_mod : exception {
    invalid_mod();
};
struct invalid_sign : exception {
    invalid_sign();
};
// The controller flags a fault of its input modules.
struct error_mod : exception {
    error_mod();
};
struct unsupported_version : exception {
    // `version` as the module shows it.
    explicit unsupported_version(std::wstring const& version);
};

// invalid_sign unless `v` has the sign and type of `newest`; unsupported_version when its major
// number or its minor letter is above that of `newest`, each on its own.
template <class Version>
requires requires(Version v)
{
    v.type;
}
void check_max(Version const& v, Version const& newest)
{
    if (v.sign != newest.sign || v.type != newest.type)
        throw invalid_sign();
    if (v.major > newest.major || v.minor > newest.minor)
        throw unsupported_version(v.str());
}

// The same for a version that has no type byte: its sign, major number `verpo` and minor letter
// `modpo`.
template <class Version>
requires requires(Version v)
{
    v.verpo;
}
void check_max(Version const& v, Version const& newest)
{
    if (v.sign != newest.sign)
        throw invalid_sign();
    if (v.verpo > newest.verpo || v.modpo > newest.modpo)
        throw unsupported_version(v.str());
}

} // namespace kit::family77
