// A rich configuration at one version of each address set through the memory-image file and the
// controller simulator over TCP and in its serial mode: read back equal and verified.
#include "helpers.hpp"

#include "common/comm/datfile.hpp"
#include "kit/korbus_link.hpp"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

namespace lt_test {

namespace {

void round_trip(device_t const& dev, protocol& p)
{
    std::string const v = vs(dev.mod().ver());
    dev.write(p);
    device_t back;
    back.read(p);
    EXPECT_EQ(back.name(), dev.name()) << v;
    EXPECT_TRUE(back.mod() == dev.mod()) << v;
    // The short block has no room for the doubling channels, mask, gateway, SNTP and time zone.
    if (dev.mod().ver().is_from(of(gates.long_block))) {
        EXPECT_TRUE(back.gen() == dev.gen()) << v;
    }
    EXPECT_EQ(back.gen().light_level(), dev.gen().light_level()) << v;
    EXPECT_TRUE(back.net().links() == dev.net().links() || !dev.mod().ver().is_from(of(gates.mac))) << v;
    EXPECT_TRUE(back.inps() == dev.inps()) << v;
    EXPECT_TRUE(back.outs() == dev.outs()) << v;
    EXPECT_TRUE(back.calcs() == dev.calcs()) << v;
    EXPECT_TRUE(back.exts() == dev.exts()) << v;
    EXPECT_EQ(back.trends().count(), dev.trends().count()) << v;
    for (unsigned i : {0u, 1u, 47u}) {
        EXPECT_TRUE(back.trends()[i].is_params_equal(dev.trends()[i])) << v << " " << i;
        EXPECT_EQ(back.trends()[i].chan(), dev.trends()[i].chan()) << v << " " << i;
    }
    EXPECT_TRUE(back.ifaces() == dev.ifaces()) << v;
    EXPECT_TRUE(back.mschs() == dev.mschs()) << v;
    EXPECT_EQ(back.trends()[47].chan(), 199u) << v;
    EXPECT_EQ(error_of([&] { dev.verify(p); }), "no error") << v;
    EXPECT_EQ(error_of([&] { back.verify(p); }), "no error") << v;

    device_t changed = dev;
    changed.trends()[1].set_chan(180);
    changed.trends()[1].set_enabled(true);
    EXPECT_NE(error_of([&] { changed.verify(p); }), "no error") << v;
}

} // namespace

TEST(lt_exchange, memory_image_file)
{
    auto const dir = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path();
    boost::filesystem::create_directories(dir);
    for (fv v : address_sets()) {
        device_t const dev = rich_config(v);
        comm::datfile f(dir, 53, dev.mod().raw(true));
        round_trip(dev, f);
    }
    boost::filesystem::remove_all(dir);
}

class lt_sim : public testing::TestWithParam<sim::wire> {
protected:
    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, GetParam(), 5};

    std::unique_ptr<comm::korbus> connect() { return test_doubles::korbus_to(srv, GetParam(), 5); }
};

TEST_P(lt_sim, configuration_in_each_address_set)
{
    for (fv v : address_sets()) {
        device_t const dev = rich_config(v);
        ctl.set_mod(dev.mod().raw(true));
        auto k = connect();
        round_trip(dev, *k);
        EXPECT_FALSE(ctl.prog_mode());
    }
}

INSTANTIATE_TEST_SUITE_P(wires, lt_sim, testing::Values(sim::wire::pty, sim::wire::tcp),
                         [](auto const& info) { return info.param == sim::wire::pty ? "pty" : "tcp"; });

} // namespace lt_test
