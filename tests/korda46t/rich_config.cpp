/*
 * Builds two filled-in configurations for the tests, each returned by value and independent of
 * earlier calls. The rich one starts from a default device, gets its channels first, and then
 * receives commands, stages, trends, regulators and schemes that refer to those channels by
 * number. The full one takes the rich one and fills its lists with generated entries. The rich
 * configuration is also the source of a reviewed report, so changing a value here can change that
 * expected text. Channel numbers are one-based in the regulator settings but count from zero in
 * scheme elements.
 */
#include "helpers.hpp"

#include "../model/rich_channels.hpp"
#include "model/mimic_geometry.hpp"

namespace k46_test {

namespace {

// Commands, stages, trends, loops and schemes that refer to the channels above.
void add_control(korda46t& dev)
{
    using address = boost::asio::ip::address_v4;
    // The general settings are assembled from the inside out: protocol parameters go into n, n
    // goes into g, and g goes into the device last.
    general g;
    g.set_shift_start(100);
    g.set_shift_len(12);
    g.set_time_wrap(true);
    g.set_light_level(7);
    g.set_light_delay(30);
    g.set_reg_setup(true);
    g.set_key_sound_off(false);
    g.set_ack_chan(12);
    g.set_sound_chan(64);
    network_settings n;
    n.set_netnum_kor(5);
    n.set_netnum_mod(17);
    // Starting from the parameters n already holds keeps the default of every field that is not
    // set here.
    protocol::params slave = n.slave();
    slave.set_type(protocol_type_definition::modbus);
    slave.set_addr(17);
    slave.set_baud(protocol_baud_definition::b115200);
    n.set_slave(slave);
    // The controller's own number on the lower-level bus.
    protocol::params master = n.master();
    master.set_addr(5);
    n.set_master(master);
    n.set_time_sync(45);
    n.set_ack(true);
    n.set_mac_addr(s_mac_address({2, 0x11, 0x22, 0x33, 0x44, 0x55}));
    // The address is built from an integer whose highest byte is the first octet, so 0xFFFF0000 is
    // a mask with the first two octets full and the last two zero.
    n.set_tcp_mask(address(0xFFFF0000u));
    n.set_tcp_gate(address(0xC0A80101u));
    n.set_use_sntp(true);
    n.set_sntp_ip(address(0xC0A80102u));
    n.set_time_zone(5);
    n.ext_dev()[0].set_enabled(true);
    // The second device is skipped, which leaves a default entry between two enabled ones. The
    // first keeps its default connection, while the third is given a network type, protocol and
    // address.
    n.ext_dev()[2].set_enabled(true);
    n.ext_dev()[2].set_net_type(extern_device::lan);
    n.ext_dev()[2].set_type(protocol_type_definition::modbus);
    n.ext_dev()[2].set_addr(9);
    n.ext_dev()[2].set_ip(address(0xC0A80109u));
    g.set_net(n);
    dev.set_gen(g);

    using E = cmd_event_type_definition;
    // These are references into the device, unlike g and n above, so each setter takes effect at
    // once and nothing has to be stored back.
    auto& c0 = dev.cmds()[0];
    c0.set_enabled(true);
    c0.set_pos(L"Пуск насоса");
    c0.set_cause_type(cmd_cause_type_definition::chanon);
    c0.set_cs_chan(1);
    c0.set_event_type(E::output);
    c0.set_detail_out_type(cmd_detail_out_definition::outson);
    c0.set_ev_num(54);
    c0.set_delay(2.5f);
    c0.set_next_cmd(2);
    auto& c1 = dev.cmds()[1];
    c1.set_enabled(true);
    c1.set_pos(L"Утро");
    c1.set_timed(true);
    c1.set_start({6, 30, 15});
    // The days are a bit mask: 0x1F sets the five lowest bits, and the 0 used for a later command
    // sets none.
    c1.set_days(0x1F);
    c1.set_event_type(E::cycle);
    c1.set_detail_cycl_type(cmd_detail_cycl_definition::run_stage);
    c1.set_ev_num(0);
    c1.set_event_arch(true);
    auto& c2 = dev.cmds()[2];
    c2.set_enabled(true);
    c2.set_cause_type(cmd_cause_type_definition::poweron);
    c2.set_event_type(E::screen);
    c2.set_detail_scr_type(cmd_detail_scr_definition::tomnemo);
    c2.set_ev_num(1);
    auto& c3 = dev.cmds()[3];
    c3.set_enabled(true);
    c3.set_cause_type(cmd_cause_type_definition::chanoff);
    c3.set_cs_chan(15);
    c3.set_event_type(E::input);
    c3.set_detail_inp_type(cmd_detail_inp_definition::limval);
    c3.set_ev_num(1);
    c3.set_inp_lim(limit_definition::H);
    c3.set_ev_value(800.25f);
    auto& c4 = dev.cmds()[4];
    c4.set_enabled(true);
    c4.set_event_type(E::cont);
    c4.set_detail_cont_type(cmd_detail_cont_definition::set_task);
    // The value to set can come from two places: here it is the constant in ev_value, while the
    // command at index 6 names a channel in value_chan instead.
    c4.set_value_source(cmd_value_source_definition::const_value);
    c4.set_ev_value(42.5f);
    // The other actions, from command 7 on.
    auto& c6 = dev.cmds()[6];
    // Index 5 is passed over, so an untouched command sits between the configured ones.
    c6.set_enabled(true);
    c6.set_event_type(E::input);
    c6.set_detail_inp_type(cmd_detail_inp_definition::setval);
    c6.set_ev_num(32);
    c6.set_value_source(cmd_value_source_definition::chan);
    c6.set_value_chan(30);
    auto& c7 = dev.cmds()[7];
    c7.set_enabled(true);
    c7.set_event_type(E::input);
    c7.set_detail_inp_type(cmd_detail_inp_definition::limon);
    c7.set_ev_num(1);
    c7.set_inp_lim(limit_definition::HH);
    auto& c8 = dev.cmds()[8];
    c8.set_enabled(true);
    c8.set_event_type(E::cont);
    c8.set_detail_cont_type(cmd_detail_cont_definition::set_coeff);
    c8.set_cont_loop_type(cmd_cont_loop_definition::ext_loop);
    c8.set_cont_coeff_type(cmd_cont_coeff_definition::ti_);
    c8.set_ev_value(2.5f);
    auto& c9 = dev.cmds()[9];
    c9.set_enabled(true);
    c9.set_event_type(E::cont);
    c9.set_detail_cont_type(cmd_detail_cont_definition::set_group);
    c9.set_cgroup(1);
    auto& c10 = dev.cmds()[10];
    c10.set_enabled(true);
    c10.set_event_type(E::cont);
    c10.set_detail_cont_type(cmd_detail_cont_definition::set_ptask);
    c10.set_ev_num(31);
    auto& c11 = dev.cmds()[11];
    c11.set_enabled(true);
    c11.set_event_type(E::cont);
    c11.set_detail_cont_type(cmd_detail_cont_definition::ban_mode);
    c11.set_cont_mode_type(cmd_cont_mode_definition::mode_a);
    auto& c12 = dev.cmds()[12];
    c12.set_enabled(true);
    c12.set_event_type(E::screen);
    c12.set_detail_scr_type(cmd_detail_scr_definition::toreg);
    // A time without days.
    auto& c13 = dev.cmds()[13];
    c13.set_enabled(true);
    c13.set_timed(true);
    c13.set_start({23, 59, 0});
    c13.set_days(0);
    c13.set_event_type(E::cycle);
    c13.set_detail_cycl_type(cmd_detail_cycl_definition::pause_on);
    c13.set_ev_num(1);
    auto& c199 = dev.cmds()[199];
    // This command is given contents but is not enabled here. The stage at index 19 and the trend
    // at index 7 are treated the same way, which covers inactive entries that still hold data.
    c199.set_pos(L"Запас");
    c199.set_startup(true);

    auto& s0 = dev.cycle()[0];
    s0.set_enabled(true);
    s0.set_pos(L"Прогрев");
    s0.set_duration({0, 10, 30});
    s0.set_next(2);
    s0.set_arch(true);
    // The points must exist before they are assigned by index below, and the separate point count
    // is kept equal to the size.
    s0.resize(3);
    s0.set_point_cnt(3);
    // Times are hours, minutes and seconds, so this point comes one minute into a stage of ten and
    // a half minutes. The event and finish points leave their time empty.
    s0[0] = {event_point_type_definition::time, 1, 0, {0, 1, 0}};
    s0[1] = {event_point_type_definition::event, 3, 54, {}};
    s0[2] = {event_point_type_definition::finish, 5, 0, {}};
    auto& s1 = dev.cycle()[1];
    s1.set_enabled(true);
    s1.set_pos(L"Работа");
    // An infinite stage is given no duration, and its points are left as they were.
    s1.set_infinite(true);
    s1.set_step_count(3);
    auto& s19 = dev.cycle()[19];
    s19.set_pos(L"Резерв");

    auto& t0 = dev.trends()[0];
    t0.set_enabled(true);
    t0.set_pos(L"Температура");
    t0.set_chan(1);
    t0.set_period(trend_period_definition::s10);
    t0.set_sample(trend_sample_definition::max);
    t0.set_sc(scale(-50, 900));
    auto& t1 = dev.trends()[1];
    t1.set_enabled(true);
    t1.set_chan(30);
    t1.set_period(trend_period_definition::m1);
    t1.set_length(trend_length_definition::m2);
    auto& t7 = dev.trends()[7];
    t7.set_chan(54);

    // The list has to be resized before its groups are indexed.
    dev.trend_group().resize(2);
    auto& g0 = dev.trend_group()[0];
    g0.set_pos(L"Котёл");
    g0[0] = 1;
    g0[1] = 2;
    g0.set_color(1, 7);
    g0.set_offset(10);
    g0.set_scale(50);
    auto& g1 = dev.trend_group()[1];
    g1.set_pos(L"Насос");
    // Only the fourth slot is assigned, so the group has untouched slots before its one trend.
    g1[3] = 1;
    g1.set_period(trend_period_definition::m5);

    // The first loop is a cascade driving a valve actuator; the second loop is its outer loop.
    for (unsigned o : {3u, 4u, 6u}) {
        // The first regulator uses these outputs below: 3 and 4 drive the actuator and 6 is its
        // stop channel.
        dev.outs()[o].set_enabled(true);
        dev.outs()[o].set_type(out_type_definition::pwm);
    }
    // Outputs for the scheme elements: one discrete, two signals.
    for (unsigned o : {8u, 9u, 10u}) {
        dev.outs()[o].set_enabled(true);
        // The formula is borrowed from output 0, which therefore has to be filled before this
        // function runs.
        dev.outs()[o].set_fml(dev.outs()[0].fml(0), 0);
    }
    dev.outs()[8].set_type(out_type_definition::discrete);
    // Output 8 alone gets a second formula, in slot 1; outputs 9 and 10 have just the one in slot
    // 0.
    dev.outs()[8].set_fml(dev.outs()[0].fml(0), 1);
    auto& r0 = dev.regs()[0];
    r0.set_enabled(true);
    r0.set_schema(schema_type_definition::cascad);
    r0.set_out_type(regulator_out_type_definition::rim);
    r0.set_chan(2);
    r0.set_task_chan(31);
    r0.set_dead_space(0.125f);
    r0.set_Umin(5);
    r0.set_Umax(95);
    r0.set_Tf(2);
    r0.set_chan_color(3);
    r0.set_save_task(true);
    r0.set_restore_auto(false);
    r0.set_restrict_auto(true);
    r0.set_restrict_task(true);
    r0.set_min_task(-20);
    r0.set_max_task(750.5f);
    r0.set_is_max_delta(true);
    r0.set_max_delta(0.75f);
    r0.set_hand_chan(33);
    r0.set_hand_prec(regulator_value_definition::p01);
    r0.set_trend_period(trend_period_definition::s5);
    r0.set_cgroup_num(1);
    // Values such as 2.5 and 1.25 are exact in binary, while 12.3 and 99.9 are not and come out as
    // written only after rounding.
    r0.set_cgroup(0, {2.5f, 1.25f, 12.3f, 0.5f});
    r0.set_cgroup(1, {-3, 0.75f, 99.9f, 1});
    // The sums keep the parts of a one-based channel number visible. Output 3 is 54 + 3 + 1 = 58,
    // output 4 is 59, and the stop channel on output 6 is 61.
    r0.set_out1(54 + 3 + 1);
    r0.set_out2(54 + 4 + 1);
    r0.set_lim1(5 + 1);
    r0.set_lim2(47 + 1);
    r0.set_pos_chan(30 + 1);
    r0.set_stop_chan(54 + 6 + 1);
    r0.set_Fon(2.5f);
    r0.set_PVmin(5);
    r0.set_PVmax(90);
    r0.set_stopt(0.5f);
    r0.set_Tx(45);
    r0.set_val_control(valve_control_definition::automatic);
    auto& r1 = dev.regs()[1];
    // This is the same channel, 31, that the first regulator takes as its task channel and its
    // position channel.
    r1.set_chan(30 + 1);
    r1.set_Tf(3);
    r1.set_Umin(10);
    r1.set_Umax(80);
    r1.set_hand_chan(33);
    r1.set_restrict_task(true);
    r1.set_min_task(0.5f);
    r1.set_max_task(99);
    r1.set_cgroup(0, {1.5f, 2, 30, 0});
    r1.set_cgroup(1, {4, 0.5f, 60.5f, 0});

    using K = msch_element_definition;
    dev.mschs().resize(2);
    msch& m0 = dev.mschs()[0];
    m0.set_pos(L"Котельная");
    m0.set_color(0xACACAC);
    // The bytes include a zero, so the background has to be carried by its length and never as a
    // zero-terminated string.
    m0.set_back({0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0xFF});
    // Gives each element a common size of 60 by 40 and then calls more, which can override
    // anything set before it; the trend elements widen themselves to 230 this way. The element is
    // appended only after that, because it is a local object and the scheme receives it in its
    // final form.
    auto add = [](msch& m, K::value_type kind, int left, int top, unsigned chan, auto&& more) {
        msch_element e;
        e.set_type(kind);
        e.set_left(left);
        e.set_top(top);
        e.set_width(60);
        e.set_height(40);
        e.set_chan(chan);
        more(e);
        m.push_back(e);
    };
    add(m0, K::value, 4, 4, 1, [](msch_element& e) { e.set_font(2); });
    add(m0, K::gauge, 150, 10, 1, [](msch_element& e) { e.set_color(0x0000FF); });
    add(m0, K::banner, 10, 300, 55, [](msch_element& e) {
        e.bitems()[0].text1 = L"Авария";
        e.bitems()[0].text2 = L"насоса";
        e.bitems()[1].text1 = L"Норма";
        e.bitems()[1].font = 1;
    });
    add(m0, K::trend, 0, 150, 1, [](msch_element& e) { e.set_width(230); });
    add(m0, K::button, 200, 400, 13, [](msch_element& e) {
        e.set_text(L"Пуск");
        e.set_push_text(L"Стоп");
        e.set_font(1);
    });
    add(m0, K::icon, 250, 100, 54, [](msch_element& e) {
        e.set_icon(msch_icon_definition::valve);
        e.set_dir(msch_dir_definition::right);
    });
    msch& m1 = dev.mschs()[1];
    m1.set_pos(L"Циклограмма");
    add(m1, K::cyclestage, 0, 0, 0, [](msch_element&) {});
    add(m1, K::command, 0, 100, 1, [](msch_element& e) { e.set_font(1); });
    add(m1, K::status, 100, 400, 118, [](msch_element&) {});
    // Every other kind, and the forms that depend on the channel, on schemes of their own.
    dev.mschs().resize(4);
    // The references to the new schemes are taken after the list has grown to four. Growing a list
    // may move its elements, so m0 and m1 are not used past this point.
    msch& m2 = dev.mschs()[2];
    m2.set_pos(L"Прочее");
    m2.set_color(0xFF0000);
    add(m2, K::bar, 0, 0, 1, [](msch_element& e) {
        e.set_dir(msch_dir_definition::down);
        e.set_color_limits(true);
        e.set_color(0x00FF00);
        e.set_transparent(false);
        e.set_back(0x808080);
    });
    // Channel 62 is output 8, counted as 54 + 8 without the extra one that the regulator settings
    // add. Likewise 63 and 64 below are outputs 9 and 10.
    add(m2, K::stream, 70, 0, 62, [](msch_element& e) {
        e.set_dir(msch_dir_definition::left);
        e.set_status(msch_status_definition::work);
        e.set_static_transparent(true);
    });
    add(m2, K::control, 0, 50, 118, [](msch_element& e) {
        e.set_font(1);
        e.set_edit(true);
    });
    add(m2, K::complex_bar, 140, 0, 1, [](msch_element& e) {
        e.set_legend_color(0x0080FF);
        e.set_dir_ex(msch_compl_dir_definition::vertical);
        e.set_color_limits(true);
    });
    add(m2, K::chan_param, 0, 240, 1, [](msch_element& e) {
        e.set_chan_param(msch_chan_param_type_definition::scale);
        e.set_font(1);
    });
    // A value on a manual list channel may be edited; one on a discrete output only says whether.
    add(m2, K::value, 75, 50, 32, [](msch_element& e) {
        // The controller sizes a list by its texts and keeps four digits.
        e.set_digits(4);
        e.set_edit(true);
        e.vitems().ban_hand_inp = true;
        e.vitems().type = msch_list_type_definition::names;
        // The blocking channel is the discrete output 8 enabled above.
        e.set_block_chan(62);
    });
    add(m2, K::value, 0, 80, 62, [](msch_element&) {});
    add(m2, K::icon, 85, 80, 1, [](msch_element& e) {
        e.set_icon(msch_icon_definition::sensor);
        e.set_text(L"Ж");
        e.set_font(1);
    });
    add(m2, K::trend, 0, 295, 1, [](msch_element& e) {
        e.set_width(230);
        // The element has four channel slots. The last two hold 0 but are still given colours of
        // their own.
        e.tr().chans = {2, 31, 0, 0};
        e.tr().colors = {4, 11, 5, 12};
        e.tr().period = trend_period_definition::m1;
        e.tr().is_show_legend = false;
        e.tr().is_thick_trend = true;
    });
    add(m2, K::command, 155, 240, 0, [](msch_element& e) { e.set_transparent(true); });
    msch& m3 = dev.mschs()[3];
    m3.set_pos(L"Кнопки");
    add(m3, K::icon, 0, 0, 63, [](msch_element& e) {
        e.set_icon(msch_icon_definition::fan);
        e.set_clockwise(msch_clockwise_definition::anti_clockwise);
        e.bitems()[0].color = 0x0000FF;
        e.bitems()[1].color = 0x00FF00;
    });
    add(m3, K::icon, 50, 0, 64, [](msch_element& e) {
        e.set_icon(msch_icon_definition::pump);
        e.set_dir(msch_dir_definition::up);
    });
    add(m3, K::button, 0, 50, 13, [](msch_element& e) {
        e.set_transparent(true);
        e.set_move_button(true);
        e.set_butt_move_mode(msch_button_move_mode_definition::mnemo);
        e.set_butt_move_num(2);
        e.set_text(L"Котельная");
    });
    add(m3, K::button, 100, 50, 62, [](msch_element& e) {
        e.set_button_type(msch_button_type_definition::checkbox);
        e.set_transparent(false);
        // This button works on output 8 and is blocked by output 9, so two different enabled
        // outputs are involved.
        e.set_edit(true);
        e.set_block_chan(63);
        e.set_text(L"Вкл");
        e.set_push_text(L"Откл");
        e.set_push_color(0xFFFFFF);
        e.set_push_back(0x0000FF);
    });
    add(m3, K::banner, 0, 110, 1, [](msch_element& e) {
        // The limits are a bit mask with one bit per limit value. Shifts bind tighter than the
        // bitwise or, so no parentheses are needed.
        e.bitems()[0].lims = 1 << limit_definition::H | 1 << limit_definition::HS;
        e.bitems()[0].is_break = true;
        e.bitems()[0].text1 = L"Перегрев";
        e.bitems()[0].is_transparent = false;
        e.bitems()[0].back_color = 0x00FFFF;
        e.bitems()[1].status_type = msch_banner_state_definition::false_state;
    });
    add(m3, K::banner, 100, 110, 5, [](msch_element& e) {
        // Here the mask is written as a plain number: 2 is 1 << 1, which selects the limit with
        // value 1.
        e.bitems()[0].lims = 2;
        e.bitems()[0].text1 = L"Дверь";
    });
    // The fitting takes the device as well as the scheme, so it runs last, when the channels,
    // outputs and elements it may look at are all in place.
    for (unsigned i = 0; i < dev.mschs().size(); ++i)
        fit_elements(dev, dev.mschs()[i]);
}

} // namespace

korda46t rich_config()
{
    korda46t dev;
    fill_rich_channels(dev);
    add_control(dev);
    return dev;
}

korda46t full_config()
{
    // What is not overwritten below stays as in the rich configuration, regulators and general
    // settings included. This also holds inside entries: the second command keeps its start time
    // and days although its event becomes an output.
    korda46t d = rich_config();
    for (unsigned i = 0; i < d.outs().size(); ++i) {
        d.outs()[i].set_enabled(true);
        d.outs()[i].set_posit(L"Выход насоса " + std::to_wstring(i));
    }
    for (unsigned i = 0; i < d.cmds().size(); ++i) {
        command& c = d.cmds()[i];
        c.set_enabled(true);
        c.set_pos(L"Команда пуска " + std::to_wstring(i));
        c.set_event_type(cmd_event_type_definition::output);
        // The number wraps to stay between 0 and 63; command index 199 gives 7.
        c.set_ev_num(i % 64);
        // The delay cycles from 0 to 3 in steps of a half, which a float holds exactly; index 13
        // gives 6 * 0.5 = 3.
        c.set_delay(0.5f * float(i % 7));
    }
    for (unsigned i = 0; i < d.cycle().size(); ++i) {
        stage& s = d.cycle()[i];
        s.set_enabled(true);
        s.set_pos(L"Стадия процесса " + std::to_wstring(i));
        // The size and the count are both set to the maximum before the points are filled by
        // index.
        s.resize(stage::MAX_POINTS);
        s.set_point_cnt(stage::MAX_POINTS);
        // Each point differs from its neighbours: k = 3 gets the number 4 and the time 0:03:03.
        // The remainder keeps the minutes below 60.
        for (unsigned k = 0; k < stage::MAX_POINTS; ++k)
            s[k] = {event_point_type_definition::time, k + 1, 0, {0, long(k % 60), long(k)}};
    }
    for (unsigned i = 0; i < d.trends().size(); ++i) {
        d.trends()[i].set_enabled(true);
        d.trends()[i].set_chan(1);
    }
    d.trend_group().resize(trend_groups::MAX_GROUPS);
    // A group alternates between two trends of its own: group 0 holds 1, 2, 1, 2 and so on, and
    // group 3 holds 7 and 8. The highest number used is twice MAX_GROUPS.
    for (unsigned g = 0; g < trend_groups::MAX_GROUPS; ++g)
        for (unsigned k = 0; k < trend_group::MAX_TRENDS; ++k)
            d.trend_group()[g][k] = g * 2 + k % 2 + 1;
    d.mschs().resize(msch_list::MAX_MSCH_SMALL);
    for (unsigned m = 0; m < msch_list::MAX_MSCH_SMALL; ++m) {
        msch& s = d.mschs()[m];
        s.set_pos(L"Схема " + std::to_wstring(m));
        // Each background is 20000 bytes of the scheme's own index, which adds bulk and makes a
        // mix-up between schemes visible.
        s.set_back(std::vector<std::uint8_t>(20000, std::uint8_t(m)));
        // The first four schemes still carry their elements from the rich configuration. Without
        // this the new ones would be added to them and the count would pass MAX_ELEMENTS_SMALL.
        s.resize(0);
        for (unsigned k = 0; k < msch::MAX_ELEMENTS_SMALL; ++k) {
            msch_element e;
            // Even positions become values and odd ones banners. The text below is set on both
            // kinds.
            e.set_type(k % 2 ? msch_element_definition::banner : msch_element_definition::value);
            // The elements are laid out in rows of five, 50 apart across and 40 down, so k = 7
            // lands at left 100, top 40.
            e.set_left(int(k % 5) * 50);
            e.set_top(int(k / 5) * 40);
            e.set_chan(1);
            e.bitems()[0].text1 = L"Авария " + std::to_wstring(k);
            s.push_back(e);
        }
        // The fitting is done once per scheme, after its last element has been appended.
        fit_elements(d, s);
    }
    return d;
}

} // namespace k46_test
