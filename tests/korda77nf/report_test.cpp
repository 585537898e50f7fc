// The configuration report: reviewed documents of a new configuration and of a rich one, the
// frame with its single-unit sections, and the rules of the sections.
#include "helpers.hpp"

#include "common/exporter.hpp"
#include "kit/report_checks.hpp"

#include <gtest/gtest.h>

namespace nf_test {
namespace report_test {

namespace {

using report_checks::count_of;
using report_checks::report_of;
using wm = ::korda77nf::work_mode_definition;

TEST(nf_report, reviewed_documents_and_a_unit)
{
    report_checks::expect_reviewed(NF_REPORTS_DIR, report_of(korda77nf()), "default.html");
    korda77nf const rich = rich_config();
    report_checks::expect_reviewed(NF_REPORTS_DIR, report_of(rich), "rich.html");
    report_checks::expect_frame(report_of(rich), "КОРДА-77.НФ-21-ЭП",
                                {{"Модификация", report_of(rich, &rich.mod())},
                                 {"Общие настройки", report_of(rich, &rich.gen())},
                                 {"Входы", report_of(rich, &rich.inps())},
                                 {"Выходы", report_of(rich, &rich.outs())}});
}

TEST(nf_report, sections_follow_their_rules)
{
    korda77nf fresh;
    std::string const general = report_of(fresh, &fresh.gen());
    EXPECT_EQ(count_of(general, "<td>0.3</td>\n<td>0.3</td>"), 1u) << general;
    EXPECT_EQ(count_of(general, "<td>2</td>\n<td>2</td>"), 1u);
    EXPECT_EQ(count_of(general, "<p>Подавать звуковой сигнал: нет</p>\n<p>Положение клапанов при включении"), 1u);

    // The heading names the configuration's own firmware.
    korda77nf old = rich_config(modif_of(version::v1_5, 0, 1));
    EXPECT_EQ(count_of(report_of(old, &old.mod()), "<h2>КОРДА-77.НФ-01 Версия ПО 1.04</h2>"), 1u);

    // The inputs alone: their captions and rows, without the frame.
    std::string const inputs = report_of(old, &old.inps());
    EXPECT_EQ(count_of(inputs, "<h3>"), 12u);
    EXPECT_EQ(count_of(inputs, "<h1>") + count_of(inputs, "<html>") + count_of(inputs, "<body>"), 0u);
    // Input 2 chooses switch-on delay 2 (30 s in steps of 5 s) and switch-off delay 3 (2.5 s).
    EXPECT_EQ(count_of(inputs,
                       "<h3>Вход 2 - активен</h3>\n<p>Тип контактов: НЗ</p>\n<p>Задержка включения: 30 "
                       "с</p>\n<p>Задержка отключения: 2.5 с</p>\n"),
              1u)
        << inputs;
    korda77nf none;
    none.set_mod(modif_of(version::v1_9, 0, 0));
    EXPECT_EQ(count_of(report_of(none), "<h1>Входы</h1>\n<h1>Выходы</h1>"), 1u);

    // Scenario "combined": no mode channels, the interface line even with the automatic mode off.
    korda77nf combined = rich_config();
    auto g = combined.gen();
    g.set_scen(::korda77nf::scen_type_definition::combined);
    g.set_mode(wm::automatic, false);
    combined.set_gen(g);
    std::string const modes = report_of(combined, &combined.gen());
    EXPECT_EQ(count_of(modes, "Включить"), 0u);
    EXPECT_EQ(count_of(modes, "<h3>Режим Автоматический: нет</h3>\n<p>Управление по интерфейсу: нет</p>"), 1u);
    EXPECT_EQ(count_of(report_of(combined, &combined.outs()), "Режим автоматический"), 0u);

    korda77nf inv = rich_config();
    inv.outs()[0].set_auto_open(3);
    inv.outs()[0].set_auto_close(0);
    inv.outs()[0].set_auto_close_inv(true);
    std::string const outs = report_of(inv, &inv.outs());
    EXPECT_EQ(count_of(outs, "<p>Открыть клапан: Вход 3 инверсия</p>\n<p>Закрыть  клапан: нет</p>"), 1u) << outs;
    EXPECT_EQ(count_of(outs, "<h3>Выход 4 - неактивен</h3>\n<h3>Выход 5"), 1u);
}

} // namespace

} // namespace report_test
} // namespace nf_test
