// Whole configurations in each connection mode through the controller simulator over its serial
// mode (a pseudo-terminal): written, read back equal and verified.
#include "helpers.hpp"

#include "kit/korbus_link.hpp"
#include "sim/stuck_controller.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace zvm_test {
namespace exchange_test {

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

// A master whose external channels are all taken away writes its empty list: the controller
// polls none, a read gives none, and verification sees what the controller still holds.
TEST_F(zvm_sim, a_master_with_no_external_channels_writes_them_away)
{
    zvm2 dev;
    dev.set_mode(net_mode_definition::master);
    dev.net_inps().resize(3);
    for (unsigned i = 0; i < 3; ++i) {
        dev.net_inps()[i].set_enabled(true);
        dev.net_inps()[i].set_devnum(4 + i);
        dev.net_inps()[i].set_devpos(1 + i);
    }
    ctl.set_mod(dev.raw_mod());
    auto k = test_doubles::korbus_to(srv, sim::wire::pty, 5);
    dev.write(*k);
    zvm2 none = dev;
    none.net_inps().resize(0);
    std::string const last = utf8(dev.net_inps()[dev.net_inps().size() - 1].name());
    EXPECT_EQ(error_of([&] { none.verify(*k); }), "Внешние каналы: ошибка верификации. " + last + " не совпадает");
    none.write(*k);
    EXPECT_FALSE(ctl.prog_mode());
    zvm2 back;
    back.read(*k);
    EXPECT_EQ(back.net_inps().size(), 0u);
    EXPECT_EQ(document(back), document(none));
    EXPECT_NO_THROW(none.verify(*k));
}

// Every exchange runs in programming mode: a controller that stays in it fails the exchange.
TEST(zvm_exchange, a_controller_left_in_programming_mode_fails_the_exchange)
{
    zvm2 dev = rich_config(net_mode_definition::master);
    std::string const stuck = "Контроллер не вышел из режима программирования";
    zvm2 back;
    struct exchange_case {
        char const* what;
        std::function<void(protocol&)> run;
        std::string heading;
    } const cases[] = {
        {"write", [&](protocol& p) { dev.write(p); }, "ошибка загрузки конфигурации"},
        {"read", [&](protocol& p) { back.read(p); }, "ошибка извлечения конфигурации"},
        {"verify", [&](protocol& p) { dev.verify(p); }, "ошибка верификации"},
    };
    sim::stuck_in_programming ctl(dev.raw_mod(), 0x1000);
    for (auto const& c : cases) {
        ctl.set_dev(&dev);
        std::string const text = error_of([&] { c.run(ctl); });
        EXPECT_NE(text.find(c.heading), std::string::npos) << c.what << ": " << text;
        EXPECT_NE(text.find(stuck), std::string::npos) << c.what << ": " << text;
        EXPECT_EQ(ctl.log.back(), "prog off") << c.what;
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

} // namespace exchange_test
} // namespace zvm_test
