// Validation of the general and network settings, links, network parameters, timers, trends and
// interface groups: texts, types and causes.
#include "helpers.hpp"

#include "family53/analog_input.hpp"
#include "family53/channel.hpp"
#include "family53/discrete_input.hpp"
#include "family53/general.hpp"
#include "family53/iface_groups.hpp"
#include "family53/net_params.hpp"
#include "family53/output_modules.hpp"
#include "family53/timers.hpp"
#include "family53/trends.hpp"
#include "kit/validation_records.hpp"
#include "platform/sys/utf8.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace k53_test {
namespace control_validation_test {

namespace {

using ::kit::ipv4;
using ::kit::scale;
using ::kit::trend_period_definition;

using validation_records::E;
using validation_records::record;
using validation_records::validate;
using validation_records::W;

// The modification is taken as a copy, so the new version reaches the device only through set_mod.
korda53_2ln device_of(firmware_version const& ver)
{
    korda53_2ln d;
    modif m = d.mod();
    m.set_ver(ver);
    d.set_mod(m);
    return d;
}

} // namespace

// Each row changes the settings of a fresh device of its firmware and lists the exact records
// expected, in order. The last number of a record is its cause, which tells the fields apart: 1
// for the network address, 2 for time sync, 3 for the IP address, 4 for the MAC address.
TEST(network_validation, rules_by_firmware)
{
    using change = std::function<void(network_settings&, protocol::params&)>;
    // The master parameters are edited in a copy and must be set back, otherwise the row would
    // test the defaults.
    auto host = [](ipv4 a) {
        return [a](network_settings& n, protocol::params&) {
            protocol::params m = n.master();
            m.set_tcp_host(a);
            n.set_master(m);
        };
    };
    auto net_addr = [](unsigned char a) {
        return [a](network_settings& n, protocol::params&) {
            protocol::params m = n.master();
            m.set_addr(a);
            n.set_master(m);
        };
    };
    auto mac = [](std::array<unsigned char, 6> b) {
        return [b](network_settings& n, protocol::params&) {
            link_list l = n.links();
            l.set_mac_addr(s_mac_address(b));
            n.set_links(l);
        };
    };
    // The bus type is chosen together with the period to show that the multiple-of-5 rule does not
    // depend on the protocol: 7 is refused with and without Modbus.
    auto sync = [](unsigned minutes, bool modbus) {
        return [=](network_settings& n, protocol::params&) {
            n.set_time_sync(minutes);
            protocol::params bus;
            if (modbus)
                bus.set_type(protocol_type_definition::modbus);
            n.set_bus(bus);
        };
    };
    // SNTP has to be switched on for its missing server to matter. The same change gives no
    // records on 1.10 and three on 1.11.
    auto no_mask_gate_sntp = [](network_settings& n, protocol::params&) {
        n.set_tcp_mask(ipv4());
        n.set_tcp_gate(ipv4());
        n.set_use_sntp(true);
        n.set_sntp_ip(ipv4());
    };
    std::wstring const range_31 = L"Значение сетевого номера должно быть в диапазоне [1 .. 31]";
    std::wstring const mac_text = L"Недопустимый первый байт MAC-адреса. Попробуйте 2-0-0-0-0-1";
    // Pairs of rows with neighbouring versions hold each firmware border: the empty address is
    // reported from 1.03, the MAC address from 1.10, the mask, gateway and SNTP server from 1.11.
    // For the period, 80 is a multiple of 5 but above 75, so it breaks the range rule alone. A
    // first MAC byte of 1 has the group address bit set, while 2 does not.
    struct {
        firmware_version ver;
        change how;
        std::vector<record> want;
    } const cases[] = {
        {::korda53_2ln::firmware::v2_11, [](network_settings&, protocol::params&) {}, {}},
        {::korda53_2ln::firmware::v1_02, host(ipv4()), {}},
        {::korda53_2ln::firmware::v1_03, host(ipv4()), {{W, L"Не задан TCP/IP адрес", 3}}},
        {::korda53_2ln::firmware::v1_10, no_mask_gate_sntp, {}},
        {::korda53_2ln::firmware::v1_11,
         no_mask_gate_sntp,
         {{W, L"Не задана маска", 5}, {W, L"Не задан шлюз", 6}, {W, L"Не задан sntp сервер", 7}}},
        {::korda53_2ln::firmware::v2_11, net_addr(0), {{E, range_31, 1}}},
        {::korda53_2ln::firmware::v2_11, net_addr(32), {{E, range_31, 1}}},
        {::korda53_2ln::firmware::v2_11, net_addr(31), {}},
        {::korda53_2ln::firmware::v2_11,
         sync(7, false),
         {{E, L"Синхронизация времени устройств должна быть кратна 5 мин", 2}}},
        {::korda53_2ln::firmware::v2_11,
         sync(7, true),
         {{E, L"Синхронизация времени устройств должна быть кратна 5 мин", 2}}},
        {::korda53_2ln::firmware::v2_11, sync(10, true), {}},
        {::korda53_2ln::firmware::v2_11,
         sync(80, true),
         {{E, L"Период синхронизации времени устройств должно быть в диапазоне [0 .. 75]", 2}}},
        {::korda53_2ln::firmware::v2_11, mac({2, 0, 0, 0, 0, 1}), {}},
        {::korda53_2ln::firmware::v1_10, mac({1, 0, 0, 0, 0, 1}), {{E, mac_text, 4}}},
        {::korda53_2ln::firmware::v1_09, mac({1, 0, 0, 0, 0, 1}), {}},
        {::korda53_2ln::firmware::v2_11, mac({0, 0, 0, 0, 0, 0}), {}},
        {::korda53_2ln::firmware::v2_11,
         [](network_settings&, protocol::params& own) {
             own.set_use_tcp(true);
             own.set_tcp_host(ipv4(0x0A000001u));
         },
         {{W, L"Изменяется IP-адрес контроллера", 3}}},
    };
    for (auto const& c : cases) {
        korda53_2ln d = device_of(c.ver);
        network_settings n = d.net();
        // These are the parameters of the device itself, apart from the network settings. The last
        // row changes them alone, and the difference from the controller's address gives the
        // warning.
        protocol::params own = d.params();
        c.how(n, own);
        d.set_net(n);
        d.set_params(own);
        EXPECT_EQ(validate(d.net(), d), c.want) << c.ver.str();
    }
}

// Link 0 stays unset, link 1 has an IP address but device address 0, and link 2 is complete with
// the highest address, 255. Support is decided before the link is looked at, so the complete link
// 2 is still refused when IP devices are not supported. Index 8 fails without leaving a record.
TEST(link_validation, references_to_ip_devices)
{
    korda53_2ln const d;
    link_list links;
    links[1].set_ip(ipv4(0x0A000005u));
    links[1].set_addr(0);
    links[2].set_ip(ipv4(0x0A000006u));
    links[2].set_addr(255);
    struct {
        bool supported;
        unsigned index;
        bool ok;
        std::vector<record> want;
    } const cases[] = {
        {true, 0, false, {{E, L"IP-устройство не задано: недопустимый IP-адрес", 9}}},
        {true, 1, false, {{E, L"IP-устройство не задано: адрес устройства должен быть в диапазоне [1 .. 255]", 9}}},
        {true, 2, true, {}},
        {false, 2, false, {{E, L"IP-устройства не поддерживаются", 9}}},
        {true, 8, false, {}},
    };
    for (auto const& c : cases) {
        unit::validator v(d);
        EXPECT_EQ(links.check(d.gen(), v, c.supported, c.index, 9), c.ok) << c.index;
        std::vector<record> got;
        for (auto const& r : v) {
            got.push_back({int(r.type()), r.descr(), r.cause()});
            // The caller's unit must be the source of the record, since the list is checked on
            // behalf of the unit that refers to it.
            EXPECT_EQ(r.source(), &d.gen());
        }
        EXPECT_EQ(got, c.want) << c.index;
    }
}

// Range and step are separate rules that can both fail. 1277 is above 1275 and no multiple of 5,
// so it gives two errors with the same cause, while 7 is in range and gives one.
TEST(general_validation, indicator_ranges)
{
    korda53_2ln d;
    general g = d.gen();
    g.set_light_level(16);
    g.set_light_delay(1277);
    d.set_gen(g);
    EXPECT_EQ(validate(d.gen(), d),
              (std::vector<record>{{E, L"Значение яркости индикатора должно быть в диапазоне [0 .. 15]", 0},
                                   {E, L"Время отключения подсветки индикатора должно быть в диапазоне [0 .. 1275]", 1},
                                   {E, L"Время отключения подсветки индикатора должно быть кратно 5 с", 1}}));
    // The block keeps the time in steps of 5 s.
    g.set_light_level(15);
    g.set_light_delay(7);
    d.set_gen(g);
    EXPECT_EQ(validate(d.gen(), d),
              (std::vector<record>{{E, L"Время отключения подсветки индикатора должно быть кратно 5 с", 1}}));
    g.set_light_level(15);
    // Both upper bounds belong to the range: 15 for the brightness and 1275, which is 255 steps of
    // 5 s, for the delay.
    g.set_light_delay(1275);
    d.set_gen(g);
    EXPECT_TRUE(validate(d.gen(), d).empty());
}

// The input doubles the acknowledge button and the output doubles the sounder. Each setting that
// would disturb this role is reported on its own, so the output breaks three rules at once and
// gives three errors with the same cause.
TEST(general_validation, doubling_channels_from_1_11)
{
    for (auto const& ver : {::korda53_2ln::firmware::v1_10, ::korda53_2ln::firmware::v1_11}) {
        korda53_2ln d = device_of(ver);
        input& contact = d.inps()[3][0];
        // The test needs a discrete input here. An analog one would lead to a different record.
        ASSERT_NE(dynamic_cast<discrete_input*>(&contact), nullptr);
        contact.set_self(true);
        output& out = d.outs()[0][0];
        out.set_type(out_type_definition::discrete);
        out.set_invers(true);
        out_formula f;
        // One non-zero item is enough for the formula to count as set.
        f[0][3] = 1;
        out.set_fml(f, 0);
        general g = d.gen();
        // The setting holds the channel number plus 1, with 0 left for no channel. The output
        // below follows the same rule: 341 stands for number 340, the first output.
        g.set_ack_chan(unsigned(channel(contact).number() + 1));
        g.set_sound_chan(341);
        d.set_gen(g);
        std::wstring const sound = L"Для канала " + out.name() + L", дублирующего пьезоизлучатель, ";
        std::vector<record> const want = {
            {E,
             L"Для канала " + contact.name()
                 + L", дублирующего кнопку квитирования, установлен флаг \"Самоотключение от опроса\"",
             2},
            {E, sound + L"установлен флаг \"Инверсия\"", 3},
            {E, sound + L"в поле \"Вид канала\" выбрано значение \"Дискретное регулирование\"", 3},
            {E, sound + L"задано поле \"Формула\"", 3},
        };
        // The same settings give no records on 1.10, where these rules do not apply yet.
        EXPECT_EQ(validate(d.gen(), d), ver == ::korda53_2ln::firmware::v1_11 ? want : std::vector<record>{})
            << ver.str();
    }

    // A PWM output may double the sounder; an analog input only with its current contact part: one
    // without it is named as no discrete input, the list offering none such.
    korda53_2ln d;
    d.outs()[0][0].set_type(out_type_definition::pwm);
    // The inversion is set on purpose: on a PWM output it gives no record, unlike on the discrete
    // output above.
    d.outs()[0][0].set_invers(true);
    analog_input& measuring = dynamic_cast<analog_input&>(d.inps()[0][0]);
    measuring.set_self(true);
    general g = d.gen();
    g.set_ack_chan(1);
    g.set_sound_chan(341);
    d.set_gen(g);
    EXPECT_EQ(validate(d.gen(), d),
              (std::vector<record>{{W,
                                    L"Канал " + channel(0).global_name()
                                        + L", дублирующий кнопку квитирования, не является дискретным входом",
                                    2}}));
    measuring.set_type(analog_input_definition::cur);
    // With the contact part the input is accepted as discrete. Its self-disconnect flag is still
    // set, and a single record with cause 2 remains.
    measuring.set_dsc(std::make_unique<discrete_input>());
    auto const records = validate(d.gen(), d);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].cause, 2);
}

// A timer holds the plain channel number without an offset. Number 300 is an external channel with
// no device number, so it exists but is off, and this is reported only once the timer itself is
// enabled.
TEST(timer_validation, only_enabled_timers_check_their_channel)
{
    korda53_2ln d;
    d.timers()[0].set_chnum(300);
    EXPECT_TRUE(validate(d.timers(), d).empty());
    d.timers()[0].set_enabled(true);
    EXPECT_EQ(validate(d.timers(), d), (std::vector<record>{{W, channel(300).name(d) + L" отключен", 1}}));
}

// Covers the memory of the whole list first and the fields of a single trend second.
TEST(trend_validation, memory_units_channels_and_scales)
{
    korda53_2ln d;
    trend_list& trends = d.trends();
    // 700 lies beyond the last channel number, 609, so silence here comes from the trend being off
    // and not from a valid channel.
    trends[3].set_chan(700);
    EXPECT_TRUE(validate(trends, d).empty()) << "a disabled trend checks nothing";

    // None of these trends is enabled, yet their periods and lengths still count towards the
    // memory. 24 trends sampled every 500 ms and kept for 10 days need more than the controller
    // has.
    for (unsigned i = 0; i < 24; ++i) {
        trends[i].set_period(trend_period_definition::ms500);
        trends[i].set_length(trend_length_definition::d10);
    }
    trends[3].set_chan(0);
    EXPECT_EQ(validate(trends, d), (std::vector<record>{{E, L"Память трендов превышена: 130.9%", 0}}));

    // A separate list keeps the memory error out of the result. It is validated against the same
    // device, which supplies the units and channels.
    trend_list fresh;
    fresh[0].set_enabled(true);
    fresh[0].set_chan(300);
    fresh[0].set_eu(22);
    // Equal ends make a scale without a span, which is refused. The records come in the order
    // unit, channel, scale, and the comparison depends on it.
    fresh[0].set_sc(scale(100, 100));
    EXPECT_EQ(validate(fresh, d),
              (std::vector<record>{{E, L"Единица измерения №22 не существует", 4},
                                   {W, channel(300).name(d) + L" отключен", 1},
                                   {E, L"Нижний предел шкалы не должен совпадать с верхним [100 .. 100]", 2}}));
}

// A trend on an analog output whose board is taken out names the output it was set to.
TEST(trend_validation, analog_output_of_a_board_taken_out)
{
    korda53_2ln d;
    modif m = d.mod();
    m.set_int_outs(3, output_module_definition::current8);
    d.set_mod(m);
    // The output must be on, or the first validation would already report it as disabled.
    d.outs().aout(0)[0].set_enabled(true);
    trend_list& trends = d.trends();
    trends[0].set_enabled(true);
    // 485 is the first analog output, since two groups of eight end at number 500.
    trends[0].set_chan(485);
    trends[0].set_sc(scale(0, 100));
    EXPECT_TRUE(validate(trends, d).empty());
    // The copy still holds the firmware and the other boards, so taking out this board is the only
    // change.
    m.set_int_outs(3, output_module_definition::none);
    d.set_mod(m);
    // The trend keeps its number after the board is gone. The name is built from the number, so
    // the text can still say V1.01.
    EXPECT_EQ(validate(trends, d), (std::vector<record>{{W, L"Аналоговый выход V1.01 отключен", 1}}));
}

// A slot holds the trend's number from 1, and 0 leaves it empty. The cause is the slot's position
// from 1, with 0 used for the group's name.
TEST(iface_validation, trend_groups)
{
    korda53_2ln d;
    d.trends()[0].set_enabled(true);
    trend_ifaces list;
    list.resize(1);
    trend_group& g = list[0];
    // Slots 9 and 12 do not count while the group is not full, so the group is reported as having
    // no trends although both hold trend 1.
    g[8] = 1;
    g[11] = 1;
    EXPECT_EQ(validate(list, d), (std::vector<record>{{W, L"Не задано ни одного тренда", 1}}))
        << "slots beyond 8 are not shown";
    g[0] = 1;
    // 25 is one past the last trend and is reported as not existing, while trend 3 exists but is
    // off.
    g[1] = 25;
    g[2] = 3;
    g.set_pos(L"");
    EXPECT_EQ(validate(list, d), (std::vector<record>{{W, L"Не задано наименование для Группы трендов 01", 0},
                                                      {W, L"Тренд №25 не существует", 2},
                                                      {W, L"Тренд 3 отключен", 3}}));
    // The full group shows the upper slots too. They refer to the enabled trend 1, so the three
    // earlier records stay and none is added.
    g.set_full(true);
    EXPECT_EQ(validate(list, d).size(), 3u) << "slots 9 and 12 hold an enabled trend";
}

// The record keeps the shift in fives (5 bits) and the scale as (100 - scale) / 10 (4 bits): a
// value between steps or beyond them is refused, naming what the controller would hold.
TEST(iface_validation, trend_group_shift_and_scale_off_the_record_steps)
{
    korda53_2ln d;
    d.trends()[0].set_enabled(true);
    struct row {
        unsigned offset, scale;
        std::vector<record> want;
    };
    // The accepted rows sit on the steps and at the ends: 35 is 7 fives, 155 is 31 fives, the most
    // 5 bits hold, and scale 70 is stored as 3. In the refused rows 7 falls to 5, 160 stops at
    // 155, and 99 and 110 both become 100.
    std::vector<row> const cases = {
        {0, 100, {}},
        {35, 70, {}},
        {155, 0, {}},
        {7, 100, {{E, L"Сдвиг по вертикали 7 не может храниться в контроллере: ближайшее значение 5", 0}}},
        {160, 100, {{E, L"Сдвиг по вертикали 160 не может храниться в контроллере: ближайшее значение 155", 0}}},
        {0, 99, {{E, L"Масштаб по вертикали 99 не может храниться в контроллере: ближайшее значение 100", 0}}},
        {0, 110, {{E, L"Масштаб по вертикали 110 не может храниться в контроллере: ближайшее значение 100", 0}}},
    };
    for (row const& c : cases) {
        trend_ifaces list;
        list.resize(1);
        // Gives the group an enabled trend, so that a record can only come from the shift or the
        // scale.
        list[0][0] = 1;
        list[0].set_offset(c.offset);
        list[0].set_scale(c.scale);
        EXPECT_EQ(validate(list, d), c.want) << c.offset << " " << c.scale;
        if (!c.want.empty())
            continue;
        // What validation lets through comes back from the record.
        std::vector<std::uint8_t> r(trend_group::RECORD_SIZE, 0);
        // The record is unpacked into a new group, so a field that was not stored would show as
        // its default.
        list[0].pack(r.data(), trend_group::RECORD_SIZE);
        trend_group back;
        back.unpack(r.data(), trend_group::RECORD_SIZE);
        EXPECT_EQ(back.offset(), c.offset);
        EXPECT_EQ(back.scale(), c.scale);
    }
}

TEST(iface_validation, bar_and_analog_groups)
{
    korda53_2ln d;
    bar_ifaces bars;
    bars.resize(2);
    // These are slots 7 to 12, which a group with 6 bars does not show. 189 is calculated channel
    // 1, number 188 plus 1.
    for (unsigned i = 6; i < 12; ++i)
        bars[1][i] = 189;
    record const none{W, L"Не задано ни одного канала", 1};
    EXPECT_EQ(validate(bars, d), (std::vector<record>{none, none})) << "group 2 holds channels beyond its 6 bars only";
    bars.resize(1);
    // The slot holds 301 for channel number 300, an external channel that is off. The cause 3 is
    // the slot's position from 1.
    bars[0][2] = 301;
    EXPECT_EQ(validate(bars, d), (std::vector<record>{{W, channel(300).name(d) + L" отключен", 3}}));

    analog_ifaces cells;
    cells.resize(1);
    cells[0].set_large(true);
    // With large cells slot 8 is not shown, so a channel there leaves the group empty.
    cells[0][7] = 301;
    EXPECT_EQ(validate(cells, d), (std::vector<record>{{W, L"Не задано ни одного элемента", 1}}));
    // Slot 13 is shown in the large layout, and its disabled channel is reported at position 13.
    cells[0][12] = 301;
    EXPECT_EQ(validate(cells, d), (std::vector<record>{{W, channel(300).name(d) + L" отключен", 13}}));
}

// A cascade regulator fills two neighbouring bars, the second one for its inner loop. At position
// 6 of 6 there is no room for it, which is an error. At position 5 it fits, and a value in
// position 6 is only warned about because the inner loop is shown there instead. The horizontal
// layout of 12 takes no regulators at all.
TEST(iface_validation, regulators_in_bar_groups)
{
    korda53_2ln d;
    d.regs()[0].set_enabled(true);
    d.regs()[0].set_casc(true);
    d.regs()[1].set_enabled(true);
    std::wstring const inner = L"В позиции 6 будет отображаться внутренний контур Регулятора 1";
    struct {
        bar_orientation_definition::value_type orientation;
        unsigned position; // of regulator 0, from 1
        unsigned next;     // value of the following slot
        std::vector<record> want;
    } const cases[] = {
        {bar_orientation_definition::vert6,
         6,
         0,
         {{E, L"Регулятор 1 в режиме Каскадный не может быть задан в позиции 6", 6}}},
        {bar_orientation_definition::vert6, 5, 0, {}},
        {bar_orientation_definition::vert6, 5, 503, {{W, inner, 5}}},
        {bar_orientation_definition::horz12,
         5,
         503,
         {{W, L"Регулятор 1 не может быть задан в ориентации Горизонтальная 12", 5},
          {W, L"Регулятор 2 не может быть задан в ориентации Горизонтальная 12", 6}}},
    };
    for (auto const& c : cases) {
        bar_ifaces bars;
        bars.resize(1);
        bars[0].set_orientation(c.orientation);
        // Positions count from 1 and the slots from 0. 502 is regulator 1, number 501 plus 1, and
        // 503 in the next slot is regulator 2.
        bars[0][c.position - 1] = 502;
        // Position 12 has no following slot, so the write is skipped there.
        if (c.position < 12)
            bars[0][c.position] = c.next;
        EXPECT_EQ(validate(bars, d), c.want) << c.position << " " << c.next;
    }
}

// A parameter holds the channel number plus 1. 301 leads to the external channel 300, which is off
// and gives a warning, and 701 leads to 700, which does not exist and gives an error.
TEST(net_params_validation, channels_and_defaults)
{
    korda53_2ln d;
    net_params& params = d.nets();
    params[5].set_chan(301);
    params[6].set_chan(701);
    auto const records = validate(params, d);
    // Stops the test here on a wrong count, because the lines below index both records.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], (record{W, channel(300).name(d) + L" отключен", 1}));
    EXPECT_EQ(records[1].type, E) << "a channel that does not exist";

    // Set before the defaults to show that they leave the last parameter alone. Parameters 6 and
    // 7, filled above, are overwritten with 194 and 195.
    params[63].set_chan(77);
    params.set_default_chans(d);
    for (unsigned i = 0; i < 8; ++i)
        EXPECT_EQ(params[i].chan(), 189 + i) << "calculated inputs always exist";
    EXPECT_EQ(params[63].chan(), 77u);
    // A parameter may stay 0, and then both sides are false. A non-zero one must refer to a
    // channel that exists in this device, after taking 1 off the stored value.
    for (unsigned i = 0; i < 63; ++i)
        EXPECT_EQ(params[i].chan() != 0, params[i].chan() != 0 && channel(int(params[i].chan()) - 1).is_exists(d));
}

} // namespace control_validation_test
} // namespace k53_test
