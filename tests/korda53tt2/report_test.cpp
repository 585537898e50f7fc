// The configuration report: a reviewed document, and the lines this module's firmware line, its
// general settings and its groups decide.
#include "helpers.hpp"

#include "kit/report53_compact.hpp"
#include "kit/report_checks.hpp"

#include <gtest/gtest.h>

namespace k53tt2_test {
namespace report_test {

namespace {

using report53::contains;
using report53::narrow;
using report53::report_of;
using report_checks::count_of;

korda53tt2 report_config(fv v)
{
    return report53::with_report_details(rich_config(v));
}

TEST(korda53tt2_report, rich_configuration_matches_its_reviewed_file)
{
    report_checks::expect_reviewed(K53TT2_REPORTS, report_of(report_config(::korda53tt2::firmware::v3_06)),
                                   "rich-3.06.html");
}

TEST(korda53tt2_report, ten_sections_in_order_each_unit_alone_is_its_section)
{
    korda53tt2 const d = report_config(::korda53tt2::firmware::v4_06);
    std::vector<std::pair<std::string, std::string>> units;
    for (unit const* u : std::vector<unit const*>{&d.mod(), &d.net(), &d.gen(), &d.inps(), &d.outs(), &d.calcs(),
                                                  &d.regs(), &d.trends(), &d.cycle(), &d.ifaces()})
        units.emplace_back(narrow(u->name()), report_of(d, u));
    report_checks::expect_frame(report_of(d), narrow(d.name()), units);
    EXPECT_EQ(report_of(d, &d.mschs()), "");
    EXPECT_TRUE(contains(report_of(d, &d.mod()), L"<h2>КОРДА-53.ТТ"));
    EXPECT_TRUE(contains(report_of(d, &d.mod()), L" Версия ПО 4.06</h2>"));
}

TEST(korda53tt2_report, network_lines_follow_this_firmware_line)
{
    struct version_case {
        fv ver;
        bool from_3_00, mac;
    };
    // A document below 3.00 comes only from an older file or controller.
    for (version_case const& c :
         {version_case{fv::v1_0, false, false}, version_case{::korda53tt2::firmware::v3_00, true, false},
          version_case{::korda53tt2::firmware::v3_04, true, false},
          version_case{::korda53tt2::firmware::v3_05, true, true},
          version_case{::korda53tt2::firmware::v4_06, true, true}}) {
        SCOPED_TRACE(narrow(c.ver.str()));
        korda53tt2 d = report_config(c.ver);
        network_settings n = d.net();
        protocol::params bus = n.bus();
        bus.set_type(protocol_type_definition::modbus);
        n.set_bus(bus);
        d.set_net(n);
        std::string const s = report_of(d, &d.net());
        EXPECT_EQ(contains(s, L"<p>Порядок байт в 32-битных значениях протокола MODBUS: "), c.from_3_00);
        EXPECT_EQ(contains(s, L"<p>TCP/IP адрес контроллера: 10.0.0.7</p>"), c.from_3_00);
        EXPECT_EQ(contains(s, L"<h2>Протокол нижнего уровня: MODBUS</h2>\n<p>Скорость: "), c.from_3_00);
        EXPECT_EQ(contains(s, L"<tr><td>7</td>\n<td>10.0.0.22</td>\n<td>200</td>\n</tr>"), c.from_3_00);
        EXPECT_EQ(contains(s, L"<p>MAC-адрес контроллера: "), c.mac);
        std::string const inputs = report_of(d, &d.inps());
        EXPECT_EQ(contains(inputs, L"<li>Внешнее IP-устройство: 10.0.0.22 (#200)</li>"), c.from_3_00);
        EXPECT_EQ(contains(inputs, L"<li>Внешнее IP-устройство: ошибка, неверное IP-устройство</li>"), c.from_3_00);
        EXPECT_EQ(contains(inputs, L"<li>Внешнее IP-устройство: ошибка, внешние устройства не поддерживаются</li>"),
                  !c.from_3_00);
    }
}

TEST(korda53tt2_report, no_user_buttons_and_groups_of_eight_trends_and_four_bars_whatever_is_stored)
{
    korda53tt2 const d = report_config(::korda53tt2::firmware::v3_06);
    // The details ask for a twelve-trend group and twelve bars in a row: neither exists here.
    ASSERT_TRUE(d.ifaces().trend_screens[1].is_full());
    std::string const gen = report_of(d, &d.gen());
    for (wchar_t const* absent : {L"Пользовательские кнопки", L"Кнопка ", L"Активна", L"Двойной экран"})
        EXPECT_FALSE(contains(gen, absent)) << narrow(absent);
    EXPECT_TRUE(contains(gen, L"<p>Время отключения подсветки: 120 c</p>\n<h2>Прочие настройки</h2>"));

    std::string const groups = report_of(d, &d.ifaces());
    EXPECT_FALSE(contains(groups, L"Ориентация"));
    auto const table_of = [&](std::wstring const& caption) {
        auto const from = groups.find(narrow(caption));
        return groups.substr(from, groups.find("</table>", from) - from);
    };
    struct group_case {
        std::wstring caption;
        std::size_t rows;
        std::wstring row;
    };
    for (group_case const& c :
         {group_case{L"<h3>Группа трендов 1 ", 8, L"<tr><th>8</th>\n<td>№06 Тренд 6</td>"},
          group_case{L"<h3>Группа трендов 2 ", 8, L"<tr><th>8</th>\n<td>нет</td>"},
          group_case{L"<h3>Группа барграфов 1 ", 4, L"<tr><th>4</th>\n<td>Расчетный канал Р01</td>"},
          group_case{L"<h3>Группа барграфов 2 ", 4, L"<tr><th>4</th>\n<td>Расчетный канал Р02</td>"}}) {
        std::string const t = table_of(c.caption);
        EXPECT_EQ(count_of(t, "<td>"), c.rows) << narrow(c.caption);
        EXPECT_TRUE(contains(t, c.row)) << narrow(c.caption);
    }
}

} // namespace

} // namespace report_test
} // namespace k53tt2_test
