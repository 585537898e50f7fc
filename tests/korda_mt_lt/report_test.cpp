// The configuration report of korda_mt_lt against reviewed files: ten sections with the settings
// after the modification, the pneumatic calibration, the shift as a signed time, and what the
// controller lacks left out.
#include "helpers.hpp"

#include "common/exporter.hpp"
#include "kit/report_checks.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace kmtlt_test {
namespace report_test {

namespace {

// The unit passed narrows the report: the device itself gives the whole document, one of its own
// units gives that section without its h1 heading, and a unit of another device gives an empty
// string.
std::string report(korda_mt_lt const& d, unit const* which)
{
    std::ostringstream out;
    d.exp()->write_report(out, d, which);
    return out.str();
}

// The search resumes one character after a match, so overlapping matches count separately: "aa"
// occurs twice in "aaa".
std::size_t count(std::string const& text, std::string const& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

} // namespace

TEST(korda_mt_lt_report, default_and_rich_configurations_match_the_reviewed_files)
{
    korda_mt_lt const plain;
    report_checks::expect_reviewed(ORDIK_TEST_DATA, report(plain, &plain), "default_report.html");
    korda_mt_lt const rich = rich_config();
    report_checks::expect_reviewed(ORDIK_TEST_DATA, report(rich, &rich), "rich_report.html");
}

TEST(korda_mt_lt_report, ten_sections_with_the_settings_first)
{
    korda_mt_lt d = rich_config();
    std::string const text = report(d, &d);
    std::vector<std::string> heads;
    std::regex const h1("<h1>([^<]*)</h1>");
    // The iterator refers to text and h1 without copying them, so both must be named variables
    // that outlive the loop. Group 1 is the heading without its tags.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), h1); it != std::sregex_iterator(); ++it)
        heads.push_back((*it)[1]);
    // The network writer opens with a heading of its own.
    EXPECT_EQ(heads, (std::vector<std::string>{"Модификация", "Настройки связи", "Общие настройки", "Общие настройки",
                                               "Входные модули", "Выходные каналы", "Расчетные каналы",
                                               "Внешние каналы", "Тренды", "Группы трендов", "Мнемосхемы"}));
    // These are substring searches over the whole text, so a stem such as "Команд" also catches
    // its longer forms.
    for (char const* absent : {"Внешний модуль", "Формула отключения", "Команд", "Циклограмм", "Регулятор",
                               "Блокировки", "Изменение настроек регулятора", "Стадия", "Дублирование",
                               "Пьезоизлучаетель", "Собственные дискретные входы", "Искробезопасная"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
    // rich_config enables outputs 1, 2 and 8. Output 8 counts too, although an algorithm drives
    // it.
    EXPECT_EQ(count(text, "Формула срабатывания: "), 3u) << "every enabled output";
    for (char const* present : {"<h2>КОРДА-МТ.ЛТ Версия ПО 1.01</h2>", "Исполнение: 4 пневмовхода",
                                "Градуировка: 20-100 кПа", "<h3>Вход I01 ПН", "Время начала смены: +04:40"})
        EXPECT_NE(text.find(present), std::string::npos) << present;

    // The shift start as a signed time.
    struct {
        // The start counts ten-minute steps with 72 as 00:00. So 48 is 24 steps early, or -04:00,
        // and the 100 of rich_config is 28 steps late, or +04:40.
        unsigned start;
        char const* shown;
    } const shifts[] = {{72, "Время начала смены:  00:00"},
                        {48, "Время начала смены: -04:00"},
                        {90, "Время начала смены: +03:00"},
                        {0, "Время начала смены: -12:00"}};
    for (auto const& s : shifts) {
        // The general block is edited as a copy and takes effect through set_gen. The report is
        // then asked for d.gen() anew, because the unit must belong to d.
        general g = d.gen();
        g.set_shift_start(s.start);
        d.set_gen(g);
        std::string const alone = report(d, &d.gen());
        EXPECT_NE(alone.find(s.shown), std::string::npos) << s.start;
        EXPECT_EQ(count(alone, "<h2>"), 3u) << "Смена, Индикатор, Прочие настройки";
    }

    // One unit alone: its section only; another device's unit: nothing.
    EXPECT_EQ(count(report(d, &d.outs()), "<h1>"), 0u);
    EXPECT_NE(report(d, &d.outs()).find("Формула срабатывания"), std::string::npos);
    // The same kind of unit, but owned by another device: ownership decides here, not the kind.
    korda_mt_lt other;
    EXPECT_EQ(report(d, &other.outs()), "");
}

} // namespace report_test
} // namespace kmtlt_test
