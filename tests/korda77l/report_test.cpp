// The configuration report: reviewed documents of a new and of a rich configuration, the frame
// with its single-unit sections, and the rules of the sections.
#include "helpers.hpp"

#include "common/exporter.hpp"
#include "kit/report_checks.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace k77l_test {
namespace report_test {

namespace {

using report_checks::count_of;
using report_checks::report_of;

// Each section is rendered twice, once inside the whole document and once alone, by passing the
// address of a unit held by the same configuration. The frame check gets both, so a section's own
// text and its place in the document are tested together.
TEST(korda77l_report, reviewed_documents_and_a_unit)
{
    korda77l const rich = rich_config();
    report_checks::expect_reviewed(K77L_REPORTS_DIR, report_of(korda77l()), "default.html");
    report_checks::expect_reviewed(K77L_REPORTS_DIR, report_of(rich), "rich.html");
    // Each pair ties a section title to the text of that unit rendered alone from the same rich
    // object.
    report_checks::expect_frame(report_of(rich), "КОРДА-77.М-24-11",
                                {{"Модификация", report_of(rich, &rich.mod())},
                                 {"Настройки связи", report_of(rich, &rich.gen())},
                                 {"Входы", report_of(rich, &rich.inps())},
                                 {"Выходы", report_of(rich, &rich.outs())},
                                 {"Сетевые параметры", report_of(rich, &rich.net_inps())},
                                 {"Внешние каналы", report_of(rich, &rich.ext_chans())}});
    // A nested unit has no section of its own: asked for links() alone, the report is empty.
    EXPECT_EQ(report_of(rich, &rich.gen().links()), "");
}

TEST(korda77l_report, sections_follow_their_rules)
{
    korda77l const rich = rich_config();
    std::string const modif = report_of(rich, &rich.mod());
    // The whole section is compared, line breaks included, so a change to the version, model or
    // input count fails here.
    EXPECT_EQ(modif,
              "<h2>КОРДА-77.М-24-11 Версия ПО 2.00</h2>\n<p>Исполнение: ЗВМ-24Б.Ж</p>\n"
              "<p>Количество входов: 24</p>\n");
    EXPECT_EQ(count_of(report_of(korda77l()), "<p>Исполнение: ЗВМ-12Б.Ж</p>"), 1u);

    std::string const general = report_of(rich, &rich.gen());
    // Cells are matched with the line breaks between them, so values must be neighbours in this
    // order and appear exactly once. The failing row is printed.
    for (char const* row : {"<td>1</td>\n<td>0.7</td>\n<td>0.3</td>", "<td>4</td>\n<td>1000</td>\n<td>2</td>",
                            "<p>Скорость, бод 19200</p>", "<p>IP-адрес контроллера: 192.168.1.2</p>",
                            "<td>3</td>\n<td>10.0.0.9</td>\n<td>255</td>"})
        EXPECT_EQ(count_of(general, row), 1u) << row;

    // An input's delays in seconds, by the index it chooses.
    std::string const inputs = report_of(rich, &rich.inps());
    EXPECT_EQ(count_of(inputs, "<h3>"), 24u);
    // 24 headings less 20 contact lines leaves 4 disabled inputs.
    EXPECT_EQ(count_of(inputs, "Тип контактов"), 20u) << "a disabled input has its heading only";
    EXPECT_EQ(count_of(inputs, "<p>Задержка включения: 1000 с</p>"), 5u);

    // A disabled output has its heading only, an enabled one four lines for each priority.
    std::string const outs = report_of(rich, &rich.outs());
    EXPECT_EQ(count_of(outs, "<h3>"), 25u);
    EXPECT_EQ(count_of(outs, " - неактивен</h3>"), 4u);
    // 25 headings less 4 inactive leaves 21 enabled outputs; three priorities of four lines give
    // 12 paragraphs each, 252 in all.
    EXPECT_EQ(count_of(outs, "<p>"), 21u * 12u);
    EXPECT_EQ(count_of(outs,
                       "<p>Формула срабатывания: Алг 1(Вход 1 и не Сеть 5LL); Алг 2(Внеш 6HH или Алг 1); "
                       "Алг РЕЗ(не Алг 2 триггер Вход 5)</p>"),
              1u);
    korda77l none;
    // Even after setup(0, 0) the section must keep one heading.
    none.outs().setup(0, 0);
    EXPECT_EQ(count_of(report_of(none, &none.outs()), "<h3>"), 1u);

    EXPECT_EQ(count_of(report_of(rich, &rich.net_inps()), "<p>Тип канала: "), 22u);
    std::string const ext = report_of(rich, &rich.ext_chans());
    // Headings are counted for all 128 channels, while the address line below appears only 26
    // times.
    EXPECT_EQ(count_of(ext, "<h3>"), 128u);
    EXPECT_EQ(count_of(ext, "<p>Адрес регистра: "), 26u) << "every line of an enabled channel";
    EXPECT_EQ(count_of(ext, "<p>IP-адрес: 258</p>"), 4u);
}

} // namespace

} // namespace report_test
} // namespace k77l_test
