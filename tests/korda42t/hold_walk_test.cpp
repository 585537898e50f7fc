// What a controller may hold, read into a new document and only looked at.
#include "helpers.hpp"
#include "page_driver.hpp"

#include "kit/field_edits42.hpp"
#include "kit/walk/held_references42.hpp"
#include "kit/walk/held_waiting_stage42.hpp"
#include "kit/walk/hold_walk.hpp"

#include <gtest/gtest.h>

namespace k42t_test {
namespace hold_walk_test {

namespace {

auto const units = [](auto& out, korda42t const& d) { field_edits::walk_family42(out, d); };

HOLD_WALK_TESTS(korda42t_hold_walk, page_traits, rich_config(2), units, hold_walk::references42<korda42t>(),
                hold_walk::held42(rich_config(2)), std::vector<hold_walk::expected_failure>{})

} // namespace

} // namespace hold_walk_test
} // namespace k42t_test
