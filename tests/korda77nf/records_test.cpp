// The controller records of the general settings, the inputs and the valve outputs against their
// layouts, by firmware, terminal switch mode and work modes; and what a read makes of them.
#include "helpers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace nf_test {
namespace records_test {

namespace {

using ost = ::korda77nf::out_single_term_definition;
using wm = ::korda77nf::work_mode_definition;

// Writes the whole configuration into a new memory_controller and returns len bytes from the
// absolute address addr, so nothing of an earlier call shows through. The areas adjoin: two-byte
// input records from address 1, ten-byte output records from 73, the 18-byte general record from
// 133. Six outputs fill 73 to 132.
bytes written(korda77nf const& d, unsigned addr, unsigned len)
{
    memory_controller c(d.raw_mod());
    d.write(c);
    return mem(c, addr, len);
}

TEST(nf_records, the_general_record)
{
    // Bytes 7 to 10 hold the four switch-on delays and 11 to 14 the four switch-off ones, as step
    // counts. Byte 15 has one bit per delay, set for a step of 5 s and clear for 0.1 s. It is 0
    // here, so 3, 6, 10 and 20 mean 0.3, 0.6, 1 and 2 s.
    bytes const fresh = written(korda77nf(), 133, 18);
    EXPECT_EQ(fresh, (bytes{16, 0x08, 0x0E, 0, 0, 0, 0, 3, 6, 10, 20, 3, 6, 10, 20, 0, 0, 0}));

    korda77nf d = rich_config();
    // Modbus (bit 0), 19200 (3) in bits 1-4, even parity (1) in bits 5-6, two stop bits (bit 7);
    // the three modes, the front-panel flag and the 0.5 s impulse (1) in bits 5-6 of byte 2;
    // 30 s is 6 steps of 5 s (on 2), 2.5 s 25 steps (off 3), 1275 s 255 steps of 5 s (off 4);
    // the additional number 5 in bits 2-4 of byte 16 beside the flags.
    EXPECT_EQ(written(d, 133, 18), (bytes{21, 0x01 | 3 << 1 | 1 << 5 | 0x80, 0x0E | 0x10 | 1 << 5, 20, 7, 8, 10, 3, 6,
                                          10, 20, 3, 6, 25, 255, 0x02 | 0x80, 0x02 | 5 << 2 | 0x20, 0}));

    // The settings turned on here set bits that were clear before: 0x01 of byte 2 and 0x41 of byte
    // 16. Switching the dist mode off clears 0x04 of byte 2, which leaves 0x02 and 0x08 for the
    // other two modes. Channel 300 cut to a byte would be 44, the number of something else, so the
    // record must hold 0 instead.
    general g = d.gen();
    g.set_extra_sound_alarm(true);
    g.set_ctrl_enabled(true);
    g.set_scen(::korda77nf::scen_type_definition::combined);
    g.set_mode(wm::dist, false);
    g.set_mode_chan(wm::local, 300);
    d.set_gen(g);
    bytes const r = written(d, 133, 18);
    EXPECT_EQ(r[3], 0) << "no sound time while the extra sound alarm is on";
    EXPECT_EQ(r[2] & 0x0F, 0x01 | 0x02 | 0x08);
    EXPECT_EQ(r[4], 0) << "a channel no byte can hold names no input";
    EXPECT_EQ(r[16] & 0x41, 0x41);
}

// Packs a general record, unpacks it into a new object and compares the two. The later steps
// damage the packed bytes or leave a value out of them, to show how unpack fills in what the
// record does not tell.
TEST(nf_records, a_general_record_read_back)
{
    general const g = rich_config().gen();
    auto rec = g.pack();
    general back;
    back.unpack(rec.data());
    EXPECT_TRUE(back == g);
    EXPECT_EQ(back.net_params().type(), protocol_type_definition::modbus);
    EXPECT_EQ(back.korda83_num(), 5u);
    // Codes outside their tables: sound type 3 and parity 3 give the first rows.
    rec[1] |= 3 << 5;
    // The impulse code was 1, and setting both bits makes it 3, as was done to the parity code in
    // byte 1. Unpack must fall back to a defined value, since a controller may hold any bit
    // pattern.
    rec[2] |= 3 << 5;
    back.unpack(rec.data());
    EXPECT_EQ(back.sound(), ::korda77nf::sound_type_definition::continuos);
    EXPECT_EQ(back.net_params().parity(), protocol_parity_definition::no);

    // With the extra alarm on, the packed sound time is 0, so the 20 set by rich_config cannot
    // come back. Equality has to skip that field in this state, or a faithful read would count as
    // a change; the sound type still counts.
    general alarm = g;
    alarm.set_extra_sound_alarm(true);
    auto const silent = alarm.pack();
    general heard;
    heard.unpack(silent.data());
    EXPECT_TRUE(heard == alarm) << "the sound time the record does not carry is not compared";
    alarm.set_sound(::korda77nf::sound_type_definition::impulse10);
    EXPECT_FALSE(heard == alarm) << "the sound type is carried always";
}

// Input records are two bytes each, so input 5 lies at offset 8 of the block. Byte 0 is enabled
// (0x01), contact type (0x02) and squeeze (0x04). Byte 1 holds the switch-on delay index in bits
// 0-1 and the switch-off one in bits 2-3: 2 and 3 give 2 + 3 * 4 = 0x0E.
TEST(nf_records, input_records_with_and_without_the_squeeze_bit)
{
    struct row {
        version v;
        ost::value_type mode;
        bool squeeze_bit;
    };
    // The squeeze flag is set on the output in every row, yet the bit is written only in the
    // second one. Firmware 1.6 has no such bit, and an output on a single switch does not pass its
    // flag on even with 1.9.
    for (row r : {row{version::v1_6, ost::both, false}, row{version::v1_9, ost::both, true},
                  row{version::v1_9, ost::opened, false}}) {
        korda77nf d;
        d.set_mod(modif_of(r.v, 2, 0));
        input& in = d.inps()[4];
        in.set_enabled(true);
        in.set_nz(true);
        in.set_del_on(2);
        in.set_del_off(3);
        output& o = d.outs()[1];
        o.set_single_term(r.mode);
        o.set_term_open(5);
        o.set_squeez_open(true);
        bytes const block = written(d, 1, 48);
        EXPECT_EQ(bytes(block.begin() + 8, block.begin() + 10),
                  (bytes{(unsigned char)(r.squeeze_bit ? 0x07 : 0x03), 0x0E}))
            << utf8(r.v.str());
        EXPECT_EQ(block[0], 0);
        EXPECT_EQ(block[1], 0);

        // The configuration read into is new and takes its modification from the controller. Its
        // squeeze flag can therefore be true only if the input's bit was written, and it stays
        // false in the two rows without the bit.
        memory_controller c(d.raw_mod());
        d.write(c);
        korda77nf back;
        back.read(c);
        EXPECT_EQ(back.outs()[1].is_squeez_open(), r.squeeze_bit);
        EXPECT_TRUE(back.inps()[4] == in);
    }
    korda77nf d;
    d.set_mod(modif_of(version::v1_9, 1, 0));
    // Without the mask, 7 would also set bit 2 and so change the switch-off index beside it; 7 & 3
    // leaves 3 and a switch-off index of 0.
    d.inps()[0].set_del_on(7);
    EXPECT_EQ(written(d, 1, 2)[1], 3) << "an index above 3 keeps its low two bits";
}

// Several outputs may name one input, whose record has a single squeeze bit, so one of them must
// decide it. Address 5 is byte 0 of input 3. Output 1 asks for the bit but works on one switch and
// is passed over; output 3 decides with its closing flag, false, before output 5 is asked.
TEST(nf_records, the_first_output_with_both_switches_takes_the_squeeze_bit)
{
    korda77nf d;
    d.outs()[0].set_single_term(ost::closed);
    d.outs()[0].set_term_close(3);
    d.outs()[0].set_squeez_close(true);
    d.outs()[2].set_term_close(3);
    d.outs()[2].set_squeez_close(false);
    d.outs()[4].set_term_open(3);
    d.outs()[4].set_squeez_open(true);
    EXPECT_EQ(written(d, 5, 1)[0] & 0x04, 0) << "output 3 is the first with both switches";
    // Output 3 now names input 3 for both of its switches with opposite flags, and the opening
    // one, true, wins.
    d.outs()[2].set_term_open(3);
    d.outs()[2].set_squeez_open(true);
    EXPECT_EQ(written(d, 5, 1)[0] & 0x04, 0x04) << "the opening switch is tried first";
}

// Bit 7 of byte 0 marks a single switch, and the number of the unused switch is then written as 0.
// Firmware 1.4 has no such mark: its row asks for the opening switch alone, yet the bit stays
// clear and both numbers, 7 and 5, are written.
TEST(nf_records, valve_output_records_by_mode_and_firmware)
{
    struct row {
        version v;
        ost::value_type mode;
        bytes term; // byte 0 bit 7, bytes 4 and 5
    };
    for (row const& r : {row{version::v1_5, ost::opened, {1, 0, 5}}, row{version::v1_4, ost::opened, {0, 7, 5}},
                         row{version::v1_5, ost::closed, {1, 7, 0}}, row{version::v1_9, ost::both, {0, 7, 5}}}) {
        korda77nf d;
        d.set_mod(modif_of(r.v, 1, 0));
        output& o = d.outs()[0];
        o.set_enabled(true);
        o.set_single_term(r.mode);
        o.set_term_open(5);
        o.set_term_close(7);
        bytes const rec = written(d, 73, 10);
        EXPECT_EQ((bytes{(unsigned char)(rec[0] >> 7), rec[4], rec[5]}), r.term) << utf8(r.v.str()) << int(r.mode);
        EXPECT_EQ(rec[0] & 0x7F, 0x01);
    }
    // Byte 9 of each ten-byte record is 1 and the rest are 0, for all six outputs.
    EXPECT_EQ(written(korda77nf(), 73, 60), [] {
        bytes b(60, 0);
        for (unsigned i = 0; i < 6; ++i)
            b[i * 10 + 9] = 1;
        return b;
    }()) << "only the travel time of a new configuration";
}

// An output out of use is written all the same: a single switch its record tells by byte 0 bit 7
// and by which of bytes 4 (closing) and 5 (opening) names an input.
TEST(nf_records, a_single_switch_out_of_use_is_refused_where_its_record_cannot_hold_it)
{
    struct row {
        version v;
        ost::value_type mode;
        ::korda77nf::input_ref open, close;
        bytes term; // byte 0 bit 7, bytes 4 and 5
        std::vector<std::string> refused;
    };
    // A mode is refused when reading the written bytes would give another one. Closing switch with
    // no number on 1.5 writes {1, 0, 0}, which reads as the opening switch. Opening switch with no
    // number writes the same bytes and reads back unchanged, so that row is accepted.
    for (row const& r : {
             // Reads back as the opening switch.
             row{version::v1_5, ost::closed, 5, 0, {1, 0, 0}, {"1 1 Концевик закрытия не задан"}},
             // Reads back as both switches.
             row{version::v1_4,
                 ost::opened,
                 5,
                 7,
                 {0, 7, 5},
                 {"1 10 Один концевик не поддерживается версией ПО " + utf8(version::v1_4.str())}},
             row{version::v1_4,
                 ost::closed,
                 0,
                 0,
                 {0, 0, 0},
                 {"1 10 Один концевик не поддерживается версией ПО " + utf8(version::v1_4.str())}},
             row{version::v1_5, ost::closed, 5, 7, {1, 7, 0}, {}},
             row{version::v1_5, ost::opened, 0, 0, {1, 0, 0}, {}},
             row{version::v1_4, ost::both, 5, 7, {0, 7, 5}, {}},
         }) {
        SCOPED_TRACE(utf8(r.v.str()) + " " + std::to_string(int(r.mode)) + " " + std::to_string(r.close));
        korda77nf d;
        d.set_mod(modif_of(r.v, 1, 0));
        output& o = d.outs()[0];
        o.set_single_term(r.mode);
        o.set_term_open(r.open);
        o.set_term_close(r.close);
        // The rows are about outputs out of use, so the test stops if a new output ever starts
        // enabled.
        ASSERT_FALSE(o.is_enabled());
        EXPECT_EQ(test_doubles::records(d), r.refused);
        bytes const rec = written(d, 73, 10);
        EXPECT_EQ((bytes{(unsigned char)(rec[0] >> 7), rec[4], rec[5]}), r.term);
        if (!r.refused.empty())
            continue;
        memory_controller c(d.raw_mod());
        d.write(c);
        korda77nf back;
        // The receiving configuration already holds both numbers, so the mode has to come from the
        // record. In the row with 5 and 7 on the closing switch, byte 4 is 7 and byte 5 is 0,
        // which gives closed although the document has an opening switch too.
        back.set_mod(d.mod());
        back.outs()[0].set_term_open(r.open);
        back.outs()[0].set_term_close(r.close);
        back.read(c);
        EXPECT_EQ(back.outs()[0].single_term(), r.mode);
    }
}

TEST(nf_records, work_modes_decide_what_a_record_carries)
{
    korda77nf d = rich_config();
    // Closing comes before opening in each pair: bytes 1 to 3 are local close, open and stop, 4
    // and 5 the closing and opening switch, 6 and 7 automatic close and open, 8 the error input, 9
    // the alarm delay. Output 2 works on a single automatic channel, so its byte 6 holds that
    // channel, 14, in place of a closing input.
    EXPECT_EQ(written(d, 73, 10), (bytes{0x01 | 0x02 | 0x10 | 0x20, 7, 5, 8, 2, 1, 11, 10, 4, 30}));
    EXPECT_EQ(written(d, 83, 10), (bytes{0x01 | 0x04 | 0x08 | 0x80, 19, 17, 20, 0, 13, 14, 22, 16, 0}));
    struct row {
        bool local, automatic, interface;
        bytes local_bytes, auto_bytes;
    };
    // The local bytes follow the local mode alone. The automatic ones need the automatic mode on
    // and control by interface off, so the second row sends zeros although its automatic mode is
    // on.
    for (row const& r : {row{false, true, false, {0, 0, 0}, {11, 10}}, row{true, true, true, {7, 5, 8}, {0, 0}},
                         row{true, false, false, {7, 5, 8}, {0, 0}}}) {
        general g = d.gen();
        g.set_mode(wm::local, r.local);
        g.set_mode(wm::automatic, r.automatic);
        g.set_ctrl_enabled(r.interface);
        d.set_gen(g);
        bytes const rec = written(d, 73, 10);
        EXPECT_EQ(bytes(rec.begin() + 1, rec.begin() + 4), r.local_bytes);
        EXPECT_EQ(bytes(rec.begin() + 6, rec.begin() + 8), r.auto_bytes);
        // The document still holds the numbers the record leaves out. Comparing them directly
        // would report a difference right after a write.
        memory_controller c(d.raw_mod());
        d.write(c);
        EXPECT_EQ(error_of([&] { d.verify(c); }), "no error") << "verify packs the same way";
    }
}

// Output 1, switched off, and output 2 take input 5 as their opening switch with opposite squeeze
// flags: input 5's record carries output 2's, which verifies and a read gives back to output 2.
TEST(nf_records, a_switch_shared_by_outputs_carries_the_enabled_ones_squeeze)
{
    // Both flag values are tried, so neither a fixed bit nor output 1's opposite flag can pass.
    // Output 1 comes first and has both switches, but an enabled output takes precedence over it.
    for (bool const squeeze : {true, false}) {
        SCOPED_TRACE(squeeze);
        korda77nf d;
        d.set_mod(modif_of(version::v1_9, 2, 0));
        d.inps()[4].set_enabled(true);
        output& off = d.outs()[0];
        off.set_enabled(false);
        off.set_term_open(5);
        off.set_term_close(6);
        off.set_squeez_open(!squeeze);
        output& on = d.outs()[1];
        on.set_enabled(true);
        on.set_term_open(5);
        on.set_term_close(7);
        on.set_error(8);
        on.set_squeez_open(squeeze);
        EXPECT_EQ(written(d, 1, 48)[8] & 0x04, squeeze ? 0x04 : 0);

        memory_controller c(d.raw_mod());
        d.write(c);
        EXPECT_EQ(error_of([&] { d.verify(c); }), "no error");
        // Flipping output 2's flag changes only the record of input 5, so the error names the
        // input and not the output.
        korda77nf changed = d;
        changed.outs()[1].set_squeez_open(!squeeze);
        EXPECT_EQ(error_of([&] { changed.verify(c); }), "Входы: ошибка верификации. Вход 5 не совпадает");
        korda77nf back;
        back.read(c);
        EXPECT_EQ(back.outs()[1].is_squeez_open(), squeeze);
    }
}

TEST(nf_records, an_output_record_read_back)
{
    struct row {
        version v;
        bytes rec;
        ost::value_type mode;
        ::korda77nf::input_ref open, close;
    };
    // On firmware 1.5 a set bit 7 means a single switch: a number in byte 5 gives the opening one,
    // in byte 4 the closing one, and none in either gives the opening one. Firmware 1.4 ignores
    // the bit, so the same 0x81 reads as both switches.
    for (row const& r : {row{version::v1_5, {0x81, 0, 0, 0, 0, 9, 0, 0, 0, 1}, ost::opened, 9, 0},
                         row{version::v1_5, {0x81, 0, 0, 0, 4, 0, 0, 0, 0, 1}, ost::closed, 0, 4},
                         row{version::v1_5, {0x81, 0, 0, 0, 0, 0, 0, 0, 0, 1}, ost::opened, 0, 0},
                         row{version::v1_4, {0x81, 0, 0, 0, 0, 9, 0, 0, 0, 1}, ost::both, 9, 0}}) {
        output o;
        o.set_squeez_open(true);
        o.unpack(r.rec.data(), r.v);
        EXPECT_EQ(o.single_term(), r.mode);
        EXPECT_EQ(o.term_open(), r.open);
        EXPECT_EQ(o.term_close(), r.close);
        EXPECT_TRUE(o.is_squeez_open()) << "the squeeze flags travel with the inputs";
    }
    {
        // A single switch of neither number is kept, written back as held and named by validation.
        korda77nf d;
        d.set_mod(modif_of(version::v1_5, 1, 0));
        bytes const held{0x81, 0, 0, 0, 0, 0, 0, 0, 0, 1};
        d.outs()[0].unpack(held.data(), version::v1_5);
        EXPECT_EQ(written(d, 73, 10), held);
        unit::validator v(d);
        d.validate(v);
        EXPECT_TRUE(std::any_of(v.begin(), v.end(), [&](auto const& rec) {
            return rec.source() == &d.outs()[0] && rec.cause() == 2 && rec.descr() == L"Концевик открытия не задан";
        }));
    }
    // Bit 2 of byte 0 marks a single automatic channel, and byte 6 is then that channel. The
    // closing input set beforehand must drop to 0, or a stale 3 would stay beside channel 12.
    bytes const single{0x05, 0, 0, 0, 0, 0, 12, 13, 0, 1};
    output o;
    o.set_auto_close(3);
    o.unpack(single.data(), version::v1_9);
    EXPECT_EQ(o.auto_chan(), 12u);
    EXPECT_EQ(o.auto_close(), 0u);
    EXPECT_EQ(o.auto_open(), 13u);
}

// Output 1 on its closing switch alone holds an opening one, which a write leaves out: the read
// names it. The work modes' inputs the general settings do not send are no part of the record the
// read compares, whatever their bytes hold.
TEST(nf_records, a_read_names_the_input_bytes_a_write_gives_otherwise_as_the_work_modes_send_them)
{
    korda77nf d = rich_config();
    general g = d.gen();
    g.set_mode(wm::local, false);
    g.set_ctrl_enabled(true);
    d.set_gen(g);
    memory_controller c(d.raw_mod());
    d.write(c);
    bytes rec = mem(c, 73, 10);
    // Bit 7 with a number in byte 4 means the closing switch alone, so the 1 in byte 5 is what a
    // write would turn into 0. The 9s go into bytes 1 to 3 and 6 to 7, which the chosen work modes
    // leave out of the record.
    rec[0] |= 0x80;
    rec[4] = 2;
    rec[5] = 1;
    std::fill(rec.begin() + 1, rec.begin() + 4, 9);
    std::fill(rec.begin() + 6, rec.begin() + 8, 9);
    c.write_mem(73, rec.data(), 10);
    // Reading into a copy of the document, not a new configuration, lets the last two checks tell
    // kept inputs from the 9s.
    korda77nf back = d;
    back.read(c);
    std::vector<std::wstring> on_first;
    std::copy_if(c.read_notes().begin(), c.read_notes().end(), std::back_inserter(on_first),
                 [](std::wstring const& n) { return n.starts_with(L"Выход 1: в контроллере"); });
    EXPECT_EQ(on_first, (std::vector<std::wstring>{
                            L"Выход 1: в контроллере поле «Концевик открытия» задано числом 1; при записи будет 0"}));
    EXPECT_EQ(back.outs()[0].local_close(), d.outs()[0].local_close()) << "the local inputs stay the document's";
    EXPECT_EQ(back.outs()[0].auto_open(), d.outs()[0].auto_open()) << "the automatic inputs stay the document's";
}

TEST(nf_records, verification_names_the_first_difference)
{
    korda77nf const d = rich_config();
    memory_controller c(d.raw_mod());
    d.write(c);
    struct row {
        void (*change)(korda77nf&);
        char const* error;
    };
    // rich_config leaves input 3 disabled, and a change to its contact type passes verification;
    // input 4 is enabled, and its delay change is reported. The table holds plain function
    // pointers, so the lambdas cannot capture.
    row const rows[] = {
        {[](korda77nf& k) { k.inps()[2].set_nz(true); }, "no error"},
        {[](korda77nf& k) { k.inps()[3].set_del_off(1); }, "Входы: ошибка верификации. Вход 4 не совпадает"},
        {[](korda77nf& k) { k.outs()[1].set_error(2); }, "Выходы: ошибка верификации. Выход 2 не совпадает"},
        // Output 1's squeeze flag travels in the record of its opening switch, input 1.
        {[](korda77nf& k) { k.outs()[0].set_squeez_open(false); }, "Входы: ошибка верификации. Вход 1 не совпадает"},
        {[](korda77nf& k) {
             general g = k.gen();
             g.set_korda83_num(1);
             k.set_gen(g);
         },
         "Общие настройки: ошибка верификации. "},
    };
    // Each change starts from a copy of the written configuration, so differences do not add up
    // and the error belongs to one row.
    for (row const& r : rows) {
        korda77nf changed = d;
        r.change(changed);
        EXPECT_EQ(error_of([&] { changed.verify(c); }), r.error);
    }
    korda77nf copy = d;
    copy.outs()[0].set_squeez_open(false);
    // The comparison must fail here; otherwise the next check would pass without verify having met
    // the differing flag.
    EXPECT_NE(error_of([&] { copy.verify(c); }), "no error");
    EXPECT_FALSE(copy.outs()[0].is_squeez_open()) << "a verify never writes into the document";
}

} // namespace

} // namespace records_test
} // namespace nf_test
