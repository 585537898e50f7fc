// What a controller may hold, read into a new document and only looked at.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/field_edits42.hpp"
#include "kit/walk/held_references42.hpp"
#include "kit/walk/hold_walk.hpp"
#include "kit/walk/known42.hpp"

#include <gtest/gtest.h>

namespace k42_test {

namespace {

auto const units = [](auto& out, korda42ntm const& d) { field_edits::walk_family42(out, d); };

HOLD_WALK_TESTS(korda42ntm_hold_walk, traits, rich_config(), units, hold_walk::references42<korda42ntm>(),
                std::vector<hold_walk::held_case<korda42ntm>>{}, hold_walk::rows42())

} // namespace

} // namespace k42_test
