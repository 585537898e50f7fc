// The rich configuration of the exchange and report tests and the benchmark.
#include "helpers.hpp"

#include "family53/analog_input.hpp"
#include "family53/iface_groups.hpp"
#include "family53/trends.hpp"

namespace k53lt_test {

namespace {

using ::kit::scale;
using ::kit::trend_period_definition;

void add_inputs(korda53lt& d)
{
    // A cast to a reference throws std::bad_cast when the input is not analog, so this relies on
    // the board kinds set in rich_config beforehand. The input is channel 32, two slots of 16
    // numbers before it, and the trend and the formula below name it so.
    auto& cur = dynamic_cast<analog_input&>(d.inps()[2][0]);
    cur.set_posit(L"Ток");
    cur.set_curr_calibr(curr_calibr_definition::m4_20);
    cur.set_sc(scale(-10.f, 250.5f));
    cur.set_lim(limit_definition::L, ::kit::limit(true, 5.25f));
    cur.set_lim(limit_definition::H, ::kit::limit(true, 200.f));
    auto& tc = dynamic_cast<analog_input&>(d.inps()[1][3]);
    tc.set_arch(true);
    d.inps()[0][12].set_posit(L"Мотор");
    d.inps()[3][7].set_posit(L"Дверь");
    d.inps()[4][6].set_del_on(3);

    d.exts()[0].set_devnum(1);
    d.exts()[0].set_devpos(3);
    d.exts()[0].set_pos(L"Давл");
    d.exts()[0].set_sc(scale(0.f, 1.6f));
    // Device number 30 is stored as code 16, and 269 further down as 255, the last number that has
    // a code.
    d.exts()[17].set_devnum(30);
    d.exts()[17].set_type(extern_chan_type_definition::discrete);
    d.exts()[23].set_devnum(269);
    d.exts()[23].set_devpos(11);
    d.exts()[23].set_sc(scale(-5.f, 5.f));
}

void add_settings(korda53lt& d)
{
    // The settings are edited on copies and put back from the inside out: master into n, n into g,
    // g into the device. Leaving out one of these setters loses the edits beneath it.
    general g = d.gen();
    g.set_eu(17, L"кгс/см");
    g.set_shift_len(12);
    g.set_shift_start(78);
    g.set_time_wrap(true);
    g.set_stat_recalc(true);
    g.set_light_level(9);
    g.set_light_delay(120);
    network_settings n = g.net();
    protocol::params master = n.master();
    master.set_addr(7);
    n.set_master(master);
    n.set_ack(true);
    n.set_time_sync(15);
    g.set_net(n);
    d.set_gen(g);

    trend_list& trends = d.trends();
    trends.set_count(trend_count_definition::c48);
    trends[0].set_enabled(true);
    trends[0].set_pos(L"Ток");
    trends[0].set_chan(32);
    trends[0].set_sc(scale(-10.f, 250.5f));
    trends[0].set_period(trend_period_definition::s10);
    // An output of board 3 and the second analog output.
    trends[1].set_enabled(true);
    trends[1].set_chan(178);
    trends[47].set_enabled(true);
    trends[47].set_chan(180);

    iface_groups& ifaces = d.ifaces();
    // The lists are sized before their screens are indexed. Entries go into the record unchanged:
    // 117 in bar entry 15 is stored as 117.
    ifaces.trend_screens.resize(2);
    ifaces.trend_screens[1].set_offset(35);
    ifaces.trend_screens[1].set_horz(true);
    ifaces.trend_screens[1][0] = 2;
    ifaces.trend_screens[1][7] = 48;
    ifaces.bar_screens.resize(1);
    ifaces.bar_screens[0].set_pos(L"Котлы");
    ifaces.bar_screens[0].set_horz(true);
    ifaces.bar_screens[0][0] = 1;
    ifaces.bar_screens[0][15] = 117;
    ifaces.analog_screens.resize(3);
    ifaces.analog_screens[2][0] = 179;
    ifaces.analog_screens[2][1] = 181;
    ifaces.analog_screens[2][23] = 141;
}

void add_outputs_and_calcs(korda53lt& d)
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
    // The index is a channel number and the value a mask of its conditions. Channel 157 is
    // external channel 18, made discrete in add_inputs, and 177 is output 3.4.
    f[0][32] = 1u << limit_definition::H;
    f[0][157] = PLAIN_BIT;
    f[1][177] = PLAIN_BIT;
    sig.set_fml(f, 0);
    // Operands on an input, an output of board 3, a network parameter and the blocks.
    output& alg = outs[1][0];
    alg.set_enabled(true);
    out_algo a = alg.alg(0);
    // Operand values are the channel number plus one: 1 is channel 0, 188 is the first network
    // channel (187) and 252 the first block (251). The last member inverts the input.
    a[0].args[0] = {1, 1u << limit_definition::HH, false};
    a[0].args[1] = {178, 0, true};
    a[1].args[0] = {188, 0, false};
    a[1].args[1] = {252, 0, false};
    a[23].args[0] = {253, 0, false};
    alg.set_alg(a, 0);
    // Without this flag the record would mark the output as a formula, whatever blocks it holds.
    alg.set_algo(true, 0);
    outs[2][3].set_enabled(true);
    outs[2][3].set_posit(L"Насос");
    outs.aout(0)[1].set_enabled(true);
    // Channel 116 is the first calculated channel; the record stores it as 117, since 0 there
    // means off.
    outs.aout(0)[1].set_chan(116);

    // The channels out of use are off.
    for (unsigned i = 1; i < d.calcs().size(); ++i)
        d.calcs()[i].set_enabled(false);
    calc_input& fml = d.calcs()[0];
    fml.set_enabled(true);
    fml.set_posit(L"Сумма");
    fml.set_formula(calc_formula(L"P2+i11.3*2"));
    fml.set_sc(scale(0.f, 99.99999f));
    fml.set_init_value(1.25f);
    calc_input& tbl = d.calcs()[2];
    // The loop above has switched this channel off, so enabling it has to come after.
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

} // namespace

korda53lt rich_config()
{
    using in = input_module_definition;
    using ext = ext_input_module_definition;
    korda53lt d;
    modif m = d.mod();
    m.set_int_inps(0, in::dd16);
    m.set_int_inps(1, in::tc8);
    m.set_int_inps(2, in::pt7a);
    m.set_int_outs(1, output_module_definition::relay5);
    m.set_int_outs(2, output_module_definition::relay5);
    m.set_int_outs(3, output_module_definition::current8);
    m.set_ext_inps(0, ext::s3);
    // The boards go in before any settings: the analog outputs, for one, exist only with their
    // board, and add_outputs_and_calcs indexes the second of them.
    d.set_mod(m);
    add_inputs(d);
    add_settings(d);
    add_outputs_and_calcs(d);
    return d;
}

} // namespace k53lt_test
