// Whole КОРДА-42.Т configurations of firmware 1.00 and 1.02 through the controller simulator on a
// serial line (korbus) and the libmodbus peer (Modbus RTU).
#include "helpers.hpp"
#include "kit/trends42.hpp"
#include "libmodbus_peer.hpp"

#include "common/comm/korbus.hpp"
#include "common/comm/modbus.hpp"
#include "common/comm/serial_link.hpp"
#include "sim/server.hpp"

#include <gtest/gtest.h>

namespace k42t_test {
namespace exchange_test {

namespace {

// A configuration just written reads back equal, verifies, and a change is found.
void round_trip(korda42t const& dev, protocol& p)
{
    dev.write(p);
    korda42t back;
    back.read(p);
    std::string const v = text(dev.mod().ver_str());
    EXPECT_EQ(back.mod(), dev.mod()) << v;
    EXPECT_EQ(back.inps(), dev.inps()) << v;
    EXPECT_EQ(back.calcs(), dev.calcs()) << v;
    // The output board type lives only in the configuration.
    back.outs()[0].set_type(dev.outs()[0].type());
    EXPECT_EQ(back.outs(), dev.outs()) << v;
    EXPECT_EQ(back.gen(), dev.gen()) << v;
    // Whether the display limits are written lives only in the configuration.
    EXPECT_EQ(test_doubles::as_held(back.trends(), dev.trends()), dev.trends()) << v;
    if (dev.mod().ver() < ::korda42t::v1_1) {
        // The short records have no room for the task limits and the valve control.
        for (unsigned i = 0; i < 2; ++i) {
            back.regs()[i].set_min_task(dev.regs()[i].min_task());
            back.regs()[i].set_max_task(dev.regs()[i].max_task());
            back.regs()[i].set_restrict_task(dev.regs()[i].is_restrict_task());
            back.regs()[i].set_val_control(dev.regs()[i].val_control());
        }
    }
    EXPECT_EQ(back.regs(), dev.regs()) << v;
    EXPECT_EQ(back.name(), dev.name()) << v;
    EXPECT_NO_THROW(dev.verify(p)) << v;

    korda42t changed = dev;
    changed.outs()[0][3].set_posit(L"ДРУГОЙ");
    EXPECT_EQ(error_of([&] { changed.verify(p); }), "Выходной модуль: ошибка верификации. Выход W04 не совпадает") << v;
}

std::unique_ptr<comm::serial_link> serial(std::string const& tty)
{
    return std::make_unique<comm::serial_link>(std::wstring(tty.begin(), tty.end()), 38400, platform::sys::NOPARITY,
                                               platform::sys::ONESTOPBIT,
                                               platform::sys::comm_timeouts{100, 10, 1000, 5, 1000});
}

constexpr unsigned firmwares[] = {0, 2};

} // namespace

TEST(korda42t_exchange, simulator_on_a_serial_line)
{
    for (unsigned fw : firmwares) {
        sim::controller ctl;
        sim::server srv{ctl, sim::dialect::korbus, sim::wire::pty, 5};
        korda42t const dev = rich_config(fw);
        ctl.set_mod(dev.raw_mod());
        comm::korbus p(serial(srv.tty()).release(), 5);
        round_trip(dev, p);
        EXPECT_FALSE(ctl.prog_mode());
        EXPECT_EQ(ctl.memory(1567, 2), (bytes{30, 42}));
    }
}

TEST(korda42t_exchange, libmodbus_rtu_peer)
{
    for (unsigned fw : firmwares) {
        korda42t const dev = rich_config(fw);
        comm_test::libmodbus_peer peer(comm_test::libmodbus_peer::kind::rtu, 5, dev.raw_mod());
        comm::modbus p(serial(peer.tty()).release(), 5);
        round_trip(dev, p);
        EXPECT_FALSE(peer.coil(0)) << "programming mode left";
    }
}

} // namespace exchange_test
} // namespace k42t_test
