// The rules of single report sections: what a value, a firmware or a setting adds or leaves out.
#include "report_helpers.hpp"
#include "control_helpers.hpp"

#include "family53/analog_input.hpp"
#include "family53/calc_inputs.hpp"
#include "family53/channel.hpp"
#include "family53/cyclogram.hpp"
#include "family53/iface_groups.hpp"
#include "family53/modbus_chan.hpp"
#include "family53/msch_list.hpp"
#include "family53/regulators.hpp"
#include "family53/net_params.hpp"
#include "family53/report_sections.hpp"
#include "family53/timers.hpp"
#include "family53/trends.hpp"
#include "platform/sys/utf8.hpp"
#include "report/report.hpp"

#include "kit/report_checks.hpp"

#include <gtest/gtest.h>

namespace k53_test {
namespace report_sections_test {

namespace {

using report_checks::count_of;

// The report is UTF-8 bytes while the expected texts are wide literals, so a literal passes
// through here before it is compared or printed in a failure message.
std::string utf8(std::wstring const& w)
{
    return platform::sys::wide_to_utf8(w);
}

// The part is encoded first and then searched byte for byte. Tags, spaces and line breaks in an
// expected text therefore have to match the report exactly.
bool contains(std::string const& text, std::wstring const& part)
{
    return text.find(utf8(part)) != std::string::npos;
}

// Switched-off channels keep a heading but lose their paragraphs. The outputs are left as
// rich_config made them, so this also relies on none of them being active there.
TEST(korda53_report_sections, channels_not_in_use_show_their_caption_only)
{
    korda53_2ln d = rich_config();
    for (unsigned m = 0; m < d.inps().size(); ++m)
        for (unsigned i = 0; i < d.inps()[m].size(); ++i)
            d.inps()[m][i].set_enabled(false);
    // An external channel is put out of use by device number 0 here, where an input has its
    // enabled flag cleared.
    for (unsigned i = 0; i < d.exts().size(); ++i)
        d.exts()[i].set_devnum(0);
    for (unit const* part : std::vector<unit const*>{&d.inps(), &d.outs(), &d.exts()}) {
        std::string const s = report_of(d, part);
        // Without this check a section with no headings would pass the next comparison as 0 == 0.
        EXPECT_GT(count_of(s, "<h3>"), 0u) << utf8(part->name());
        // Equal counts mean that each heading in the section carries the inactive mark; one active
        // channel would make the left side larger.
        EXPECT_EQ(count_of(s, "<h3>"), count_of(s, utf8(L" - неактивен</h3>"))) << utf8(part->name());
        EXPECT_EQ(count_of(s, "<p>"), 0u) << utf8(part->name());
    }
}

// Across the listed versions the lines come in one at a time: byte order at 1.01, the TCP/IP
// address at 1.03, the IP devices at 1.04 and the MAC address at 1.10. A false flag demands that
// the line is absent, not merely empty.
TEST(korda53_report_sections, network_lines_follow_the_firmware)
{
    struct version_case {
        firmware_version ver;
        bool byte_order, tcp, mac, ip_devices;
    };
    for (version_case const& c : {version_case{::korda53_2ln::firmware::v1_00, false, false, false, false},
                                  version_case{::korda53_2ln::firmware::v1_01, true, false, false, false},
                                  version_case{::korda53_2ln::firmware::v1_03, true, true, false, false},
                                  version_case{::korda53_2ln::firmware::v1_04, true, true, false, true},
                                  version_case{::korda53_2ln::firmware::v1_10, true, true, true, true}}) {
        korda53_2ln const d = rich_config(c.ver);
        std::string const s = report_of(d, &d.net());
        SCOPED_TRACE(utf8(c.ver.str()));
        EXPECT_EQ(contains(s, L"<p>Порядок байт в 32-битных значениях протокола MODBUS: "), c.byte_order);
        // The address is the master's host 0x0A000007 from add_rich_settings, read byte by byte as
        // 10.0.0.7.
        EXPECT_EQ(contains(s, L"<p>TCP/IP адрес контроллера: 10.0.0.7</p>"), c.tcp);
        EXPECT_EQ(contains(s, L"<p>MAC-адрес контроллера: "), c.mac);
        EXPECT_EQ(contains(s, L"<h2>IP-устройства нижнего уровня</h2>"), c.ip_devices);
        EXPECT_EQ(contains(s, L"<tr><td>7</td>\n<td>10.0.0.22</td>\n<td>200</td>\n</tr>"), c.ip_devices);
    }
}

// Device numbers from 256 up point into the link list: 256 + 6 is links[6] and prints its address
// and number. The list holds eight links, so 256 + 8 is the first number past its end. Firmware
// 1.03 has no links at all and gets a different error, while a small number such as 30 prints as
// it is.
TEST(korda53_report_sections, ip_devices_are_named_by_link_or_by_the_error)
{
    struct device_case {
        firmware_version ver;
        unsigned devnum;
        std::wstring text;
    };
    for (device_case const& c :
         {device_case{::korda53_2ln::firmware::v1_03, 256, L"ошибка, внешние устройства не поддерживаются"},
          device_case{::korda53_2ln::firmware::v1_04, 256 + 9, L"ошибка, неверное IP-устройство"},
          device_case{::korda53_2ln::firmware::v1_04, 256 + 8, L"ошибка, неверное IP-устройство"},
          device_case{::korda53_2ln::firmware::v1_04, 256 + 6, L"10.0.0.22 (#200)"},
          device_case{::korda53_2ln::firmware::v1_00, 30, L"30"}}) {
        korda53_2ln d = rich_config(c.ver);
        EXPECT_EQ(extern_device_str(d, c.devnum), c.text) << c.devnum;
        // External channel 3 is one that rich_config leaves alone. Setting its device number
        // checks that the section prints the same text as the direct call above.
        d.exts()[3].set_devnum(c.devnum);
        EXPECT_TRUE(contains(report_of(d, &d.exts()), L"<p>Номер внешнего устройства: " + c.text + L"</p>"))
            << c.devnum;
    }
}

// A default device has no user unit, so the whole heading is missing. Once one is set, the list
// prints every slot, the empty ones too, so that a unit keeps its position.
TEST(korda53_report_sections, general_settings_list_user_units_only_when_one_is_set_and_buttons_by_mode)
{
    korda53_2ln d;
    EXPECT_FALSE(::korda53_2ln::has_extra_eu(d.gen()));
    EXPECT_FALSE(contains(report_of(d, &d.gen()), L"Дополнительные единицы измерения"));
    general g = d.gen();
    // User units take indexes 17 to 21, five in all. Index 19 is therefore the third item of the
    // expected list, with two empty items on either side.
    g.set_eu(19, L"м3/ч");
    for (unsigned i = 0; i < general::BUTTONS; ++i) {
        // A button is copied out, changed and put back, and the whole record goes back with
        // set_gen; changing the copy alone would not reach the device.
        general::button b = g.butt(i);
        b.set_mode(button_mode_definition::dscreen);
        b.set_text(L"Кн" + std::to_wstring(i));
        g.set_butt(i, b);
    }
    d.set_gen(g);
    EXPECT_TRUE(::korda53_2ln::has_extra_eu(d.gen()));
    std::string const s = report_of(d, &d.gen());
    EXPECT_TRUE(contains(s, L"<h2>Дополнительные единицы измерения</h2>\n<ol><li></li>\n<li></li>\n<li>"
                                + d.gen().eu(19) + L"</li>\n<li></li>\n<li></li>\n</ol>"));
    // Every button was given this mode, yet the text of button 0 gives way to the mode's title
    // while buttons 1 and 2 still show theirs. The expected texts are read back from the device
    // instead of being repeated as literals.
    EXPECT_TRUE(contains(s, L"<td>Режим «Двойной экран»</td>"));
    EXPECT_FALSE(contains(s, L"<td>" + d.gen().butt(0).text() + L"</td>"));
    EXPECT_TRUE(contains(s, L"<td>" + d.gen().butt(1).text() + L"</td>"));
    EXPECT_TRUE(contains(s, L"<td>" + d.gen().butt(2).text() + L"</td>"));
}

TEST(korda53_report_sections, modbus_inputs_show_their_address_and_a_contact_has_no_byte_order)
{
    korda53_2ln d = rich_config();
    // Input 01.02 is already a contact in rich_config. Its Modbus channel is built with true and
    // that of the analog input 01.03 with false.
    auto bus = std::make_unique<modbus_chan>(true);
    bus->set_net_addr(17);
    bus->set_addr(40001);
    d.inps()[0][1].set_modbus(std::move(bus));
    auto net = std::make_unique<modbus_chan>(false);
    net->set_net_type(modbus_chan::ethernet);
    net->set_net_link(6);
    net->set_group_scan_disabled(true);
    d.inps()[0][2].set_modbus(std::move(net));
    std::string const s = report_of(d, &d.inps());
    // Cuts one channel's block out of the section, from its heading up to the next one. The search
    // resumes at from + 4 to step over the block's own "<h3>". For the last block no further
    // heading is found and substr stops at the end of the text; a name that is not in the report
    // makes substr throw.
    auto const block_of = [&](std::wstring const& name) {
        auto const from = s.find(utf8(L"<h3>" + name));
        return s.substr(from, s.find("<h3>", from + 4) - from);
    };
    std::string const contact = block_of(L"Вход 01.02");
    EXPECT_TRUE(contains(contact, L"<p>Тип контактов: НР</p>"));
    EXPECT_TRUE(contains(contact, L"<li>Адрес на шине: 17</li>"));
    EXPECT_TRUE(contains(contact, L"<li>Адрес: 40001</li>"));
    // A contact is a single state, so neither the order of bytes nor scale limits may appear in
    // its block.
    EXPECT_FALSE(contains(contact, L"Порядок байт"));
    EXPECT_FALSE(contains(contact, L"Пределы шкалы"));
    std::string const analog = block_of(L"Вход 01.03");
    EXPECT_TRUE(contains(analog, L"<li>Внешнее IP-устройство: 10.0.0.22 (#200)</li>"));
    EXPECT_TRUE(contains(analog, L"<li>Отключить групповой опрос: да</li>"));
    EXPECT_TRUE(contains(analog, L"<li>Порядок байт: "));
    // The input now takes its value over the network, so the settings of the measuring circuit,
    // ADC period and calibration, must be gone.
    EXPECT_FALSE(contains(analog, L"Период АЦП"));
    EXPECT_FALSE(contains(analog, L"Градуировка"));
}

// Each input type takes its caption from its own calibration setting. The current and pressure
// inputs are left at their defaults, and the voltage input has no caption, so the expected text is
// empty.
TEST(korda53_report_sections, calibration_caption_follows_the_input_type)
{
    using kind = analog_input_definition;
    analog_input tc(kind::tp);
    tc.set_tp_calibr(tp_calibr_definition::K);
    analog_input tr3(kind::tr3);
    tr3.set_tr3_calibr(tr_calibr_definition::Pt10);
    analog_input tr4(kind::tr4);
    tr4.set_tr4_calibr(tr_calibr_definition::Ptd50);
    analog_input cur(kind::cur);
    analog_input pn(kind::pn);
    analog_input volt(kind::vlt);
    struct calibr_case {
        analog_input const* in;
        std::wstring text;
    };
    for (calibr_case const& c : {calibr_case{&tc, L"XA(K)"}, calibr_case{&tr3, tr3.tr3_calibr().title()},
                                 calibr_case{&tr4, tr4.tr4_calibr().title()}, calibr_case{&cur, L"4-20 мА"},
                                 calibr_case{&pn, L"20 - 100 кПа"}, calibr_case{&volt, L""}})
        EXPECT_EQ(calibr_str(*c.in), c.text) << utf8(c.in->type().title());
    // The two resistance thermometer types hold separate settings. Different values are used so
    // that reading the wrong one of the two would show.
    EXPECT_NE(calibr_str(tr3), calibr_str(tr4));
}

// Five points over -1 to 1 leave four equal steps of 0.5, which gives x = -1, -0.5, 0, 0.5 and 1.
// The resized table was given no y values, so each row ends in 0.
TEST(korda53_report_sections, calculated_table_spreads_x_over_the_domain)
{
    korda53_2ln d;
    calc_input& c = d.calcs()[5];
    c.set_type(calc_type_definition::tbl);
    c.set_sc(scale(-1.f, 1.f));
    c.set_init_value(7.5f);
    calc_table t;
    t.resize(5);
    c.set_table(t);
    // Index 6 is channel Р07, as numbering starts from 1. Its heading must be followed directly by
    // that of Р08, with nothing in between.
    d.calcs()[6].set_enabled(false);
    std::string const s = report_of(d, &d.calcs());
    EXPECT_TRUE(contains(s, L"<li>Вне области: 7.5</li>"));
    for (std::wstring x : {L"-1", L"-0.5", L"0", L"0.5", L"1"})
        EXPECT_TRUE(contains(s, L"<td>" + x + L"</td>\n<td>0</td>")) << utf8(x);
    EXPECT_TRUE(contains(s, L"<h3>Расчетный канал Р07 - неактивен</h3>\n<h3>Расчетный канал Р08"));
}

// A disabled cyclogram gives one sentence and nothing else, hence the comparison of the entire
// text. Once enabled, the section starts with the front panel line and the first stage.
TEST(korda53_report_sections, cyclogram_off_or_without_front_panel_control)
{
    korda53_2ln d;
    EXPECT_EQ(report_of(d, &d.cycle()), utf8(L"<p>Циклограмма неактивна</p>\n"));
    d.cycle().set_enabled(true);
    // The pause is set on purpose: without front panel control the report must not mention it.
    d.cycle().set_pause(true);
    std::string const s = report_of(d, &d.cycle());
    EXPECT_TRUE(
        s.starts_with(utf8(L"<p>Управление с передней панели разрешено: нет</p>\n<h3>Стадия ОЖ - включена</h3>")));
    EXPECT_FALSE(contains(s, L"ПАУЗА"));
    EXPECT_TRUE(contains(s, L"<p>Длительность стадии: бесконечно</p>"));
}

// Slots hold trend numbers counted from 1, and rich_config has 48 trends. Number 48 is the last
// valid one and 49 the first that prints as absent.
TEST(korda53_report_sections, trend_group_slots_name_configured_trends_only)
{
    korda53_2ln d = rich_config();
    trend_group& g = d.ifaces().trend_screens[1];
    g[1] = 49;
    g[2] = 48;
    std::string const s = report_of(d, &d.ifaces());
    EXPECT_TRUE(contains(s, L"<tr><th>2</th>\n<td>нет</td>"));
    EXPECT_TRUE(contains(s, L"<tr><th>3</th>\n<td>№48 Тренд 48</td>"));
    EXPECT_TRUE(contains(s, L"<tr><th>1</th>\n<td>№01 Ток</td>"));
}

// Cells are stored by columns of ten, so index 25 = 2 * 10 + 5 is column 3, row 6. An enlarged
// group shows rows 1 to 6 of columns 1 to 3; index 6 (row 7) and index 30 (column 4) keep their
// values but are left out.
TEST(korda53_report_sections, enlarged_analog_group_shows_three_columns_of_six_rows)
{
    korda53_2ln d = rich_config();
    analog_group& g = d.ifaces().analog_screens[7];
    g[5] = 1;  // column 1, row 6
    g[25] = 2; // column 3, row 6
    g[6] = 3;  // row 7: not shown
    g[30] = 4; // column 4: not shown
    std::string const s = report_of(d, &d.ifaces());
    // Analog groups close the section and group 8 is the last of them, so the last heading starts
    // the block under test.
    std::string const group = s.substr(s.rfind("<h3>"));
    EXPECT_TRUE(contains(group, L"<tr><th></th>\n<th>1</th>\n<th>2</th>\n<th>3</th>\n</tr>"));
    // The first cell still holds 510 from add_rich_settings, which the report names as the
    // cyclogram.
    EXPECT_TRUE(contains(group, L"<tr><th>1</th>\n<td>Циклограмма</td>\n<td>нет</td>\n<td>нет</td>\n</tr>"));
    EXPECT_TRUE(contains(group, L"<tr><th>6</th>\n<td>Вход 01.01</td>\n<td>нет</td>\n<td>Вход 01.02</td>\n</tr>"));
    EXPECT_FALSE(contains(group, L"<th>7</th>"));
    EXPECT_FALSE(contains(group, L"Вход 01.03"));
    EXPECT_FALSE(contains(group, L"Вход 01.04"));
}

// Each set bit adds a name with a space after it, and the names follow a fixed order. 0x12 is bits
// 1 and 4 and gives "L Обрыв ", 0x18 is bits 3 and 4 and gives "HH Обрыв ". With no bit set a
// single word is printed, without the space.
TEST(korda53_report_sections, banner_set_points_list_the_bits_in_table_order)
{
    struct bits_case {
        unsigned bits;
        std::wstring text;
    };
    for (bits_case const& c : {bits_case{0, L"нет"}, bits_case{0x12, L"L Обрыв "}, bits_case{0x0F, L"LL L H HH "},
                               bits_case{0x18, L"HH Обрыв "}}) {
        korda53_2ln d = report_config();
        msch::element e = d.mschs()[0][0];
        e.set_limits(std::uint8_t(c.bits));
        d.mschs()[0][0] = e;
        EXPECT_TRUE(contains(report_of(d, &d.mschs()), L"<p>Уставки: " + c.text + L"</p>")) << c.bits;
    }
}

// Input 03.13 is discrete, so its set point L is left out although the timer stores it. The second
// line comes from timer 5 of rich_config, whose channel 0 is the analog input 01.01 with HH. The
// front flag chooses between the switch-on and the switch-off wording.
TEST(korda53_report_sections, timer_cause_names_the_set_point_of_an_analog_channel_only)
{
    korda53_2ln d = rich_config();
    timer& t = d.timers()[0];
    t.set_enabled(true);
    t.set_front(true);
    t.set_chlim(limit_definition::L);
    t.set_chnum(unsigned(channel::as_inp(2, 12).number()));
    std::string const s = report_of(d, &d.timers());
    EXPECT_TRUE(contains(s, L"<p>Причина включения: Вход 03.13</p>"));
    EXPECT_TRUE(contains(s, L"<p>Причина отключения: Вход 01.01HH</p>"));
}

// Indexes past the tables must neither throw nor read foreign memory: the report leaves the place
// empty, while validation reports the trend's unit 22 as an error. User units end at 21, so 22 is
// the nearest index beyond them.
TEST(korda53_report_sections, a_unit_of_measure_or_delay_beyond_its_table_prints_empty)
{
    korda53_2ln d = rich_config();
    d.trends()[0].set_pos(L"Ток");
    d.trends()[0].set_eu(22);
    d.inps()[0][0].set_eu(255);
    d.inps()[0][0].set_del_on(4);
    d.exts()[0].set_eu(30);
    EXPECT_TRUE(has(records(d, d.trends()), L"Единица измерения №22 не существует", 4, &d.trends()[0]));
    std::string s;
    // The report is assigned inside the macro so that a throw fails this test with a message, and
    // the text stays available for the checks below.
    ASSERT_NO_THROW(s = report_of(d));
    EXPECT_TRUE(contains(s, L"<h3>Тренд 1 \"Ток\" - активен</h3>"));
    // The heading is expected with Latin T and o, although rich_config wrote the name in Cyrillic;
    // the external channel's name below has a Latin a. The trend's name above stays Cyrillic, so
    // these literals must not be retyped.
    EXPECT_TRUE(contains(s, L"<h3>Вход 01.01 \"Toк\" - активен</h3>"));
    // Two spaces stand here because the delay's value between them is empty.
    EXPECT_TRUE(contains(s, L"<p>Задержка включения:  с</p>"));
    EXPECT_TRUE(contains(s, L"<h3>Внешний канал В1 \"Дaвл\" - активен</h3>"));
}

// Channel numbers a file gives past every int (2147483648 and the largest word) name no channel in
// the report and are refused by validation: none is turned into a channel by overflowing.
TEST(korda53_report_sections, channel_numbers_past_every_int_name_no_channel)
{
    // The first number is 2^31, one more than the largest 32-bit int, and the second is 2^32 - 1.
    // Forced into an int they would become -2147483648 and -1.
    for (unsigned const chan : {2147483648u, 4294967295u}) {
        SCOPED_TRACE(chan);
        korda53_2ln d = whole_config();
        general g = d.gen();
        g.set_ack_chan(chan);
        g.set_sound_chan(chan);
        d.set_gen(g);
        regulator& r = d.regs()[2];
        // The limit switch line checked below belongs to a regulator with PWM output, so the test
        // stops here if whole_config no longer supplies one at this index.
        ASSERT_TRUE(r.is_pwm());
        r.set_out1(chan);
        r.set_out2(chan);
        r.set_lim1(chan);
        r.set_lim2(chan);
        r.set_pos_chan(chan);
        r.set_stop_chan(chan);
        std::string s;
        ASSERT_NO_THROW(s = report_of(d));
        EXPECT_TRUE(contains(s, L"Кнопка квитирования"));
        EXPECT_TRUE(contains(s, L"Верхний концевик"));
        // Warnings are not counted, since the bad channel numbers have to be refused as errors.
        auto const errors = [](std::vector<record_seen> const& rs) {
            return std::count_if(rs.begin(), rs.end(), [](record_seen const& x) { return x.error; });
        };
        EXPECT_GT(errors(records(d, d.gen())), 0);
        EXPECT_GT(errors(records(d, r)), 0);
    }
}

// With regulators 1 and 2 joined in a cascade, the second one gets no heading of its own and
// appears as the outer loop inside the first.
TEST(korda53_report_sections, outer_loop_of_a_cascade_is_written_inside_its_inner_loop)
{
    korda53_2ln const d = report_config();
    std::string const s = report_of(d, &d.regs());
    EXPECT_FALSE(contains(s, L"<h3>Регулятор 2"));
    // Cutting at the next "<h3>" leaves just the outer loop's lines. Otherwise the absence checks
    // below would trip over the settings of later regulators.
    auto const outer = s.substr(s.find(utf8(L"<h4>Внешний контур</h4>")));
    std::string const loop = outer.substr(0, outer.find("<h3>"));
    EXPECT_TRUE(contains(loop, L"<p>Вид регулятора: ПИ</p>"));
    EXPECT_TRUE(contains(loop, L"<p>Переменная: Расчетный канал Р01</p>"));
    EXPECT_TRUE(contains(loop, L"<p>Максимальное значение: 95.5</p>"));
    for (std::wstring absent : {L"Вид клапана", L"Задание:", L"Сохранять задание", L"Km:"})
        EXPECT_FALSE(contains(loop, absent)) << utf8(absent);
    // Without its enabled inner loop the odd regulator has a section of its own.
    korda53_2ln alone = d;
    alone.regs()[0].set_enabled(false);
    EXPECT_TRUE(contains(report_of(alone, &alone.regs()), L"<h3>Регулятор 2 - активен</h3>"));
}

// The special algorithm is printed where the record holds it: on an even loop, not on the odd one
// after it, which may hold one from an older paste or by hand.
TEST(korda53_report_sections, a_special_algorithm_is_printed_on_even_loops_only)
{
    korda53_2ln d;
    // Indexes count from 0 and headings from 1, so the even loop is "Регулятор 1" and the odd one
    // "Регулятор 2". Both are given the same algorithm, which leaves the position as the one
    // difference.
    for (unsigned i : {0u, 1u}) {
        regulator& r = d.regs()[i];
        r.set_enabled(true);
        r.set_pwm(false);
        r.set_alg(regulator_alg_definition::sa1);
    }
    std::string const s = report_of(d, &d.regs());
    auto const section = [&s](std::wstring const& head) {
        std::string const rest = s.substr(s.find(utf8(head)));
        // The search starts at 1 because the text begins with the section's own heading.
        return rest.substr(0, rest.find("<h3>", 1));
    };
    EXPECT_TRUE(contains(section(L"<h3>Регулятор 1"), L"Специальный алгоритм СА-1"));
    EXPECT_FALSE(contains(section(L"<h3>Регулятор 2"), L"Специальный алгоритм"));
    EXPECT_TRUE(contains(section(L"<h3>Регулятор 2"), L"Внутренний контур"));
}

// All five coefficients are filled for every case, so a name missing from the text was left out by
// the choice of algorithm and not for want of a value. Without an algorithm the caption still ends
// in a colon and a space.
TEST(korda53_report_sections, special_algorithm_names_its_coefficients)
{
    ::korda53_2ln::pid::alg_coeff_group k;
    k.D1 = 0.5f;
    k.D2 = 1.25f;
    k.Ko = 3.f;
    k.Kp = 2.f;
    k.Ti = 40.f;
    struct alg_case {
        regulator_alg_definition::value_type alg;
        std::wstring text;
    };
    for (alg_case const& c :
         {alg_case{regulator_alg_definition::sa1, L"СА-1; Коэффициенты: D1 = 0.5; D2 = 1.25; Кп = 2; Ти = 40 c"},
          alg_case{regulator_alg_definition::sa2, L"СА-2; Коэффициенты: D1 = 0.5; D2 = 1.25; Кп = 2; Ти = 40 c"},
          alg_case{regulator_alg_definition::sa3, L"СА-3; Коэффициенты: Ко = 3"},
          alg_case{regulator_alg_definition::none, L"Нет; Коэффициенты: "}}) {
        regulator r;
        r.set_alg(c.alg);
        r.set_alg_coeff(k);
        EXPECT_EQ(export_regulator_coeffs(r), c.text);
    }
}

// An emptied list is replaced by one sentence, and comparing the complete text proves that no
// heading or table remains. Network parameters are not resized: they count as missing once each of
// them has channel 0.
TEST(korda53_report_sections, empty_lists_say_they_are_missing)
{
    korda53_2ln d;
    d.ifaces().trend_screens.resize(0);
    d.ifaces().bar_screens.resize(0);
    d.ifaces().analog_screens.resize(0);
    d.mschs().resize(0);
    for (unsigned i = 0; i < d.nets().size(); ++i)
        d.nets()[i].set_chan(0);
    EXPECT_EQ(report_of(d, &d.ifaces()), utf8(L"<p>Интерфейсные группы отсутствуют</p>\n"));
    EXPECT_EQ(report_of(d, &d.mschs()), utf8(L"<p>Мнемосхемы отсутствуют</p>\n"));
    EXPECT_EQ(report_of(d, &d.nets()), utf8(L"<p>Сетевые параметры отсутствуют</p>\n"));
}

} // namespace

} // namespace report_sections_test
} // namespace k53_test
