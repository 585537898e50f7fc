// The configuration report: reviewed documents of a new configuration and of a rich one in each
// connection mode, the frame with its single-unit sections, and the rules of the sections.
#include "helpers.hpp"

#include "common/exporter.hpp"
#include "kit/report_checks.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace zvm_test {
namespace report_test {

namespace {

using report_checks::count_of;

// Without a part the device itself is the part, which gives the whole document; with one, only
// that unit's section is written.
std::string report_of(zvm2 const& d, unit const* part = nullptr)
{
    std::ostringstream out;
    d.exp()->write_report(out, d, part ? part : &d);
    return out.str();
}

TEST(zvm_report, reviewed_documents_and_a_unit)
{
    report_checks::expect_reviewed(ZVM_REPORTS_DIR, report_of(zvm2()), "default.html");
    zvm2 const slave = rich_config(net_mode_definition::slave);
    zvm2 const master = rich_config(net_mode_definition::master, modif_of(2, 1));
    report_checks::expect_reviewed(ZVM_REPORTS_DIR, report_of(slave), "slave.html");
    report_checks::expect_reviewed(ZVM_REPORTS_DIR, report_of(master), "master.html");
    // The whole report is checked against its sections, each written alone from the same unit, so
    // the two ways of writing must agree.
    report_checks::expect_frame(report_of(master), "ЗВМ-12Б.Ж-1-Ф",
                                {{"Модификация", report_of(master, &master.mod())},
                                 {"Общие настройки", report_of(master, &master.gen())},
                                 {"Входы", report_of(master, &master.inps())},
                                 {"Выходы", report_of(master, &master.outs())},
                                 {"Внешние каналы", report_of(master, &master.net_inps())}});
    zvm2 const single = rich_config(net_mode_definition::single);
    // A single unit has four headed sections where the master above has five, and its external
    // channels asked for alone give an empty text.
    EXPECT_EQ(count_of(report_of(single), "<h1>"), 4u);
    EXPECT_EQ(report_of(single, &single.net_inps()), "") << "no network section when alone";
}

TEST(zvm_report, sections_follow_their_rules)
{
    zvm2 const slave = rich_config(net_mode_definition::slave);
    EXPECT_EQ(report_of(slave, &slave.mod()),
              "<h2>ЗВМ-24Б.Ж-2 Версия ПО 2.00</h2>\n<p>Исполнение: ЗВМ-24Б.Ж</p>\n<p>Количество входов: 24</p>\n");
    std::string const general = report_of(slave, &slave.gen());
    EXPECT_EQ(count_of(general, "<p>Вид подключения: Сетевой</p>"), 1u);
    EXPECT_EQ(count_of(general, "<p>Адрес устройства: 21</p>"), 1u);
    EXPECT_EQ(count_of(general, "<p>Звук: Громкий</p>"), 1u);
    zvm2 const master = rich_config(net_mode_definition::master);
    EXPECT_EQ(count_of(report_of(master, &master.gen()), "Адрес устройства"), 0u) << "only a slave has one";

    std::string const inputs = report_of(slave, &slave.inps());
    // Every input has a heading, but those with i % 5 == 4 are disabled: indices 4, 9, 14 and 19
    // leave 20 of 24 with details.
    EXPECT_EQ(count_of(inputs, "<h3>"), 24u);
    EXPECT_EQ(count_of(inputs, "Тип контактов"), 20u) << "a disabled input has its heading only";
    // 2.5 s in steps of 5 s is one step; 1.5 s in steps of 0.1 s.
    EXPECT_EQ(count_of(inputs,
                       "<h3>Вход 6 - активен</h3>\n<p>Тип контактов: НЗ</p>\n<p>Самоотключение от опроса: "
                       "нет</p>\n<p>Задержка включения: 5 с</p>\n<p>Задержка отключения: 1.5 с</p>\n"),
              1u);

    std::string const nets = report_of(slave, &slave.net_inps());
    // A slave lists all 128 network entries, and none of them shows a channel number.
    EXPECT_EQ(count_of(nets, "<h3>"), 128u);
    EXPECT_EQ(count_of(nets, "Номер канала"), 0u);
    std::string const exts = report_of(master, &master.net_inps());
    EXPECT_EQ(count_of(exts, "<h3>"), 17u);
    // Entries with i % 3 == 1 are disabled: 1, 4, 7, 10, 13 and 16, which leaves 11.
    EXPECT_EQ(count_of(exts, "Номер канала"), 11u) << "the enabled ones of 17";
    // This is entry index 3: the address is 1 + 3 % 31 = 4 and the channel 1 + 3 = 4.
    EXPECT_EQ(count_of(exts, "<p>Адрес устройства подчиненного контроллера: 4</p>\n<p>Номер канала: 4</p>"), 1u);

    // Lamps and then the sound; the active trigger's text; a disabled one by its heading alone.
    std::string const outs = report_of(slave, &slave.outs());
    EXPECT_EQ(count_of(outs, "<h3>"), 25u);
    // Outputs with i % 5 == 3 are disabled: 3, 8, 13, 18 and 23 leave 20 of 25.
    EXPECT_EQ(count_of(outs, "Вид сигнализации"), 20u);
    EXPECT_EQ(count_of(outs, "<html>") + count_of(outs, "<h1>"), 0u);
    // The next heading follows at once, which shows that the disabled lamp at index 3 wrote
    // nothing else.
    EXPECT_EQ(count_of(outs, "<h3>Лампа А4 - неактивен</h3>\n<h3>Лампа А5"), 1u);
    // Lamp А2 is index 1, which takes an algorithm because 1 % 3 == 1. Its delay of 0.5 s in steps
    // of 5 s comes to 0 s, and its switch-off time is 1 % 7 = 1 s.
    EXPECT_EQ(count_of(outs,
                       "<h3>Лампа А2 - активен</h3>\n<p>Вид сигнализации: Предупредительная</p>\n<p>Задержка "
                       "срабатывания: 0 с</p>\n<p>Время принудительного отключения: 1 с</p>\n<p>Формула срабатывания: "
                       "Алг 1(Вход 1 и не Сеть 2LL H); Алг 5(Алг 1 триггер Вход 2); Алг РЕЗ(Алг 5 искл. или 0)</p>\n"),
              1u);
    // This is output index 2. Its inputs 2 and 7 print as 3 and 8, and network entries 4 and 5 as
    // 5 and 6; the set point bits 1 + 2 % 15 = 3 print as the two terms LL and L.
    EXPECT_EQ(count_of(outs, "<p>Формула срабатывания: (Вход 3 л Сеть 5LL л Сеть 5L) и (Вход 8 и Сеть 6)</p>"), 1u);
}

} // namespace

} // namespace report_test
} // namespace zvm_test
