#include "report_helpers.hpp"

#include "family53/report_sections.hpp"
#include "platform/sys/utf8.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace k53_test {
namespace {

std::string utf8(std::wstring const& w)
{
    return platform::sys::wide_to_utf8(w);
}

std::string read_file(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The report against its reviewed file; ORDIK_UPDATE_REPORTS=1 writes the file instead.
void expect_reviewed(std::string const& text, std::string const& name)
{
    std::string const path = std::string(K53_REPORTS_DIR) + "/" + name;
    if (std::getenv("ORDIK_UPDATE_REPORTS")) {
        std::ofstream(path, std::ios::binary) << text;
        return;
    }
    EXPECT_EQ(text, read_file(path)) << path;
}

TEST(korda53_report, default_and_rich_configurations_match_their_reviewed_files)
{
    expect_reviewed(report_of(korda53_2ln()), "default.html");
    expect_reviewed(report_of(report_config()), "rich.html");
}

} // namespace
} // namespace k53_test
