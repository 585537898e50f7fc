// The general and network settings, timers, trends, network parameters and interface groups of a
// rich configuration, off their defaults in every field.
#include "helpers.hpp"

#include "family53/general.hpp"
#include "family53/iface_groups.hpp"
#include "family53/net_params.hpp"
#include "family53/timers.hpp"
#include "family53/trends.hpp"

namespace k53_test {

// General and network settings are changed on copies and put back, while timers, trends, network
// parameters and groups are changed in place through references to the device.
void add_rich_settings(korda53_2ln& d)
{
    using ::kit::basic_delay;
    using ::kit::delay_traits;
    using ::kit::delays;
    using ::kit::ipv4;
    using ::kit::scale;
    using ::kit::trend_period_definition;

    general g = d.gen();
    g.set_eu(17, L"кгс/см2");
    g.set_eu(21, L"об/мин");
    delays on = g.delays_on();
    on[1] = basic_delay<delay_traits>(7, true);
    g.set_delays_on(on);
    delays off = g.delays_off();
    off[3] = basic_delay<delay_traits>(255, false);
    g.set_delays_off(off);
    g.set_shift_start(30);
    g.set_shift_len(12);
    g.set_time_wrap(true);
    g.set_reg_setup(true);
    g.set_stat_recalc(true);
    g.set_light_level(9);
    g.set_light_delay(120);
    g.set_thick_trends(true);
    g.set_blocks_confirm_enabled(true);
    g.set_real_measure(true);
    g.set_ack_chan(49);
    g.set_sound_chan(342);
    general::button a = g.butt(0);
    a.set_enabled(true);
    a.set_text(L"Насос 1 пуск");
    g.set_butt(0, a);
    // This button starts from a default object and not from the stored one, so nothing that slot 2
    // held before is kept.
    general::button c;
    c.set_enabled(true);
    c.set_tumbler(true);
    c.set_text(L"Режим");
    g.set_butt(2, c);

    network_settings n = g.net();
    protocol::params master = n.master();
    master.set_addr(7);
    master.set_tcp_host(ipv4(0x0A000007u));
    n.set_master(master);
    // The bus stays on the controller's own protocol: a Modbus bus would rebuild the input modules.
    n.set_mode(network_mode_definition::simple);
    n.set_ack(true);
    n.set_time_sync(15);
    n.set_tcp_mask(ipv4(0xFFFF0000u));
    n.set_tcp_gate(ipv4(0x0A000001u));
    n.set_use_sntp(true);
    n.set_sntp_ip(ipv4(0x0A000002u));
    n.set_time_zone(5);
    link_list links = n.links();
    links[0].set_ip(ipv4(0x0A000010u));
    links[0].set_addr(4);
    // 0x16 is 22, so this is 10.0.0.22. External device number 256 + 6 refers to this link.
    links[6].set_ip(ipv4(0x0A000016u));
    links[6].set_addr(200);
    links.set_mac_addr(s_mac_address({2, 0x53, 0, 0, 0, 9}));
    // The copies are nested, so they go back from the inside out: links into the network settings,
    // those into the general ones, and these into the device. A change made to a copy after its
    // step would be lost.
    n.set_links(links);
    g.set_net(n);
    d.set_gen(g);

    timer& t = d.timers()[4];
    t.set_enabled(true);
    t.set_type(timer_type_definition::independent);
    t.set_chnum(0);
    t.set_chlim(limit_definition::HH);
    t.set_len(basic_delay<delay_traits>(20, true));
    t.set_front(false);
    d.timers()[9].set_chnum(475);

    trend_list& trends = d.trends();
    // A new list has 24 trends. The count has to be raised before trends[47] is touched.
    trends.set_count(trend_count_definition::c48);
    trends[0].set_enabled(true);
    trends[0].set_pos(L"Ток");
    trends[0].set_chan(0);
    trends[0].set_eu(9);
    trends[0].set_sc(scale(-10.f, 250.5f));
    trends[0].set_period(trend_period_definition::s10);
    trends[0].set_length(trend_length_definition::m1);
    trends[0].set_store(trend_store_definition::avar);
    trends[0].set_sample(trend_sample_definition::avg);
    trends[47].set_chan(188);

    d.nets().set_default_chans(d);
    // The last of the 64 parameters is set after the defaults, so it holds 510 whatever they put
    // there.
    d.nets()[63].set_chan(510);

    iface_groups& ifaces = d.ifaces();
    // Groups are created by resize first, since the lines below index into them.
    ifaces.trend_screens.resize(2);
    ifaces.trend_screens[1].set_full(true);
    ifaces.trend_screens[1].set_offset(35);
    ifaces.trend_screens[1].set_scale(70);
    ifaces.trend_screens[1].set_period(trend_period_definition::s2);
    ifaces.trend_screens[1][0] = 1;
    // Group cells count trends from 1, so 48 is the last trend, trends[47].
    ifaces.trend_screens[1][11] = 48;
    ifaces.bar_screens.resize(1);
    ifaces.bar_screens[0].set_pos(L"Котлы");
    ifaces.bar_screens[0].set_orientation(bar_orientation_definition::horz12);
    ifaces.bar_screens[0][0] = 1;
    ifaces.bar_screens[0][11] = 509;
    ifaces.analog_screens.resize(8);
    // An enlarged group shows three columns of six rows in the report, so cell 49 below is stored
    // but not printed.
    ifaces.analog_screens[7].set_large(true);
    ifaces.analog_screens[7][0] = 510;
    ifaces.analog_screens[7][49] = 213;
}

} // namespace k53_test
