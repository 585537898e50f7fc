// A rich configuration through the memory-image file and the controller simulator in its serial
// mode: read back equal and verified; the check of the controller before a write.
#include "helpers.hpp"

#include "common/comm/datfile.hpp"
#include "kit/korbus_link.hpp"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

namespace k53lt_test {
namespace exchange_test {

namespace {

// Each part of the device has its own check, so a failure names the part that was lost on the way.
// The protocol must already report a modification that matches dev, because the write compares the
// two first; both callers pass dev.mod().raw(true) for that.
void round_trip(korda53lt const& dev, protocol& p)
{
    dev.write(p);
    korda53lt back;
    back.read(p);
    EXPECT_EQ(back.name(), dev.name());
    EXPECT_TRUE(back.mod() == dev.mod());
    EXPECT_TRUE(back.gen() == dev.gen());
    EXPECT_TRUE(back.inps() == dev.inps());
    EXPECT_TRUE(back.outs() == dev.outs());
    EXPECT_TRUE(back.calcs() == dev.calcs());
    EXPECT_TRUE(back.exts() == dev.exts());
    EXPECT_EQ(back.trends().count(), dev.trends().count());
    // Three trends stand for all of them: the first two and index 47, so the configuration needs
    // at least 48.
    for (unsigned i : {0u, 1u, 47u}) {
        EXPECT_TRUE(back.trends()[i].is_params_equal(dev.trends()[i])) << i;
        EXPECT_EQ(back.trends()[i].chan(), dev.trends()[i].chan()) << i;
    }
    EXPECT_TRUE(back.ifaces() == dev.ifaces());
    // The memory must agree both with the device that was written and with the one built from
    // reading it.
    EXPECT_EQ(error_of([&] { dev.verify(p); }), "no error");
    EXPECT_EQ(error_of([&] { back.verify(p); }), "no error");

    // One changed field has to make verify fail, otherwise the two passes above would prove
    // nothing. This needs rich_config to hold a position other than 12 in external channel 23.
    korda53lt changed = dev;
    changed.exts()[23].set_devpos(12);
    EXPECT_NE(error_of([&] { changed.verify(p); }), "no error");
}

} // namespace

TEST(korda53lt_exchange, memory_image_file)
{
    auto const dir = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path();
    boost::filesystem::create_directories(dir);
    korda53lt const dev = rich_config();
    {
        // The inner block ends the life of the file object before its directory is removed;
        // Windows refuses to delete a file that is still open.
        comm::datfile f(dir, 53, dev.mod().raw(true));
        round_trip(dev, f);
    }
    boost::filesystem::remove_all(dir);
}

TEST(korda53lt_exchange, simulator_serial_mode)
{
    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, sim::wire::pty, 5};
    korda53lt const dev = rich_config();
    // Without this the simulator would report other boards than dev has, and the write would stop
    // at its check.
    ctl.set_mod(dev.mod().raw(true));
    // The server and the link have to agree on the wire and on the number 5.
    auto k = test_doubles::korbus_to(srv, sim::wire::pty, 5);
    round_trip(dev, *k);
    EXPECT_FALSE(ctl.prog_mode());
}

TEST(korda53lt_exchange, controller_checked_before_a_write)
{
    korda53lt const dev = rich_config();
    struct row {
        const char* what;
        unsigned at;
        unsigned char value;
        const char* error;
    } const rows[] = {
        {"older firmware", 3, 64, "Версия ПО не совпадает"},
        {"other input board", 5, 5, "Конфигурация собственных входных плат не совпадает"},
        {"other output board", 8, 0, "Конфигурация собственных выходных плат не совпадает"},
    };
    // Each row starts from a fresh copy of the matching bytes, so a single byte is what causes the
    // refusal.
    for (row const& r : rows) {
        bytes mod = dev.raw_mod();
        mod[r.at] = r.value;
        memory_controller ctl(mod);
        EXPECT_NE(error_of([&] { dev.write(ctl); }).find(r.error), std::string::npos) << r.what;
        // Refusing is not enough: the check must come before programming mode is switched on and
        // before the first write.
        EXPECT_FALSE(wrote_at(ctl.log, 3032)) << r.what;
        EXPECT_EQ(std::count(ctl.log.begin(), ctl.log.end(), "prog on"), 0) << r.what;
    }

    // Another expansion bus asks once; declined, nothing is written and nothing reported.
    bytes mod = dev.raw_mod();
    mod[12] = 1;
    memory_controller ctl(mod);
    sim::recording_hook hook;
    hook.answer = false;
    ctl.set_hook(&hook);
    EXPECT_EQ(error_of([&] { dev.write(ctl); }), "no error");
    EXPECT_EQ(std::count_if(hook.log.begin(), hook.log.end(),
                            [](std::wstring const& l) { return l.rfind(L"confirm ", 0) == 0; }),
              1);
    EXPECT_FALSE(wrote_at(ctl.log, 3032));
}

// Read 25, write 26 and 27 with the analog outputs; a verify 35 and one per occupied input slot, two
// more with the analog outputs.
TEST(korda53lt_exchange, phase_counts)
{
    // The verify counts follow from the boards: the default has four occupied slots, 35 + 4 = 39;
    // the rich configuration has five and the analog outputs, 35 + 5 + 2 = 42.
    struct row {
        korda53lt dev;
        unsigned read, write, verify;
    } const rows[] = {{korda53lt(), 25, 26, 39}, {rich_config(), 25, 27, 42}};
    for (row const& r : rows) {
        memory_controller ctl(r.dev.raw_mod());
        sim::recording_hook hook;
        ctl.set_hook(&hook);
        r.dev.write(ctl);
        korda53lt back = r.dev;
        back.read(ctl);
        r.dev.verify(ctl);
        std::vector<std::wstring> phases;
        for (auto const& l : hook.log)
            if (l.rfind(L"phases ", 0) == 0)
                phases.push_back(l);
        // The hook logs other lines too. The whole list is compared, so an extra announcement of
        // phases fails as well, and the order is that of the calls: write, read, verify.
        EXPECT_EQ(phases, (std::vector<std::wstring>{L"phases " + std::to_wstring(r.write),
                                                     L"phases " + std::to_wstring(r.read),
                                                     L"phases " + std::to_wstring(r.verify)}));
    }
}

TEST(korda53lt_exchange, is_same_takes_older_or_equal_firmware)
{
    korda53lt const d;
    // Bytes 0 and 1 must match exactly, while bytes 2 and 3 compare as one version, the higher
    // part first: 0, 70 is older than 1, 65 and is taken, 1, 66 is newer and is not. Three bytes
    // are too few to decide.
    struct row {
        bytes raw;
        bool same;
    } const rows[] = {
        {{0x4D, 1, 1, 65, 5, 5, 5}, true}, {{0x4D, 1, 1, 64}, true},  {{0x4D, 1, 0, 70}, true},
        {{0x4D, 1, 1, 66}, false},         {{0x4D, 1, 2, 65}, false}, {{0x4E, 1, 1, 65}, false},
        {{0x4D, 2, 1, 65}, false},         {{0x4D, 1, 1}, false},
    };
    for (row const& r : rows)
        EXPECT_EQ(d.is_same(r.raw), r.same) << int(r.raw.size() > 3 ? r.raw[3] : 0);
}

} // namespace exchange_test
} // namespace k53lt_test
