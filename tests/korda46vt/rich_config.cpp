/*
 * Builds the filled configuration that the tests save, pack, report and walk. It starts from a
 * default device, first chooses the boards and fills the channels, then adds the settings,
 * commands, stages, trends and one scheme that name those channels by number. The numbers must
 * therefore agree across both halves: 0 is the first input, 29 the last external discrete input,
 * 30 the first calculated channel and 54 the first output. Renumbering or dropping a channel in
 * the first half changes what the second half points to.
 */
#include "helpers.hpp"

#include "model/mimic_geometry.hpp"

namespace k46vt_test {

namespace {

void add_channels(korda46vt& dev, modif::version const& ver)
{
    // The module is changed on a copy, and nothing reaches the device before set_mod below.
    modif m(dev.mod());
    m.set_ver(ver);
    m.set_int_inps(0, input_module_definition::UB46_44);
    m.set_discr_inps(true);
    m.set_ex(false);
    m.set_ext_inp(ext_input_module_definition::d12);
    dev.set_mod(m);

    // The boards chosen above decide which kind of input stands at each index used below. A
    // pointer cast to another kind yields null, which must not be dereferenced, so a change of
    // boards means going through these indexes again.
    auto& tp = *dynamic_cast<analog_input*>(dev.inps()[0][0]);
    tp.set_enabled(true);
    tp.set_posit(L"TE-101 «Котёл»");
    tp.set_tp_calibr(tp_calibr_definition::K);
    tp.set_sc(scale(-50, 900));
    tp.set_lim(limit_definition::H, limit(true, 850));
    auto& cur = *dynamic_cast<analog_input*>(dev.inps()[0][1]);
    cur.set_type(analog_input_definition::cur);
    cur.set_enabled(true);
    auto& namur = *dynamic_cast<discrete_input*>(dev.inps()[0][5]);
    namur.set_enabled(true);
    auto& d = *dynamic_cast<discrete_input*>(dev.inps()[2][3]);
    d.set_enabled(true);
    d.set_off_text(L"Стоп");
    // The last input of the external discrete module, channel 29.
    auto& ext = *dynamic_cast<discrete_input*>(dev.inps()[3][11]);
    ext.set_enabled(true);
    ext.set_on_text(L"Открыто");

    auto& c0 = dev.calcs()[0];
    c0.set_enabled(true);
    c0.set_formula(calc_formula(L"I1+Д4*Ш12"));
    auto& c1 = dev.calcs()[1];
    c1.set_enabled(true);
    c1.set_type(calc_type_definition::tbl);
    // Three points are made and just the third gets a value here; the first two stay as resize
    // leaves them.
    calc_table t;
    t.resize(3);
    t[2] = 42;
    c1.set_table(t);
    auto& c2 = dev.calcs()[2];
    c2.set_enabled(true);
    c2.set_type(calc_type_definition::hand);
    calc_const k;
    k.set_list_only(true);
    k.resize(2);
    k[0] = {L"Мало", 1};
    k[1] = {L"Много", 2};
    c2.set_const(k);

    auto& e0 = dev.exts()[0];
    e0.set_enabled(true);
    e0.set_pos(L"Давление");
    e0.set_lim(limit_definition::L, limit(true, 10));

    auto& o0 = dev.outs()[0];
    o0.set_enabled(true);
    o0.set_posit(L"Сирена");
    out_formula f;
    f.set_type(formula_type_definition::b);
    // The limit goes in as a bit, 1 << H, not as its number. It is the limit set to 850 on input 0
    // above.
    f.set_chan(0, 0, 1 << limit_definition::H, 0);
    o0.set_fml(f, 0);
    auto& o1 = dev.outs()[1];
    o1.set_enabled(true);
    o1.set_type(out_type_definition::discrete);
    // The flag and the algorithm below share the index 1, while outs[3] uses 0, so both places of
    // an output hold an algorithm somewhere in this configuration.
    o1.set_algo(true, 1);
    out_algo a;
    // Twenty elements here and forty in outs[3], though in each just the first gets arguments: the
    // list's length is part of what the tests carry along.
    a.resize(20);
    a[0].args[0] = {2, 1 << limit_definition::H, false};
    a[0].args[1] = {55, 0, true};
    o1.set_alg(a, 1);
    o1.set_del_off(120.5f);
    // A blocking output that keeps its state, on two inputs of the external module, and a start
    // permission by an algorithm.
    auto& o2 = dev.outs()[2];
    o2.set_enabled(true);
    o2.set_type(out_type_definition::block);
    o2.set_mem_block(true);
    out_formula g;
    g.set_type(formula_type_definition::b);
    g.set_str(L"(Вход Ш10 или не Вход Ш12)");
    o2.set_fml(g, 0);
    auto& o3 = dev.outs()[3];
    o3.set_enabled(true);
    o3.set_type(out_type_definition::start);
    o3.set_algo(true, 0);
    out_algo b;
    b.resize(40);
    b[0].args[0] = {29, 0, true};
    o3.set_alg(b, 0);
}

void add_control(korda46vt& dev, modif::version const& ver)
{
    general g;
    g.set_shift_start(100);
    g.set_shift_len(12);
    g.set_light_level(7);
    g.set_light_delay(30);
    g.set_ack_chan(12);
    g.set_sound_chan(56);
    network_settings n;
    // The same 5 is repeated in the master and slave addresses below; change the three together.
    n.set_netnum_kor(5);
    // The controller's own number on the lower-level bus is the block's network number.
    protocol::params master = n.master();
    master.set_addr(5);
    n.set_master(master);
    protocol::params slave = n.slave();
    slave.set_addr(5);
    n.set_slave(slave);
    n.set_time_sync(45);
    n.set_mac_addr(s_mac_address({2, 0x11, 0x22, 0x33, 0x44, 0x55}));
    // The mask is set from v1_1 on, that version included. An older version keeps the default
    // mask.
    if (!(ver < korda46vt_v1_1))
        n.set_tcp_mask(boost::asio::ip::address_v4(0xFFFF0000u));
    if (::korda46vt::profile.channels.newer(ver)) {
        n.set_use_sntp(true);
        n.set_sntp_ip(boost::asio::ip::address_v4(0xC0A80102u));
        n.set_time_zone(5);
    }
    n.ext_dev()[0].set_enabled(true);
    // Filled from the inside out: n goes into g after its last change, and g into the device after
    // its own.
    g.set_net(n);
    dev.set_gen(g);

    auto& c0 = dev.cmds()[0];
    c0.set_enabled(true);
    c0.set_pos(L"Пуск насоса");
    c0.set_cause_type(cmd_cause_type_definition::chanon);
    // The external discrete input enabled in add_channels, so the cause names an active channel.
    c0.set_cs_chan(29);
    c0.set_event_type(cmd_event_type_definition::output);
    c0.set_detail_out_type(cmd_detail_out_definition::outson);
    c0.set_ev_num(54);
    c0.set_delay(2.5f);
    auto& c1 = dev.cmds()[1];
    c1.set_enabled(true);
    c1.set_timed(true);
    c1.set_start({6, 30, 15});
    c1.set_days(0x1F);
    c1.set_event_type(cmd_event_type_definition::cycle);
    c1.set_detail_cycl_type(cmd_detail_cycl_definition::run_stage);

    auto& s0 = dev.cycle()[0];
    s0.set_enabled(true);
    s0.set_pos(L"Прогрев");
    s0.set_duration({0, 10, 30});
    // The points need room before they are assigned by index, and the count set next has to match
    // it.
    s0.resize(2);
    s0.set_point_cnt(2);
    s0[0] = {event_point_type_definition::time, 1, 0, {0, 1, 0}};
    s0[1] = {event_point_type_definition::finish, 5, 0, {}};
    // The last of the twenty stages gets a name but is not enabled here.
    dev.cycle()[19].set_pos(L"Резерв");

    auto& t0 = dev.trends()[0];
    t0.set_enabled(true);
    t0.set_pos(L"Температура");
    t0.set_chan(0);
    t0.set_sc(scale(-50, 900));
    dev.trends()[1].set_chan(30);
    dev.trend_group().resize(1);
    dev.trend_group()[0].set_pos(L"Котёл");
    dev.trend_group()[0][0] = 1;

    dev.mschs().resize(1);
    msch& m0 = dev.mschs()[0];
    m0.set_pos(L"Котельная");
    m0.set_color(0xACACAC);
    // Gives each element the same 60 by 40 box; fit_elements gets the scheme once the elements are
    // all in place.
    auto add = [&m0](msch_element_definition::value_type kind, int left, int top, unsigned chan) {
        msch_element e;
        e.set_type(kind);
        e.set_left(left);
        e.set_top(top);
        e.set_width(60);
        e.set_height(40);
        e.set_chan(chan);
        m0.push_back(e);
    };
    add(msch_element_definition::value, 4, 4, 0);
    add(msch_element_definition::gauge, 150, 10, 30);
    add(msch_element_definition::trend, 0, 150, 0);
    add(msch_element_definition::status, 0, 290, 30);
    add(msch_element_definition::cyclestage, 150, 290, 0);
    add(msch_element_definition::command, 150, 370, 1);
    add(msch_element_definition::button, 0, 380, 29);
    // Takes the last element, so the button must stay the last one added: another add after it
    // would turn that element into the jump.
    msch_element& jump = m0[m0.size() - 1];
    jump.set_move_button(true);
    jump.set_butt_move_mode(msch_button_move_mode_definition::trend);
    jump.set_edit(true);
    jump.set_block_chan(56);
    jump.set_text(L"Тренды");
    fit_elements(dev, m0);
}

} // namespace

// `ver` goes into the module in add_channels, and add_control takes it again for its version
// gates, so both calls need the same value.
korda46vt rich_config(modif::version const& ver)
{
    korda46vt dev;
    add_channels(dev, ver);
    add_control(dev, ver);
    return dev;
}

} // namespace k46vt_test
