// Whole configurations of each firmware through the memory-image file and the controller
// simulator over its serial mode (a pseudo-terminal): written, read back equal and verified, the
// document unchanged by the verify.
#include "helpers.hpp"

#include "common/comm/datfile.hpp"
#include "kit/korbus_link.hpp"

#include <boost/filesystem.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace nf_test {
namespace exchange_test {

namespace {

std::vector<korda77nf> configurations()
{
    std::vector<korda77nf> out{korda77nf()};
    struct row {
        version v;
        unsigned ex, us;
        bool electric;
    };
    for (row r : {row{version::v1_5, 2, 1, true}, row{version::v1_6, 1, 2, false}, row{version::v1_9, 2, 1, true},
                  row{version::v1_9, 3, 3, false}, row{version::v1_6, 0, 0, true}})
        out.push_back(rich_config(modif_of(r.v, r.ex, r.us, r.electric)));
    return out;
}

void round_trip(korda77nf const& dev, protocol& p)
{
    std::string const before = document(dev);
    dev.write(p);
    korda77nf back;
    back.read(p);
    EXPECT_EQ(document(back), before) << utf8(dev.name()) << " " << utf8(dev.mod().ver().str());
    EXPECT_NO_THROW(dev.verify(p));
    EXPECT_NO_THROW(back.verify(p));
    EXPECT_EQ(document(dev), before);

    korda77nf changed = dev;
    changed.outs()[4].set_delay_alarm(9);
    EXPECT_EQ(error_of([&] { changed.verify(p); }), "Выходы: ошибка верификации. Выход 5 не совпадает");
}

TEST(nf_exchange, memory_image_file)
{
    auto const dir = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path();
    boost::filesystem::create_directories(dir);
    for (korda77nf const& dev : configurations()) {
        comm::datfile f(dir, 77, dev.raw_mod());
        f.set_dev(nullptr);
        round_trip(dev, f);
    }
    boost::filesystem::remove_all(dir);
}

class nf_sim : public testing::Test {
protected:
    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, sim::wire::pty, 5};
};

TEST_F(nf_sim, whole_configurations_read_back_equal_and_verify)
{
    for (korda77nf const& dev : configurations()) {
        ctl.set_memory(0, bytes(ctl.memory_size(), 0));
        ctl.set_mod(dev.raw_mod());
        auto k = test_doubles::korbus_to(srv, sim::wire::pty, 5);
        round_trip(dev, *k);
        EXPECT_FALSE(ctl.prog_mode());
    }
}

// A valve output on its closing switch alone holds an opening switch and squeeze ticks the page
// greys, and the general settings' extra sound alarm a sound time the page greys: none has a place
// in the records (output 1's bit 7 with input 3 in byte 4 and 0 in byte 5 at 73; 0 in byte 3 and
// the alarm in bit 6 of byte 16 at 133). Read into the document, as the window reads into a copy
// of it, each comes back as set without a word; a new document takes the switch and the alarm's
// warning of 1 s, and the read says that the greyed switch and ticks are the new document's.
TEST_F(nf_sim, what_the_page_greys_reads_back_into_the_document)
{
    using ost = out_single_term_definition;
    korda77nf dev = rich_config();
    output& o = dev.outs()[0];
    o.set_single_term(ost::closed);
    o.set_term_close(3);
    o.set_term_open(12);
    o.set_squeez_open(true);
    o.set_squeez_close(true);
    general g = dev.gen();
    g.set_extra_sound_alarm(true);
    g.set_sound_time(1);
    dev.set_gen(g);
    ctl.set_memory(0, bytes(ctl.memory_size(), 0));
    ctl.set_mod(dev.raw_mod());
    auto k = test_doubles::korbus_to(srv, sim::wire::pty, 5);
    dev.write(*k);
    bytes const rec = ctl.memory(73, 10);
    EXPECT_EQ((bytes{(unsigned char)(rec[0] & 0x80), rec[4], rec[5]}), (bytes{0x80, 3, 0}));
    bytes const gen = ctl.memory(133, 18);
    EXPECT_EQ(gen[3], 0);
    EXPECT_EQ(gen[16] & 0x40, 0x40);

    auto notes_since = [&](std::size_t from) {
        return std::vector<std::wstring>(k->read_notes().begin() + long(from), k->read_notes().end());
    };
    auto on_first = [](std::vector<std::wstring> const& notes) {
        return std::count_if(notes.begin(), notes.end(),
                             [](std::wstring const& n) { return n.starts_with(L"Выход 1:"); });
    };
    std::size_t const written = k->read_notes().size();
    std::unique_ptr<device> const copy = dev.clone();
    copy->read(*k);
    EXPECT_EQ(on_first(notes_since(written)), 0);
    korda77nf const& back = dynamic_cast<korda77nf const&>(*copy);
    EXPECT_TRUE(document(back) == document(dev)) << "the document read saves as the document";
    output const& kept = back.outs()[0];
    EXPECT_EQ(kept.single_term(), ost::closed);
    EXPECT_EQ(kept.term_close(), 3u);
    EXPECT_EQ(kept.term_open(), 12u);
    EXPECT_TRUE(kept.is_squeez_open());
    EXPECT_TRUE(kept.is_squeez_close());
    EXPECT_EQ(back.gen().sound_time(), 1u);

    std::size_t const copied = k->read_notes().size();
    korda77nf fresh;
    fresh.read(*k);
    std::vector<std::wstring> const said = notes_since(copied);
    EXPECT_EQ(on_first(said), 1);
    EXPECT_THAT(said, testing::Contains(L"Выход 1: при управлении одним концевиком («Концевик закрытия») контроллер "
                                        L"не хранит концевик открытия и «Концевик с удержанием»; они оставлены, как "
                                        L"были в документе: концевик открытия «нет», удержание не отмечено"));
    EXPECT_EQ(fresh.outs()[0].single_term(), ost::closed);
    EXPECT_EQ(fresh.outs()[0].term_close(), 3u);
    EXPECT_TRUE(fresh.outs()[0] == o);
    EXPECT_TRUE(fresh.gen().is_extra_sound_alarm());
    EXPECT_EQ(fresh.gen().sound_time(), 1u);
    EXPECT_NO_THROW(dev.verify(*k));
    EXPECT_NO_THROW(fresh.verify(*k));
}

TEST_F(nf_sim, another_modification_writes_nothing)
{
    korda77nf const dev = rich_config();
    ctl.set_memory(0, bytes(ctl.memory_size(), 0xA5));
    ctl.set_mod(modif_of(version::v1_6, 2, 1, true).raw());
    auto k = test_doubles::korbus_to(srv, sim::wire::pty, 5);
    EXPECT_EQ(error_of([&] { dev.write(*k); }),
              "КОРДА-77.НФ-21-ЭП: ошибка загрузки конфигурации. Модификация: "
              "ошибка верификации. Несоответствие модификации");
    EXPECT_EQ(ctl.memory(0, 400), bytes(400, 0xA5));
    EXPECT_FALSE(ctl.prog_mode());
}

} // namespace

} // namespace exchange_test
} // namespace nf_test
