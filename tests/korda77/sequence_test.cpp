// Edits that reach past their item, in turn on the rich configuration: each reference names the
// item it named, or validation names it.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/reference_rows.hpp"
#include "kit/walk/sequence_walk.hpp"

#include <gtest/gtest.h>

namespace k77_test {
namespace sequence_test {

namespace {

// The other case takes away the inputs past its count: an output's formula on one of them keeps
// no input to name.
const std::vector<sequence_walk::kept_form> kept = {
    {"params: case_type", "outputs/output", "the inputs the formula named are gone with the case"},
    {"params: ex_board", "outputs/output", "the inputs the formula named are gone with the board"},
};

TEST(korda77_sequences, each_reference_names_its_item_after_each_step_or_validation_names_it)
{
    sequence_walk::walk<traits>(rich_config(), reference_rows::family77, kept);
}

} // namespace

} // namespace sequence_test
} // namespace k77_test
