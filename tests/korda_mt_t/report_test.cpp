// The configuration report of korda_mt_t against reviewed files, without what the controller lacks.
#include "helpers.hpp"

#include "common/exporter.hpp"
#include "kit/report_checks.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace kmtt_test {
namespace report_test {

namespace {

// Everything goes through the exporter the device itself supplies. The pointer picks the subject:
// the device's own address asks for the whole configuration, while &d.inps() limits the text to
// the inputs.
std::string report(korda_mt_t const& d, unit const* which)
{
    std::ostringstream out;
    d.exp()->write_report(out, d, which);
    return out.str();
}

} // namespace

TEST(korda_mt_t_report, default_and_rich_configurations_match_the_reviewed_files)
{
    korda_mt_t const plain;
    report_checks::expect_reviewed(ORDIK_TEST_DATA, report(plain, &plain), "default_report.html");
    // One object is both the source and the subject, so rich_config() runs once here. A deliberate
    // change to that configuration needs rich_report.html reviewed again.
    korda_mt_t const rich = rich_config();
    report_checks::expect_reviewed(ORDIK_TEST_DATA, report(rich, &rich), "rich_report.html");
}

TEST(korda_mt_t_report, without_the_items_the_controller_lacks)
{
    korda_mt_t d = rich_config();
    std::string const text = report(d, &d);
    for (char const* absent :
         {"Дублирование средств сигнализации", "Искробезопасная", "Без искрозащиты", "Собственные дискретные входы",
          "Внешний модуль", "Выход+", "РИМ", "Управление клапаном", "Эмуляция дискретного"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
    for (char const* present :
         {"<h2>КОРДА-МТ.Т Версия ПО 1.03</h2>", "Исполнение: 1 пневмовыход, 2 пневмовхода",
          "Тип выхода: Пневматический ", "Выход: Аналоговый выход V01", "Вид клапана: Закрывающий"})
        EXPECT_NE(text.find(present), std::string::npos) << present;

    // A slot without inputs writes nothing, not even its heading.
    modif m = d.mod();
    m.set_int_inps(0, 0);
    // The modification is edited as a copy, so the device changes only when the copy is handed
    // back.
    d.set_mod(m);
    std::string const inputs = report(d, &d.inps());
    EXPECT_EQ(inputs.find("Аналоговый выход"), std::string::npos);
    // When the first and last match sit at the same position there is no second heading. The
    // equality would also hold with no heading at all.
    EXPECT_EQ(inputs.find("<h2>"), inputs.rfind("<h2>")) << "the buttons' heading only";
}

} // namespace report_test
} // namespace kmtt_test
