/*
 * Checks how mimic schemes are packed into controller records, read and verified back, saved to
 * and loaded from documents, validated and fitted to the display. Most cases build elements with
 * make, put them in a device's scheme list and write that list through a memory_controller, whose
 * mem bytes and log of transfers are then inspected or altered. Packing and unpacking take the
 * device as well, because its channel kinds and settings decide what some bytes hold. The protocol
 * must be given its device with set_dev before an exchange, and again whenever another device is
 * to read through the same memory.
 */
#include "control_helpers.hpp"

#include "family53/calc_inputs.hpp"
#include "family53/channel.hpp"
#include "family53/general.hpp"
#include "family53/extern_chans.hpp"
#include "family53/msch_geometry.hpp"
#include "family53/msch_list.hpp"
#include "kit/walk/held_image.hpp"
#include "model/bytes.hpp"
#include "model/mimic_element.hpp"

#include "common/comm/datfile.hpp"
#include "platform/sys/utf8.hpp"

#include <boost/filesystem.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <regex>

namespace k53_test {
namespace msch_test {

namespace {

using element = msch::element;
using kind = msch_element_definition;
using ::kit::pack_color;
using ::kit::trend_period_definition;
using ::kit::unpack_color;
using ::kit::unpack_u16;

// Place, size, font and colours stay at the element's defaults, so cases here can count on the 30
// x 20 a new element has. Several expected byte values depend on that size.
element make(kind::value_type k, unsigned chan)
{
    element e;
    e.set_type(k);
    e.set_chan(chan);
    return e;
}

// The slot exactly as this device would write it. The device matters: the same element can give
// other bytes when its channel changes kind.
bytes slot_of(element const& e, korda53_2ln const& d)
{
    // The 0xEE filling makes a byte that pack leaves untouched stand out, where a zeroed buffer
    // would let it pass for a written zero.
    bytes s(element::SLOT_SIZE, 0xEE);
    e.pack(s.data(), unsigned(s.size()), d);
    return s;
}

// Switches the layout that gives half as many schemes twice the elements. The device's firmware
// must also support it: below the gate, is_double_msch stays false whatever is set here.
void set_double(korda53_2ln& d, bool on)
{
    // The change is made on a local copy and reaches the device only through set_gen.
    general g = d.gen();
    g.set_double_msch(on);
    d.set_gen(g);
}

// Unpacks into a fresh element, so any field the slot does not carry shows the default of a new
// one.
element from_slot(bytes const& s, korda53_2ln const& d)
{
    element e;
    e.unpack(s.data(), unsigned(s.size()), d);
    return e;
}

// The first scheme written verifies; `mask` flipped in byte `at` of its first element's slot in the
// controller fails verification naming the scheme.
void expect_slot_byte_verified(korda53_2ln& d, unsigned at, unsigned mask, char const* what)
{
    // The unaltered memory has to verify first, otherwise the failure expected at the end could
    // come from the write and not from the flipped bits.
    memory_controller p;
    p.set_dev(&d);
    d.mschs().write(p);
    EXPECT_NO_THROW(d.mschs().verify(p)) << what;
    bytes const slot = slot_of(d.mschs()[0][0], d);
    // The slot is found by its contents, so the helper needs no address and works whatever the
    // firmware's layout. The match covers all 31 bytes, which means the scheme's first element
    // must not be changed between the write and this search.
    auto const it = std::search(p.mem.begin(), p.mem.end(), slot.begin(), slot.begin() + element::SLOT_SIZE);
    ASSERT_NE(it, p.mem.end()) << what;
    *(it + at) ^= static_cast<unsigned char>(mask);
    // The mask is applied by exclusive or, so the byte differs whatever it held. When an edit sets
    // just the masked bit, flipping it gives the memory as it was before the edit, and
    // verification must still notice.
    EXPECT_NE(error_text([&] { d.mschs().verify(p); }).find(L"Мнемосхема 1 не совпадает"), std::wstring::npos) << what;
}

} // namespace

// Packs one element of several kinds and compares the channel, kind, flags and size bytes, then
// unpacks the slot and expects an equal element. The meaning of byte 3 and of the size bytes
// depends on the kind, so a change in one kind's packing should leave the other rows as they are.
TEST(k53_msch_slot, channel_font_and_size_fields)
{
    korda53_2ln const d;
    element value = make(kind::value, 501);
    value.set_digits(5);
    value.set_font(2);
    value.set_edit(true);
    element bar = make(kind::bar, 501);
    bar.set_dir(msch_dir_definition::left);
    bar.set_color_limits(true);
    element banner = make(kind::banner, 501);
    element valve = make(kind::icon, 345);
    valve.set_icon(msch_icon_definition::valve);
    valve.set_dir(msch_dir_definition::left);
    valve.set_width(23);
    valve.set_height(29);
    valve.set_invers(msch_invers_definition::invers);
    valve.set_status(msch_status_definition::work);
    valve.set_font(1);
    element control = make(kind::control, 3);
    control.set_digits(8);
    control.set_font(3);
    element alarm = make(kind::banner, 341);
    alarm.set_status(msch_status_definition::work);
    alarm.set_font(1);
    element limits = make(kind::banner, 188);
    limits.set_limits(5);
    element stream = make(kind::stream, 9);
    stream.set_dir(msch_dir_definition::down);
    stream.set_status(msch_status_definition::work);
    element trend = make(kind::trend, 0);
    trend.tr().chans = {1, 2, 300, 4};
    trend.tr().period = trend_period_definition::m1;
    trend.tr().is_show_legend = false;
    trend.tr().is_thick_trend = true;

    // The flags are spelled out by parts. 0x80 is the transparent bit, which these elements have
    // by default. The banner on channel 188 shows its limits shifted by two: 5 << 2 is 0x14,
    // giving 0x94. The triggered banner on channel 341 carries all five limit bits, 0x7C, along
    // with its state 0x02 and font 0x01.
    struct slot_case {
        element const* e;
        unsigned chan;   // bytes 0-1
        unsigned flags;  // byte 3
        unsigned width;  // bytes 8-9
        unsigned height; // bytes 10-11
    };
    // The channel in the slot is not always the element's own number: 501 goes out as 475 for a
    // value and as 340 for a bar, but unchanged for a banner. Reading must undo the mapping by
    // kind. The valve turned left swaps its sides, so 23 x 29 is written as 29 and 23.
    slot_case const cases[] = {
        {&value, 475, 0x80 | 0x08 | 3, 6, 20},
        {&bar, 340, 0x80 | 0x04 | 3, 30, 20},
        {&banner, 501, 0x80, 30, 20},
        {&alarm, 341, 0x80 | 0x7C | 0x02 | 0x01, 30, 20},
        {&limits, 188, 0x80 | 5 << 2, 30, 20},
        {&stream, 9, 0x80 | 0x04 | 2, 30, 20},
        {&valve, 345, 0x80 | 0x40 | 0x20 | 0x0C | 0x02 | 0x01, 29, 23},
        {&control, 3, 0x80 | 2, 6, 20},
        {&trend, 1, 0x80 | 0x20 | 6, 30, 20},
    };
    // Each row is checked in both directions. The bytes alone would not show a decoder that
    // disagrees with the encoder, and the round trip alone would not show both being changed
    // alike.
    for (auto const& c : cases) {
        bytes const s = slot_of(*c.e, d);
        EXPECT_EQ(unpack_u16(s.data()), c.chan) << c.e->name();
        EXPECT_EQ(s[2], unsigned(c.e->type().value())) << c.e->name();
        EXPECT_EQ(s[3], c.flags) << c.e->name();
        EXPECT_EQ(unpack_u16(s.data() + 8), c.width) << c.e->name();
        EXPECT_EQ(unpack_u16(s.data() + 10), c.height) << c.e->name();
        element const back = from_slot(s, d);
        EXPECT_TRUE(back == *c.e) << c.e->name();
        // A trend's first two bytes hold its first pen, here 1, so they say nothing of the
        // element's own channel and are left out of this comparison.
        if (c.e->type().value() != kind::trend) {
            EXPECT_EQ(back.chan(), c.e->chan()) << c.e->name();
        }
    }
    // For a value the width bytes carry the digit count plus one: 5 digits are written as 6. Zero
    // there stands for no count, and must read as 0 digits rather than wrap below zero.
    bytes blank = slot_of(value, d);
    blank[8] = blank[9] = 0;
    EXPECT_EQ(from_slot(blank, d).digits(), 0u);
    // Since the digits occupy the width bytes, the width itself does not travel in the slot. The
    // value read back has the 30 of a new element.
    element const v2 = from_slot(slot_of(value, d), d);
    EXPECT_EQ(v2.digits(), 5u);
    EXPECT_EQ(v2.width(), 30u);
    EXPECT_EQ(v2.font(), 2);
    element const valve2 = from_slot(slot_of(valve, d), d);
    EXPECT_EQ(valve2.width(), 23u);
    EXPECT_EQ(valve2.height(), 29u);
    // A trend has no text, and pens two to four take the text's place from byte 16, two bytes
    // each. Pen 300 shows that the high byte is kept as well.
    bytes const ts = slot_of(trend, d);
    EXPECT_EQ(unpack_u16(ts.data() + 16), 2u);
    EXPECT_EQ(unpack_u16(ts.data() + 18), 300u);
    EXPECT_EQ(unpack_u16(ts.data() + 20), 4u);
    EXPECT_EQ(from_slot(ts, d).tr(), trend.tr());
}

// A trend window's first two bytes are its first pen: read back, they are no channel of the element,
// which saves as a new trend window does.
TEST(k53_msch_slot, a_trend_windows_first_pen_is_not_read_as_its_channel)
{
    // The slot is put together by hand rather than with pack, so the reading is checked against
    // fixed bytes and not against this program's own writing.
    korda53_2ln const d;
    bytes s(element::SLOT_SIZE, 0);
    s[0] = 0x05;        // the first pen, channel 4 + 1
    s[2] = kind::trend; // the kind
    s[3] = 0x80 | 0x10; // transparent, with a legend
    s[8] = 60;          // width
    s[10] = 40;         // height
    s[16] = 0x2C;       // the second pen, 0x012C: channel 299 + 1
    s[17] = 0x01;       // its high byte
    s[18] = 0x02;       // the third pen, channel 1 + 1
    element const back = from_slot(s, d);
    // The expected channel is taken from a new element instead of a number, so the check holds
    // whatever that default is.
    EXPECT_EQ(back.chan(), element().chan());
    std::array<unsigned, 4> const pens{5, 300, 2, 0};
    EXPECT_EQ(back.tr().chans, pens);
    EXPECT_TRUE(back.tr().is_show_legend);

    // The same window made as the editor would make it, with the pens, legend and size of the slot
    // above. Its document is the reference for the one that was read.
    element drawn = make(kind::trend, 0);
    drawn.tr().chans = {5, 300, 2, 0};
    drawn.tr().is_show_legend = true;
    drawn.set_width(60);
    drawn.set_height(40);
    element const read = from_slot(slot_of(drawn, d), d);
    s11n::storage saved(nullptr, L"element"), again(nullptr, L"element");
    drawn.save(saved);
    read.save(again);
    // The two start values differ on purpose. If neither get stored anything, 99 and 98 would
    // still fail the comparison instead of agreeing by chance.
    unsigned drawn_chan = 99, read_chan = 98;
    ASSERT_TRUE(saved.get(L"chan", drawn_chan));
    ASSERT_TRUE(again.get(L"chan", read_chan));
    EXPECT_EQ(read_chan, drawn_chan);
}

// Covers what the slot cannot hold in full: long texts are cut and colours lose their low bits. An
// element is therefore compared after a read with held(d), the form the controller keeps, and not
// with what was set.
TEST(k53_msch_slot, texts_colours_and_positions)
{
    korda53_2ln const d;
    // RGB565 keeps 5, 6 and 5 bits. 0xAC is 172, which gives 21 in five bits and 43 in six, so the
    // word is 10101 101011 10101, or 0xAD75. Unpacking has to restore this grey and full white
    // exactly, or a colour would drift with every read and write.
    EXPECT_EQ(pack_color(0x00ACACAC), 0xAD75);
    EXPECT_EQ(unpack_color(0xAD75), 0x00ACACACu);
    EXPECT_EQ(unpack_color(pack_color(0xFFFFFF)), 0xFFFFFFu);

    // Twenty letters are put into a field of 15 bytes, the last of them the terminator at 16 + 14.
    // Fourteen letters, A to N, remain.
    element long_text = make(kind::banner, 10);
    long_text.set_text(L"ABCDEFGHIJKLMNOPQRST");
    long_text.set_left(-5);
    long_text.set_top(300);
    long_text.set_color(0x00ACACAC);
    long_text.set_transparent(false);
    long_text.set_back(0x123456);
    bytes const s = slot_of(long_text, d);
    EXPECT_EQ(s[16 + 14], 0);
    // A place left of the display is stored as a 16-bit two's complement number: -5 is 0xFFFB.
    // Reading has to extend the sign, or the element would come back at 65531.
    EXPECT_EQ(unpack_u16(s.data() + 4), 0xFFFBu);
    EXPECT_EQ(unpack_u16(s.data() + 12), 0xAD75u);
    EXPECT_EQ(s[3] & 0x80, 0);
    element const back = from_slot(s, d);
    EXPECT_EQ(back.text(), L"ABCDEFGHIJKLMN");
    EXPECT_EQ(back.left(), -5);
    EXPECT_EQ(back.top(), 300);
    // Equal to the held form, unequal to the original, since the text was cut and 0x123456 is
    // finer than RGB565. Both checks are needed: a comparison that ignored these fields would pass
    // the first one.
    EXPECT_TRUE(back == long_text.held(d));
    EXPECT_FALSE(back == long_text);

    // An icon without text is written as a space and a terminator, and that lone space has to read
    // back as an empty text.
    element empty = make(kind::icon, 5);
    bytes const e = slot_of(empty, d);
    EXPECT_EQ(e[16], ' ');
    EXPECT_EQ(e[17], 0);
    EXPECT_EQ(from_slot(e, d).text(), L"");
}

// A scheme record has its title first, its colour at byte 19 and then slots of 31 bytes from byte
// 21. The third element's kind is therefore at 21 + 62 + 2 = 85. A slot whose kind is zero counts
// as empty.
TEST(k53_msch_record, empty_slots_are_skipped_and_elements_renumbered)
{
    korda53_2ln const d;
    msch s;
    s.set_pos(L"Котельная");
    s.set_color(0x00ACACAC);
    s.push_back(make(kind::value, 1));
    s.push_back(make(kind::gauge, 2));
    s.push_back(make(kind::stream, 3));
    bytes rec(msch::RECORD_SIZE, 0);
    s.pack(rec.data(), unsigned(rec.size()), d);
    EXPECT_EQ(unpack_u16(rec.data() + 19), 0xAD75u);
    EXPECT_EQ(rec[21 + 31 * 2 + 2], unsigned(kind::stream));
    // Empties the middle slot. The reader must go on past it rather than stop, and close the gap:
    // the stream from the third slot becomes number 1, called by 2 in its name.
    rec[21 + 31 + 2] = 0;
    msch back;
    back.unpack(rec.data(), unsigned(rec.size()), d);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back.pos(), unit::korstr(L"Котельная"));
    EXPECT_EQ(back[0].type().value(), kind::value);
    EXPECT_EQ(back[1].type().value(), kind::stream);
    EXPECT_EQ(back[1].num(), 1u);
    EXPECT_EQ(back[1].name(), L"Анимированная линия 2");

    // Erasing renumbers the elements left as well, so the gauge moves to place 0. Erasing from an
    // empty scheme does nothing.
    s.erase(0);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].type().value(), kind::gauge);
    EXPECT_EQ(s[0].num(), 0u);
    msch none;
    none.erase(0);
    EXPECT_EQ(none.size(), 0u);
}

// Writes two schemes, reads them into a second device and then verifies against deliberate
// changes. The expected log fixes addresses, lengths and order, so splitting, merging or
// reordering the transfers will show here even if the memory ends up the same.
TEST(k53_msch_list, exchange_with_backgrounds)
{
    struct addr_case {
        firmware_version ver;
        std::string schemes;
    };
    // Two schemes of 1571 bytes make 3142. The same block starts 36 bytes further on from firmware
    // 1.11 than in 1.10, so the address has to follow the version.
    addr_case const cases[] = {{::korda53_2ln::firmware::v1_10, "write 103092 3142"},
                               {::korda53_2ln::firmware::v1_11, "write 103128 3142"}};
    for (auto const& c : cases) {
        korda53_2ln d;
        set_version(d, c.ver);
        d.mschs().resize(2);
        d.mschs()[0].push_back(make(kind::value, 1));
        d.mschs()[1].push_back(make(kind::trend, 0));
        // Texts longer than their fields and colours finer than RGB565 verify as the controller keeps them.
        element banner = make(kind::banner, 30);
        banner.set_text(L"Давление в котле высокое");
        banner.set_color(0x123456);
        d.mschs()[0].push_back(banner);
        d.mschs()[0].set_pos(L"Котельная номер один, северная");
        d.mschs()[1].set_back(bytes(100, 7));
        memory_controller p;
        p.set_dev(&d);
        d.mschs().write(p);
        // The order is the count, the scheme records, the pictures and last the table of their
        // sizes. The table takes 32 bytes, four for each of eight schemes, and the pictures follow
        // it at 131104. The first scheme has no picture, so nothing is written for it and the
        // second one's starts there.
        std::vector<std::string> const want = {"write 4405 1", c.schemes, "write 131104 100", "write 131072 32"};
        EXPECT_EQ(p.log, want) << c.ver.str();
        EXPECT_EQ(p.mem[131072 + 4], 100);

        // The reading device needs the same version, because the address of the records depends on
        // it.
        korda53_2ln back;
        set_version(back, c.ver);
        p.set_dev(&back);
        back.mschs().read(p);
        ASSERT_EQ(back.mschs().size(), 2u);
        for (unsigned i = 0; i < 2; ++i)
            EXPECT_TRUE(back.mschs()[i] == d.mschs()[i].held(d)) << i;
        // The shortened title and text make the document differ from what was read, though both
        // stand for the same memory. Verification must accept this difference, and does so below.
        EXPECT_FALSE(back.mschs()[0] == d.mschs()[0]);
        p.set_dev(&d);
        EXPECT_NO_THROW(d.mschs().verify(p));
        // One change at a time: the thick line is put back before the top is moved, so each
        // failure has a single cause. The message must name scheme 2, the one changed.
        d.mschs()[1][0].tr().is_thick_trend = true;
        EXPECT_NE(error_text([&] { d.mschs().verify(p); }).find(L"Мнемосхема 2 не совпадает"), std::wstring::npos);
        d.mschs()[1][0].tr().is_thick_trend = false;
        d.mschs()[1][0].set_top(11);
        EXPECT_NE(error_text([&] { d.mschs().verify(p); }).find(L"Мнемосхема 2 не совпадает"), std::wstring::npos);
    }

    // A list without schemes writes its count and nothing more. The 9 put in the memory beforehand
    // shows that the zero really is written.
    korda53_2ln d;
    memory_controller p;
    p.set_dev(&d);
    p.mem[4405] = 9;
    d.mschs().write(p);
    EXPECT_EQ(p.log, std::vector<std::string>{"write 4405 1"});
    EXPECT_EQ(p.mem[4405], 0);

    // A picture size beyond the limit ends the read before anything that large is read.
    p.mem[4405] = 1;
    // The size is stored low byte first: 0x01 and 0x80 make 0x8001, or 32769, one byte above the
    // limit of 0x8000.
    p.mem[131072] = 0x01;
    p.mem[131073] = 0x80;
    EXPECT_NE(error_text([&] {
                  d.mschs().read(p);
              }).find(L"Размер фонового изображения мнемосхемы превышен на 1 байт. Cлишком большое разрешение"),
              std::wstring::npos);
}

// A banner's limits and state were set for the kind its channel had then; the channel changes kind
// on its own page, and the scheme written then verifies as the controller reads it back. A
// discrete channel's banner is written with its state alone.
TEST(k53_msch_list, a_banner_verifies_after_its_channel_changes_kind)
{
    using ext = extern_chan_type_definition;
    using status = msch_status_definition;
    // External channel В01 and the banner's byte 3 in the first slot of the first scheme.
    constexpr unsigned chan = 212, flags = 103128 + 21 + 3;
    // Byte 3 holds the limits in five bits above the state and font bits. On a discrete channel
    // the stored limits do not count: limits 1 or 31 in the normal state give plain 0x80, while a
    // triggered banner sets all five bits, 0x7C, even with limits 5. On an analog channel the
    // limits go out as set, so 6 gives 6 << 2.
    struct kind_case {
        char const* what;
        ext::value_type before, after;
        status::value_type state;
        unsigned char limits;
        unsigned char written; // byte 3 once the channel has changed kind
    } const cases[] = {
        {"limits on a channel made discrete", ext::analog, ext::discrete, status::normal, 1, 0x80},
        {"every limit on a channel made discrete", ext::analog, ext::discrete, status::normal, 31, 0x80},
        {"limits of a triggered banner on a channel made discrete", ext::analog, ext::discrete, status::work, 5,
         0x80 | 0x7C | 0x02},
        {"a triggered banner on a channel made analog", ext::discrete, ext::analog, status::work, 0, 0x80 | 0x02},
        {"limits kept on a channel made analog", ext::discrete, ext::analog, status::normal, 6, 0x80 | 6 << 2},
    };
    // The order matters: the banner is filled in while the channel still has its first kind, and
    // the kind changes afterwards. Nothing tells the banner of the change, so write and verify
    // must each work from the channel's present kind.
    for (auto const& c : cases) {
        korda53_2ln d;
        d.exts()[0].set_type(c.before);
        d.mschs().resize(1);
        element banner = make(kind::banner, chan);
        banner.set_status(c.state);
        banner.set_limits(c.limits);
        d.mschs()[0].push_back(banner);
        d.exts()[0].set_type(c.after);
        memory_controller p;
        p.set_dev(&d);
        d.mschs().write(p);
        EXPECT_EQ(p.mem[flags], c.written) << c.what;
        EXPECT_EQ(error_text([&] { d.mschs().verify(p); }), L"") << c.what;
        // The document keeps what was set.
        EXPECT_EQ(d.mschs()[0][0].limits(), c.limits) << c.what;
    }

    // On an analog channel the limits count: a slot holding none fails.
    korda53_2ln d;
    d.mschs().resize(1);
    element banner = make(kind::banner, chan);
    banner.set_limits(1);
    d.mschs()[0].push_back(banner);
    memory_controller p;
    p.set_dev(&d);
    d.mschs().write(p);
    EXPECT_EQ(p.mem[flags], 0x80 | 1 << 2);
    // Clears the one limit bit, taking 0x84 down to 0x80. The same byte would be right for a
    // discrete channel, so this shows that the leniency does not extend to analog ones.
    p.mem[flags] = 0x80;
    EXPECT_NE(error_text([&] { d.mschs().verify(p); }).find(L"Мнемосхема 1 не совпадает"), std::wstring::npos);
}

// Both properties have to count twice, in the comparison of lists, which tells an edited document
// from the saved one, and in the verification of the controller.
TEST(k53_msch_list, a_pictograms_direction_and_inversion_are_kept)
{
    // Each edit changes only what the record's byte 3 holds under `bit`.
    struct {
        char const* what;
        void (*edit)(element&);
        unsigned bit;
    } const cases[] = {
        {"direction", [](element& e) { e.set_dir(msch_dir_definition::right); }, 0x04},
        {"inversion", [](element& e) { e.set_invers(msch_invers_definition::invers); }, 0x02},
    };
    for (auto const& c : cases) {
        korda53_2ln d;
        d.mschs().resize(1);
        element icon = make(kind::icon, 345);
        icon.set_icon(msch_icon_definition::pump);
        icon.set_text(L"Н1");
        d.mschs()[0].push_back(icon);
        // A full copy taken before the edit, against which the changed list must compare unequal.
        msch_list const saved = d.mschs();
        c.edit(d.mschs()[0][0]);
        EXPECT_FALSE(d.mschs() == saved) << c.what;
        expect_slot_byte_verified(d, 3, c.bit, c.what);
    }
}

// The same two checks for controls and streams, whose bits have other meanings: 0x01 belongs to a
// control's font but to a stream's direction. The kind has to be settled before the byte can be
// read.
TEST(k53_msch_list, a_controls_font_and_edit_flag_and_a_streams_direction_and_animation_are_kept)
{
    // Each edit changes only what the record's byte 3 holds under `bit`.
    struct {
        char const* what;
        kind::value_type k;
        void (*edit)(element&);
        unsigned bit;
    } const cases[] = {
        {"control font", kind::control, [](element& e) { e.set_font(1); }, 0x01},
        {"control edit", kind::control, [](element& e) { e.set_edit(true); }, 0x08},
        {"stream direction", kind::stream, [](element& e) { e.set_dir(msch_dir_definition::right); }, 0x01},
        {"stream animation", kind::stream, [](element& e) { e.set_status(msch_status_definition::work); }, 0x04},
    };
    for (auto const& c : cases) {
        korda53_2ln d;
        d.mschs().resize(1);
        d.mschs()[0].push_back(make(c.k, 3));
        msch_list const saved = d.mschs();
        c.edit(d.mschs()[0][0]);
        EXPECT_FALSE(d.mschs() == saved) << c.what;
        expect_slot_byte_verified(d, 3, c.bit, c.what);
    }
}

// Edits the slot holds: a trend window's size (bytes 8-11), and colours (bytes 12-15) that the
// slot's RGB565 holds alike, as a document's near-black becomes the palette's black.
TEST(k53_msch_list, a_trends_size_and_a_colour_held_alike_are_edits)
{
    // Every row names the low byte of the field edited, and one flipped bit there has to fail
    // verification. The colour 0x010203 packs to zero, just as black does, because all its parts
    // are below the smallest step RGB565 can hold.
    struct {
        char const* what;
        kind::value_type k;
        void (*start)(element&);
        void (*edit)(element&);
        unsigned at;
    } const cases[] = {
        {"trend width", kind::trend,
         [](element& e) {
             e.tr().chans = {3, 0, 0, 0};
         },
         [](element& e) { e.set_width(e.width() + 10); }, 8},
        {"trend height", kind::trend,
         [](element& e) {
             e.tr().chans = {3, 0, 0, 0};
         },
         [](element& e) { e.set_height(e.height() + 10); }, 10},
        {"colour", kind::bar, [](element& e) { e.set_color(0x010203); }, [](element& e) { e.set_color(0); }, 12},
        {"background", kind::bar,
         [](element& e) {
             e.set_transparent(false);
             e.set_back(0x010203);
         },
         [](element& e) { e.set_back(0); }, 14},
    };
    for (auto const& c : cases) {
        korda53_2ln d;
        d.mschs().resize(1);
        element e = make(c.k, 3);
        c.start(e);
        d.mschs()[0].push_back(e);
        msch_list const saved = d.mschs();
        c.edit(d.mschs()[0][0]);
        // The edit from near-black to black leaves the slot's bytes alike but is still a change of
        // the document. Comparing packed forms instead of the set values would lose it.
        EXPECT_FALSE(d.mschs() == saved) << c.what;
        // The edited list must also survive saving and loading, so the document has to keep the
        // full colour and the trend's size rather than what the slot holds.
        s11n::storage node(nullptr, L"mschs");
        d.mschs().save(node);
        msch_list reopened;
        reopened.load(node);
        EXPECT_TRUE(reopened == d.mschs()) << c.what;
        expect_slot_byte_verified(d, c.at, 0x01, c.what);
    }
}

// Checks the bounds of the list without a device, where the greater limit of eight schemes
// applies, and the bound of a picture, 0x8000 bytes.
TEST(k53_msch_list, limits_of_the_list_and_of_the_picture)
{
    msch_list list;
    // A scheme can be indexed before the list is resized and then has its default title. Resizing
    // clears it, leaving an empty title and white as its colour. Asking for 12 gives 8 and raises
    // no error.
    EXPECT_EQ(list[3].pos(), unit::korstr(L"Мнемосхема 4"));
    list.resize(12);
    EXPECT_EQ(list.size(), 8u);
    EXPECT_EQ(list[3].pos(), L"");
    EXPECT_EQ(list[3].color(), 0xFFFFFFu);

    msch s;
    s.set_back(bytes(10, 1));
    // 0x8000 + 3 bytes are refused with an excess of 3. The refusal must leave the previous
    // picture of 10 bytes in place, and exactly 0x8000 bytes are still accepted.
    EXPECT_EQ(error_text([&] { s.set_back(bytes(0x8000 + 3, 1)); }),
              L"Размер фонового изображения мнемосхемы превышен на 3 байт. Cлишком большое разрешение или "
              L"количество цветов.");
    EXPECT_EQ(s.back().size(), 10u);
    EXPECT_NO_THROW(s.set_back(bytes(0x8000, 1)));
}

// All sizes in the table have to be checked before the first picture is fetched. Otherwise a bad
// second size would be noticed after the first scheme had already been given its picture.
TEST(k53_msch_list, background_sizes_are_refused_before_any_picture_is_read)
{
    auto const dir = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path();
    boost::filesystem::create_directories(dir);
    korda53_2ln d;
    d.mschs().resize(2);
    d.mschs()[0].set_back(bytes(300, 1));
    d.mschs()[1].set_back(bytes(200, 2));
    struct size_case {
        std::uint32_t second;
        std::wstring error;
    };
    // The largest 32-bit size guards the arithmetic: 4294967295 - 32768 = 4294934527. A signed or
    // narrower calculation would give another excess, or take the size for a small one.
    size_case const cases[] = {
        {0x8000, L""},
        {0x8001, L"превышен на 1 байт"},
        {0xFFFFFFFF, L"превышен на 4294934527 байт"},
    };
    for (auto const& c : cases) {
        memory_controller mem;
        comm::datfile file(dir, 53, d.mod().raw(true));
        // The same steps run against the controller's memory and against a data file, since both
        // serve as a protocol and the list must treat them alike.
        for (protocol* p : {static_cast<protocol*>(&mem), static_cast<protocol*>(&file)}) {
            p->set_dev(&d);
            d.mschs().write(*p);
            bytes size(4);
            ::korda53_2ln::pack_u32(size.data(), c.second);
            // Overwrites just the second entry of the size table after a proper write, so the
            // count, the records and the first size of 300 remain valid.
            p->write_mem(131072 + 4, size.data(), 4);
            korda53_2ln back;
            p->set_dev(&back);
            // Drops the entries of the write, so that the count below looks at the read alone.
            mem.log.clear();

            std::wstring const error = error_text([&] { back.mschs().read(*p); });
            if (c.error.empty()) {
                EXPECT_EQ(error, L"");
                // The size in the table decides how much is read: 0x8000 bytes come back although
                // 200 were written as the picture.
                EXPECT_EQ(back.mschs()[1].back().size(), c.second);
            } else {
                EXPECT_NE(error.find(c.error), std::wstring::npos) << error;
                // After a refusal the first scheme must be without a picture too, although its own
                // size was in order.
                EXPECT_TRUE(back.mschs()[0].back().empty());
            }
            // The first picture is not read either when the second one's size is refused.
            if (p == &mem) {
                EXPECT_EQ(std::count(mem.log.begin(), mem.log.end(), "read 131104 300"), c.error.empty() ? 1 : 0);
            }
        }
    }
    // By now the data file of each round has gone out of scope, so the directory is removed when
    // no file object uses it any longer.
    boost::filesystem::remove_all(dir);
}

// The double layout holds four schemes, so a count of 8 is cut to 4. The block read is then 4 + 4
// = 8 records, as the further elements lie four records on. Taking the count as it stands would
// ask for 12 records and run past the layout.
TEST(k53_msch_list, a_controller_count_beyond_the_layout_reads_only_what_it_holds)
{
    korda53_2ln d;
    set_double(d, true);
    memory_controller p;
    p.set_dev(&d);
    p.mem[4405] = 8;
    d.mschs().read(p);
    EXPECT_EQ(d.mschs().size(), 4u);
    EXPECT_NE(std::find(p.log.begin(), p.log.end(), "read 103128 " + std::to_string(8 * 1571)), p.log.end());
}

// The same document is validated under both layouts. Five schemes and sixty elements lie between
// their limits: the normal one allows 8 and 50, the double one 4 and 100. Each layout must
// therefore report exactly the problem the other does not.
TEST(k53_msch_validation, layout_limits_and_an_oversized_background)
{
    korda53_2ln d;
    d.mschs().resize(5);
    for (unsigned i = 0; i < 5; ++i)
        d.mschs()[i].set_pos(L"Схема");
    for (unsigned i = 0; i < 60; ++i) {
        element e = make(kind::gauge, 0);
        e.set_left(int(10 * i));
        d.mschs()[1].push_back(e);
    }
    // The picture is enlarged in the saved document because set_back would refuse it. Loading has
    // to accept it without an error, leaving validation to report it.
    s11n::storage doc(nullptr, L"mschs");
    d.mschs().save(doc);
    // A document keeps a picture as it is; validation finds it too large.
    bytes const big(0x8000 + 5, 9);
    doc.find(L"msch")->put(L"back", big, true);
    korda53_2ln loaded;
    loaded.mschs().load(doc);
    ASSERT_EQ(loaded.mschs()[0].back().size(), big.size());

    auto const normal = records(loaded, loaded.mschs());
    EXPECT_TRUE(has(normal,
                    L"Размер фонового изображения мнемосхемы превышен на 5 байт. Cлишком большое разрешение или "
                    L"количество цветов.",
                    0, &loaded.mschs()[0]));
    EXPECT_TRUE(has(normal, L"Мнемосхема 2: количество элементов (60) больше допустимого (50)", 0, &loaded.mschs()[1]));
    EXPECT_FALSE(has(normal, L"Количество мнемосхем (5) больше допустимого (4)", 0));

    // Only the setting changes, not the schemes. The complaint about 60 elements must go, and one
    // about the number of schemes must come, now attached to the list instead of a scheme.
    set_double(loaded, true);
    auto const doubled = records(loaded, loaded.mschs());
    EXPECT_TRUE(has(doubled, L"Количество мнемосхем (5) больше допустимого (4)", 0, &loaded.mschs()));
    EXPECT_FALSE(has(doubled, L"Мнемосхема 2: количество элементов (60) больше допустимого (50)", 0));
}

// One element of every kind, including the one with no kind, goes through a document. They are put
// in the second scheme, so a loader that mixed up the schemes would be noticed.
TEST(k53_msch_list, document_round_trip_of_every_kind)
{
    korda53_2ln d;
    d.mschs().resize(2);
    msch& s = d.mschs()[1];
    s.set_pos(L"Схема");
    s.set_color(0x102030);
    s.set_back(bytes{0, 1, 2, 255});
    element value = make(kind::value, 190);
    value.set_digits(7);
    value.set_font(4);
    value.set_transparent(false);
    value.set_back(0x00FF00);
    element icon = make(kind::icon, 341);
    icon.set_icon(msch_icon_definition::valve);
    icon.set_text(L"Клапан");
    icon.set_dir(msch_dir_definition::down);
    element banner = make(kind::banner, 20);
    banner.set_limits(5);
    banner.set_width(70);
    element trend = make(kind::trend, 0);
    trend.tr().chans = {3, 0, 5, 0};
    for (element const& e : {value, icon, banner, make(kind::bar, 7), make(kind::gauge, 8), trend,
                             make(kind::control, 2), make(kind::none, 0)})
        s.push_back(e);
    // Loading keeps the sizes the document holds, the gauge's 30 x 20 and the new elements' ones
    // their looks do not give (a value's width follows its look all the same).
    std::string const text = document(d);
    // The text is taken before this call on purpose. The document holds the sizes as they were,
    // and the original is brought to the sizes its looks give, as loading does for the ones it
    // derives. Only then can the two lists be equal.
    fit_derived_sizes(d, s);
    korda53_2ln back;
    load_document(back, text);
    ASSERT_EQ(back.mschs().size(), 2u);
    EXPECT_TRUE(back.mschs() == d.mschs());
    for (unsigned i = 0; i < s.size(); ++i)
        EXPECT_TRUE(back.mschs()[1][i] == s[i]) << s[i].name();
    // The gauge keeps 30 x 20, though fitting would make it at least 40 x 60. Loading must not fit
    // it.
    EXPECT_EQ(back.mschs()[1][4].width(), 30u);
    EXPECT_EQ(back.mschs()[1][4].height(), 20u);
    EXPECT_EQ(back.mschs()[1].pos(), s.pos());
    EXPECT_EQ(back.mschs()[1].size(), s.size());
    EXPECT_EQ(back.mschs()[1].back(), s.back());
    EXPECT_FALSE(back.mschs()[1][0].transparent());
    EXPECT_TRUE(back.mschs()[1][1].transparent());

    // All four pens are written, the unused ones included, so that a pen keeps its place: {3, 0,
    // 5, 0} must not come back as {3, 5}.
    s11n::storage node(nullptr, L"element");
    trend.save(node);
    EXPECT_EQ(std::count_if(node.begin(), node.end(), [](auto const& c) { return c.name() == L"chans"; }), 4);
    s11n::storage broken(nullptr, L"element");
    // Copies every child but the trend's. An element that claims to be a trend without that part
    // must fail to load with load_error, not open with invented settings.
    for (auto it = node.begin(); it != node.end(); ++it)
        if (it->name() != L"trend")
            broken.put_child(it->name()) = *it;
    element e;
    EXPECT_THROW(e.load(broken), unit::load_error);
}

// A transparent element's slot still carries a background at bytes 14-15: read from the controller,
// saved and reopened, the document writes the colour it read.
TEST(k53_msch_list, a_read_transparent_elements_background_survives_save_and_reopen)
{
    // The slot is made by hand for every kind, with the transparent bit set and the background
    // word 0x1106 in bytes 14 and 15. The colour is not seen on the display, but dropping it would
    // make the document write something the controller did not hold.
    korda53_2ln d;
    d.mschs().resize(1);
    for (kind::value_type k :
         {kind::value, kind::icon, kind::banner, kind::bar, kind::gauge, kind::stream, kind::trend, kind::control}) {
        bytes held(element::SLOT_SIZE, 0);
        held[2] = static_cast<unsigned char>(k);
        held[3] = 0x80;
        held[8] = 30;
        held[10] = 20;
        held[14] = 0x06;
        held[15] = 0x11;
        element const read = from_slot(held, d);
        ASSERT_TRUE(read.transparent()) << int(k);
        // The scheme is reused for each kind, so it is emptied first to keep the element under
        // test at place 0.
        d.mschs()[0].resize(0);
        d.mschs()[0].push_back(read);

        korda53_2ln back;
        load_document(back, document(d));
        ASSERT_EQ(back.mschs()[0].size(), 1u) << int(k);
        // Packed by the reopened device, the slot must give the same two bytes. This also needs
        // the colour to come through RGB565 unchanged in both directions.
        bytes const again = slot_of(back.mschs()[0][0], back);
        EXPECT_EQ(again[3] & 0x80, 0x80) << int(k);
        EXPECT_EQ(again[14], 0x06) << int(k);
        EXPECT_EQ(again[15], 0x11) << int(k);
    }

    // A new element's background is not written: documents of such elements keep their form.
    s11n::storage node(nullptr, L"element");
    // Neither of the two background entries may appear for a new element. Writing a default here
    // would alter every document when it is next saved.
    make(kind::gauge, 1).save(node);
    unsigned kept = 0;
    EXPECT_FALSE(node.get(L"transparent_back", kept));
    EXPECT_FALSE(node.get(L"back", kept));
}

// Of a slot's flag byte a read names the bits its kind keeps and takes otherwise, by the field's
// caption; the bits no kind keeps are spare and pass unnamed.
TEST(k53_msch_list, a_read_names_the_flag_bits_an_element_does_not_keep)
{
    // A null in the last field means the read should say nothing. The gauge's 0x7F sets every bit
    // except the transparent one, which is the one bit of this byte that a gauge keeps.
    struct {
        char const* what;
        kind::value_type k;
        unsigned chan;
        unsigned char flags; // set in byte 3 of the controller's slot
        wchar_t const* named;
    } const rows[] = {
        {"pictogram code 1, none such", kind::icon, 340, 0x10, L"Пиктограмма"},
        {"spare bits of a value", kind::value, 0, 0x70, nullptr},
        {"spare bits of a trend", kind::trend, 0, 0x48, nullptr},
        {"spare bits of a gauge", kind::gauge, 1, 0x7F, nullptr},
    };
    for (auto const& r : rows) {
        SCOPED_TRACE(r.what);
        korda53_2ln d;
        d.mschs().resize(1);
        d.mschs()[0].push_back(make(r.k, r.chan));
        memory_controller ctl;
        // The whole device is written and read here, not the list alone, so the notes would also
        // show anything another part of the device fails to keep. The slot is then located by its
        // contents.
        d.write(ctl);
        bytes const slot = slot_of(d.mschs()[0][0], d);
        auto const it = std::search(ctl.mem.begin(), ctl.mem.end(), slot.begin(), slot.end());
        ASSERT_NE(it, ctl.mem.end());
        *(it + 3) |= r.flags;
        korda53_2ln read;
        read.read(ctl);
        std::vector<std::wstring> const notes = ctl.read_notes();
        if (!r.named) {
            EXPECT_TRUE(notes.empty()) << (notes.empty() ? "" : platform::sys::wide_to_utf8(notes[0]));
            continue;
        }
        // Exactly one note is expected: one unknown code must not be told twice or bring further
        // notes with it.
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_NE(notes[0].find(r.named), std::wstring::npos) << platform::sys::wide_to_utf8(notes[0]);
    }
}

// Covers warnings that depend on the scheme's contents, on the firmware and on a channel's scale.
// The number given to has is 0 for a message about the scheme and otherwise the element's place,
// counted from 1.
TEST(k53_msch_validation, overlaps_versions_digits_and_an_empty_scheme)
{
    korda53_2ln d;
    d.mschs().resize(1);
    d.mschs()[0].set_pos(L"");
    EXPECT_TRUE(has(records(d, d.mschs()), L"Не задано ни одного элемента", 0));
    EXPECT_TRUE(has(records(d, d.mschs()), L"Не задано наименование для Мнемосхемы 01", 0));

    // The first two gauges share a place and the third lies beside them at 40, while the fourth,
    // at 200, is clear of the others. An overlap is reported from both sides, as 1 with 2 and as 2
    // with 1.
    msch& s = d.mschs()[0];
    element a = make(kind::gauge, 1);
    element b = make(kind::gauge, 2);
    element c = make(kind::gauge, 3);
    c.set_left(40);
    element far = make(kind::gauge, 4);
    far.set_left(200);
    for (element const& e : {a, b, c, far})
        s.push_back(e);
    auto const rs = records(d, d.mschs());
    EXPECT_TRUE(has(rs, L"Стрелочный индикатор 1 и Стрелочный индикатор 2 пересекаются", 0));
    EXPECT_TRUE(has(rs, L"Стрелочный индикатор 2 и Стрелочный индикатор 1 пересекаются", 0));
    EXPECT_TRUE(has(rs, L"Стрелочный индикатор 1 и Стрелочный индикатор 3 пересекаются", 0));
    EXPECT_FALSE(has(rs, L"Стрелочный индикатор 1 и Стрелочный индикатор 4 пересекаются", 0));
    EXPECT_FALSE(has(rs, L"Не задано ни одного элемента", 0));

    struct version_case {
        firmware_version ver;
        bool error;
    };
    // Firmware 1.05 lacks the trend as a kind and the regulator channel 501 for a value, while
    // 1.06 has both. The messages must therefore appear for the first version and be gone for the
    // second.
    version_case const versions[] = {{::korda53_2ln::firmware::v1_05, true}, {::korda53_2ln::firmware::v1_06, false}};
    for (auto const& v : versions) {
        korda53_2ln old;
        set_version(old, v.ver);
        old.mschs().resize(1);
        element t = make(kind::trend, 0);
        t.set_top(200);
        old.mschs()[0].push_back(make(kind::value, 501));
        old.mschs()[0].push_back(t);
        auto const rs2 = records(old, old.mschs());
        EXPECT_EQ(has(rs2, L"В версии 1.05 элемента Тренд 2 нет", 2), v.error);
        EXPECT_EQ(has(rs2, L"В версии 1.05 у элемента Значение 1 нет регулятора", 1), v.error);
    }

    korda53_2ln scaled;
    // Channel 188 is the first calculated one. Its scale runs from -100 to 1000, and each limit
    // takes four characters, the minus sign counting as one. Three digits are therefore too few
    // and four are enough.
    scaled.calcs()[0].set_sc(::korda53_2ln::scale(-100.f, 1000.f));
    scaled.mschs().resize(1);
    std::wstring const digits =
        L"Значение поля \"Количество цифр\" у элемента Значение 1 должно быть не меньше "
        L"количества знаков в пределах шкалы заданного канала";
    for (unsigned n : {3u, 4u}) {
        element v = make(kind::value, 188);
        v.set_digits(n);
        scaled.mschs()[0].resize(0);
        scaled.mschs()[0].push_back(v);
        EXPECT_EQ(has(records(scaled, scaled.mschs()), digits, 1), n == 3) << n;
    }
}

// An element the display cannot show whole, where fitting would move it, is warned of and kept; one
// wider than the display is shown as little over its edges as it can be.
TEST(k53_msch_validation, an_element_off_the_display_is_warned_of_and_kept)
{
    // The display measures 613 x 471. A bar 100 wide fits at 513, since 513 + 100 = 613, but not
    // at 514. At top 452 a height of 20 ends at 472. A bar 700 wide may start anywhere from -87 to
    // 0: at -87 it still reaches 613, at -88 it leaves the last column uncovered.
    struct place_case {
        int left, top;
        unsigned width;
        bool warned;
    } const cases[] = {
        {513, 10, 100, false}, {514, 10, 100, true}, {-1, 10, 100, true},   {10, 452, 20, true},
        {10, -1, 20, true},    {0, 10, 700, false},  {-87, 10, 700, false}, {-88, 10, 700, true},
    };
    std::wstring const text = L"Элемент Барграф 1 выходит за пределы экрана";
    for (auto const& c : cases) {
        korda53_2ln d;
        d.mschs().resize(1);
        element e = make(kind::bar, 1);
        e.set_left(c.left);
        e.set_top(c.top);
        e.set_width(c.width);
        d.mschs()[0].push_back(e);
        korda53_2ln back;
        // The check runs on a reloaded device, which shows that loading does not move the element
        // to a place where it would fit.
        load_document(back, document(d));
        EXPECT_EQ(back.mschs()[0][0].left(), c.left);
        EXPECT_EQ(has(records(back, back.mschs()), text, 1, &back.mschs()[0]), c.warned) << c.left << " " << c.top;
    }
}

// Fitting first gives the element the size its kind, font, text or channel calls for, and then
// moves it onto the display. The place depends on the new size, so the two steps cannot be
// swapped.
TEST(k53_msch_geometry, sizes_by_kind_and_places_on_the_display)
{
    korda53_2ln const d;
    struct fit_case {
        element e;
        int left, top;
        unsigned width, height;
    };
    // Works on a copy and returns it, so the elements prepared below keep their own values. The
    // default place of 10, 10 lies well inside the display, where fitting has no reason to move
    // anything.
    auto sized = [](element e, unsigned w, unsigned h, int l = 10, int t = 10) {
        e.set_width(w);
        e.set_height(h);
        e.set_left(l);
        e.set_top(t);
        return e;
    };
    element banner = make(kind::banner, 1);
    banner.set_text(L"12345");
    banner.set_font(4);
    element trend = make(kind::trend, 0);
    trend.tr().chans = {1, 0, 3, 0};
    element control = make(kind::control, 0);
    control.set_font(2);
    element reg_value = make(kind::value, 503);
    reg_value.set_font(1);
    element pump = make(kind::icon, 341);
    pump.set_font(1);
    element valve = make(kind::icon, 341);
    valve.set_icon(msch_icon_definition::valve);
    valve.set_dir(msch_dir_definition::right);
    element input_icon = make(kind::icon, 212);
    // A gauge is held to widths from 40 to 100 and is 20 taller than wide: 300 becomes 100 x 120.
    // The value at 600, 460 moves to 613 - 74 = 539 and 471 - 30 = 441. The valve turned right
    // keeps 23 x 29 but is placed by its turned sides, at 613 - 29 = 584 and 471 - 23 = 448. A bar
    // of 700 cannot fit and goes to 0.
    fit_case const cases[] = {
        {sized(make(kind::gauge, 1), 300, 100), 10, 10, 100, 120},
        {sized(make(kind::gauge, 1), 30, 30), 10, 10, 40, 60},
        {sized(make(kind::value, 341), 1, 1, 600, 460), 539, 441, 74, 30},
        {sized(make(kind::value, 48), 1, 1, -20, -3), 0, 0, 101, 30},
        {sized(banner, 10, 10), 10, 10, 28 * 5 + 12, 40},
        {sized(trend, 10, 10), 10, 10, 210, 75},
        {sized(control, 1, 1), 10, 10, 105, 24},
        {sized(reg_value, 1, 1), 10, 10, 73, 20},
        {sized(pump, 1, 1, 600, 0), 564, 0, 49, 49},
        {sized(valve, 1, 1, 600, 460), 584, 448, 23, 29},
        {sized(input_icon, 1, 1), 10, 10, 17, 17},
        {sized(make(kind::bar, 1), 700, 20, 5, 5), 0, 5, 700, 20},
    };
    for (auto const& c : cases) {
        element e = c.e;
        fit_element(d, e);
        EXPECT_EQ(e.width(), c.width) << c.e.name();
        EXPECT_EQ(e.height(), c.height) << c.e.name();
        EXPECT_EQ(e.left(), c.left) << c.e.name();
        EXPECT_EQ(e.top(), c.top) << c.e.name();
    }
}

} // namespace msch_test
} // namespace k53_test

namespace k53_test {
namespace msch_test {

// A record has room for 50 elements. In the double layout the others of a scheme go into the
// record four places further on, so a scheme with index 1 continues in record 5. The test checks
// the length, the exact address, the reading back and the conditions for using this layout.
TEST(k53_msch_list, double_layout_puts_elements_from_50_four_records_on)
{
    korda53_2ln d;
    set_double(d, true);
    ASSERT_TRUE(d.is_double_msch());
    EXPECT_EQ(msch_list::max_size(d), 4u);
    EXPECT_EQ(msch::max_elements(d), 100u);
    d.mschs().resize(2);
    for (unsigned i = 0; i < 61; ++i) {
        element e = make(kind::value, i);
        // Channel and left both repeat the element's index, so that an element read from the wrong
        // slot gives itself away.
        e.set_left(int(i));
        d.mschs()[1].push_back(e);
    }
    memory_controller p;
    p.set_dev(&d);
    d.mschs().write(p);
    // Two schemes and four records more.
    EXPECT_EQ(p.log[1], "write 103128 " + std::to_string(6 * 1571));
    // Element 60 is the eleventh of the continuation: record 1 + 4 = 5, slot 60 - 50 = 10. Its
    // address is 103128 + 7855 + 21 + 310 = 111314.
    unsigned const slot60 = 103128 + 5 * 1571 + 21 + 31 * 10;
    EXPECT_EQ(p.mem[slot60 + 2], unsigned(kind::value));
    EXPECT_EQ(unpack_u16(p.mem.data() + slot60), 60u);

    korda53_2ln back;
    set_double(back, true);
    p.set_dev(&back);
    back.mschs().read(p);
    ASSERT_EQ(back.mschs()[1].size(), 61u);
    EXPECT_EQ(back.mschs()[1][60].left(), 60);
    EXPECT_TRUE(back.mschs() == d.mschs());

    // Below the firmware gate the setting takes no effect.
    set_version(d, ::korda53_2ln::firmware::v1_02);
    EXPECT_FALSE(d.is_double_msch());
    EXPECT_EQ(msch::max_elements(d), 50u);

    // More schemes than the double layout holds are refused.
    korda53_2ln five;
    set_double(five, true);
    five.mschs().resize(5);
    memory_controller q;
    q.set_dev(&five);
    EXPECT_NE(error_text([&] { five.mschs().write(q); }).find(L"Количество мнемосхем (5) больше допустимого (4)"),
              std::wstring::npos);
    EXPECT_FALSE(q.wrote());
}

} // namespace msch_test
} // namespace k53_test

namespace k53_test {
namespace msch_test {

// A scheme the controller does not hold fails verification even when it equals a fresh one; an
// element of no kind, made by hand or read from a slot whose kind the table lacks, is refused
// before a write drops it.
TEST(k53_msch_list, the_count_verifies_and_an_element_of_no_kind_is_refused)
{
    // The second scheme is left untouched, so its contents equal those of a fresh one. Comparing
    // contents alone would not notice that the controller lacks it, hence the separate check of
    // the count.
    korda53_2ln d;
    d.mschs().resize(2);
    d.mschs()[0].set_pos(L"Котельная");
    d.mschs()[0].push_back(make(kind::value, 1));
    memory_controller p;
    p.set_dev(&d);
    d.mschs().write(p);
    EXPECT_EQ(error_text([&] { d.mschs().verify(p); }), L"");
    p.mem[4405] = 1;
    EXPECT_EQ(error_text([&] { d.mschs().verify(p); }),
              L"Мнемосхемы: ошибка верификации. Количество мнемосхем не совпадает");

    std::wstring const no_kind = L"Не задан тип элемента 2";
    EXPECT_FALSE(has(records(d, d.mschs()), no_kind, 2));
    // An element of no kind is packed as an empty slot, and reading skips those. It must be an
    // error and not a warning, because a write would lose it without notice.
    d.mschs()[0].push_back(make(kind::none, 0));
    auto const made = records(d, d.mschs());
    EXPECT_TRUE(has(made, no_kind, 2, &d.mschs()[0]));
    EXPECT_TRUE(
        std::any_of(made.begin(), made.end(), [&](record_seen const& r) { return r.text == no_kind && r.error; }));

    // A slot of kind 200 in the controller reads as an element of no kind.
    d.mschs()[0].erase(1);
    d.mschs()[0].push_back(make(kind::gauge, 2));
    // The lowered count from the check above is cleared before the new write, which puts the right
    // one in its place.
    p.mem[4405] = 0;
    d.mschs().write(p);
    bytes const slot = slot_of(d.mschs()[0][1], d);
    auto const at = std::search(p.mem.begin(), p.mem.end(), slot.begin(), slot.end());
    ASSERT_NE(at, p.mem.end());
    *(at + 2) = 200;
    korda53_2ln back;
    p.set_dev(&back);
    back.mschs().read(p);
    // Kind 200 is unknown but not zero, so the slot counts as occupied. The element stays in the
    // list as one of no kind, where validation can name it, instead of vanishing as an empty slot
    // does.
    ASSERT_EQ(back.mschs()[0].size(), 2u);
    EXPECT_EQ(back.mschs()[0][1].type().value(), kind::none);
    EXPECT_TRUE(has(records(back, back.mschs()), no_kind, 2, &back.mschs()[0]));
}

} // namespace msch_test
} // namespace k53_test

namespace k53_test {
namespace msch_test {

// Pictograms, values and regulators made without a size write the new element's 30 x 20, and a
// document saved and reopened writes what it wrote before; a document that keeps no size, as one
// saved before, still opens with the size the look gives.
TEST(k53_msch_list, an_element_made_without_a_size_writes_alike_after_a_save_and_reopen)
{
    using icon = msch_icon_definition;
    using dir = msch_dir_definition;
    struct made_case {
        kind::value_type k;
        unsigned chan, font;
        icon::value_type look;
        dir::value_type way;
    };
    // The rows vary what a look's size depends on: the kind of element, the font, the pictogram
    // and its direction, and the channel. The first row, a valve pointing up on font 0, is the one
    // whose sizes are checked by number further down.
    made_case const cases[] = {
        {kind::icon, 341, 0, icon::valve, dir::up}, {kind::icon, 341, 1, icon::valve, dir::right},
        {kind::icon, 212, 0, icon::pump, dir::up},  {kind::icon, 341, 1, icon::pump, dir::up},
        {kind::value, 341, 0, icon::pump, dir::up}, {kind::value, 503, 1, icon::pump, dir::up},
        {kind::control, 0, 2, icon::pump, dir::up},
    };
    korda53_2ln d;
    d.mschs().resize(1);
    msch& s = d.mschs()[0];
    for (auto const& c : cases) {
        element e = make(c.k, c.chan);
        e.set_font(c.font);
        if (c.k == kind::icon) {
            e.set_icon(c.look);
            e.set_dir(c.way);
        }
        // Each element is shifted by 30 from the one before, so no two of them share a place.
        e.set_left(int(30 * s.size()));
        e.set_top(int(30 * s.size()));
        s.push_back(e);
    }
    // Packing must write the 30 x 20 the element has, not the size its look would give. For the
    // valve that would be 23 x 29.
    bytes rec(msch::RECORD_SIZE, 0);
    s.pack(rec.data(), unsigned(rec.size()), d);
    EXPECT_EQ(unpack_u16(rec.data() + 21 + 8), 30u);
    EXPECT_EQ(unpack_u16(rec.data() + 21 + 10), 20u);

    // Compares everything the two devices would write, with an empty string meaning no difference.
    // The second reopening shows that the document has settled and does not change again with each
    // save.
    auto const back = sim::reopened(d);
    EXPECT_EQ(held_image::parted(held_image::written(d), held_image::written(*back)), "");
    EXPECT_EQ(document(*sim::reopened(*back)), document(*back));
    for (unsigned k = 0; k < std::size(cases); ++k)
        EXPECT_EQ(back->mschs()[0][k].height(), 20u) << s[k].name();

    // Without the sizes, as an earlier document: the look's.
    std::string const text = std::regex_replace(document(d), std::regex(" held_(width|height)=\"[0-9]+\""), "");
    ASSERT_EQ(text.find("held_"), std::string::npos);
    korda53_2ln earlier;
    load_document(earlier, text);
    EXPECT_EQ(earlier.mschs()[0][0].width(), 23u);
    EXPECT_EQ(earlier.mschs()[0][0].height(), 29u);
    // The expected sizes come from fitting a copy of each original. Widths are compared for
    // pictograms alone, heights for every kind.
    for (unsigned k = 0; k < std::size(cases); ++k) {
        element const& e = earlier.mschs()[0][k];
        element fitted = s[k];
        fit_element(d, fitted);
        if (cases[k].k == kind::icon) {
            EXPECT_EQ(e.width(), fitted.width()) << s[k].name();
        }
        EXPECT_EQ(e.height(), fitted.height()) << s[k].name();
    }

    // An element fitted to its look keeps no size in its document, as before.
    fit_derived_sizes(d, s);
    EXPECT_EQ(document(d).find("held_"), std::string::npos);
    EXPECT_EQ(held_image::parted(held_image::written(d), held_image::written(*sim::reopened(d))), "");
}

} // namespace msch_test
} // namespace k53_test

namespace k53_test {
namespace msch_test {

// A value's size follows its channel's kind: a value fitted on an analog external channel whose
// channel then turns discrete writes the size it was given, the same after a save and reopen.
TEST(k53_msch_list, a_value_whose_channel_changes_kind_writes_alike_after_a_save_and_reopen)
{
    using T = extern_chan_type_definition;
    // A size is recorded when it differs from what the look gives at the time of saving. Here the
    // element is not touched after fitting: the change of its channel alone makes the two differ.
    korda53_2ln d;
    d.exts()[0].set_type(T::analog);
    d.mschs().resize(1);
    element value = make(kind::value, unsigned(channel::as_extrn(0).number()));
    fit_element(d, value);
    d.mschs()[0].push_back(value);
    unsigned const fitted = value.height();
    // A guard for the case itself: 30 is the height on a discrete channel. If the analog one were
    // equal, the change of kind would make no difference and the rest would pass without checking
    // anything.
    ASSERT_NE(fitted, 30u);

    d.exts()[0].set_type(T::discrete);
    // Packing must not fit the value to the new kind by itself. The height written stays the one
    // from the analog channel.
    bytes rec(msch::RECORD_SIZE, 0);
    d.mschs()[0].pack(rec.data(), unsigned(rec.size()), d);
    EXPECT_EQ(unpack_u16(rec.data() + 21 + 10), fitted);
    EXPECT_EQ(held_image::parted(held_image::written(d), held_image::written(*sim::reopened(d))), "");

    // Fitted anew on the page, it takes the discrete look's height, kept in no document.
    fit_element(d, d.mschs()[0][0]);
    EXPECT_EQ(d.mschs()[0][0].height(), 30u);
    EXPECT_EQ(document(d).find("held_"), std::string::npos);
    EXPECT_EQ(held_image::parted(held_image::written(d), held_image::written(*sim::reopened(d))), "");
}

} // namespace msch_test
} // namespace k53_test
