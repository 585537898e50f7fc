// The records of the inputs, network inputs, communication settings, IP devices and external
// channels, byte by byte, and what validation says of them.
#include "helpers.hpp"
#include "kit/walk/held_image.hpp"

#include <boost/asio/ip/address_v4.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>

namespace k77l_test {
namespace records_test {

namespace {

using boost::asio::ip::make_address_v4;
using ct = family77::extern_chan_type_definition;
using gt = family77::extern_group_type_definition;

TEST(korda77l_records, inputs_one_byte_each_from_20)
{
    korda77l d;
    auto& in = d.inps()[0];
    in.set_nz(true);
    in.set_arch(true);
    in.set_del_on(2);
    in.set_del_off(1);
    d.inps()[11].set_enabled(false);
    written c(d);
    bytes expected(12, 0x01);
    expected[0] = 0x6B;
    expected[11] = 0x00;
    EXPECT_EQ(mem(c, 20, 12), expected);
    EXPECT_EQ(mem(c, 32, 1), bytes{0}) << "nothing beyond the inputs in use";

    c.mem[20 + 3] = 0xF5; // enabled, self, delays 3 and 3
    korda77l back;
    back.read(c);
    EXPECT_TRUE(back.inps()[3].is_self());
    EXPECT_EQ(back.inps()[3].del_on(), 3u);
    EXPECT_EQ(back.inps()[3].del_off(), 3u);
    EXPECT_EQ(error_of([&] { d.verify(c); }), "Входы: ошибка верификации. Вход 4 не совпадает");

    // Disabled on both sides: alike whatever else they hold.
    korda77l e;
    e.inps()[0].set_enabled(false);
    written ce(e);
    ce.mem[20] = 0xF0;
    EXPECT_NO_THROW(e.verify(ce));
}

TEST(korda77l_records, an_input_delay_beyond_the_record_is_an_error_and_packs_its_two_bits)
{
    korda77l d;
    d.inps()[2].set_del_on(5);
    d.inps()[2].set_del_off(4);
    EXPECT_EQ(records(d),
              (std::vector<std::string>{"1 0 Вход 3: задержки включения с номером 6 нет (допустимы 1 .. 4)",
                                        "1 1 Вход 3: задержки отключения с номером 5 нет (допустимы 1 .. 4)"}));
    written c(d);
    EXPECT_EQ(mem(c, 22, 1), bytes{0x11});
}

// A delay word off the 0,1 s / 5 s steps, or above 255 steps of 5 s, comes back as the nearest
// delay an output keeps; the read names each output and priority whose delay changed.
TEST(korda77l_records, a_read_names_the_delays_the_outputs_cannot_hold)
{
    korda77l d;
    written c(d);
    auto put = [&](unsigned at, unsigned word) {
        c.mem[at] = static_cast<unsigned char>(word & 0xFF);
        c.mem[at + 1] = static_cast<unsigned char>(word >> 8);
    };
    // Lamp 1 at 684, the sound at 19980; a priority's delays follow its 262-byte image.
    put(684 + 262 + 2, 270);               // Лампа 01, I: on after 27,0 s
    put(684 + 268 + 262 + 2, 242);         // Лампа 01, II: 24,2 s, held as it is
    put(19980 + 2 * 268 + 262 + 4, 40000); // Звук, III: off after 4000,0 s
    korda77l back;
    back.read(c);
    EXPECT_EQ(back.outs()[0].del_on(0).seconds(), 25.f);
    EXPECT_FLOAT_EQ(back.outs()[0].del_on(1).seconds(), 24.2f);
    const unsigned sound = back.outs().size() - 1;
    EXPECT_EQ(back.outs()[sound].del_off(2).seconds(), 1275.f);
    EXPECT_EQ(c.read_notes(), (std::vector<std::wstring>{
                                  L"Лампа 01, приоритет 1: задержка включения 27,0 с считана как 25,0 с",
                                  L"Звук, приоритет 3: задержка отключения 4000,0 с считана как 1275,0 с",
                              }));
    // What this program writes reads back without a note but for the unit of two delays of whole
    // 5 s the configuration sets in 0,1 s steps, which a new document cannot tell.
    written rich(rich_config());
    korda77l again;
    again.read(rich);
    EXPECT_EQ(rich.read_notes(), (std::vector<std::wstring>{
                                     L"Лампа 16, приоритет 2: задержка отключения 25,0 с хранится в контроллере без "
                                     L"масштаба и считана с масштабом «0,1»; с масштабом «5» время то же",
                                     L"Лампа 20, приоритет 2: задержка включения 15,0 с хранится в контроллере без "
                                     L"масштаба и считана с масштабом «0,1»; с масштабом «5» время то же",
                                 }));
    // Read into the document that set them, they come back without a word.
    written own(rich_config());
    std::unique_ptr<device> const copy = rich_config().clone();
    copy->read(own);
    EXPECT_TRUE(own.read_notes().empty());
}

// The record keeps a delay's tenths alone (bytes 264 and 266 of a priority): 15 s set in 5 s steps
// is 150 tenths, a count of 0,1 s steps as well. Read into the document that set it, the delay keeps
// its unit without a word; into a new document it comes in 0,1 s steps and the read names the unit
// it took. 30 s, past 255 tenths, can only be 5 s steps.
TEST(korda77l_records, a_read_into_a_new_document_names_the_unit_of_a_delay_it_cannot_tell)
{
    korda77l d;
    signal_output& o = d.outs()[0];
    o.set_fenabled(1, true);
    o.set_del_on(1, signal_output::delay(3, true));
    o.set_del_off(1, signal_output::delay(6, true));
    written c(d);
    EXPECT_EQ(mem(c, 684 + 268 + 262 + 2, 4), (bytes{150, 0, 44, 1}));

    std::unique_ptr<device> const copy = d.clone();
    copy->read(c);
    signal_output const& kept = dynamic_cast<korda77l const&>(*copy).outs()[0];
    EXPECT_TRUE(kept.del_on(1).is_coarse());
    EXPECT_EQ(kept.del_on(1).count(), 3u);
    EXPECT_TRUE(c.read_notes().empty());

    korda77l fresh;
    fresh.read(c);
    signal_output const& taken = fresh.outs()[0];
    EXPECT_FALSE(taken.del_on(1).is_coarse());
    EXPECT_EQ(taken.del_on(1).count(), 150u);
    EXPECT_TRUE(taken.del_off(1).is_coarse());
    EXPECT_EQ(taken.del_off(1).count(), 6u);
    EXPECT_EQ(c.read_notes(), (std::vector<std::wstring>{L"Лампа 01, приоритет 2: задержка включения 15,0 с хранится "
                                                         L"в контроллере без масштаба и считана с масштабом «0,1»; с "
                                                         L"масштабом «5» время то же"}));
}

// A priority's flags word: a code past its table reads as the table's first row, and the read names
// the field by its caption and the priority, whichever byte of the word the code lies in.
TEST(korda77l_records, a_read_names_a_priority_flag_past_its_table_by_its_field)
{
    korda77l d;
    written c(d);
    // Лампа 01's second priority: in use, acknowledgement 7 (bits 6-8, across the word's bytes),
    // colour 3 (bits 11-12).
    unsigned const at = 684 + 268 + 262;
    c.mem[at] = static_cast<unsigned char>(c.mem[at] | 0xC1);
    c.mem[at + 1] = static_cast<unsigned char>(c.mem[at + 1] | 0x19);
    korda77l back;
    back.read(c);
    signal_output const& o = back.outs()[0];
    EXPECT_TRUE(o.is_fenabled(1));
    EXPECT_EQ(o.color(1), family77::lamp_color_definition::green);
    EXPECT_EQ(o.kvit(1), family77::kvit_type_definition::no);
    EXPECT_EQ(c.read_notes(),
              (std::vector<std::wstring>{
                  L"Лампа 01: в контроллере поле «Цвет» (2) задано числом 3, считано как «Зеленый»; при записи будет 0",
                  L"Лампа 01: в контроллере поле «Квитирование» (2) задано числом 7, считано как «Не квитировать»; "
                  L"при записи будет 0",
              }));
    // Written back, the word holds the first rows, and reads without a note.
    written again(back);
    EXPECT_EQ(mem(again, at, 2),
              (bytes{static_cast<unsigned char>(c.mem[at] & 0x3F), static_cast<unsigned char>(c.mem[at + 1] & 0xE6)}));
    korda77l twice;
    twice.read(again);
    EXPECT_TRUE(again.read_notes().empty());
}

// A discrete network input is held in a formula by the first bit of its group alone: a controller
// whose network input record at 556 is marked discrete (0x08) after lamp 1's formula gave the input
// two set points reads the formula without them, and the read names it.
TEST(korda77l_records, a_read_names_set_points_a_formula_holds_on_a_discrete_network_input)
{
    korda77l d;
    d.outs()[0].set_enabled(true);
    d.outs()[0].set_fenabled(0, true);
    family77::signal_formula f;
    f.set_str(L"(Вход 1 л Сеть 1LL л Сеть 1L)");
    d.outs()[0].set_fml(0, f);
    written c(d);
    c.mem[556] = 0x08;
    korda77l back;
    back.read(c);
    ASSERT_EQ(back.net_inps()[0].type().value(), ct::discrete);
    EXPECT_EQ(back.outs()[0].fml(0).str(), L"(Вход 1 л Сеть 1)");
    EXPECT_EQ(c.read_notes(), (std::vector<std::wstring>{L"Лампа 01: в формуле у дискретного сетевого или внешнего "
                                                         L"входа заданы уставки, которых он не имеет; формула "
                                                         L"считана без них"}));
    written again(back);
    korda77l twice;
    twice.read(again);
    EXPECT_TRUE(again.read_notes().empty());
}

// A negation the record holds for no term has no place in the formula's text: the read drops it
// and says so, and the write, straight after the read and after a save and reopen, clears it.
TEST(korda77l_records, a_negation_of_no_term_is_named_and_not_kept)
{
    // Lamp 01's first priority: its terms from bit 0, their negations one half (131 bytes) on.
    unsigned const negations = 684 + 131;
    struct {
        char const* what;
        unsigned at;
        unsigned char bits;
        wchar_t const* text;
    } const cases[] = {
        {"an input not in the formula", negations, 0x02, L"(Вход 1 л Сеть 1LL)"},
        {"set points of a network input not in the formula", negations + 3, 0xF0, L"(Вход 1 л Сеть 1LL)"},
        {"an input in the formula", negations, 0x01, L"(не Вход 1 л Сеть 1LL)"},
    };
    korda77l d;
    d.outs()[0].set_enabled(true);
    d.outs()[0].set_fenabled(0, true);
    family77::signal_formula f;
    f.set_str(L"(Вход 1 л Сеть 1LL)");
    d.outs()[0].set_fml(0, f);
    held_image::image const base = held_image::written(d);
    for (auto const& c : cases) {
        held_image::image held = base;
        held.mem[c.at] |= c.bits;
        std::vector<std::wstring> notes;
        auto const read = held_image::read_from<korda77l>(held, &notes);
        EXPECT_EQ(read->outs()[0].fml(0).str(), c.text) << c.what;
        held_image::image const now = held_image::written(*read, &held);
        EXPECT_EQ(notes.empty(), now.mem[c.at] == held.mem[c.at]) << c.what;
        EXPECT_EQ(held_image::parted(now, held_image::written(*sim::reopened(*read), &held)), "") << c.what;
    }
}

TEST(korda77l_records, network_inputs_128_bytes_from_556)
{
    korda77l d;
    EXPECT_EQ(mem(written(d), 556, 128), bytes(128, 0));
    d.net_inps()[0].set_enabled(true);
    d.net_inps()[0].set_type(ct::discrete);
    d.net_inps()[127].set_enabled(true);
    d.net_inps()[127].set_type(ct::output);
    d.net_inps()[6].set_type(ct::discrete);
    written c(d);
    EXPECT_EQ(mem(c, 556, 1), bytes{0x09});
    EXPECT_EQ(mem(c, 562, 1), bytes{0x08});
    EXPECT_EQ(mem(c, 683, 1), bytes{0x11});

    c.mem[556 + 5] = 0x19;
    korda77l back;
    back.read(c);
    EXPECT_TRUE(back.net_inps()[5].is_enabled());
    EXPECT_EQ(back.net_inps()[5].type().value(), ct::analog);
    // A disabled network input of another type differs.
    c.mem[556 + 5] = 0;
    c.mem[562] = 0x10;
    EXPECT_EQ(error_of([&] { d.verify(c); }), "Сетевые параметры: ошибка верификации. Сетевой 7 не совпадает");
}

TEST(korda77l_records, the_communication_block_the_address_and_the_ip_devices)
{
    korda77l d;
    written c(d);
    EXPECT_EQ(mem(c, 4, 13), (bytes{0, 0, 0, 0, 3, 6, 10, 20, 3, 6, 10, 20, 0}));
    EXPECT_EQ(mem(c, 20784, 4), (bytes{192, 168, 0, 100})) << "the exchange parameters' default host";

    korda77l const rich = rich_config();
    written r(rich);
    EXPECT_EQ(mem(r, 4, 13), (bytes{4, 0xA7, 0x4C, 0, 7, 6, 10, 200, 3, 1, 255, 20, 0x28}));
    EXPECT_EQ(mem(r, 20784, 4), (bytes{0xC0, 0xA8, 1, 2}));
    EXPECT_EQ(mem(r, 20792, 18), (bytes{10, 0, 0, 7, 3, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 9, 255, 0}));

    r.mem[4 + 1] = 9 << 1; // a rate without an entry
    r.mem[20792 + 5] = 0xEE;
    korda77l back;
    back.read(r);
    EXPECT_EQ(back.gen().master().baud().value(), protocol_baud_definition::b2400);
    EXPECT_EQ(back.gen().master().type().value(), protocol_type_definition::korbus);
    EXPECT_EQ(back.gen().master().addr(), 5u);
    EXPECT_EQ(back.gen().master().tcp_host(), make_address_v4("192.168.1.2"));
    EXPECT_EQ(back.gen().links()[0].addr(), 3u);
    EXPECT_EQ(back.gen().delays_on()[3].count(), 200u);
    EXPECT_TRUE(back.gen().delays_on()[3].is_coarse());
    EXPECT_TRUE(back.params().is_tcp_avail());
}

TEST(korda77l_records, communication_verification_compares_what_the_controller_keeps)
{
    korda77l const rich = rich_config();
    written c(rich);
    EXPECT_NO_THROW(rich.verify(c)) << "ack, the period and the port names are the document's";
    korda77l other = rich;
    ::korda77l::link_list links = other.gen().links();
    links[2].set_addr(4);
    other.gen().set_links(links);
    EXPECT_EQ(error_of([&] { other.verify(c); }), "Настройки связи: ошибка верификации. ");
    other = rich;
    protocol::params bus = other.gen().bus();
    bus.set_stopbits(protocol_stopbits_definition::two);
    other.gen().set_bus(bus);
    EXPECT_EQ(error_of([&] { other.verify(c); }), "Настройки связи: ошибка верификации. ");
    // Switch-off delay 2 is 1 step of 5 s (byte 9 = 1, bit 5 of byte 12): 50 steps of 0.1 s are
    // as long, but not the same bytes.
    other = rich;
    ::kit::delays off = other.gen().delays_off();
    ASSERT_EQ(off[1].seconds(), 5.0f);
    off[1] = {50, false};
    other.gen().set_delays_off(off);
    EXPECT_FALSE(other.gen() == rich.gen());
    EXPECT_EQ(error_of([&] { other.verify(c); }), "Настройки связи: ошибка верификации. ");
}

// Each edit of the settings against the settings before it: a change of the document, and whether
// a controller holding the settings before fails verification.
TEST(korda77l_records, an_edit_of_the_communication_settings_is_a_change)
{
    korda77l const rich = rich_config();
    written c(rich);
    struct {
        char const* what;
        void (*edit)(general&);
        bool fails;
    } const rows[] = {
        {"the controller's address only",
         [](general& g) {
             protocol::params m = g.master();
             m.set_tcp_host(make_address_v4("172.16.0.9"));
             g.set_master(m);
         },
         true},
        {"an IP device's address only",
         [](general& g) {
             ::korda77l::link_list l = g.links();
             l[0].set_ip(make_address_v4("10.0.0.8"));
             g.set_links(l);
         },
         true},
        {"the acknowledgement only", [](general& g) { g.set_ack(!g.is_ack()); }, false},
    };
    for (auto const& r : rows) {
        korda77l other = rich;
        r.edit(other.gen());
        EXPECT_FALSE(other.gen() == rich.gen()) << r.what;
        if (r.fails)
            EXPECT_EQ(error_of([&] { other.verify(c); }), "Настройки связи: ошибка верификации. ") << r.what;
        else
            EXPECT_NO_THROW(other.verify(c)) << r.what;
    }
}

TEST(korda77l_records, communication_validation)
{
    korda77l d;
    EXPECT_EQ(records(d), std::vector<std::string>{});
    protocol::params m = d.gen().master();
    m.set_tcp_host({});
    d.gen().set_master(m);
    EXPECT_EQ(records(d), std::vector<std::string>{"0 3 Не задан TCP/IP адрес"});
    m.set_addr(0);
    m.set_tcp_host(make_address_v4("10.1.1.1"));
    d.gen().set_master(m);
    d.gen().set_time_sync(76);
    EXPECT_EQ(records(d), (std::vector<std::string>{
                              "1 1 Значение сетевого номера должно быть в диапазоне [1 .. 31]",
                              "1 2 Период синхронизации времени устройств должно быть в диапазоне [0 .. 75]",
                          }));
}

// The block tells MODBUS from КОРБАС by one bit: any other protocol would reach the controller as
// КОРБАС.
TEST(korda77l_records, a_port_protocol_the_block_cannot_hold_is_an_error)
{
    using pt = protocol_type_definition;
    std::string const refused = "1 1 Протокол .DAT-файл не может храниться в контроллере: допустимы КОРБАС и MODBUS";
    struct row {
        bool bus;
        pt::value_type type;
        std::vector<std::string> want;
    } const rows[] = {
        {false, pt::korbus, {}}, {false, pt::modbus, {}}, {false, pt::datfile, {refused}},
        {true, pt::korbus, {}},  {true, pt::modbus, {}},  {true, pt::datfile, {refused}},
    };
    for (auto const& r : rows) {
        korda77l d;
        protocol::params p = r.bus ? d.gen().bus() : d.gen().master();
        p.set_type(r.type);
        if (r.bus)
            d.gen().set_bus(p);
        else
            d.gen().set_master(p);
        EXPECT_EQ(records(d), r.want) << (r.bus ? "bus " : "master ") << int(r.type);
    }
}

// Read over a document, the ports keep what the block does not hold: the bus address, the
// timeouts, the byte order.
TEST(korda77l_records, a_read_keeps_the_port_settings_the_block_does_not_hold)
{
    korda77l d = rich_config();
    protocol::params bus = d.gen().bus();
    bus.set_addr(7);
    bus.set_timeout(900);
    bus.set_byteorder(protocol_byteorder_definition::be);
    d.gen().set_bus(bus);
    protocol::params master = d.gen().master();
    master.set_timeout(800);
    master.set_byteorder(protocol_byteorder_definition::be2);
    d.gen().set_master(master);
    written c(d);

    korda77l back = d;
    back.read(c);
    EXPECT_EQ(back.gen().bus().addr(), 7u);
    EXPECT_EQ(back.gen().bus().timeout(), 900u);
    EXPECT_EQ(back.gen().master().timeout(), 800u);
    EXPECT_EQ(back.gen().master().byteorder().value(), protocol_byteorder_definition::be2);
    EXPECT_TRUE(back.gen() == d.gen()) << "a read of what was written is no change";
}

struct ext_row {
    bool modbus_bus, enabled, rs;
    unsigned devnum, ip;
    ct::value_type type;
    unsigned devpos;
    gt::value_type egt;
    unsigned addr;
    bool group_scan_off;
    bytes record;
};

TEST(korda77l_records, external_channels_in_both_layouts)
{
    ext_row const rows[] = {
        {false, true, true, 5, 256, ct::discrete, 3, gt::f1, 1, false, {0x09, 0x06, 0x02, 0x00}},
        {true, true, true, 5, 256, ct::discrete, 3, gt::f2, 0x1234, true, {0x25, 0x05, 0x34, 0x12}},
        {false, true, false, 0, 258, ct::analog, 1, gt::f1, 1, false, {0x81, 34, 0, 0}},
        {true, true, false, 0, 258, ct::analog, 1, gt::f1, 7, false, {0x81, 2, 7, 0}},
        {false, false, true, 9, 256, ct::output, 256, gt::f1, 1, false, {0x10, 0, 0xFF, 0}},
    };
    for (auto const& r : rows) {
        korda77l d = rich_config(modif(signal_map), r.modbus_bus);
        auto& ch = d.ext_chans()[4];
        ch = ::korda77l::ext_channel();
        ch.set_enabled(r.enabled);
        ch.set_rs(r.rs);
        ch.set_devnum(r.devnum);
        ch.set_ip(r.ip);
        ch.kor().set_type(r.type);
        ch.kor().set_devpos(r.devpos);
        ch.mod().set_egt(r.egt);
        ch.mod().set_addr(r.addr);
        ch.mod().set_group_scan_disabled(r.group_scan_off);
        written c(d);
        EXPECT_EQ(mem(c, 44 + 16, 4), r.record) << r.modbus_bus << r.rs << r.enabled;
        korda77l back = rich_config(modif(signal_map), r.modbus_bus);
        back.read(c);
        EXPECT_NO_THROW(d.verify(c));
        if (r.enabled) {
            EXPECT_TRUE(back.ext_chans()[4].same_in_controller(ch, back.gen()));
        }
    }
}

// Under КОРБАС bits 3 and 4 of a channel's first byte hold its type: a type past the table is
// named by the read. Under Modbus the record has no type there, and the read says nothing of them.
TEST(korda77l_records, a_read_names_a_channel_type_past_its_table_under_korbus_only)
{
    for (bool const modbus : {false, true}) {
        SCOPED_TRACE(modbus);
        korda77l d = rich_config(modif(signal_map), modbus);
        auto& ch = d.ext_chans()[4];
        ch.set_enabled(true);
        ch.kor().set_type(ct::discrete);
        written c(d);
        c.mem[44 + 16] |= 0x18;
        korda77l back = d;
        back.read(c);
        std::vector<std::wstring> on_channel;
        std::copy_if(c.read_notes().begin(), c.read_notes().end(), std::back_inserter(on_channel),
                     [&](std::wstring const& n) { return n.starts_with(ch.name() + L":"); });
        std::vector<std::wstring> const named = {ch.name() + L": в контроллере поле «Тип канала» задано числом 3; "
                                                             L"при записи будет 0"};
        EXPECT_EQ(on_channel, modbus ? std::vector<std::wstring>{} : named);
    }
}

TEST(korda77l_records, a_disabled_korbus_channel_reads_back_keeping_its_address)
{
    korda77l d;
    d.ext_chans()[3].set_devnum(7);
    // Channels 5 and 6 on IP devices.
    for (unsigned i : {5u, 6u}) {
        d.ext_chans()[i].set_rs(false);
        d.ext_chans()[i].set_ip(::korda77l::ext_channel::DEVNUM_IP + 2);
    }
    written c(d);
    EXPECT_EQ(mem(c, 44, 20), bytes(20, 0)) << "devpos 1 is 0 and a disabled channel names no slave";
    EXPECT_EQ(mem(c, 44 + 4 * 5 + 1, 1), bytes{0}) << "nor an IP device";
    korda77l back;
    back.ext_chans()[3].set_devnum(7);
    back.ext_chans()[6].set_ip(::korda77l::ext_channel::DEVNUM_IP + 2);
    back.read(c);
    EXPECT_EQ(back.ext_chans()[0].devnum(), 0u) << "never 0 - 1";
    EXPECT_EQ(back.ext_chans()[3].devnum(), 7u);
    EXPECT_EQ(back.ext_chans()[5].ip(), ::korda77l::ext_channel::DEVNUM_IP) << "never 224, which names no IP device";
    EXPECT_FALSE(back.ext_chans()[5].is_rs());
    EXPECT_EQ(back.ext_chans()[6].ip(), ::korda77l::ext_channel::DEVNUM_IP + 2);
    EXPECT_EQ(records(back), std::vector<std::string>{});
    EXPECT_NO_THROW(back.verify(c));
}

TEST(korda77l_records, verification_looks_at_the_bus_protocols_settings_only)
{
    for (bool modbus : {false, true}) {
        korda77l d = rich_config(modif(signal_map), modbus);
        written c(d);
        korda77l other = d;
        auto& ch = other.ext_chans()[5];
        (modbus ? ch.kor() : ch.mod()).set_addr(77);
        (modbus ? ch.kor() : ch.mod()).set_devpos(77);
        EXPECT_NO_THROW(other.verify(c));
        // The active protocol's settings its record does not hold.
        if (modbus) {
            ch.mod().set_devpos(79);
            ch.mod().set_type(ct::output);
        } else {
            ch.kor().set_addr(79);
            ch.kor().set_egt(gt::f2);
            ch.kor().set_group_scan_disabled(true);
        }
        EXPECT_NO_THROW(other.verify(c)) << modbus;
        EXPECT_FALSE(other.ext_chans() == d.ext_chans());
        (modbus ? ch.mod() : ch.kor()).set_devpos(78);
        (modbus ? ch.mod() : ch.kor()).set_addr(78);
        EXPECT_EQ(error_of([&] { other.verify(c); }),
                  "Внешние каналы: ошибка верификации. Внешний канал В6 не совпадает");
    }
}

// What the external channels' validation says, each as "type cause text".
std::vector<std::string> ext_records(korda77l const& dev)
{
    std::vector<std::string> out;
    unit::validator v(dev);
    dev.ext_chans().validate(v);
    for (auto const& r : v)
        out.push_back(std::to_string(r.type()) + " " + std::to_string(r.cause()) + " " + utf8(r.descr()));
    return out;
}

TEST(korda77l_records, external_channel_validation)
{
    korda77l d = rich_config(modif(signal_map), false);
    for (unsigned i = 0; i < 128; ++i)
        d.ext_chans()[i].set_enabled(false);
    auto& a = d.ext_chans()[0];
    a.set_enabled(true);
    a.set_rs(false);
    a.set_ip(256 + 1); // an IP device without an address
    a.set_devnum(31);
    a.kor().set_devpos(0);
    auto& b = d.ext_chans()[1];
    b.set_enabled(true);
    b.set_rs(false);
    b.set_ip(256 + 8);
    b.kor().set_devpos(257);
    d.ext_chans()[2].set_enabled(true);
    d.ext_chans()[2].set_ip(256 + 2);
    d.ext_chans()[2].set_rs(false);
    std::vector<std::string> const korbus = {
        "1 3 IP-устройство не задано",
        "1 4 Адрес устройства превышен для КОРБАС",
        "1 0 Значение поля \"Номер канала в устройстве\" должно быть в диапазоне от 1 до 256",
        "1 3 IP-устройство не задано",
        "1 0 Значение поля \"Номер канала в устройстве\" должно быть в диапазоне от 1 до 256",
    };
    EXPECT_EQ(ext_records(d), korbus);
    protocol::params bus = d.gen().bus();
    bus.set_type(protocol_type_definition::modbus);
    d.gen().set_bus(bus);
    a.set_devnum(200);
    EXPECT_EQ(ext_records(d), (std::vector<std::string>{"1 3 IP-устройство не задано", "1 3 IP-устройство не задано"}));
}

TEST(korda77l_records, a_modbus_register_address_beyond_two_bytes_is_refused)
{
    const char* const refused = "1 5 Значение поля \"Адрес регистра\" должно быть в диапазоне от 0 до 65535";
    struct row {
        unsigned addr;
        bool modbus;
        std::vector<std::string> found;
    } const rows[] = {
        {70000, true, {refused}},
        {65536, true, {refused}},
        {65535, true, {}},
        {70000, false, {}}, // КОРБАС does not poll by register
    };
    for (auto const& r : rows) {
        SCOPED_TRACE(std::to_string(r.addr) + (r.modbus ? " modbus" : " korbus"));
        korda77l d = rich_config(modif(signal_map), r.modbus);
        auto& ch = d.ext_chans()[4];
        ch = ::korda77l::ext_channel();
        ch.set_enabled(true);
        ch.set_devnum(5);
        ch.mod().set_addr(r.addr);
        korda77l opened = rich_config(modif(signal_map), r.modbus);
        load_document(opened, document(d));
        ASSERT_EQ(opened.ext_chans()[4].mod().addr(), r.addr);
        EXPECT_EQ(ext_records(opened), r.found);
        if (!r.found.empty() || !r.modbus)
            continue;
        written c(opened);
        EXPECT_EQ(mem(c, 44 + 16 + 2, 2), (bytes{0xFF, 0xFF}));
        EXPECT_NO_THROW(opened.verify(c));
        korda77l back = rich_config(modif(signal_map), true);
        back.read(c);
        EXPECT_EQ(back.ext_chans()[4].mod().addr(), 65535u);
        EXPECT_TRUE(back.ext_chans() == opened.ext_chans());
    }
}

// Numbers packed by hand into a byte, in a document read back from its text as a user's file is:
// one past the byte is refused on its field's cause and its unit; 255 validates, is written,
// verifies and reads back.
TEST(korda77l_records, documents_holding_values_past_their_hand_packed_places)
{
    struct row {
        char const* what;
        std::function<void(korda77l&, unsigned)> set;
        std::function<unsigned(korda77l const&)> get;
        std::function<unit const&(korda77l const&)> source;
        std::string record;
    } const rows[] = {
        {"number of IP device 3",
         [](korda77l& d, unsigned v) {
             ::korda77l::link_list links = d.gen().links();
             links[2].set_ip(make_address_v4("10.0.0.3"));
             links[2].set_addr(v);
             d.gen().set_links(links);
         },
         [](korda77l const& d) { return d.gen().links()[2].addr(); },
         [](korda77l const& d) -> unit const& { return d.gen(); },
         "1 " + std::to_string(::korda77l::comm_settings::LINK_CAUSE + 2) + " Значение поля \"Сетевой номер\""},
        {"slave of an external channel over Modbus",
         [](korda77l& d, unsigned v) {
             auto& ch = d.ext_chans()[4];
             ch = ::korda77l::ext_channel();
             ch.set_enabled(true);
             ch.set_devnum(v);
         },
         [](korda77l const& d) { return d.ext_chans()[4].devnum(); },
         [](korda77l const& d) -> unit const& { return d.ext_chans()[4]; }, "1 4 Значение поля \"Номер устройства\""},
    };
    // Every edge at once: one write, one verify, one read.
    korda77l fine = rich_config(modif(signal_map), true);
    for (row const& r : rows) {
        SCOPED_TRACE(r.what);
        korda77l d = rich_config(modif(signal_map), true);
        r.set(d, 256);
        korda77l opened = rich_config(modif(signal_map), true);
        load_document(opened, document(d));
        ASSERT_EQ(r.get(opened), 256u);
        unit::validator v(opened);
        opened.validate(v);
        std::string const text = r.record + " (256) должно быть в диапазоне [0 .. 255]";
        std::vector<std::string> seen;
        bool sourced = false;
        for (auto const& x : v) {
            seen.push_back(std::to_string(x.type()) + " " + std::to_string(x.cause()) + " " + utf8(x.descr()));
            if (seen.back() == text)
                sourced = x.source() == &r.source(opened);
        }
        EXPECT_TRUE(sourced) << text << "\n" << testing::PrintToString(seen);
        r.set(fine, 255);
    }
    korda77l opened = rich_config(modif(signal_map), true);
    load_document(opened, document(fine));
    unit::validator v(opened);
    opened.validate(v);
    for (auto const& x : v)
        EXPECT_EQ(utf8(x.descr()).find("Значение поля"), std::string::npos) << utf8(x.descr());
    written c(opened);
    EXPECT_NO_THROW(opened.verify(c));
    korda77l back = rich_config(modif(signal_map), true);
    back.read(c);
    for (row const& r : rows)
        EXPECT_EQ(r.get(back), 255u) << r.what;
}

TEST(korda77l_records, enumeration_tables)
{
    using lim = family77::limit_definition;
    EXPECT_EQ(utf8(lim::str(0x0B)), "LL L HH");
    EXPECT_EQ(utf8(lim::str(0x10)), "DSC");
    EXPECT_EQ(utf8(lim::str(0x20)), "");
    EXPECT_EQ(lim::analog().second - lim::analog().first, 4);
    std::vector<int> formula;
    for (auto p = lim::formula().first; p != lim::formula().second; ++p)
        formula.push_back(p->value);
    EXPECT_EQ(formula, (std::vector<int>{2, 4, 1, 8}));

    // Keys match without regard to case; an unknown one fails the load.
    s11n::storage node(nullptr, L"net_inputs");
    node.put_child(L"net_input").put(L"type", std::wstring_view(L"DISCRETE"));
    korda77l d;
    d.net_inps().load(node);
    EXPECT_EQ(d.net_inps()[0].type().value(), family77::extern_chan_type_definition::discrete);
    node.put_child(L"net_input").put(L"type", std::wstring_view(L"digital"));
    EXPECT_NE(error_of([&] { d.net_inps().load(node); }), "no error");
}

} // namespace

} // namespace records_test
} // namespace k77l_test
