// External channels: the 21-byte record with its device codes, the block of 128, storage and checks.
#include "helpers.hpp"

#include <gtest/gtest.h>

namespace k53_test {
namespace extern_test {

namespace {

// Packs into a zeroed buffer of exactly one record. An exception from pack() passes through, which
// the test of refused device numbers relies on.
bytes packed(extern_chan const& c)
{
    bytes r(extern_chan::RECORD_SIZE, 0);
    c.pack(r.data(), unsigned(r.size()));
    return r;
}

} // namespace

TEST(extern53, record_and_device_codes)
{
    // Codes close the gaps between the number ranges: 1 to 7 stay as they are, 22 to 30 lose 14
    // (25 gives 11), and links from 256 lose 239 (263 gives 24). Zero is a channel out of use.
    struct {
        unsigned devnum;
        unsigned char code;
    } const cases[] = {{0, 0}, {1, 1}, {7, 7}, {22, 8}, {25, 11}, {30, 16}, {256, 17}, {257, 18}, {263, 24}};
    for (auto const& c : cases) {
        extern_chan e;
        e.set_devnum(c.devnum);
        e.set_devpos(200);
        e.set_type(extern_chan_type_definition::output);
        e.set_pos(L"Q1");
        e.set_eu(12);
        e.set_inv(true);
        e.set_alarm(true);
        e.set_sc(scale(-1.5f, 2.f));
        bytes expected(9, ' ');
        expected[0] = 'Q';
        expected[1] = '1';
        // After nine characters of space-padded text come the unit, a flags byte, the device code,
        // the position and two little-endian floats, 21 bytes in all. The type sits above bit 0,
        // so output gives 2 << 1 = 4, and inversion and alarm bring the flags to 28. The float
        // -1.5 is 0xBFC00000, stored as 0, 0, 0xC0, 0xBF.
        bytes const tail{12, 2 << 1 | 8 | 16, c.code, 200, 0, 0, 0xC0, 0xBF, 0, 0, 0, 0x40};
        expected.insert(expected.end(), tail.begin(), tail.end());
        EXPECT_EQ(packed(e), expected) << c.devnum;
        extern_chan back;
        back.unpack(expected.data(), unsigned(expected.size()));
        EXPECT_EQ(back.devnum(), c.devnum);
        EXPECT_TRUE(back == e) << c.devnum;
    }
}

TEST(extern53, device_numbers_without_a_code_are_refused)
{
    // These are the edges of the gaps, 8 and 21, then 31 and 255, then 264 just past the eighth
    // link, and one number far outside.
    for (unsigned devnum : {8u, 21u, 31u, 255u, 264u, 1000u}) {
        extern_chan e;
        e.set_devnum(devnum);
        EXPECT_THROW(packed(e), exception) << devnum;
        korda53_2ln d;
        d.exts()[5].set_devnum(devnum);
        unit::validator v(d);
        d.exts().validate(v);
        ASSERT_EQ(v.size(), 1u) << devnum;
        EXPECT_EQ(v.begin()->cause(), 3);
        EXPECT_EQ(v.begin()->source(), &d.exts()[5]);
        EXPECT_EQ(v.begin()->descr(), L"Номер внешнего устройства " + std::to_wstring(devnum)
                                          + L" недопустим: допустимы 1 .. 7, 22 .. 30 и IP-устройства 1 .. 8");
    }
    // Byte 11 is the device code, and the bytes not listed are zero. Unpacking has no upper limit,
    // so code 255 becomes 494, a number outside the ranges that can be entered.
    unsigned char const code17[extern_chan::RECORD_SIZE] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 0, 0, 255};
    extern_chan e;
    e.unpack(code17, extern_chan::RECORD_SIZE);
    EXPECT_EQ(e.devnum(), 255u + 239u) << "a code read from a controller is taken as it is";
}

TEST(extern53, type_bits_outside_the_table_read_as_analog)
{
    unsigned char r[extern_chan::RECORD_SIZE] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 0, 3 << 1, 1};
    extern_chan e;
    // Set to another type first, so that analog can only come from unpack() and not from a fresh
    // channel's default.
    e.set_type(extern_chan_type_definition::output);
    e.unpack(r, extern_chan::RECORD_SIZE);
    EXPECT_EQ(e.type(), extern_chan_type_definition::analog);
}

TEST(extern53, network_links_are_checked_against_the_firmware)
{
    for (auto v : {::korda53_2ln::firmware::v1_03, ::korda53_2ln::firmware::v1_04}) {
        korda53_2ln d;
        modif m = d.mod();
        m.set_ver(v);
        d.set_mod(m);
        d.exts()[9].set_devnum(extern_chan::DEVNUM_IP + 2);
        unit::validator val(d);
        d.exts().validate(val);
        ASSERT_FALSE(val.empty()) << v.str();
        EXPECT_EQ(val.begin()->cause(), 3);
        EXPECT_EQ(val.begin()->source(), &d.exts()[9]);
        // Both firmwares give a record with cause 3 for this channel, but the two sides must
        // agree: the "not supported" text appears for 1.03 and must not appear for 1.04, where the
        // link is refused for another reason.
        EXPECT_EQ(val.begin()->descr() == L"IP-устройства не поддерживаются", v == ::korda53_2ln::firmware::v1_03)
            << val.begin()->descr();
    }
}

TEST(extern53, validation_only_for_channels_in_use)
{
    korda53_2ln d;
    // Channel 0 has a reversed scale but no device, and channel 3 has one but is discrete, so
    // neither is reported. Only the analog channels 1 and 2 are, under the names В2 and В3.
    d.exts()[0].set_sc(scale(5.f, 1.f));
    d.exts()[1].set_sc(scale(5.f, 1.f));
    d.exts()[1].set_devnum(2);
    d.exts()[2].set_sc(scale(5.f, 5.f));
    d.exts()[2].set_devnum(2);
    d.exts()[3].set_sc(scale(5.f, 1.f));
    d.exts()[3].set_devnum(2);
    d.exts()[3].set_type(extern_chan_type_definition::discrete);
    unit::validator v(d);
    d.exts().validate(v);
    std::vector<std::wstring> got;
    for (auto const& r : v)
        got.push_back(r.source()->name() + L" " + std::to_wstring(r.cause()) + L" " + r.descr());
    EXPECT_EQ(got, (std::vector<std::wstring>{
                       L"Внешний канал В2 1 Нижний предел шкалы должен быть меньше верхнего [5 .. 1]",
                       L"Внешний канал В3 1 Нижний предел шкалы не должен совпадать с верхним [5 .. 5]",
                   }));
}

TEST(extern53, block_address_storage_and_verification)
{
    struct {
        firmware_version ver;
        unsigned addr;
    } const cases[] = {{::korda53_2ln::firmware::v1_10, 93204}, {::korda53_2ln::firmware::v1_11, 93240}};
    for (auto const& c : cases) {
        modif m;
        m.set_ver(c.ver);
        korda53_2ln d;
        d.set_mod(m);
        d.exts()[127].set_devnum(261);
        d.exts()[127].set_pos(L"Давление");
        memory_controller ctl;
        // The block is written by itself here, so the controller is given the device first; the
        // address depends on its firmware.
        ctl.set_dev(&d);
        d.exts().write(ctl);
        EXPECT_EQ(ctl.log, std::vector<std::string>{"write " + std::to_string(c.addr) + " 2688"});
        // Each record takes 21 bytes with the code at offset 11, and link number 261 is coded as
        // 261 - 239 = 22.
        EXPECT_EQ(ctl.mem[c.addr + 127 * 21 + 11], 22);
        EXPECT_NO_THROW(d.exts().verify(ctl));
        d.exts()[3].set_pos(L"x");
        EXPECT_NO_THROW(d.exts().verify(ctl)) << "channels out of use on both sides are skipped";
        // This channel is in use, so a different position alone must fail the verification and
        // name the channel.
        d.exts()[127].set_devpos(1);
        try {
            d.exts().verify(ctl);
            ADD_FAILURE() << "no difference found";
        } catch (unit::verify_error const& e) {
            EXPECT_NE(std::string(e.what()).find("Внешний канал В128 не совпадает"), std::string::npos) << e.what();
        }
    }

    extern_chans chans;
    EXPECT_FALSE(chans.has_analog_inputs(korda53_2ln()));
    chans[4].set_devnum(22);
    chans[4].set_type(extern_chan_type_definition::discrete);
    chans[4].set_sc(scale(1.f, 2.5f));
    s11n::storage node(nullptr, L"extern_chans");
    chans.save(node);
    extern_chans back;
    back.load(node);
    EXPECT_TRUE(back == chans);
    EXPECT_EQ(back[4].num(), 4u);
    EXPECT_FALSE(chans.has_analog_inputs(korda53_2ln())) << "a discrete channel";
    chans[5].set_devnum(1);
    // A channel is analog by default, so giving it a device is enough for it to count.
    EXPECT_TRUE(chans.has_analog_inputs(korda53_2ln()));

    // Two entries more than the block holds: they carry device 2, so finding 1 in the last channel
    // shows that the surplus was ignored and did not overwrite it.
    s11n::storage many(nullptr, L"extern_chans");
    for (unsigned i = 0; i < 130; ++i)
        many.put_child(L"extern_chan").put(L"devnum", i < 128 ? 1u : 2u);
    back.load(many);
    EXPECT_EQ(back[127].devnum(), 1u);
    EXPECT_EQ(chans[4].full_name(), L"Внешний канал В5");
    chans[4].set_pos(L"Уровень");
    EXPECT_EQ(chans[4].full_name(), L"Внешний канал В5 - " + unit::korstr(L"Уровень"));
}

} // namespace extern_test
} // namespace k53_test
