// What a controller may hold, read into a new document and only looked at.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/field_edits_model.hpp"
#include "kit/walk/held_references46.hpp"
#include "kit/walk/held_scheme_kind.hpp"
#include "kit/walk/hold_walk.hpp"

#include <gtest/gtest.h>

namespace k46_test {

namespace {

// The rich configuration with a scheme of every element kind.
korda46t config()
{
    korda46t d = rich_config();
    field_edits::add_every_element(d, 1);
    return d;
}

auto const units = [](auto& out, korda46t const& d) { field_edits::walk_model(out, d); };

HOLD_WALK_TESTS(korda46t_hold_walk, traits, config(), units, hold_walk::references46<korda46t>(),
                (std::vector{hold_walk::unknown_element_kind<korda46t>(-6)}),
                (std::vector<hold_walk::known>{
                    {"was <element type=\"button\"",
                     "a document reopened fits a button to its text: the controller's narrower one is widened",
                     "every record"},
                    {"<element> width: \"60\" → \"70\"",
                     "the scheme page fits a button to its text when shown: the controller's narrower one is widened",
                     "every record"},
                    {"«msch», left its first item for",
                     "the scheme page fits a narrower button when shown, so it holds that edit", "every record"}}))

} // namespace

} // namespace k46_test
