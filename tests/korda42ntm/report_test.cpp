// The configuration report: the reviewed documents of a new and of a rich configuration, the frame
// and its single-unit form, the escaping of configuration texts and the rules of the sections.
#include "helpers.hpp"

#include "family42/analog_input.hpp"
#include "family42/calc_input.hpp"
#include "family42/outputs.hpp"
#include "common/exporter.hpp"

#include "kit/report_checks.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace k42_test {
namespace report_test {

namespace {

using report_checks::count_of;

// A bare file name is enough here, since the directory of reviewed files is bound in one place.
// The qualified call picks the three-argument helper of report_checks, not this function.
void expect_reviewed(std::string const& text, std::string const& name)
{
    report_checks::expect_reviewed(K42_REPORTS_DIR, text, name);
}

// Names and expected fragments are wide strings while the report is a byte string, so both go
// through this conversion before they are compared or searched for.
std::string utf8(std::wstring const& w)
{
    return platform_text(w);
}

// The whole report when `part` is left out, else the section of that unit.
std::string report_of(korda42ntm const& d, unit const* part = nullptr)
{
    // The document is itself a unit, so a null `part` becomes the document and the same call
    // writes the whole report. The text is gathered in memory and returned as one string.
    std::ostringstream out;
    d.exp()->write_report(out, d, part ? part : &d);
    return out.str();
}

// Tells only that the fragment occurs somewhere, not where or how often, and an empty fragment is
// found in any text. An expected fragment therefore has to carry enough of its surroundings, such
// as the tag that follows, to pin its place.
bool contains(std::string const& text, std::wstring const& part)
{
    return text.find(utf8(part)) != std::string::npos;
}

// The units of the device in the order of the report.
std::vector<unit const*> report_units(korda42ntm const& d)
{
    // These are pointers taken through `d`, so the caller keeps the document in a named variable
    // while it uses them.
    return {&d.mod(), &d.gen(), &d.inps(), &d.outs(), &d.calcs(), &d.regs(), &d.trends(), &d.cycle()};
}

TEST(korda42_report, default_and_rich_configurations_match_their_reviewed_files)
{
    expect_reviewed(report_of(korda42ntm()), "default.html");
    expect_reviewed(report_of(rich_config()), "rich.html");
    // The browser test prints the report of this document in the program.
    expect_reviewed(document(rich_config()), "rich.oxf");
}

TEST(korda42_report, frame_holds_the_units_in_order_and_each_unit_alone_is_its_section)
{
    korda42ntm const d = rich_config();
    std::vector<std::pair<std::string, std::string>> units;
    // Each pair is a unit's name and its section written alone, so the frame is compared with
    // pieces of the same document and not with fixed text.
    for (unit const* u : report_units(d))
        units.emplace_back(utf8(u->name()), report_of(d, u));
    report_checks::expect_frame(report_of(d), utf8(d.name()), units);
    // Tables take their own width.
    EXPECT_TRUE(contains(report_of(d), L"<style>table.bord { border-spacing: 0px; }table.bord td {"));
    // A unit without a section of its own, such as one input module, gives nothing.
    EXPECT_EQ(report_of(d, &d.inps()[0]), "");
    EXPECT_EQ(report_of(d, &d.trends()[0]), "");
    EXPECT_EQ(report_of(d, &d.regs()[0]), "");
}

// Puts markup characters into a unit name, a trend position and a formula, then checks each
// section twice: the raw form must be gone and the escaped form must be there, so a text merely
// dropped would fail too.
TEST(korda42_report, texts_of_the_configuration_are_escaped)
{
    korda42ntm d = rich_config();
    // `g` is a copy: the new unit name reaches the document only through set_gen. The trends,
    // inputs and calculated channels below are changed in place.
    general g = d.gen();
    g.set_ext_eu(4, L"<u>&");
    d.set_gen(g);
    d.trends()[0].set_pos(L"<b>");
    // Code 21 makes this input show the additional unit set at index 4 above, so the same text is
    // also tested in an input's heading.
    d.inps()[0][2].set_eu(21);
    // An inactive channel shows its caption line only, so without this the formula would be
    // missing from the section and the search for its raw form would prove nothing.
    d.calcs()[1].set_enabled(true);
    d.calcs()[1].set_formula(L"i3<i5");
    for (unit const* part : std::vector<unit const*>{&d.gen(), &d.inps(), &d.trends(), &d.calcs()}) {
        std::string const s = report_of(d, part);
        // The last entry catches a bare ampersand at the end of a list item: unescaped, the unit
        // name would run into the closing tag as "&<", while "&amp;" puts a semicolon between
        // them.
        for (char const* raw : {"<u>", "<b>", "i3<i5", "&<"})
            EXPECT_EQ(s.find(raw), std::string::npos) << utf8(part->name()) << " " << raw;
    }
    EXPECT_TRUE(contains(report_of(d, &d.gen()), L"<li>&lt;u&gt;&amp;</li>"));
    EXPECT_TRUE(contains(report_of(d, &d.inps()), L", &lt;u&gt;&amp; - активен</h3>"));
    EXPECT_TRUE(contains(report_of(d, &d.trends()), L"<h3>Тренд 1 \"&lt;b&gt;\""));
}

// One change of the rich configuration and what the section of a unit then shows and leaves out.
struct section_case {
    char const* what;
    // Applied to a fresh rich configuration; an empty function means that configuration already
    // has the state the case needs.
    std::function<void(korda42ntm&)> change;
    // A function and not a pointer, because the document it looks into is created only when the
    // case runs.
    std::function<unit const*(korda42ntm const&)> part;
    // Each fragment must occur in the section; their order among themselves is not checked.
    std::vector<std::wstring> shown;
    // Searched for in the whole section, not only beside the changed item, so no other item may
    // produce the fragment either.
    std::vector<std::wstring> absent;
};

// This and the six functions after it choose the section a case reads, so the table can name a
// unit before any document exists.
unit const* inputs(korda42ntm const& d)
{
    return &d.inps();
}
unit const* outputs(korda42ntm const& d)
{
    return &d.outs();
}
unit const* calcs(korda42ntm const& d)
{
    return &d.calcs();
}
unit const* general_part(korda42ntm const& d)
{
    return &d.gen();
}
unit const* trends(korda42ntm const& d)
{
    return &d.trends();
}
unit const* regulators(korda42ntm const& d)
{
    return &d.regs();
}
unit const* cycle(korda42ntm const& d)
{
    return &d.cycle();
}

// Both indexes count from zero: module 0, input 4 is the one captured as "Вход 05". The cast is to
// a reference, so an input of another kind throws std::bad_cast instead of giving a null.
analog_input& analog(korda42ntm& d, unsigned m, unsigned i)
{
    return dynamic_cast<analog_input&>(d.inps()[m][i]);
}

TEST(korda42_report, sections_follow_the_settings)
{
    std::vector<section_case> const cases = {
        {"delays in 5 s and 0.1 s steps",
         [](korda42ntm& d) {
             general g = d.gen();
             ::korda42ntm::delays on = g.delays_on();
             // The flag picks the step: 3 with true is 3 * 5 s = 15, and 3 with false is 3 * 0.1 s
             // = 0.3 in the next row.
             on[0] = delay(3, true);
             on[1] = delay(3, false);
             g.set_delays_on(on);
             d.set_gen(g);
         },
         general_part,
         {L"<tr><td>1</td>\n<td>15</td>\n", L"<tr><td>2</td>\n<td>0.3</td>\n"},
         {}},
        {"no additional unit",
         [](korda42ntm& d) {
             general g = d.gen();
             // Index 2 holds the only additional unit of the rich configuration, "т/ч", so
             // emptying it removes the heading and the list together.
             g.set_ext_eu(2, L"");
             d.set_gen(g);
         },
         general_part,
         {},
         {L"Дополнительные единицы измерения", L"<ol>"}},
        {"one additional unit lists all five",
         [](korda42ntm&) {},
         general_part,
         {L"<ol><li></li>\n<li></li>\n<li>т/ч</li>\n<li></li>\n<li></li>\n</ol>"},
         {}},
        {"an inactive input shows its caption line only",
         [](korda42ntm& d) { analog(d, 0, 4).set_enabled(false); },
         inputs,
         {L"<h3>Вход 05 С, см - неактивен</h3>\n<h3>"},
         {}},
        {"an analog output is always active and has no grading",
         [](korda42ntm&) {},
         inputs,
         {L"<p>Градуировка: </p>"},
         {}},
        {"a current input emulating a contact input shows the contact block",
         [](korda42ntm& d) { analog(d, 1, 1).dsc()->set_limit_val(L"100"); },
         inputs,
         {L"<p>Эмуляция дискретного: да</p>",
          L"<p>Тип входа: L</p>\n<p>Информационное значение уставки: 100</p>\n<p>Счетчик моточасов: да</p>"},
         {}},
        {"a button input has no information value",
         [](korda42ntm&) {},
         inputs,
         {L"<p>Тип входа: КН2</p>"},
         {L"Тип входа: КН2</p>\n<p>Информационное"}},
        {"a square current scale has no m",
         [](korda42ntm& d) { analog(d, 0, 2).set_square(false); },
         inputs,
         {L"<p>Поправочный коэффициент m: -12</p>", L"<p>Квадратичная шкала: нет</p>", L"<p>Период АЦП: 128 мс</p>"},
         {}},
        {"an alarm-free input shows self disconnection",
         [](korda42ntm& d) { d.inps()[1][11].set_alarm(true); },
         inputs,
         {L"<p>Отключен от сигнализации: да</p>\n<p>Задержка включения"},
         {}},
        {"a pwm output shows its kind only",
         [](korda42ntm&) {},
         outputs,
         {L" - активен</h3>\n<p>Вид канала: ШИМ</p>\n<h3>"},
         {}},
        {"a block output has the memory item and no forced switch-off",
         [](korda42ntm&) {},
         outputs,
         {L"<li>Блокировка с памятью: да</li>\n<p>Задержка срабатывания: 0 с</p>\n<p>Формула срабатывания: "},
         {}},
        {"an inactive calculated channel shows its caption line only",
         [](korda42ntm& d) { d.calcs()[0].set_enabled(false); },
         calcs,
         {L"<h3>Расчетный канал Р1 - неактивен</h3>\n<h3>"},
         {L"Формула: "}},
        {"a task point time of 1 h 5 min 7 s",
         [](korda42ntm& d) {
             calc_task t = d.calcs()[2].task();
             // Index 1 is the row numbered 2, and the parts of the time are padded to two digits:
             // 1, 5, 7 gives 01:05:07.
             t[1].time = {1, 5, 7};
             d.calcs()[2].set_task(t);
         },
         calcs,
         {L"<tr><td>2</td>\n<td>01:05:07</td>\n<td>90</td>\n</tr>", L"<li>Старт: Вход 14</li>"},
         {}},
        {"a trend on an output has no unit and a trend on a contact input no limits",
         [](korda42ntm& d) {
             d.trends()[1].set_enabled(true);
             d.trends()[1].set_chan(30);
             // A unit is set on purpose: the expected text goes from the channel straight to the
             // next paragraph, which shows that the unit is left out for an output.
             d.trends()[1].set_eu(3);
             d.trends()[2].set_enabled(true);
             // Channels count from zero, so 23 is "Вход 24".
             d.trends()[2].set_chan(23);
         },
         trends,
         {L"<h3>Тренд 2 \"Тренд 2\" - активен</h3>\n<p>Канал: Выход W01</p>\n<p>Дискретность:",
          L"<h3>Тренд 3 \"Тренд 3\" - активен</h3>\n<p>Канал: Вход 24</p>\n<p>Дискретность:"},
         {}},
        {"a cascade writes its external loop under the inner one and nothing of its own",
         [](korda42ntm&) {},
         regulators,
         {L"<h4>Внешний контур</h4>\n<p>Вид регулятора: ПИ</p>", L"<h3>Регулятор 2 - активен</h3>",
          L"<h3>Регулятор 4 - активен</h3>", L"<p>Переменная: Вход 03</p>\n<p>Tфильтрации: 4 с</p>",
          L"<p>Переменная: Вход 05</p>\n<p>Задание: Ручное</p>\n<p>Tфильтрации: 2 с</p>\n<p>Активная группа"},
         {L"<h3>Регулятор 3"}},
        {"a pulse loop on a position actuator names its limit switches and outputs",
         [](korda42ntm& d) {
             d.regs()[1].set_valve(regulator_valve_definition::diff);
             d.regs()[1].set_lim1(3);
             // With no channel the line of the lower limit switch stays, with an empty value.
             d.regs()[1].set_lim2(regulator::NO_CHAN);
             // Here 31 is "Выход W01", while a trend names the same output by 30, so the two
             // numbers can't be exchanged.
             d.regs()[1].set_out1(31);
         },
         regulators,
         {L"<h4>Настройки контура с РИМ</h4>\n<p>Выход+: Выход W01</p>", L"<p>Верхний концевик: Вход 04</p>",
          L"<p>Нижний концевик: </p>"},
         {L"<p>Выход: Выход W01"}},
        {"a simple loop following a function names the channel in the same paragraph",
         [](korda42ntm& d) { d.regs()[1].set_task_chan(7); },
         regulators,
         {L"<p>Задание: ФункцияКанал: 7</p>"},
         {}},
        {"a manual task has no channel and the active group is at most the second",
         [](korda42ntm& d) {
             d.regs()[1].set_task(regulator_task_definition::manual);
             // The number 5 is above the range shown, and the report gives 2.
             d.regs()[1].set_cgroup_num(5);
         },
         regulators,
         {L"<p>Задание: Ручное</p>", L"<p>Активная группа коэффициентов: 2</p>"},
         {L"Задание: РучноеКанал"}},
        {"a disabled cyclogram is one line",
         [](korda42ntm& d) { d.cycle().set_enabled(false); },
         cycle,
         {L"<p>Циклограмма неактивна</p>\n"},
         {L"<h3>", L"Архив"}},
        {"a disabled stage shows its heading only and an infinite one says so",
         [](korda42ntm& d) {
             d.cycle()[1].set_infinite(true);
             d.cycle()[2].set_enabled(false);
         },
         cycle,
         {L"<p>Длительность стадии: бесконечно</p>", L" - отключена</h3>\n<h3>"},
         {}},
        {"a map without active points has no table",
         [](korda42ntm& d) {
             for (unsigned k = 0; k < 4; ++k)
                 d.cycle()[1].maps()[1][k].active = false;
             // The table header must be absent from the whole cyclogram section, so the active
             // point of another map is switched off as well; its table would bring the header
             // back.
             d.cycle()[1].maps()[4][1].active = false;
         },
         cycle,
         {L"<h4>Параметр 2</h4>\n<p>Канал: Выход W01</p>\n<h4>"},
         {L"<th>Действие</th>"}},
    };
    for (section_case const& c : cases) {
        // Names the case in the message of any check that fails below.
        SCOPED_TRACE(c.what);
        // A new document for each case keeps one change from leaking into the next.
        korda42ntm d = rich_config();
        c.change(d);
        // The unit is taken after the change, from the very document that is reported.
        std::string const s = report_of(d, c.part(d));
        for (auto const& w : c.shown)
            EXPECT_TRUE(contains(s, w)) << utf8(w);
        for (auto const& w : c.absent)
            EXPECT_FALSE(contains(s, w)) << utf8(w);
    }
}

} // namespace

} // namespace report_test
} // namespace k42_test
