// Channel codes of the compact layout at the edges of its slots and modules, and their names.
#include "helpers.hpp"

#include "family53/channel.hpp"

#include <gtest/gtest.h>

namespace k53tt_test {
namespace channel_test {

TEST(korda53_2tt_channel, codes_at_slot_and_module_edges)
{
    struct {
        channel code;
        int number;
        std::wstring name;
    } const cases[] = {
        {channel::as_inp(0, 0), 0, L"Вход 01.01"},
        {channel::as_inp(3, 7), 55, L"Вход 04.08"},
        {channel::as_inp(4, 0), 56, L"Вход 11.01"},
        {channel::as_inp(5, 11), 79, L"Вход 12.12"},
        {channel::as_calc(0), 80, L"Расчетный канал Р01"},
        {channel::as_calc(23), 103, L"Расчетный канал Р24"},
        {channel::as_out(0, 0), 104, L"Выход W1.01"},
        {channel::as_out(0, 3), 107, L"Выход W1.04"},
        {channel::as_out(1, 0), 108, L"Выход W2.01"},
        {channel::as_out(2, 9), 127, L"Выход W3.10"},
        {channel::as_out(3, 9), 137, L"Выход W4.10"},
        {channel::as_aout(0, 0), 138, L"Аналоговый выход V1.01"},
        {channel::as_aout(1, 7), 153, L"Аналоговый выход V2.08"},
        {channel::as_alg(0), 163, L"Алг 1"},
        {channel::as_alg(28), 191, L"Алг 29"},
        {channel::as_alg(29), 192, L"Алг РЕЗ"},
        {channel(193), 193, L""},
        {channel(-1), -1, L"нет"},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(c.code.number(), c.number);
        EXPECT_EQ(c.code.global_name(), c.name) << c.number;
    }
    EXPECT_EQ(channel::as_reg(0).number(), 154);
    EXPECT_EQ(channel::as_reg(7).number(), 161);
    EXPECT_EQ(channel::as_cycl().number(), 162);
    EXPECT_TRUE(channel(104).is_out());
    EXPECT_TRUE(channel(137).is_out());
    EXPECT_FALSE(channel(138).is_out());
    EXPECT_FALSE(channel(162).is_alg());
    EXPECT_TRUE(channel(192).is_alg());
}

TEST(korda53_2tt_channel, codes_resolve_against_the_device)
{
    korda53_2tt d;
    // Slot 3 is the built-in contact board; the external slots are empty.
    EXPECT_TRUE(channel::as_inp(3, 7).is_exists(d));
    EXPECT_FALSE(channel::as_inp(3, 8).is_exists(d));
    EXPECT_FALSE(channel::as_inp(4, 0).is_exists(d));
    // Module 0 is the five-relay board with four outputs of this layout.
    EXPECT_TRUE(channel::as_out(0, 3).is_exists(d));
    EXPECT_EQ(channel(107).name(d), L"Выход W1.04");
    // Analog outputs exist whatever their module.
    EXPECT_TRUE(channel::as_aout(1, 7).is_exists(d));
    EXPECT_TRUE(channel::as_cycl().is_exists(d));
    EXPECT_TRUE(channel::as_alg(29).is_exists(d));
    EXPECT_FALSE(channel(193).is_exists(d));
}

} // namespace channel_test
} // namespace k53tt_test
