// Channel ids of the КОРДА-77.ЛМ: inputs by slot, external channels, outputs, stages sharing their
// ids with the network parameters, algorithm blocks; names with and without the device.
#include "helpers.hpp"

#include "model/channel.hpp"

#include <gtest/gtest.h>

namespace k77lm_test {
namespace channel_test {

namespace {

TEST(korda77lm_channel, ids_of_inputs_by_slot)
{
    struct row {
        int kind, n, id;
    };
    for (auto const& r : {row{0, 0, 0}, row{0, 11, 11}, row{2, 6, 30}, row{3, 11, 47}, row{4, 0, 48}, row{4, 1, 49},
                          row{5, 0, 50}, row{6, 3, 69}, row{7, 15, 97}, row{8, 0, 0}, row{-1, 3, 0}})
        EXPECT_EQ(channel::as_inp(r.kind, r.n).number(), r.id) << r.kind << "." << r.n;
    EXPECT_TRUE(channel(49).is_inp_butt());
    EXPECT_TRUE(channel(48).is_inp_butt());
    EXPECT_FALSE(channel(47).is_inp_butt());
    EXPECT_FALSE(channel(50).is_inp_butt());
    EXPECT_TRUE(channel(0).is_inp() && channel(97).is_inp());
    EXPECT_FALSE(channel(98).is_inp() || channel(-1).is_inp());
    // Every input may serve as a discrete channel.
    EXPECT_TRUE(channel(0).is_inp_dscr() && channel(60).is_inp_dscr());
}

TEST(korda77lm_channel, ranges_after_the_inputs)
{
    EXPECT_EQ(channel::as_extrn(0).number(), 98);
    EXPECT_EQ(channel::as_extrn(23).number(), 121);
    EXPECT_EQ(channel::as_out(0).number(), 122);
    EXPECT_EQ(channel::as_out(47).number(), 169);
    EXPECT_EQ(channel::as_net(0).number(), 170);
    EXPECT_EQ(channel::as_alg(0).number(), 298);
    EXPECT_TRUE(channel(121).is_extrn() && !channel(122).is_extrn());
    EXPECT_TRUE(channel(122).is_out() && channel(169).is_out() && !channel(170).is_out());
    EXPECT_TRUE(channel(170).is_net() && channel(297).is_net() && !channel(298).is_net());
    EXPECT_TRUE(channel(298).is_alg() && channel(337).is_alg() && !channel(338).is_alg());
    EXPECT_FALSE(channel(100).is_calc());
}

// Without the device the cyclogram takes 170 and the network parameters and blocks count from one
// above; with it, 170-189 are the stages and the rest keep the numbering of as_net and as_alg.
TEST(korda77lm_channel, names)
{
    struct row {
        int id;
        char const* global;
        char const* in_device;
    };
    korda77lm d;
    for (auto const& r : {row{-1, "нет", ""},
                          row{0, "Вход Д1.01", nullptr},
                          row{30, "Вход Д3.07", nullptr},
                          row{47, "Вход Д4.12", nullptr},
                          row{48, "Вход Ф01", nullptr},
                          row{49, "Вход Ф02", nullptr},
                          row{50, "Вход Ш1.01", nullptr},
                          row{97, "Вход Ш3.16", nullptr},
                          row{98, "Внешний канал В01", "Внешний канал В01"},
                          row{121, "Внешний канал В24", "Внешний канал В24"},
                          row{122, "Выход W1.01", "Выход W1.01"},
                          row{132, "Выход W2.03", "Выход W2.03"},
                          row{169, "Выход W6.08", "Выход W6.08"},
                          row{170, "Циклограмма", "Стадия 1"},
                          row{171, "Сетевой 1", "Стадия 2"},
                          row{189, "Сетевой 19", "Стадия 20"},
                          row{200, "Сетевой 30", "Сетевой 31"},
                          row{297, "Сетевой 127", "Сетевой 128"},
                          row{298, "Сетевой 128", "Алг 1"},
                          row{299, "Алг 1", "Алг 2"},
                          row{337, "Алг 39", "Алг РЕЗ"},
                          row{338, "Алг РЕЗ", ""},
                          row{339, "нет", ""}}) {
        EXPECT_EQ(utf8(channel(r.id).global_name()), r.global) << r.id;
        if (r.in_device) {
            EXPECT_EQ(utf8(channel(r.id).name(d)), r.in_device) << r.id;
        }
    }
}

TEST(korda77lm_channel, existence_and_activity)
{
    korda77lm d;
    for (int id : {98, 121, 122, 169, 170, 200, 297, 298, 337})
        EXPECT_TRUE(channel(id).is_exists(d)) << id;
    for (int id : {-1, 338, 1000})
        EXPECT_FALSE(channel(id).is_exists(d)) << id;
    // Stage 5 answers for id 175 whatever the context; the other network ids are always on.
    d.cycle()[5].set_enabled(false);
    EXPECT_FALSE(channel(175).is_enabled(d));
    d.cycle()[5].set_enabled(true);
    EXPECT_TRUE(channel(175).is_enabled(d));
    EXPECT_TRUE(channel(200).is_enabled(d));
    EXPECT_TRUE(channel(310).is_enabled(d));
    EXPECT_TRUE(channel(175).is_dsc(d));
    EXPECT_FALSE(channel(200).is_dsc(d));
}

} // namespace

} // namespace channel_test
} // namespace k77lm_test
