// Whole configurations through the memory-image file and the controller simulator, at each
// firmware gate of the record addresses.
#include "control_helpers.hpp"
#include "report_helpers.hpp"

#include "family53/channel.hpp"
#include "common/comm/datfile.hpp"
#include "common/comm/korbus.hpp"
#include "common/comm/serial_link.hpp"
#include "common/comm/tcp_link.hpp"
#include "sim/server.hpp"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include <algorithm>

namespace k53_test {
namespace exchange_test {

using namespace std::chrono_literals;

namespace {

// Firmware on each side of the address gates.
firmware_version const gates[] = {::korda53_2ln::firmware::v1_06, ::korda53_2ln::firmware::v1_10,
                                  ::korda53_2ln::firmware::v2_11};

void round_trip(korda53_2ln const& dev, protocol& p)
{
    dev.write(p);
    korda53_2ln back;
    back.read(p);
    // A contact standing in a current input's record reads back with the alarm bit its button
    // forces and with half of the scale top; both compare equal as the controller keeps them.
    EXPECT_EQ(back.name(), dev.name());
    // Before 1.11 the general block has no room for the doubling channels, mask, gateway, SNTP,
    // time zone and MAC: a fresh read keeps its defaults there, and verification compares what the
    // block carries.
    std::vector<std::wstring> differ = differing_units(back, dev);
    if (!dev.is_sntp_supported())
        std::erase(differ, dev.gen().name());
    EXPECT_EQ(differ, std::vector<std::wstring>{}) << dev.mod().ver().str();
    EXPECT_EQ(error_text([&] { dev.verify(p); }), L"") << dev.mod().ver().str();
    EXPECT_EQ(error_text([&] { back.verify(p); }), L"") << dev.mod().ver().str();

    korda53_2ln changed = dev;
    changed.exts()[0].set_devpos(changed.exts()[0].devpos() + 1);
    changed.exts()[0].set_devnum(5);
    try {
        changed.verify(p);
        ADD_FAILURE() << "verify passed";
    } catch (unit::verify_error const& e) {
        EXPECT_STREQ(e.what(), "Внешние каналы: ошибка верификации. Внешний канал В1 не совпадает");
    }
}

std::wstring wide(std::string const& s)
{
    return std::wstring(s.begin(), s.end());
}

} // namespace

TEST(korda53_2ln_exchange, memory_image_file)
{
    auto const dir = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path();
    boost::filesystem::create_directories(dir);
    for (auto v : gates)
        for (korda53_2ln const& dev : {korda53_2ln(), whole_config(v)}) {
            comm::datfile f(dir, 53, dev.mod().raw(true));
            round_trip(dev, f);
        }
    boost::filesystem::remove_all(dir);
}

TEST(korda53_2ln_exchange, version_gated_addresses)
{
    struct {
        firmware_version ver;
        std::vector<std::string> writes;
    } const cases[] = {
        {::korda53_2ln::firmware::v1_06, {"write 116300 26", "write 116832 2", "write 93204 2688"}},
        {::korda53_2ln::firmware::v1_07, {"write 116396 26", "write 116928 2", "write 93204 2688"}},
        {::korda53_2ln::firmware::v1_10, {"write 116396 26", "write 116928 2", "write 93204 2688"}},
        {::korda53_2ln::firmware::v1_11, {"write 116432 26", "write 116960 2", "write 93240 2688"}},
    };
    for (auto const& c : cases) {
        korda53_2ln const dev = rich_config(c.ver);
        memory_controller ctl;
        ctl.mod = dev.mod().raw(true);
        dev.write(ctl);
        for (auto const& w : c.writes)
            EXPECT_NE(std::find(ctl.log.begin(), ctl.log.end(), w), ctl.log.end()) << c.ver.str() << " " << w;
    }
}

class korda53_2ln_sim : public testing::TestWithParam<sim::wire> {
protected:
    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, GetParam(), 5};

    std::unique_ptr<comm::korbus> connect()
    {
        comm::link* l = nullptr;
        if (GetParam() == sim::wire::pty)
            l = new comm::serial_link(wide(srv.tty()), 38400, platform::sys::NOPARITY, platform::sys::ONESTOPBIT,
                                      {100, 10, 1000, 5, 1000});
        else
            l = new comm::tcp_link("127.0.0.1", srv.port(), nullptr, 2000ms);
        return std::make_unique<comm::korbus>(l, 5);
    }
};

TEST_P(korda53_2ln_sim, whole_configuration)
{
    for (korda53_2ln const& dev : {korda53_2ln(), whole_config(::korda53_2ln::firmware::v1_10)}) {
        ctl.set_mod(dev.mod().raw(true));
        auto k = connect();
        round_trip(dev, *k);
        EXPECT_FALSE(ctl.prog_mode());
    }
}

TEST_P(korda53_2ln_sim, refused_write_leaves_the_controller_alone)
{
    korda53_2ln const dev = rich_config();
    modif other = dev.mod();
    other.set_int_inps(2, input_module_definition::univ8);
    ctl.set_mod(other.raw(true));
    auto const before = ctl.memory(0, 0x30000);
    auto k = connect();
    EXPECT_THROW(dev.write(*k), unit::write_error);
    EXPECT_EQ(ctl.memory(0, 0x30000), before);
    EXPECT_FALSE(ctl.prog_mode());
}

// The last external channel and a regulator in bar slots come back as they went.
TEST_P(korda53_2ln_sim, bar_slots_keep_the_last_external_channel_and_the_regulators)
{
    korda53_2ln dev;
    dev.exts()[127].set_devnum(3);
    dev.exts()[127].set_devpos(1);
    dev.regs()[0].set_enabled(true);
    auto& bars = dev.ifaces().bar_screens;
    bars.resize(1);
    bars[0][0] = unsigned(channel::as_extrn(127).number() + 1);
    bars[0][1] = 502;
    bars[0][2] = 509;
    ctl.set_mod(dev.mod().raw(true));
    auto k = connect();
    dev.write(*k);
    EXPECT_EQ(error_text([&] { dev.verify(*k); }), L"");
    korda53_2ln back;
    back.read(*k);
    EXPECT_EQ(back.ifaces().bar_screens[0][0], 340u);
    EXPECT_EQ(channel(int(back.ifaces().bar_screens[0][0]) - 1).global_name(), L"Внешний канал В128");
    EXPECT_EQ(back.ifaces().bar_screens[0][1], 502u);
    EXPECT_EQ(back.ifaces().bar_screens[0][2], 509u);
}

INSTANTIATE_TEST_SUITE_P(wires, korda53_2ln_sim, testing::Values(sim::wire::pty, sim::wire::tcp),
                         [](auto const& info) { return info.param == sim::wire::pty ? "pty" : "tcp"; });

} // namespace exchange_test
} // namespace k53_test
