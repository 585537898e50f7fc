// The general settings and the timers: their controller records, storage and checks.
#include "helpers.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace k77_test {
namespace general_timers_test {

namespace {

using family77::timer;
using family77::timer_kind;
using family77::timer_type_definition;
using lim = family42::limit_definition;

// Checks the general settings and the timers in the forms they take: bytes in a controller's
// memory, a storage tree and validation records. The memory controller logs each write with its
// address and length, and tests change its bytes by hand to see how a read or a verify responds. A
// timer is checked by the document as a whole, because its start channel may be an input or
// another timer.
TEST(korda77_general, the_three_blocks_and_their_bits)
{
    general g;
    memory_controller c;
    g.write(c);
    // The log fixes the order as well as the sizes: the port block at 1834 goes last, after the
    // block at 1882.
    EXPECT_EQ(c.log, (std::vector<std::string>{"write 1825 9", "write 1882 30", "write 1834 6"}));
    bytes const port = mem(c, 1834, 6);
    EXPECT_EQ(port[0], 1);
    EXPECT_EQ(port[2], 0x01);
    EXPECT_EQ(port[3], 60);
    EXPECT_EQ(port[4], 255);
    EXPECT_EQ(port[5], 8);
    EXPECT_EQ(mem(c, 1825, 9), (bytes{3, 6, 10, 20, 3, 6, 10, 20, 0}));

    // Bytes 1 and 5 of the port block at 1834. The read below unpacks the protocol, speed, parity
    // and stop bits from the block, and the indicator level from byte 5.
    c.mem[1835] = 0xC7;
    c.mem[1839] = 0x09;
    general back;
    back.read(c);
    EXPECT_EQ(back.net_params().type(), protocol_type_definition::modbus);
    EXPECT_EQ(unsigned(back.net_params().baud().value()), 3u);
    EXPECT_EQ(unsigned(back.net_params().parity().value()), 2u);
    EXPECT_EQ(unsigned(back.net_params().stopbits().value()), 1u);
    EXPECT_EQ(back.light_level(), 2u);
    // In both readings the level is the byte less 7: 0x09 gives 2 and 0x07 gives 0.
    c.mem[1839] = 0x07;
    back.read(c);
    EXPECT_EQ(back.light_level(), 0u);
    // g still has its defaults, while the memory has the bytes changed above, so the verify must
    // fail.
    EXPECT_EQ(error_of([&] { g.verify(c); }), "Общие настройки: ошибка верификации. ");
}

TEST(korda77_general, units_storage_and_validation)
{
    general g;
    // Index 22 is past the last unit for reading and for setting alike. Index 16 is refused for
    // setting only as a built-in unit; the ones a user may name are 17 to 21.
    EXPECT_THROW(g.eu(22), std::invalid_argument);
    EXPECT_THROW(g.set_eu(22, L"x"), std::invalid_argument);
    EXPECT_THROW(g.set_eu(16, L"x"), std::invalid_argument);
    EXPECT_EQ(utf8(g.eu(1)), "°С");
    g.set_eu(17, L"об/мин");
    g.set_eu(21, L"Па");
    s11n::storage root(nullptr, L"general");
    g.save(root);
    general back;
    back.load(root);
    EXPECT_EQ(back, g);

    s11n::storage three(nullptr, L"general");
    for (auto t : {L"a", L"b", L"c"})
        three.put(L"ext_eu", std::wstring(t));
    // Three entries fill units 17, 18 and 19, so the last, c, lands in 19. Unit 21 has no entry
    // and keeps the value of the load before.
    back.load(three);
    EXPECT_EQ(back.eu(19), L"c");
    EXPECT_EQ(back.eu(21), g.eu(21));

    // The two addresses lie just outside the range 1 to 31, and level 3 just above 0 to 2. Both
    // faults are reported, in the order of their causes.
    for (unsigned addr : {0u, 32u}) {
        korda77 d;
        general bad = d.gen();
        protocol::params p = bad.net_params();
        p.set_addr(addr);
        bad.set_net_params(p);
        bad.set_light_level(3);
        d.set_gen(bad);
        EXPECT_EQ(records(d),
                  (std::vector<std::string>{"1 1 Значение сетевого номера должно быть в диапазоне [1 .. 31]",
                                            "1 2 Значение контрастности индикатора должно быть в диапазоне [0 .. 2]"}));
    }
    // The backlight time goes to the controller in steps of 5 s.
    for (auto const& [seconds, expected] : {std::pair<unsigned, std::vector<std::string>>{300, {}},
                                            {302, {"1 4 Время отключения подсветки индикатора должно быть кратно 5 с"}},
                                            {1275, {}}}) {
        // 302 leaves 2 over 60 whole steps and is refused, while 1275 is exactly 255 steps, the
        // largest number a byte holds.
        korda77 d;
        general g = d.gen();
        g.set_light_delay(seconds);
        d.set_gen(g);
        EXPECT_EQ(records(d), expected) << seconds;
    }
}

TEST(korda77_timers, the_record_of_a_timer)
{
    timer t;
    t.set_enabled(true);
    t.set_type(timer_kind(timer_type_definition::inverse));
    t.set_chlim(family42::limit_kind(lim::H));
    t.set_front(false);
    t.set_force_display(true);
    t.set_len(family77::delay(12, true));
    t.set_chnum(97);
    unsigned char r[3] = {};
    t.pack(r);
    // Channel 97 is 0x61 and the 12 steps are 0x0C, each with a byte of its own. The first byte
    // gathers the rest: the switches, the type, the set point and the coarse scale.
    EXPECT_EQ(bytes(r, r + 3), (bytes{0xE6, 0x61, 0x0C}));
    timer back;
    back.unpack(r);
    EXPECT_EQ(back, t);

    korda77 d;
    memory_controller c;
    d.timers()[3] = t;
    d.timers().write(c);
    EXPECT_EQ(c.log, (std::vector<std::string>{"write 1852 30"}));
    // Three bytes a timer, so the ten take 30 and the timer at index 3 starts 9 bytes into the
    // block.
    EXPECT_EQ(mem(c, 1852 + 9, 3), bytes(r, r + 3));
    EXPECT_NO_THROW(d.timers().verify(c));
    // Changed in the document only, after the write. Index 5 is reported as timer 6, since
    // messages count from one.
    d.timers()[5].set_chnum(1);
    EXPECT_EQ(error_of([&] { d.timers().verify(c); }), "Таймеры: ошибка верификации. Таймер 6 не совпадает");
}

TEST(korda77_timers, storage_of_the_ten_timers)
{
    korda77 d;
    s11n::storage root(nullptr, L"timers");
    d.timers().save(root);
    auto it = root.begin();
    EXPECT_EQ(utf8(it->name()), "timer");
    EXPECT_EQ(std::distance(root.begin(), root.end()), 10);
    EXPECT_EQ(utf8(it->find(L"type")->value()), "0");
    EXPECT_EQ(utf8(it->find(L"chlim")->value()), "LL");
    EXPECT_EQ(utf8(it->find(L"front")->value()), "1");

    // Two entries more than there are timers, with channels 100 to 111: the tenth gives 109 and
    // the last two are ignored.
    s11n::storage twelve(nullptr, L"timers");
    for (unsigned i = 0; i < 12; ++i)
        twelve.put_child(L"timer").put(L"chnum", i + 100);
    d.timers().load(twelve);
    EXPECT_EQ(d.timers()[9].chnum(), 109u);
    EXPECT_EQ(d.timers()[0].num(), 0u);
    // A timer's number is its place, not part of the storage, and a copied document must keep it
    // because the name is made from it.
    korda77 copy = d;
    EXPECT_EQ(copy.timers()[9].num(), 9u);
    EXPECT_EQ(utf8(copy.timers()[9].name()), "Таймер 10");
}

TEST(korda77_timers, the_start_channel_is_checked_with_its_set_point)
{
    korda77 d = with_mod([](modif& m) { m.set_ext_inp(0, 2); });
    analog_input& a = static_cast<analog_input&>(d.inps()[4][0]);
    a.set_enabled(true);
    timer& t = d.timers()[0];
    t.set_chnum(255);
    // Channel 255 passes while the timer is off: its start channel is checked only once it is
    // enabled.
    EXPECT_EQ(records(d), std::vector<std::string>{});
    t.set_enabled(true);
    // No channel has number 255, so the name before the message is empty and two spaces stand
    // together.
    EXPECT_EQ(records(d), std::vector<std::string>{"1 1  не существует"});
    // Channels count from 0 and messages from 1: 48 is the first input of the board set above,
    // reported as input 49. That input is on, so the check goes on to its set point.
    t.set_chnum(48);
    t.set_chlim(family42::limit_kind(lim::L));
    EXPECT_EQ(records(d), std::vector<std::string>{"0 1 Вход 49 Уставка L отключена"});
    t.set_chlim(family42::limit_kind(lim::HH));
    a.set_lim(lim::HH, limit(true, 50.f));
    EXPECT_EQ(records(d), std::vector<std::string>{});
    // The board's second input was never enabled, so the input itself is reported and not its set
    // point.
    t.set_chnum(49);
    EXPECT_EQ(records(d), std::vector<std::string>{"0 1 Вход 50 отключен"});
    // Channel numbers go on past the inputs: 150 stands for timer 9, which is off by default.
    t.set_chnum(150);
    EXPECT_EQ(records(d), std::vector<std::string>{"0 1 Таймер 9 отключен"});
}

} // namespace

} // namespace general_timers_test
} // namespace k77_test
