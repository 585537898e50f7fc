// Edits that reach past their item, in turn on the rich configuration: each reference names the
// item it named, or validation names it.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/reference_rows.hpp"
#include "kit/walk/sequence_walk.hpp"

#include <gtest/gtest.h>

namespace zvm_test {
namespace sequence_test {

namespace {

// A lamp's formula as the boards give it back: none, or over the lamp's own input; the sound's:
// none, or over every input.
bool default_formula(const device& d, const references::reference& was, const references::reference& now)
{
    return now.identity.empty() || sequence_walk::own_input_only(d, was, now);
}

bool default_sound(const device& d, const references::reference& was, const references::reference& now)
{
    return now.identity.empty() || sequence_walk::over_inputs_from_first(d, was, now);
}

// With no input boards a lamp or the sound has no input to name: its formula empties with them.
// Expected finding: with the boards back the emptied formulas stay empty (the lamps and formulas
// after a board removal are mended apart).
const std::vector<sequence_walk::kept_form> kept = {
    {"params: count → 0", "outputs/lamp", "fml", sequence_walk::terms_dropped,
     "the inputs the formula named are gone with the boards"},
    {"params: count → 0", "outputs/sound", "fml", sequence_walk::terms_dropped,
     "the inputs the formula named are gone with the boards"},
    {"params: count chosen back", "outputs/lamp", "fml", default_formula,
     "the boards back, the lamps take their default formulas"},
    {"params: count chosen back", "outputs/sound", "fml", default_sound,
     "the boards back, the sound takes its default formula"},
    {"params: type chosen back", "outputs/lamp", "fml", default_formula,
     "the lamps back, they take their default formulas"},
};

TEST(zvm_sequences, each_reference_names_its_item_after_each_step_or_validation_names_it)
{
    sequence_walk::walk<traits>(rich_config(net_mode_definition::master), reference_rows::family77, kept);
}

} // namespace

} // namespace sequence_test
} // namespace zvm_test
