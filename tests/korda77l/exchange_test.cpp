// Whole configurations through the memory-image file and the controller simulator over its serial
// mode (a pseudo-terminal) and TCP, for both lamp types and none to two input modules of each kind.
#include "helpers.hpp"

#include "common/comm/datfile.hpp"
#include "kit/korbus_link.hpp"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

namespace k77l_test {
namespace exchange_test {

namespace {

std::vector<korda77l> configurations()
{
    std::vector<korda77l> out{korda77l()};
    struct row {
        unsigned type, ex, us;
        bool modbus_bus;
    };
    for (row r :
         {row{0, 1, 0, false}, row{1, 1, 1, true}, row{0, 2, 0, true}, row{1, 0, 2, false}, row{1, 0, 0, false}})
        out.push_back(rich_config(modif_of(r.type, r.ex, r.us), r.modbus_bus));
    return out;
}

// What the controller keeps of each unit reads back equal.
void expect_equal_in_controller(korda77l const& back, korda77l const& dev)
{
    EXPECT_EQ(back.raw_mod(), dev.raw_mod());
    EXPECT_TRUE(back.gen().same_in_controller(dev.gen()));
    ASSERT_EQ(back.inps().size(), dev.inps().size());
    for (unsigned i = 0; i < dev.inps().size(); ++i)
        EXPECT_TRUE(back.inps()[i] == dev.inps()[i]) << i;
    for (unsigned i = 0; i < dev.net_inps().size(); ++i)
        EXPECT_TRUE(back.net_inps()[i] == dev.net_inps()[i]) << i;
    EXPECT_TRUE(back.ext_chans() == dev.ext_chans());
    ASSERT_EQ(back.outs().size(), dev.outs().size());
    for (unsigned i = 0; i < dev.outs().size(); ++i)
        EXPECT_TRUE(back.outs()[i] == dev.outs()[i]) << utf8(dev.outs()[i].name());
}

void round_trip(korda77l const& dev, protocol& p)
{
    dev.write(p);
    korda77l back;
    back.read(p);
    expect_equal_in_controller(back, dev);
    EXPECT_NO_THROW(dev.verify(p));
    EXPECT_NO_THROW(back.verify(p));

    korda77l changed = dev;
    changed.net_inps()[100].set_enabled(!dev.net_inps()[100].is_enabled());
    EXPECT_EQ(error_of([&] { changed.verify(p); }), "Сетевые параметры: ошибка верификации. Сетевой 101 не совпадает");
}

TEST(korda77l_exchange, memory_image_file)
{
    auto const dir = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path();
    boost::filesystem::create_directories(dir);
    for (korda77l const& dev : configurations()) {
        comm::datfile f(dir, 77, dev.raw_mod());
        f.set_dev(nullptr);
        round_trip(dev, f);
    }
    boost::filesystem::remove_all(dir);
}

// A lamp's delays set in steps of 5 s come back in them when read into the document that wrote
// them, as the window reads into a copy of its document, from the controller and from the memory
// image alike: the record keeps tenths of a second only (1 step of 5 s is 50, 5 steps 250 in the
// priority's words after its 262-byte image), which a step of 0,1 s gives as well.
TEST(korda77l_exchange, a_delay_in_steps_of_5_s_reads_back_in_them)
{
    using delay = signal_output::delay;
    korda77l dev = rich_config();
    signal_output& lamp = dev.outs()[0];
    lamp.set_del_on(0, delay(1, true));
    lamp.set_del_off(0, delay(5, true));
    lamp.set_del_on(1, delay(50, false));
    lamp.set_del_off(1, delay(7, true));
    auto const dir = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path();
    boost::filesystem::create_directories(dir);
    comm::datfile image(dir, 77, dev.raw_mod());
    image.set_dev(nullptr);
    memory_controller ctl(dev.raw_mod());
    auto held = [](protocol& p, unsigned addr) {
        bytes b(4);
        p.read_mem(addr, b.data(), 4);
        return b;
    };
    for (protocol* p : std::initializer_list<protocol*>{&ctl, &image}) {
        dev.write(*p);
        EXPECT_EQ(held(*p, 684 + 262 + 2), (bytes{50, 0, 250, 0}));
        EXPECT_EQ(held(*p, 684 + 268 + 262 + 2), (bytes{50, 0, 94, 1}));
        std::unique_ptr<device> const copy = dev.clone();
        copy->read(*p);
        signal_output const& back = dynamic_cast<korda77l const&>(*copy).outs()[0];
        for (auto [got, want] : {std::pair{back.del_on(0), lamp.del_on(0)},
                                 {back.del_off(0), lamp.del_off(0)},
                                 {back.del_on(1), lamp.del_on(1)},
                                 {back.del_off(1), lamp.del_off(1)}}) {
            EXPECT_EQ(got.count(), want.count());
            EXPECT_EQ(got.is_coarse(), want.is_coarse());
        }
        EXPECT_TRUE(document(*copy) == document(dev)) << "the document read saves as the document";
    }
    boost::filesystem::remove_all(dir);
}

class korda77l_sim : public testing::TestWithParam<sim::wire> {
protected:
    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, GetParam(), 5};
};

TEST_P(korda77l_sim, whole_configurations_read_back_equal_and_verify)
{
    for (korda77l const& dev : configurations()) {
        ctl.set_memory(0, bytes(ctl.memory_size(), 0));
        ctl.set_mod(dev.raw_mod());
        auto k = test_doubles::korbus_to(srv, GetParam(), 5);
        round_trip(dev, *k);
        EXPECT_FALSE(ctl.prog_mode());
    }
}

TEST_P(korda77l_sim, another_modification_writes_nothing)
{
    korda77l const dev = rich_config();
    ctl.set_memory(0, bytes(ctl.memory_size(), 0xA5));
    ctl.set_mod(modif_of(1, 2, 0).raw());
    auto k = test_doubles::korbus_to(srv, GetParam(), 5);
    EXPECT_EQ(error_of([&] { dev.write(*k); }),
              "КОРДА-77.М-24-11: ошибка загрузки конфигурации. Модификация: ошибка верификации. Несоответствие "
              "модификации");
    EXPECT_EQ(ctl.memory(0, 21000), bytes(21000, 0xA5));
    EXPECT_FALSE(ctl.prog_mode());
}

INSTANTIATE_TEST_SUITE_P(wires, korda77l_sim, testing::Values(sim::wire::pty, sim::wire::tcp),
                         [](auto const& info) { return info.param == sim::wire::pty ? "pty" : "tcp"; });

} // namespace

} // namespace exchange_test
} // namespace k77l_test
