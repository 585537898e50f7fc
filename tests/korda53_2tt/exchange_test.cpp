// Configurations through the memory-image file and the controller simulator, in its serial mode
// and over TCP, on each side of the address gates at 1.05 and 1.08.
#include "helpers.hpp"

#include "common/comm/datfile.hpp"
#include "common/text.hpp"
#include "kit/exchange_checks.hpp"
#include "kit/korbus_link.hpp"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

namespace k53tt_test {

using test_doubles::error_of;

namespace {

firmware_version const versions[] = {firmware_version::v1_2, firmware_version::v1_3, firmware_version::v1_7,
                                     firmware_version::v1_8, firmware_version::v2_8};

// A configuration with other boards, an external contact module and a named input of each kind.
korda53_2tt boards_config(firmware_version v)
{
    korda53_2tt d = of_version(v);
    modif m = d.mod();
    m.set_int_inps(0, input_module_definition::tc8);
    m.set_int_inps(2, input_module_definition::dd16);
    m.set_int_outs(1, output_module_definition::relay10);
    m.set_ext_inps(0, ext_input_module_definition::d1);
    d.set_mod(m);
    d.inps()[0][3].set_posit(L"TC4");
    d.inps()[2][12].set_posit(L"DD13");
    d.inps()[3][7].set_posit(L"K8");
    d.inps()[4][11].set_posit(L"E12");
    return d;
}

void round_trip(korda53_2tt const& dev, protocol& p)
{
    std::string const v = utf16_to_utf8(dev.mod().ver().str());
    dev.write(p);
    korda53_2tt back;
    back.read(p);
    EXPECT_EQ(back.name(), dev.name()) << v;
    EXPECT_TRUE(back.mod() == dev.mod()) << v;
    EXPECT_TRUE(back.inps() == dev.inps()) << v;
    EXPECT_EQ(error_of([&] { dev.verify(p); }), "no error") << v;
    EXPECT_EQ(error_of([&] { back.verify(p); }), "no error") << v;

    korda53_2tt changed = dev;
    changed.inps()[3][7].set_posit(L"K9");
    EXPECT_NE(error_of([&] { changed.verify(p); }).find("Вход 04.08"), std::string::npos) << v;
}

} // namespace

TEST(korda53_2tt_exchange, memory_image_file)
{
    auto const dir = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path();
    boost::filesystem::create_directories(dir);
    for (auto v : versions) {
        korda53_2tt const dev = boards_config(v);
        comm::datfile f(dir, 53, dev.mod().raw(true));
        round_trip(dev, f);
        // The modification's boards where the firmware puts them.
        unsigned const at = v.is_from(firmware_version::v1_8)   ? 28132
                            : v.is_from(firmware_version::v1_5) ? 28096
                                                                : 28000;
        unsigned char record[9] = {};
        f.read_mem(at, record, 9);
        EXPECT_EQ(bytes(record, record + 9), (bytes{2, 5, 1, 1, 3, 0, 0, 1, 0})) << utf16_to_utf8(v.str());
    }
    boost::filesystem::remove_all(dir);
}

class korda53_2tt_sim : public testing::TestWithParam<sim::wire> {
protected:
    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, GetParam(), 5};

    std::unique_ptr<comm::korbus> connect() { return test_doubles::korbus_to(srv, GetParam(), 5); }
};

TEST_P(korda53_2tt_sim, configuration_at_each_gate)
{
    for (auto v : {firmware_version::v1_3, firmware_version::v1_8}) {
        korda53_2tt const dev = boards_config(v);
        ctl.set_mod(dev.mod().raw(true));
        auto k = connect();
        round_trip(dev, *k);
        EXPECT_FALSE(ctl.prog_mode());
    }
}

INSTANTIATE_TEST_SUITE_P(wires, korda53_2tt_sim, testing::Values(sim::wire::pty, sim::wire::tcp),
                         [](auto const& info) { return info.param == sim::wire::pty ? "pty" : "tcp"; });

} // namespace k53tt_test
