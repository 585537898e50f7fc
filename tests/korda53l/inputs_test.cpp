// КОРДА-53.Л input boards and channels: the kinds it offers, the channels each gives, where their
// records lie in the board blocks and the bytes of the discrete and analog records.
#include "helpers.hpp"

#include "family53/analog_input.hpp"
#include "family53/input_modules.hpp"

#include "platform/sys/utf8.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace k53old_test {
namespace inputs_test {

namespace {

using a = analog_input_definition;

template <class Rows>
std::vector<std::string> tags(Rows rows)
{
    std::vector<std::string> out;
    for (auto p = rows.first; p != rows.second; ++p)
        out.push_back(std::to_string(int(p->value)) + " " + platform::sys::wide_to_utf8(p->record.tag));
    return out;
}

// The channels of a board as letters: d discrete, then the analog type's key, "u" for universal.
std::string channels(input_module const& m)
{
    std::string out;
    for (unsigned i = 0; i < m.size(); ++i) {
        if (i)
            out += ",";
        if (auto const* an = dynamic_cast<analog_input const*>(&m[i]))
            out += platform::sys::wide_to_utf8(an->type().tag()) + (an->is_uni() ? "u" : "");
        else
            out += "d";
    }
    return out;
}

std::string times(unsigned n, std::string const& what)
{
    std::string out;
    for (unsigned i = 0; i < n; ++i)
        out += (out.empty() ? "" : ",") + what;
    return out;
}

korda53l with_boards(void (*set)(modif&))
{
    korda53l d;
    modif m = d.mod();
    set(m);
    d.set_mod(m);
    return d;
}

} // namespace

// No pulse, current/voltage or Ex boards, and five analog types.
TEST(korda53l_inputs, kinds_offered)
{
    EXPECT_EQ(tags(input_module_definition::all()),
              (std::vector<std::string>{"99 1", "1 1а", "2 2", "3 3", "4 4", "5 5", "7 7", "8 7а", "9 7б", "10 7в",
                                        "11 8", "12 8а", "13 8б", "14 8в", "15 9", "0 0"}));
    EXPECT_EQ(tags(a::all()), (std::vector<std::string>{"0 tp", "1 tr3", "2 tr4", "3 cur", "4 pn"}));
    EXPECT_EQ(tags(ext_input_module_definition::dsc()), (std::vector<std::string>{"1 1", "0 0"}));
    EXPECT_EQ(std::wstring(ext_input_module_definition::dsc().first->record.shrt), L"(Д1, Д1Н)");
    // A kind the table lacks takes its first entry.
    EXPECT_EQ(input_module_kind(input_module_definition::pulse8).value(), input_module_definition::contact8);
}

TEST(korda53l_inputs, channels_by_kind)
{
    struct row {
        unsigned position;
        int kind;
        std::string made;
    };
    using in = input_module_definition;
    using ext = ext_input_module_definition;
    row const rows[] = {
        {0, in::dd16, times(16, "d")},
        {0, in::univ8, times(8, "tpu")},
        {1, in::rtd4, times(8, "tr4")},
        {2, in::pt7b, times(2, "cur") + "," + times(6, "tp")},
        {2, in::st8c, "cur," + times(7, "tr3")},
        {0, in::cur9, times(8, "cur")},
        {0, in::none, ""},
        {4, ext::d1, times(12, "d")},
        {5, ext::s3, times(7, "tr3")},
        {6, ext::dt6, "cur,cur," + times(6, "d")},
        {7, ext::st8, times(4, "cur") + "," + times(3, "tr3")},
        {8, ext::pn4, times(4, "pn")},
        {9, ext::d1, times(12, "d")},
        {12, ext_etu_module_definition::fitted, times(12, "d")},
    };
    for (row const& r : rows) {
        input_module m(r.position);
        if (m.is_int())
            m.set_int_type(input_module_kind(in::value_type(r.kind)));
        else if (m.is_ext())
            m.set_ext_type(ext_input_module_kind(ext::value_type(r.kind)), false);
        else
            m.set_etu_type(ext_etu_module_kind(ext_etu_module_definition::value_type(r.kind)), false);
        EXPECT_EQ(channels(m), r.made) << r.position << " " << r.kind;
        for (unsigned i = 0; i < m.size(); ++i)
            EXPECT_EQ(m[i].mod_num() * 100 + m[i].num(), r.position * 100 + i);
    }

    korda53l const d;
    EXPECT_EQ(channels(d.inps()[0]), times(8, "tpu"));
    EXPECT_EQ(channels(d.inps()[3]), times(8, "d"));
    for (unsigned p = 4; p < 15; ++p)
        EXPECT_TRUE(d.inps()[p].empty()) << p;
}

// Output board 3 of kind "9б" carries eight current inputs as input board 2, whatever its own kind.
TEST(korda53l_inputs, current_inputs_of_an_output_board)
{
    korda53l d = with_boards([](modif& m) {
        m.set_int_inps(1, input_module_definition::tc8);
        m.set_int_outs(2, output_module_definition::t9b);
    });
    EXPECT_EQ(channels(d.inps()[1]), times(8, "cur"));
    EXPECT_EQ(platform::sys::wide_to_utf8(d.inps()[1].descr(d.mod())), "Входной модуль 02 (ТО)");

    // The same kind again keeps the settings; another kind drops them.
    input_module m(0);
    m.set_int_type(input_module_definition::tc8);
    m[0].set_posit(L"TE-1");
    m.set_int_type(input_module_definition::tc8);
    EXPECT_EQ(m[0].posit(), L"TE-1");
    m.set_int_type(input_module_definition::rtd3);
    EXPECT_NE(m[0].posit(), L"TE-1");
}

// Each board is one block; sixteen contacts pair up in 45-byte records, except at positions 9 to 11.
TEST(korda53l_inputs, board_blocks)
{
    korda53l d = with_boards([](modif& m) {
        m.set_int_inps(0, input_module_definition::dd16);
        m.set_int_inps(1, input_module_definition::none);
        m.set_int_inps(2, input_module_definition::none);
        m.set_ext_inps(0, ext_input_module_definition::d1);
        m.set_ext_inps(5, ext_input_module_definition::d1);
    });
    for (unsigned p : {0u, 4u, 9u})
        for (unsigned i = 0; i < d.inps()[p].size(); ++i)
            d.inps()[p][i].set_posit(L"K" + std::to_wstring(i));
    memory_controller ctl(d.raw_mod());
    ctl.set_dev(&d);
    d.inps().write(ctl);
    EXPECT_EQ(ctl.log, (std::vector<std::string>{"write 0 360", "write 2880 152", "write 1080 360", "write 3032 228"}));

    auto name_at = [&](unsigned addr) { return std::string(ctl.mem.begin() + addr, ctl.mem.begin() + addr + 3); };
    struct row {
        unsigned base;
        unsigned channel;
        unsigned offset;
    };
    row const rows[] = {{0, 0, 0},     {0, 7, 315},     {0, 8, 19},     {0, 15, 334},   {1080, 0, 0},
                        {1080, 8, 19}, {1080, 11, 154}, {3032, 8, 152}, {3032, 11, 209}};
    for (row const& r : rows) {
        std::string const want =
            r.channel < 10 ? "K" + std::to_string(r.channel) + " " : "K" + std::to_string(r.channel);
        EXPECT_EQ(name_at(r.base + r.offset), want) << r.base << " " << r.channel;
    }

    korda53l back = d;
    for (unsigned p : {0u, 4u, 9u})
        for (unsigned i = 0; i < back.inps()[p].size(); ++i)
            back.inps()[p][i].set_posit(L"");
    ctl.log.clear();
    back.inps().read(ctl);
    EXPECT_TRUE(back.inps() == d.inps());
    EXPECT_EQ(ctl.log, (std::vector<std::string>{"read 0 360", "read 2880 152", "read 1080 360", "read 3032 228"}));
    EXPECT_EQ(error_of([&] { d.inps().verify(ctl); }), "no error");
}

TEST(korda53l_inputs, discrete_record)
{
    discrete_input in;
    in.set_enabled(true);
    in.set_posit(L"KV-1");
    in.set_butt(8);
    in.set_moto(true);
    in.set_nz(true);
    in.set_limit(limit_definition::HH);
    in.set_arch(true);
    in.set_led(2);
    bytes r(19, 0);
    in.pack(r.data(), 19);
    // Byte 10: archive, alarm off (a button is assigned), enabled, LED В.
    EXPECT_EQ(r[10], 0x01 | 0x10 | 0x20 | 0x80);
    // Byte 18: HH, a button, button 8 as 7, motor hours, normally closed.
    EXPECT_EQ(r[18], 0x03 | 0x04 | 0x38 | 0x40 | 0x80);
    discrete_input back;
    back.unpack(r.data(), 19);
    EXPECT_EQ(back.butt(), 8u);
    EXPECT_TRUE(back.is_moto() && back.is_nz());
    r[18] = 0x38;
    back.unpack(r.data(), 19);
    EXPECT_EQ(back.butt(), 0u);
}

TEST(korda53l_inputs, analog_record)
{
    struct row {
        char const* what;
        void (*set)(analog_input&);
        unsigned offset;
        unsigned value;
    };
    row const rows[] = {
        {"m -99", [](analog_input& x) { x.set_m(-99); }, 38, 0},
        {"m 99", [](analog_input& x) { x.set_m(99); }, 38, 198},
        {"n 5", [](analog_input& x) { x.set_n(5); }, 39, 104},
        {"hysteresis 2.5", [](analog_input& x) { x.set_hyster_value(2.5f); }, 43, 25},
        {"hysteresis on", [](analog_input& x) { x.set_hyster(true); }, 43, 0x80},
        {"filter", [](analog_input& x) { x.set_filter(17); }, 42, 17},
        {"square, break, adc",
         [](analog_input& x) {
             x.set_square(true);
             x.set_break(true);
             x.set_adc(2);
         },
         41, 0x01 | 0x04 | 0x40},
        {"tolerances", [](analog_input& x) { x.set_oversize(::kit::scale(0.5f, 1.5f)); }, 44, 0x05 | 0xF0},
    };
    for (row const& r : rows) {
        analog_input x(a::cur, false);
        r.set(x);
        bytes rec(45, 0);
        x.pack(rec.data(), 45);
        EXPECT_EQ(rec[r.offset], r.value) << r.what;
    }

    // The type only in a universal channel's byte 40; pneumatic channels send calibration 0.
    bytes rec(45, 0);
    analog_input(a::tr3, false).pack(rec.data(), 45);
    EXPECT_EQ(rec[40] >> 5, 0);
    analog_input uni(a::tp, true);
    uni.set_type(a::pn);
    uni.pack(rec.data(), 45);
    EXPECT_EQ(rec[40], 4 << 5);

    rec.assign(45, 0);
    rec[38] = 250;
    rec[40] = 2 << 5;
    rec[43] = 127;
    analog_input fixed(a::cur, false);
    fixed.unpack(rec.data(), 45);
    EXPECT_EQ(fixed.m(), 99);
    EXPECT_EQ(fixed.type().value(), a::cur);
    EXPECT_FLOAT_EQ(fixed.hyster_value(), 12.7f);
    // A type the build lacks (7, voltage) reads back as the first one.
    rec[40] = 7 << 5;
    uni.unpack(rec.data(), 45);
    EXPECT_EQ(uni.type().value(), a::tp);
}

// A current channel standing in for a contact sends the contact's record in its first 19 bytes.
TEST(korda53l_inputs, emulated_contact)
{
    analog_input x(a::cur, false);
    x.set_enabled(true);
    x.set_posit(L"FT-2");
    x.set_sc(::kit::scale(4.f, 20.f));
    auto dsc = std::make_unique<discrete_input>();
    dsc->set_butt(3);
    x.set_dsc(std::move(dsc));
    bytes rec(45, 0);
    x.pack(rec.data(), 45);
    EXPECT_EQ(rec[41] & 0x08, 0x08);
    EXPECT_EQ(rec[18] & 0xFC, 0x04 | (2 << 3));
    EXPECT_EQ(std::string(rec.begin(), rec.begin() + 4), "FT-2");
    analog_input back(a::cur, false);
    back.unpack(rec.data(), 45);
    ASSERT_TRUE(back.is_discrete());
    EXPECT_EQ(back.dsc()->butt(), 3u);
    rec[41] = 0;
    back.unpack(rec.data(), 45);
    EXPECT_FALSE(back.is_discrete());
}

// A button of the external panel sets the alarm-off bit (byte 10, bit 4) whatever the alarm is: a
// read keeps the input's own alarm, on or off, where a button is set (byte 18 bit 2, bits 3-5 its
// number less one), the contact a current input stands in for as well. Without a button the bit is
// the alarm's.
TEST(korda53l_inputs, a_button_sets_the_alarm_bit_and_a_read_keeps_the_inputs_own_alarm)
{
    struct row {
        char const* what;
        unsigned char b18;
        bool was_off;
        bool off_after;
    } const rows[] = {
        {"button 4 over an alarm on", 0x04 | (3 << 3), false, false},
        {"button 4 over an alarm off", 0x04 | (3 << 3), true, true},
        {"no button", 3 << 3, false, true},
    };
    for (row const& r : rows) {
        bytes rec(45, 0);
        rec[10] = 0x10 | 0x20;
        rec[18] = r.b18;
        discrete_input in;
        in.set_alarm(r.was_off);
        in.unpack(rec.data(), 19);
        EXPECT_EQ(in.is_alarm(), r.off_after) << r.what;

        // Byte 41 bit 3: the current input carries a contact.
        rec[41] = 0x08;
        analog_input cur(a::cur, false);
        cur.set_alarm(r.was_off);
        auto dsc = std::make_unique<discrete_input>();
        dsc->set_alarm(r.was_off);
        cur.set_dsc(std::move(dsc));
        cur.unpack(rec.data(), 45);
        ASSERT_TRUE(cur.is_discrete()) << r.what;
        EXPECT_EQ(cur.is_alarm(), r.off_after) << r.what;
        EXPECT_EQ(cur.dsc()->is_alarm(), r.off_after) << r.what;
        // Read afresh, the alarm is on but where the record says off without a button.
        analog_input fresh(a::cur, false);
        fresh.unpack(rec.data(), 45);
        EXPECT_EQ(fresh.is_alarm(), r.b18 == (3 << 3)) << r.what;
    }

    // Written, an input with a button and its alarm on sends the alarm off, and reads back on.
    discrete_input on;
    on.set_butt(2);
    bytes rec(19, 0);
    on.pack(rec.data(), 19);
    EXPECT_EQ(rec[10] & 0x10, 0x10);
    discrete_input back;
    back.unpack(rec.data(), 19);
    EXPECT_FALSE(back.is_alarm());
    EXPECT_TRUE(back == on);
}

// What a board's record holds beyond its channel's settings: the upper bytes of the scale under a
// contact's record are kept and written back; a calibration the channel's type lacks, or a scale
// the channel cannot hold, is said by the read, naming the channel.
TEST(korda53l_inputs, record_bytes_a_read_keeps_or_names)
{
    auto const boards = [](modif& m) {
        m.set_int_inps(1, input_module_definition::pt7a);
        m.set_ext_inps(1, ext_input_module_definition::p2);
    };
    korda53l d = with_boards(boards);
    auto& cur = dynamic_cast<analog_input&>(d.inps()[1][2]);
    cur.set_sc(::kit::scale(4.f, 250.f));
    cur.set_dsc(std::make_unique<discrete_input>());
    // Board 02 at 360, channel 3 at 90; board 12 at 1440, channel 3 at 90.
    unsigned const contact = 360 + 90, thermocouple = 1440 + 90;
    struct row {
        char const* what;
        unsigned at;
        bytes poked; // from `at`
        std::wstring note;
    } const rows[] = {
        {"the scale's upper bytes under a contact", contact + 19, {0x48, 0x43}, L""},
        {"a scale under a contact the channel cannot hold",
         contact + 19,
         {0x80, 0x7F},
         L"Вход 02.03: шкала токового входа, работающего как дискретный, хранится не так, как в контроллере"},
        {"a calibration the thermocouple lacks",
         thermocouple + 40,
         {0x0C},
         L"Вход 12.03: градуировки с кодом 12 у типа «Термопарный» нет, записывается код 0"},
    };
    for (row const& r : rows) {
        SCOPED_TRACE(r.what);
        memory_controller held(d.raw_mod());
        held.set_dev(&d);
        d.inps().write(held);
        std::copy(r.poked.begin(), r.poked.end(), held.mem.begin() + r.at);
        korda53l back = d;
        held.set_dev(&back);
        back.inps().read(held);
        std::vector<std::wstring> const want =
            r.note.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{r.note};
        EXPECT_EQ(held.read_notes(), want);
        memory_controller again(d.raw_mod());
        again.set_dev(&back);
        back.inps().write(again);
        bytes const was(held.mem.begin() + r.at, held.mem.begin() + r.at + r.poked.size());
        bytes const now(again.mem.begin() + r.at, again.mem.begin() + r.at + r.poked.size());
        EXPECT_EQ(now == was, r.note.empty());
    }
    EXPECT_FLOAT_EQ(dynamic_cast<analog_input const&>(d.inps()[1][2]).sc().high(), 250.f);
}

// A contact written from a scale the new document reading it lacks: the read takes a high end of
// the upper bytes held, so that what it writes back is what the controller holds, and the read
// into the document that wrote it keeps its scale.
TEST(korda53l_inputs, a_contact_read_into_a_new_document_writes_back_the_scale_bytes_held)
{
    auto const boards = [](modif& m) { m.set_int_inps(1, input_module_definition::pt7a); };
    unsigned const at = 360 + 90 + 19;
    for (float const high : {-1.f, 0.05f, 50.f, 6553.6f, 99999.9f}) {
        SCOPED_TRACE(high);
        korda53l d = with_boards(boards);
        auto& cur = dynamic_cast<analog_input&>(d.inps()[1][2]);
        cur.set_sc(::kit::scale(0.f, high));
        cur.set_dsc(std::make_unique<discrete_input>());
        memory_controller held(d.raw_mod());
        held.set_dev(&d);
        d.inps().write(held);
        for (bool const fresh : {true, false}) {
            korda53l back = fresh ? with_boards(boards) : d;
            held.set_dev(&back);
            back.inps().read(held);
            EXPECT_TRUE(held.read_notes().empty());
            memory_controller again(d.raw_mod());
            again.set_dev(&back);
            back.inps().write(again);
            EXPECT_EQ(bytes(again.mem.begin() + at, again.mem.begin() + at + 2),
                      bytes(held.mem.begin() + at, held.mem.begin() + at + 2));
            EXPECT_EQ(again.mem, held.mem);
            if (!fresh) {
                EXPECT_FLOAT_EQ(dynamic_cast<analog_input const&>(back.inps()[1][2]).sc().high(), high);
            }
        }
    }
}

TEST(korda53l_inputs, filter_time)
{
    auto filter_records = [](unsigned filter) {
        korda53l d;
        auto& in = dynamic_cast<analog_input&>(d.inps()[0][0]);
        in.set_enabled(true);
        in.set_sc(::kit::scale(0.f, 100.f));
        in.set_filter(filter);
        std::vector<std::string> out;
        for (std::string const& r : test_doubles::records(d))
            if (r.find("фильтрации") != std::string::npos)
                out.push_back(r);
        return out;
    };
    EXPECT_EQ(filter_records(21), std::vector<std::string>{"1 10 Время фильтрации должно быть в диапазоне [1 .. 20]"});
    EXPECT_TRUE(filter_records(20).empty());
    EXPECT_TRUE(filter_records(0).empty());
}

// Boards without channels are never read, written or verified; a channel disabled on both sides
// never fails verification.
TEST(korda53l_inputs, empty_boards_and_disabled_channels)
{
    korda53l d = with_boards([](modif& m) {
        for (unsigned i = 0; i < 3; ++i)
            m.set_int_inps(i, input_module_definition::none);
    });
    d.inps()[3][2].set_enabled(false);
    memory_controller ctl(d.raw_mod());
    ctl.set_dev(&d);
    d.inps().write(ctl);
    EXPECT_EQ(ctl.log, std::vector<std::string>{"write 2880 152"});

    d.inps()[3][2].set_posit(L"changed");
    EXPECT_EQ(error_of([&] { d.inps().verify(ctl); }), "no error");
    d.inps()[3][2].set_enabled(true);
    EXPECT_NE(error_of([&] { d.inps().verify(ctl); }).find("Вход 04.03 не совпадает"), std::string::npos);
}

} // namespace inputs_test
} // namespace k53old_test
