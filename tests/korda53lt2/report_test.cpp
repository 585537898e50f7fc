// The configuration report: the default and a rich configuration against reviewed documents, the ten
// sections in order, the network lines and the trend screens that follow the module and its version.
#include "helpers.hpp"

#include "family53/iface_groups.hpp"
#include "kit/report53_compact.hpp"
#include "kit/report_checks.hpp"

#include <gtest/gtest.h>

namespace lt_test {
namespace report_test {

namespace {

using report53::contains;
using report53::narrow;
using report53::report_of;

std::string reviewed_name(char const* what)
{
    return narrow(module_class) + "-" + what + ".html";
}

TEST(lt_report, default_and_rich_configurations_match_their_reviewed_files)
{
    report_checks::expect_reviewed(LT_REPORTS, report_of(device_t()), reviewed_name("default"));
    report_checks::expect_reviewed(LT_REPORTS, report_of(rich_config(gates.mac)), reviewed_name("rich"));
}

TEST(lt_report, ten_sections_in_order)
{
    device_t const d = rich_config(gates.newest);
    std::vector<std::pair<std::string, std::string>> units;
    for (unit const* u : std::vector<unit const*>{&d.mod(), &d.net(), &d.gen(), &d.inps(), &d.outs(), &d.calcs(),
                                                  &d.exts(), &d.trends(), &d.ifaces(), &d.mschs()})
        units.emplace_back(narrow(u->name()), report_of(d, u));
    report_checks::expect_frame(report_of(d), narrow(d.name()), units);
    // A unit the table does not hold writes nothing.
    EXPECT_EQ(report_of(d, &d.inps()[0]), "");
    std::string const gen = report_of(d, &d.gen());
    for (wchar_t const* absent : {L"кнопк", L"блокир", L"Блокир"})
        EXPECT_FALSE(contains(gen, absent)) << narrow(absent);
    for (wchar_t const* absent : {L"Таймеры", L"Регуляторы", L"Сетевые параметры", L"Циклограмма"})
        EXPECT_FALSE(contains(report_of(d), L"<h1>" + std::wstring(absent))) << narrow(absent);
}

// The byte order and the bus speed lines, the own address, the IP devices and the MAC address, each
// from its gate.
TEST(lt_report, network_lines_by_version)
{
    struct row {
        fv v;
        bool byte_order, tcp, links, mac;
    } const rows[] = {
        {gates.first, gates.first == gates.bus, gates.first == gates.tcp, gates.first == gates.links, false},
        {gates.bus, true, gates.bus == gates.tcp, gates.bus == gates.links, false},
        {gates.tcp, true, true, gates.tcp == gates.links, false},
        {gates.links, true, true, true, false},
        {gates.wide, true, true, true, false},
        {gates.mac, true, true, true, true},
        {gates.newest, true, true, true, true},
    };
    for (row const& r : rows) {
        device_t d = rich_config(r.v);
        general g = d.gen();
        network_settings n = g.net();
        protocol::params bus = n.bus();
        bus.set_type(protocol_type_definition::modbus);
        n.set_bus(bus);
        g.set_net(n);
        d.set_gen(g);
        std::string const net = report_of(d, &d.net());
        std::string const at = vs(r.v);
        EXPECT_EQ(contains(net, L"Порядок байт в 32-битных значениях протокола MODBUS: "), r.byte_order) << at;
        std::string const lower = net.substr(net.find(narrow(L"Протокол нижнего уровня")));
        EXPECT_EQ(contains(lower, L"Скорость: "), r.byte_order) << at;
        EXPECT_EQ(contains(net, L"TCP/IP адрес контроллера: 10.0.0.7"), r.tcp) << at;
        EXPECT_EQ(contains(net, L"IP-устройства нижнего уровня"), r.links) << at;
        EXPECT_EQ(contains(net, L"<td>10.0.0.16</td>"), r.links) << at;
        EXPECT_EQ(contains(net, L"MAC-адрес контроллера: "), r.mac) << at;
    }
}

// A КОРБАС lower bus keeps the acknowledgement and the time synchronisation of its devices.
TEST(lt_report, lower_bus_acknowledgement_and_time_sync)
{
    for (fv v : {gates.first, gates.newest}) {
        device_t const d = rich_config(v);
        std::string const net = report_of(d, &d.net());
        std::string const lower = net.substr(net.find(narrow(L"Протокол нижнего уровня: КОРБАС")));
        EXPECT_TRUE(contains(lower, L"Квитирование сетевых устройств: ")) << vs(v);
        EXPECT_TRUE(contains(lower, L"Синхронизация времени устройств: 15 минут")) << vs(v);
    }
}

// The heading names the version as the controller's bytes do; the boards are numbered 1, 2, 5 and
// 6 and the external input modules from 0.
TEST(lt_report, modification_section)
{
    // The version as the controller's bytes name it, whatever the parameters page lists.
    struct named {
        std::wstring_view module;
        fv v;
        wchar_t const* text;
    } const headings[] = {
        {L"korda53lt2", {3, 66}, L"Версия ПО 3.01"},
        {L"korda53lt2", {4, 69}, L"Версия ПО 4.04"},
        {L"korda53_2lt", {0, 66}, L"Версия ПО 0.01"},
        {L"korda53_2lt", {2, 72}, L"Версия ПО 2.07"},
    };
    for (named const& h : headings)
        if (h.module == module_class) {
            device_t const d = of_version(h.v);
            EXPECT_TRUE(contains(report_of(d, &d.mod()), h.text)) << narrow(h.text);
        }
    for (fv v : {gates.first, gates.bus, gates.newest}) {
        device_t const d = of_version(v);
        std::string const mod = report_of(d, &d.mod());
        for (wchar_t const* line : {L"<li>ВХ1: ", L"<li>ВХ3: ", L"<li>ВЫХ1: ", L"<li>ВЫХ2: ", L"<li>ВЫХ5: ",
                                    L"<li>ВЫХ6: ", L"<li>№0: ", L"<li>№4: "})
            EXPECT_TRUE(contains(mod, line)) << vs(v) << " " << narrow(line);
        for (wchar_t const* line : {L"<li>ВХ4: ", L"<li>ВЫХ3: ", L"<li>ВЫХ4: ", L"<li>№5: "})
            EXPECT_FALSE(contains(mod, line)) << vs(v) << " " << narrow(line);
    }
}

// Eight slots on a screen, twelve on a full one where the module has them; a slot past the last trend
// shows none.
TEST(lt_report, trend_screen_rows)
{
    device_t d;
    auto& screens = d.ifaces().trend_screens;
    screens.resize(1);
    screens[0].set_full(true);
    screens[0][0] = d.trends().size();
    screens[0][1] = d.trends().size() + 1;
    std::string const text = report_of(d, &d.ifaces());
    bool const full = d.profile().trend_group_full;
    EXPECT_TRUE(contains(text, L"<th>8</th>")) << text;
    EXPECT_EQ(contains(text, L"<th>9</th>"), full);
    EXPECT_EQ(contains(text, L"<th>12</th>"), full);
    EXPECT_FALSE(contains(text, L"<th>13</th>"));
    std::wstring const last = L"<td>№" + std::to_wstring(d.trends().size()) + L" ";
    EXPECT_TRUE(contains(text, last)) << text;
    EXPECT_EQ(report_checks::count_of(text, narrow(L"<td>нет</td>")), (full ? 12u : 8u) - 1) << text;
}

TEST(lt_report, empty_groups_and_schemes)
{
    device_t const d;
    EXPECT_EQ(report_of(d, &d.ifaces()), narrow(L"<p>Интерфейсные группы отсутствуют</p>\n"));
    EXPECT_EQ(report_of(d, &d.mschs()), narrow(L"<p>Мнемосхемы отсутствуют</p>\n"));
}

} // namespace

} // namespace report_test
} // namespace lt_test
