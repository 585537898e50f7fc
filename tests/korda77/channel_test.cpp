// Channel ids: compact numbers, names from the id alone and the outputs a case has.
#include "helpers.hpp"

#include "channel.hpp"

#include <gtest/gtest.h>

namespace k77_test {
namespace channel_test {

namespace {

TEST(korda77_channel, compact_numbers_leave_out_the_lamps_and_the_sound_output)
{
    struct {
        int compact, id;
    } const pairs[] = {{0, 0}, {71, 71}, {72, 97}, {116, 141}, {117, 142}, {126, 151}, {127, 152}, {190, 215}};
    for (auto const& p : pairs) {
        EXPECT_EQ(channel::number(p.compact), p.id) << p.compact;
        EXPECT_EQ(channel::number_filtered(p.id), p.compact) << p.id;
    }
    EXPECT_EQ(channel::number_filtered(96), 96);
    EXPECT_EQ(channel::as_out(30).number(), 102);
    EXPECT_EQ(channel::as_out(30).number_filtered(), 77);
}

TEST(korda77_channel, names_from_the_id_alone)
{
    struct {
        int id;
        char const* name;
    } const names[] = {
        {-1, "нет"},        {0, "Вход 01"},     {71, "Вход 72"},     {72, "ЛАМПА А01"},  {82, "ЛАМПА Б03"},
        {95, "ЛАМПА В08"},  {96, "Выход ЗВ"},   {97, "Выход W01"},   {141, "Выход W45"}, {142, "Таймер 1"},
        {151, "Таймер 10"}, {152, "Сетевой 1"}, {215, "Сетевой 64"}, {216, "Алг 1"},     {250, "Алг 35"},
        {251, "Алг РЕЗ"},   {252, ""},
    };
    for (auto const& n : names)
        EXPECT_EQ(utf8(channel(n.id).global_name()), n.name) << n.id;
}

TEST(korda77_channel, a_narrow_case_has_eight_lamps)
{
    korda77 const wide;
    korda77 const narrow = with_mod([](modif& m) { m.set_case_kind(case_type_definition::small); });
    for (int offset : {0, 7, 8, 23, 24, 69}) {
        bool const lamp_gap = offset >= 8 && offset < 24;
        EXPECT_TRUE(channel::as_out(offset).is_exists(wide)) << offset;
        EXPECT_EQ(channel::as_out(offset).is_exists(narrow), !lamp_gap) << offset;
    }
    EXPECT_EQ(utf8(channel::as_out(10).global_name()), "ЛАМПА Б03");
    EXPECT_FALSE(channel(300).is_exists(wide));
    EXPECT_TRUE(channel::as_net(63).is_dsc(wide));
    EXPECT_FALSE(channel::as_tmr(0).is_dsc(wide));
    EXPECT_TRUE(channel(0).is_dsc(wide));
    EXPECT_FALSE(channel(30).is_exists(wide)); // board 2 is not fitted
}

} // namespace

} // namespace channel_test
} // namespace k77_test
