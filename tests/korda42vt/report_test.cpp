// The configuration report of both types against reviewed files: a new configuration and the rich
// one of each (the КОРДА-42.ВТ in both mounts), with the sections of the timers, outputs, the
// cyclogram and the interface groups in these types' numbering.
#include "helpers.hpp"
#include "rich_config.hpp"

#include "kit/report_checks.hpp"

#include <gtest/gtest.h>

#include <string>

namespace k42vt_test {
namespace report_test {

// Five configurations, each rendered by report_of and compared with its own file. The mount given
// for korda42vtm changes nothing unless its profile has a mount, since rich_config sets one only
// in that case.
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

// The whole report has to be its units' own reports under these titles, in this order. Each unit
// is picked by its address inside d, so the pointers must come from the same object that is passed
// first.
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
    // The three boards are reported together through inps(); the address of a single board matches
    // no unit and gives empty text.
    EXPECT_EQ(report_of(d, &d.inps()[0]), "") << "one board is no unit of the report";
    std::string const cycle = report_of(d, &d.cycle());
    // Stage 2 of the rich cyclogram has one exclude point and one include point, so each action
    // text may occur only once.
    EXPECT_EQ(report_checks::count_of(cycle, "<td>Установить в 0</td>"), 1u) << cycle;
    EXPECT_EQ(report_checks::count_of(cycle, "<td>Включить в логику</td>"), 1u) << cycle;
    // The stage jumps on channels 61 and 44; neither may be printed as W19.
    EXPECT_EQ(report_checks::count_of(cycle, "<td>Выход W19</td>"), 0u) << "jumps in this type's numbering";

    // rich_config sizes three interface groups in either mount, so this sentence depends on the
    // box mount and not on an empty list.
    korda42vt box = rich_config<korda42vt>(mount_definition::box);
    EXPECT_EQ(report_of(box, &box.ifaces()), "<p>Интерфейсные группы отсутствуют</p>\n");
    // rich_config switches the cyclogram on, stages and maps included; switched off, its section
    // shrinks to the one sentence.
    box.cycle().set_enabled(false);
    EXPECT_EQ(report_of(box, &box.cycle()), "<p>Циклограмма неактивна</p>\n");
}

// A КОРДА-42.ВТМ contact input: the role without a colon, and for a button role its informational
// value and, only when counted, the hours counter.
TEST(korda42vt_report, a_vtm_contact_input_by_its_role)
{
    // Each expected text ends with the next heading's "<h3>", so an extra row after the listed
    // ones fails too. Role 2 has moto set and still shows no hours counter; role 5 shows the
    // counter only when moto is set.
    struct {
        unsigned role;
        bool moto;
        std::string rows;
    } const cases[] = {
        {2, true, "<p>Тип входа LL</p>\n<h3>"},
        {5, false, "<p>Тип входа КН2</p>\n<p>Информационное значение уставки: P12</p>\n<h3>"},
        {5, true,
         "<p>Тип входа КН2</p>\n<p>Информационное значение уставки: P12</p>\n<p>Счетчик моточасов: да</p>\n<h3>"},
    };
    for (auto const& c : cases) {
        // A new device for each case, so that no role or counter carries over from the one before.
        korda42vtm d = rich_config<korda42vtm>(mount_definition::board);
        // Board 0 has twelve inputs, so the first one of board 1 is reported as input 13. The cast
        // to a reference throws if that input is not a contact one.
        auto& in = dynamic_cast<discrete_input&>(d.inps()[1][0]);
        in.set_butt(c.role);
        in.set_limit_val(L"P12");
        in.set_moto(c.moto);
        std::string const section = report_of(d, &d.inps());
        auto const at = section.find("<h3>Вход 13 ");
        // Without the heading the searches below would start at npos and substr would throw, so
        // the test stops here.
        ASSERT_NE(at, std::string::npos);
        // The slice runs from the contact type row up to and including the next "<h3>": at + 1
        // steps past this input's own heading, and 4 is the length of the tag.
        EXPECT_EQ(section.substr(section.find("<p>Тип контактов", at),
                                 section.find("<h3>", at + 1) + 4 - section.find("<p>Тип контактов", at)),
                  "<p>Тип контактов: НР</p>\n" + c.rows)
            << c.role << " " << c.moto;
    }
}

} // namespace report_test
} // namespace k42vt_test
