// Whole configurations of every firmware through the memory-image file and the controller
// simulator over a pseudo-terminal and TCP.
#include "helpers.hpp"

#include "common/comm/datfile.hpp"
#include "kit/korbus_link.hpp"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

namespace k46lt_test {
namespace exchange_test {

namespace {

modif::version const all_versions[] = {korda46lt_v1_0, korda46lt_v1_1, korda46lt_v1_2};

// The steps know only the protocol interface, so the file and both kinds of link go through the
// same checks. The reading device starts from defaults and must take the modification from the
// other side, and both devices are then verified against it.
void round_trip(korda46lt& dev, protocol& p)
{
    dev.write(p);
    korda46lt back;
    back.read(p);
    EXPECT_TRUE(same_config(dev, back)) << dev.mod().ver().str();
    EXPECT_EQ(back.name(), dev.name());
    EXPECT_NO_THROW(dev.verify(p));
    EXPECT_NO_THROW(back.verify(p));

    // The change is made in a copy and not written, so the other side still holds the original.
    // Index 3 is В04, which the message has to name.
    korda46lt changed = dev;
    changed.exts()[3].set_pos(L"Расход");
    try {
        changed.verify(p);
        // Reached only when verification finds no difference, which is the failure here.
        ADD_FAILURE() << "verify passed";
    } catch (unit::verify_error const& e) {
        EXPECT_STREQ(e.what(), "Внешние каналы: ошибка верификации. Внешний канал В04 не совпадает");
    }
}

} // namespace

TEST(korda46lt_exchange, memory_image_file)
{
    auto const dir = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path();
    boost::filesystem::create_directories(dir);
    for (modif::version const& ver : all_versions) {
        korda46lt dev = rich_config(ver);
        // The file is created with the modification of the device, which the write compares with
        // its own before going on.
        comm::datfile f(dir, 46, dev.mod().raw());
        round_trip(dev, f);
    }
    boost::filesystem::remove_all(dir);
}

class korda46lt_sim : public testing::TestWithParam<sim::wire> {
protected:
    // The controller is declared before the server that is given it, so it is built first and
    // destroyed last. The 5 passed to the server must match the one used by the link in the tests.
    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, GetParam(), 5};
};

TEST_P(korda46lt_sim, whole_configuration_of_every_firmware)
{
    for (modif::version const& ver : all_versions) {
        korda46lt dev = rich_config(ver);
        // Another controller: what the last one holds lies 16 bytes away from where this one reads.
        ctl.set_memory(0, std::vector<unsigned char>(ctl.memory_size(), 0));
        ctl.set_mod(dev.mod().raw());
        auto k = test_doubles::korbus_to(srv, GetParam(), 5);
        round_trip(dev, *k);
        // The write switches programming mode on, and the controller must not be left in it.
        EXPECT_FALSE(ctl.prog_mode());
    }
}

// A stream made transparent on 1.1, the firmware then set to 1.0, which keeps no such flag: the
// write verifies.
TEST_P(korda46lt_sim, static_transparency_left_on_older_firmware_verifies)
{
    // The order matters: the flag is set while the device is on 1.01, and the version is lowered
    // only afterwards, so the device carries a value that its firmware has no place for.
    korda46lt dev = rich_config(korda46lt_v1_1);
    msch_element stream;
    stream.set_type(msch_element_definition::stream);
    stream.set_left(200);
    stream.set_top(200);
    stream.set_width(60);
    stream.set_height(40);
    stream.set_chan(17);
    stream.set_static_transparent(true);
    dev.mschs()[0].push_back(stream);
    modif m(dev.mod());
    m.set_ver(korda46lt_v1_0);
    dev.set_mod(m);
    // Lowering the version must not drop the flag from the device. Without it there would be no
    // difference for the verification to pass over.
    ASSERT_TRUE(dev.mschs()[0][dev.mschs()[0].size() - 1].static_transparent());
    // The controller gets its modification after the change, as a version other than the
    // document's would stop the write.
    ctl.set_mod(dev.mod().raw());
    auto k = test_doubles::korbus_to(srv, GetParam(), 5);
    dev.write(*k);
    EXPECT_NO_THROW(dev.verify(*k));
}

INSTANTIATE_TEST_SUITE_P(wires, korda46lt_sim, testing::Values(sim::wire::pty, sim::wire::tcp),
                         [](auto const& info) { return info.param == sim::wire::pty ? "pty" : "tcp"; });

} // namespace exchange_test
} // namespace k46lt_test
