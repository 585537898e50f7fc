// The КОРДА-53.Л configuration report against reviewed files: a new box configuration and the
// configurations imported from the hand-made ".k53" files.
#include "helpers.hpp"

#include "family53/extern_chans.hpp"
#include "report/report.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace k53old_test {
namespace report_test {

namespace {

using ext = extern_chan_type_definition;

// Renders through the exporter the device itself supplies, into memory. The unit passed as which
// sets the scope: a part such as d.mod() for its section, or the device itself, which is also a
// unit, as the reviewed-file test does.
std::string report(device const& d, unit const* which)
{
    std::ostringstream out;
    d.exp()->write_report(out, d, which);
    return out.str();
}

// The temporary korda53l only supplies the importer and lives until the end of the return
// expression, past the read. The caller owns the result and must check it for null before use.
// What the hook records is dropped here.
std::unique_ptr<device> imported(std::string const& file)
{
    std::istringstream in(data_file(file));
    sim::recording_hook hook;
    return korda53l().imp()->read_config(in, hook);
}

} // namespace

TEST(korda53l_report, box_and_imported_configurations_match_the_reviewed_files)
{
    korda53l const box = mounted(true, false);
    expect_reviewed(report(box, &box), "box_report.html");
    auto const rich = imported("rich.k53");
    ASSERT_TRUE(rich);
    expect_reviewed(report(*rich, rich.get()), "rich_report.html");
    // Inputs, calculated channels and outputs as the file's channel sections give them.
    auto const channels = imported("channels.k53");
    ASSERT_TRUE(channels);
    expect_reviewed(report(*channels, channels.get()), "channels_report.html");
}

// Mounting follows the box flag alone, while the slave line says yes when either flag is set: the
// first case is a box with slave false and still expects "да".
TEST(korda53l_report, mounting_and_slave_lines)
{
    struct {
        bool box, slave;
        char const *mounting, *slave_line;
    } const cases[] = {
        {true, false, "Шкафной", "Подчиненный: да"},
        {false, true, "Щитовой", "Подчиненный: да"},
        {false, false, "Щитовой", "Подчиненный: нет"},
    };
    for (auto const& c : cases) {
        korda53l const d = mounted(c.box, c.slave);
        EXPECT_NE(report(d, &d.mod()).find(std::string("Вид монтажа:  ") + c.mounting), std::string::npos);
        EXPECT_NE(report(d, &d.gen()).find(c.slave_line), std::string::npos) << c.box << c.slave;
    }
}

// 260 does not fit in a byte, so a number cut to eight bits would print as 4 and fail. Positions
// are stored from zero and printed from one: 4 becomes 5.
TEST(korda53l_report, external_channels)
{
    korda53l d;
    d.exts()[0].set_devnum(260);
    d.exts()[0].set_devpos(4);
    d.exts()[1].set_devnum(3);
    d.exts()[1].set_type(ext::output);
    d.exts()[1].set_inv(true);
    std::string const text = report(d, &d.exts());
    EXPECT_NE(text.find("Номер внешнего устройства : 260"), std::string::npos) << "a bus device, not a link";
    EXPECT_NE(text.find("Канал внешнего устройства : 5"), std::string::npos);
    EXPECT_NE(text.find("Инверсия: да"), std::string::npos);
    EXPECT_EQ(text.find("Пределы шкалы"), std::string::npos);
}

} // namespace report_test
} // namespace k53old_test
