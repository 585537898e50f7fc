// A rich КОРДА-53.ТТ configuration through the memory-image file and the controller simulator in
// its serial mode, the only exchange the controller has: read back equal and verified.
#include "helpers.hpp"

#include "family53/cyclogram.hpp"
#include "family53/general.hpp"
#include "family53/trends.hpp"

#include "common/comm/datfile.hpp"
#include "kit/korbus_link.hpp"

#include <boost/filesystem.hpp>
#include <algorithm>
#include <gtest/gtest.h>

namespace k53tt_test {
namespace exchange_test {

namespace {

// A document read from the controller equals the written one unit by unit and verifies; a changed
// regulator does not.
void read_back_and_verify(korda53tt const& d, protocol& p)
{
    korda53tt back;
    back.read(p);
    EXPECT_TRUE(back.mod() == d.mod());
    EXPECT_TRUE(back.gen() == d.gen());
    EXPECT_TRUE(back.inps() == d.inps());
    EXPECT_TRUE(back.outs() == d.outs());
    EXPECT_TRUE(back.calcs() == d.calcs());
    for (unsigned i = 0; i < 8; ++i)
        EXPECT_TRUE(back.regs()[i] == d.regs()[i]) << i;
    // Trend labels the controller holds alike keep the letters of the document read into.
    ASSERT_EQ(back.trends().size(), d.trends().size());
    for (unsigned i = 0; i < d.trends().size(); ++i)
        EXPECT_TRUE(back.trends()[i] == d.trends()[i]) << i;
    EXPECT_TRUE(back.cycle() == d.cycle());
    EXPECT_TRUE(back.ifaces() == d.ifaces());
    EXPECT_EQ(back.calcs()[1].formula().text(), L"MAX(I2.3;W1.1)");
    EXPECT_EQ(error_of([&] { d.verify(p); }), "no error");
    EXPECT_EQ(error_of([&] { back.verify(p); }), "no error");

    korda53tt changed = d;
    changed.regs()[1].set_Umax(42.5f);
    EXPECT_NE(error_of([&] { changed.verify(p); }).find("Регулятор 1 внешний контур не совпадает"), std::string::npos);
}

} // namespace

// The controller has no external channels: no block of them is read, from the address 0 its map
// gives them, where its inputs lie and a scale can read as no number.
TEST(korda53tt_exchange, a_read_takes_no_external_channel_kinds_from_memory_it_has_none_in)
{
    korda53tt const d = rich_config();
    memory_controller c(d.raw_mod());
    d.write(c);
    c.log.clear();
    korda53tt back;
    EXPECT_EQ(error_of([&] { back.read(c); }), "no error");
    EXPECT_TRUE(back.outs() == d.outs());
    // 128 records of 21 bytes from address 0.
    EXPECT_EQ(std::count(c.log.begin(), c.log.end(), "read 0 2688"), 0);
}

TEST(korda53tt_exchange, memory_image_file)
{
    auto const dir = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path();
    boost::filesystem::create_directories(dir);
    korda53tt const d = rich_config();
    {
        comm::datfile f(dir, 53, d.raw_mod());
        d.write(f);
        read_back_and_verify(d, f);
    }
    boost::filesystem::remove_all(dir);
}

TEST(korda53tt_exchange, simulator_in_serial_mode)
{
    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, sim::wire::pty, 5};
    korda53tt const d = rich_config();
    ctl.set_mod(d.raw_mod());
    auto k = test_doubles::korbus_to(srv, sim::wire::pty, 5);
    d.write(*k);
    EXPECT_FALSE(ctl.prog_mode());
    read_back_and_verify(d, *k);

    // The passwords at 2003, behind the modification's check.
    korda53tt other;
    modif m = other.mod();
    m.set_int_inps(0, input_module_definition::tc8);
    other.set_mod(m);
    EXPECT_NE(error_of([&] { other.verify(*k); }).find("Несоответствие модификации"), std::string::npos);
}

} // namespace exchange_test
} // namespace k53tt_test
