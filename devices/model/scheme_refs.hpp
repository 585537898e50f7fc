#pragma once
// A unit's reference to a mimic scheme by its place in the list, as a deleted scheme leaves it.

namespace kit {

// The place no scheme of any list takes: a reference to a deleted scheme holds it.
inline constexpr unsigned NO_SCHEME = 8;

// Place ref of a list of count schemes once the scheme at erased is gone: a later scheme has moved
// up one place, a reference to the erased one names no scheme, the others stay.
constexpr unsigned scheme_after_erase(unsigned ref, unsigned erased, unsigned count)
{
    if (ref == erased)
        return NO_SCHEME;
    return ref > erased && ref < count ? ref - 1 : ref;
}

} // namespace kit
