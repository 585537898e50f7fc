// The КОРДА-53.ЛТ configuration report against reviewed files: a new and the rich configuration.
#include "helpers.hpp"

#include "report/report.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace k53lt_test {
namespace report_test {

namespace {

// The scope of the report comes from which: the device itself gives the full page, one of its
// units only that part without the html frame. The text is collected in memory, so callers can
// search it or compare it whole.
std::string report(device const& d, unit const* which)
{
    std::ostringstream out;
    d.exp()->write_report(out, d, which);
    return out.str();
}

} // namespace

TEST(korda53lt_report, new_and_rich_configurations_match_the_reviewed_files)
{
    korda53lt const bare;
    expect_reviewed(report(bare, &bare), "new_report.html");
    korda53lt const rich = rich_config();
    expect_reviewed(report(rich, &rich), "rich_report.html");
}

TEST(korda53lt_report, one_unit_has_no_frame)
{
    korda53lt const rich = rich_config();
    // The address 7 looked for below is the one add_settings gives the master parameters.
    std::string const gen = report(rich, &rich.gen());
    EXPECT_EQ(gen.find("<html"), std::string::npos);
    EXPECT_EQ(gen.find("<h1"), std::string::npos);
    EXPECT_NE(gen.find("Адрес устройства: 7"), std::string::npos);
    korda53lt const bare;
    EXPECT_NE(report(bare, &bare.ifaces()).find("отсутствуют"), std::string::npos);
}

} // namespace report_test
} // namespace k53lt_test
