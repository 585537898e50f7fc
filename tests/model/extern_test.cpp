/*
 * Fixes the byte layout, the storage keys and the equality rules of external channels, their
 * Modbus part and the devices they are read from. Most record tests set a channel up, pack it into
 * a zeroed buffer, look at single bytes and then unpack it into a new channel to compare. Analog
 * and discrete channels use the same bytes for different fields, so the kind decides what a byte
 * means, what a read takes and what equality looks at. The record layout also depends on the
 * module profile in force while packing.
 */
#include "model/extern_chan.hpp"
#include "model/extern_device.hpp"
#include "model/modbus_chan.hpp"
#include "model/module_profile.hpp"
#include "model/text.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace extern_test {

using namespace kit;
using E = extern_chan_type_definition;
using M = modbus_addr_space_definition;

namespace {

// The buffer starts as zeros, so bytes the channel does not write read as 0 in the checks.
std::vector<byte_t> packed(extern_chan const& c)
{
    std::vector<byte_t> b(extern_chan::RECORD_SIZE);
    c.pack(b.data(), unsigned(b.size()));
    return b;
}

// The record is read into a new channel, so a field the record does not carry shows its default
// afterwards.
extern_chan unpacked(std::vector<byte_t> const& b)
{
    extern_chan c;
    c.unpack(b.data(), unsigned(b.size()));
    return c;
}

} // namespace

TEST(modbus_records, flag_byte)
{
    modbus_chan d(true);
    d.set_addr_space(M::inputs);
    d.set_addr(100);
    std::uint8_t f = 0;
    std::uint16_t a = 0;
    d.pack(f, a);
    // The address space takes the two low bits: inputs are 1 here, and input registers below are
    // 3.
    EXPECT_EQ(f & 3, 1);
    EXPECT_EQ(a, 100);
    modbus_chan back;
    back.unpack(f, a);
    EXPECT_TRUE(back.is_dsc());
    EXPECT_EQ(back.addr_space().value(), M::inputs);

    modbus_chan r(false);
    r.set_addr_space(M::input_regs);
    r.set_data_type(modbus_data_type_definition::integer);
    r.set_recalc_scale(true);
    r.set_byteorder(tagged_enum<protocol_byteorder_definition>(3));
    // Bit 4 is set beforehand to show that pack keeps a bit that is not its own; the channel
    // itself contributes 0xAF.
    f = 0x10;
    r.pack(f, a);
    EXPECT_EQ(f, 0xAF | 0x10);

    modbus_chan fresh(false);
    f = 0;
    fresh.pack(f, a);
    EXPECT_EQ(f & 3, 3);
    back.unpack(f, a);
    EXPECT_EQ(back.addr_space().value(), M::input_regs);
    // A new channel holds the space its record reads back: a new external channel is a register one.
    EXPECT_EQ(fresh.addr_space().value(), M::input_regs);
    EXPECT_EQ(modbus_chan(true).addr_space().value(), M::coils);
    EXPECT_EQ(extern_chan().modbus()->addr_space().value(), M::input_regs);
}

TEST(modbus_records, equality_by_data_type)
{
    modbus_chan a(false), b(false);
    // With the default data type the scale recalculation does not count. For integers it does, and
    // the byte order does not.
    b.set_recalc_scale(true);
    EXPECT_TRUE(a == b);
    a.set_data_type(modbus_data_type_definition::integer);
    b.set_data_type(modbus_data_type_definition::integer);
    EXPECT_FALSE(a == b);
    b.set_recalc_scale(false);
    b.set_byteorder(tagged_enum<protocol_byteorder_definition>(2));
    EXPECT_TRUE(a == b);
}

TEST(modbus_records, storage_keys)
{
    modbus_chan m(false);
    s11n::storage node(nullptr, L"modbus");
    m.save(node);
    std::vector<std::wstring> keys;
    for (auto const& c : node)
        keys.push_back(c.name());
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"is_dsc", L"addr_space", L"addr", L"data_type", L"byteorder",
                                               L"recalc_scale", L"group_scan_disabled"}));
    // The document keeps the byte order as a text tag, so it can be edited in place: BE2 reads
    // back as 3.
    for (auto& c : node)
        if (c.name() == L"byteorder")
            c.set_value(L"BE2");
    modbus_chan back;
    back.load(node);
    EXPECT_EQ(unsigned(back.byteorder().value()), 3u);
}

TEST(extern_device_records, six_bytes_and_keys)
{
    extern_devices devs;
    EXPECT_EQ(devs[2].name(), L"Внешнее устройство №3");
    auto& d = devs[2];
    d.set_enabled(true);
    d.set_net_type(extern_device::lan);
    d.set_type(tagged_enum<protocol_type_definition>(2));
    d.set_ip(boost::asio::ip::make_address_v4("192.168.0.10"));
    d.set_addr(17);
    byte_t b[6] = {};
    d.pack(b);
    // Byte 0 joins the enabled flag, the net type and the protocol type. Byte 1 is the address
    // less one, 17 - 1 = 16, and the four octets follow in reading order.
    EXPECT_EQ(std::vector<byte_t>(b, b + 6), (std::vector<byte_t>{0x83, 16, 192, 168, 0, 10}));
    extern_device back;
    back.unpack(b);
    EXPECT_TRUE(back == d);

    s11n::storage node(nullptr, L"ext_devs");
    extern_devices().save(node);
    ASSERT_EQ(node.size(), 4u);
    auto const& first = *node.begin();
    EXPECT_EQ(first.get_child(L"ext_ip").value(), L"0.0.0.0");
    EXPECT_EQ(first.get_child(L"ext_addr").value(), L"1");
    EXPECT_EQ(first.get_child(L"ext_net_type").value(), L"0");

    s11n::storage bad(nullptr, L"extern_device");
    bad.put(L"ext_ip", std::wstring(L"192.168.1.300"));
    bad.put(L"ext_is_enabled", true);
    extern_device e;
    e.set_ip(boost::asio::ip::make_address_v4("10.0.0.1"));
    e.set_net_type(extern_device::lan);
    e.load(bad);
    EXPECT_EQ(e.ip().to_string(), "0.0.0.0");
    EXPECT_EQ(e.net_type(), extern_device::bus);
    EXPECT_TRUE(e.is_enabled());
}

TEST(extern_records, analog_fields)
{
    extern_chan c;
    c.set_enabled(true);
    c.set_pos(L"FT-7");
    c.set_m(-99);
    c.set_n(99);
    c.set_speed_down(1);
    c.set_hyster(true);
    c.set_hyster_value(2.36f);
    c.set_del_on(2.36f);
    c.set_devnum(3);
    c.set_kor_chan_num(12);
    c.set_scale_out(scale_out_definition::brk);
    c.set_self_lim(true);
    c.set_lim(limit_definition::LL, limit(true, -5));
    auto const b = packed(c);
    // The coefficients are kept 99 higher than they are, so the range -99 to 99 becomes 0 to 198.
    EXPECT_EQ(b[80], 0);
    EXPECT_EQ(b[81], 198);
    // The speed is kept less one, so 1 is stored as 0.
    EXPECT_EQ(b[75], 0);
    // The same 2.36 is converted in two ways: the hysteresis is rounded to 24 tenths, beside its
    // flag in the top bit, while the delay is cut to 23 tenths.
    EXPECT_EQ(b[73], 0x80 | 24);
    EXPECT_EQ(b[24], 23);
    EXPECT_EQ(b[88], 3);
    EXPECT_EQ(b[89], 12);
    EXPECT_EQ(b[22] & 0x60, 0x60);
    EXPECT_EQ(b[83], 0x08);
    EXPECT_EQ(b[90] & 0x02, 0x02);
    auto const back = unpacked(b);
    EXPECT_FLOAT_EQ(back.hyster_value(), 2.4f);
    EXPECT_FLOAT_EQ(back.del_on(), 2.3f);
    EXPECT_EQ(back.speed_down(), 1u);
    // Equality goes by what the record can hold, so 2.36 matches both the 2.4 and the 2.3 read
    // back.
    EXPECT_TRUE(back == c);

    auto raw = b;
    // 250 - 99 = 151 is out of range, and the read limits it to 99.
    raw[80] = 250;
    EXPECT_EQ(unpacked(raw).m(), 99);
}

TEST(extern_records, discrete_overlay)
{
    extern_chan c;
    c.set_type(E::discrete);
    c.set_on_text(L"Открыт");
    c.set_off_text(L"Закрыт");
    c.set_lim_str(L"5");
    c.set_lim_type(limit_definition::HH);
    c.set_butt(ack_type_definition::kn2);
    c.set_inv(true);
    // The scale was set only to show that a discrete record does not carry it: the channel read
    // back has the default scale and still compares equal.
    c.set_sc(scale(-1000, 1000));
    auto const b = packed(c);
    // The text comes back in the letters the controller shows, hence the comparison with korstr
    // and not with the plain literal.
    EXPECT_EQ(unpack_text(b.data() + 34, 6, true), unit::korstr(L"Открыт"));
    EXPECT_EQ(b[33], 5 | (2 << 3));
    EXPECT_TRUE(get_bit(b[83], 1));
    EXPECT_TRUE(get_bit(b[22], 6));
    auto const back = unpacked(b);
    EXPECT_TRUE(back.sc() == scale()) << "the texts' bytes are no scale";
    EXPECT_TRUE(back == c);
}

// A discrete channel's limit text, alarm kind and texts (bytes 27-45) lie over the scale (28-35)
// and set points LL and L (36-43): a read keeps the channel's own scale and values there, and
// takes the set points past them (H, 50.0, at 52) and every set point's flag (byte 23).
TEST(extern_records, the_bytes_under_a_discrete_channel_are_no_scale)
{
    std::vector<byte_t> b(extern_chan::RECORD_SIZE, 0);
    pack_text(b.data() + 27, 6, L"");
    pack_text(b.data() + 34, 6, L"Шлюз");
    pack_text(b.data() + 40, 6, L"Дым");
    // 0x13 sets three flags, for the three set points found on below. The values of LL and L stay
    // 0, since the bytes at their places are letters.
    b[23] = 0x13;
    // Low byte first, these four bytes are the float 0x42480000, which is 50.0.
    b[52] = 0x00, b[53] = 0x00, b[54] = 0x48, b[55] = 0x42;
    b[83] = 0x02;
    // Bit 6 of byte 22 is the channel's inversion, not its choice out of scale.
    b[22] = 0x40;
    extern_chan const c = unpacked(b);
    EXPECT_TRUE(c.is_dsc());
    EXPECT_TRUE(c.is_inv());
    EXPECT_EQ(c.scale_out(), extern_chan{}.scale_out());
    EXPECT_EQ(c.on_text(), L"Шлюз");
    EXPECT_TRUE(c.sc() == scale());
    EXPECT_TRUE(c.lim(limit_definition::LL) == limit(true, 0.f));
    EXPECT_TRUE(c.lim(limit_definition::L) == limit(true, 0.f));
    EXPECT_TRUE(c.lim(limit_definition::H) == limit(true, 50.f));
    // A read followed by a write must give the same bytes back, among them the flags, the start of
    // both texts and the ends of the set point H.
    auto const again = packed(c);
    for (unsigned at : {22u, 23u, 34u, 40u, 45u, 52u, 55u, 83u})
        EXPECT_EQ(again[at], b[at]) << at;
}

// A discrete channel's byte 33 holds its alarm kind in bits 0-2 and its button in bits 3-4. Its top
// bits are reserved, 0, in the canonical record; a record that keeps the scale's bits there keeps
// what the scale's top wrote (1.1: CD CC 8C 3F).
TEST(extern_records, byte_33_of_a_discrete_channel)
{
    struct row {
        bool keeps;
        // The scale's top starts at byte 32, so its second byte, 0xCC, falls on byte 33. The top
        // three bits of that are 0xC0, which with (2 << 3) | 5 makes 0xD5.
        byte_t want;
    } const rows[] = {{false, 5 | (2 << 3)}, {true, 0xC0 | (2 << 3) | 5}};
    for (row const& r : rows) {
        channel_profile p = module_profile();
        p.ext_chan_record.keeps_scale_bits = r.keeps;
        std::vector<byte_t> b;
        {
            // The guard binds the changed copy of the profile for the packing alone. The unpack
            // after this block runs without it and must still find the alarm kind below the extra
            // bits.
            module_profile_guard const bound(p);
            extern_chan c;
            c.set_type(E::discrete);
            c.set_lim_type(limit_definition::HH);
            c.set_butt(ack_type_definition::kn2);
            c.set_sc(scale(0, 1.1f));
            b = packed(c);
        }
        EXPECT_EQ(b[33], r.want) << r.keeps;
        EXPECT_EQ(unpacked(b).lim_type().value(), limit_definition::HH) << r.keeps;
    }
}

TEST(extern_records, equality_ignores_foreign_set_points)
{
    extern_chan a, b;
    b.set_lim(limit_definition::H, limit(true, 3));
    EXPECT_TRUE(a == b);
    a.set_self_lim(true);
    b.set_self_lim(true);
    EXPECT_FALSE(a == b);
}

// Each kind compares what its record carries; the set-point fields only with own set points.
TEST(extern_records, equality_by_kind_and_own_set_points)
{
    // setup brings one channel to its starting state and change edits a copy of it, so the outcome
    // depends on that single edit. Both are plain function pointers, so the lambdas given here
    // must capture nothing.
    struct row {
        char const* what;
        void (*setup)(extern_chan&);
        void (*change)(extern_chan&);
        bool equal;
    };
    auto const analog = [](extern_chan&) {};
    auto const analog_own = [](extern_chan& c) { c.set_self_lim(true); };
    // The set point V+ has to be on before its speed counts, which is why the same edit after
    // analog_own expects equality.
    auto const analog_rise = [](extern_chan& c) {
        c.set_self_lim(true);
        c.set_lim(limit_definition::HS, limit(true, 3));
    };
    auto const dsc = [](extern_chan& c) { c.set_type(E::discrete); };
    auto const dsc_own = [](extern_chan& c) {
        c.set_type(E::discrete);
        c.set_self_lim(true);
    };
    row const rows[] = {
        {"name", analog, [](extern_chan& c) { c.set_pos(L"Давление"); }, false},
        {"device", dsc, [](extern_chan& c) { c.set_devnum(3); }, false},
        {"display precision", analog, [](extern_chan& c) { c.set_prec(precision_definition::value_type(2)); }, false},
        {"analog: scale", analog, [](extern_chan& c) { c.set_sc(scale(0, 50)); }, false},
        {"analog: coefficient", analog, [](extern_chan& c) { c.set_m(4); }, false},
        {"analog: accounting", analog, [](extern_chan& c) { c.set_stat(stat_definition::avg); }, false},
        {"analog: zero within a step", analog, [](extern_chan& c) { c.set_zero_value(0.000001f); }, true},
        {"analog: texts", analog, [](extern_chan& c) { c.set_on_text(L"ВКЛ"); }, true},
        {"analog: inversion", analog, [](extern_chan& c) { c.set_inv(true); }, true},
        {"analog: delay", analog, [](extern_chan& c) { c.set_del_on(2); }, true},
        {"analog own: delay", analog_own, [](extern_chan& c) { c.set_del_on(2); }, false},
        {"analog own: delay within a tenth", analog_own, [](extern_chan& c) { c.set_del_on(0.04f); }, true},
        {"analog own: hysteresis", analog_own, [](extern_chan& c) { c.set_hyster_value(0.3f); }, false},
        {"analog own: speed without V+", analog_own, [](extern_chan& c) { c.set_speed_up(5); }, true},
        {"analog own: speed of V+", analog_rise, [](extern_chan& c) { c.set_speed_up(5); }, false},
        {"analog own: discrete set point", analog_own, [](extern_chan& c) { c.set_lim_type(limit_definition::HH); },
         true},
        {"discrete: scale", dsc, [](extern_chan& c) { c.set_sc(scale(0, 50)); }, true},
        {"discrete: texts", dsc, [](extern_chan& c) { c.set_off_text(L"ОТКЛ"); }, false},
        {"discrete: output flag", dsc, [](extern_chan& c) { c.set_out(true); }, false},
        {"discrete: set point kind", dsc, [](extern_chan& c) { c.set_lim_type(limit_definition::HH); }, true},
        {"discrete: accounting", dsc, [](extern_chan& c) { c.set_stat(stat_definition::avg); }, true},
        {"discrete own: set point kind", dsc_own, [](extern_chan& c) { c.set_lim_type(limit_definition::HH); }, false},
        {"discrete own: button", dsc_own, [](extern_chan& c) { c.set_butt(ack_type_definition::value_type(1)); },
         false},
        {"discrete own: self", dsc_own, [](extern_chan& c) { c.set_self(true); }, false},
        {"discrete own: analog set point", dsc_own,
         [](extern_chan& c) { c.set_lim(limit_definition::H, limit(true, 3)); }, true},
    };
    for (row const& r : rows) {
        extern_chan a;
        r.setup(a);
        extern_chan b(a);
        r.change(b);
        EXPECT_EQ(a == b, r.equal) << r.what;
    }
}

TEST(extern_records, storage_round_trip_and_required_limits)
{
    extern_chans all;
    all[1].set_enabled(true);
    all[1].set_type(E::discrete);
    all[1].set_butt(ack_type_definition::kn1);
    s11n::storage node(nullptr, L"exts");
    all.save(node);
    EXPECT_EQ(node.size(), 8u);
    // Children follow the order of the array, so the second one is the channel changed above.
    auto const& c1 = *std::next(node.begin());
    EXPECT_EQ(c1.get_child(L"dsc_butt").value(), L"kn1");
    EXPECT_EQ(c1.get_child(L"is_enabled").value(), L"1");
    extern_chans back;
    back.load(node);
    EXPECT_TRUE(back == all);

    s11n::storage bare(nullptr, L"extern_chan");
    // A device number alone is not enough: the set points are missing, and a load refuses the
    // channel instead of taking defaults for them.
    bare.put(L"devnum", 1u);
    extern_chan e;
    EXPECT_THROW(e.load(bare), unit::load_error);
}

} // namespace extern_test
