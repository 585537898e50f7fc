// What a controller may hold, read into a new document and only looked at.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/field_edits_model.hpp"
#include "kit/walk/held_references46.hpp"
#include "kit/walk/held_scheme_kind.hpp"
#include "kit/walk/hold_walk.hpp"

#include <gtest/gtest.h>

namespace k46vt_test {

namespace {

// The rich configuration with a scheme of every element kind.
korda46vt config()
{
    korda46vt d = rich_config();
    field_edits::add_every_element(d, 0);
    return d;
}

auto const units = [](auto& out, korda46vt const& d) { field_edits::walk_model(out, d); };

HOLD_WALK_TESTS(
    korda46vt_hold_walk, traits, config(), units, hold_walk::references46<korda46vt>(),
    (std::vector{hold_walk::unknown_element_kind<korda46vt>(-6)}),
    (std::vector<hold_walk::known>{
        {"<element> width: \"104\" → \"110\"",
         "a document reopened fits a channel parameter to its text: the controller's narrower one is widened",
         "every record"},
        {"D1 → 43",
         "the read takes a unit text through the controller's letters, a Cyrillic С as the Latin C this program then "
         "writes",
         "every record"}}))

} // namespace

} // namespace k46vt_test
