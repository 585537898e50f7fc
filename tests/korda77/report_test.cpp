// The configuration report: reviewed documents of a new and of a rich configuration, the frame
// with its single-unit sections, and the rules of the sections.
#include "helpers.hpp"

#include "common/exporter.hpp"
#include "kit/report_checks.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace k77_test {
namespace report_test {

namespace {

using report_checks::count_of;
using report_checks::report_of;

TEST(korda77_report, reviewed_documents_and_a_unit)
{
    korda77 const rich = rich_config();
    report_checks::expect_reviewed(K77_REPORTS_DIR, report_of(korda77()), "default.html");
    report_checks::expect_reviewed(K77_REPORTS_DIR, report_of(rich), "rich.html");
    report_checks::expect_reviewed(K77_REPORTS_DIR, report_of(rich, &rich.timers()), "rich_timers.html");
    report_checks::expect_frame(report_of(rich), "КОРДА-77.21-300",
                                {{"Модификация", report_of(rich, &rich.mod())},
                                 {"Общие настройки", report_of(rich, &rich.gen())},
                                 {"Входные модули", report_of(rich, &rich.inps())},
                                 {"Выходы", report_of(rich, &rich.outs())},
                                 {"Таймеры", report_of(rich, &rich.timers())}});
}

TEST(korda77_report, sections_follow_their_rules)
{
    korda77 d;
    std::string const general = report_of(d, &d.gen());
    EXPECT_EQ(general.rfind("<h2>Задержки срабатывания входов</h2>", 0), 0u);
    for (char const* row : {"<td>1</td>\n<td>0.3</td>\n<td>0.3</td>", "<td>4</td>\n<td>2</td>\n<td>2</td>"})
        EXPECT_EQ(count_of(general, row), 1u) << row;
    std::string const modif = report_of(d, &d.mod());
    EXPECT_EQ(count_of(modif, "Внешний входной модуль КОРДА-83 №"), 3u);
    EXPECT_EQ(count_of(modif, "Собственный выходной модуль №0: 1  - 5 реле"), 1u);
    EXPECT_EQ(count_of(modif, "КОРДА-84/77.НФ N3: 0 - нет модуля"), 1u);

    // A timer on a contact input names no set point; one on an analog input names it right after.
    korda77 const rich = rich_config();
    std::string const timers = report_of(rich, &rich.timers());
    EXPECT_EQ(count_of(timers, "<p>Причина включения: Вход 65H</p>"), 1u);
    EXPECT_EQ(count_of(timers, "<p>Причина отключения: Вход 27</p>"), 1u);
    EXPECT_EQ(count_of(timers, "<h3>"), 10u);

    // Every output in use has a heading; a disabled one nothing more.
    EXPECT_EQ(count_of(report_of(rich, &rich.outs()), "<h3>"), 70u);
    korda77 const narrow = rich_config(case_type(case_type_definition::small));
    std::string const outs = report_of(narrow, &narrow.outs());
    EXPECT_EQ(count_of(outs, "<h3>"), 54u);
    EXPECT_EQ(count_of(outs, "<p>Вид канала: "), 8u + 1u + 4u);
}

} // namespace

} // namespace report_test
} // namespace k77_test
