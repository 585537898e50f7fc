// Targets the pages' lists leave out, kept through the pages; a document only looked at saves as
// it was.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/kept_targets46.hpp"
#include "kit/looked_at.hpp"

#include <gtest/gtest.h>

namespace k46vt_test {
namespace kept_targets_test {

namespace {

class kept_targets : public wintest::loop_test {};

TEST_F(kept_targets, commands_keep_the_targets_their_lists_leave_out)
{
    kept_targets46::expect_commands_keep_their_targets<traits>(korda46vt());
}

TEST_F(kept_targets, stage_points_keep_a_disabled_command)
{
    kept_targets46::expect_points_keep_disabled_commands<traits>(korda46vt());
}

TEST_F(kept_targets, stage_points_name_an_output_their_menu_leaves_out)
{
    kept_targets46::expect_event_points_name_their_outputs<traits>(korda46vt());
}

TEST_F(kept_targets, a_document_only_looked_at_saves_as_it_was)
{
    looked_at::expect_looking_changes_nothing<traits>(korda46vt());
}

} // namespace

} // namespace kept_targets_test
} // namespace k46vt_test
