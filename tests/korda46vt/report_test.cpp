// The configuration report of korda46vt: twelve sections, against reviewed files.
#include "helpers.hpp"

#include "common/exporter.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace k46vt_test {
namespace report_test {

namespace {

// Two arguments pick the scope: `d` supplies the exporter and the settings, `which` the unit to
// report. Passing the device for both gives the whole report.
std::string report(korda46vt const& d, unit const* which)
{
    std::ostringstream out;
    d.exp()->write_report(out, d, which);
    return out.str();
}

// Binary mode keeps line ends as they are, so the comparison is byte for byte. A file that cannot
// be opened reads as an empty string and so differs from any report that has text.
std::string file_text(std::string const& name)
{
    std::ifstream in(std::string(ORDIK_TEST_DATA) + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes what the report gives beside the reviewed file when they differ, for review.
void expect_reviewed(std::string const& text, std::string const& name)
{
    if (text == file_text(name))
        return;
    ADD_FAILURE() << name << " differs from the reviewed file";
    // ADD_FAILURE does not leave the function, so this file is still written and the caller goes
    // on to its next configuration.
    std::ofstream(std::string(ORDIK_TEST_DATA) + "/" + name + ".new", std::ios::binary) << text;
}

} // namespace

TEST(korda46vt_report, default_and_rich_configurations_match_the_reviewed_files)
{
    korda46vt const plain;
    expect_reviewed(report(plain, &plain), "default_report.html");
    korda46vt const rich = rich_config();
    expect_reviewed(report(rich, &rich), "rich_report.html");
}

TEST(korda46vt_report, twelve_sections_without_regulators)
{
    korda46vt const d = rich_config();
    std::string const text = report(d, &d);
    std::vector<std::string> headings;
    // Each heading runs from just past the four characters of the opening tag to the next closing
    // one.
    for (auto at = text.find("<h1>"); at != std::string::npos; at = text.find("<h1>", at + 1))
        headings.push_back(text.substr(at + 4, text.find("</h1>", at) - at - 4));
    // Thirteen headings stand for twelve sections, since the last section brings its title twice.
    EXPECT_EQ(headings,
              (std::vector<std::string>{"Модификация", "Входные модули", "Расчетные каналы", "Выходные каналы",
                                        "Внешние каналы", "Команды", "Циклограмма", "Тренды", "Группы трендов",
                                        "Мнемосхемы", "Настройки связи", "Общие настройки", "Общие настройки"}))
        << "the general section opens with a heading of its own, as the family's writer does";
    EXPECT_EQ(text.find("Регулятор"), std::string::npos);
    EXPECT_EQ(report(d, &d.regs()), "") << "the device has no regulator list to report";
    // A single unit gives a bare fragment, without the page frame and without a section heading.
    std::string const schemes = report(d, &d.mschs());
    EXPECT_EQ(schemes.find("<h1>"), std::string::npos);
    EXPECT_EQ(schemes.find("<html"), std::string::npos);
}

} // namespace report_test
} // namespace k46vt_test
