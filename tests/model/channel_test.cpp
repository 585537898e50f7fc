/*
 * Pins down how one channel number encodes a source: the makers add an index to the base of a
 * range, the range tests ask which range a number falls in, and global_name turns it into text.
 * The ranges overlap between two numberings, so a number from as_net or as_alg must not be
 * expected to get its own name from global_name.
 */
#include "model/channel.hpp"

#include <gtest/gtest.h>

namespace channel_test {

using namespace kit;

TEST(channel_numbers, makers)
{
    EXPECT_EQ(channel::as_inp(0, 3).number(), 3);
    // Input modules have the bases 0, 8, 10 and 18, so index 7 of module 2 gives 10 + 7 = 17;
    // module 4 falls back to 0.
    EXPECT_EQ(channel::as_inp(1, 1).number(), 9);
    EXPECT_EQ(channel::as_inp(2, 7).number(), 17);
    EXPECT_EQ(channel::as_inp(3, 0).number(), 18);
    EXPECT_EQ(channel::as_inp(4, 0).number(), 0);
    EXPECT_EQ(channel::as_calc(15).number(), 45);
    EXPECT_EQ(channel::as_extrn(7).number(), 53);
    EXPECT_EQ(channel::as_out(63).number(), 117);
    EXPECT_EQ(channel::as_net(0).number(), 118);
    EXPECT_EQ(channel::as_reg(1).number(), 119);
    EXPECT_EQ(channel::as_cycl().number(), 120);
    EXPECT_EQ(channel::as_alg(39).number(), 285);
}

TEST(channel_numbers, range_tests)
{
    EXPECT_TRUE(channel(54).is_out());
    EXPECT_TRUE(channel(117).is_out());
    EXPECT_FALSE(channel(118).is_out());
    EXPECT_TRUE(channel(118).is_net());
    EXPECT_TRUE(channel(245).is_net());
    EXPECT_FALSE(channel(246).is_net());
    EXPECT_TRUE(channel(246).is_alg());
    EXPECT_FALSE(channel(286).is_alg());
    EXPECT_TRUE(channel(10).is_inp_dscr());
    EXPECT_FALSE(channel(18).is_inp_dscr());
    EXPECT_TRUE(channel(8).is_inp_butt());
    EXPECT_FALSE(channel(10).is_inp_butt());
}

TEST(channel_numbers, global_names_use_the_second_reading)
{
    struct {
        int n;
        wchar_t const* name;
    } const cases[] = {
        {-1, L"нет"},
        {0, L"Вход I01"},
        {7, L"Вход I08"},
        {8, L"Вход Ф01"},
        {9, L"Вход Ф02"},
        {10, L"Вход Д01"},
        {17, L"Вход Д08"},
        {18, L"Вход Ш01"},
        {19, L"00"},
        {29, L"00"},
        {30, L"Расчетный канал Р1"},
        {45, L"Расчетный канал Р16"},
        {46, L"Внешний канал В01"},
        {53, L"Внешний канал В08"},
        {54, L"Выход W01"},
        {117, L"Выход W64"},
        {118, L"Регулятор 1"},
        {119, L"Регулятор 2"},
        {120, L"Циклограмма"},
        {121, L"Сетевой 1"},
        {248, L"Сетевой 128"},
        {249, L"Алг 1"},
        {287, L"Алг 39"},
        {288, L"Алг РЕЗ"},
        {289, L"нет"},
    };
    // In this reading the regulators and the cycle take 118 to 120, so networks start at 121 and
    // algorithms at 249, three past the 118 and 246 of the range tests.
    for (auto const& c : cases)
        EXPECT_EQ(channel(c.n).global_name(), c.name) << c.n;
    EXPECT_EQ(channel::net_name(22), L"Сетевой 23");
}

} // namespace channel_test
