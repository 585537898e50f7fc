/*
 * Fills one korda77lm in memory with a varied configuration for tests to start from: modification,
 * inputs, general settings, lamps, external channels, outputs, commands, cyclogram stages and
 * schemes. Some parts are reached by reference and changed in place, while others are taken as
 * copies and must be stored back. The parts refer to one another by number or by name: a stage
 * point runs a command, a command opens a scheme, and formulas name inputs, channels and outputs.
 * Moving an item therefore changes what these references mean for the tests built on them.
 */
#include "helpers.hpp"

#include "model/mimic_geometry.hpp"

namespace k77lm_test {

// Each call builds a new device and returns it by value, so a test can edit its own without
// affecting another's.
korda77lm rich_config()
{
    korda77lm d;
    // m is a copy, so its settings reach the device only through set_mod() below, which runs
    // before the inputs are touched.
    modif m = d.mod();
    m.set_ver(v1_2);
    m.set_ex_boards(1);
    m.set_us_boards(2);
    m.set_ext_inp(0, ext_kind(5));
    m.set_ext_inp(2, ext_kind(44));
    d.set_mod(m);

    // Inputs of every kind the slots hold: contacts, a button, universal and pneumatic inputs.
    input_modules& in = d.inps();
    // The casts are to references, so a slot that holds another kind of input throws std::bad_cast
    // here. The positions used below therefore depend on which kind each slot holds.
    auto& contact = dynamic_cast<discrete_input&>(*in[2][5]);
    contact.set_posit(L"Дверь шкафа");
    contact.set_nz(true);
    contact.set_butt(ack_type_definition::kn5);
    contact.set_on_text(L"ОТКР");
    contact.set_del_on(1.5f);
    contact.set_moto(true);
    dynamic_cast<discrete_input&>(*in[4][0]).set_tumbler(true);
    in[0][11]->set_enabled(false);
    auto& t = dynamic_cast<analog_input&>(*in[5][3]);
    t.set_enabled(true);
    t.set_type(analog_input_definition::tr3);
    t.set_tr3_calibr(tr_calibr_definition::Pt100);
    t.set_sc(scale(-50, 300));
    t.set_lim(limit_definition::HH, limit(true, 280));
    t.set_hyster(true);
    t.set_hyster_value(2.5f);
    t.set_m(-7);
    t.set_filter(3);
    auto& p = dynamic_cast<analog_input&>(*in[7][2]);
    p.set_enabled(true);
    p.set_square(true);
    p.set_sc(scale(0, 1.6f));

    // The general settings are edited as nested copies and stored from the inside out: master and
    // slave into n, then n and devs into g, then g into the device. A change made to a copy after
    // its set call is lost.
    general g = d.gen();
    g.set_time_wrap(true);
    g.set_key_sound_off(false);
    g.set_light_level(7);
    g.set_light_delay(30);
    g.set_blocks_enabled(false);
    g.set_blocks_confirm_enabled(true);
    network_settings n = g.net();
    protocol::params master = n.master();
    master.set_type(protocol_type_definition::modbus);
    master.set_baud(protocol_baud_definition::b38400);
    master.set_parity(protocol_parity_definition::odd);
    master.set_stopbits(protocol_stopbits_definition::two);
    master.set_byteorder(protocol_byteorder_definition::be);
    master.set_addr(17);
    master.set_tcp_avail(true);
    master.set_tcp_host(boost::asio::ip::make_address_v4("10.1.2.3"));
    n.set_master(master);
    protocol::params slave = n.slave();
    slave.set_baud(protocol_baud_definition::b115200);
    // The block keeps the links' addresses as the network numbers.
    slave.set_addr(5);
    n.set_slave(slave);
    // The two numbers repeat the link addresses given above, 5 from the slave and 17 from the
    // master. Change them in pairs.
    n.set_netnum_kor(5);
    n.set_netnum_mod(17);
    n.set_ack(true);
    n.set_time_sync(15);
    n.set_mac_addr(s_mac_address({0x02, 0x11, 0x22, 0x33, 0x44, 0x55}));
    n.set_tcp_mask(boost::asio::ip::make_address_v4("255.255.0.0"));
    n.set_tcp_gate(boost::asio::ip::make_address_v4("10.1.0.1"));
    n.set_use_sntp(true);
    n.set_sntp_ip(boost::asio::ip::make_address_v4("10.1.0.2"));
    n.set_time_zone(5);
    g.set_net(n);
    extern_devices devs = g.ext_dev();
    // Indexes 0, 3, 6 and so on are enabled, with addresses 2, 5 and 8 for the first three. Even
    // indexes go on the bus and odd ones on the LAN, so the step of 3 alternates the two.
    for (unsigned i = 0; i < devs.size(); i += 3) {
        devs[i].set_enabled(true);
        devs[i].set_addr(i + 2);
        devs[i].set_net_type(i % 2 ? extern_device::lan : extern_device::bus);
        devs[i].set_type(protocol_type_definition::modbus);
        devs[i].set_ip(boost::asio::ip::make_address_v4("192.168.1." + std::to_string(10 + i)));
    }
    g.set_ext_dev(devs);
    d.set_gen(g);

    lamps& l = d.lmps();
    for (unsigned i = 0; i < l.size(); i += 4) {
        l[i].set_enabled(true);
        for (unsigned p = 0; p < lamp::MAX_PRIORS; ++p) {
            // The sum shifts the pattern from lamp to lamp: lamp index 0 has priority 0 off and 1
            // on, while index 4 has both on. For index 4 and priority 1 the delays come out as 0.5
            // and 13, so neighbouring priorities differ in their saved values.
            l[i].set_fenabled(p, (i + p) % 3 != 0);
            l[i].set_arch(p, p == 1);
            l[i].set_alarm(p, stop_type_definition::value_type((i + p) % 4));
            l[i].set_del_on(p, float(i + p) / 10);
            l[i].set_del_off(p, float(i * 3 + p));
        }
        l[i].set_color(1, family77::lamp_color_definition::green);
    }

    // Analog and discrete external channels of the enabled devices 1, 4 and 7.
    extern_chans& e = d.exts();
    for (unsigned i = 0; i < e.size(); i += 5) {
        extern_chan& c = e[i];
        c.set_enabled(true);
        c.set_self_lim(true);
        // Integer division picks the device: i = 0, 5, 10, 15 gives 0, 3, 6 and 0 again, which are
        // indexes the device loop above enabled.
        c.set_devnum(std::uint8_t(i / 5 % 3 * 3));
        c.set_kor_chan_num(std::uint8_t(i + 1));
        c.set_pos(L"Канал " + std::to_wstring(i + 1));
        c.set_arch(i % 2 == 0);
        c.set_del_on(0.5f);
        c.set_del_off(2.5f);
        // With a step of 5 the parity of i alternates, so indexes 0 and 10 are analog and 5 and 15
        // discrete. The formulas below rely on this when they give В01 and В11 a limit but name
        // В06 and В16 without one.
        if (i % 2) {
            c.set_type(extern_chan_type_definition::discrete);
            c.set_lim_str(L"АВАР");
            c.set_on_text(L"ВКЛ");
            c.set_off_text(L"ОТКЛ");
            c.set_inv(true);
            c.set_out(true);
            c.set_butt(ack_type_definition::kn7);
        } else {
            c.set_meas(L"°C");
            c.set_sc(scale(-10, 250));
            c.set_lim(limit_definition::L, limit(true, 5));
            c.set_lim(limit_definition::H, limit(true, 200));
            c.set_lim(limit_definition::HS, limit(true, 20));
            c.set_speed_up(15);
            c.set_m(-12);
            c.set_n(40);
            c.set_hyster(true);
            c.set_hyster_value(1.5f);
            c.set_zero_value(2);
        }
    }
    // A lamp lit by an algorithm and one by a formula, over external channels and outputs.
    l[1].set_enabled(true);
    // The lamp loop above steps by 4 and never reaches indexes 1 and 2, so these lamps have to be
    // enabled here and below, priority by priority.
    l[1].set_fenabled(0, true);
    l[1].set_algo(0, true);
    out_algo a;
    // The blocks are allotted before the text is set. The text fills the first block and the
    // result block, Алг РЕЗ, which in turn uses Алг 1.
    a.resize(lamp::ALGO_BLOCKS);
    a.set_str(L"Алг 1(Внешний канал В01 [L H] или не Внешний канал В06 ); Алг РЕЗ(Алг 1 и Выход W2.03 )");
    l[1].set_alg(0, a);
    l[1].set_fenabled(1, true);
    out_formula f;
    f.set_type(formula_type_definition::a);
    f.set_str(L"(Внешний канал В11H и не Внешний канал В16 и Сетевой 4)");
    l[1].set_fml(1, f);
    // Outputs of each type, with algorithms and formulas over inputs, channels and outputs.
    outputs& o = d.outs();
    // The step of 7 shares no factor with 4, 5 or 8, so the remainders below vary from one output
    // to the next. For i = 7 the type is 3, the delays are 1.75 and 70, the button is 8 and the
    // confirmation is 2.
    for (unsigned i = 0; i < o.size(); i += 7) {
        output& x = o[i];
        x.set_enabled(true);
        x.set_posit(L"Выход " + std::to_wstring(i));
        x.set_type(out_type_definition::value_type(i % 4));
        x.set_del_on(float(i) / 4);
        x.set_del_off(float(i * 10));
        x.set_butt(i % 8 + 1);
        x.set_confirm(confirm_type_definition::value_type(i % 5));
        x.set_stop(stop_type_definition::value_type(i % 4));
        x.set_on_text(L"ВКЛ");
        x.set_mem_block(i % 2 == 0);
        out_formula on;
        on.set_type(formula_type_definition::a);
        // The remainder keeps the input number a single digit from 1 to 9, which the literal zero
        // before it needs: i = 7 names Д1.08 and i = 35 names Д1.09.
        on.set_str(L"(Вход Д1.0" + std::to_wstring(i % 9 + 1) + L" и не Внешний канал В01H и Выход W6.08)");
        x.set_fml(on, 0);
        // Only outputs with a second condition get the algorithm, at condition index 1. The output
        // setters take the value first and the index second, the reverse of the lamp setters
        // above.
        if (x.conditions() == 2) {
            x.set_algo(true, 1);
            out_algo off;
            off.resize(20);
            off.set_str(L"Алг 1(Вход Ш1.04 [HH] или Вход Ф02 ); Алг РЕЗ(не Алг 1 и Сетевой 9)");
            x.set_alg(off, 1);
        }
    }

    // One over the inputs of each slot kind.
    l[2].set_enabled(true);
    l[2].set_fenabled(0, true);
    out_formula fi;
    fi.set_type(formula_type_definition::a);
    fi.set_str(L"(Вход Д3.06 и не Вход Ф01 и Вход Ш1.04HH и Вход Ш3.03L)");
    l[2].set_fml(0, fi);

    // Commands of each action, the lamp ones on lamp 2 and the sound.
    commands& c = d.cmds();
    // The return type is spelled out because a deduced one would be a plain command: the callers
    // would then set options on a copy and the device would not get them.
    auto action = [&c](unsigned i, cmd_event_type_definition::value_type e, unsigned n) -> command& {
        command& k = c[i];
        k.set_enabled(true);
        k.set_pos(L"Команда " + std::to_wstring(i + 1));
        k.set_event_type(e);
        k.set_ev_num(n);
        return k;
    };
    command& start = action(0, cmd_event_type_definition::cycle, 0);
    start.set_startup(true);
    start.set_next_cmd(3);
    command& timed = action(1, cmd_event_type_definition::lamp, 1);
    timed.set_detail_lamp_type(cmd_detail_out_definition::invert);
    timed.set_lamp_prior(cmd_lamp_prior_definition::prior_2);
    timed.set_timed(true);
    timed.set_start({6, 30, 0});
    // 0x1F sets the five lowest of the seven day bits and leaves the upper two clear.
    timed.set_days(std::bitset<7>(0x1F));
    command& on_chan = action(2, cmd_event_type_definition::input, 98);
    on_chan.set_detail_inp_type(cmd_detail_inp_definition::limon);
    on_chan.set_inp_lim(limit_definition::H);
    on_chan.set_cause_type(cmd_cause_type_definition::chanon);
    on_chan.set_cs_chan(99);
    on_chan.set_dsc(true);
    on_chan.set_chan_on(false);
    on_chan.set_break(true);
    on_chan.set_delay(2.5f);
    command& sound = action(3, cmd_event_type_definition::lamp, 24);
    sound.set_detail_lamp_type(cmd_detail_out_definition::outsoff);
    sound.set_event_arch(true);
    action(4, cmd_event_type_definition::screen, 0).set_detail_scr_type(cmd_detail_scr_definition::toalarm);
    // Event number 1 is the second scheme, counted from zero, so deleting the first scheme must
    // renumber this command. Stage point cy[0][2] runs it as command 6.
    action(5, cmd_event_type_definition::screen, 1).set_detail_scr_type(cmd_detail_scr_definition::tomnemo);
    action(6, cmd_event_type_definition::output, 13).set_detail_out_type(cmd_detail_out_definition::free);
    action(199, cmd_event_type_definition::cycle, 1).set_detail_cycl_type(cmd_detail_cycl_definition::stop_stage);

    // A timed stage passing to an endless one.
    cyclogram& cy = d.cycle();
    cy[0].set_enabled(true);
    cy[0].set_pos(L"Разгон");
    cy[0].set_step_count(2);
    cy[0].set_duration({0, 10, 0});
    // Stages are numbered from one here, so 2 means cy[1].
    cy[0].set_next(2);
    cy[0].resize(3);
    cy[0][0].type = event_point_type_definition::time;
    // Command numbers in points count from one, with 0 for none, while the command list is indexed
    // from zero: 2 runs action(1), 4 runs action(3) and 200 runs action(199).
    cy[0][0].command_num = 2;
    cy[0][0].time = {0, 5, 30};
    cy[0][1].type = event_point_type_definition::event;
    cy[0][1].command_num = 4;
    // Output numbers in points start at 122, so this is output index 13, shown as W2.06 since 130
    // is W2.01.
    cy[0][1].out_num = 122 + 13;
    cy[0][2].type = event_point_type_definition::finish;
    cy[0][2].command_num = 6;
    cy[1].set_enabled(true);
    cy[1].set_infinite(true);
    cy[1].set_arch(true);
    cy[1].resize(1);
    cy[1][0].type = event_point_type_definition::finish;
    cy[1][0].command_num = 200;

    // Two schemes with a picture and elements of several kinds.
    static std::vector<std::uint8_t> const png = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x7B, 0x40, 0xE8, 0xDD, 0x00, 0x00, 0x00,
        0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0x00, 0x04, 0xFF, 0x01, 0x07, 0x00, 0x01, 0xFF,
        0xE2, 0x23, 0x9E, 0x59, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    msch_list& ms = d.mschs();
    ms.resize(2);
    ms[0].set_pos(L"Котельная");
    ms[0].set_color(0x00FF0000);
    ms[0].set_back(png);
    // Returns the element stored in the scheme, not the local one, so callers can go on setting
    // it. Each reference is used up before the next element is added to the same scheme, because
    // push_back may move the stored ones.
    auto place = [](msch& s, msch_element_definition::value_type kind, unsigned chan, int left,
                    int top) -> msch::element& {
        msch::element e;
        e.set_type(kind);
        e.set_chan(chan);
        e.set_left(left);
        e.set_top(top);
        s.push_back(e);
        return s[s.size() - 1];
    };
    place(ms[0], msch_element_definition::value, 98, 0, 0).set_digits(6);
    msch::element& valve = place(ms[0], msch_element_definition::icon, 122, 150, 0);
    valve.set_icon(msch_icon_definition::valve);
    valve.set_dir(msch_dir_definition::left);
    msch::element& banner = place(ms[0], msch_element_definition::banner, 99, 0, 60);
    banner.bitems()[0].text1 = L"АВАРИЯ";
    banner.bitems()[0].lims = 0x21;
    banner.bitems()[1].status_type = msch_banner_state_definition::false_state;
    msch::element& button = place(ms[0], msch_element_definition::button, 0, 0, 150);
    button.set_move_button(true);
    button.set_butt_move_mode(msch_button_move_mode_definition::alarm);
    button.set_text(L"Сигнализация");
    place(ms[0], msch_element_definition::cyclestage, 1, 0, 250).set_edit(true);
    place(ms[1], msch_element_definition::command, 3, 10, 10).set_font(1);
    msch::element& bar = place(ms[1], msch_element_definition::bar, 98, 150, 100);
    bar.set_color_limits(true);
    bar.set_dir(msch_dir_definition::down);
    // Runs after the last element is placed and configured; one added later would not be fitted.
    for (unsigned i = 0; i < ms.size(); ++i)
        fit_elements(d, ms[i]);
    return d;
}

} // namespace k77lm_test
