/*
 * Builds the one well-filled device that the tests write, read back, validate and report on. The
 * channels and outputs are set up first, then the general settings, commands, stages, trends,
 * regulators and a scheme that refer to them by number. The firmware version decides the values of
 * a few fields, so that a device written at that version reads back equal. Tests address items by
 * position, so the order in which items are added is part of the contract.
 */
#include "helpers.hpp"

#include "model/mimic_geometry.hpp"

namespace kmtt_test {

namespace {

void add_channels(korda_mt_t& dev, modif::version const& ver)
{
    modif m(dev.mod());
    m.set_ver(ver);
    dev.set_mod(m);

    analog_input& out = aout(dev);
    out.set_posit(L"Клапан «Пар»");
    // The plus one shows a number counted from one: 30 + 1 is the first calculated channel, which
    // the trends and scheme elements would call 30.
    out.set_analog_out_chan(30 + 1);
    out.set_m(5);
    out.set_n(-7);
    out.set_analog_out_sens(1.5f);
    // Below 1.02 the flag does not reach the controller (nor the page): it keeps its default there.
    out.set_analog_out_leak(ver < korda_mt_t_v1_2);
    // Slot 0 holds the analog inputs and slot 1 the buttons. Position 1 is input I02, which trends
    // and scheme elements call channel 1, since they count from zero.
    auto& pn = *dynamic_cast<analog_input*>(dev.inps()[0][1]);
    pn.set_enabled(true);
    pn.set_posit(L"PT-201");
    pn.set_sc(scale(0, 250));
    // The output formula below names I02H, so this limit has to exist and be enabled.
    pn.set_lim(limit_definition::H, limit(true, 200));
    pn.set_square(true);
    auto& pn2 = *dynamic_cast<analog_input*>(dev.inps()[0][2]);
    pn2.set_enabled(true);
    pn2.set_sc(scale(-10, 10));
    auto& button = *dynamic_cast<discrete_input*>(dev.inps()[1][1]);
    button.set_enabled(true);
    button.set_on_text(L"Пуск");

    auto& c0 = dev.calcs()[0];
    c0.set_enabled(true);
    c0.set_formula(calc_formula(L"I2*Ф1+lim(B1;3)"));
    c0.set_sc(scale(0, 100));
    auto& c1 = dev.calcs()[1];
    c1.set_enabled(true);
    c1.set_type(calc_type_definition::tbl);
    calc_table t;
    // The table must have three points before index 2 can be written; the first two keep their
    // default values.
    t.resize(3);
    t[2] = 42;
    c1.set_table(t);

    auto& e0 = dev.exts()[0];
    e0.set_enabled(true);
    e0.set_pos(L"Давление");
    e0.set_lim(limit_definition::L, limit(true, 10));

    auto& o0 = dev.outs()[0];
    o0.set_enabled(true);
    o0.set_posit(L"Сирена");
    out_formula f;
    f.set_type(formula_type_definition::b);
    f.set_str(L"(Вход I02H или не Вход Ф02 или Сетевой 1)");
    o0.set_fml(f, 0);
    auto& o1 = dev.outs()[1];
    o1.set_enabled(true);
    o1.set_type(out_type_definition::discrete);
    // Index 1 is the second condition of the output. The flag and the table set below must use the
    // same index, otherwise the algorithm would be stored beside a condition that does not use it.
    o1.set_algo(true, 1);
    out_algo a;
    a.resize(20);
    a[0].args[0] = {2, 1 << limit_definition::H, false};
    // The second field is a bit mask of limits, so a limit's number is shifted into place and not
    // stored as it is.
    a[0].args[1] = {10, 0, true};
    o1.set_alg(a, 1);
    o1.set_del_off(120.5f);
}

void add_control(korda_mt_t& dev, modif::version const& ver)
{
    general g;
    g.set_shift_start(100);
    g.set_shift_len(12);
    g.set_time_wrap(true);
    g.set_light_level(7);
    g.set_light_delay(30);
    g.set_reg_setup(true);
    network_settings n;
    n.set_netnum_kor(5);
    // The protocol parameters are taken as copies, so the new address counts only after set_master
    // and set_slave. The same holds one level up: n must go into g, and g into the device, after
    // the last edit.
    protocol::params master = n.master();
    master.set_addr(5);
    n.set_master(master);
    protocol::params slave = n.slave();
    slave.set_addr(5);
    n.set_slave(slave);
    n.set_time_sync(45);
    n.set_mac_addr(s_mac_address({2, 0x11, 0x22, 0x33, 0x44, 0x55}));
    // The mask and gateway travel for every firmware.
    n.set_tcp_mask(boost::asio::ip::address_v4(0xFFFF0000u));
    n.set_tcp_gate(boost::asio::ip::address_v4(0xC0A80101u));
    // At 1.00 these three keep their defaults. The general block is 56 bytes there and 72 from
    // 1.01 on, and values that do not travel would make the round-trip comparison fail.
    if (!(ver < korda_mt_t_v1_1)) {
        n.set_use_sntp(true);
        n.set_sntp_ip(boost::asio::ip::address_v4(0xC0A80102u));
        n.set_time_zone(5);
    }
    n.ext_dev()[0].set_enabled(true);
    g.set_net(n);
    dev.set_gen(g);

    auto& c0 = dev.cmds()[0];
    c0.set_enabled(true);
    c0.set_pos(L"Пуск насоса");
    c0.set_cause_type(cmd_cause_type_definition::chanon);
    c0.set_cs_chan(9);
    c0.set_event_type(cmd_event_type_definition::output);
    c0.set_detail_out_type(cmd_detail_out_definition::outson);
    c0.set_ev_num(54);
    c0.set_delay(2.5f);
    auto& c1 = dev.cmds()[1];
    c1.set_enabled(true);
    c1.set_event_type(cmd_event_type_definition::screen);
    c1.set_detail_scr_type(cmd_detail_scr_definition::toreg);

    auto& s0 = dev.cycle()[0];
    s0.set_enabled(true);
    s0.set_pos(L"Прогрев");
    s0.set_duration({0, 10, 30});
    s0.resize(2);
    // The length of the list and the point count are set separately and have to agree, here at 2.
    s0.set_point_cnt(2);
    s0[0] = {event_point_type_definition::time, 1, 0, {0, 1, 0}};
    s0[1] = {event_point_type_definition::finish, 5, 0, {}};

    auto& t0 = dev.trends()[0];
    t0.set_enabled(true);
    t0.set_pos(L"Давление");
    t0.set_chan(1);
    t0.set_sc(scale(0, 250));
    dev.trend_group().resize(1);
    dev.trend_group()[0].set_pos(L"Котёл");
    dev.trend_group()[0][0] = 1;

    // A cascade on the pneumatic output: the first loop on the pressure, the second on the
    // calculated channel.
    auto& r0 = dev.regs()[0];
    r0.set_enabled(true);
    r0.set_schema(schema_type_definition::cascad);
    // Regulators count channels from one: 1 + 1 is the pressure input that the trend above calls
    // channel 1. Its scale of 0 to 250 is the span the dead zone is judged against.
    r0.set_chan(1 + 1);
    r0.set_out(1);
    r0.set_dead_space(2.5f);
    r0.set_Umin(5);
    r0.set_Umax(95);
    r0.set_Tf(2);
    r0.set_chan_color(3);
    r0.set_valve(regulator_valve_definition::close);
    r0.set_restrict_task(true);
    r0.set_min_task(10);
    r0.set_max_task(240.5f);
    r0.set_is_max_delta(true);
    r0.set_max_delta(0.75f);
    r0.set_trend_period(trend_period_definition::s5);
    r0.set_cgroup(0, {2.5f, 1.25f, 12.3f, 0.5f});
    r0.set_cgroup(1, {-3, 0.75f, 99.9f, 1});
    // The outer loop of the cascade. Its channel, 30 + 1, is the first calculated channel with the
    // scale 0 to 100.
    auto& r1 = dev.regs()[1];
    r1.set_chan(30 + 1);
    r1.set_dead_space(1);
    r1.set_Tf(3);
    r1.set_Umin(10);
    r1.set_Umax(80);
    r1.set_cgroup(0, {1.5f, 2, 30, 0});
    r1.set_cgroup(1, {4, 0.5f, 60.5f, 0});

    using K = msch_element_definition;
    dev.mschs().resize(1);
    msch& m0 = dev.mschs()[0];
    m0.set_pos(L"Котельная");
    m0.set_color(0xACACAC);
    // Common fields are filled first and the callback runs last, so an element can override its
    // size before the copy goes into the scheme.
    auto add = [&m0](K::value_type kind, int left, int top, unsigned chan, auto&& more) {
        msch_element e;
        e.set_type(kind);
        e.set_left(left);
        e.set_top(top);
        e.set_width(60);
        e.set_height(40);
        e.set_chan(chan);
        more(e);
        m0.push_back(e);
    };
    // The tests look elements up by index: 1 is the gauge, 2 the stream, 3 the fan. A new element
    // belongs at the end.
    add(K::value, 4, 4, 1, [](msch_element&) {});
    add(K::gauge, 150, 10, 1, [](msch_element& e) { e.set_width(100); });
    add(K::stream, 0, 150, 9, [](msch_element& e) {
        e.set_dir(msch_dir_definition::left);
        e.set_static_transparent(true);
    });
    add(K::icon, 0, 200, 54, [](msch_element& e) {
        e.set_icon(msch_icon_definition::fan);
        e.set_clockwise(msch_clockwise_definition::anti_clockwise);
        e.bitems()[0].color = 0x0000FF;
        e.bitems()[0].back_color = 0x00FF00;
        e.bitems()[1].color = 0xFF0000;
        e.bitems()[3].back_color = 0xFFFF00;
    });
    add(K::control, 100, 250, 118, [](msch_element& e) { e.set_font(1); });
    // Runs after the last element is added, because it works on the scheme as a whole.
    fit_elements(dev, m0);
}

} // namespace

// Returns a fresh device by value, so a test may change its own without touching another's.
korda_mt_t rich_config(modif::version const& ver)
{
    korda_mt_t dev;
    add_channels(dev, ver);
    add_control(dev, ver);
    return dev;
}

} // namespace kmtt_test
