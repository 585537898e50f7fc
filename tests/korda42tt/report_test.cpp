// The КОРДА-42.ТТ configuration report: the family's sections with this type's modification.
#include "helpers.hpp"

#include "common/exporter.hpp"
#include "kit/report_checks.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace k42tt_test {
namespace report_test {

namespace {

// Without a part the device itself is passed as the unit to report, which gives the whole
// configuration's report.
std::string report_of(korda42tt const& d, unit const* part = nullptr)
{
    std::ostringstream out;
    d.exp()->write_report(out, d, part ? part : &d);
    return out.str();
}

} // namespace

TEST(korda42tt_report, default_and_rich_configurations_match_their_reviewed_files)
{
    report_checks::expect_reviewed(K42TT_REPORTS_DIR, report_of(korda42tt()), "default.html");
    report_checks::expect_reviewed(K42TT_REPORTS_DIR, report_of(rich_config(8)), "rich.html");
    // The document is compared as well as the report, and both come from rich_config(8), so a
    // change there alters rich.html and rich.oxf together.
    report_checks::expect_reviewed(K42TT_REPORTS_DIR, sim::document(rich_config(8)), "rich.oxf");
}

TEST(korda42tt_report, the_modification_names_all_three_modules)
{
    korda42tt const d;
    // The address of the modification inside d is passed, so d has to stay alive during the call.
    std::string const mod = report_of(d, &d.mod());
    EXPECT_NE(mod.find("КОРДА-42.ТТ.30 0-0 Версия ПО 1.05"), std::string::npos) << mod;
    // A count of exactly one catches a repeated line as well as a missing one. Only the label is
    // fixed for the own module, while the external ones are checked down to their value 0.
    EXPECT_EQ(report_checks::count_of(mod, "Собственный входной модуль: "), 1u);
    EXPECT_EQ(report_checks::count_of(mod, "Внешний входной модуль КОРДА-83: 0 - нет модуля"), 1u);
    EXPECT_EQ(report_checks::count_of(mod, "Внешний выходной модуль КОРДА-84/77.НФ: 0 - нет модуля"), 1u);
}

} // namespace report_test
} // namespace k42tt_test
