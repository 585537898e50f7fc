/*
 * Pins down the byte layout and the stored keys of discrete inputs, analog inputs and the modules
 * that hold them. A typical test sets fields on one object, turns it into bytes with packed() or
 * into a key tree with saved(), checks the result, then feeds it to a second object through
 * unpack() or load() and compares the two. Discrete records take 46 bytes, analog inputs 88, and
 * an analog output the first 4. An analog input can carry a discrete one, whose bytes then lie
 * over part of the scale and set points. Equality tolerates what the record cannot express, such
 * as digits lost to rounding.
 */
#include "model/analog_input.hpp"
#include "model/discrete_input.hpp"
#include "model/input_module.hpp"
#include "model/text.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace inputs_test {

using namespace kit;
using A = analog_input_definition;

namespace {

// The buffer starts zeroed, so a byte that pack() leaves alone reads as 0. The default size suits
// analog records; tests of discrete records pass 46.
std::vector<byte_t> packed(input const& in, unsigned size = 88)
{
    std::vector<byte_t> b(size);
    in.pack(b.data(), size);
    return b;
}

s11n::storage saved(unit const& u)
{
    s11n::storage node(nullptr, L"node");
    u.save(node);
    return node;
}

} // namespace

TEST(input_records, base_bytes)
{
    discrete_input in(0);
    in.set_posit(L"TI-101");
    in.set_meas(L"кПа");
    in.set_arch(true);
    in.set_self(true);
    in.set_alarm(false);
    in.set_del_on(0.25f);
    in.set_del_off(2.f);
    auto const b = packed(in, 46);
    // Texts have a fixed width and are padded with spaces: 6 letters of "TI-101" plus 10 spaces
    // fill bytes 0-15, and the unit fills 16-21. The getters below return them without the
    // padding.
    EXPECT_EQ(unpack_text(b.data(), 16, false), L"TI-101          ");
    EXPECT_EQ(unpack_text(b.data() + 16, 6, false), unit::korstr(L"кПа") + L"   ");
    EXPECT_EQ(b[22], 0x01 | 0x04 | 0x20);
    // Delays are kept in tenths in one byte each: 0.25 becomes 2 and 2.0 becomes 20. The
    // hundredths are lost, which is why the delay reads back as 0.2.
    EXPECT_EQ(b[24], 2);
    EXPECT_EQ(b[25], 20);

    discrete_input back(0);
    back.unpack(b.data(), 46);
    EXPECT_FLOAT_EQ(back.del_on(), 0.2f);
    EXPECT_EQ(back.posit(), L"TI-101");
    EXPECT_EQ(back.meas(), unit::korstr(L"кПа"));
    EXPECT_TRUE(back.is_self());
}

TEST(input_records, names)
{
    struct {
        unsigned mod, num;
        bool aout;
        wchar_t const* name;
    } const cases[] = {
        {0, 0, false, L"Вход I01"}, {0, 0, true, L"Аналоговый выход V01"},
        {1, 1, false, L"Вход Ф02"}, {2, 7, false, L"Вход Д08"},
        {3, 0, false, L"Вход Ш01"}, {4, 2, false, L"03"},
    };
    // Module and input numbers count from 0 but are shown from 1 with two digits, so {1, 1} gives
    // "Ф02". Module 4 has no letter, and its name shrinks to the bare number.
    for (auto const& c : cases)
        EXPECT_EQ(input::name(c.mod, c.num, c.aout), c.name);
    analog_input in;
    in.set_num(0, 2);
    // A position of nothing but spaces counts as empty, so full_name() adds no " - " part after
    // the name.
    in.set_posit(L"   ");
    EXPECT_EQ(in.full_name(), L"Вход I03");
    in.set_posit(L"TE-1");
    EXPECT_EQ(in.full_name(), L"Вход I03 - TE-1");
}

// The constructor argument is the dtype. It decides the starting state (0 is enabled with an elect
// sensor, 2 is disabled with a namur one) and also which settings reach the shared flag bits.
TEST(discrete_records, flags_texts_and_button_bits)
{
    discrete_input in(0);
    EXPECT_TRUE(in.is_enabled());
    EXPECT_EQ(in.sensor_type().value(), sensor_type_definition::elect);
    in.set_nz(true);
    in.set_limit(limit_definition::HH);
    in.set_limit_val(L"95,5");
    in.set_moto(true);
    in.set_butt(ack_type_definition::kn1);
    in.set_sensor_type(sensor_type_definition::namur);
    in.set_on_text(L"ВКЛЮЧЕНО");
    in.set_off_text(L"Откл");
    auto const b = packed(in, 46);
    EXPECT_TRUE(get_bit(b[22], 6));
    EXPECT_TRUE(get_bit(b[22], 4));
    EXPECT_EQ(get_bits(b[33], 0, 3), 5u);
    EXPECT_EQ(get_bits(b[33], 3, 2), 1u);
    EXPECT_TRUE(get_bit(b[33], 5));
    EXPECT_TRUE(get_bit(b[33], 6));
    // Each text has six bytes: the eight letters of "ВКЛЮЧЕНО" are cut to "ВКЛЮЧЕ", while the
    // shorter "Откл" is padded with two spaces.
    EXPECT_EQ(unpack_text(b.data() + 34, 6, false), unit::korstr(L"ВКЛЮЧЕ"));
    EXPECT_EQ(unpack_text(b.data() + 40, 6, false), unit::korstr(L"Откл") + L"  ");

    discrete_input back(0);
    back.unpack(b.data(), 46);
    // The test has not set the alarm flag by this point; with kn1 chosen, the record still reads
    // back as an alarm.
    EXPECT_TRUE(back.is_alarm());
    EXPECT_EQ(back.on_text(), unit::korstr(L"ВКЛЮЧЕ"));
    EXPECT_EQ(back.off_text(), unit::korstr(L"Откл"));
    EXPECT_EQ(back.limit().value(), limit_definition::HH);
    // Bring the source to what the record could carry, the cut text and the alarm flag, before
    // comparing it with the copy.
    in.set_on_text(L"ВКЛЮЧЕ");
    in.set_alarm(true);
    EXPECT_TRUE(back == in);

    discrete_input button(1);
    button.set_tumbler(true);
    button.set_nz(true);
    auto const bb = packed(button, 46);
    // For dtype 1, bit 5 of byte 33 carries the tumbler setting, and nz is left out of byte 22
    // although it was set.
    EXPECT_TRUE(get_bit(bb[33], 5));
    EXPECT_FALSE(get_bit(bb[22], 6));

    discrete_input namur(2);
    EXPECT_FALSE(namur.is_enabled());
    EXPECT_EQ(namur.sensor_type().value(), sensor_type_definition::namur);
}

TEST(discrete_records, storage_round_trip)
{
    discrete_input in(2);
    in.set_enabled(true);
    in.set_limit_val(L"12");
    in.set_butt(ack_type_definition::kn2);
    in.set_on_text(L"Да");
    auto const node = saved(in);
    std::vector<std::wstring> keys;
    for (auto const& c : node)
        keys.push_back(c.name());
    // Comparing whole vectors fixes the order of the keys as well as their names, so adding or
    // moving a key in save() fails here.
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"enabled", L"pos", L"meas", L"del_on", L"del_off", L"arch", L"self",
                                               L"alarm", L"dtype", L"nz", L"limit", L"limit_val", L"moto", L"butt",
                                               L"sensor_type", L"on_text", L"off_text", L"is_tumbler"}));
    EXPECT_EQ(node.get_child(L"butt").value(), L"kn2");
    // The copy starts as dtype 0 on purpose: load() must replace the dtype given to the
    // constructor with the stored one.
    discrete_input back(0);
    back.load(node);
    EXPECT_TRUE(back == in);
    EXPECT_EQ(back.dtype(), 2u);
}

TEST(scaled_records, scale_limits_and_statistics)
{
    analog_input in;
    in.set_sc(scale(-50.f, 150.123456f));
    in.set_lim(limit_definition::H, limit(true, 100.f));
    in.set_lim(limit_definition::HS, limit(true, 5.f));
    in.set_stat(stat_definition::summ);
    in.set_hyster(true);
    in.set_hyster_value(2.5f);
    in.set_zero_value(1.f);
    in.set_speed_down(1);
    in.set_speed_up(60);
    auto const b = packed(in);
    // Byte 23 has one flag per set point, by its index: H is 4 (0x10) and HS is 7 (0x80). The
    // values are 4-byte floats from byte 36, so H lies at 36 + 4 * 4 = 52.
    EXPECT_EQ(b[23], 0x10 | 0x80);
    EXPECT_FLOAT_EQ(unpack_float(b.data() + 28), -50.f);
    EXPECT_FLOAT_EQ(unpack_float(b.data() + 32), rounded(150.12346f));
    EXPECT_FLOAT_EQ(unpack_float(b.data() + 36 + 16), 100.f);
    EXPECT_FLOAT_EQ(unpack_float(b.data() + 68), 1.f);
    EXPECT_EQ(b[72], 3);
    // Bit 7 switches hysteresis on and the low seven bits hold its value in tenths: 2.5 gives 25.
    // Further down, 0.04 comes to 0 tenths and only the switch remains.
    EXPECT_EQ(b[73], 0x80 | 25);
    // Speeds are stored less one, so 1 becomes 0 and 60 becomes 59. A byte of 255 therefore reads
    // as 256, which needs a type wider than a byte.
    EXPECT_EQ(b[75], 0);
    EXPECT_EQ(b[76], 59);

    analog_input back;
    back.unpack(b.data(), 88);
    EXPECT_TRUE(back == in);
    EXPECT_EQ(back.speed_up(), 60u);

    in.set_hyster_value(0.04f);
    EXPECT_EQ(packed(in)[73], 0x80);
    auto raw = packed(in);
    raw[76] = 255;
    back.unpack(raw.data(), 88);
    EXPECT_EQ(back.speed_up(), 256u);
}

TEST(scaled_records, stat_outside_its_table_is_not_packed)
{
    s11n::storage node(nullptr, L"input");
    analog_input in;
    auto n = saved(in);
    for (auto& c : n)
        if (c.name() == L"stat")
            c.set_value(L"SUMH");
    analog_input back;
    back.load(n);
    // Stored names are matched without regard to case, so "SUMH" is accepted as sumh.
    EXPECT_EQ(back.stat().value(), stat_definition::sumh);
    for (auto& c : n)
        if (c.name() == L"stat")
            c.set_value(L"sum");
    // A near miss is refused: "sum" is not taken for summ or sumh, and load() throws rather than
    // falling back to a default.
    EXPECT_THROW(back.load(n), unit::load_error);
}

TEST(scaled_records, limits_and_scale_are_required_on_loading)
{
    analog_input in;
    auto n = saved(in);
    s11n::storage without(nullptr, L"input");
    // Copy the tree child by child, leaving out the set points. The error must name the absent key
    // so that the user can find it.
    for (auto const& c : n)
        if (c.name() != L"limits")
            without.put_child(c.name()) = c;
    analog_input back;
    try {
        back.load(without);
        FAIL();
    } catch (unit::load_error const& e) {
        EXPECT_NE(e.message().find(L"limits"), std::wstring::npos);
    }
}

TEST(analog_records, coefficients_type_and_calibration)
{
    struct {
        // Coefficients run from -99 to 99 and are stored with 99 added: 0 gives 99 and 99 gives
        // 198. Values beyond the range end up at its nearest end, so 150 also gives 198.
        int m;
        byte_t b;
    } const coeff[] = {{-99, 0}, {0, 99}, {99, 198}, {150, 198}, {-150, 0}};
    for (auto const& c : coeff) {
        analog_input in;
        in.set_m(c.m);
        EXPECT_EQ(packed(in)[80], c.b) << c.m;
    }
    struct {
        byte_t b;
        // Reading subtracts 99 and applies the same range: a byte of 200 would give 101 and comes
        // back as 99.
        int m;
    } const back[] = {{200, 99}, {0, -99}, {1, -98}, {99, 0}, {198, 99}};
    for (auto const& c : back) {
        analog_input in;
        auto raw = packed(in);
        raw[80] = c.b;
        in.unpack(raw.data(), 88);
        EXPECT_EQ(in.m(), c.m) << int(c.b);
    }

    analog_input in;
    in.set_type(A::tr4);
    in.set_tr4_calibr(tr_calibr_definition::Cu50);
    in.set_break(true);
    in.set_sc_lim_out(3);
    in.set_precision(precision_definition::p1);
    in.set_filter(12);
    auto const b = packed(in);
    // The high nibble of byte 82 is the input type and the low nibble its calibration, here 2 for
    // tr4 and 7 for Cu50.
    EXPECT_EQ(b[82], 0x27);
    EXPECT_EQ(b[22] & 0x48, 0x48);
    EXPECT_EQ(get_bits(b[74], 5, 3), 3u);
    EXPECT_EQ(b[84], 12);
    analog_input r;
    r.unpack(b.data(), 88);
    EXPECT_EQ(r.type().value(), A::tr4);
    EXPECT_EQ(r.tr4_calibr().value(), tr_calibr_definition::Cu50);
    EXPECT_TRUE(r == in);

    analog_input fixed(A::pn, false);
    auto fb = packed(fixed);
    // An input built as not universal leaves the type nibble at 0, so its type cannot be learned
    // from this byte.
    EXPECT_EQ(get_bits(fb[82], 4, 4), 0u);
}

TEST(analog_records, oversize_nibbles)
{
    analog_input in;
    in.set_type(A::cur);
    in.set_oversize(scale(0.25f, 1.5f));
    auto const b = packed(in);
    // Both ends share a byte in tenths, low end in the low nibble: 0.25 rounds up to 3 and 1.5
    // gives 15, the most a nibble can hold. The source still equals the copy, since equality
    // allows for this rounding.
    EXPECT_EQ(b[85], 0xF3);
    analog_input back;
    back.unpack(b.data(), 88);
    EXPECT_TRUE(back.oversize() == scale(0.3f, 1.5f));
    EXPECT_TRUE(back == in);
}

TEST(analog_records, analog_output_has_its_own_four_bytes)
{
    analog_input out(A::aout, false);
    // The four bytes are the channel, low byte first, then m and n with 99 added. Zero
    // coefficients thus give 99, and n = 5 below gives 104.
    EXPECT_EQ(packed(out, 4), (std::vector<byte_t>{0, 0, 99, 99}));
    out.set_analog_out_chan(0x1234);
    out.set_m(-99);
    out.set_n(5);
    EXPECT_EQ(packed(out, 4), (std::vector<byte_t>{0x34, 0x12, 0, 104}));
    auto slot = packed(out, 88);
    // In a full 88-byte slot an analog output puts nothing but zeros after its four bytes.
    for (unsigned i = 4; i < 88; ++i)
        EXPECT_EQ(slot[i], 0) << i;
    analog_input back(A::aout, false);
    back.unpack(slot.data(), 88);
    EXPECT_TRUE(back == out);
    EXPECT_EQ(back.analog_out_chan(), 0x1234u);
}

TEST(analog_records, carried_discrete_input)
{
    analog_input in;
    in.set_type(A::cur);
    in.set_enabled(true);
    in.set_posit(L"LS-5");
    in.set_dsc(std::make_unique<discrete_input>(0));
    in.dsc()->set_on_text(L"Авар");
    in.dsc()->set_nz(true);
    auto const b = packed(in);
    // Bit 2 of byte 83 marks a carried input; unpack() creates the discrete object when it finds
    // it. The carried input shares the position of its owner, as the LS-5 check shows.
    EXPECT_TRUE(get_bit(b[83], 2));
    EXPECT_TRUE(get_bit(b[22], 6));
    EXPECT_EQ(unpack_text(b.data() + 34, 6, true), unit::korstr(L"Авар"));
    EXPECT_EQ(in.dsc()->posit(), L"LS-5");

    analog_input back;
    back.unpack(b.data(), 88);
    ASSERT_NE(back.dsc(), nullptr);
    EXPECT_TRUE(back.dsc()->is_enabled());
    EXPECT_TRUE(back == in);
    EXPECT_TRUE(back.is_dsc(false));
    EXPECT_FALSE(back.is_dsc(true));

    // The calibration stays in byte 82 beside the carried input: another one is another record.
    analog_input other = in;
    other.set_curr_calibr(curr_calibr_definition::m0_20);
    EXPECT_NE(packed(other)[82] & 0x0F, b[82] & 0x0F);
    EXPECT_FALSE(other == in);
}

TEST(analog_records, a_carried_discrete_input_owns_byte_33_and_reads_back_as_written)
{
    // Bytes 32-35 hold the scale's high end (here with bit 7 of byte 33 set), over which a carried
    // input writes its alarm kind (bits 0-2 of byte 33), moto hours (bit 6) and the "on" text from 34.
    analog_input in;
    in.set_type(A::cur);
    in.set_enabled(true);
    in.set_sc(scale(0.f, 1.00390625f));
    // Check the setup first: 1.00390625 is 0x3F808000 as a float, and stored low byte first it
    // puts 0x80 into byte 33. Without that bit the check of 0x41 would prove nothing.
    ASSERT_EQ(packed(in)[33], 0x80);
    in.set_dsc(std::make_unique<discrete_input>(0));
    in.dsc()->set_limit(limit_definition::L);
    in.dsc()->set_moto(true);
    in.dsc()->set_on_text(L"Ж7");
    auto const b = packed(in);
    // 0x41 is the alarm kind L (1) plus moto hours (0x40).
    EXPECT_EQ(b[33], 0x41) << "nothing of the scale above the alarm kind";

    analog_input back;
    back.unpack(b.data(), 88);
    EXPECT_TRUE(back == in);
    EXPECT_EQ(packed(back), b);
}

// A carried discrete input's limit text, alarm kind and two texts (bytes 27-45) lie over the
// scale (28-35) and set points LL and L (36-43): a read keeps the input's own scale and values
// there, and takes the set points past them (H, 50.0, at 52) and every set point's flag (byte 23).
TEST(analog_records, the_bytes_under_a_carried_input_are_no_scale)
{
    std::vector<byte_t> b(88, 0);
    pack_text(b.data() + 27, 6, L"");
    pack_text(b.data() + 34, 6, L"Шлюз");
    pack_text(b.data() + 40, 6, L"Дым");
    // Flags for set points LL (bit 0) and H (bit 4). LL's value bytes lie under the "on" text, so
    // it comes back enabled with its own value of 0.
    b[23] = 0x11;
    // 50.0 as a float is 0x42480000, written low byte first.
    b[52] = 0x00, b[53] = 0x00, b[54] = 0x48, b[55] = 0x42;
    b[82] = A::cur << 4;
    b[83] = 0x04;
    analog_input in;
    in.unpack(b.data(), 88);
    ASSERT_NE(in.dsc(), nullptr);
    EXPECT_EQ(in.dsc()->on_text(), L"Шлюз");
    EXPECT_TRUE(in.sc() == scale());
    EXPECT_TRUE(in.lim(limit_definition::LL) == limit(true, 0.f));
    EXPECT_TRUE(in.lim(limit_definition::H) == limit(true, 50.f));
    auto const again = packed(in);
    for (unsigned at : {23u, 34u, 40u, 45u, 52u, 55u, 83u})
        EXPECT_EQ(again[at], b[at]) << at;
}

TEST(analog_records, dsc_and_namur_types_compare_by_common_settings)
{
    for (auto t : {A::dsc, A::namur}) {
        analog_input a, b;
        a.set_type(t);
        b.set_type(t);
        a.set_posit(L"X");
        b.set_posit(L"X");
        EXPECT_TRUE(a == b);
        b.set_posit(L"Y");
        EXPECT_FALSE(a == b);
    }
}

TEST(analog_records, fixed_types_and_calibration_access)
{
    analog_input pn(A::pn, false);
    // The error text includes the input's name, so the number is set first: module 3, input 0
    // gives "Ш01".
    pn.set_num(3, 0);
    try {
        pn.set_type(A::tp);
        FAIL();
    } catch (analog_input::not_universal_error const& e) {
        EXPECT_EQ(e.message(),
                  L"Вход Вход Ш01 не универсальный. Невозможно сменить тип \"Пневматический\" на тип \"Термопарный\"");
    }
    analog_input tp;
    // A default input is a thermocouple (tp), and a calibration setter accepts only the matching
    // type; any other throws.
    EXPECT_THROW(tp.set_curr_calibr(curr_calibr_definition::m0_5), analog_input::wrong_type_error);
    EXPECT_NO_THROW(tp.set_tp_calibr(tp_calibr_definition::K));

    auto n = saved(pn);
    for (auto& c : n)
        if (c.name() == L"type")
            c.set_value(L"tp");
    analog_input pn2(A::pn, false);
    pn2.load(n);
    // Loading is more lenient than set_type(): a stored type that differs from a fixed input's own
    // is passed over without an exception.
    EXPECT_EQ(pn2.type().value(), A::pn);
}

TEST(analog_records, defaults_by_type)
{
    analog_input tp;
    EXPECT_EQ(tp.meas(), L"°С");
    EXPECT_EQ(tp.precision().value(), precision_definition::p01);
    analog_input cur(A::cur, true);
    EXPECT_EQ(cur.meas(), L"А");
    EXPECT_EQ(cur.precision().value(), precision_definition::max);
}

TEST(analog_records, storage_keys_by_type)
{
    analog_input in;
    in.set_type(A::cur);
    in.set_dsc(std::make_unique<discrete_input>(0));
    auto const n = saved(in);
    std::vector<std::wstring> tail;
    bool after = false;
    for (auto const& c : n) {
        // Keys ahead of "type" are skipped; the flag stays on once that key is met, so the list
        // runs to the end of the tree.
        after = after || c.name() == L"type";
        if (after)
            tail.push_back(c.name());
    }
    EXPECT_EQ(tail, (std::vector<std::wstring>{L"type", L"uni", L"m", L"n", L"precision", L"sc_lim_out", L"break",
                                               L"filter", L"calibr", L"square", L"dsc", L"oversize_"}));
    analog_input back;
    back.load(n);
    EXPECT_NE(back.dsc(), nullptr);
    EXPECT_TRUE(back == in);

    // A voltage input keeps its square-root flag only when it is set; without the key it is clear.
    for (bool square : {false, true}) {
        analog_input vlt;
        vlt.set_type(A::vlt);
        vlt.set_square(square);
        auto const node = saved(vlt);
        EXPECT_EQ(node.find(L"square") != node.end(), square);
        analog_input other;
        other.set_type(A::vlt);
        // Start with the flag set, so the pass without the key shows that load() clears it instead
        // of leaving the old value.
        other.set_square(true);
        other.load(node);
        EXPECT_EQ(other.is_square(), square);
        analog_input flipped = vlt;
        flipped.set_square(!square);
        EXPECT_FALSE(flipped == vlt) << square;
    }

    s11n::storage bare(nullptr, L"input");
    analog_input keep;
    keep.set_m(7);
    keep.load(saved(analog_input()));
    EXPECT_EQ(keep.m(), 0);
    auto no_uni = saved(analog_input());
    s11n::storage trimmed(nullptr, L"input");
    for (auto const& c : no_uni)
        if (c.name() != L"uni")
            trimmed.put_child(c.name()) = c;
    keep.set_m(7);
    keep.load(trimmed);
    // With "uni" absent, load() leaves m as it was, whereas the full tree just above reset it to
    // 0.
    EXPECT_EQ(keep.m(), 7);
}

TEST(input_modules, boards_give_their_inputs)
{
    input_modules m;
    EXPECT_EQ(m[0].size(), 4u);
    EXPECT_TRUE(m[0][0]->is_aout());
    EXPECT_TRUE(m[0][0]->is_enabled());
    EXPECT_EQ(m[1].size(), 2u);
    EXPECT_EQ(m[2].size(), 0u);
    EXPECT_EQ(m[3].size(), 0u);

    m[0][1]->set_posit(L"keep");
    // Changing the board type builds the inputs anew, so the position set just before is gone.
    // Numbering runs on across kinds: the first discrete input of this board is number 4.
    m[0].set_int_type(board_type(input_module_definition::UB46_314));
    EXPECT_EQ(m[0].size(), 8u);
    EXPECT_EQ((*m[0][1]).posit(), L"");
    auto d = dynamic_cast<discrete_input const*>(m[0][4]);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->dtype(), 2u);
    EXPECT_EQ(d->num(), 4u);
    EXPECT_EQ(d->mod_num(), 0u);

    modif mod;
    mod.set_discr_inps(true);
    mod.set_ext_inp(42);
    // init() sets up the modules from the modification: the third gains 8 inputs, the fourth a
    // single pn input, and the first drops its 8-input board for one with 4.
    m.init(mod);
    EXPECT_EQ(m[2].size(), 8u);
    EXPECT_EQ(m[3].size(), 1u);
    EXPECT_EQ(dynamic_cast<analog_input const*>(m[3][0])->type().value(), A::pn);
    EXPECT_EQ(m[0].size(), 4u);

    try {
        m[1].set_int_type(board_type(input_module_definition::UB46_31));
        FAIL();
    } catch (input_module::unknown_module const& e) {
        EXPECT_EQ(e.message(), L"Неизвестный тип модуля \"UB46_31 - 1 токовый выход, 3 универсальных входа\"");
    }
    // A refused board type must leave the module untouched, with its two inputs and type D still
    // in place.
    EXPECT_EQ(m[1].size(), 2u);
    EXPECT_EQ(m[1].int_type().value(), input_module_definition::D);
}

TEST(input_modules, storage_rebuilds_and_fills_in_order)
{
    input_modules m;
    m[0].set_int_type(board_type(input_module_definition::UB46_4));
    for (unsigned i = 0; i < 4; ++i)
        m[0][i]->set_posit(L"P" + std::to_wstring(i));
    auto node = saved(m);
    EXPECT_EQ(node.size(), 4u);
    auto& first = *node.begin();
    EXPECT_EQ(first.get_child(L"type").value(), L"UB46_4");
    // Append a copy of the first input as a fifth one. The 4-input board has no place for it, and
    // load() ignores the surplus.
    first.put_child(L"input") = *first.find(L"input");

    input_modules back;
    back.load(node);
    EXPECT_TRUE(back == m);
    EXPECT_EQ(back[0][3]->posit(), L"P3");

    for (auto& c : first)
        if (c.name() == L"type")
            c.set_value(L"ub46_8");
    back.load(node);
    EXPECT_EQ(back[0].size(), 8u);
    // With eight places the fifth stored input, the copy of P0, now fits at index 4. Inputs
    // without stored data stay blank, and the board name is read regardless of case.
    EXPECT_EQ(back[0][4]->posit(), L"P0");
    EXPECT_EQ(back[0][5]->posit(), L"");
}

TEST(discrete_records, equality_follows_the_record)
{
    discrete_input a(0), b(0);
    a.set_butt(ack_type_definition::kn1);
    b.set_butt(ack_type_definition::kn1);
    b.set_alarm(true);
    // With the same button chosen, setting the alarm flag on one side makes no difference to
    // equality.
    EXPECT_TRUE(a == b);

    discrete_input x(1), y(1);
    x.set_nz(true);
    // nz has no place in a dtype 1 record and so is not compared, while the tumbler flag is.
    EXPECT_TRUE(x == y);
    x.set_tumbler(true);
    EXPECT_FALSE(x == y);

    discrete_input t(0), u(0);
    t.set_on_text(L"Авар");
    u.set_on_text(L"Авар");
    EXPECT_TRUE(t == u);
}

} // namespace inputs_test
