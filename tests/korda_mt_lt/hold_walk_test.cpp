// What a controller may hold, read into a new document and only looked at.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/field_edits_model.hpp"
#include "kit/walk/held_references46.hpp"
#include "kit/walk/held_scheme_kind.hpp"
#include "kit/walk/hold_walk.hpp"

#include <gtest/gtest.h>

namespace kmtlt_test {

namespace {

// The rich configuration with a scheme of every element kind.
korda_mt_lt config()
{
    korda_mt_lt d = rich_config();
    field_edits::add_every_element(d, 0);
    return d;
}

auto const units = [](auto& out, korda_mt_lt const& d) { field_edits::walk_model(out, d); };

HOLD_WALK_TESTS(
    korda_mt_lt_hold_walk, traits, config(), units, hold_walk::references46<korda_mt_lt>(),
    (std::vector{hold_walk::unknown_element_kind<korda_mt_lt>(-6)}),
    (std::vector<hold_walk::known>{
        {"<element> width: \"60\" → \"66\"",
         "the scheme fits a button to its text on load and when shown: the controller's narrower one is widened",
         "every record"},
        {"«msch», left its first item for", "the scheme page fits a narrower button when shown, so it holds that edit",
         "every record"},
        {"E0 → 61",
         "the read takes a unit text through the controller's letters, a Cyrillic а as the Latin a this "
         "program then writes",
         "every record"}}))

} // namespace

} // namespace kmtlt_test
