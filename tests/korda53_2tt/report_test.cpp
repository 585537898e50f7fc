// The configuration report: reviewed documents by firmware, its ten sections alone and in the
// frame, and the lines the firmware and the layout decide.
#include "helpers.hpp"

#include "family53/report_sections.hpp"

#include "kit/report53_compact.hpp"
#include "kit/report_checks.hpp"

#include <gtest/gtest.h>

namespace k53tt_test {
namespace report_test {

namespace {

using fv = firmware_version;

using report53::contains;
using report53::narrow;
using report53::report_of;

korda53_2tt report_config(fv v)
{
    return report53::with_report_details(rich_config(v));
}

TEST(korda53_2tt_report, default_and_rich_configurations_match_their_reviewed_files)
{
    report_checks::expect_reviewed(K53TT_REPORTS, report_of(korda53_2tt()), "default.html");
    for (auto const& [v, name] : {std::pair{::korda53_2tt::firmware::v1_01, "rich-1.01.html"},
                                  std::pair{::korda53_2tt::firmware::v1_03, "rich-1.03.html"},
                                  std::pair{::korda53_2tt::firmware::v1_08, "rich-1.08.html"}})
        report_checks::expect_reviewed(K53TT_REPORTS, report_of(report_config(v)), name);
}

TEST(korda53_2tt_report, ten_sections_in_order_each_unit_alone_is_its_section_and_other_units_give_nothing)
{
    korda53_2tt const d = report_config(::korda53_2tt::firmware::v1_08);
    std::vector<std::pair<std::string, std::string>> units;
    for (unit const* u : std::vector<unit const*>{&d.mod(), &d.net(), &d.gen(), &d.inps(), &d.outs(), &d.calcs(),
                                                  &d.regs(), &d.trends(), &d.cycle(), &d.ifaces()})
        units.emplace_back(narrow(u->name()), report_of(d, u));
    report_checks::expect_frame(report_of(d), narrow(d.name()), units);
    EXPECT_TRUE(contains(report_of(d), L"<style>table.bord { border-spacing: 0px; }table.bord td {"));
    // The schemes exist but have no section; the units the layout lacks and parts of a unit neither.
    for (unit const* u : std::vector<unit const*>{&d.mschs(), &d.exts(), &d.timers(), &d.nets(), &d.inps()[0],
                                                  &d.regs()[0], &d.cycle()[1]})
        EXPECT_EQ(report_of(d, u), "") << narrow(u->name());
}

TEST(korda53_2tt_report, network_lines_follow_the_firmware_and_the_protocols)
{
    struct version_case {
        fv ver;
        bool byte_order, tcp, mac, ip_devices;
    };
    for (version_case const& c : {version_case{::korda53_2tt::firmware::v1_01, false, false, false, false},
                                  version_case{::korda53_2tt::firmware::v1_02, true, false, false, false},
                                  version_case{::korda53_2tt::firmware::v1_03, true, true, false, true},
                                  version_case{::korda53_2tt::firmware::v1_06, true, true, false, true},
                                  version_case{::korda53_2tt::firmware::v1_07, true, true, true, true},
                                  version_case{::korda53_2tt::firmware::v2_08, true, true, true, true}}) {
        SCOPED_TRACE(narrow(c.ver.str()));
        korda53_2tt d = report_config(c.ver);
        network_settings n = d.net();
        protocol::params bus = n.bus();
        bus.set_type(protocol_type_definition::modbus);
        n.set_bus(bus);
        d.set_net(n);
        std::string const s = report_of(d, &d.net());
        EXPECT_EQ(contains(s, L"<p>Порядок байт в 32-битных значениях протокола MODBUS: "), c.byte_order);
        EXPECT_EQ(contains(s, L"<p>TCP/IP адрес контроллера: 10.0.0.7</p>"), c.tcp);
        EXPECT_EQ(contains(s, L"<p>MAC-адрес контроллера: "), c.mac);
        EXPECT_EQ(contains(s, L"<h2>IP-устройства нижнего уровня</h2>"), c.ip_devices);
        EXPECT_EQ(contains(s, L"<tr><td>7</td>\n<td>10.0.0.22</td>\n<td>200</td>\n</tr>"), c.ip_devices);
        // The bus's serial lines come with Modbus on the bus, as the byte order does.
        std::wstring const bus_lines = L"<h2>Протокол нижнего уровня: MODBUS</h2>\n<p>Скорость: ";
        EXPECT_EQ(contains(s, bus_lines), c.byte_order);
    }
    // Either protocol on КОРБАС is its heading alone.
    std::string const s = report_of(report_config(::korda53_2tt::firmware::v1_08), nullptr);
    EXPECT_TRUE(contains(s, L"<h2>Протокол верхнего уровня: КОРБАС</h2>\n<h2>Протокол нижнего уровня: КОРБАС</h2>\n"));
}

TEST(korda53_2tt_report, ip_devices_are_named_by_link_or_by_the_error)
{
    struct device_case {
        fv ver;
        unsigned link;
        std::wstring text;
    };
    for (device_case const& c :
         {device_case{::korda53_2tt::firmware::v1_02, 6, L"ошибка, внешние устройства не поддерживаются"},
          device_case{::korda53_2tt::firmware::v1_03, 8, L"ошибка, неверное IP-устройство"},
          device_case{::korda53_2tt::firmware::v1_03, 9, L"ошибка, неверное IP-устройство"},
          device_case{::korda53_2tt::firmware::v1_03, 6, L"10.0.0.22 (#200)"}}) {
        korda53_2tt const d = report_config(c.ver);
        EXPECT_EQ(ip_device_str(d, c.link), c.text) << narrow(c.ver.str()) << " " << c.link;
    }
}

TEST(korda53_2tt_report, lines_of_units_the_layout_lacks_are_not_written)
{
    korda53_2tt const d = report_config(::korda53_2tt::firmware::v1_08);
    std::string const s = report_of(d);
    for (wchar_t const* absent :
         {L"Внешние выходные модули", L"ЗВМ-12Б/24Б", L"Смена", L"Время начала смены", L"хозучета", L"Хозучет",
          L"Разрешить блокировки", L"снятие блокировок", L"Светодиод", L"Устройство верхнего уровня",
          L"Квитирование сетевых устройств", L"Синхронизация времени", L"Номер контура регулирования",
          L"Блокировка с памятью", L"Мнемосхемы"}) {
        EXPECT_FALSE(contains(s, absent)) << narrow(absent);
    }
    // Only the two external input modules of the bus are listed.
    EXPECT_TRUE(contains(s, L"<li>№1: "));
    EXPECT_FALSE(contains(s, L"<li>№2: "));
}

} // namespace

} // namespace report_test
} // namespace k53tt_test
