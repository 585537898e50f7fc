// What a controller may hold, read into a new document and only looked at.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/field_edits_model.hpp"
#include "kit/held_references46.hpp"
#include "kit/held_scheme_kind.hpp"
#include "kit/hold_walk.hpp"

#include <gtest/gtest.h>

namespace k46lt_test {

namespace {

// The rich configuration with a scheme of every element kind.
korda46lt config()
{
    korda46lt d = rich_config();
    field_edits::add_every_element(d, 0);
    return d;
}

auto const units = [](auto& out, korda46lt const& d) { field_edits::walk_model(out, d); };

HOLD_WALK_TESTS(korda46lt_hold_walk, traits, config(), units, hold_walk::references46<korda46lt>(),
                (std::vector{hold_walk::unknown_element_kind<korda46lt>(-6)}))

} // namespace

} // namespace k46lt_test
