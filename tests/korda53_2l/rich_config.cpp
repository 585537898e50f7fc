// A rich configuration: every unit away from its defaults in the fields its records keep.
#include "helpers.hpp"

#include "family53/analog_input.hpp"
#include "family53/calc_inputs.hpp"
#include "family53/cyclogram.hpp"
#include "family53/general.hpp"
#include "family53/iface_groups.hpp"
#include "family53/msch_geometry.hpp"
#include "family53/msch_list.hpp"
#include "family53/net_params.hpp"
#include "family53/output_modules.hpp"
#include "family53/pulse_input.hpp"
#include "family53/timers.hpp"
#include "family53/trends.hpp"

namespace k53l_test {

namespace {

using ::kit::basic_delay;
using ::kit::delay_traits;
using ::kit::ipv4;
using ::kit::scale;
using ::kit::trend_period_definition;

// The casts are to references, so a board that gives another kind of input throws std::bad_cast.
// The modification with the pt7a, pulse8 and dd16 boards must therefore be set before this runs.
void add_inputs(korda53_2l& d)
{
    auto& cur = dynamic_cast<analog_input&>(d.inps()[0][0]);
    cur.set_posit(L"Ток");
    cur.set_curr_calibr(curr_calibr_definition::m4_20);
    cur.set_sc(scale(-10.f, 250.5f));
    cur.set_lim(limit_definition::L, limit(true, 5.25f));
    cur.set_lim(limit_definition::HH, limit(true, 200.f));
    auto& tc = dynamic_cast<analog_input&>(d.inps()[0][5]);
    tc.set_tp_calibr(tp_calibr_definition::K);
    tc.set_sc(scale(0.f, 1200.f));
    tc.set_arch(true);
    auto& pulse = dynamic_cast<pulse_input&>(d.inps()[1][2]);
    pulse.set_freq(50.5f);
    pulse.set_total(true);
    pulse.set_lim(1000);
    auto& moto = dynamic_cast<discrete_input&>(d.inps()[2][12]);
    moto.set_moto(true);
    moto.set_posit(L"Мотор");
    d.inps()[3][7].set_enabled(false);
    d.inps()[4][6].set_del_on(3);
    d.inps()[9][11].set_self(true);

    d.exts()[0].set_devnum(1);
    d.exts()[0].set_devpos(3);
    d.exts()[0].set_pos(L"Давл");
    d.exts()[0].set_sc(scale(0.f, 1.6f));
    d.exts()[17].set_devnum(30);
    d.exts()[17].set_type(extern_chan_type_definition::discrete);
}

void add_settings(korda53_2l& d)
{
    // The settings are edited in nested copies: links go back into n, n into g and g into the
    // device. Each set call must follow the edits of its copy, or they are lost.
    general g = d.gen();
    g.set_eu(17, L"кгс/см");
    g.set_shift_len(12);
    g.set_time_wrap(true);
    g.set_light_level(9);
    g.set_light_delay(120);
    g.set_real_measure(true);
    // Both channels are set whatever the version, although the general page enables these fields
    // from 1.07.
    g.set_ack_chan(49);
    g.set_sound_chan(342);
    general::button a = g.butt(0);
    a.set_enabled(true);
    a.set_text(L"Насос 1 пуск");
    g.set_butt(0, a);
    network_settings n = g.net();
    protocol::params master = n.master();
    master.set_addr(7);
    master.set_tcp_host(ipv4(0x0A000007u));
    n.set_master(master);
    n.set_time_sync(15);
    n.set_tcp_mask(ipv4(0xFFFF0000u));
    n.set_tcp_gate(ipv4(0x0A000001u));
    n.set_use_sntp(true);
    n.set_sntp_ip(ipv4(0x0A000002u));
    // A negative zone shows up a record or document that loses the sign.
    n.set_time_zone(-3);
    link_list links = n.links();
    links[0].set_ip(ipv4(0x0A000010u));
    links[0].set_addr(4);
    links.set_mac_addr(s_mac_address({2, 0x53, 0, 0, 0, 9}));
    n.set_links(links);
    g.set_net(n);
    d.set_gen(g);

    // Index 4 is Таймер 5, which the start output's algorithm names in add_outputs_and_calcs.
    timer& t = d.timers()[4];
    t.set_enabled(true);
    t.set_type(timer_type_definition::independent);
    t.set_chnum(0);
    t.set_chlim(limit_definition::HH);
    t.set_len(basic_delay<delay_traits>(20, true));

    trend_list& trends = d.trends();
    // With 48 trends, index 47 below is the last one. The first trend repeats the name and scale
    // given to the first input.
    trends.set_count(trend_count_definition::c48);
    trends[0].set_enabled(true);
    trends[0].set_pos(L"Ток");
    trends[0].set_chan(0);
    trends[0].set_sc(scale(-10.f, 250.5f));
    trends[0].set_period(trend_period_definition::s10);
    trends[47].set_chan(188);

    // The defaults are filled in first, so that the channel chosen next for the last entry is not
    // overwritten by them.
    d.nets().set_default_chans(d);
    d.nets()[63].set_chan(494);

    iface_groups& ifaces = d.ifaces();
    // Groups are resized before they are indexed, and the values sit at the ends: slot 11 of a
    // twelve-bar screen, and slot 49 of the eighth value group, whose 120-byte record has room for
    // (120 - 20) / 2 = 50 channels.
    ifaces.trend_screens.resize(2);
    ifaces.trend_screens[1].set_offset(35);
    ifaces.trend_screens[1][0] = 1;
    ifaces.bar_screens.resize(1);
    ifaces.bar_screens[0].set_pos(L"Котлы");
    ifaces.bar_screens[0].set_orientation(bar_orientation_definition::horz12);
    ifaces.bar_screens[0][0] = 1;
    ifaces.bar_screens[0][11] = 494;
    ifaces.analog_screens.resize(8);
    ifaces.analog_screens[7].set_large(true);
    ifaces.analog_screens[7][0] = 494;
    ifaces.analog_screens[7][49] = 213;
}

void add_outputs_and_calcs(korda53_2l& d)
{
    auto& outs = d.outs();
    output& sig = outs[0][0];
    sig.set_enabled(true);
    sig.set_posit(L"Сирена");
    sig.set_signal(signal_type_definition::sound);
    sig.set_alarm_type(display_type_definition::trends);
    // The number points at the trend groups, of which add_settings makes two.
    sig.set_alarm_num(2);
    out_formula f;
    f.set_type(formula_type_definition::b);
    f.set_str(L"(Вход 01.01H) или (Таймер 3)");
    sig.set_fml(f, 0);
    output& disc = outs[0][2];
    disc.set_enabled(true);
    disc.set_type(out_type_definition::discrete);
    out_algo a;
    // The algorithm is given its length before its text: 50 lines for a discrete output, 100 for a
    // start output below.
    a.resize(50);
    a.set_str(L"Алг 1(Внешний канал В2 [H]  и не Выход W1.01 ); Алг РЕЗ(Алг 1 или 0)");
    // Both calls take index 1, so the algorithm and the flag that selects it belong to the same
    // formula, and formula 0 of this output keeps its default.
    disc.set_alg(a, 1);
    disc.set_algo(true, 1);
    output& start = outs[1][3];
    start.set_enabled(true);
    start.set_type(out_type_definition::start);
    out_algo b;
    b.resize(100);
    b.set_str(L"Алг 1(Таймер 5 и Вход 01.01); Алг РЕЗ(Алг 1 или 0)");
    start.set_alg(b, 0);
    start.set_algo(true, 0);
    outs[0][3].set_enabled(true);
    outs[0][3].set_type(out_type_definition::block);
    outs.aouts(0)[1].set_enabled(true);
    outs.aouts(0)[1].set_chan(188);

    calc_input& fml = d.calcs()[0];
    fml.set_enabled(true);
    fml.set_posit(L"Сумма");
    // P2 is d.calcs()[1], the timed channel set up just below, as channels are numbered from one
    // in formulas.
    fml.set_formula(calc_formula(L"P2+1"));
    // The upper limit needs seven significant digits: written with six it would become 100, and
    // the loaded configuration would differ.
    fml.set_sc(scale(0.f, 99.99999f));
    fml.set_init_value(1.25f);
    // The times cover both steps: 900 s is 180 steps of 5 s, and 25.5 s is the last that fits in
    // 0.1 s steps. The report test looks for the second point by its values, 900 and -2.
    timed_channel(d, 1, {{2.5, 10.5f}, {900, -2.f}, {25.5, 0.f}});
    calc_input& tbl = d.calcs()[2];
    tbl.set_enabled(true);
    tbl.set_type(calc_type_definition::tbl);
    tbl.set_sc(scale(0.f, 10.f));
    calc_table tab;
    tab.resize(3);
    tab[0] = 1.f;
    tab[1] = 4.f;
    tab[2] = 9.f;
    tbl.set_table(tab);
}

void add_cyclogram(korda53_2l& d)
{
    cyclogram& c = d.cycle();
    c.set_enabled(true);
    c.set_pause(true);
    cyclogram::stage& s = c[1];
    s.set_enabled(true);
    s.set_pos(L"Нагрев");
    s.set_infinite(false);
    s.set_length({1, 5, 0});
    s.set_next(2);
    // A bitset reads its string from the right, so this sets days 0, 2 and 6.
    s.set_days(std::bitset<7>("1000101"));
    s.jumps()[2] = {346, 0};
    s.maps()[0].set_chan(342);
    s.maps()[0][1] = {cycle_point_definition::one_all, {0, 10, 0}};
    s.maps()[11].set_chan(189);
}

msch::element element_of(msch_element_definition::value_type k, unsigned chan, int left)
{
    // The top is the same for each element, so they stand in a row told apart by left. Callers
    // finish size, text and font before push_back.
    msch::element e;
    e.set_type(k);
    e.set_chan(chan);
    e.set_left(left);
    e.set_top(40);
    return e;
}

void add_schemes(korda53_2l& d)
{
    using kind = msch_element_definition;
    d.mschs().resize(2);
    // The reference is taken after the resize, which could otherwise leave it dangling.
    msch& s = d.mschs()[1];
    s.set_pos(L"Насосная");
    s.set_color(0x00ACACAC);
    bytes picture(900);
    for (std::size_t i = 0; i < picture.size(); ++i)
        picture[i] = static_cast<unsigned char>(i * 7);
    s.set_back(picture);
    msch::element value = element_of(kind::value, 0, 10);
    value.set_digits(6);
    value.set_font(2);
    s.push_back(value);
    s.push_back(element_of(kind::icon, 340, 110));
    msch::element banner = element_of(kind::banner, 1, 150);
    banner.set_text(L"Давление");
    s.push_back(banner);
    msch::element bar = element_of(kind::bar, 188, 250);
    bar.set_width(20);
    bar.set_height(90);
    s.push_back(bar);
    msch::element gauge = element_of(kind::gauge, 1, 300);
    gauge.set_width(60);
    gauge.set_height(60);
    s.push_back(gauge);
    msch::element line = element_of(kind::stream, 341, 380);
    line.set_width(80);
    line.set_height(6);
    s.push_back(line);
    // Trends from 1.05.
    if (d.mod().ver().is_from(::korda53_2l::firmware::v1_05)) {
        msch::element window = element_of(kind::trend, 0, 470);
        window.set_width(120);
        window.set_height(80);
        window.tr().chans = {1, 189, 0, 213};
        s.push_back(window);
    }
    // The fitting comes after the last push_back, so it sees the whole scheme.
    fit_elements(d, s);
    d.mschs()[0].set_pos(L"Котельная");
}

} // namespace

korda53_2l rich_config(firmware_version v)
{
    using in = input_module_definition;
    using ext = ext_input_module_definition;
    korda53_2l d = of_version(v);
    modif m = d.mod();
    m.set_int_inps(0, in::pt7a);
    m.set_int_inps(1, in::pulse8);
    m.set_int_inps(2, in::dd16);
    m.set_int_outs(1, output_module_definition::relay10);
    m.set_int_outs(3, output_module_definition::current8);
    m.set_ext_inps(0, ext::s3);
    m.set_ext_inps(5, ext::d1);
    m.set_ext_outs(0, ext_output_module_definition::m2);
    // The boards must be in place before the calls below: add_inputs casts inputs to the kinds
    // these boards give, and add_settings takes default channels from the device.
    d.set_mod(m);
    add_inputs(d);
    add_settings(d);
    add_outputs_and_calcs(d);
    add_cyclogram(d);
    add_schemes(d);
    return d;
}

} // namespace k53l_test
