// The configuration report of korda46lt against reviewed files: ten sections with the settings
// after the modification, one condition per output, and what the controller lacks left out.
#include "helpers.hpp"

#include "common/exporter.hpp"
#include "kit/report_checks.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace k46lt_test {
namespace report_test {

namespace {

std::string report(korda46lt const& d, unit const* which)
{
    std::ostringstream out;
    d.exp()->write_report(out, d, which);
    return out.str();
}

std::size_t count(std::string const& text, std::string const& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

} // namespace

TEST(korda46lt_report, default_and_rich_configurations_match_the_reviewed_files)
{
    korda46lt const plain;
    report_checks::expect_reviewed(ORDIK_TEST_DATA, report(plain, &plain), "default_report.html");
    korda46lt const rich = rich_config();
    report_checks::expect_reviewed(ORDIK_TEST_DATA, report(rich, &rich), "rich_report.html");
}

TEST(korda46lt_report, ten_sections_with_the_settings_first)
{
    korda46lt d = rich_config();
    std::string const text = report(d, &d);
    std::vector<std::string> heads;
    std::regex const h1("<h1>([^<]*)</h1>");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), h1); it != std::sregex_iterator(); ++it)
        heads.push_back((*it)[1]);
    // The network writer opens with a heading of its own.
    EXPECT_EQ(heads, (std::vector<std::string>{"Модификация", "Настройки связи", "Общие настройки", "Общие настройки",
                                               "Входные модули", "Выходные каналы", "Расчетные каналы",
                                               "Внешние каналы", "Тренды", "Группы трендов", "Мнемосхемы"}));
    for (char const* absent : {"Внешний модуль", "Формула отключения", "Команд", "Циклограмм", "Регулятор",
                               "Блокировки", "Изменение настроек регулятора", "Стадия"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
    EXPECT_EQ(count(text, "Формула срабатывания: "), 2u) << "every enabled output";
    for (char const* present : {"<h2>КОРДА-46.ЛТ-23-Д Версия ПО 1.02</h2>", "Модификация: Без искрозащиты",
                                "Градуировка: K(XA)", "Формула срабатывания: (Вход I01H)"})
        EXPECT_NE(text.find(present), std::string::npos) << present;

    // One unit alone: its section only; another device's unit: nothing.
    EXPECT_EQ(count(report(d, &d.outs()), "<h1>"), 0u);
    EXPECT_NE(report(d, &d.outs()).find("Формула срабатывания"), std::string::npos);
    korda46lt other;
    EXPECT_EQ(report(d, &other.outs()), "");
}

} // namespace report_test
} // namespace k46lt_test
