// Edits that reach past their item, in turn on the rich configuration: each reference names the
// item it named, or validation names it.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/reference_rows.hpp"
#include "kit/walk/sequence_walk.hpp"

#include <gtest/gtest.h>

namespace k77l_test {
namespace sequence_test {

namespace {

// The rich configuration with every input in use, whose sound output sounds for the first three
// only.
korda77l with_sound_edited()
{
    korda77l d = rich_config();
    for (unsigned i = 0; i < d.inps().size(); ++i)
        d.inps()[i].set_enabled(true);
    auto& sound = d.outs()[d.outs().size() - 1];
    family77::signal_formula f;
    f.set_type(family77::formula_type_definition::c);
    f.set_str(L"(Вход 1 к Вход 2 к Вход 3)");
    sound.set_fml(0, f);
    return d;
}

// A board changes the inputs the sound output can sound for: its formula is built anew over them,
// and chosen back the board gives back the formula it had.
const std::vector<sequence_walk::expected_failure> kept = {
    {.where = "params: ex_boards 1 → 0",
     .what = "outputs/sound/Prior1/fml",
     .check = sequence_walk::check::reference_named,
     .reason = "the inputs change with the board: the sound sounds for the inputs there are",
     .when = sequence_walk::over_inputs_from_first},
    {.where = "params: us_boards 1 → 0",
     .what = "outputs/sound/Prior1/fml",
     .check = sequence_walk::check::reference_named,
     .reason = "the inputs change with the board: the sound sounds for the inputs there are",
     .when = sequence_walk::over_inputs_from_first},
};

TEST(korda77l_sequences, each_reference_names_its_item_after_each_step_or_validation_names_it)
{
    sequence_walk::walk<traits>(with_sound_edited(), reference_rows::family77, kept);
}

} // namespace

} // namespace sequence_test
} // namespace k77l_test
