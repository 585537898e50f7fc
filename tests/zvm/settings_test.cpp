// The ЗВМ-12/24 general settings, inputs with their delays and the two network lists: records,
// document keys and verification.
#include "helpers.hpp"

#include <gtest/gtest.h>

namespace zvm_test {
namespace settings_test {

namespace {

using zvm::delay;
using zvm::sound_level_definition;

// Builds a record from the fields the rows below vary. The cast wraps the address only at 256, so
// 40 reaches set_addr() whole, and the cut to five bits shows up in the written byte.
general general_of(net_mode m, unsigned addr, bool loud, bool conf)
{
    general g;
    g.set_mode(m);
    g.set_addr(std::uint8_t(addr));
    g.set_sound(loud ? sound_level_definition::high : sound_level_definition::low);
    g.set_conf_enabled(conf);
    return g;
}

// Byte 75 holds the mode in its top two bits (0x80 master, 0x40 single, 0 slave) and the address
// in the low five. Master at 3 gives 0x83, and address 40 gives 40 & 0x1F = 8. In byte 76, loud
// without conf gives 0x01 and quiet with conf gives 0x02.
TEST(zvm_general, record_bytes_at_75)
{
    struct row {
        general g;
        unsigned char b0, b1;
    };
    for (row const& r :
         {row{general(), 0x50, 0x02}, row{general_of(net_mode_definition::master, 3, true, false), 0x83, 0x01},
          row{general_of(net_mode_definition::slave, 40, false, true), 0x08, 0x02}}) {
        memory_controller c;
        r.g.write(c);
        EXPECT_EQ(mem(c, 75, 2), (bytes{r.b0, r.b1}));
        general back;
        back.read(c);
        EXPECT_EQ(back.mode(), r.g.mode());
        // The comparison is masked because an address above 31 cannot come back from the
        // controller as it was set.
        EXPECT_EQ(back.addr(), r.g.addr() & 0x1F);
    }
    memory_controller c;
    // With both mode bits set the byte matches none of the written modes, and read() must fall
    // back to single instead of failing.
    c.mem[75] = 0xC0;
    general g;
    g.read(c);
    EXPECT_EQ(g.mode(), net_mode_definition::single);
    EXPECT_EQ(g.addr(), 0u);
}

// verify() compares in a fixed order, address, then mode, then the rest, and reports only the
// first mismatch. The second row differs in everything and yields the address message; the third
// shares address 5 and yields the mode one. Sound and conf share one message, so the last two rows
// change them one at a time.
TEST(zvm_general, verify_names_the_first_difference)
{
    struct row {
        general unit_has;
        char const* error;
    };
    general const doc = general_of(net_mode_definition::slave, 5, false, true);
    for (row const& r : {row{doc, "no error"},
                         row{general_of(net_mode_definition::master, 6, true, false),
                             "Общие настройки: ошибка верификации. Адрес устройства не совпадает"},
                         row{general_of(net_mode_definition::master, 5, true, false),
                             "Общие настройки: ошибка верификации. Вид подключения не совпадает"},
                         row{general_of(net_mode_definition::slave, 5, true, true),
                             "Общие настройки: ошибка верификации. Конфигурация не совпадает"},
                         row{general_of(net_mode_definition::slave, 5, false, false),
                             "Общие настройки: ошибка верификации. Конфигурация не совпадает"}}) {
        memory_controller c;
        r.unit_has.write(c);
        EXPECT_EQ(error_of([&] { doc.verify(c); }), r.error);
    }
}

TEST(zvm_general, document_keys_in_the_devices_node)
{
    s11n::storage node(nullptr, L"ordik");
    general_of(net_mode_definition::master, 40, true, false).save(node);
    std::vector<std::string> keys;
    for (auto const& c : node)
        keys.push_back(utf8(c.name()) + "=" + utf8(c.value()));
    // Only direct children are listed. The net node has an empty value because the mode sits one
    // level below it.
    EXPECT_EQ(keys, (std::vector<std::string>{"sound=high", "conf_en=0", "net="}));
    general back;
    back.load(node);
    EXPECT_TRUE(back == general_of(net_mode_definition::master, 40, true, false));

    struct row {
        wchar_t const *mode, *sound;
        net_mode_definition::value_type m;
        sound_level_definition::value_type s;
    };
    // Both keys accept a word in any case or a number. For the mode, 2 is master, 0 is slave and
    // the unknown 9 becomes single; for the sound, 1 is high and the unknown 7 becomes low.
    for (row r : {row{L"MASTER", L"High", net_mode_definition::master, sound_level_definition::high},
                  row{L"2", L"7", net_mode_definition::master, sound_level_definition::low},
                  row{L"0", L"1", net_mode_definition::slave, sound_level_definition::high},
                  row{L"9", L"low", net_mode_definition::single, sound_level_definition::low}}) {
        // The node holds just the sound and the mode, so load() has to accept a document without
        // conf_en.
        s11n::storage n(nullptr, L"ordik");
        n.put(L"sound", std::wstring(r.sound));
        n.put_child(L"net").put(L"mode", std::wstring(r.mode));
        general g = general_of(net_mode_definition::slave, 1, true, true);
        g.load(n);
        EXPECT_EQ(g.mode(), r.m) << utf8(r.mode);
        EXPECT_EQ(g.sound(), r.s) << utf8(r.sound);
    }
    // The net node is required, and the error has to name it.
    s11n::storage no_net(nullptr, L"ordik");
    general g;
    EXPECT_NE(error_of([&] { g.load(no_net); }).find("net"), std::string::npos);
}

// A delay is kept as a count of steps plus a flag for the step size, 5 or 0.1. The count is
// limited to 0..255, so val() may differ from the value passed in.
TEST(zvm_delay, steps_and_scale)
{
    struct row {
        float value, scale;
        unsigned count;
        bool coarse;
        float val;
    };
    // 7.5 / 5 = 1.5 steps goes up to 2, which reads back as 10. 100 / 0.1 = 1000 steps is held at
    // 255, or 25.5, and -3 is held at 0.
    for (row r : {row{7.5f, 5, 2, true, 10}, row{2.5f, 0.1f, 25, false, 2.5f}, row{24.2f, 0.1f, 242, false, 24.2f},
                  row{100, 0.1f, 255, false, 25.5f}, row{-3, 5, 0, true, 0}, row{0, 5, 0, true, 0}}) {
        delay const d(r.value, r.scale);
        EXPECT_EQ(d.count(), r.count) << r.value;
        EXPECT_EQ(d.is_coarse(), r.coarse) << r.value;
        EXPECT_FLOAT_EQ(d.val(), r.val) << r.value;
    }
    s11n::storage node(nullptr, L"del_on");
    delay(3, true).save(node);
    delay back;
    back.load(node);
    EXPECT_EQ(back, delay(3, true));
    s11n::storage no_scale(nullptr, L"del_on");
    no_scale.put(L"value", 1.0f);
    EXPECT_NE(error_of([&] { back.load(no_scale); }).find("scale"), std::string::npos);
}

// Input i takes three bytes from 3 + 3 * i: flags, on-delay count, off-delay count. In the flags
// 0x01 is self, 0x02 enabled, 0x04 nz, while 0x40 and 0x80 mark a coarse on-delay and off-delay. A
// fresh input is enabled, hence 0x02 in most of the expected bytes.
TEST(zvm_inputs, three_byte_records_from_3)
{
    inputs in;
    in.resize(12);
    in[0].set_self(true);
    in[1].set_enabled(false);
    in[2].set_nz(true);
    // The two delays of one input use different steps: 7.5 by 5 gives count 2 with flag 0x40, and
    // 1.2 by 0.1 gives count 12 with no flag.
    in[3].set_del_on(delay(7.5f, 5));
    in[3].set_del_off(delay(1.2f, 0.1f));
    in[11].set_del_off(delay(255, true));
    memory_controller c;
    in.write(c);
    EXPECT_EQ(mem(c, 3, 12), (bytes{0x03, 0, 0, 0x00, 0, 0, 0x06, 0, 0, 0x42, 2, 12}));
    // Input 12 starts at 3 + 3 * 11 = 36. The fourth byte, at 39, is already past the list.
    EXPECT_EQ(mem(c, 3 + 33, 4), (bytes{0x82, 0, 255, 0}));
    inputs back;
    back.resize(12);
    back.read(c);
    for (unsigned i = 0; i < 12; ++i)
        EXPECT_TRUE(back[i] == in[i]) << i;
    EXPECT_EQ(error_of([&] { in.verify(c); }), "no error");
    // This is the on-delay count of index 5, address 19. Messages number inputs from one, so it is
    // reported as 6.
    c.mem[3 + 3 * 5 + 1] = 9;
    EXPECT_EQ(error_of([&] { in.verify(c); }), "Входы: ошибка верификации. Вход 6 не совпадает");

    // An empty list must not touch the controller at all, not even with a transfer of zero length.
    inputs none;
    memory_controller quiet;
    none.write(quiet);
    none.read(quiet);
    none.verify(quiet);
    EXPECT_TRUE(quiet.log.empty());
}

// The mode selects which list the object shows: 0 a fixed list of 128, 2 a resizable one, 1
// neither. Both lists live side by side, so entries set in mode 0 are still there after a spell in
// mode 2.
TEST(zvm_net_inputs, lists_by_mode)
{
    net_inputs n;
    EXPECT_EQ(n.size(), 0u);
    EXPECT_EQ(utf8(n.name()), "Сетевые параметры");
    n.set_zvm_mode(0);
    EXPECT_EQ(n.size(), 128u);
    EXPECT_EQ(utf8(n[127].name()), "Сетевой 128");
    n[0].set_enabled(true);
    n[0].set_dsc(true);
    n.resize(3);
    EXPECT_EQ(n.size(), 128u) << "only the master's list resizes";
    n.set_zvm_mode(2);
    EXPECT_EQ(n.size(), 0u);
    EXPECT_EQ(utf8(n.name()), "Внешние каналы");
    n.resize(3);
    n[1].set_enabled(true);
    n[1].set_devnum(35);
    n[1].set_devpos(17);
    n[2].set_devnum(3);
    EXPECT_EQ(utf8(n[2].name()), "Внешний 3");
    memory_controller c;
    // Filling the area with 0xFF first proves that write() clears the unused tail up to the last
    // of the 256 bytes.
    std::fill(c.mem.begin() + 3502, c.mem.begin() + 3502 + 256, 0xFF);
    n.write(c);
    // An entry is two bytes: 0x80 for enabled plus the low five bits of devnum, then devpos less
    // one. So 35 and 17 become 0x80 | 3 = 0x83 and 16. A position that was never set is stored as
    // 0xFF.
    EXPECT_EQ(mem(c, 3502, 8), (bytes{0x00, 0xFF, 0x83, 16, 0x03, 0xFF, 0, 0}));
    EXPECT_EQ(mem(c, 3502 + 250, 6), (bytes(6, 0)));

    net_inputs back;
    back.set_zvm_mode(2);
    back.read(c);
    // The size is recovered from the bytes. Entry 0 is disabled and has address 0, but its 0xFF
    // keeps it apart from the zero pairs of the tail.
    EXPECT_EQ(back.size(), 3u);
    EXPECT_EQ(back[1].devnum(), 3u);
    EXPECT_EQ(back[1].devpos(), 17u);
    EXPECT_EQ(error_of([&] { back.verify(c); }), "no error");
    c.mem[3502 + 2 * 2 + 1] = 4;
    EXPECT_EQ(error_of([&] { back.verify(c); }), "Внешние каналы: ошибка верификации. Внешний 3 не совпадает");
    std::fill(c.mem.begin() + 3502, c.mem.begin() + 3502 + 256, 0);
    back.read(c);
    EXPECT_EQ(back.size(), 0u);

    n.set_zvm_mode(0);
    memory_controller slave;
    n.write(slave);
    // Entry 0 kept its enabled and dsc marks from the start of the test, giving 0x80 | 0x40 =
    // 0xC0.
    EXPECT_EQ(mem(slave, 3502, 4), (bytes{0xC0, 0xFF, 0x00, 0xFF}));
    slave.mem[3502 + 2 * 40] = 0x80;
    EXPECT_EQ(error_of([&] { n.verify(slave); }), "Сетевые параметры: ошибка верификации. Сетевой 41 не совпадает");
    n.set_zvm_mode(1);
    slave.log.clear();
    n.verify(slave);
    EXPECT_TRUE(slave.log.empty()) << "a unit alone is not verified";
    // Writing still covers the whole area in mode 1, in a single transfer, although verify() has
    // just skipped it.
    n.write(slave);
    EXPECT_EQ(slave.log, (std::vector<std::string>{"write 3502 256"}));
}

// The saved entries follow the mode as well: 128 for a slave, only the existing ones for a master,
// none for a unit alone. load() needs the matching mode set beforehand.
TEST(zvm_net_inputs, documents_by_mode)
{
    net_inputs n;
    n.set_zvm_mode(0);
    n[4].set_enabled(true);
    s11n::storage slave(nullptr, L"net_inputs");
    n.save(slave);
    EXPECT_EQ(std::distance(slave.begin(), slave.end()), 128);
    EXPECT_EQ(slave.begin()->find(L"devnum"), slave.begin()->end());

    n.set_zvm_mode(2);
    n.resize(2);
    n[1].set_devnum(7);
    n[1].set_devpos(2);
    s11n::storage master(nullptr, L"net_inputs");
    n.save(master);
    EXPECT_EQ(std::distance(master.begin(), master.end()), 2);
    net_inputs back;
    back.set_zvm_mode(2);
    back.load(master);
    EXPECT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].devnum(), 7u);
    EXPECT_EQ(back[1].devpos(), 2u);
    back.set_zvm_mode(0);
    back.load(slave);
    EXPECT_TRUE(back[4].is_enabled());
    back.set_zvm_mode(1);
    s11n::storage none(nullptr, L"net_inputs");
    back.save(none);
    EXPECT_EQ(none.begin(), none.end());
}

// A slave's list read back saves as it was written: its 128 entries without an address or a
// channel number, but for the one a controller gave there.
TEST(zvm_net_inputs, a_slave_list_read_back_saves_no_numbers_it_did_not_hold)
{
    net_inputs n;
    n.set_zvm_mode(0);
    n[4].set_enabled(true);
    memory_controller c;
    n.write(c);
    // Address 3515 is the position byte of entry 6. Replacing its 0xFF with 16 gives the entry
    // channel 17.
    c.mem[3502 + 2 * 6 + 1] = 16;
    net_inputs back;
    back.set_zvm_mode(0);
    back.read(c);
    s11n::storage saved(nullptr, L"net_inputs");
    back.save(saved);
    ASSERT_EQ(std::distance(saved.begin(), saved.end()), 128);
    unsigned i = 0;
    for (s11n::storage const& e : saved) {
        // A given position brings out both keys, even though the address bits of entry 6 are zero.
        // Entry 4 is enabled but has no position, so it saves neither.
        EXPECT_EQ(e.find(L"devnum") != e.end(), i == 6) << "entry " << i;
        EXPECT_EQ(e.find(L"devpos") != e.end(), i == 6) << "entry " << i;
        ++i;
    }
    EXPECT_TRUE(back[4].is_enabled());
    EXPECT_EQ(back[6].devpos(), 17u);
    memory_controller again;
    back.write(again);
    // The full area is compared, so unset positions must go back as 0xFF and not as 0.
    EXPECT_EQ(mem(again, 3502, 256), mem(c, 3502, 256));
}

} // namespace

} // namespace settings_test
} // namespace zvm_test
