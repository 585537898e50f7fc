// What a controller may hold, read into a new document and only looked at.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/field_edits_model.hpp"
#include "kit/walk/held_references46.hpp"
#include "kit/walk/held_scheme_kind.hpp"
#include "kit/walk/hold_walk.hpp"

#include <gtest/gtest.h>

namespace kmtt_test {

namespace {

// The rich configuration with a scheme of every element kind.
korda_mt_t config()
{
    korda_mt_t d = rich_config();
    field_edits::add_every_element(d, 1);
    return d;
}

auto const units = [](auto& out, korda_mt_t const& d) { field_edits::walk_model(out, d); };

HOLD_WALK_TESTS(
    korda_mt_t_hold_walk, traits, config(), units, hold_walk::references46<korda_mt_t>(),
    (std::vector{hold_walk::unknown_element_kind<korda_mt_t>(-6)}),
    (std::vector<hold_walk::known>{
        {"<element> width: \"104\" → \"110\"",
         "a document reopened fits a channel parameter to its text: the controller's narrower one is widened",
         "every record"},
        {"0xA482: 20 → 00",
         "the document saves the same text after looking, yet written it gives zeros for two spaces in the "
         "scheme list: not traced in time",
         "every record"}}))

} // namespace

} // namespace kmtt_test
