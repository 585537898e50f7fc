// What a controller of either type may hold, read into a new document and only looked at.
#include "page_traits.hpp"
#include "rich_config.hpp"

#include "kit/field_edits42.hpp"
#include "kit/walk/held_references42.hpp"
#include "kit/walk/held_waiting_stage42.hpp"
#include "kit/walk/hold_walk.hpp"

#include <gtest/gtest.h>

namespace k42vt_test {
namespace hold_walk_test {

namespace {

auto const units = [](auto& out, auto const& d) { field_edits::walk_family42(out, d); };

HOLD_WALK_TESTS(korda42vt_hold_walk, page_traits<korda42vt>, rich_config<korda42vt>(mount_definition::board), units,
                hold_walk::references42<korda42vt>(),
                hold_walk::held42(rich_config<korda42vt>(mount_definition::board)),
                std::vector<hold_walk::expected_failure>{})
HOLD_WALK_TESTS(korda42vtm_hold_walk, page_traits<korda42vtm>, rich_config<korda42vtm>(mount_definition::board), units,
                hold_walk::references42<korda42vtm>(),
                hold_walk::held42(rich_config<korda42vtm>(mount_definition::board)),
                std::vector<hold_walk::expected_failure>{})

} // namespace

} // namespace hold_walk_test
} // namespace k42vt_test
