// What a controller may hold, read into a new document and only looked at.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/field_edits_model.hpp"
#include "kit/walk/held_references46.hpp"
#include "kit/walk/held_scheme_kind.hpp"
#include "kit/walk/hold_walk.hpp"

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

HOLD_WALK_TESTS(
    korda46lt_hold_walk, traits, config(), units, hold_walk::references46<korda46lt>(),
    (std::vector{hold_walk::unknown_element_kind<korda46lt>(-6)}),
    (std::vector<hold_walk::known>{
        {"<element> width: \"60\" → \"66\"",
         "the scheme fits a button to its text on load and when shown: the controller's narrower one is widened",
         "every record"},
        {"«msch», left its first item for", "the scheme page fits a narrower button when shown, so it holds that edit",
         "every record"},
        {"D1 → 43",
         "the read takes a unit text through the controller's letters, a Cyrillic С as the Latin C this "
         "program then writes",
         "every record"}}))

} // namespace

} // namespace k46lt_test
