// Edits that reach past their item, in turn on the rich configuration: each reference names the
// item it named, or validation names it.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "timer_rows.hpp"
#include "kit/walk/reference_rows.hpp"
#include "kit/walk/sequence_walk.hpp"

#include <gtest/gtest.h>

namespace k77_test {
namespace sequence_test {

namespace {

// The other case takes away the inputs past its count: an output's formula on one of them keeps
// no input to name, or is made anew over the inputs there are; chosen back, the case gives back
// what it took.
using sequence_walk::check;
const std::vector<sequence_walk::expected_failure> kept = {
    {.where = "params: case_type 0 → 1",
     .what = "outputs/output/formula1/fml",
     .check = check::reference_named,
     .reason = "the terms on the inputs gone with the case are dropped",
     .when = sequence_walk::terms_dropped},
    {.where = "params: case_type 0 → 1",
     .what = "outputs/output/formula2/fml",
     .check = check::reference_named,
     .reason = "the terms on the inputs gone with the case are dropped",
     .when = sequence_walk::terms_dropped},
    {.where = "params: case_type 0 → 1",
     .what = "outputs/output/formula1/fml",
     .check = check::reference_named,
     .reason = "an output whose inputs are gone with the case takes the formula over the inputs there are",
     .when = sequence_walk::over_inputs_from_first},
    {.where = "params: case_type 0 → 1",
     .what = "outputs/output/formula1/alg",
     .check = check::reference_named,
     .reason = "an algorithm on the inputs gone with the case is dropped",
     .when = sequence_walk::terms_dropped},
    {.where = "params: case_type 0 → 1",
     .what = "outputs/output/formula2/alg",
     .check = check::reference_named,
     .reason = "not mended: the other case takes the signal output's algorithm off its second condition, though it "
               "names inputs the case keeps, and validation gives no record of it"},
    {.where = "params: ex_board 2 → 0",
     .what = "outputs/output/formula1/fml",
     .check = check::reference_named,
     .reason = "the terms on the inputs gone with the board are dropped",
     .when = sequence_walk::terms_dropped},
};

// Rows that find no reference in the configuration walked from.
const std::vector<sequence_walk::empty_row> empty = {
    // Rows of another module's layout.
    {"outputs/output, fml", "this module's output saves no fml of its own"},
    {"outputs/output, alg", "this module's output saves no alg of its own"},
    {"outputs/output, Prior1/fml", "this module's output keeps no priorities"},
    {"outputs/output, Prior1/alg", "this module's output keeps no priorities"},
    {"outputs/output, Prior2/fml", "this module's output keeps no priorities"},
    {"outputs/output, Prior2/alg", "this module's output keeps no priorities"},
    {"outputs/output, Prior3/fml", "this module's output keeps no priorities"},
    {"outputs/output, Prior3/alg", "this module's output keeps no priorities"},
};

// The rich configuration whose signal output turns on by its formula and off by an algorithm.
korda77 with_second_algorithm()
{
    korda77 d = rich_config();
    ::korda77::output& sig = d.outs()[d.outs().pure_outs_start() + 2];
    ::korda77::out_algo a = sig.alg(1);
    a.set_str(L"Алг РЕЗ(Вход 01 искл. или Сетевой 3)");
    sig.set_algo(true, 1);
    sig.set_alg(a, 1);
    return d;
}

TEST(korda77_sequences, each_reference_names_its_item_after_each_step_or_validation_names_it)
{
    sequence_walk::walk<traits>(with_second_algorithm(), with_timers(reference_rows::family77), kept, empty);
}

} // namespace

} // namespace sequence_test
} // namespace k77_test
