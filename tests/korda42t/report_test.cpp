// The КОРДА-42.Т configuration report: the family's sections, no cyclogram.
#include "helpers.hpp"

#include "common/exporter.hpp"
#include "kit/report_checks.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace k42t_test {
namespace report_test {

namespace {

// A null part selects the whole device, because the device is itself a unit the exporter can
// write. Passing &d.mod() or &d.regs() gives that section alone, so text counted in it cannot come
// from the rest of the report.
std::string report_of(korda42t const& d, unit const* part = nullptr)
{
    std::ostringstream out;
    d.exp()->write_report(out, d, part ? part : &d);
    return out.str();
}

} // namespace

TEST(korda42t_report, default_and_rich_configurations_match_their_reviewed_files)
{
    report_checks::expect_reviewed(K42T_REPORTS_DIR, report_of(korda42t()), "default.html");
    report_checks::expect_reviewed(K42T_REPORTS_DIR, report_of(rich_config(2)), "rich.html");
    report_checks::expect_reviewed(K42T_REPORTS_DIR, sim::document(rich_config(2)), "rich.oxf");
}

TEST(korda42t_report, the_modification_and_the_cascade)
{
    korda42t const d = rich_config(2);
    std::string const mod = report_of(d, &d.mod());
    EXPECT_NE(mod.find("КОРДА-42.Т-31 42 Версия ПО 1.02"), std::string::npos) << mod;
    EXPECT_EQ(report_checks::count_of(mod,
                                      "Собственный входной модуль: 31/31а - 1 токовый вых., 1 токовый вх., 2 "
                                      "универсальных вх."),
              1u);
    EXPECT_EQ(report_checks::count_of(
                  mod, "Внешний входной модуль КОРДА-83: 42 - 1 пневматический вход, 1 пневматический выход"),
              1u);
    // In rich_config loop 0 is an enabled cascade, while loop 1 is filled in but not enabled. The
    // report must therefore hold one loop heading, with loop 1 shown inside it as the outer loop
    // and not under a heading of its own.
    std::string const regs = report_of(d, &d.regs());
    EXPECT_EQ(report_checks::count_of(regs, "<h3>"), 1u) << "the outer loop inside the first" << regs;
    EXPECT_EQ(report_checks::count_of(regs, "Внешний контур"), 1u);
    EXPECT_EQ(report_checks::count_of(regs, "Настройки контура с РИМ"), 1u);
    // The whole report is searched here, since a cyclogram section would stand outside the two
    // parts taken above.
    std::string const whole = report_of(d);
    EXPECT_EQ(whole.find("Циклограмма"), std::string::npos);
}

} // namespace report_test
} // namespace k42t_test
