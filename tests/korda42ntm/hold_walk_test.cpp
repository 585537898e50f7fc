// What a controller may hold, read into a new document and only looked at.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/field_edits42.hpp"
#include "kit/walk/held_waiting_stage42.hpp"
#include "kit/walk/held_references42.hpp"
#include "kit/walk/hold_walk.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace k42_test {
namespace hold_walk_test {

namespace {

auto const units = [](auto& out, korda42ntm const& d) { field_edits::walk_family42(out, d); };

HOLD_WALK_TESTS(korda42ntm_hold_walk, traits, rich_config(), units, hold_walk::references42<korda42ntm>(),
                hold_walk::held42(rich_config()), std::vector<hold_walk::expected_failure>{})

// What the walk's rows of rounded reals would hide on the controller of every value: a trend's
// unit past the list of units, and a map's mode and target box, which the record keeps, on a
// stage parameter that is no loop; read from a controller and only looked at.
TEST(korda42ntm_hold_walk, a_unit_past_the_list_and_a_mode_off_a_loop_survive_a_look)
{
    korda42ntm held = rich_config();
    held.trends()[1].set_enabled(false);
    held.trends()[1].set_eu(127);
    for (unsigned s : {0u, 1u}) {
        auto& m = held.cycle()[s].maps()[0];
        m.set_chan(0);
        m.set_mode(reg_mode(reg_mode_definition::hand));
        m.set_has_target(true);
    }
    auto const read = held_image::read_from<korda42ntm>(held_image::written(held));
    ASSERT_EQ(read->trends()[1].eu(), 127u);
    ASSERT_TRUE(read->cycle()[1].maps()[0].has_target());
    EXPECT_EQ(hold_walk::looked_at<traits>(*read), std::vector<hold_walk::finding>{});
}

// A board of one kind given an input of another: the read names it, and the rest of what the
// controller holds reads back as held.
TEST(korda42ntm_hold_walk, a_read_names_an_input_whose_record_names_another_kind_than_its_board)
{
    auto const base = std::make_unique<korda42ntm>(rich_config());
    auto const notes = [](hold_walk::image const& held) {
        sim::memory_controller ctl(held.mod);
        ctl.mem = held.mem;
        korda42ntm d;
        d.read(ctl);
        return ctl.read_notes();
    };
    auto const held =
        hold_walk::held_by<korda42ntm>(*base, units, hold_walk::input_of_another_kind<korda42ntm>(), std::nullopt);
    // Whether a load writes a trend's display limits only the configuration holds.
    std::vector<std::wstring> const own = {
        L"Тренды 1, 4, 7: флаг «Использовать при загрузке» контроллер не "
        L"хранит, он считан снятым: пределы индикации, считанные из "
        L"контроллера, при записи переданы не будут"};
    auto named = notes(held.held);
    std::erase_if(named, [&](std::wstring const& n) { return std::ranges::find(own, n) != own.end(); });
    ASSERT_EQ(named.size(), 1u);
    EXPECT_THAT(named.front(), testing::AllOf(testing::StartsWith(L"Вход "),
                                              testing::HasSubstr(L": вид входа в контроллере не тот, что у платы, "
                                                                 L"считан как «")));
    EXPECT_EQ(notes(held_image::written(*base)), own);
}

} // namespace

} // namespace hold_walk_test
} // namespace k42_test
