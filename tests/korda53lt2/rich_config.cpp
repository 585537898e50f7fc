// A rich configuration: every unit away from its defaults in the fields its records keep, with
// channel references on outputs, analog outputs and network parameters, which older firmware
// numbers otherwise.
#include "helpers.hpp"

#include "family53/analog_input.hpp"
#include "family53/discrete_input.hpp"
#include "family53/iface_groups.hpp"
#include "family53/msch_geometry.hpp"
#include "family53/msch_list.hpp"
#include "family53/trends.hpp"

namespace lt_test {

namespace {

using ::kit::scale;
using ::kit::trend_period_definition;

// The analog settings are reached by a dynamic_cast to a reference, which throws std::bad_cast if
// the input is of another class. The boards in slots 0 and 1 must therefore be analog before this
// runs: rich_config puts pt7a in slot 0 and leaves slot 1 as of_version made it.
void add_inputs(device_t& d)
{
    auto& cur = dynamic_cast<analog_input&>(d.inps()[0][0]);
    cur.set_posit(L"Ток");
    cur.set_curr_calibr(curr_calibr_definition::m4_20);
    cur.set_sc(scale(-10.f, 250.5f));
    cur.set_lim(limit_definition::L, ::kit::limit(true, 5.25f));
    cur.set_lim(limit_definition::H, ::kit::limit(true, 200.f));
    auto& tc = dynamic_cast<analog_input&>(d.inps()[1][3]);
    tc.set_arch(true);
    d.inps()[2][12].set_posit(L"Мотор");
    d.inps()[3][7].set_enabled(false);
    d.inps()[4][6].set_del_on(3);

    d.exts()[0].set_devnum(1);
    d.exts()[0].set_devpos(3);
    d.exts()[0].set_pos(L"Давл");
    d.exts()[0].set_sc(scale(0.f, 1.6f));
    d.exts()[17].set_devnum(30);
    d.exts()[17].set_type(extern_chan_type_definition::discrete);
}

// General and network settings are edited in local objects and stored from the inside out: master
// and links into n, n into g, g into d. A setter called after its object was stored would change
// the local one only. Trends and interface groups are edited in place through references.
void add_settings(device_t& d)
{
    general g = d.gen();
    g.set_eu(17, L"кгс/см");
    g.set_shift_len(12);
    g.set_shift_start(78);
    g.set_time_wrap(true);
    g.set_stat_recalc(true);
    g.set_light_level(9);
    g.set_light_delay(120);
    g.set_real_measure(true);
    g.set_thick_trends(true);
    g.set_ack_chan(49);
    g.set_sound_chan(170);
    network_settings n = g.net();
    protocol::params master = n.master();
    master.set_addr(7);
    master.set_tcp_host(ipv4(0x0A000007u));
    n.set_master(master);
    n.set_ack(true);
    // The report test expects this number on the lower bus, as 15 minutes.
    n.set_time_sync(15);
    n.set_tcp_mask(ipv4(0xFFFF0000u));
    n.set_tcp_gate(ipv4(0x0A000001u));
    n.set_use_sntp(true);
    n.set_sntp_ip(ipv4(0x0A000002u));
    n.set_time_zone(5);
    link_list links = n.links();
    links[0].set_ip(ipv4(0x0A000010u));
    links[0].set_addr(4);
    links.set_mac_addr(s_mac_address({2, 0x53, 0, 0, 0, 9}));
    n.set_links(links);
    g.set_net(n);
    d.set_gen(g);

    trend_list& trends = d.trends();
    // The count comes before the entries: index 47, filled below, is the last one that 48 trends
    // have.
    trends.set_count(trend_count_definition::c48);
    trends[0].set_enabled(true);
    trends[0].set_pos(L"Ток");
    trends[0].set_chan(0);
    trends[0].set_sc(scale(-10.f, 250.5f));
    trends[0].set_period(trend_period_definition::s10);
    // An output of board 2 and the first analog output.
    trends[1].set_enabled(true);
    trends[1].set_chan(179);
    trends[47].set_enabled(true);
    trends[47].set_chan(199);

    iface_groups& ifaces = d.ifaces();
    ifaces.trend_screens.resize(2);
    ifaces.trend_screens[1].set_offset(35);
    // A slot holds a trend's number counted from 1, so 2 shows trends[1], enabled above on channel
    // 179. The first screen is left as resize made it.
    ifaces.trend_screens[1][0] = 2;
    ifaces.bar_screens.resize(1);
    ifaces.bar_screens[0].set_pos(L"Котлы");
    ifaces.bar_screens[0].set_orientation(bar_orientation_definition::horz12);
    ifaces.bar_screens[0][0] = 1;
    ifaces.bar_screens[0][11] = 117;
    ifaces.analog_screens.resize(3);
    ifaces.analog_screens[2].set_large(true);
    ifaces.analog_screens[2][0] = 183;
    ifaces.analog_screens[2][1] = 200;
    ifaces.analog_screens[2][49] = 141;
}

void add_outputs_and_calcs(device_t& d)
{
    auto& outs = d.outs();
    output& sig = outs[0][0];
    sig.set_enabled(true);
    sig.set_posit(L"Сирена");
    sig.set_signal(signal_type_definition::sound);
    sig.set_alarm_type(display_type_definition::trends);
    sig.set_alarm_num(1);
    out_formula f;
    f.set_type(formula_type_definition::b);
    // An entry of the formula is a bit mask. Channel 0 gets the bit at the position of limit H,
    // while the entries below use PLAIN_BIT and name no limit.
    f[0][0] = 1u << limit_definition::H;
    f[0][157] = PLAIN_BIT;
    f[1][182] = PLAIN_BIT;
    sig.set_fml(f, 0);
    // Operands on an input, an output of board 2, a network parameter and the blocks.
    output& alg = outs[1][0];
    alg.set_enabled(true);
    alg.set_invers(false);
    // The algorithm is edited in a local object and takes effect through set_alg. Entries 2 to 22
    // stay as read, which leaves a gap before entry 23.
    out_algo a = alg.alg(0);
    a[0].args[0] = {1, 1u << limit_definition::HH, false};
    a[0].args[1] = {183, 0, true};
    a[1].args[0] = {208, 0, false};
    a[1].args[1] = {272, 0, false};
    a[23].args[0] = {273, 0, false};
    alg.set_alg(a, 0);
    alg.set_algo(true, 0);
    outs[2][3].set_enabled(true);
    outs[2][3].set_posit(L"Насос");
    // The number of analog outputs depends on the device, and with none there is no aout(0) to
    // index.
    if (outs.aout_size() != 0) {
        outs.aout(0)[1].set_enabled(true);
        outs.aout(0)[1].set_chan(116);
    }

    calc_input& fml = d.calcs()[0];
    fml.set_enabled(true);
    fml.set_posit(L"Сумма");
    fml.set_formula(calc_formula(L"P2+1"));
    // The nearest float is about 99.9999924, the largest one below 100. Written with six
    // significant digits it would become 100, so a loss of precision shows.
    fml.set_sc(scale(0.f, 99.99999f));
    fml.set_init_value(1.25f);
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

// Sets what the scheme's elements have in common. The top is 40 for each, so callers keep elements
// apart by the left edge alone and add the sizes or text their kind needs.
msch::element element_of(msch_element_definition::value_type k, unsigned chan, int left)
{
    msch::element e;
    e.set_type(k);
    e.set_chan(chan);
    e.set_left(left);
    e.set_top(40);
    return e;
}

// Both schemes exist before s is bound to the second, so no later resize can move it. The first
// scheme gets a name and no elements here.
void add_schemes(device_t& d)
{
    using kind = msch_element_definition;
    d.mschs().resize(2);
    msch& s = d.mschs()[1];
    s.set_pos(L"Насосная");
    s.set_color(0x00ACACAC);
    bytes picture(900);
    // The cast keeps the low byte: i = 36 gives 252 and i = 37 gives 259, stored as 3. As 7 is
    // odd, each run of 256 bytes holds every byte value once.
    for (std::size_t i = 0; i < picture.size(); ++i)
        picture[i] = static_cast<unsigned char>(i * 7);
    s.set_back(picture);
    msch::element value = element_of(kind::value, 0, 10);
    value.set_digits(6);
    value.set_font(2);
    s.push_back(value);
    s.push_back(element_of(kind::icon, 182, 110));
    msch::element banner = element_of(kind::banner, 1, 150);
    banner.set_text(L"Давление");
    s.push_back(banner);
    msch::element bar = element_of(kind::bar, 116, 250);
    bar.set_width(20);
    bar.set_height(90);
    s.push_back(bar);
    msch::element line = element_of(kind::stream, 179, 380);
    line.set_width(80);
    line.set_height(6);
    s.push_back(line);
    // Firmware before this gate gets five elements, later firmware a sixth, so code that counts or
    // indexes them must allow for the version.
    if (d.mod().ver().is_from(of(gates.trend_elements))) {
        msch::element window = element_of(kind::trend, 0, 470);
        window.set_width(120);
        window.set_height(80);
        window.tr().chans = {1, 180, 0, 200};
        s.push_back(window);
    }
    // Runs after the last push_back, so that the optional trend window is in the scheme too.
    fit_elements(d, s);
    d.mschs()[0].set_pos(L"Котельная");
}

} // namespace

// Builds the device of version v, sets its boards and then fills the units. The boards come first
// because the fill steps index inputs and outputs by slot and cast to the class a board provides.
device_t rich_config(fv v)
{
    using in = input_module_definition;
    using ext = ext_input_module_definition;
    device_t d = of_version(v);
    modif m = d.mod();
    m.set_int_inps(0, in::pt7a);
    m.set_int_inps(2, in::dd16);
    m.set_int_outs(1, output_module_definition::relay10);
    m.set_int_outs(2, output_module_definition::relay2_triac8);
    m.set_int_outs(3, output_module_definition::current8);
    m.set_ext_inps(0, ext::s3);
    d.set_mod(m);
    add_inputs(d);
    add_settings(d);
    add_outputs_and_calcs(d);
    add_schemes(d);
    return d;
}

} // namespace lt_test
