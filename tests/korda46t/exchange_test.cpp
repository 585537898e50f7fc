// Whole configurations through the memory-image file and the controller simulator.
#include "helpers.hpp"

#include "common/comm/datfile.hpp"
#include "common/comm/korbus.hpp"
#include "common/comm/serial_link.hpp"
#include "common/comm/tcp_link.hpp"
#include "model/text.hpp"
#include "kit/exchange_checks.hpp"
#include "sim/server.hpp"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include <algorithm>

namespace k46_test {
namespace exchange_test {

using namespace std::chrono_literals;
using test_doubles::error_of;

namespace {

void round_trip(korda46t& dev, protocol& p)
{
    dev.write(p);
    korda46t back;
    back.read(p);
    EXPECT_TRUE(same_config(dev, back));
    EXPECT_EQ(back.name(), dev.name());
    EXPECT_NO_THROW(dev.verify(p));
    EXPECT_NO_THROW(back.verify(p));

    korda46t changed = dev;
    changed.outs()[5].set_enabled(true);
    try {
        changed.verify(p);
        ADD_FAILURE() << "verify passed";
    } catch (unit::verify_error const& e) {
        EXPECT_STREQ(e.what(), "Выходные каналы: ошибка верификации. Выход W06 не совпадает");
    }
}

std::wstring wide(std::string const& s)
{
    return std::wstring(s.begin(), s.end());
}

} // namespace

TEST(korda46t_exchange, memory_image_file)
{
    auto const dir = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path();
    boost::filesystem::create_directories(dir);
    for (korda46t dev : {korda46t(), rich_config()}) {
        comm::datfile f(dir, 46, dev.mod().raw());
        round_trip(dev, f);
    }
    boost::filesystem::remove_all(dir);
}

class korda46t_sim : public testing::TestWithParam<sim::wire> {
protected:
    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, GetParam(), 5};

    std::unique_ptr<comm::korbus> connect()
    {
        comm::link* l = nullptr;
        if (GetParam() == sim::wire::pty)
            l = new comm::serial_link(wide(srv.tty()), 38400, platform::sys::NOPARITY, platform::sys::ONESTOPBIT,
                                      {100, 10, 1000, 5, 1000});
        else
            l = new comm::tcp_link("127.0.0.1", srv.port(), nullptr, 2000ms);
        return std::make_unique<comm::korbus>(l, 5);
    }
};

TEST_P(korda46t_sim, whole_configuration)
{
    auto reinits = [&] {
        auto const c = ctl.commands();
        return std::count(c.begin(), c.end(), 0xD3u);
    };
    long expected = 0;
    for (korda46t dev : {korda46t(), rich_config()}) {
        ctl.set_mod(dev.mod().raw());
        auto k = connect();
        round_trip(dev, *k);
        EXPECT_FALSE(ctl.prog_mode());
        // A new cyclogram is restarted once; the same one again is left running.
        EXPECT_EQ(reinits(), ++expected);
        dev.write(*k);
        EXPECT_EQ(reinits(), expected);
    }
}

TEST_P(korda46t_sim, refused_write_leaves_the_controller_alone)
{
    korda46t dev = rich_config();
    bytes other = dev.mod().raw();
    other[6] = 0;
    ctl.set_mod(other);
    auto const before = ctl.memory(0, 0x30000);
    auto k = connect();
    EXPECT_THROW(dev.write(*k), unit::write_error);
    EXPECT_EQ(ctl.memory(0, 0x30000), before);
    EXPECT_TRUE(ctl.commands().empty() || !ctl.prog_mode());
}

// Stray control bytes in a name read as blanks; the rest of the configuration reads all the same.
TEST_P(korda46t_sim, control_bytes_in_a_name_read_as_blanks)
{
    korda46t dev = rich_config();
    ctl.set_mod(dev.mod().raw());
    auto k = connect();
    dev.write(*k);
    std::vector<unsigned char> name(16);
    kit::pack_text(name.data(), 16, dev.cmds()[1].pos());
    auto const mem = ctl.memory(0, 0x30000);
    auto const at = std::search(mem.begin(), mem.end(), name.begin(), name.end());
    ASSERT_NE(at, mem.end());
    name[2] = 0x01;
    name[4] = 0x1F;
    ctl.set_memory(std::size_t(at - mem.begin()), name);
    korda46t back;
    ASSERT_NO_THROW(back.read(*k));
    EXPECT_NO_THROW(back.verify(*k));
    // The same read without the stray bytes.
    korda46t plain;
    ctl.set_memory(std::size_t(at - mem.begin()), std::vector<unsigned char>(at, at + 16));
    plain.read(*k);
    std::wstring blank = plain.cmds()[1].pos();
    ASSERT_EQ(blank.size(), 4u);
    blank[2] = L' ';
    EXPECT_EQ(back.cmds()[1].pos(), blank);
    korda46t expected = plain;
    expected.cmds()[1].set_pos(blank);
    EXPECT_TRUE(same_config(expected, back));
}

// An event point that names no output is recorded on the first output: it verifies, and the
// controller's cyclogram is left running on the next write.
TEST_P(korda46t_sim, event_point_without_an_output_verifies_as_recorded)
{
    auto reinits = [&] {
        auto const c = ctl.commands();
        return std::count(c.begin(), c.end(), 0xD3u);
    };
    korda46t dev = rich_config();
    stage& s = dev.cycle()[1];
    s.resize(2);
    s[0] = {event_point_type_definition::event, 4, 0, {}};
    s[1] = {event_point_type_definition::event, 6, 57, {}};
    ctl.set_mod(dev.mod().raw());
    auto k = connect();
    dev.write(*k);
    ASSERT_EQ(reinits(), 1);
    auto const record = ctl.memory(120040 + 224 + 16, 8);
    EXPECT_EQ(record, (std::vector<unsigned char>{4, 0x40, 0, 0, 6, 0x40, 3, 0}));
    EXPECT_NO_THROW(dev.verify(*k));
    dev.write(*k);
    EXPECT_EQ(reinits(), 1) << "the controller already runs this cyclogram";

    // Another output on the point still differs.
    korda46t other = dev;
    other.cycle()[1][0].out_num = 55;
    EXPECT_EQ(error_of([&] { other.verify(*k); }), "Циклограмма: ошибка верификации. Стадия 2 не совпадает");
}

// An algorithm argument whose code names no channel reads as none, its set points with it: the rest
// of the configuration reads, verifies and keeps in a document.
TEST_P(korda46t_sim, algorithm_argument_naming_no_channel_reads_as_none)
{
    korda46t dev = rich_config();
    output& o = dev.outs()[10];
    o.set_enabled(true);
    o.set_algo(true, 0);
    out_algo a = o.alg(0);
    a.set_str(L"Алг 1(Сетевой 1 или Сетевой 2); Алг РЕЗ(Алг 1 и Сетевой 3)");
    o.set_alg(a, 0);
    ctl.set_mod(dev.mod().raw());
    auto k = connect();
    dev.write(*k);
    auto const& blk = dev.profile().outputs;
    std::size_t const algo = blk.addr(dev.profile().newer(dev.version())) + 10 * blk.record + 35;
    // Block 1's second argument 300 with a set point, the result's second 0xFFFF.
    ctl.set_memory(algo + 4, {0x2C, 0x01, 0x10});
    ctl.set_memory(algo + 39 * 7 + 4, {0xFF, 0xFF});
    korda46t back;
    ASSERT_NO_THROW(back.read(*k));
    EXPECT_EQ(back.outs()[10].alg(0).str(), L"Алг 1(Сетевой 1 или 0); Алг РЕЗ(Алг 1 и 0)");
    EXPECT_NO_THROW(back.verify(*k));
    korda46t reopened;
    load_document(reopened, document(back));
    EXPECT_NO_THROW(reopened.verify(*k));
    EXPECT_EQ(error_of([&] { dev.verify(*k); }), "Выходные каналы: ошибка верификации. Выход W11 не совпадает");
}

// An inverted argument that names nothing is none: the text, the record and the controller agree.
TEST_P(korda46t_sim, an_inverted_empty_algorithm_argument_is_none)
{
    korda46t dev = rich_config();
    output& o = dev.outs()[10];
    o.set_enabled(true);
    o.set_algo(true, 0);
    out_algo a = o.alg(0);
    a.set_str(L"Алг РЕЗ(не 0 и Вход I01)");
    o.set_alg(a, 0);
    EXPECT_EQ(o.alg(0).str().find(L"не"), std::wstring::npos) << o.alg(0).str();
    ctl.set_mod(dev.mod().raw());
    auto k = connect();
    dev.write(*k);
    auto const& blk = dev.profile().outputs;
    std::size_t const algo = blk.addr(dev.profile().newer(dev.version())) + 10 * blk.record + 35;
    EXPECT_EQ(ctl.memory(algo + 39 * 7, 1)[0] & 0xC0, 0);
    EXPECT_NO_THROW(dev.verify(*k));
    korda46t reopened;
    load_document(reopened, document(dev));
    EXPECT_NO_THROW(reopened.verify(*k));
}

INSTANTIATE_TEST_SUITE_P(wires, korda46t_sim, testing::Values(sim::wire::pty, sim::wire::tcp),
                         [](auto const& info) { return info.param == sim::wire::pty ? "pty" : "tcp"; });

} // namespace exchange_test
} // namespace k46_test
