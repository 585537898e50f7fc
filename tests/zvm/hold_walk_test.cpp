// What a controller may hold, read into a new document and only looked at.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/field_edits_zvm.hpp"
#include "kit/walk/hold_walk.hpp"

#include <gtest/gtest.h>

namespace zvm_test {
namespace hold_walk_test {

namespace {

auto const units = [](auto& out, zvm2 const& d) { field_edits::walk_zvm(out, d); };

HOLD_WALK_TESTS(zvm_hold_walk, traits, rich_config(net_mode_definition::master), units,
                std::vector<hold_walk::held_case<zvm2>>{}, std::vector<hold_walk::held_case<zvm2>>{},
                std::vector<hold_walk::known>{})

} // namespace

} // namespace hold_walk_test
} // namespace zvm_test
