// The configuration report of both types against reviewed files: a new configuration and the rich
// one of each (the КОРДА-42.ВТ in both mounts), with the sections of the timers, outputs, the
// cyclogram and the interface groups in these types' numbering.
#include "helpers.hpp"
#include "rich_config.hpp"

#include "kit/report_checks.hpp"

#include <gtest/gtest.h>

#include <string>

namespace k42vt_test {

TEST(korda42vt_report, configurations_match_their_reviewed_files)
{
    report_checks::expect_reviewed(K42VT_REPORTS_DIR, report_of(korda42vtm()), "vtm-default.html");
    report_checks::expect_reviewed(K42VT_REPORTS_DIR, report_of(rich_config<korda42vtm>(mount_definition::board)),
                                   "vtm-rich.html");
    report_checks::expect_reviewed(K42VT_REPORTS_DIR, report_of(korda42vt()), "vt-default.html");
    report_checks::expect_reviewed(K42VT_REPORTS_DIR, report_of(rich_config<korda42vt>(mount_definition::board)),
                                   "vt-rich.html");
    report_checks::expect_reviewed(K42VT_REPORTS_DIR, report_of(rich_config<korda42vt>(mount_definition::box)),
                                   "vt-rich-box.html");
}

TEST(korda42vt_report, sections_of_the_units)
{
    korda42vtm const d = rich_config<korda42vtm>(mount_definition::board);
    std::string const whole = report_of(d);
    report_checks::expect_frame(whole, "КОРДА-42.ВТМ.80 8а.9а",
                                {{"Модификация", report_of(d, &d.mod())},
                                 {"Общие настройки", report_of(d, &d.gen())},
                                 {"Входные модули", report_of(d, &d.inps())},
                                 {"Выходные модули", report_of(d, &d.outs())},
                                 {"Расчетные каналы", report_of(d, &d.calcs())},
                                 {"Таймеры", report_of(d, &d.timers())},
                                 {"Тренды", report_of(d, &d.trends())},
                                 {"Циклограмма", report_of(d, &d.cycle())},
                                 {"Интерфейсные группы", report_of(d, &d.ifaces())}});
    EXPECT_EQ(report_of(d, &d.inps()[0]), "") << "one board is no unit of the report";
    std::string const cycle = report_of(d, &d.cycle());
    EXPECT_EQ(report_checks::count_of(cycle, "<td>Установить в 0</td>"), 1u) << cycle;
    EXPECT_EQ(report_checks::count_of(cycle, "<td>Включить в логику</td>"), 1u) << cycle;
    EXPECT_EQ(report_checks::count_of(cycle, "<td>Выход W19</td>"), 0u) << "jumps in this type's numbering";

    korda42vt box = rich_config<korda42vt>(mount_definition::box);
    EXPECT_EQ(report_of(box, &box.ifaces()), "<p>Интерфейсные группы отсутствуют</p>\n");
    box.cycle().set_enabled(false);
    EXPECT_EQ(report_of(box, &box.cycle()), "<p>Циклограмма неактивна</p>\n");
}

} // namespace k42vt_test
