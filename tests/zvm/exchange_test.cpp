// Whole configurations in each connection mode through the controller simulator over its serial
// mode (a pseudo-terminal): written, read back equal and verified.
#include "helpers.hpp"

#include "kit/korbus_link.hpp"

#include <gtest/gtest.h>

namespace zvm_test {
namespace {

void expect_equal_in_controller(zvm2 const& back, zvm2 const& dev)
{
    EXPECT_EQ(back.raw_mod(), dev.raw_mod());
    EXPECT_TRUE(back.gen() == dev.gen());
    ASSERT_EQ(back.inps().size(), dev.inps().size());
    for (unsigned i = 0; i < dev.inps().size(); ++i)
        EXPECT_TRUE(back.inps()[i] == dev.inps()[i]) << i;
    ASSERT_EQ(back.net_inps().size(), dev.net_inps().size());
    for (unsigned i = 0; i < dev.net_inps().size(); ++i)
        EXPECT_TRUE(back.net_inps()[i] == dev.net_inps()[i]) << i;
    ASSERT_EQ(back.outs().size(), dev.outs().size());
    for (unsigned i = 0; i < dev.outs().size(); ++i)
        EXPECT_TRUE(back.outs()[i] == dev.outs()[i]) << utf8(dev.outs()[i].name());
}

class zvm_sim : public testing::Test {
protected:
    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, sim::wire::pty, 5};
};

TEST_F(zvm_sim, whole_configurations_in_each_mode_read_back_equal_and_verify)
{
    for (net_mode m : {net_mode(net_mode_definition::single), net_mode(net_mode_definition::slave),
                       net_mode(net_mode_definition::master)}) {
        for (modif const& mod : {modif_of(1, 2), modif_of(2, 1), modif_of(0, 0)}) {
            zvm2 const dev = rich_config(m, mod);
            ctl.set_memory(0, bytes(ctl.memory_size(), 0));
            ctl.set_mod(dev.raw_mod());
            auto k = test_doubles::korbus_to(srv, sim::wire::pty, 5);
            dev.write(*k);
            EXPECT_FALSE(ctl.prog_mode());
            zvm2 back;
            back.read(*k);
            expect_equal_in_controller(back, dev);
            EXPECT_EQ(document(back), document(dev));
            EXPECT_NO_THROW(dev.verify(*k));
            EXPECT_FALSE(ctl.prog_mode());
            if (dev.inps().size()) {
                zvm2 changed = dev;
                changed.inps()[3].set_nz(!dev.inps()[3].is_nz());
                EXPECT_EQ(error_of([&] { changed.verify(*k); }), "Входы: ошибка верификации. Вход 4 не совпадает");
                EXPECT_FALSE(ctl.prog_mode());
            }
            zvm2 dark = dev;
            dark.outs()[4].set_alarm(family77::alarm_type_definition::blok);
            EXPECT_EQ(error_of([&] { dark.verify(*k); }),
                      "Выходы: ошибка верификации. " + utf8(dev.outs()[4].name()) + " не совпадает");
            zvm2 silent = dev;
            silent.outs()[silent.outs().size() - 1].set_enabled(!dev.outs()[dev.outs().size() - 1].is_enabled());
            EXPECT_EQ(error_of([&] { silent.verify(*k); }), "Выходы: ошибка верификации. Звук не совпадает");
        }
    }
}

TEST_F(zvm_sim, another_modification_writes_nothing)
{
    zvm2 const dev = rich_config(net_mode_definition::slave);
    ctl.set_memory(0, bytes(ctl.memory_size(), 0xA5));
    ctl.set_mod(modif_of(1, 1).raw());
    auto k = test_doubles::korbus_to(srv, sim::wire::pty, 5);
    EXPECT_EQ(error_of([&] { dev.write(*k); }),
              "ЗВМ-24Б.Ж-2: ошибка загрузки конфигурации. Модификация: ошибка верификации. Несоответствие модификации");
    EXPECT_EQ(ctl.memory(0, 4000), bytes(4000, 0xA5));
    EXPECT_FALSE(ctl.prog_mode());
}

} // namespace
} // namespace zvm_test
