// Report sections of commands, cyclogram, regulators, trends, trend groups and mimic schemes.
#include "fixture.hpp"

#include "report/control_sections.hpp"
#include "report/general_sections.hpp"
#include "report/mimic_section.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace report_test {

using namespace fixture;
using K = msch_element_definition;

namespace {

// Runs an exporter against a string stream and returns everything it wrote. The exporters take a
// std::ostream, so each test wraps its call in a lambda and compares the resulting narrow string
// with literals in this source.
std::string text(std::function<void(std::ostream&)> const& write)
{
    std::ostringstream out;
    write(out);
    return out.str();
}

// Counts occurrences by restarting the search one character after each hit, so overlapping matches
// count separately. A prefix such as "<p" therefore counts plain and styled paragraphs alike,
// while "<h3>" counts headings with exactly that tag.
std::size_t count(std::string const& s, std::string const& what)
{
    std::size_t n = 0;
    for (auto p = s.find(what); p != std::string::npos; p = s.find(what, p + 1))
        ++n;
    return n;
}

::testing::AssertionResult has(std::string const& s, std::string const& what)
{
    // Returning an AssertionResult instead of bool lets a failed check print the whole generated
    // text. EXPECT_TRUE on a plain bool would report just the expression.
    if (s.find(what) != std::string::npos)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "in:\n" << s;
}

} // namespace

// A disabled command still takes its place in the list, so the numbers in the report match the
// positions in cmds_.
TEST(command_report, disabled_commands_show_their_heading_only_and_all_200_are_listed)
{
    dev d;
    // Index 4 becomes "с005": the heading shows the index plus one, padded to three digits. The
    // name is quoted when set, and neither quotes nor an extra space appear for the unnamed
    // command after it.
    d.cmds_[4].set_pos(L"Start 1");
    std::string const all = text([&](std::ostream& o) { export_commands(o, d); });
    EXPECT_EQ(count(all, "<h3>"), 200u);
    // The search text has no closing bracket, so it also catches "<p style=...". Zero hits prove
    // that no body of any form follows a disabled heading.
    EXPECT_EQ(count(all, "<p"), 0u);
    EXPECT_TRUE(has(all, "<h3>Команда с005 \"Start 1\" - неактивен</h3>\n<h3>Команда с006 - неактивен</h3>\n"));
}

// Compares the full output, so the order of rows, the line breaks and the nesting all matter. Each
// styled block opens with its own paragraph tag and is closed by a bare "</p>" line, and the last
// such line closes the whole command.
TEST(command_report, a_timed_set_point_command_writes_its_whole_block)
{
    dev d;
    command& c = d.cmds_[0];
    c.set_enabled(true);
    c.set_event_arch(true);
    c.set_delay(2.5f);
    // The next command is held as the number to display: 7 prints as "007" with nothing added. The
    // test below shows that a command with no next one set prints "Нет".
    c.set_next_cmd(7);
    c.set_timed(true);
    c.set_start({8, 5, 0});
    // std::bitset reads its string from the right, so the last character is bit 0, which is
    // Monday. "1000101" sets bits 0, 2 and 6, giving Пн, Ср, Вс.
    c.set_days(std::bitset<7>("1000101")); // Monday, Wednesday, Sunday
    c.set_cause_type(cmd_cause_type_definition::chanon);
    // Channel numbers in commands count from zero across all kinds of channel: 0 is printed as I01
    // and 10 as Д01. Regulators count their main channel from one, so the same number means
    // different channels in the two places.
    c.set_cs_chan(10);
    c.set_lim(limit_definition::L, true);
    // The HS limit appears in the report under the label "V+", the last of the eight list items.
    // Limits that were not set are still listed, as "отключена".
    c.set_lim(limit_definition::HS, true);
    c.set_event_type(cmd_event_type_definition::screen);
    c.set_detail_scr_type(cmd_detail_scr_definition::totrend);
    // The meaning of this number depends on the event type. For a screen event it is printed
    // unchanged, while for inputs, outputs and cyclogram stages it is an index counted from zero.
    c.set_ev_num(2);
    EXPECT_EQ(text([&](std::ostream& o) { export_command(o, c); }),
              "<h3>Команда с001 - активен</h3>\n"
              "<p style='margin-left: 1em;'><p>Архивировать события: да</p>\n"
              "<p>Задержка включения: 2.5 с</p>\n"
              "<p>Следующая команда: Команда: 007 </p>\n"
              "<h4>Условие запуска</h4>\n"
              "<p style='margin-left: 1em;'><p>Запуск при инициализации: нет</p>\n"
              "<p>Запуск по времени: в 08:05:00 по Пн, Ср, Вс</p>\n"
              "<p>Событие: Срабатывание</p>\n"
              "<p>Канал: Вход Д01</p>\n"
              "<p>Уставки</p>\n"
              "<ul><li>LL: отключена</li>\n<li>L: включена</li>\n<li>LT: отключена</li>\n<li>HT: отключена</li>\n"
              "<li>H: отключена</li>\n<li>HH: отключена</li>\n<li>V-: отключена</li>\n<li>V+: включена</li>\n</ul>\n"
              "<p>Недостоверное значение: нет</p>\n"
              "</p>\n"
              "<h4>Действие</h4>\n"
              "<p style='margin-left: 1em;'><p>Тип операции: Интерфейс</p>\n"
              "<p>Действие: Перейти в тренды</p>\n"
              "<p>Номер экрана: 2</p>\n"
              "</p>\n"
              "</p>\n");
}

// Rows that make no sense for the chosen cause must vanish altogether instead of being printed
// empty, hence the negative checks on the channel, the set points and the clock.
TEST(command_report, start_conditions_without_a_channel_or_clock)
{
    command c;
    c.set_enabled(true);
    c.set_cause_type(cmd_cause_type_definition::poweron);
    // The same string is reused after the command is changed further, so the later checks build on
    // the power-on cause set here.
    std::string s = text([&](std::ostream& o) { export_command(o, c); });
    EXPECT_TRUE(has(s, "<p>Событие: Включения питания</p>\n</p>\n"));
    EXPECT_FALSE(has(s, "Канал:"));
    EXPECT_FALSE(has(s, "Уставки"));
    EXPECT_FALSE(has(s, "Запуск по времени"));
    EXPECT_TRUE(has(s, "<p>Следующая команда: Нет</p>"));

    c.set_timed(true);
    // With the timer on and no weekday chosen the row is still written. The day list is simply
    // empty, which leaves "по " with its trailing space, and the start time stays at 00:00:00.
    c.set_days({});
    s = text([&](std::ostream& o) { export_command(o, c); });
    EXPECT_TRUE(has(s, "<p>Запуск по времени: в 00:00:00 по </p>"));
}

// Table-driven check of the action block: each case configures a new command and gives the exact
// rows expected. A new event type or detail needs an entry here that covers which extra rows it
// brings.
TEST(command_report, action_rows_by_event_and_detail)
{
    using E = cmd_event_type_definition;
    // One case: a label shown on failure, a function that configures an already enabled command,
    // and the rows expected inside the action block without its closing tags.
    struct row_case {
        char const* what;
        std::function<void(command&)> set;
        std::string rows;
    };
    std::vector<row_case> const cases{
        {"none", [](command&) {}, "<p>Тип операции: Нет</p>\n"},
        {"input, set point on",
         [](command& c) {
             c.set_event_type(E::input);
             c.set_detail_inp_type(cmd_detail_inp_definition::limon);
             // Index 31 gives Р2, since calculated channels begin at 30 when counting from zero.
             c.set_ev_num(31);
             c.set_inp_lim(limit_definition::HH);
         },
         "<p>Тип операции: Канал</p>\n<p>Действие: Включить уставку</p>\n<p>Канал: Расчетный канал Р2</p>\n"
         "<p>Уставка: HH</p>\n"},
        {"input, set point value from a channel",
         [](command& c) {
             c.set_event_type(E::input);
             c.set_detail_inp_type(cmd_detail_inp_definition::limval);
             // Index 0 is a real channel, I01, and not a mark for "none". The set point itself is
             // left alone, so the row shows LL.
             c.set_ev_num(0);
             // The value source decides the last row: a channel source prints "Устанавливаемое
             // значение" with a channel name, and a constant prints "Устанавливаемая константа"
             // with the number. Index 46 is the external channel В01.
             c.set_value_source(cmd_value_source_definition::chan);
             c.set_value_chan(46);
         },
         "<p>Тип операции: Канал</p>\n<p>Действие: Задать значение уставки</p>\n<p>Канал: Вход I01</p>\n"
         "<p>Уставка: LL</p>\n<p>Источник значения: Канал </p>\n<p>Устанавливаемое значение: Внешний канал В01 </p>\n"},
        {"input, channel value from a constant",
         [](command& c) {
             c.set_event_type(E::input);
             c.set_detail_inp_type(cmd_detail_inp_definition::setval);
             // Setting a channel value has no set point row, unlike the two input cases above. The
             // source is not chosen here and is reported as a constant.
             c.set_ev_value(12.25f);
         },
         "<p>Тип операции: Канал</p>\n<p>Действие: Задать значение канала</p>\n<p>Канал: Вход I01</p>\n"
         "<p>Источник значения: Константа </p>\n<p>Устанавливаемая константа: 12.25 </p>\n"},
        {"output",
         [](command& c) {
             c.set_event_type(E::output);
             c.set_detail_out_type(cmd_detail_out_definition::invert);
             // Outputs begin at index 54, so 55 is the second one, W02.
             c.set_ev_num(55);
         },
         "<p>Тип операции: Выход</p>\n<p>Действие: Инвертировать</p>\n<p>Канал: Выход W02</p>\n"},
        {"cyclogram",
         [](command& c) {
             c.set_event_type(E::cycle);
             c.set_detail_cycl_type(cmd_detail_cycl_definition::stop_stage);
             // Stages are counted from zero in this field: 3 prints as "Стадия4", without a space
             // before the number.
             c.set_ev_num(3);
         },
         "<p>Тип операции: Циклограмма</p>\n<p>Действие: Остановить стадию</p>\n<p>Стадия: Стадия4</p>\n"},
        {"regulator mode",
         [](command& c) {
             c.set_event_type(E::cont);
             c.set_detail_cont_type(cmd_detail_cont_definition::ban_mode);
             c.set_cont_mode_type(cmd_cont_mode_definition::mode_k_p);
         },
         "<p>Тип операции: Регулятор</p>\n<p>Действие: Запретить режим</p>\n<p>Режим: К/П</p>\n"},
        {"regulator coefficient",
         [](command& c) {
             c.set_event_type(E::cont);
             c.set_detail_cont_type(cmd_detail_cont_definition::set_coeff);
             // A coefficient needs both the loop and the coefficient name, then the value source.
             // The mode case above needs neither, so its rows end with the mode.
             c.set_cont_loop_type(cmd_cont_loop_definition::ext_loop);
             c.set_cont_coeff_type(cmd_cont_coeff_definition::td_);
             c.set_ev_value(0.5f);
         },
         "<p>Тип операции: Регулятор</p>\n<p>Действие: Установить значение коэффициента</p>\n<p>Контур: Внешний</p>\n"
         "<p>Коэффициент: Тд</p>\n<p>Источник значения: Константа </p>\n<p>Устанавливаемая константа: 0.5 </p>\n"},
        {"regulator valve",
         [](command& c) {
             c.set_event_type(E::cont);
             // No value is set, so the constant prints as 0. The row is written even for zero.
             c.set_detail_cont_type(cmd_detail_cont_definition::set_clap);
         },
         "<p>Тип операции: Регулятор</p>\n<p>Действие: Установить значение клапана</p>\n"
         "<p>Источник значения: Константа </p>\n<p>Устанавливаемая константа: 0 </p>\n"},
        {"programme setter",
         [](command& c) {
             c.set_event_type(E::cont);
             c.set_detail_cont_type(cmd_detail_cont_definition::set_ptask);
             // Channel index 120 is not a physical input or output here: it is printed as the
             // cyclogram.
             c.set_ev_num(120);
         },
         "<p>Тип операции: Регулятор</p>\n<p>Действие: Установить программный задатчик</p>\n"
         "<p>Программный задатчик: Циклограмма</p>\n"},
        {"coefficient group",
         [](command& c) {
             c.set_event_type(E::cont);
             c.set_detail_cont_type(cmd_detail_cont_definition::set_group);
             // Group index 1 prints as 2. The loop is not set and comes out as the inner one.
             c.set_cgroup(1);
         },
         "<p>Тип операции: Регулятор</p>\n<p>Действие: Установить группу коэффициентов</p>\n<p>Контур: Внутренний</p>\n"
         "<p>Группа коэффициентов: 2</p>\n"},
    };
    for (auto const& k : cases) {
        // A new command for each case keeps settings from leaking between cases, for example a
        // value source left over from an earlier one.
        command c;
        c.set_enabled(true);
        k.set(c);
        std::string const s = text([&](std::ostream& o) { export_command(o, c); });
        // The rows are compared from just after this marker to the end of the text, so an
        // unexpected extra row fails the case as surely as a missing one.
        std::string const marker = "<h4>Действие</h4>\n<p style='margin-left: 1em;'>";
        auto const from = s.find(marker);
        // Must be fatal: with npos, adding the marker length would wrap round and substr would
        // take an unrelated piece of the text.
        ASSERT_NE(from, std::string::npos) << k.what;
        // The two closing tags end the action block and then the enclosing command block.
        EXPECT_EQ(s.substr(from + marker.size()), k.rows + "</p>\n</p>\n") << k.what;
    }
}

// Covers three forms of a stage: disabled (heading only), finite with a table of points, and
// unlimited without points.
TEST(cyclogram_report, stages_with_and_without_points)
{
    dev d;
    stage& s = d.cycle_[1];
    s.set_enabled(true);
    s.set_pos(L"Нагрев");
    s.set_duration({1, 2, 3});
    s.set_step_count(4);
    // Like the next command, the next stage is held as a displayed number: 3 prints as 3. The
    // stage itself sits at index 1 and is headed "Стадия 2".
    s.set_next(3);
    // The points have to be created before they are filled in below.
    s.resize(3);
    // The type of a point decides which cell is filled: a timed point shows its time and leaves
    // the output cell empty, an event point does the reverse. Empty cells are still written so
    // that the columns stay aligned.
    s[0].type = event_point_type_definition::time;
    s[0].time = {0, 10, 0};
    s[0].command_num = 12;
    s[1].type = event_point_type_definition::event;
    // Both numbers name an output: 0 prints as W01 and 60 as W07. The second agrees with the
    // channel numbering, where W01 is 54 and 60 - 54 + 1 = 7. No command is set for these points,
    // so that cell says "Нет".
    s[1].out_num = 0;
    s[2].type = event_point_type_definition::event;
    s[2].out_num = 60;
    d.cycle_[2].set_enabled(true);
    // For this stage the report leaves out duration, repeats and next stage, and goes straight on
    // to the points.
    d.cycle_[2].set_infinite(true);
    std::string const all = text([&](std::ostream& o) { export_cycle(o, d); });
    EXPECT_EQ(count(all, "<h3>"), 20u);
    // The name field sits between fixed spaces, so an unnamed stage shows three spaces before the
    // dash. Editing this literal to a single space would break the match.
    EXPECT_TRUE(has(all, "<h3>Стадия 1   - отключена</h3>\n<h3>Стадия 2  Нагрев - включена</h3>\n"));
    EXPECT_TRUE(
        has(all,
            "<h3>Стадия 2  Нагрев - включена</h3>\n"
            "<p style='margin-left: 1em;'><p>Архивировать: нет</p>\n"
            "<p>Неограниченная длительность: нет</p>\n"
            "<p>Длительность: 01:02:03</p>\n"
            "<p>Количество повторений: 4</p>\n"
            "<p>Следующая стадия: Стадия: 3 </p>\n"
            "<h4>Точки</h4>\n"
            "<table .bord><tr><th>№</th>\n<th>Тип</th>\n<th>Время</th>\n<th>Выход</th>\n<th>Команда</th>\n</tr>\n"
            "<tr><td>1</td>\n<td>Временная</td>\n<td>00:10:00</td>\n<td></td>\n<td>Команда: 012 </td>\n</tr>\n"
            "<tr><td>2</td>\n<td>Событийная</td>\n<td></td>\n<td>Выход W01</td>\n<td>Нет</td>\n</tr>\n"
            "<tr><td>3</td>\n<td>Событийная</td>\n<td></td>\n<td>Выход W07</td>\n<td>Нет</td>\n</tr>\n"
            "</table>\n</p>\n"));
    // A stage without points gets one "нет" row in place of the heading and table.
    EXPECT_TRUE(has(all,
                    "<h3>Стадия 3   - включена</h3>\n"
                    "<p style='margin-left: 1em;'><p>Архивировать: нет</p>\n"
                    "<p>Неограниченная длительность: да</p>\n"
                    "<p>Точки : нет</p>\n</p>\n"));
}

namespace {

// Shortens the repeated regulator exports below. The whole device is passed because some schemes
// take their second loop from another regulator entry.
std::string regulator_text(dev const& d)
{
    return text([&](std::ostream& o) { export_regulators(o, d); });
}

} // namespace

// Full comparison for the simple scheme with a current output, the base from which the next test
// departs one setting at a time.
TEST(regulator_report, a_simple_current_loop_writes_every_block_and_ends_without_algorithm)
{
    dev d;
    // Before anything is enabled the section is a single line. The second entry of regs_ gets no
    // heading of its own.
    EXPECT_EQ(regulator_text(d), "<h3>Регулятор 1 - неактивен</h3>\n");
    regulator& r = d.regs_[0];
    r.set_enabled(true);
    // Regulator channels and outputs count from one here: 1 is I01 and 55 is W01. In command
    // actions the same numbers would mean I02 and W02.
    r.set_chan(1);
    r.set_out(55);
    // The minimum is printed although limiting of the task is off. The inner loop shows both
    // bounds either way, while the second loop hides them, as the next test checks.
    r.set_min_task(-5.5f);
    EXPECT_EQ(regulator_text(d),
              "<h3>Регулятор 1 - активен</h3>\n"
              "<p>Вид схемы регулирования: Простой </p>\n"
              "<p>Дискретность трендов контура: 0,5 с </p>\n"
              "<h4>Параметры выхода</h4>\n"
              "<p style='margin-left: 1em;'><p>Тип выхода: Токовый </p>\n"
              "<p>Выход: Выход W01</p>\n"
              "</p>\n"
              "<h4>Параметры клапана</h4>\n"
              "<p style='margin-left: 1em;'><p>Вид клапана: Открывающий</p>\n"
              "<p>Индикация клапана: Процент открытия</p>\n"
              "</p>\n"
              "<h4>Внутренний контур</h4>\n"
              "<p style='margin-left: 1em;'><p>Переменная: Вход I01</p>\n"
              "<p>Время фильтрации: 0 с</p>\n"
              "<p>Запретить режим автомат: нет</p>\n"
              "<p>Восстанавливать автоматический режим: да</p>\n"
              "<h4>Параметры управляющего воздействия</h4>\n"
              "<p style='margin-left: 1em;'><p>Umin: 0 % ; Umax: 100 %</p>\n"
              "</p>\n"
              "<h4>Параметры задания</h4>\n"
              "<p style='margin-left: 1em;'><p>Сохранять задание в режиме автомат: нет</p>\n"
              "<p>Список значений ручного задания: нет</p>\n"
              "<p>Канал функции задания: Вход I01</p>\n"
              "<p>Ограничить значение задания: нет</p>\n"
              "<p>Минимальное значение: -5.5</p>\n"
              "<p>Максимальное значение: 0</p>\n"
              "<p>Ограничивать скорость изменения: нет</p>\n"
              "<p>Максимальная скорость изменения за секунду: 1</p>\n"
              "<p>Точность ручного значения задания: Максимальная</p>\n"
              "<p>Активная группа коэффициентов: 1</p>\n"
              "<p>Группа коээфициентов 1: Ко = 1; Кп = 1; Ти = 10 c; Тд = 0 с</p>\n"
              "<p>Группа коээфициентов 2: Ко = 1; Кп = 1; Ти = 10 c; Тд = 0 с</p>\n"
              "</p>\n"
              "</p>\n"
              "<h4>Специальный алгоритм - Нет</h4>\n");
}

// One pair of regulators is changed step by step, and earlier settings stay in force. The order of
// the steps therefore matters when inserting a new one.
TEST(regulator_report, outputs_schemes_and_algorithms)
{
    dev d;
    regulator& r = d.regs_[0];
    // The second entry supplies the outer loop in the cascade scheme and the task settings in the
    // ratio and indirect schemes. It is not enabled: the report reads it because of the scheme
    // chosen in the first entry.
    regulator& g = d.regs_[1];
    r.set_enabled(true);

    // This output type has two outputs, "+" and "-", in place of a single one, and adds the block
    // for valve travel. The valve section then shows the control method instead of the valve kind
    // and indication.
    r.set_out_type(regulator_out_type_definition::rim);
    r.set_out1(56);
    r.set_out2(57);
    r.set_pos_chan(2);
    std::string s = regulator_text(d);
    EXPECT_TRUE(
        has(s,
            "<p>Выход+: Выход W02</p>\n<p>Выход-: Выход W03</p>\n<h4>Дискретный выход</h4>\n"
            "<p style='margin-left: 1em;'><p>Период включения, с: 10</p>\n"
            "<p>Минимальное время включения, %: 0</p>\n<p>Максимальное время включения, %: 100</p>\n</p>\n"
            "<h4>РИМ</h4>\n<p style='margin-left: 1em;'><p>Время хода клапана, с: 30</p>\n"
            "<p>Положение клапана: Вход I02</p>\n<p>Верхний концевик: нет</p>\n<p>Нижний концевик: нет</p>\n"
            "<p>Стоп: нет</p>\n<p>Время стопа, с: 0.1</p>\n</p>\n</p>\n"
            "<h4>Параметры клапана</h4>\n<p style='margin-left: 1em;'><p>Управление клапаном: Ручное</p>\n</p>\n"));

    // Pulse output keeps the discrete timing block but drops the valve travel block. It reads the
    // single output, which was not set, so "нет" is printed although the "+" and "-" outputs still
    // hold 56 and 57.
    r.set_out_type(regulator_out_type_definition::pwm);
    s = regulator_text(d);
    EXPECT_TRUE(has(s, "<p>Выход: нет</p>\n<h4>Дискретный выход</h4>\n"));
    EXPECT_FALSE(has(s, "РИМ"));

    r.set_schema(schema_type_definition::cascad);
    g.set_chan(3);
    // A filter time different from the inner loop's proves that the value comes from the second
    // regulator.
    g.set_Tf(4);
    s = regulator_text(d);
    auto const outer = s.find("<h4>Внешний контур</h4>\n");
    ASSERT_NE(outer, std::string::npos);
    // Cutting the text at the outer heading keeps the inner loop from satisfying or spoiling the
    // checks below, since both loops share many row names.
    std::string const loop = s.substr(outer);
    EXPECT_TRUE(has(loop, "<p>Переменная: Вход I03</p>\n<p>Время фильтрации: 4 с</p>\n<h4>Параметры управляющего"));
    // The outer loop has no rows for keeping the task in automatic mode or for a task function
    // channel; both belong to the inner loop.
    EXPECT_FALSE(has(loop, "Сохранять задание"));
    EXPECT_FALSE(has(loop, "Канал функции задания"));
    // The coefficient groups of the outer loop end with Ти, whereas the inner loop also lists Тд.
    EXPECT_TRUE(has(loop, "<p>Группа коээфициентов 2: Ко = 1; Кп = 1; Ти = 10 c</p>\n</p>\n</p>\n"));
    std::string const end = "Ти = 10 c</p>\n</p>\n</p>\n";
    // The cascade report has to finish with the outer loop, so there is no special algorithm
    // section, not even its "Нет" form.
    EXPECT_EQ(s.substr(s.size() - end.size()), end);
    EXPECT_FALSE(has(s, "Специальный алгоритм"));

    r.set_schema(schema_type_definition::ratio);
    // Counted from zero, unlike the regulator's own channel: 5 prints as I06.
    r.set_ratio_chan(5);
    // This choice puts variable 2 in the denominator, giving "Переменная 1 / Переменная 2".
    r.set_ratio_reversed(ratio_rever_definition::denom);
    // Counted from one: 31 is Р1, whereas the command case with 31 gave Р2.
    g.set_hand_chan(31);
    // With limiting on, the two bounds are written in this block. Only the upper one was set, so
    // the lower one shows 0.
    g.set_restrict_task(true);
    g.set_max_task(99.5f);
    s = regulator_text(d);
    EXPECT_TRUE(has(s,
                    "<h4>Параметры косвенного задания / соотношения</h4>\n"
                    "<p style='margin-left: 1em;'><p>Переменная 2: Вход I06</p>\n"
                    "<p>Формула: Переменная 1 / Переменная 2</p>\n"
                    "<h4>Параметры задания</h4>\n"
                    "<p style='margin-left: 1em;'><p>Список значений ручного задания: Расчетный канал Р1</p>\n"
                    "<p>Ограничить значение задания: да</p>\n<p>Минимальное значение: 0</p>\n"
                    "<p>Максимальное значение: 99.5</p>\n"
                    "<p>Точность ручного значения задания: Максимальная</p>\n</p>\n</p>\n"));

    r.set_schema(schema_type_definition::indirect);
    // With limiting off, the bounds disappear here even though 99.5 is still stored, and the
    // precision row follows at once.
    g.set_restrict_task(false);
    s = regulator_text(d);
    EXPECT_TRUE(has(s, "<p>Канал прямого пересчета: Вход I02</p>\n<p>Канал косвенного пересчета: Вход I02</p>\n"));
    EXPECT_TRUE(has(s, "<p>Ограничить значение задания: нет</p>\n<p>Точность ручного"));

    r.set_schema(schema_type_definition::prog);
    r.set_alg(regulator_alg_definition::sa2);
    regulator::alg_coeff_group a;
    a.q = 0.25f;
    a.d = 3;
    // The "+" channel counts from one, so 55 is W01. The "-" channel is left unset and prints
    // "нет".
    a.ray_plus = 55;
    r.set_alg_coeff(a);
    s = regulator_text(d);
    // Comparing from the heading to the end of the text also checks that nothing follows the
    // algorithm. If the heading were absent, substr would throw and the test would fail.
    EXPECT_EQ(s.substr(s.find("<h4>Специальный алгоритм</h4>")),
              "<h4>Специальный алгоритм</h4>\n<p style='margin-left: 1em;'>"
              "<p>СА-2  Коэффициенты: q = 0.25 ; D = 3 ; Канал+ = Выход W01 ; Канал- = нет ;</p>\n</p>\n");
    // The first algorithm shares q and D with the second but ends with the maximum pulse instead
    // of the two channels. The stored "+" channel is left out of the text.
    r.set_alg(regulator_alg_definition::sa1);
    a.lev_lim = 40;
    // The group is handed over again after the change to the local copy. The text builder is then
    // called directly and returns a wide string, with no tags around it.
    r.set_alg_coeff(a);
    EXPECT_EQ(export_regulator_coeffs(r), L"СА-1  Коэффициенты: q = 0.25 ; D = 3 ; Максимальный импульс = 40 % ;");
}

// Contrasts a trend on an analog channel with one on a discrete channel, where storage limits and
// the storing algorithm do not apply.
TEST(trend_report, disabled_analog_and_discrete_trends)
{
    dev d;
    d.trends_[0].set_enabled(true);
    d.trends_[0].set_pos(L"P1");
    // Trend channels count from zero: 2 is I03 and, below, 10 is Д01.
    d.trends_[0].set_chan(2);
    d.trends_[0].set_sc(scale(-1, 2.5f));
    d.trends_[1].set_enabled(true);
    d.trends_[1].set_chan(10);
    // Makes the fixture report channel 10 as discrete. The exporter asks the device about this,
    // since the trend holds just the channel number.
    d.dsc.insert(10);
    std::string const s = text([&](std::ostream& o) { export_trends(o, d); });
    EXPECT_EQ(count(s, "<h3>"), trend_list::MAX_TRENDS);
    // The expected text stops before the algorithm's title, so rewording that title does not break
    // the test.
    EXPECT_TRUE(has(s,
                    "<h3>Тренд 1 \"P1\" - активен</h3>\n"
                    "<p>Канал: Вход I03</p>\n<p>Пределы запоминания: [-1 .. 2.5]</p>\n"
                    "<p>Дискретность: 0,5 с</p>\n<p>Длительность: 10 сут</p>\n"
                    "<p>Алгоритм запоминания значений: "));
    auto const second = s.find("<h3>Тренд 2");
    ASSERT_NE(second, std::string::npos);
    // Isolates the second trend so that the analog rows of the first cannot affect the negative
    // checks.
    std::string const dsc = s.substr(second, s.find("<h3>Тренд 3") - second);
    EXPECT_TRUE(has(dsc, "<p>Канал: Вход Д01</p>\n<p>Дискретность: 0,5 с</p>\n<p>Длительность: 10 сут</p>\n"));
    EXPECT_FALSE(has(dsc, "Пределы запоминания"));
    EXPECT_FALSE(has(dsc, "Алгоритм запоминания"));
    // A disabled trend still shows its stored name. That name is spelled with Latin look-alikes
    // for its first three letters, unlike the Cyrillic word in the heading, so retyping it would
    // break the comparison.
    EXPECT_TRUE(has(s, "<h3>Тренд 3 \"Tpeнд 3\" - неактивен</h3>\n<h3>Тренд 4"));
}

// Covers the text for no groups at all and the ways in which a row of a group can be filled.
TEST(trend_group_report, empty_list_and_group_rows)
{
    dev d;
    EXPECT_EQ(text([&](std::ostream& o) { export_trend_groups(o, d); }), "<p>Группы трендов отсутствуют</p>\n");
    d.groups_.resize(1);
    trend_group& g = d.groups_[0];
    g.set_pos(L"Boiler");
    g.set_offset(5);
    // Trend numbers in a group count from one, with 0 for none. The largest valid number points at
    // the last trend, trends_[7], and prints "№08 T8". One more than that is out of range and
    // prints "нет", just like 0.
    g[0] = trend_list::MAX_TRENDS;
    g[1] = 0;
    g[2] = trend_list::MAX_TRENDS + 1;
    g[3] = 1;
    // Colour 12 lies past the end of the palette, so its title is empty, but the cell is still
    // written. Rows without a trend keep their colour cell too.
    g.set_color(2, 12);
    g.set_color(3, 5);
    d.trends_[7].set_pos(L"T8");
    EXPECT_EQ(
        text([&](std::ostream& o) { export_trend_groups(o, d); }),
        "<h3>Группа трендов 1 \"Boiler\"</h3>\n"
        "<p>Сдвиг по вертикали: 5%</p>\n<p>Масштаб по вертикали: 100%</p>\n"
        "<p>Дискретность отображения: 0,5 с</p>\n"
        "<table .bord><tr><th>№</th>\n<th>Тренд</th>\n<th>Цвет</th>\n</tr>\n"
        "<tr><th>1</th>\n<td>№08 T8</td>\n<td style='text-align: left; padding: 5px;'>Цвет: Чёрный</td>\n</tr>\n"
        "<tr><th>2</th>\n<td>нет</td>\n<td style='text-align: left; padding: 5px;'>Цвет: Коричневый</td>\n</tr>\n"
        "<tr><th>3</th>\n<td>нет</td>\n<td style='text-align: left; padding: 5px;'>Цвет: </td>\n</tr>\n"
        "<tr><th>4</th>\n<td>№01 Tpeнд 1</td>\n<td style='text-align: left; padding: 5px;'>Цвет:   Пурпурный</td>\n"
        "</tr>\n</table>\n");
}

namespace {

// Builds an element with a kind and a channel and leaves the rest at its initial values. How the
// channel number is read depends on the kind.
msch_element element(K::value_type kind, unsigned chan = 1)
{
    msch_element e;
    e.set_type(kind);
    e.set_chan(chan);
    return e;
}

std::string element_text(dev const& d, msch_element const& e)
{
    return text([&](std::ostream& o) { export_msch_element(o, d, e); });
}

// The cell expected for each colour: a swatch of six non-breaking spaces followed by the code as
// text. White is the initial background and black the initial foreground in the tests below.
std::string const white = "<span style='background-color: #ffffff'>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</span> #ffffff";
std::string const black = "<span style='background-color: #000000'>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</span> #000000";

} // namespace

// Fixes the byte order of stored colours and what happens to a palette index that is too large.
TEST(msch_report, colour_cells)
{
    // Stored colours keep red in the lowest byte, the reverse of the HTML order. So 0x0000FF is
    // pure red, and 0x123456 is written as 56, 34, 12.
    EXPECT_EQ(color_cell(0x0000FF),
              L"<span style='background-color: #ff0000'>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</span> #ff0000");
    EXPECT_EQ(color_cell(0x123456),
              L"<span style='background-color: #563412'>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</span> #563412");
    EXPECT_EQ(palette_color_cell(1),
              L"<span style='background-color: #a07040'>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</span> #a07040");
    // The last palette index is 11; 12 falls back to black instead of reading past the table.
    EXPECT_EQ(palette_color_cell(12), color_cell(0));
}

// Checks the text for no schemes, a scheme left untouched, and one where a single slot of three is
// filled.
TEST(msch_report, schemes_and_their_slots)
{
    dev d;
    EXPECT_EQ(text([&](std::ostream& o) { export_mschs(o, d); }), "<p>Мнемосхемы отсутствуют</p>\n");
    d.mschs_.resize(2);
    msch& m = d.mschs_[1];
    // Names come from the user, so markup characters have to be escaped: "<2> & B" becomes
    // "&lt;2&gt; &amp; B".
    m.set_pos(L"Zone <2> & B");
    // Slots with no element kind produce nothing, yet they keep their place: the gauge in slot
    // index 2 is headed with number 3, and one "<h4>" is expected in total.
    m.resize(3);
    m[2] = element(K::gauge, 4);
    // Coordinates and sizes are right-aligned in five characters after the colon, so 5 takes four
    // leading spaces and 120 takes two.
    m[2].set_left(5);
    m[2].set_top(120);
    // An opaque element prints its background colour; a transparent one prints "прозрачный" or no
    // background row, depending on the kind.
    m[2].set_transparent(false);
    std::string const s = text([&](std::ostream& o) { export_mschs(o, d); });
    EXPECT_TRUE(has(s, "<h3>Мнемосхема 1</h3>\n<p>Фоновое изображение: нет</p>\n<p>Цвет фона: " + white
                           + "</p>\n<h3>Мнемосхема 2"));
    EXPECT_TRUE(has(s, "<h3>Мнемосхема 2 \"Zone &lt;2&gt; &amp; B\"</h3>\n"));
    EXPECT_EQ(count(s, "<h4>"), 1u);
    EXPECT_TRUE(has(s,
                    "<h4>Стрелочный индикатор 3</h4>\n<p style='margin-left: 1em;'><p>Канал: Вход I05</p>\n"
                    "<p>X:    5; Y:  120</p>\n<p>Ширина:   30; Высота:   20</p>\n"
                    "<p>Цвет: "
                        + black + "</p>\n<p>Фон : " + white + "</p>\n</p>\n"));
}

// The same channel field names different things by kind: a channel or regulator, a stage, or a
// command. The label of the first row changes with it.
TEST(msch_report, label_rows_by_kind)
{
    dev d;
    struct label_case {
        K::value_type kind;
        unsigned chan;
        char const* row;
    };
    // The numbers count from zero within their own range. For value elements 118 is the first
    // regulator, for control elements that is 0, stage 4 prints as 5, command 11 as с012, and 300
    // is beyond the channels and prints "нет".
    for (auto const& k : std::vector<label_case>{{K::value, 118, "<p>Канал / Контур: Регулятор 1</p>"},
                                                 {K::icon, 54, "<p>Канал / Контур: Выход W01</p>"},
                                                 {K::control, 0, "<p>Контур: Регулятор 1</p>"},
                                                 {K::cyclestage, 4, "<p>Стадия: Стадия 5</p>"},
                                                 {K::command, 11, "<p>Команда: Команда с012</p>"},
                                                 {K::stream, 300, "<p>Канал: нет</p>"}}) {
        std::string const s = element_text(d, element(k.kind, k.chan));
        // Including the start of the block and the following "X:" row proves that the label comes
        // first and is the sole row before the position.
        EXPECT_TRUE(has(s, "<p style='margin-left: 1em;'>" + std::string(k.row) + "\n<p>X:")) << s;
    }
}

// Whether a value may be edited depends on the channel it shows as well as on the element's own
// flag.
TEST(msch_report, value_elements_and_their_editing_rows)
{
    dev d;
    msch_element e = element(K::value, 31);
    // Font sizes are stored from zero, so 2 prints as 3.
    e.set_font(2);
    e.set_edit(true);
    d.scaled[31] = {0, 10};
    // The type entry for this calculated channel makes the editing rows appear; setting it to 0
    // further down removes them.
    d.calc_types[31] = 2;
    e.set_block_chan(60);
    std::string s = element_text(d, e);
    EXPECT_TRUE(has(s, "<p>Размер шрифта: 3</p>\n<p>Количество цифр: 7</p>\n<p>Цвет: " + black
                           + "</p>\n<p>Фон : прозрачный</p>\n<p>Редактировать: да</p>\n"
                             "<p>Запретить редактирование вводом значения: нет</p>\n"
                             "<p>Запретить редактирование кнопками +/-: нет</p>\n<p>Тип списка: "));
    EXPECT_TRUE(has(s, "<p>Блокировка редактирования: Выход W07</p>\n</p>\n"));

    // The edit flag of the element is still set, but this channel type cannot be edited, so even
    // the "Редактировать" row is absent.
    d.calc_types[31] = 0;
    s = element_text(d, e);
    EXPECT_FALSE(has(s, "Редактировать"));

    msch_element o = element(K::value, 56);
    // Output types are indexed by output, not by channel: channel 56 minus 54 gives index 2, the
    // third output.
    d.out_types[2] = 1;
    // When editing is possible but switched off, one "нет" row is written and the details,
    // blocking included, are left out.
    o.set_edit(false);
    s = element_text(d, o);
    EXPECT_FALSE(has(s, "Размер шрифта"));
    EXPECT_TRUE(has(s, "<p>Редактировать: нет</p>\n</p>\n"));
    // Turning editing on brings back the blocking row, which says "Нет" because no blocking
    // channel was set.
    o.set_edit(true);
    EXPECT_TRUE(has(element_text(d, o), "<p>Блокировка редактирования: Нет</p>\n"));
}

TEST(msch_report, trend_element_lines)
{
    dev d;
    msch_element e = element(K::trend);
    // Trend lines count channels from one, with 0 for an unused line: 1 is I01 and 55 is W01. The
    // channel passed to the element itself is not shown.
    e.tr().chans = {0, 1, 55, 0};
    // Colours are palette indexes: 11 is the last entry, and 12 falls back to black. Unused lines
    // print their colour as well.
    e.tr().colors = {0, 1, 11, 12};
    std::string const s = element_text(d, e);
    EXPECT_FALSE(has(s, "<p>Канал:"));
    EXPECT_TRUE(has(
        s, "<p>Канал 1: Нет</p>\n<p style='margin-left: 1em;'>Цвет: " + black + "</p>\n<p>Канал 2: Вход I01</p>\n"));
    EXPECT_TRUE(has(s,
                    "<p>Канал 3: Выход W01</p>\n<p style='margin-left: 1em;'>Цвет: <span style='background-color: "
                    "#906890'>"));
    EXPECT_TRUE(has(s, "<p>Канал 4: Нет</p>\n<p style='margin-left: 1em;'>Цвет: " + black + "</p>\n</p>\n"));
    EXPECT_TRUE(
        has(s, "<p>Тренды увеличенной толщины: нет</p>\n<p>Показывать легенду: да</p>\n<p>Дискретность: 0,5 с</p>\n"));
}

// Follows one button through three forms: editing a value, moving to a screen group, and a toggle.
TEST(msch_report, buttons)
{
    dev d;
    msch_element b = element(K::button);
    b.set_text(L"On");
    b.set_push_text(L"Off");
    b.set_edit(true);
    std::string s = element_text(d, b);
    // Stops before the title of the button style, so the wording of that title stays free to
    // change.
    EXPECT_TRUE(has(s, "<p>Размер шрифта: 1</p>\n<p>Прозрачность: да</p>\n<p>Внешний вид: "));
    EXPECT_TRUE(has(s,
                    "<p>Редактировать: да</p>\n<p>Кнопка перехода: нет</p>\n<p>Состояние норма</p>\n"
                    "<p style='margin-left: 1em;'><p>Цвет: "
                        + black
                        + "</p>\n<p>Текст: On</p>\n</p>\n"
                          "<p>Состояние сработано</p>\n<p style='margin-left: 1em;'><p>Цвет: "
                        + black + "</p>\n<p>Текст: Off</p>\n</p>\n<p>Блокировка редактирования: Нет</p>\n</p>\n"));
    // A transparent button has no background row in either state, where a value element would say
    // "прозрачный".
    EXPECT_FALSE(has(s, "Фон"));

    b.set_transparent(false);
    // A move button has a single state, so the triggered block goes away and the move mode and
    // group number come in. The background row appears because the button is now opaque.
    b.set_move_button(true);
    b.set_butt_move_num(3);
    b.set_edit(false);
    s = element_text(d, b);
    EXPECT_TRUE(has(s, "<p>Кнопка перехода: да</p>\n<p>Режим перехода: "));
    EXPECT_TRUE(has(s,
                    "<p>Номер группы перехода: 3</p>\n<p>Состояние норма</p>\n"
                    "<p style='margin-left: 1em;'><p>Цвет: "
                        + black + "</p>\n<p>Фон : " + white + "</p>\n<p>Текст: On</p>\n</p>\n</p>\n"));
    EXPECT_FALSE(has(s, "Состояние сработано"));

    // The move flag stays set, but this button type does not offer a move, so its rows are hidden.
    b.set_button_type(msch_button_type_definition::tumbler);
    s = element_text(d, b);
    EXPECT_FALSE(has(s, "Кнопка перехода"));
}

// Both kinds list one colour block per state: three for a command and four for a stage.
TEST(msch_report, state_entries_of_stage_and_command_elements)
{
    dev d;
    msch_element c = element(K::command);
    std::string s = element_text(d, c);
    // Including the tag and colon limits the count to the colour rows, one for each state.
    EXPECT_EQ(count(s, "<p>Цвет:"), 3u);
    EXPECT_TRUE(has(s, "<p>Обычное состояние</p>\n<p style='margin-left: 1em;'><p>Цвет: " + black
                           + "</p>\n</p>\n"
                             "<p>Идет обратный отсчет</p>\n"));
    EXPECT_TRUE(has(s, "<p>Неактивна</p>\n"));
    EXPECT_FALSE(has(s, "Фон"));

    msch_element st = element(K::cyclestage);
    st.set_transparent(false);
    s = element_text(d, st);
    EXPECT_EQ(count(s, "<p>Цвет:"), 4u);
    // Once the element is opaque, every one of the four state blocks must carry a background row.
    EXPECT_EQ(count(s, "<p>Фон : "), 4u);
    EXPECT_TRUE(has(s, "<p>Прозрачность: нет</p>\n<p>Разрешить управление: нет</p>\n<p>Неактивна</p>\n"));
    EXPECT_TRUE(has(s, "<p>На паузе</p>\n"));
}

// A formula lists the conditions that raise a banner entry. Which bits of lims are read, and under
// which names, depends on the kind of channel.
TEST(msch_report, banner_formulas_by_channel_kind)
{
    dev d;
    msch_element e = element(K::banner, 55);
    // For an output, bit 0 means "Сработал" and bit 1 "Не сработал", so 0b01 gives yes and no.
    e.bitems()[0].lims = 0b01;
    e.bitems()[0].is_break = true;
    d.scaled[2] = {0, 1};
    d.dsc.insert(55);
    EXPECT_EQ(banner_formula_text(d, e, 0), L" Сработал: да; Не сработал: нет; Обрыв: да;");
    // The break flag is still set, but the output is no longer marked as discrete, so the break
    // condition is not offered.
    d.dsc.erase(55);
    EXPECT_EQ(banner_formula_text(d, e, 0), L" Сработал: да; Не сработал: нет;");
    e.set_chan(10);
    // A discrete input reads the same two bits but words them as a set point being triggered or
    // not.
    d.dsc.insert(10);
    EXPECT_EQ(banner_formula_text(d, e, 0), L" Сработала уставка: да; Не сработала уставка: нет; Обрыв: да;");
    e.set_chan(2);
    // For an analog channel each bit is one limit in the order of the list: 0x81 sets bits 0 and
    // 7, that is LL and V+.
    e.bitems()[0].lims = 0x81;
    EXPECT_EQ(banner_formula_text(d, e, 0),
              L" LL: да; L: нет; LT: нет; HT: нет; H: нет; HH: нет; V-: нет; V+: да; Обрыв: да;");
    // Channel 3 has no scale in the fixture, so the break condition is left out; channel 2 was
    // given one above.
    e.set_chan(3);
    EXPECT_EQ(banner_formula_text(d, e, 0), L" LL: да; L: нет; LT: нет; HT: нет; H: нет; HH: нет; V-: нет; V+: да;");

    // The message is user text placed into markup, so its tags have to come out escaped.
    e.bitems()[1].text1 = L"<b>Авария</b>";
    std::string const s = element_text(d, e);
    // All four priorities are written, whether or not they have been filled in.
    EXPECT_EQ(count(s, "приоритет</p>\n<p style='margin-left: 1em;'>"), 4u);
    EXPECT_TRUE(has(s, "<p>Сообщение (строка 1): &lt;b&gt;Авария&lt;/b&gt;</p>\n"));
    EXPECT_TRUE(has(s, "<p>I приоритет</p>\n<p style='margin-left: 1em;'><p>Цвет: " + black
                           + "</p>\n<p>Фон : прозрачный</p>\n"
                             "<p>Размер шрифта: 1</p>\n"));
}

// Short checks for kinds without a test of their own. Where a row ends in "</p>" followed by a
// second "</p>", it also proves that nothing follows it in the element.
TEST(msch_report, rows_of_the_remaining_kinds)
{
    dev d;
    struct kind_case {
        K::value_type kind;
        std::vector<std::string> rows;
    };
    std::vector<kind_case> const cases{
        {K::icon, {"<p>Символ: </p>\n</p>\n"}},
        {K::bar, {"<p>Направление: Вверх</p>\n<p>Показывать срабатывание уставок цветом: нет</p>\n</p>\n"}},
        {K::stream, {"<p>Направление: Вверх</p>\n<p>Анимировать: Нормальный</p>\n</p>\n"}},
        {K::control, {"<p>Размер шрифта: 1</p>\n", "<p>Разрешить управление: нет</p>\n</p>\n"}},
        {K::status, {"<p>Вид интерфейса: Обычный</p>\n</p>\n"}},
        {K::complex_bar, {"<p>Цвет легенды: " + black + "</p>\n<p>Направление: Горизонтальный</p>\n</p>\n"}},
        {K::chan_param, {"<p>Тип параметра: "}},
    };
    for (auto const& k : cases) {
        std::string const s = element_text(d, element(k.kind));
        // Each row is searched for separately, so several rows in one case say nothing about their
        // order.
        for (auto const& r : k.rows)
            EXPECT_TRUE(has(s, r)) << s;
    }
    msch_element i = element(K::icon, 56);
    // An icon shows a single character: of "Ж!" just "Ж" is printed. The rows for valve kind and
    // direction come from the icon type set next.
    i.set_text(L"Ж!");
    i.set_icon(msch_icon_definition::valve);
    std::string const s = element_text(d, i);
    EXPECT_TRUE(has(s,
                    "<p>Символ: Ж</p>\n<p>Вид: Клапан</p>\n<p>Направление: Вверх</p>\n<p>Отображать: Нормальный</p>\n"
                    "<p>Тип клапана: Нормально открытый</p>\n</p>\n"));
}

// The start of a shift is stored in steps of ten minutes with 72 as midnight. So 80 is 8 steps
// late, +01:20, and 0 is 720 minutes early, -12:00.
TEST(general_report, shift_start_forms)
{
    struct shift_case {
        int stored;
        wchar_t const* text;
    };
    // Zero shift has a space where the sign would be, keeping the width equal. For 71 the hours
    // are 0, so the minus has to come from the whole value and not from the hours. A negative
    // stored value works too: -6 is 78 steps early, -13:00.
    for (auto const& k : std::vector<shift_case>{
             {72, L" 00:00"}, {0, L"-12:00"}, {144, L"+12:00"}, {71, L"-00:10"}, {80, L"+01:20"}, {-6, L"-13:00"}})
        EXPECT_EQ(shift_start_str(k.stored), k.text) << k.stored;
}

// Besides the two channels, all values are those the fixture starts with, so a changed initial
// setting shows up here.
TEST(general_report, default_settings_and_doubled_signals)
{
    dev d;
    // Counted from one, with 0 for none: 11 is Д01, while the sound channel set to 0 prints "нет".
    d.gen_.set_ack_chan(11);
    d.gen_.set_sound_chan(0);
    EXPECT_EQ(text([&](std::ostream& o) { export_general(o, d, d.gen()); }),
              "<h2>Смена</h2>\n"
              "<p>Время начала смены:  00:00</p>\n"
              "<p>Продолжительность смены: 8 часов</p>\n"
              "<h2>Индикатор</h2>\n"
              "<p>Яркость: 12</p>\n"
              "<p>Время отключения подсветки: 60 мин</p>\n"
              "<h2>Дублирование средств сигнализации</h2>\n"
              "<p>Кнопка квитирования: Вход Д01</p>\n"
              "<p>Пьезоизлучаетель: нет</p>\n"
              "<h2>Прочие настройки</h2>\n"
              "<p>Автоматический переход на зимнее/летнее время: нет</p>\n"
              "<p>Автоматический пересчёт значений хозучета: нет</p>\n"
              "<p>Изменение настроек регулятора в рабочем режиме: нет</p>\n"
              "<p>Отключение звука клавиатуры: да</p>\n");
}

// Exports the same settings twice, first with both protocols on korbus and then on modbus, since
// the protocol decides which rows appear.
TEST(network_report, protocols_and_external_devices)
{
    network_settings net;
    net.set_netnum_kor(200);
    net.set_netnum_mod(7);
    net.set_mac_addr(s_mac_address({0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0xff}));
    // A local copy is edited and then handed back with set_master; changing the copy alone has no
    // effect on net. The slave is handled the same way, including after the later edits.
    protocol::params master = net.master();
    // The controller's own TCP/IP address is kept with the master parameters, and the report
    // prints it among the general settings.
    master.set_tcp_host(boost::asio::ip::make_address_v4("192.168.1.20"));
    master.set_type(protocol_type_definition::korbus);
    net.set_master(master);
    protocol::params slave = net.slave();
    slave.set_type(protocol_type_definition::korbus);
    net.set_slave(slave);
    net.set_ack(true);
    net.set_time_sync(15);
    // A reference into the settings, so these changes reach net directly, with nothing to hand
    // back.
    extern_device& lan = net.ext_dev()[1];
    lan.set_enabled(true);
    lan.set_net_type(extern_device::lan);
    lan.set_addr(3);
    lan.set_type(protocol_type_definition::modbus);
    lan.set_ip(boost::asio::ip::make_address_v4("10.0.0.5"));
    // The connector of the third device is left as it is and printed as "ШИНА", to contrast with
    // the LAN device that also shows an IP address.
    net.ext_dev()[2].set_enabled(true);
    net.ext_dev()[2].set_addr(9);
    std::string s = text([&](std::ostream& o) { export_network(o, net); });
    // Everything before the first device heading is compared exactly. Protocol titles are taken
    // from the objects, which ties the test to the choice of title and not to its wording.
    EXPECT_EQ(s.substr(0, s.find("<h3>")),
              "<h1>Общие настройки</h1>\n"
              "<p>Адрес устройства в протоколах КОРБАС: 200</p>\n"
              "<p>Адрес устройства в протоколах MODBUS: 7</p>\n"
              "<p>TCP/IP адрес контроллера: 192.168.1.20</p>\n"
              "<p>MAC адрес контроллера: " + net.mac_addr().to_string() + "</p>\n"
              "<p>Порядок байт в 32-битных значениях протокола MODBUS: " + platform::sys::wide_to_utf8(master.byteorder().title()) + "</p>\n"
              "<h2>Протокол верхнего уровня: " + platform::sys::wide_to_utf8(slave.type().title()) + "</h2>\n"
              "<h2>Протокол нижнего уровня: " + platform::sys::wide_to_utf8(master.type().title()) + "</h2>\n"
              "<p>Квитирование сетевых устройств: да</p>\n"
              "<p>Синхронизация времени устройств: 15 минут</p>\n"
              "<h2>Внешние устройства</h2>\n");
    std::string const devices = s.substr(s.find("<h3>"));
    EXPECT_EQ(count(devices, "<h3>"), extern_devices::MAX_EXT_DEVICES);
    std::string const second = platform::sys::wide_to_utf8(net.ext_dev()[1].name());
    std::string const third = platform::sys::wide_to_utf8(net.ext_dev()[2].name());
    EXPECT_TRUE(has(devices, "<h3>" + second + ": </h3>\n<p>Разъем: LAN</p>\n<p>Адрес устройства: 3</p>\n<p>Протокол: "
                                 + platform::sys::wide_to_utf8(lan.type().title()) + "</p>\n<p>IP : 10.0.0.5</p>\n"));
    EXPECT_TRUE(has(devices, "<h3>" + third + ": </h3>\n<p>Разъем: ШИНА</p>\n<p>Адрес устройства: 9</p>\n"));
    // The first device was not enabled, so its heading ends with "отключено" and the second
    // heading follows with no rows between.
    EXPECT_TRUE(has(devices, ": отключено</h3>\n<h3>" + second));

    // With modbus selected the serial port settings become relevant. The slave gets explicit ones,
    // while the master keeps what it had.
    slave.set_type(protocol_type_definition::modbus);
    slave.set_baud(protocol_baud_definition::b9600);
    slave.set_parity(protocol_parity_definition::even);
    slave.set_stopbits(protocol_stopbits_definition::two);
    net.set_slave(slave);
    master.set_type(protocol_type_definition::modbus);
    net.set_master(master);
    s = text([&](std::ostream& o) { export_network(o, net); });
    // Builds the three port rows from the parameters given, so the same check serves the slave and
    // the master.
    auto const port = [](protocol::params const& p) {
        return "<p>Скорость: " + platform::sys::wide_to_utf8(p.baud().title())
               + "</p>\n<p>Четность: " + platform::sys::wide_to_utf8(p.parity().title())
               + "</p>\n<p>Стоп-биты: " + platform::sys::wide_to_utf8(p.stopbits().title()) + "</p>\n";
    };
    EXPECT_TRUE(has(s, "</h2>\n" + port(slave) + "<h2>Протокол нижнего уровня: "));
    // The next section must follow right after the port rows, which shows that both the
    // acknowledgement and the time sync rows are gone, although net still holds their values.
    EXPECT_TRUE(has(s, "</h2>\n" + port(master) + "<h2>Внешние устройства</h2>\n"));
    EXPECT_FALSE(has(s, "Квитирование сетевых"));
}

} // namespace report_test
