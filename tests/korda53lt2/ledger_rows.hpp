#pragma once
// What no walk reaches yet on КОРДА-53.ЛТ, and why: the rows of the shared ledger test.

#include "kit/walk/ledger.hpp"
#include "kit/walk/ledger_walks.hpp"
#include "kit/walk/ledger_rows53.hpp"

#include <vector>

namespace lt_test {

// What no walk reaches yet on this module beside the rows its family shares, and why.
inline std::vector<reach_ledger::rows_for> const ledger_rows_own = {
    {reach_ledger::why::not_kept,
     {
         "field trend screen/is12",
     }},
};
inline std::vector<reach_ledger::row> const ledger_rows = reach_ledger::rows_of(
    {&ledger_rows53::every, &ledger_rows53::newer, &ledger_rows53::no_pulse_board, &ledger_rows53::lt},
    ledger_rows_own);

} // namespace lt_test
