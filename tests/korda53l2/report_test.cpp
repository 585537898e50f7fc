// The configuration report: the default and a rich configuration against reviewed documents, the
// thirteen sections in order, and the network lines that follow the firmware version.
#include "helpers.hpp"

#include "common/text.hpp"
#include "kit/report53_compact.hpp"
#include "kit/report_checks.hpp"

#include <gtest/gtest.h>

namespace k53l2_test {
namespace report_test {

namespace {

using report53::contains;
using report53::narrow;
using report53::report_of;

TEST(korda53l2_report, default_and_rich_configurations_match_their_reviewed_files)
{
    report_checks::expect_reviewed(K53L2_REPORTS, report_of(korda53l2()), "default.html");
    report_checks::expect_reviewed(K53L2_REPORTS, report_of(rich_config(::korda53l2::firmware::v3_02)),
                                   "rich-3.02.html");
}

TEST(korda53l2_report, thirteen_sections_in_order)
{
    korda53l2 const d = rich_config(::korda53l2::firmware::v3_03);
    std::vector<std::pair<std::string, std::string>> units;
    for (unit const* u :
         std::vector<unit const*>{&d.mod(), &d.net(), &d.gen(), &d.inps(), &d.outs(), &d.calcs(), &d.exts(),
                                  &d.timers(), &d.trends(), &d.nets(), &d.cycle(), &d.ifaces(), &d.mschs()})
        units.emplace_back(narrow(u->name()), report_of(d, u));
    report_checks::expect_frame(report_of(d), narrow(d.name()), units);
    EXPECT_FALSE(contains(report_of(d, &d.gen()), L"регулятор"));
    EXPECT_FALSE(contains(report_of(d, &d.gen()), L"кнопк"));
}

// The byte order, the own IP address and the IP devices from 3.00, the MAC address from 3.02.
TEST(korda53l2_report, network_lines_by_version)
{
    struct row {
        fv v;
        bool mac;
    } const rows[] = {{::korda53l2::firmware::v3_00, false},
                      {::korda53l2::firmware::v3_01, false},
                      {::korda53l2::firmware::v3_02, true},
                      {{4, 0x44}, true}};
    for (row const& r : rows) {
        korda53l2 const d = rich_config(r.v);
        std::string const net = report_of(d, &d.net());
        std::string const at = utf16_to_utf8(r.v.str());
        EXPECT_TRUE(contains(net, L"Порядок байт в 32-битных значениях протокола MODBUS: ")) << at;
        EXPECT_TRUE(contains(net, L"TCP/IP адрес контроллера: 10.0.0.7")) << at;
        EXPECT_TRUE(contains(net, L"IP-устройства нижнего уровня")) << at;
        EXPECT_TRUE(contains(net, L"<td>10.0.0.16</td>")) << at;
        EXPECT_EQ(contains(net, L"MAC-адрес контроллера: "), r.mac) << at;
    }
}

} // namespace

} // namespace report_test
} // namespace k53l2_test
