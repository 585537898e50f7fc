// The korda46vt device: the module's prototype and the controllers it claims, its modification,
// addresses on both sides of the firmware rule, channel numbers, documents and metrology.
#include "helpers.hpp"
#include "kit/calc_out_of_use46.hpp"

#include "common/s11n/xml.hpp"
#include "kit/exchange_checks.hpp"
#include "kit/output_reopen.hpp"
#include "model/channel.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <set>

namespace k46vt_test {
namespace device_test {

using test_doubles::error_of;
using test_doubles::operator+;
using test_doubles::phases;
using test_doubles::unit_phases;

TEST(korda46vt_module, registers_and_each_controller_is_claimed_by_one_module)
{
    // init() has to come before make() and prototypes(), which work on the modules it registers.
    device::factory::init(ORDIK_BIN_DIR);
    auto d = device::factory::make(L"korda46vt");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->descr(), L"КОРДА-46.ВТ");
    EXPECT_EQ(d->name(), L"КОРДА-46.ВТ-22Ex");
    // In order: type 86 and 3, version 1 and 67 (1.02), 0 for the Ex design, internal board 60, no
    // discrete inputs, no external module, then zeros.
    EXPECT_EQ(d->raw_mod(), (bytes{86, 3, 1, 67, 0, 60, 0, 0, 0, 0, 0}));
    EXPECT_EQ(d->params().avail_types(), 5u);
    EXPECT_TRUE(d->params().is_tcp_avail());

    // The leading bytes decide the claim: 86 and 3 for this module's type, then 1 with 65 to 67
    // for a version it knows. Minor 68 is past that range and {86, 3, 1, 65} is one byte shorter
    // than the shortest image accepted here, so neither is claimed; a second byte of 2 or 1
    // belongs to a sibling module.
    struct {
        bytes image;
        wchar_t const* module;
    } const cases[] = {
        {{86, 3, 1, 65, 0}, L"korda46vt"},
        {{86, 3, 1, 66, 0, 60}, L"korda46vt"},
        {{86, 3, 1, 67, 0, 60, 0, 1, 6}, L"korda46vt"},
        {{86, 3, 1, 68, 0}, nullptr},
        {{86, 3, 1, 65}, nullptr},
        {{86, 2, 1, 67, 0}, L"korda46t"},
        {{86, 2, 1, 70, 0}, L"korda46t"},
        {{86, 1, 1, 65, 0}, L"korda46lt"},
    };
    for (auto const& c : cases) {
        // All claims are collected instead of stopping at the first, so an image taken by two
        // modules fails as surely as one taken by none.
        std::vector<std::wstring> claims;
        for (auto const& p : device::factory::prototypes())
            if (p->is_same(c.image))
                claims.push_back(p->class_name());
        if (c.module)
            EXPECT_EQ(claims, std::vector<std::wstring>{c.module}) << int(c.image[1]) << " " << int(c.image[3]);
        else
            EXPECT_TRUE(claims.empty()) << int(c.image[1]) << " " << int(c.image[3]);
    }

    // A document of the module opens in a clone of its prototype, byte for byte.
    std::string const text = document(rich_config());
    load_document(*d, text);
    EXPECT_EQ(document(*d), text);
    // The device is released before done(), so it does not outlive the factory that made it.
    d.reset();
    device::factory::done();
}

TEST(korda46vt, modification_designations_and_images)
{
    // Byte 4 is inverted: 0 stands for Ex and 1 for no Ex. Byte 5 is the internal board, byte 6
    // the discrete inputs, byte 7 the external module, and byte 8 becomes 6 when that module is 1.
    // In the designation boards 60, 61 and 62 give -22, -23 and -24; boards 0 and 1 give no
    // number, and board 0 shows no Ex even with the flag set.
    struct {
        unsigned board, ext;
        bool ex, discr;
        wchar_t const* name;
        bytes image;
    } const cases[] = {
        {60, 0, true, false, L"КОРДА-46.ВТ-22Ex", {86, 3, 1, 67, 0, 60, 0, 0, 0, 0, 0}},
        {61, 44, true, true, L"КОРДА-46.ВТ-23Ex-Д", {86, 3, 1, 67, 0, 61, 1, 44, 0, 0, 0}},
        {62, 48, false, false, L"КОРДА-46.ВТ-24", {86, 3, 1, 67, 1, 62, 0, 48, 0, 0, 0}},
        {1, 1, false, false, L"КОРДА-46.ВТ", {86, 3, 1, 67, 1, 1, 0, 1, 6, 0, 0}},
        {0, 1, true, true, L"КОРДА-46.ВТ-Д", {86, 3, 1, 67, 0, 0, 1, 1, 6, 0, 0}},
    };
    for (auto const& c : cases) {
        // Each row starts from the default modification, so settings do not carry over from the
        // row before and the version bytes stay 1 and 67.
        modif m = korda46vt().mod();
        m.set_int_inps(0, c.board);
        m.set_ext_inp(c.ext);
        m.set_ex(c.ex);
        m.set_discr_inps(c.discr);
        EXPECT_EQ(m.str(), c.name);
        EXPECT_EQ(m.raw(), c.image) << c.board;
    }
    // A device built without a version takes 1.02, stored in the image as 65 + 2 = 67.
    EXPECT_EQ(korda46vt().mod().ver(), korda46vt_v1_2);
    EXPECT_EQ(korda46vt_v1_2.str(), L"1.02");

    // The external module always counts in equality.
    modif a = korda46vt().mod(), b = a;
    b.set_ext_inp(44);
    EXPECT_FALSE(a == b);
}

TEST(korda46vt, modification_refusals)
{
    // The minor byte less 65 gives the number in the message: 68 becomes 1.03, and major 2 with 65
    // becomes 2.00. Board 63 is refused although type and version fit, and an image cut off after
    // the version is refused as a whole.
    struct {
        bytes image;
        char const* error;
    } const cases[] = {
        {{86, 2, 1, 67, 0, 60, 0, 0, 0, 0, 0}, "Несоответствие типа контроллера"},
        {{87, 3, 1, 67, 0, 60, 0, 0, 0, 0, 0}, "Несоответствие типа контроллера"},
        {{86, 3, 1, 68, 0, 60, 0, 0, 0, 0, 0}, "Неподдерживаемая версия контроллера 1.03"},
        {{86, 3, 2, 65, 0, 60, 0, 0, 0, 0, 0}, "Неподдерживаемая версия контроллера 2.00"},
        {{86, 3, 1, 67, 0, 63, 0, 0, 0, 0, 0}, "Неподдерживаемая плата"},
        {{86, 3, 1, 67}, "Недопустимая модификация"},
    };
    for (auto const& c : cases) {
        sim::memory_controller ctl(c.image);
        modif m = korda46vt().mod();
        std::string const e = error_of([&] { m.read(ctl); });
        // The text is searched for inside the message, so words that read() puts around it do not
        // matter.
        EXPECT_NE(e.find(c.error), std::string::npos) << e;
    }
    // Versions 1.00, 1.01 and 1.02 share one image layout: byte 5 comes back as the internal board
    // and byte 7 as the external module.
    for (unsigned minor : {65u, 66u, 67u}) {
        sim::memory_controller ctl({86, 3, 1, std::uint8_t(minor), 0, 61, 1, 1, 6, 0, 0});
        modif m = korda46vt().mod();
        EXPECT_NO_THROW(m.read(ctl));
        EXPECT_EQ(m.ext_inp(), 1u);
        EXPECT_EQ(m.int_inps(0), 61u);
    }
    EXPECT_EQ(board_type(input_module_definition::UB46_31).value(), input_module_definition::D)
        << "the board table has no board with a current output";
}

// A file whose modification drops the external board its inputs still hold: the controller has
// the modification's boards, so the position is refused.
TEST(korda46vt, a_board_the_modification_drops_is_refused)
{
    std::istringstream in(sim::document(rich_config()));
    s11n::storage file(nullptr, L"ordik");
    s11n::xml::read(in, file);
    // Only the modification is edited. The inputs saved for the external board stay in the
    // document, and that makes the two disagree after the load.
    file.get_child(L"modif").get_child(L"ext_inp").set_value(L"0");
    korda46vt d;
    d.load(file);
    char const* const refusal = "1 0 Входная позиция 4: плата не та, что задана модификацией";
    // One record is expected for the whole position, not one for each of its inputs; position 4 in
    // the text is index 3 of inps(). The unedited configuration below must give none, which ties
    // the refusal to the edit.
    std::vector<std::string> const all = test_doubles::records(d);
    EXPECT_EQ(std::count(all.begin(), all.end(), refusal), 1);
    std::vector<std::string> const kept = test_doubles::records(rich_config());
    EXPECT_EQ(std::count(kept.begin(), kept.end(), refusal), 0);
}

TEST(korda46vt, input_modules_of_the_boards)
{
    korda46vt d = rich_config();
    EXPECT_EQ(d.inps()[0].size(), 8u);
    EXPECT_TRUE(dynamic_cast<analog_input const*>(d.inps()[0][3]));
    EXPECT_TRUE(dynamic_cast<discrete_input const*>(d.inps()[0][4]));
    EXPECT_EQ(d.inps()[1].size(), 2u);
    EXPECT_EQ(d.inps()[2].size(), 8u);
    // A fatal check, because the loop below indexes all twelve inputs.
    ASSERT_EQ(d.inps()[3].size(), 12u);
    // Channel numbers run through the positions in order: 8 + 2 + 8 inputs take 0 to 17, so the
    // external module starts at 18 and its twelfth input is 29.
    for (unsigned i = 0; i < 12; ++i) {
        input const* in = channel(18 + int(i)).inp(d);
        ASSERT_TRUE(in) << i;
        EXPECT_EQ(in, d.inps()[3][i]);
        EXPECT_TRUE(dynamic_cast<discrete_input const*>(in));
        // The number in the name is padded to two digits: i = 8 gives Вход Ш09 and i = 9 gives
        // Вход Ш10.
        EXPECT_EQ(in->name(), (i < 9 ? L"Вход Ш0" : L"Вход Ш") + std::to_wstring(i + 1));
    }
    // Module 44 brings 4 inputs, 48 brings 8 and 0 none. The same device is refitted through
    // set_mod(), so the position goes from 12 inputs to 4, 8 and 0 and must follow each change.
    for (auto const& [ext, count] : {std::pair{44u, 4u}, std::pair{48u, 8u}, std::pair{0u, 0u}}) {
        modif m = d.mod();
        m.set_ext_inp(ext);
        d.set_mod(m);
        EXPECT_EQ(d.inps()[3].size(), count) << ext;
        // This is the first number past the position: 18 + 4 = 22 with module 44, and 18 itself
        // when there is no module. It must lead to no input, not to one left from the previous
        // module.
        EXPECT_EQ(channel(18 + int(count)).inp(d), nullptr);
        EXPECT_FALSE(channel(18 + int(count)).is_exists(d));
        if (count) {
            EXPECT_EQ(dynamic_cast<analog_input const*>(d.inps()[3][0])->type().value(), analog_input_definition::pn);
        }
    }
}

TEST(korda46vt, channel_numbers_without_regulators)
{
    korda46vt d = rich_config();
    // The last stage is enabled for the is_enabled() check on channel 137 below.
    d.cycle()[19].set_enabled(true);
    // Twenty stages take 118 to 137, the index being the number less 118. The neighbours 117 and
    // 138 must give null.
    EXPECT_EQ(channel(118).cycl(d), &d.cycle()[0]);
    EXPECT_EQ(channel(137).cycl(d), &d.cycle()[19]);
    EXPECT_EQ(channel(138).cycl(d), nullptr);
    EXPECT_EQ(channel(117).cycl(d), nullptr);
    EXPECT_EQ(channel(118).reg(d), nullptr);
    EXPECT_EQ(channel(118).name(d), d.cycle()[0].name());
    EXPECT_EQ(channel(138).name(d), L"Сетевой 21");
    EXPECT_TRUE(channel(137).is_dsc(d));
    EXPECT_TRUE(channel(137).is_enabled(d));
    // global_name() gets no device, so it does not tell single stages apart: 118 alone is the
    // cyclogram, 119 to 246 are the 128 network numbers (246 - 118 = 128), and 247 is the first
    // Алг.
    EXPECT_EQ(channel(118).global_name(), L"Циклограмма");
    EXPECT_EQ(channel(119).global_name(), L"Сетевой 1");
    EXPECT_EQ(channel(246).global_name(), L"Сетевой 128");
    EXPECT_EQ(channel(247).global_name(), L"Алг 1");
    EXPECT_EQ(channel(29).global_name(), L"Вход Ш12");
}

TEST(korda46vt, records_on_both_sides_of_the_firmware_rule)
{
    // Address below and above 1.01, and the bytes of the block.
    struct {
        // The two addresses differ by 16 in every row, the growth of the general block from 56 to
        // 72 bytes. Many blocks abut, so a changed size moves its neighbours: the internal board
        // ends at 76 + 704 = 780, where the external module starts; commands end at 32680 + 8800 =
        // 41480, which is 0xA208; eight schemes of 9818 bytes from there end at 120024, where the
        // stages start.
        unsigned old_addr, new_addr, size;
    } const blocks[] = {
        {76, 92, 704},          // internal board
        {780, 796, 552},        // the discrete external module
        {1484, 1500, 92},       // buttons
        {1576, 1592, 368},      // discrete inputs
        {1944, 1960, 20224},    // outputs
        {22168, 22184, 28},     // the first trend
        {22488, 22504, 9216},   // calculated channels
        {31704, 31720, 104},    // trend groups
        {31912, 31928, 768},    // external channels
        {32680, 32696, 8800},   // commands
        {120024, 120040, 4480}, // stages
        {0xA208, 0xA218, 9818}, // one scheme
        {124504, 124520, 2},    // the modification's trailer
    };
    // 1.00 and 1.01 share the lower addresses; of the three versions only 1.02 uses the higher
    // ones.
    for (auto const& ver : {korda46vt_v1_0, korda46vt_v1_1, korda46vt_v1_2}) {
        bool const newer = ver == korda46vt_v1_2;
        korda46vt d = rich_config(ver);
        memory_controller ctl;
        // write() reads the modification from the controller before it sends anything, so the
        // simulated controller is first given the image of this very device.
        ctl.mod = d.mod().raw();
        d.write(ctl);
        for (auto const& b : blocks) {
            std::string const line =
                "write " + std::to_string(newer ? b.new_addr : b.old_addr) + " " + std::to_string(b.size);
            EXPECT_NE(std::find(ctl.log.begin(), ctl.log.end(), line), ctl.log.end()) << ver.str() << " " << line;
        }
        // The general block starts at 8 in both layouts and only its length differs. It ends at 64
        // or 80, where the 12 bytes of passwords follow, and these end at 76 or 92, the address of
        // the internal board.
        std::string const general = "write 8 " + std::to_string(newer ? 72 : 56);
        EXPECT_NE(std::find(ctl.log.begin(), ctl.log.end(), general), ctl.log.end()) << ver.str();
        // The one write whose address begins with 124 is the modification's trailer, at 124504 or
        // 124520. A further record in that region would raise the count.
        EXPECT_EQ(std::count_if(ctl.log.begin(), ctl.log.end(),
                                [](std::string const& l) { return l.rfind("write 124", 0) == 0; }),
                  1)
            << "no regulator records";

        // The target starts as a default 1.02 device, so for the older versions even the version
        // and the address layout have to come from the controller.
        korda46vt back;
        back.read(ctl);
        EXPECT_TRUE(same_config(d, back)) << ver.str();
        EXPECT_NO_THROW(d.verify(ctl)) << ver.str();

        // Passwords: 64 up to 1.01, 80 above.
        ctl.log.clear();
        device::passwords pw(3);
        // The log was emptied after the full write, so a line found now comes from
        // write_passwords().
        d.write_passwords(ctl, pw);
        std::string const pass = "write " + std::to_string(newer ? 80 : 64) + " 12";
        EXPECT_NE(std::find(ctl.log.begin(), ctl.log.end(), pass), ctl.log.end()) << ver.str();
        device::passwords read;
        EXPECT_NO_THROW(d.read_passwords(ctl, read));
    }
}

TEST(korda46vt, schemes_that_do_not_fit_stop_the_write_before_anything_is_sent)
{
    // Large schemes are limited to 4 because each needs two of the eight records, so 5 and 8 are
    // refused alike. A small scheme has one record of 50 slots, and 51 elements are one too many.
    struct {
        unsigned schemes, elements;
        bool large;
        char const* error;
    } const cases[] = {
        {5, 1, true, "Количество мнемосхем превышает 4"},
        {8, 1, true, "Количество мнемосхем превышает 4"},
        {1, 51, false, "Мнемосхема 1: количество элементов превышает 50"},
    };
    for (auto const& c : cases) {
        korda46vt d = rich_config();
        general g = d.gen();
        g.set_double_msch(c.large);
        d.set_gen(g);
        d.mschs().resize(c.schemes);
        for (unsigned i = 0; i < c.schemes; ++i)
            d.mschs()[i].set_pos(L"");
        // The first scheme may bring elements from rich_config(); it is emptied so that it ends up
        // with exactly c.elements.
        d.mschs()[0].resize(0);
        for (unsigned k = 0; k < c.elements; ++k) {
            msch_element e;
            e.set_type(msch_element_definition::value);
            d.mschs()[0].push_back(e);
        }
        memory_controller ctl;
        ctl.mod = d.mod().raw();
        std::string const e = error_of([&] { d.write(ctl); });
        EXPECT_NE(e.find(c.error), std::string::npos) << e;
        // The message alone is not enough. The check must run ahead of the first write, or the
        // controller would be left with part of a configuration.
        EXPECT_FALSE(ctl.wrote()) << c.error;
    }
}

// Schemes in controller memory: with large schemes elements 50-99 of scheme i lie in record i + 4,
// whose name and colour stay zero; read back and verified as written.
TEST(korda46vt, large_schemes_keep_their_second_half_four_records_further)
{
    // The sizes sit around the border of 50: 49 leaves a slot free, 50 fills the first half, 51
    // puts a single element into the second. The empty scheme must still occupy its own record so
    // that the full one after it stays at index 1.
    struct {
        char const* what;
        bool large;
        std::vector<unsigned> elements; // per scheme
        modif::version ver;
        unsigned addr;
    } const cases[] = {
        {"one large scheme of 51", true, {51}, korda46vt_v1_2, 0xA218},
        {"49, 50 and 51 elements", true, {49, 50, 51}, korda46vt_v1_2, 0xA218},
        {"4 large schemes full", true, {100, 100, 100, 100}, korda46vt_v1_2, 0xA218},
        {"an empty scheme before a full one", true, {0, 100, 1, 75}, korda46vt_v1_1, 0xA208},
        {"8 small schemes full", false, {50, 50, 50, 50, 50, 50, 50, 50}, korda46vt_v1_2, 0xA218},
    };
    unsigned constexpr rec_size = msch::RECORD_SIZE, slot_size = msch_element::RECORD_SIZE;
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        korda46vt d = rich_config(c.ver);
        general g = d.gen();
        g.set_double_msch(c.large);
        d.set_gen(g);
        unsigned const count = unsigned(c.elements.size());
        d.mschs().resize(count);
        for (unsigned i = 0; i < count; ++i) {
            msch& s = d.mschs()[i];
            s.set_pos(L"Scheme " + std::to_wstring(i + 1));
            s.set_back({});
            s.resize(0);
            for (unsigned k = 0; k < c.elements[i]; ++k) {
                msch_element e;
                e.set_type(k % 2 ? msch_element_definition::status : msch_element_definition::value);
                // left carries the element's index and top is 100 plus the scheme's index, so a
                // slot written to the wrong place shows where it came from.
                e.set_left(int(k));
                e.set_top(int(100 + i));
                s.push_back(e);
            }
        }
        memory_controller ctl;
        ctl.mod = d.mod().raw();
        d.write(ctl);

        // One large scheme of 51 goes out as 1 + 4 = 5 records: record 0, three zero records, and
        // record 4 with the last element. Four large schemes fill all 8, as eight small ones do.
        unsigned const records = count + (c.large ? 4 : 0);
        // Byte 15 holds the number of schemes, not of records: it is 1 for the single large scheme
        // although five records are sent.
        EXPECT_EQ(ctl.mem[15], count);
        std::string const block = "write " + std::to_string(c.addr) + " " + std::to_string(records * rec_size);
        EXPECT_NE(std::find(ctl.log.begin(), ctl.log.end(), block), ctl.log.end()) << block;
        // Two-byte numbers lie low byte first. The shift binds tighter than the or, so only the
        // second byte is moved up.
        auto u16 = [&](std::size_t a) { return unsigned(ctl.mem[a] | ctl.mem[a + 1] << 8); };
        for (unsigned i = 0; i < count; ++i) {
            std::size_t const rec = c.addr + std::size_t(i) * rec_size;
            EXPECT_EQ(ctl.mem[rec], 'S') << "the name";
            for (unsigned k = 0; k < (c.large ? 100u : 50u); ++k) {
                // A record is an 18-byte header followed by 50 slots. For scheme 0, element 49 is
                // slot 49 of record 0, while element 50 is slot 0 of record 4, at rec + 4 *
                // rec_size + 18.
                std::size_t const slot = rec + (k < 50 ? 0 : 4 * rec_size) + 18 + std::size_t(k % 50) * slot_size;
                if (k < c.elements[i]) {
                    // In memory the element type is 1 for a value and 8 for a status; 0 marks a
                    // free slot.
                    EXPECT_EQ(ctl.mem[slot + 2], k % 2 ? 8 : 1) << i << " " << k;
                    EXPECT_EQ(u16(slot + 8), k) << i << " " << k;
                    EXPECT_EQ(u16(slot + 10), 100 + i) << i << " " << k;
                } else {
                    EXPECT_EQ(ctl.mem[slot + 2], 0) << "empty slot " << i << " " << k;
                }
            }
            if (c.large) {
                for (std::size_t b = 0; b < 18; ++b)
                    EXPECT_EQ(ctl.mem[rec + 4 * rec_size + b], 0) << "no name in the second half " << i;
            }
        }
        // With one large scheme, records 1 to 3 lie between its two halves and must be sent as
        // zeros, or earlier contents would stay in the controller. With four schemes no such
        // record exists and the loop does not run.
        for (unsigned r = count; c.large && r < 4; ++r)
            EXPECT_TRUE(std::all_of(ctl.mem.begin() + c.addr + r * rec_size,
                                    ctl.mem.begin() + c.addr + (r + 1) * rec_size,
                                    [](unsigned char b) { return b == 0; }))
                << "record of no scheme " << r;

        // The controller does not keep the layout: the configuration read into tells it.
        korda46vt back;
        back.set_gen(g);
        back.read(ctl);
        EXPECT_EQ(back.mschs().size(), count);
        // The smaller of the expected and the read size bounds the loops, so a wrong size is
        // reported by the checks and does not lead to indexing past the end.
        for (unsigned i = 0; i < std::min(count, back.mschs().size()); ++i) {
            EXPECT_EQ(back.mschs()[i].size(), c.elements[i]) << i;
            for (unsigned k = 0; k < std::min(c.elements[i], back.mschs()[i].size()); ++k)
                EXPECT_EQ(back.mschs()[i][k].left(), int(k)) << i << " " << k;
            EXPECT_TRUE(back.mschs()[i].held() == d.mschs()[i].held()) << i;
        }
        EXPECT_NO_THROW(d.verify(ctl));
    }
}

// Channels 118 and 119 are a stage and a network number here, never a regulator: a value element
// on them is fitted as any value element, and the height the fit gives is the one saved and sent.
TEST(korda46vt, value_elements_on_a_stage_or_network_number_are_fitted_as_values)
{
    // All four elements ask for 200 by 100. The fit replaces that with a height of 30 and a width
    // that depends on the channel: 102 for 118, 119 and 8, and 74 for 60.
    struct {
        unsigned chan, width, height;
    } const cases[] = {{118, 102, 30}, {119, 102, 30}, {8, 102, 30}, {60, 74, 30}};
    korda46vt d = rich_config(korda46vt_v1_2);
    d.mschs().resize(1);
    msch& s = d.mschs()[0];
    s.set_pos(L"Схема");
    s.resize(0);
    for (auto const& c : cases)
        s.push_back(scheme_element(msch_element_definition::value, c.chan, 10, 10, 200, 100));
    // From a document that keeps no size, as one saved before: the load fits them.
    korda46vt loaded;
    load_document(loaded, std::regex_replace(document(d), std::regex(" held_(width|height)=\"[0-9]+\""), ""));
    memory_controller ctl;
    ctl.mod = loaded.mod().raw();
    loaded.write(ctl);
    // This device is loaded from the document of the already fitted one, so its heights show what
    // was saved, while the controller's memory shows what was sent.
    korda46vt again;
    load_document(again, document(loaded));
    // The first scheme's record at the 1.02 address, moved past the 18-byte header, so slot k is a
    // plain multiple of the slot size.
    std::size_t const rec = 0xA218 + 18;
    for (unsigned k = 0; k < std::size(cases); ++k) {
        msch_element const& e = loaded.mschs()[0][k];
        EXPECT_EQ(e.width(), cases[k].width) << cases[k].chan;
        EXPECT_EQ(e.height(), cases[k].height) << cases[k].chan;
        EXPECT_EQ(again.mschs()[0][k].height(), cases[k].height) << "saved " << cases[k].chan;
        std::size_t const slot = rec + k * msch_element::RECORD_SIZE;
        // A slot keeps the channel in bytes 0 and 1 and the height in bytes 14 and 15, low byte
        // first.
        EXPECT_EQ(ctl.mem[slot] | ctl.mem[slot + 1] << 8, int(cases[k].chan));
        EXPECT_EQ(ctl.mem[slot + 14] | ctl.mem[slot + 15] << 8, int(cases[k].height)) << "sent " << cases[k].chan;
    }
}

TEST(korda46vt, orders_and_phases)
{
    korda46vt d = rich_config();
    memory_controller ctl;
    ctl.mod = d.mod().raw();
    recording_hook h;
    ctl.set_hook(&h);
    std::vector<std::wstring> const units{L"Модификация",    L"Общие настройки",  L"Входные модули", L"Выходные каналы",
                                          L"Команды",        L"Расчетные каналы", L"Внешние каналы", L"Тренды",
                                          L"Группы трендов", L"Циклограмма",      L"Мнемосхемы"};
    d.write(ctl);
    EXPECT_EQ(ctl.log[1], "read 120040 4480") << "the present cyclogram, before programming mode";
    // A write announces 17 phases where a read announces 15; it lists two readings, of the
    // modification and of the cyclogram, ahead of its units.
    EXPECT_EQ(phases(h), (std::vector<std::wstring>{L"phase Загрузка - КОРДА-46.ВТ-24-Д", L"phases 17",
                                                    L"phase Чтение - Модификация", L"phase Чтение - Циклограмма"}
                          + unit_phases(L"Загрузка", units)));
    // The hook goes on collecting from call to call, so its log is emptied before the next
    // operation is judged.
    h.log.clear();
    korda46vt back;
    back.read(ctl);
    // The title carries the designation of a default device: it is reported before the
    // modification in the controller has been taken over.
    EXPECT_EQ(phases(h), (std::vector<std::wstring>{L"phase Чтение - КОРДА-46.ВТ-22Ex", L"phases 15"}
                          + unit_phases(L"Чтение", units)));
    h.log.clear();
    d.verify(ctl);
    // 25 and the four input modules that hold inputs.
    EXPECT_EQ(phases(h),
              (std::vector<std::wstring>{L"phase Верификация - КОРДА-46.ВТ-24-Д", L"phases 29"}
               + unit_phases(L"Верификация", {L"Модификация", L"Общие настройки", L"Входные модули",
                                              L"Расчетные каналы", L"Внешние каналы", L"Выходные каналы", L"Команды",
                                              L"Тренды", L"Группы трендов", L"Циклограмма", L"Мнемосхемы"})));
}

TEST(korda46vt, documents_round_trip_without_regulators)
{
    // A default device, a filled one of 1.02 and a filled one of 1.01. Comparing the texts as well
    // as the configurations also catches a difference that same_config() might not look at.
    for (korda46vt const& src : {korda46vt(), rich_config(), rich_config(korda46vt_v1_1)}) {
        std::string const first = document(src);
        korda46vt back;
        load_document(back, first);
        EXPECT_TRUE(same_config(src, back));
        EXPECT_EQ(document(back), first);
    }
    s11n::storage root(nullptr, L"ordik");
    korda46vt().save(root);
    std::vector<std::wstring> keys;
    for (auto const& c : root)
        keys.push_back(c.name());
    // Both the names and their order are compared, so a child that is added, dropped or moved
    // fails here.
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"device", L"params", L"fileversion", L"modif", L"general", L"inputs",
                                               L"outputs", L"commands", L"calcs", L"extern_chans", L"trends",
                                               L"trend_groups", L"cycle", L"mschs"}));
    EXPECT_NE(document(korda46vt()).find("device=\"korda46vt\""), std::string::npos);

    // A "regulators" child is not read.
    root.put_child(L"regulators").put(L"broken", std::wstring(L"x"));
    korda46vt back;
    EXPECT_NO_THROW(back.load(root));
}

TEST(korda46vt, general_block_keeps_the_lock_flags)
{
    channel_profile const& prof = ::korda46vt::profile.channels;
    struct {
        bool blocks, confirm;
        unsigned bits;
    } const cases[] = {{true, false, 1}, {false, true, 2}, {true, true, 3}, {false, false, 0}};
    for (auto const& c : cases)
        for (auto const& ver : {korda46vt_v1_1, korda46vt_v1_2}) {
            general g;
            g.set_blocks_enabled(c.blocks);
            g.set_blocks_confirm_enabled(c.confirm);
            // The regulator flag is set before packing on purpose: without it, finding bit 2 clear
            // would prove nothing.
            g.set_reg_setup(true);
            std::vector<byte_t> b = g.pack(prof, ver, false);
            EXPECT_EQ(b.size(), ver == korda46vt_v1_2 ? 72u : 56u);
            // Bit 0 carries is_blocks_enabled() and bit 1 is_blocks_confirm_enabled(), so both
            // together give 3.
            EXPECT_EQ(b[4] & 7u, c.bits) << "bit 2 stays clear";
            // Bit 2 as a КОРДА-46.Т with regulator setup writes it changes no flag.
            b[4] |= 4;
            general back;
            // With both flags set the low bits are now 3 | 4 = 7; unpack() must return the two
            // flags and leave is_reg_setup() false.
            back.unpack(b, prof, ver, false);
            EXPECT_EQ(back.is_blocks_enabled(), c.blocks);
            EXPECT_EQ(back.is_blocks_confirm_enabled(), c.confirm);
            EXPECT_FALSE(back.is_reg_setup());
        }
}

TEST(korda46vt, new_elements_refer_to_the_first_input)
{
    korda46vt d;
    EXPECT_EQ(d.trends()[0].chan(), 0u);
    EXPECT_EQ(d.cmds()[0].cs_chan(), 0u);
    EXPECT_EQ(d.cmds()[0].value_chan(), 0u);
    EXPECT_EQ(msch_element().chan(), 0u);
}

TEST(korda46vt, metrology_text)
{
    korda46vt d;
    sim::memory_controller ctl(d.mod().raw());
    // The CRC32 line is the family's metro_crc printed as hexadecimal digits.
    EXPECT_EQ(d.metro_po(ctl), L"Название подпрограммы:\tmeasurement\nВерсия ПО:\t\t1.01\nCRC32:\t\t\t7E6AC971");
    sim::memory_controller other({87, 3, 1, 67, 0, 60, 0, 0, 0, 0, 0});
    EXPECT_EQ(error_of([&] { d.metro_po(other); }), "Несоответствие типа контроллера");
    // A first byte of 87 is refused at once with the bare message. A second byte of 2 gets further
    // and fails while the modification is extracted, so the error names that unit.
    sim::memory_controller t({86, 2, 1, 70, 0, 63, 0, 0, 0, 0, 0});
    EXPECT_EQ(error_of([&] { d.metro_po(t); }),
              "Модификация: ошибка извлечения конфигурации. Несоответствие типа контроллера");
    // This image can be read, as 1.01, but the device is 1.02, so the failure comes from the
    // comparison of the two.
    sim::memory_controller older({86, 3, 1, 66, 0, 60, 0, 0, 0, 0, 0});
    EXPECT_EQ(error_of([&] { d.metro_po(older); }), "Модификация: ошибка верификации. Версия ПО не совпадает");
    // The same text as the КОРДА-46.Т's, whose build takes the family's number.
    EXPECT_EQ(family46::family_profile{}.metro_crc, 0x7E6AC971u);

    // Without an internal board the controller measures nothing.
    korda46vt bare;
    modif m(bare.mod());
    m.set_int_inps(0, input_module_definition::none);
    bare.set_mod(m);
    sim::memory_controller none(bare.mod().raw());
    EXPECT_EQ(bare.metro_po(none), L"Контроллер не содержит метрологических каналов");
    // The comparison with the controller precedes the answer about missing channels: a device
    // without an internal board facing a controller with board 60 reports the mismatch.
    sim::memory_controller fitted(d.mod().raw());
    EXPECT_EQ(error_of([&] { bare.metro_po(fitted); }),
              "Модификация: ошибка верификации. Конфигурация собственных входных плат не совпадает");
}

TEST(korda46vt, blocks_beyond_a_discrete_outputs_count_reopen)
{
    // Вход Ш12 is channel 29, the last input of the twelve-input external module, so the formula
    // relies on this module's own names.
    output_reopen::expect_blocks_beyond_the_count_reopen<korda46vt>(
        L"Алг 30(Вход Ш12 [LL] или Сетевой 2); Алг РЕЗ(Алг 30 и не Выход W3)");
}

} // namespace device_test
} // namespace k46vt_test

namespace k46vt_test {
namespace device_test {
namespace {

TEST(korda46vt_calcs, a_channel_out_of_use_is_refused_what_its_record_cannot_hold_and_keeps_the_rest)
{
    calc_out_of_use46::expect_out_of_use_refused_or_held(korda46vt());
}

} // namespace
} // namespace device_test
} // namespace k46vt_test
