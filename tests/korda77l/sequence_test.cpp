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
// only, and whose priorities are formulas and algorithms both.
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
    // Each priority of the first lamp and the last two of the sound turned over: an algorithm where
    // it was a formula, a formula where it was an algorithm.
    for (unsigned p : {0u, 1u, 2u})
        d.outs()[0].set_algo(p, !d.outs()[0].is_algo(p));
    for (unsigned p : {1u, 2u})
        sound.set_algo(p, !sound.is_algo(p));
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

// Rows that find no reference in the configuration walked from.
const std::vector<sequence_walk::empty_row> empty = {
    // Rows of another module's layout.
    {"outputs/lamp, fml", "this module's lamp saves no fml of its own"},
    {"outputs/lamp, alg", "this module's lamp saves no alg of its own"},
    {"outputs/lamp, formula1/fml", "this module's lamp keeps no formula1"},
    {"outputs/lamp, formula1/alg", "this module's lamp keeps no formula1"},
    {"outputs/lamp, formula2/fml", "this module's lamp keeps no formula2"},
    {"outputs/lamp, formula2/alg", "this module's lamp keeps no formula2"},
    {"outputs/sound, fml", "this module's sound saves no fml of its own"},
    {"outputs/sound, alg", "this module's sound saves no alg of its own"},
    {"outputs/sound, formula1/fml", "this module's sound keeps no formula1"},
    {"outputs/sound, formula1/alg", "this module's sound keeps no formula1"},
    {"outputs/sound, formula2/fml", "this module's sound keeps no formula2"},
    {"outputs/sound, formula2/alg", "this module's sound keeps no formula2"},
    // The one sound holds a formula or an algorithm by each priority, not both.
    {"outputs/sound, Prior1/alg",
     "the sound of the configuration walked is switched by its first formula, which the board steps judge"},
    {"outputs/sound, Prior2/alg", "the sound of the configuration walked holds a formula by its second priority"},
    {"outputs/sound, Prior3/fml", "the sound of the configuration walked holds an algorithm by its third priority"},
};

TEST(korda77l_sequences, each_reference_names_its_item_after_each_step_or_validation_names_it)
{
    sequence_walk::walk<traits>(with_sound_edited(), reference_rows::family77, kept, empty);
}

} // namespace

} // namespace sequence_test
} // namespace k77l_test
