// Whole КОРДА-42.ВТМ and КОРДА-42.ВТ configurations (the КОРДА-42.ВТ in both mounts) through the
// controller simulator on a serial line (korbus) and the libmodbus peer (Modbus RTU).
#include "helpers.hpp"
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

namespace {

using ::kit::family77::timer_kind;
using ::kit::family77::timer_type_definition;

// Boards, timers, groups, outputs and the cyclogram set in every field.
template <class Device>
Device rich_config(unsigned mount)
{
    Device d;
    modif m = d.mod();
    m.set_int_inps(0, 8);
    m.set_ext_inps(0, 52);
    m.set_ext_inps(1, 9);
    if (d.profile().image->mount) {
        m.set_mount(mount);
        m.set_ext_out(4);
    }
    d.set_mod(m);
    for (unsigned i = 0; i < 10; i += 3) {
        auto& t = d.timers()[i];
        t.set_enabled(true);
        t.set_force_display(i % 2 == 0);
        t.set_type(timer_kind(i % 4));
        t.set_chnum(36 + i);
        t.set_chlim(limit_kind(i % 4));
        t.set_len(::kit::family77::delay(std::uint8_t(10 + i), i > 4));
        t.set_front(i != 3);
    }
    general gen = d.gen();
    protocol::params n = gen.net_params();
    n.set_addr(17);
    gen.set_net_params(n);
    gen.set_light_level(3);
    gen.set_light_value(11);
    gen.set_light_delay(125);
    gen.set_blocks_enabled(false);
    gen.set_blocks_confirm_enabled(true);
    gen.set_eu(19, L"об/мин");
    d.set_gen(gen);
    iface_groups& g = d.ifaces();
    g.resize(3);
    g[0].set_pos(L"Котел");
    g[0][0] = 1;
    g[0][4] = 37;
    g[2].set_full(true);
    g[2][11] = 72;
    // Every board with a changed input; trends on inputs of board 2 and at count 8.
    for (unsigned b = 0; b < 3; ++b)
        for (unsigned i = 0; i < d.inps()[b].size(); i += 3) {
            input& in = d.inps()[b][i];
            in.set_posit(L"П" + std::to_wstring(b) + L"." + std::to_wstring(i));
            in.set_enabled(true);
            in.set_eu(b + i);
            in.set_arch(i % 2 == 0);
            in.set_led(i % 4);
        }
    d.trends().set_count(trend_count(8u));
    for (unsigned i = 0; i < 8; i += 2) {
        trend& t = d.trends()[i];
        t.set_enabled(true);
        t.set_chan(24 + i);
        t.set_period(trend_period(i % 7));
        t.set_length(trend_length(i % 10));
        t.set_sc(::kit::scale(-10.f * float(i), 100.f + float(i)));
        t.set_use_on_write(true);
        t.set_disp_sc(::kit::scale(float(i), 90.f));
    }
    // Formulas over inputs of every board, calculated channels and outputs.
    wchar_t const* const formulas[] = {L"i1+2,5", L"SIN(i30+2,5)*lim(p2;10)", L"min(i25;max(w9;p6))*-3,25", L"w18/i36"};
    for (unsigned i = 0; i < 4; ++i) {
        calc_input& c = d.calcs()[i + 1];
        c.set_enabled(true);
        c.set_posit(L"Р" + std::to_wstring(i));
        c.set_sc(::kit::scale(-5.f * float(i), 50.f + float(i)));
        c.set_init_value(0.25f * float(i));
        c.set_formula(formulas[i]);
    }
    // Outputs of every kind on both boards, over analog inputs of boards 0 and 2, calculated
    // channels, outputs, timers and network channels.
    output_layout const* words = &d.profile().outputs_layout;
    output w01 = d.outs()[0][0];
    w01.set_posit(L"Сирена");
    w01.set_butt(2);
    w01.set_fml(parse_out_formula(L"(вход 1 вп и вход 7 нп) или (вход 30 вп и расчетный канал р2 нп и таймер 4)",
                                  formula_type(formula_type_definition::a), words),
                0);
    d.outs()[0][0] = w01;
    output w03 = d.outs()[0][2];
    w03.set_type(out_type(out_type_definition::discrete));
    w03.set_del_on(::kit::family42::delay(12, true));
    w03.set_algo(true, 0);
    w03.set_alg(parse_out_algo(L"алг 1(вход 2 нп или не сет 5); алг рез(алг 1 т таймер 10)", 12, words), 0);
    w03.set_fml(
        parse_out_formula(L"(выход w1 или вход 32 вп) и (выход зв)", formula_type(formula_type_definition::b), words),
        1);
    d.outs()[0][2] = w03;
    output w10 = d.outs()[1][1];
    w10.set_type(out_type(out_type_definition::start));
    w10.set_invers(true);
    w10.set_del_off(::kit::family42::delay(250, false));
    w10.set_fml(parse_out_formula(L"(вход 25 нп) или (сет 64)", formula_type(formula_type_definition::e), words), 0);
    d.outs()[1][1] = w10;
    output last = d.outs()[1][9];
    last.set_type(out_type(out_type_definition::block));
    last.set_memblock(true);
    last.set_arch(true);
    last.set_algo(true, 0);
    last.set_alg(parse_out_algo(L"алг 3(вход 5 вп и выход w3); алг рез(алг 3 или расчетный канал р6 вп)", 24, words),
                 0);
    d.outs()[1][9] = last;
    // The cyclogram with its pause switch, a timed stage with jumps and maps of an input and an output.
    cyclogram& cy = d.cycle();
    cy.set_enabled(true);
    cy.set_pause(true);
    cyclogram::stage& s2 = cy[2];
    s2.set_enabled(true);
    s2.set_infinite(false);
    s2.set_step_count(20);
    s2.set_step_len(3);
    s2.set_next(0);
    cyclogram::stage::jumps_t jumps{};
    jumps[1] = {61, 0};
    jumps[3] = {44, 2};
    s2.set_jumps(jumps);
    s2.maps()[1].set_chan(2);
    s2.maps()[1][0] = {cycle_point_definition::include, 4, true};
    s2.maps()[3].set_chan(53);
    s2.maps()[3][3] = {cycle_point_definition::exclude, 20, true};
    return d;
}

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
    EXPECT_EQ(back.calcs()[2].formula().text(), L"(SIN(i30+2,5))*lim(p2;10)") << what;
    EXPECT_EQ(back.ifaces(), dev.ifaces()) << what;
    EXPECT_EQ(back.outs(), dev.outs()) << what;
    EXPECT_EQ(back.cycle(), dev.cycle()) << what;
    EXPECT_EQ(back.outs()[0][2].alg(0).str(), L"Алг 1(Вход 02↓ или не Сетевой 5); Алг РЕЗ(Алг 1 триггер Таймер 10)")
        << what;
    EXPECT_EQ(back.name(), dev.name()) << what;
    EXPECT_EQ(back.pass_count(), dev.pass_count()) << what;
    EXPECT_EQ(error_of([&] { dev.verify(p); }), "no error") << what;

    Device changed = dev;
    changed.timers()[6].set_chnum(5);
    EXPECT_EQ(error_of([&] { changed.verify(p); }), "Таймеры: ошибка верификации. Таймер 7 не совпадает") << what;
    changed = dev;
    changed.calcs()[4].set_formula(L"w18/i35");
    EXPECT_EQ(error_of([&] { changed.verify(p); }),
              "Расчетные каналы: ошибка верификации. Расчетный канал Р5 не совпадает")
        << what;
    changed = dev;
    output w10 = changed.outs()[1][1];
    w10.set_fml(parse_out_formula(L"(вход 26 нп) или (сет 64)", formula_type(formula_type_definition::e),
                                  &dev.profile().outputs_layout),
                0);
    changed.outs()[1][1] = w10;
    EXPECT_EQ(error_of([&] { changed.verify(p); }), "Выходной модуль: ошибка верификации. Выход W10 не совпадает")
        << what;
    changed = dev;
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
    each_configuration([](auto const& dev) {
        sim::controller ctl;
        sim::server srv{ctl, sim::dialect::korbus, sim::wire::pty, 5};
        ctl.set_mod(dev.raw_mod());
        comm::korbus p(serial(srv.tty()).release(), 5);
        round_trip(dev, p);
        EXPECT_FALSE(ctl.prog_mode());
        EXPECT_EQ(ctl.memory(972, 1), bytes{0x64})
            << "three groups in bits 5-7, eight trends in bits 2-3, blocks off, released by password";
    });
}

TEST(korda42vt_exchange, libmodbus_rtu_peer)
{
    each_configuration([](auto const& dev) {
        comm_test::libmodbus_peer peer(comm_test::libmodbus_peer::kind::rtu, 5, dev.raw_mod());
        comm::modbus p(serial(peer.tty()).release(), 5);
        round_trip(dev, p);
        EXPECT_FALSE(peer.coil(0)) << "programming mode left";
    });
}

} // namespace k42vt_test
