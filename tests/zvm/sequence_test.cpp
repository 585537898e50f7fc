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

// Whether the formula before named an input past the first board, and the one after is its lamp's
// default for one board: its own input, or none past the board.
bool default_for_one_board(const sequence_walk::finding& f)
{
    const auto before = sequence_walk::inputs_named(f.was.identity);
    return !before.empty() && *before.rbegin() > 12
           && (sequence_walk::inputs_named(f.now.identity).empty() || sequence_walk::own_input_only(f));
}

// With no input boards a lamp or the sound has no input to name: its formula empties with them,
// and comes back with them. With one board fewer, a formula on an input gone takes its lamp's
// default, as the modification's rule has it; the page asks first, and the board chosen back gives
// the formula back.
const std::vector<sequence_walk::expected_failure> kept = {
    {.where = "params: count → 1",
     .what = "outputs/lamp/fml",
     .check = sequence_walk::check::reference_named,
     .reason = "a formula on an input the boards no longer give takes its lamp's default; the page asks before",
     .when = default_for_one_board},
    {.where = "params: count → 0",
     .what = "outputs/lamp/fml",
     .check = sequence_walk::check::reference_named,
     .reason = "the inputs the formula named are gone with the boards",
     .when = sequence_walk::terms_dropped},
    {.where = "params: count → 0",
     .what = "outputs/sound/fml",
     .check = sequence_walk::check::reference_named,
     .reason = "the inputs the formula named are gone with the boards",
     .when = sequence_walk::terms_dropped},
};

// The family's rows of outputs laid out otherwise: a ЗВМ output holds one formula or algorithm, in
// fml or alg, and the sound of the configuration walked is switched by its formula.
const std::vector<sequence_walk::empty_row> empty = [] {
    std::vector<sequence_walk::empty_row> out;
    static const char* const rows[] = {
        "outputs/lamp, Prior1/alg",    "outputs/lamp, Prior1/fml",    "outputs/lamp, Prior2/alg",
        "outputs/lamp, Prior2/fml",    "outputs/lamp, Prior3/alg",    "outputs/lamp, Prior3/fml",
        "outputs/lamp, formula1/alg",  "outputs/lamp, formula1/fml",  "outputs/lamp, formula2/alg",
        "outputs/lamp, formula2/fml",  "outputs/sound, Prior1/alg",   "outputs/sound, Prior1/fml",
        "outputs/sound, Prior2/alg",   "outputs/sound, Prior2/fml",   "outputs/sound, Prior3/alg",
        "outputs/sound, Prior3/fml",   "outputs/sound, formula1/alg", "outputs/sound, formula1/fml",
        "outputs/sound, formula2/alg", "outputs/sound, formula2/fml",
    };
    for (const char* r : rows)
        out.push_back({r, "a row of another module's outputs: a ЗВМ output holds one formula or algorithm"});
    out.push_back({"outputs/sound, alg", "the sound of the configuration walked is switched by its formula"});
    return out;
}();

TEST(zvm_sequences, each_reference_names_its_item_after_each_step_or_validation_names_it)
{
    sequence_walk::walk<traits>(rich_config(net_mode_definition::master), reference_rows::family77, kept, empty);
}

// A slave's formulas name the entries of the network it reads.
TEST(zvm_slave_sequences, each_reference_names_its_item_after_each_step_or_validation_names_it)
{
    sequence_walk::walk<traits>(rich_config(net_mode_definition::slave), reference_rows::family77, kept, empty);
}

// An autonomous unit's formulas name its inputs only.
TEST(zvm_single_sequences, each_reference_names_its_item_after_each_step_or_validation_names_it)
{
    sequence_walk::walk<traits>(rich_config(net_mode_definition::single), reference_rows::family77, kept, empty);
}

} // namespace

} // namespace sequence_test
} // namespace zvm_test
