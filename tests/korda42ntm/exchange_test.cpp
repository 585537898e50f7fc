// Whole configurations through the controller simulator (korbus and Modbus, each over a
// pseudo-terminal and TCP) and through the libmodbus peer (Modbus RTU and TCP).
#include "helpers.hpp"
#include "kit/trends42.hpp"
#include "libmodbus_peer.hpp"

#include "common/comm/korbus.hpp"
#include "common/comm/modbus.hpp"
#include "common/comm/serial_link.hpp"
#include "common/comm/tcp_link.hpp"
#include "sim/server.hpp"

#include <gtest/gtest.h>

#include <tuple>

namespace k42_test {
namespace exchange_test {

using namespace std::chrono_literals;

namespace {

using wire_and_dialect = std::tuple<sim::wire, sim::dialect>;

// A configuration just written reads back equal, verifies and validates clean.
void expect_read_back(korda42ntm const& dev, protocol& p)
{
    korda42ntm back;
    back.read(p);
    EXPECT_EQ(back.mod(), dev.mod());
    EXPECT_EQ(back.inps(), dev.inps());
    EXPECT_EQ(back.calcs(), dev.calcs());
    // The output board types live only in the configuration.
    back.outs()[1].set_type(dev.outs()[1].type());
    EXPECT_EQ(back.outs(), dev.outs());
    EXPECT_EQ(back.gen(), dev.gen());
    // Whether the display limits are written lives only in the configuration.
    EXPECT_EQ(test_doubles::as_held(back.trends(), dev.trends()), dev.trends());
    EXPECT_EQ(back.regs(), dev.regs());
    EXPECT_EQ(back.cycle(), dev.cycle());
    EXPECT_EQ(back.name(), dev.name());
    EXPECT_NO_THROW(dev.verify(p));
    EXPECT_EQ(records(back), std::vector<std::string>{});
    EXPECT_EQ(records(dev), std::vector<std::string>{});
}

} // namespace

class korda42ntm_sim : public testing::TestWithParam<wire_and_dialect> {
protected:
    sim::controller ctl;
    sim::server srv{ctl, std::get<1>(GetParam()), std::get<0>(GetParam()), 5};

    std::unique_ptr<protocol> connect()
    {
        comm::link* l = nullptr;
        if (std::get<0>(GetParam()) == sim::wire::pty) {
            std::string const tty = srv.tty();
            l = new comm::serial_link(std::wstring(tty.begin(), tty.end()), 38400, platform::sys::NOPARITY,
                                      platform::sys::ONESTOPBIT, {100, 10, 1000, 5, 1000});
        } else {
            l = new comm::tcp_link("127.0.0.1", srv.port(), nullptr, 2000ms);
        }
        if (std::get<1>(GetParam()) == sim::dialect::modbus)
            return std::make_unique<comm::modbus>(l, 5);
        return std::make_unique<comm::korbus>(l, 5);
    }
};

TEST_P(korda42ntm_sim, whole_configuration)
{
    for (korda42ntm dev : {korda42ntm(), rich_config()}) {
        // The controller's own boards, with the sub-kinds it reports.
        ctl.set_mod(dev.raw_mod());
        auto p = connect();
        dev.write(*p);
        EXPECT_FALSE(ctl.prog_mode());
        bytes const raw = dev.raw_mod();
        EXPECT_EQ(ctl.memory(2767, 3), bytes(raw.begin() + 4, raw.begin() + 7));

        expect_read_back(dev, *p);

        korda42ntm other = dev;
        modif m = other.mod();
        m.set_int_inps(1, m.int_inps(1) == 1 ? 0 : 1);
        other.set_mod(m);
        EXPECT_EQ(error_of([&] { other.verify(*p); }), "Модификация: ошибка верификации. Несоответствие модификации");
    }
}

TEST_P(korda42ntm_sim, refused_write_leaves_the_controller_alone)
{
    korda42ntm const dev = rich_config();
    bytes other = dev.raw_mod();
    other[2] = 1;
    ctl.set_mod(other);
    auto const before = ctl.memory(0, 0x2000);
    auto p = connect();
    EXPECT_THROW(dev.write(*p), unit::write_error);
    EXPECT_EQ(ctl.memory(0, 0x2000), before);
    EXPECT_FALSE(ctl.prog_mode());
}

// The libmodbus server keeps the memory and checks every frame of the exchange; the peer's front
// answers the controller's own requests.
class korda42ntm_libmodbus : public testing::TestWithParam<comm_test::libmodbus_peer::kind> {
protected:
    std::unique_ptr<protocol> connect(comm_test::libmodbus_peer const& peer)
    {
        comm::link* l = nullptr;
        if (GetParam() == comm_test::libmodbus_peer::kind::rtu)
            l = new comm::serial_link(std::wstring(peer.tty().begin(), peer.tty().end()), 38400,
                                      platform::sys::NOPARITY, platform::sys::ONESTOPBIT, {100, 10, 1000, 5, 1000});
        else
            l = new comm::tcp_link("127.0.0.1", peer.port(), nullptr, 2000ms);
        return std::make_unique<comm::modbus>(l, 5);
    }
};

TEST_P(korda42ntm_libmodbus, whole_configuration)
{
    for (korda42ntm dev : {korda42ntm(), rich_config()}) {
        comm_test::libmodbus_peer peer(GetParam(), 5, dev.raw_mod());
        auto p = connect(peer);
        dev.write(*p);
        EXPECT_FALSE(peer.coil(0)) << "programming mode left";

        expect_read_back(dev, *p);
    }
    // The rich configuration changes the controller's trends and cyclogram, so the write asks
    // for both to start again: trends by a mask after the coil's address, the cyclogram alone.
    korda42ntm const dev = rich_config();
    comm_test::libmodbus_peer peer(GetParam(), 5, dev.raw_mod());
    dev.write(*connect(peer));
    auto const own = peer.own_coils();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(bytes(own[0].begin(), own[0].begin() + 3), (bytes{0x05, 0x00, 0x04}));
    EXPECT_EQ(own[0].size(), 7u);
    EXPECT_EQ(own[1], (bytes{0x05, 0xFF, 0x06}));
}

INSTANTIATE_TEST_SUITE_P(peers, korda42ntm_libmodbus,
                         testing::Values(comm_test::libmodbus_peer::kind::rtu, comm_test::libmodbus_peer::kind::tcp),
                         [](auto const& info) {
                             return info.param == comm_test::libmodbus_peer::kind::rtu ? "rtu" : "tcp";
                         });

INSTANTIATE_TEST_SUITE_P(wires, korda42ntm_sim,
                         testing::Values(wire_and_dialect{sim::wire::pty, sim::dialect::korbus},
                                         wire_and_dialect{sim::wire::tcp, sim::dialect::korbus},
                                         wire_and_dialect{sim::wire::pty, sim::dialect::modbus},
                                         wire_and_dialect{sim::wire::tcp, sim::dialect::modbus}),
                         [](auto const& info) {
                             std::string const w = std::get<0>(info.param) == sim::wire::pty ? "pty" : "tcp";
                             return w + (std::get<1>(info.param) == sim::dialect::modbus ? "_modbus" : "_korbus");
                         });

} // namespace exchange_test
} // namespace k42_test
