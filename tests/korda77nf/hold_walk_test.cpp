// What a controller may hold, read into a new document and only looked at.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/field_edits77nf.hpp"
#include "kit/walk/hold_walk.hpp"

#include <gtest/gtest.h>

namespace nf_test {
namespace hold_walk_test {

namespace {

auto const units = [](auto& out, korda77nf const& d) { field_edits::walk_korda77nf(out, d); };

HOLD_WALK_TESTS(korda77nf_hold_walk, traits, rich_config(), units, std::vector<hold_walk::held_case<korda77nf>>{},
                std::vector<hold_walk::held_case<korda77nf>>{}, std::vector<hold_walk::expected_failure>{})

} // namespace

} // namespace hold_walk_test
} // namespace nf_test
