// Whole configurations of both firmwares through the memory-image file and the controller
// simulator over a pseudo-terminal (korbus on its serial mode) and TCP.
#include "helpers.hpp"

#include "common/comm/datfile.hpp"
#include "kit/korbus_link.hpp"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

namespace kmtlt_test {
namespace exchange_test {

namespace {

modif::version const all_versions[] = {korda_mt_lt_v1_0, korda_mt_lt_v1_1};

void round_trip(korda_mt_lt& dev, protocol& p)
{
    dev.write(p);
    korda_mt_lt back;
    back.read(p);
    EXPECT_TRUE(same_config(dev, back)) << dev.mod().ver().str();
    EXPECT_EQ(back.name(), dev.name());
    EXPECT_NO_THROW(dev.verify(p));
    EXPECT_NO_THROW(back.verify(p));
    // A valve in each direction comes back with its size.
    for (unsigned k = 0; k < 4; ++k) {
        EXPECT_EQ(back.mschs()[1][k].width(), dev.mschs()[1][k].width()) << k;
        EXPECT_EQ(back.mschs()[1][k].height(), dev.mschs()[1][k].height()) << k;
    }

    korda_mt_lt changed = dev;
    changed.exts()[3].set_pos(L"Расход");
    try {
        changed.verify(p);
        ADD_FAILURE() << "verify passed";
    } catch (unit::verify_error const& e) {
        EXPECT_STREQ(e.what(), "Внешние каналы: ошибка верификации. Внешний канал В04 не совпадает");
    }
}

} // namespace

TEST(korda_mt_lt_exchange, memory_image_file)
{
    auto const dir = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path();
    boost::filesystem::create_directories(dir);
    for (modif::version const& ver : all_versions) {
        korda_mt_lt dev = rich_config(ver);
        comm::datfile f(dir, 46, dev.mod().raw());
        round_trip(dev, f);
    }
    boost::filesystem::remove_all(dir);
}

class korda_mt_lt_sim : public testing::TestWithParam<sim::wire> {
protected:
    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, GetParam(), 5};
};

TEST_P(korda_mt_lt_sim, whole_configuration_of_both_firmwares)
{
    for (modif::version const& ver : all_versions) {
        korda_mt_lt dev = rich_config(ver);
        // Another controller: what the last one holds lies 16 bytes away from where this one reads.
        ctl.set_memory(0, std::vector<unsigned char>(ctl.memory_size(), 0));
        ctl.set_mod(dev.mod().raw());
        auto k = test_doubles::korbus_to(srv, GetParam(), 5);
        round_trip(dev, *k);
        EXPECT_FALSE(ctl.prog_mode());
    }
}

INSTANTIATE_TEST_SUITE_P(wires, korda_mt_lt_sim, testing::Values(sim::wire::pty, sim::wire::tcp),
                         [](auto const& info) { return info.param == sim::wire::pty ? "pty" : "tcp"; });

} // namespace exchange_test
} // namespace kmtlt_test
