// What a controller may hold, read into a new document and only looked at.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/hold_walk46.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace k77lm_test {
namespace hold_walk_test {

namespace {

// What looking still changes on this module, and why it stays.
std::vector<hold_walk::expected_failure> const rows = {};

HOLD_WALK46_TESTS(korda77lm_hold_walk, traits, hold_walk46::with_every_element(rich_config(), 98), rows)

// A calibration on the pneumatic module's input, which it keeps none of: the read names it.
TEST(korda77lm_hold_walk, a_read_names_the_calibration_a_pneumatic_input_record_holds)
{
    auto const base = std::make_unique<korda77lm>(rich_config());
    auto const notes = [](hold_walk::image const& held) {
        memory_controller ctl(held.mod);
        ctl.mem = held.mem;
        korda77lm d;
        d.read(ctl);
        return ctl.read_notes();
    };
    auto const held = hold_walk::held_by<korda77lm>(
        *base, hold_walk46::units, hold_walk::calibration_on_a_pneumatic_input<korda77lm>(), std::nullopt);
    auto const named = notes(held.held);
    ASSERT_EQ(named.size(), 1u);
    EXPECT_THAT(named.front(),
                testing::AllOf(testing::StartsWith(L"Вход Ш3.01: в контроллере задана градуировка с кодом 1"),
                               testing::EndsWith(L", которой у входа вида «Пневматический» нет; при записи будет 0")));
    EXPECT_EQ(notes(held_image::written(*base)), std::vector<std::wstring>{});
}

} // namespace

} // namespace hold_walk_test
} // namespace k77lm_test
