// What a controller may hold, read into a new document and only looked at.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/field_edits77.hpp"
#include "kit/walk/held_input_kind42.hpp"
#include "kit/walk/hold_walk.hpp"

#include <gtest/gtest.h>

namespace k77_test {
namespace hold_walk_test {

namespace {

auto const units = [](auto& out, korda77 const& d) { field_edits::walk_korda77(out, d); };

HOLD_WALK_TESTS(korda77_hold_walk, traits, rich_config(), units, std::vector<hold_walk::held_case<korda77>>{},
                hold_walk::input_kinds42(rich_config()), std::vector<hold_walk::expected_failure>{})

} // namespace

} // namespace hold_walk_test
} // namespace k77_test
