// Whole configurations of every firmware through the memory-image file and the controller
// simulator over a pseudo-terminal and TCP.
#include "helpers.hpp"

#include "common/comm/datfile.hpp"
#include "kit/korbus_link.hpp"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

namespace kmtt_test {
namespace exchange_test {

namespace {

// Works on any protocol, so the image file and the simulator go through the same steps. The copy
// read back is verified against the same contents as the original.
void round_trip(korda_mt_t& dev, protocol& p)
{
    dev.write(p);
    korda_mt_t back;
    back.read(p);
    EXPECT_TRUE(same_config(dev, back)) << dev.mod().ver().str();
    EXPECT_EQ(back.name(), dev.name());
    EXPECT_NO_THROW(dev.verify(p));
    EXPECT_NO_THROW(back.verify(p));

    // A copy is changed, leaving dev as it was written. Item 1 of regs() is reported as the outer
    // loop of regulator 1, and one changed field in it must be enough to fail.
    korda_mt_t changed = dev;
    changed.regs()[1].set_Tf(9);
    try {
        changed.verify(p);
        ADD_FAILURE() << "verify passed";
    } catch (unit::verify_error const& e) {
        EXPECT_STREQ(e.what(), "Регуляторы: ошибка верификации. Регулятор 1 внешний контур не совпадает");
    }
}

} // namespace

TEST(korda_mt_t_exchange, memory_image_file)
{
    // A unique directory keeps runs at the same time from sharing image files.
    auto const dir = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path();
    boost::filesystem::create_directories(dir);
    for (modif::version const& ver : all_versions) {
        korda_mt_t dev = rich_config(ver);
        comm::datfile f(dir, 46, dev.mod().raw());
        round_trip(dev, f);
    }
    boost::filesystem::remove_all(dir);
}

class korda_mt_t_sim : public testing::TestWithParam<sim::wire> {
protected:
    sim::controller ctl;
    // Built from ctl, so it has to be declared after it: members are initialised in the order of
    // declaration.
    sim::server srv{ctl, sim::dialect::korbus, GetParam(), 5};
};

TEST_P(korda_mt_t_sim, whole_configuration_of_every_firmware)
{
    for (modif::version const& ver : all_versions) {
        korda_mt_t dev = rich_config(ver);
        // Another controller: what the last one holds lies 16 bytes away from where this one reads.
        ctl.set_memory(0, std::vector<unsigned char>(ctl.memory_size(), 0));
        ctl.set_mod(dev.mod().raw());
        auto k = test_doubles::korbus_to(srv, GetParam(), 5);
        round_trip(dev, *k);
        // The exchange must not leave the controller in programming mode.
        EXPECT_FALSE(ctl.prog_mode());
    }
}

INSTANTIATE_TEST_SUITE_P(wires, korda_mt_t_sim, testing::Values(sim::wire::pty, sim::wire::tcp),
                         [](auto const& info) { return info.param == sim::wire::pty ? "pty" : "tcp"; });

} // namespace exchange_test
} // namespace kmtt_test
