#pragma once
// The boards of a document's input positions against those its modification gives. The loaded
// modification fits the positions before their own entries load, and a file may name other boards
// there: the controller has the modification's, so each such position is refused.

#include "common/unit.hpp"

#include <boost/format.hpp>

namespace kit {

// fit(copy) fits a copy of `inps` to the modification; same(a, b) tells one board from another;
// refusal(s) words position s whose board is another.
template <class Modules, class Fit, class Same, class Refusal>
void check_boards(Modules const& inps, Fit fit, Same same, Refusal refusal, unit::validator& v)
{
    Modules given = inps;
    fit(given);
    for (unsigned s = 0; s < inps.size(); ++s)
        v.check(same(given[s], inps[s]), refusal(s), &inps[s], 0);
}

// The same, each position refused by its number.
template <class Modules, class Fit, class Same>
void check_boards(Modules const& inps, Fit fit, Same same, unit::validator& v)
{
    check_boards(
        inps, fit, same,
        [](unsigned s) {
            return (boost::wformat(L"Входная позиция %d: плата не та, что задана модификацией") % (s + 1)).str();
        },
        v);
}

} // namespace kit
