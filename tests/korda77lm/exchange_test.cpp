// Whole configurations through the memory-image file and the controller simulator over its
// serial mode (a pseudo-terminal) and TCP.
#include "helpers.hpp"

#include "common/comm/datfile.hpp"
#include "kit/korbus_link.hpp"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

namespace k77lm_test {
namespace exchange_test {

namespace {

void round_trip(korda77lm const& dev, protocol& p)
{
    dev.write(p);
    korda77lm back;
    back.read(p);
    EXPECT_EQ(back.raw_mod(), dev.raw_mod());
    EXPECT_TRUE(back.gen() == dev.gen());
    EXPECT_TRUE(back.inps() == dev.inps());
    EXPECT_TRUE(back.outs() == dev.outs());
    // The lamps as their records hold them: a lamp's own switch is the document's.
    EXPECT_TRUE(back.lmps() == dev.lmps());
    EXPECT_TRUE(back.cmds() == dev.cmds());
    EXPECT_TRUE(back.cycle() == dev.cycle());
    // Compared as a verify compares: a pictogram's empty text comes back as the one blank it is kept as.
    EXPECT_TRUE(dev.mschs() == back.mschs());
    EXPECT_NO_THROW(dev.verify(p));
    EXPECT_NO_THROW(back.verify(p));

    korda77lm changed = dev;
    general g = changed.gen();
    g.set_light_level(dev.gen().light_level() - 1);
    changed.set_gen(g);
    EXPECT_EQ(error_of([&] { changed.verify(p); }), "Общие настройки: ошибка верификации. ");
}

TEST(korda77lm_exchange, memory_image_file)
{
    auto const dir = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path();
    boost::filesystem::create_directories(dir);
    for (korda77lm const& dev : {korda77lm(), rich_config()}) {
        comm::datfile f(dir, 77, dev.raw_mod());
        f.set_dev(nullptr);
        round_trip(dev, f);
    }
    boost::filesystem::remove_all(dir);
}

class korda77lm_sim : public testing::TestWithParam<sim::wire> {
protected:
    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, GetParam(), 5};
};

TEST_P(korda77lm_sim, whole_configurations_read_back_equal_and_verify)
{
    for (korda77lm const& dev : {korda77lm(), rich_config()}) {
        ctl.set_memory(0, bytes(ctl.memory_size(), 0));
        ctl.set_mod(dev.raw_mod());
        auto k = test_doubles::korbus_to(srv, GetParam(), 5);
        round_trip(dev, *k);
        EXPECT_FALSE(ctl.prog_mode());
        bytes const raw = dev.raw_mod();
        EXPECT_EQ(ctl.memory(0, 9), bytes(raw.begin() + 5, raw.end()));
    }
}

TEST_P(korda77lm_sim, a_declined_bus_question_writes_nothing)
{
    korda77lm const dev = rich_config();
    modif m = dev.mod();
    m.set_ext_inp(1, ext_kind(48));
    ctl.set_memory(0, bytes(ctl.memory_size(), 0xA5));
    ctl.set_mod(m.raw());
    auto k = test_doubles::korbus_to(srv, GetParam(), 5);
    recording_hook hook;
    hook.answer = false;
    k->set_hook(&hook);
    EXPECT_NO_THROW(dev.write(*k));
    EXPECT_EQ(ctl.memory(0, 130000), bytes(130000, 0xA5));
    EXPECT_FALSE(ctl.prog_mode());
}

INSTANTIATE_TEST_SUITE_P(wires, korda77lm_sim, testing::Values(sim::wire::pty, sim::wire::tcp),
                         [](auto const& info) { return info.param == sim::wire::pty ? "pty" : "tcp"; });

} // namespace

} // namespace exchange_test
} // namespace k77lm_test
