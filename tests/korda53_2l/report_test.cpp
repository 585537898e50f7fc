// The configuration report: the default and a rich configuration against reviewed documents, the
// thirteen sections in order, and the lines this layout decides.
#include "helpers.hpp"

#include "kit/report53_compact.hpp"
#include "kit/report_checks.hpp"

#include <gtest/gtest.h>

namespace k53l_test {
namespace report_test {

namespace {

using report53::contains;
using report53::narrow;
using report53::report_of;

TEST(korda53_2l_report, default_and_rich_configurations_match_their_reviewed_files)
{
    report_checks::expect_reviewed(K53L_REPORTS, report_of(korda53_2l()), "default.html");
    report_checks::expect_reviewed(K53L_REPORTS, report_of(rich_config(::korda53_2l::firmware::v1_07)),
                                   "rich-1.07.html");
}

TEST(korda53_2l_report, thirteen_sections_in_order)
{
    korda53_2l const d = rich_config(::korda53_2l::firmware::v2_07);
    std::vector<std::pair<std::string, std::string>> units;
    for (unit const* u :
         std::vector<unit const*>{&d.mod(), &d.net(), &d.gen(), &d.inps(), &d.outs(), &d.calcs(), &d.exts(),
                                  &d.timers(), &d.trends(), &d.nets(), &d.cycle(), &d.ifaces(), &d.mschs()})
        units.emplace_back(narrow(u->name()), report_of(d, u));
    report_checks::expect_frame(report_of(d), narrow(d.name()), units);
    EXPECT_EQ(report_of(d, &d.regs()), "");
    EXPECT_FALSE(contains(report_of(d, &d.gen()), L"регулятор"));
    // Timed points by number, their times in seconds.
    std::string const calcs = report_of(d, &d.calcs());
    EXPECT_TRUE(contains(calcs, L"<tr><td>2</td>\n<td>900</td>\n<td>-2</td>\n</tr>"));
    EXPECT_FALSE(contains(calcs, L"Старт: "));
}

} // namespace

} // namespace report_test
} // namespace k53l_test
