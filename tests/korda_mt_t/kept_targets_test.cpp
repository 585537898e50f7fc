// Targets the pages' lists leave out, kept through the pages; a document only looked at saves as
// it was.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "editors/out_formula_editor.hpp"
#include "kit/kept_targets46.hpp"
#include "kit/looked_at.hpp"

#include <gtest/gtest.h>

namespace kmtt_test {
namespace kept_targets_test {

namespace {

class kept_targets : public wintest::loop_test {};

TEST_F(kept_targets, commands_keep_the_targets_their_lists_leave_out)
{
    kept_targets46::expect_commands_keep_their_targets<traits>(korda_mt_t());
}

TEST_F(kept_targets, stage_points_keep_a_disabled_command)
{
    kept_targets46::expect_points_keep_disabled_commands<traits>(korda_mt_t());
}

TEST_F(kept_targets, stage_points_name_an_output_their_menu_leaves_out)
{
    kept_targets46::expect_event_points_name_their_outputs<traits>(korda_mt_t());
}

TEST_F(kept_targets, a_time_task_keeps_a_start_and_stop_its_lists_leave_out)
{
    kept_targets46::expect_tasks_keep_their_start_and_stop<traits>(korda_mt_t());
}

// W01's formula «(Вход I01H или Вход Ф02)» holds a term on I01, the analog output's input the
// dialog's groups leave out: the dialog opened and closed with OK, untouched, keeps both terms.
TEST_F(kept_targets, the_formula_dialog_keeps_a_term_its_groups_leave_out)
{
    korda_mt_t dev;
    const ::kit::out_formula f = ::kit::parse_out_formula(L"(Вход I01H или Вход Ф02)", 1);
    ASSERT_NE(f.get_chan(0, 0).first, 0u);
    wintest::user u;
    u.then([](platform::win::HWND top) { top->document()->click(page_checks::named(top, "OK")); });
    ::kit::out_formula_editor d(nullptr, dev, f, L"Выход W01");
    EXPECT_TRUE(d.edit());
    EXPECT_TRUE(u.done());
    EXPECT_EQ(d.formula().str(), f.str());
}

TEST_F(kept_targets, a_document_only_looked_at_saves_as_it_was)
{
    looked_at::expect_looking_changes_nothing<traits>(korda_mt_t());
}

} // namespace

} // namespace kept_targets_test
} // namespace kmtt_test
