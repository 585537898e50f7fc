#pragma once
// What no walk reaches yet on КОРДА-53.2ЛТ, and why: the rows of the shared ledger test.

#include "kit/walk/ledger.hpp"
#include "kit/walk/ledger_walks.hpp"
#include "kit/walk/ledger_rows53.hpp"

#include <vector>

namespace lt_test {

inline std::vector<reach_ledger::row> const ledger_rows = reach_ledger::rows_of(
    {&ledger_rows53::every, &ledger_rows53::newer, &ledger_rows53::no_pulse_board, &ledger_rows53::lt}, {});

} // namespace lt_test
