// What the walks reach on this module, against what the module has.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include <ledger_rows.hpp>

#include "kit/walk/forced_display53.hpp"
#include "kit/walk/hold_walk53.hpp"
#include "kit/walk/ledger_walks.hpp"

#include <gtest/gtest.h>

namespace lt_test {
namespace reach_ledger_test {

namespace {

REACH_LEDGER_TEST(lt_reach_ledger, traits, hold_walk53::with_scheme(rich_config(gates.newest)),
                  hold_walk53::units<traits::device>(), rich_config(gates.newest),
                  forced_display53::with_forced_displays(rich_config(gates.newest)),
                  (reference_rows::with_channels53<::kit::family53::channel, ::kit::family53::family_device>(
                      reference_rows::family53)),
                  ledger_rows)

} // namespace

} // namespace reach_ledger_test
} // namespace lt_test
