// Whole КОРДА-42.ВТМ and КОРДА-42.ВТ configurations (the КОРДА-42.ВТ in both mounts) through the
// controller simulator on a serial line (korbus) and the libmodbus peer (Modbus RTU).
#include "helpers.hpp"
#include "rich_config.hpp"
#include "family42/calc_input.hpp"
#include "family42/cyclogram.hpp"
#include "family42/out_logic.hpp"
#include "family42/outputs.hpp"
#include "family42/trends.hpp"
#include "libmodbus_peer.hpp"

#include "common/comm/korbus.hpp"
#include "common/comm/modbus.hpp"
#include "common/comm/serial_link.hpp"
#include "sim/server.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace k42vt_test {
namespace exchange_test {

namespace {

// Writes dev through p, reads it into a default-built device and compares unit by unit, then
// verifies altered copies against the same controller memory. The memory must go on holding dev to
// the end, since each expected message names the one unit that was changed.
template <class Device>
void round_trip(Device const& dev, protocol& p)
{
    dev.write(p);
    Device back;
    back.read(p);
    std::string const what = platform::sys::wide_to_utf8(dev.name());
    EXPECT_EQ(back.mod(), dev.mod()) << what;
    EXPECT_EQ(back.gen(), dev.gen()) << what;
    EXPECT_EQ(back.timers(), dev.timers()) << what;
    EXPECT_EQ(back.calcs(), dev.calcs()) << what;
    // The controller holds a formula packed, so this text is rebuilt on reading. The literal pins
    // the rebuilt spelling, capitals and brackets included, which the comparison of whole units
    // does not show.
    EXPECT_EQ(back.calcs()[2].formula().text(), L"(SIN(i30+2,5))*lim(p2;10)") << what;
    EXPECT_EQ(back.ifaces(), dev.ifaces()) << what;
    EXPECT_EQ(back.outs(), dev.outs()) << what;
    EXPECT_EQ(back.cycle(), dev.cycle()) << what;
    EXPECT_EQ(back.outs()[0][2].alg(0).str(), L"Алг 1(Вход 02↓ или не Сетевой 5); Алг РЕЗ(Алг 1 триггер Таймер 10)")
        << what;
    EXPECT_EQ(back.name(), dev.name()) << what;
    EXPECT_EQ(back.pass_count(), dev.pass_count()) << what;
    EXPECT_EQ(error_of([&] { dev.verify(p); }), "no error") << what;

    // Each case starts again from dev, so just one unit differs at a time; a difference left from
    // an earlier case could be reported in place of the expected one. Timers are indexed from 0
    // and named from 1: index 6 is "Таймер 7".
    Device changed = dev;
    changed.timers()[6].set_chnum(5);
    EXPECT_EQ(error_of([&] { changed.verify(p); }), "Таймеры: ошибка верификации. Таймер 7 не совпадает") << what;
    changed = dev;
    changed.calcs()[4].set_formula(L"w18/i35");
    EXPECT_EQ(error_of([&] { changed.verify(p); }),
              "Расчетные каналы: ошибка верификации. Расчетный канал Р5 не совпадает")
        << what;
    changed = dev;
    // The output is edited as a copy and assigned back. Second board, index 1 is W10 in the
    // numbering that runs through the boards.
    output w10 = changed.outs()[1][1];
    w10.set_fml(parse_out_formula(L"(вход 26 нп) или (сет 64)", formula_type(formula_type_definition::e),
                                  dev.profile().outputs_layout),
                0);
    changed.outs()[1][1] = w10;
    EXPECT_EQ(error_of([&] { changed.verify(p); }), "Выходной модуль: ошибка верификации. Выход W10 не совпадает")
        << what;
    changed = dev;
    // Stages are named by their index, unlike timers, channels and groups: cycle()[2] is "Стадия
    // 2".
    changed.cycle()[2].maps()[3][3].step = 19;
    EXPECT_EQ(error_of([&] { changed.verify(p); }), "Циклограмма: ошибка верификации. Стадия 2 не совпадает") << what;
    changed = dev;
    changed.ifaces()[2].set_full(false);
    EXPECT_EQ(error_of([&] { changed.verify(p); }),
              "Интерфейсные группы: ошибка верификации. Интерфейсная группа 3 не совпадает")
        << what;
}

std::unique_ptr<comm::serial_link> serial(std::string const& tty)
{
    // The path is widened char by char, which is right for ASCII names only.
    return std::make_unique<comm::serial_link>(std::wstring(tty.begin(), tty.end()), 38400, platform::sys::NOPARITY,
                                               platform::sys::ONESTOPBIT,
                                               platform::sys::comm_timeouts{100, 10, 1000, 5, 1000});
}

// Each type through `exchange`, the КОРДА-42.ВТ in a panel and in a cabinet.
template <class Exchange>
void each_configuration(Exchange exchange)
{
    exchange(rich_config<korda42vtm>(mount_definition::board));
    for (unsigned mount : {mount_definition::board, mount_definition::box})
        exchange(rich_config<korda42vt>(mount));
}

} // namespace

TEST(korda42vt_exchange, simulator_on_a_serial_line)
{
    // A generic lambda, as it is instantiated for both device classes. Each configuration gets its
    // own simulator, so nothing written by one can satisfy the next.
    each_configuration([](auto const& dev) {
        sim::controller ctl;
        // The server works on ctl and p talks to the server, so they are declared in this order
        // and destroyed in reverse.
        sim::server srv{ctl, sim::dialect::korbus, sim::wire::pty, 5};
        ctl.set_mod(dev.raw_mod());
        // After release() the unique_ptr no longer owns the link; p receives the raw pointer.
        comm::korbus p(serial(srv.tty()).release(), 5);
        round_trip(dev, p);
        // Checked after round_trip, whose last verify ends in an error, so a failed verification
        // must leave programming mode too.
        EXPECT_FALSE(ctl.prog_mode());
        EXPECT_EQ(ctl.memory(972, 1), bytes{0x64})
            << "three groups in bits 5-7, eight trends in bits 2-3, blocks off, released by password";
    });
}

TEST(korda42vt_exchange, libmodbus_rtu_peer)
{
    each_configuration([](auto const& dev) {
        // The peer is built with the device's raw modification and the same number 5 that the
        // protocol object gets.
        comm_test::libmodbus_peer peer(comm_test::libmodbus_peer::kind::rtu, 5, dev.raw_mod());
        comm::modbus p(serial(peer.tty()).release(), 5);
        round_trip(dev, p);
        EXPECT_FALSE(peer.coil(0)) << "programming mode left";
    });
}

} // namespace exchange_test
} // namespace k42vt_test
