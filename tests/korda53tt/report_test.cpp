// The КОРДА-53.ТТ configuration report against reviewed files: a new and the rich configuration.
#include "helpers.hpp"

#include "report/report.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace k53tt_test {
namespace report_test {

namespace {

std::string report(device const& d, unit const* which)
{
    std::ostringstream out;
    d.exp()->write_report(out, d, which);
    return out.str();
}

} // namespace

TEST(korda53tt_report, new_and_rich_configurations_match_the_reviewed_files)
{
    korda53tt const bare;
    expect_reviewed(report(bare, &bare), "new_report.html");
    korda53tt const rich = rich_config();
    expect_reviewed(report(rich, &rich), "rich_report.html");
}

TEST(korda53tt_report, sections_of_the_older_controller)
{
    korda53tt const rich = rich_config();
    std::string const all = report(rich, &rich);
    // No scheme, network, timer or external channel sections; the bus address and protocol only.
    for (char const* absent :
         {"Мнемосхемы", "Внешние каналы", "Таймеры", "Сетевые параметры", "Подчиненный", "<h2>Шина"})
        EXPECT_EQ(all.find(absent), std::string::npos) << absent;
    EXPECT_NE(all.find("Адрес устройства: 7"), std::string::npos);
    EXPECT_NE(all.find("Разрешить изменение настроек регуляторов в рабочем режиме: да"), std::string::npos);
    // One unit alone: its section without the frame; the external loop inside its main loop.
    std::string const regs = report(rich, &rich.regs());
    EXPECT_EQ(regs.find("<html"), std::string::npos);
    EXPECT_EQ(regs.find("<h1>"), std::string::npos);
    EXPECT_NE(regs.find("Внешний контур"), std::string::npos);
    EXPECT_EQ(report(korda53tt(), &korda53tt().gen()).find("Дополнительные единицы измерения"), std::string::npos);
}

} // namespace report_test
} // namespace k53tt_test
