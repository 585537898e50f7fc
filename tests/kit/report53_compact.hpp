/*
 * Builds a richly filled device from a plain one and turns device reports into strings that a test
 * can search. The filling steps run one after another on one device, each starting from what the
 * earlier ones left. Inputs, outputs, calculated channels, regulators, cyclogram and screens are
 * changed in place through references. Module, general and network settings are instead read into
 * a local, edited and handed back with a setter, so an edit made after that setter call would not
 * reach the device.
 */
#pragma once
// What only the report of a compact-layout КОРДА-53 configuration shows, added to a configuration
// with boards, outputs, regulators, a cyclogram and groups: inputs of every kind with their
// settings, calculated channels of the three kinds, outputs of the three kinds and an analog output,
// regulators in cascade, with a valve drive and a special algorithm, a timed stage, groups with
// their layouts, and general and network settings.

#include "family53/analog_input.hpp"
#include "family53/calc_inputs.hpp"
#include "family53/cyclogram.hpp"
#include "family53/discrete_input.hpp"
#include "family53/general.hpp"
#include "family53/iface_groups.hpp"
#include "family53/modbus_chan.hpp"
#include "family53/modif.hpp"
#include "family53/network.hpp"
#include "family53/output_modules.hpp"
#include "family53/pulse_input.hpp"
#include "family53/regulators.hpp"
#include "common/exporter.hpp"
#include "kit/narrow.hpp"

#include <bitset>
#include <memory>
#include <sstream>
#include <string>

namespace report53 {

using namespace ::kit::family53;
using test_text::narrow;

// The report is a byte string while the expected text is wide, so the part goes through narrow()
// before the search; one occurrence anywhere is enough.
inline bool contains(std::string const& text, std::wstring const& part)
{
    return text.find(narrow(part)) != std::string::npos;
}

// The whole report when `part` is null, else the section of that unit.
inline std::string report_of(device const& d, unit const* part = nullptr)
{
    std::ostringstream out;
    // With a null part the device itself is passed as the unit, so write_report is never given a
    // null one.
    d.exp()->write_report(out, d, part ? part : &d);
    return out.str();
}

// Expects a configuration where input 0 of board 0 is analog and inputs 3 and 12 of board 2 are
// discrete: the casts are to references, so another kind throws std::bad_cast.
template <class Device>
void add_inputs(Device& d)
{
    using in = input_module_definition;
    firmware_version const v = d.mod().ver();
    // This flag picks both the kind of board 1 and the branch that fills it further down. The two
    // must agree: pulse8 goes with the cast to pulse_input, cur9 with the casts to analog_input.
    bool const pulses = v.is_from(d.profile().pages.pulse_boards);
    modif m = d.mod();
    m.set_int_inps(1, pulses ? in::pulse8 : in::cur9);
    // Stored before the inputs of board 1 are touched, since the casts below count on the kind
    // just chosen.
    d.set_mod(m);

    auto& tc = dynamic_cast<analog_input&>(d.inps()[0][0]);
    tc.set_posit(L"Печь");
    tc.set_sc(::kit::scale(0.f, 1200.f));
    tc.set_m(-12);
    tc.set_n(33);
    tc.set_hyster(true);
    tc.set_hyster_value(1.5f);
    tc.set_filter(3);
    tc.set_arch(true);
    tc.set_lim(limit_definition::H, ::kit::limit(true, 900.f));
    tc.set_del_on(1);
    tc.set_alarm_type(display_type_definition::trends);
    tc.set_alarm_num(2);
    d.inps()[0][1].set_enabled(false);
    d.inps()[0][2].set_alarm(true);
    // On the bus, and from the links' firmware on an IP device beyond the eight links.
    auto bus = std::make_unique<modbus_chan>(false);
    bus->set_net_addr(17);
    bus->set_addr(40001);
    // The channel is filled first and moved last; after the move the local pointer is empty.
    d.inps()[0][4].set_modbus(std::move(bus));
    auto net = std::make_unique<modbus_chan>(false);
    net->set_net_type(modbus_chan::ethernet);
    net->set_net_link(6);
    net->set_group_scan_disabled(true);
    d.inps()[0][5].set_modbus(std::move(net));
    auto wrong = std::make_unique<modbus_chan>(false);
    wrong->set_net_type(modbus_chan::ethernet);
    wrong->set_net_link(9);
    d.inps()[0][6].set_modbus(std::move(wrong));

    if (pulses) {
        auto& pulse = dynamic_cast<pulse_input&>(d.inps()[1][2]);
        pulse.set_posit(L"Счетчик");
        pulse.set_freq(50.5f);
        pulse.set_total(true);
        pulse.set_lim(1000);
        pulse.set_clear_chan(105);
    } else {
        auto& cur = dynamic_cast<analog_input&>(d.inps()[1][0]);
        cur.set_posit(L"Ток");
        cur.set_curr_calibr(curr_calibr_definition::m4_20);
        cur.set_oversize(::kit::scale(0.5f, 1.f));
        cur.set_sc(::kit::scale(-10.f, 250.5f));
        cur.set_square(true);
        auto& contact = dynamic_cast<analog_input&>(d.inps()[1][1]);
        // The discrete part has to be attached before dsc() is used on the next line to set its
        // limit.
        contact.set_dsc(std::make_unique<discrete_input>());
        contact.dsc()->set_limit_val(L"ON");
    }
    auto& moto = dynamic_cast<discrete_input&>(d.inps()[2][12]);
    moto.set_moto(true);
    moto.set_nz(true);
    dynamic_cast<discrete_input&>(d.inps()[2][3]).set_butt(2);
}

template <class Device>
void add_outputs(Device& d)
{
    using ::kit::basic_delay;
    using ::kit::delay_traits;
    // Read afresh after add_inputs has stored its own change, so writing it back keeps the input
    // board chosen there.
    modif m = d.mod();
    m.set_int_outs(3, output_module_definition::current8);
    d.set_mod(m);
    auto& outs = d.outs();
    output& sig = outs[0][1];
    sig.set_enabled(true);
    sig.set_posit(L"Сирена");
    sig.set_type(out_type_definition::signal);
    sig.set_signal(signal_type_definition::sound);
    sig.set_stop(stop_type_definition::permanent);
    sig.set_butt(3);
    sig.set_del_on(basic_delay<delay_traits>(12, false));
    sig.set_del_off(basic_delay<delay_traits>(3, true));
    output& pwm = outs[0][2];
    pwm.set_enabled(true);
    pwm.set_type(out_type_definition::pwm);
    pwm.set_arch(true);
    outs.aouts(0)[1].set_enabled(true);
    outs.aouts(0)[1].set_chan(81);
}

template <class Device>
void add_calcs(Device& d)
{
    // No type is set here, unlike for the two channels below, so this one keeps the type it had in
    // the configuration passed in.
    calc_input& fml = d.calcs()[1];
    fml.set_enabled(true);
    fml.set_posit(L"Сумма");
    fml.set_formula(calc_formula(L"p1+1"));
    // As a float this upper bound is one step below 100, about 99.999992: six significant digits
    // would print it as 100, seven as 99.99999.
    fml.set_sc(::kit::scale(0.f, 99.99999f));
    fml.set_init_value(1.25f);
    fml.set_lim(limit_definition::H, ::kit::limit(true, 80.f));
    calc_input& task = d.calcs()[2];
    task.set_enabled(true);
    task.set_type(calc_type_definition::task);
    calc_task t;
    t.set_start(1);
    t.set_stop(105);
    t.set_loop(true);
    // The size comes first, because the two steps are then assigned by index.
    t.resize(2);
    t[0] = {1, 2, 3, 10.5f};
    t[1] = {0, 30, 0, -2.f};
    task.set_task(t);
    calc_input& tbl = d.calcs()[3];
    tbl.set_enabled(true);
    tbl.set_type(calc_type_definition::tbl);
    tbl.set_sc(::kit::scale(0.f, 10.f));
    calc_table tab;
    // Three points, 1, 4 and 9, all inside the 0 to 10 scale set on the channel above.
    tab.resize(3);
    tab[0] = 1.f;
    tab[1] = 4.f;
    tab[2] = 9.f;
    tab.set_out_break(true);
    tbl.set_table(tab);
}

template <class Device>
void add_regulators(Device& d)
{
    auto& regs = d.regs();
    regulator& inner = regs[4];
    inner.set_enabled(true);
    inner.set_casc(true);
    inner.set_chan(1);
    inner.set_aout(139);
    inner.set_type(regulator_type_definition::pid);
    inner.set_Km(2);
    inner.set_Kn(-3);
    regulator& outer = regs[5];
    outer.set_enabled(true);
    outer.set_chan(82);
    regulator& rim = regs[6];
    rim.set_enabled(true);
    rim.set_pwm(true);
    rim.set_valve(regulator_valve_definition::diff);
    rim.set_out1(106);
    rim.set_out2(107);
    rim.set_stop_chan(1);
    rim.set_stopt(2.5f);
    rim.set_Tx(regulator::travel(12, true));
    regulator& special = regs[2];
    special.set_enabled(true);
    special.set_alg(regulator_alg_definition::sa3);
    // k is a copy: the new Ko reaches the regulator only through set_alg_coeff, and the other
    // coefficients go back as they were read.
    auto k = special.alg_coeff();
    k.Ko = 2.5f;
    special.set_alg_coeff(k);
    special.set_task(regulator_task_definition::function);
    special.set_task_chan(80);
}

template <class Device>
void add_cyclogram(Device& d)
{
    cyclogram& c = d.cycle();
    c.set_control(true);
    c.set_pause(true);
    cyclogram::stage& s = c[2];
    s.set_enabled(true);
    s.set_arch(true);
    s.set_timed(true);
    s.set_start({7, 5, 0});
    // A bitset reads its string from the highest bit down, so "1000101" sets bits 6, 2 and 0.
    s.set_days(std::bitset<7>("1000101"));
}

template <class Device>
void add_settings(Device& d)
{
    using ::kit::basic_delay;
    using ::kit::delay_traits;
    using ::kit::ipv4;
    // Edits nest here: the delay lists and buttons are put back into g, and g into the device by
    // set_gen at the end of the block.
    general g = d.gen();
    g.set_eu(21, L"об/мин");
    ::kit::delays on = g.delays_on();
    on[1] = basic_delay<delay_traits>(7, true);
    g.set_delays_on(on);
    ::kit::delays off = g.delays_off();
    off[3] = basic_delay<delay_traits>(255, false);
    g.set_delays_off(off);
    g.set_light_delay(120);
    g.set_thick_trends(true);
    g.set_reg_setup(true);
    general::button a = g.butt(0);
    a.set_enabled(true);
    a.set_mode(button_mode_definition::dscreen);
    a.set_text(L"Экран");
    g.set_butt(0, a);
    // Starts from a default button, so nothing button 2 held before survives, whereas button 0
    // above is edited from its present state.
    general::button c;
    c.set_enabled(true);
    c.set_tumbler(true);
    c.set_text(L"Режим");
    g.set_butt(2, c);
    d.set_gen(g);

    // The same nesting as for the general settings: master and links go back into n before n goes
    // to the device.
    network_settings n = d.net();
    protocol::params master = n.master();
    master.set_addr(7);
    master.set_tcp_host(ipv4(0x0A000007u));
    n.set_master(master);
    ::kit::family53::link_list links = n.links();
    links[0].set_ip(ipv4(0x0A000010u));
    links[0].set_addr(4);
    // The same number, 6, is given to set_net_link for an ethernet channel in add_inputs.
    links[6].set_ip(ipv4(0x0A000016u));
    links[6].set_addr(200);
    links.set_mac_addr(s_mac_address({2, 0x53, 0, 0, 0, 9}));
    n.set_links(links);
    d.set_net(n);

    auto& ifaces = d.ifaces();
    // Makes index 1 valid for the lines below. The bar and analog screens are not resized, so the
    // configuration must already have at least one of each.
    ifaces.trend_screens.resize(2);
    ifaces.trend_screens[1].set_pos(L"Печь");
    ifaces.trend_screens[1].set_full(true);
    ifaces.trend_screens[1][10] = 6;
    ifaces.trend_screens[1].set_scale(50);
    ifaces.bar_screens[0].set_pos(L"Давления");
    ifaces.bar_screens[0].set_orientation(bar_orientation_definition::horz12);
    ifaces.bar_screens[0][0] = 1;
    ifaces.bar_screens[0][3] = 81;
    ifaces.analog_screens[0].set_large(true);
}

// The configuration d with all of the above.
template <class Device>
Device with_report_details(Device d)
{
    // The steps work on the by-value parameter, so the caller gets a filled device back and keeps
    // its own as the starting point.
    add_inputs(d);
    add_outputs(d);
    add_calcs(d);
    add_regulators(d);
    add_cyclogram(d);
    add_settings(d);
    return d;
}

} // namespace report53
