/*
 * Builds the filled-in device that the tests read, write, validate and report. A default device
 * gets its version and channels first, then its general settings, trends and schemes, and is
 * returned by value, so a test can edit its own copy. The parts refer to one another by channel
 * number: 0-3 are the analog inputs, 8 and 9 the buttons, 30-33 the calculated channels, 34-37 the
 * external ones, and outputs start at 38. The tests pin many of these values as stored bytes,
 * element numbers and texts, and expect validation to find nothing, so a change here reaches them.
 */
#include "helpers.hpp"

#include "model/mimic_geometry.hpp"

namespace kmtlt_test {

namespace {

void add_channels(korda_mt_lt& dev, modif::version const& ver)
{
    // The modification decides which inputs exist, so it is set before references to them are
    // taken.
    modif m(dev.mod());
    m.set_ver(ver);
    dev.set_mod(m);

    // Board 0 must hold analog inputs and board 1 discrete ones: a pointer dynamic_cast gives null
    // for another kind.
    auto& p1 = *dynamic_cast<analog_input*>(dev.inps()[0][0]);
    p1.set_enabled(true);
    p1.set_posit(L"PT-101");
    p1.set_sc(scale(0, 1600));
    p1.set_lim(limit_definition::H, limit(true, 1200));
    p1.set_m(-12);
    p1.set_n(40);
    auto& p4 = *dynamic_cast<analog_input*>(dev.inps()[0][3]);
    p4.set_enabled(true);
    p4.set_square(true);
    p4.set_filter(5);
    auto& b2 = *dynamic_cast<discrete_input*>(dev.inps()[1][1]);
    b2.set_enabled(true);
    b2.set_off_text(L"Стоп");

    auto& c0 = dev.calcs()[0];
    c0.set_enabled(true);
    // Refers to input 1 and button 2, both enabled above.
    c0.set_formula(calc_formula(L"I1+Ф2"));
    auto& c1 = dev.calcs()[1];
    c1.set_enabled(true);
    c1.set_type(calc_type_definition::tbl);
    calc_table t;
    t.resize(3);
    t[2] = 42;
    c1.set_table(t);
    auto& c3 = dev.calcs()[3];
    c3.set_enabled(true);
    c3.set_type(calc_type_definition::hand);
    calc_const k;
    k.set_list_only(true);
    k.resize(2);
    k[0] = {L"Мало", 1};
    k[1] = {L"Много", 2};
    c3.set_const(k);
    c3.set_init_value(1);

    auto& e3 = dev.exts()[3];
    e3.set_enabled(true);
    e3.set_pos(L"Давление");
    e3.set_lim(limit_definition::L, limit(true, 10));

    auto& o0 = dev.outs()[0];
    o0.set_enabled(true);
    o0.set_posit(L"Сирена");
    out_formula f;
    f.set_type(formula_type_definition::b);
    // A set point is named by a mask, 1 shifted by its number. Channel 0 is input 1 and channel 9
    // is button 2.
    f.set_chan(0, 0, 1 << limit_definition::H, 0);
    f.set_chan(0, 9, out_formula::STATE_BIT, 0);
    o0.set_fml(f, 0);
    auto& o7 = dev.outs()[7];
    o7.set_enabled(true);
    o7.set_algo(true, 0);
    out_algo a;
    a.resize(40);
    // Algorithm arguments hold the channel number plus one: 1 is input 1, and 39 is channel 38,
    // the first output. The other 39 blocks stay as resize made them.
    a[0].args[0] = {1, 1 << limit_definition::H, false};
    a[0].args[1] = {39, 0, true};
    o7.set_alg(a, 0);
    o7.set_del_off(120.5f);
    auto& o1 = dev.outs()[1];
    o1.set_enabled(true);
    out_formula g;
    g.set_type(formula_type_definition::b);
    g.set_chan(0, 0, 1 << limit_definition::H, 0);
    o1.set_fml(g, 0);
}

void add_control(korda_mt_lt& dev, modif::version const& ver)
{
    general g;
    g.set_shift_start(100);
    g.set_shift_len(12);
    g.set_light_level(7);
    g.set_light_delay(30);
    // The regulator setup stays off: the controller does not keep it (tables_test).
    network_settings n;
    n.set_netnum_kor(5);
    protocol::params master = n.master();
    master.set_addr(5);
    n.set_master(master);
    protocol::params slave = n.slave();
    slave.set_addr(5);
    n.set_slave(slave);
    n.set_time_sync(45);
    n.set_mac_addr(s_mac_address({2, 0x11, 0x22, 0x33, 0x44, 0x55}));
    // Depends on the version passed in, so these three settings stay at their defaults where the
    // profile has no newer general block.
    if (::korda_mt_lt::profile.channels.general_newer(ver)) {
        n.set_use_sntp(true);
        n.set_sntp_ip(boost::asio::ip::address_v4(0xC0A80102u));
        n.set_time_zone(5);
    }
    n.ext_dev()[0].set_enabled(true);
    g.set_net(n);
    dev.set_gen(g);

    auto& t0 = dev.trends()[0];
    t0.set_enabled(true);
    t0.set_pos(L"Давление пара");
    t0.set_chan(0);
    t0.set_sc(scale(0, 1600));
    dev.trends()[1].set_chan(30);
    dev.trend_group().resize(1);
    dev.trend_group()[0].set_pos(L"Котёл");
    dev.trend_group()[0][0] = 1;

    dev.mschs().resize(2);
    msch& m0 = dev.mschs()[0];
    m0.set_pos(L"Котельная");
    m0.set_color(0xACACAC);
    // Returns the stored element, not the local e. Callers finish with the reference before the
    // next add, since push_back may move elements.
    auto add = [](msch& m, msch_element_definition::value_type kind, int left, int top,
                  unsigned chan) -> msch_element& {
        msch_element e;
        e.set_type(kind);
        e.set_left(left);
        e.set_top(top);
        e.set_width(60);
        e.set_height(40);
        e.set_chan(chan);
        m.push_back(e);
        return m[m.size() - 1];
    };
    // The order gives the element numbers seen in validation texts: this one is 1 and the button
    // is 5, so an element appended by a test becomes 6.
    add(m0, msch_element_definition::value, 4, 4, 0);
    add(m0, msch_element_definition::gauge, 150, 10, 30);
    add(m0, msch_element_definition::trend, 0, 150, 0);
    add(m0, msch_element_definition::status, 0, 290, 33);
    msch_element& jump = add(m0, msch_element_definition::button, 0, 380, 9);
    jump.set_move_button(true);
    jump.set_butt_move_mode(msch_button_move_mode_definition::trend);
    jump.set_edit(true);
    jump.set_text(L"Тренды");
    // Runs once the elements are in place, because the fitted size depends on the kind, icon and
    // channel and replaces the 60 by 40 given by add.
    fit_elements(dev, m0);

    // A valve on an output in each direction, and a large pump.
    msch& m1 = dev.mschs()[1];
    m1.set_pos(L"Клапаны");
    for (unsigned d = 0; d < 4; ++d) {
        // The channels alternate between outputs 1 and 2, and the left edges are 10, 70, 130 and
        // 190, which keeps the fitted valves apart.
        msch_element& v = add(m1, msch_element_definition::icon, 10 + 60 * int(d), 20, 38 + d % 2);
        v.set_icon(msch_icon_definition::valve);
        v.set_dir(msch_dir_definition::value_type(d));
        v.set_font(1);
    }
    // No font is set here, so the pump keeps the default size, 33 wide in the tables test.
    msch_element& pump = add(m1, msch_element_definition::icon, 10, 200, 39);
    pump.set_icon(msch_icon_definition::pump);
    add(m1, msch_element_definition::bar, 100, 200, 3);
    fit_elements(dev, m1);
}

} // namespace

korda_mt_lt rich_config(modif::version const& ver)
{
    korda_mt_lt dev;
    add_channels(dev, ver);
    add_control(dev, ver);
    return dev;
}

} // namespace kmtlt_test
