#pragma once
// Verification of a list against the controller's copy: the first item that differs fails it.

#include "common/unit.hpp"

#include <boost/format.hpp>

namespace kit {

// For i in 0..count-1: when same(i) is false, unit::verify_error of `list` with
// "<name(i)> не совпадает".
template <class Same, class Name>
void verify_items(unit const& list, unsigned count, Same&& same, Name&& name)
{
    for (unsigned i = 0; i < count; ++i)
        if (!same(i))
            throw unit::verify_error(list, (boost::wformat(L"%s не совпадает") % name(i)).str());
}

} // namespace kit
