// Input modules and inputs: the modules each board kind builds, the 45- and 19-byte records, the
// block layout, storage, verification and validation.
#include "helpers.hpp"
#include "family53/analog_input.hpp"
#include "family53/channel.hpp"
#include "family53/modbus_chan.hpp"
#include "family53/pulse_input.hpp"
#include "model/fields/views.hpp"
#include "kit/unwritten_reals.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace k53_test {
namespace inputs_test {

namespace {

using in = input_module_definition;
using ext = ext_input_module_definition;
using at = analog_input_definition;

// "D" discrete, "P" pulse, "a<t>" fixed analog, "u<t>" universal analog; "m" marks a Modbus address.
std::string signature(input_module const& m)
{
    // An input that casts to neither the analog nor the pulse class counts as discrete, so the
    // order of the casts decides the letter. Tokens end in a space, which is the form repeat()
    // builds.
    std::string s;
    for (unsigned i = 0; i < m.size(); ++i) {
        input const& x = m[i];
        if (auto const* a = dynamic_cast<analog_input const*>(&x))
            s += (a->is_uni() ? "u" : "a") + std::to_string(int(a->type().value()));
        else if (dynamic_cast<pulse_input const*>(&x))
            s += "P";
        else
            s += "D";
        if (x.modbus())
            s += "m";
        // An input must know the number of its module and its own zero-based index. A mismatch
        // adds "!", which no expected string contains, so wrong numbering fails the comparison
        // even when the kinds are right.
        if (x.mod_num() != m.num() || x.num() != i)
            s += "!";
        s += " ";
    }
    return s;
}

std::string repeat(std::string const& item, unsigned n)
{
    // The space after the last item is deliberate: results can be joined with +, as in two "a3"
    // followed by six "a0", and still equal what signature() gives. A count of zero gives an empty
    // string.
    std::string s;
    for (unsigned i = 0; i < n; ++i)
        s += item + " ";
    return s;
}

bytes packed(input const& x, unsigned size)
{
    // The buffer starts zeroed, so a byte that pack() leaves alone reads as 0 in the comparisons.
    bytes r(size, 0);
    x.pack(r.data(), size);
    return r;
}

// A text field as the controller's character set holds it.
bytes text_bytes(std::wstring const& text, unsigned width)
{
    bytes b(width, 0);
    protocol::encode_str(text, b.data(), width);
    return b;
}

} // namespace

TEST(inputs53, modules_build_the_inputs_of_their_kinds)
{
    struct {
        char const* what;
        std::function<void(modif&)> set;
        // Index into inps(): 0 to 3 are the built-in modules, set_ext_inps(i) lands at 4 + i and
        // set_ext_etu(i) at 12 + i. For example, extension module 5 is position 9 and ETU 2 is
        // position 14.
        unsigned position;
        std::string inputs;
    } const cases[] = {
        {"universal board", [](modif&) {}, 0, repeat("u0", 8)},
        {"built-in discrete board", [](modif&) {}, 3, repeat("D", 8)},
        {"16 contacts", [](modif& m) { m.set_int_inps(1, in::dd16); }, 1, repeat("D", 16)},
        {"pulses", [](modif& m) { m.set_int_inps(2, in::pulse8); }, 2, repeat("P", 8)},
        {"7б", [](modif& m) { m.set_int_inps(0, in::pt7b); }, 0, repeat("a3", 2) + repeat("a0", 6)},
        {"8в", [](modif& m) { m.set_int_inps(0, in::st8c); }, 0, repeat("a3", 1) + repeat("a1", 7)},
        {"9н", [](modif& m) { m.set_int_inps(0, in::cur9n); }, 0, repeat("u3", 8)},
        {"Ex outputs", [](modif& m) { m.set_int_inps(2, in::ex_vv); }, 2, ""},
        {"current inputs of output slot 3", [](modif& m) { m.set_int_outs(2, output_module_definition::t9b); }, 1,
         repeat("a3", 8)},
        {"КОРДА-83.6", [](modif& m) { m.set_ext_inps(0, ext::dt6); }, 4, repeat("a3", 2) + repeat("D", 6)},
        {"КОРДА-83.8б", [](modif& m) { m.set_ext_inps(4, ext::st8b); }, 8, repeat("a3", 2) + repeat("a1", 5)},
        {"КОРДА-83.3", [](modif& m) { m.set_ext_inps(1, ext::s3); }, 5, repeat("a1", 7)},
        {"КОРДА-83.44", [](modif& m) { m.set_ext_inps(2, ext::pn4); }, 6, repeat("a4", 4)},
        {"contact module in position 6", [](modif& m) { m.set_ext_inps(5, ext::d1); }, 9, repeat("D", 12)},
        {"ETU", [](modif& m) { m.set_ext_etu(2, ext_etu_module_definition::fitted); }, 14, repeat("D", 12)},
        {"no ETU", [](modif&) {}, 12, ""},
        {"Modbus analog", [](modif& m) { m.set_ext_modbus(true); }, 4, repeat("a3m", 8)},
        {"Modbus analog whatever the kind",
         [](modif& m) {
             // The kind is set before Modbus is switched on, and the module still has to come out
             // as eight inputs of type 3 with Modbus addresses.
             m.set_ext_inps(1, ext::pn8);
             m.set_ext_modbus(true);
         },
         5, repeat("a3m", 8)},
        {"Modbus discrete", [](modif& m) { m.set_ext_modbus(true); }, 10, repeat("Dm", 12)},
        {"Modbus ETU", [](modif& m) { m.set_ext_modbus(true); }, 13, repeat("Dm", 12)},
    };
    for (auto const& c : cases) {
        // A new modification and device per case keep one case's settings from reaching the next.
        // set_mod() is what builds the inputs, so it has to come after c.set().
        modif m;
        c.set(m);
        korda53_2ln d;
        d.set_mod(m);
        EXPECT_EQ(signature(d.inps()[c.position]), c.inputs) << c.what;
        // Modules polled over Modbus start with their inputs switched off. The first input stands
        // for its module here, and it exists because the Modbus rows expect 8 or 12 inputs.
        if (d.inps()[c.position].is_ext_modbus()) {
            EXPECT_FALSE(d.inps()[c.position][0].is_enabled()) << c.what;
        }
    }
}

TEST(inputs53, module_descriptions_name_the_board)
{
    modif m;
    // Output slot index 2 also decides what input position 1 is: with this output module fitted,
    // input module 02 is described as "ТО".
    m.set_int_outs(2, output_module_definition::t9b);
    m.set_ext_inps(0, ext::pn4);
    m.set_ext_etu(0, ext_etu_module_definition::fitted);
    korda53_2ln d;
    d.set_mod(m);
    EXPECT_EQ(d.inps()[0].descr(m), L"Входной модуль 01 (У1)");
    EXPECT_EQ(d.inps()[1].descr(m), L"Входной модуль 02 (ТО)");
    EXPECT_EQ(d.inps()[3].descr(m), L"Входной модуль 04 (Д)");
    EXPECT_EQ(d.inps()[4].descr(m), L"Входной модуль 11 (ПН4)");
    // A position with nothing fitted keeps its number and has empty brackets.
    EXPECT_EQ(d.inps()[9].descr(m), L"Входной модуль 21 ()");
    EXPECT_EQ(d.inps()[12].descr(m), L"Входной модуль 31 (Д1)");
    EXPECT_EQ(d.inps()[14].descr(m), L"Входной модуль 33 ()");
    // Names count inputs from one and use the module's label, not its position: position 12, index
    // 11 is "31.12".
    EXPECT_EQ(d.inps()[12][11].name(), L"Вход 31.12");
    // The same device takes the changed modification, so set_mod() has to replace what it built
    // before. Position 0 of the extension goes from "ПН4" to "МА", and ETU 32, which was not
    // fitted, becomes "МД".
    m.set_ext_modbus(true);
    d.set_mod(m);
    EXPECT_EQ(d.inps()[4].descr(m), L"Входной модуль 11 (МА)");
    EXPECT_EQ(d.inps()[9].descr(m), L"Входной модуль 21 (МД)");
    EXPECT_EQ(d.inps()[13].descr(m), L"Входной модуль 32 (МД)");
}

TEST(inputs53, discrete_record)
{
    struct {
        // Button 0 means none. Button b is stored as b - 1 in three bits from bit 3 of byte 18,
        // with the bit of value 4 saying that a button is present. Button 3 gives 2 << 3 with that
        // bit, while button 8 and no button both give 7 << 3 and differ by that bit alone.
        unsigned butt;
        bool alarm;
        // Bit 0x10 of byte 10 is the alarm. It is set when the alarm is on or a button is
        // assigned, so the row with button 3 and no alarm still expects it.
        unsigned char byte10, byte18;
    } const cases[] = {
        {0, false, 0xA5, 2 | 7 << 3 | 0x80},
        {3, false, 0xA5 | 0x10, 2 | 4 | 2 << 3 | 0x80},
        {8, true, 0xA5 | 0x10, 2 | 4 | 7 << 3 | 0x80},
        {0, true, 0xA5 | 0x10, 2 | 7 << 3 | 0x80},
    };
    for (auto const& c : cases) {
        discrete_input d;
        d.set_num(3, 0);
        d.set_posit(L"Насос");
        d.set_eu(3);
        d.set_arch(true);
        d.set_self(true);
        d.set_led(2);
        d.set_alarm(c.alarm);
        d.set_del_on(1);
        d.set_del_off(2);
        d.set_alarm_type(display_type_definition::trends);
        d.set_alarm_num(3);
        d.set_limit_val(L"12,5");
        d.set_limit(limit_definition::H);
        d.set_butt(c.butt);
        d.set_nz(true);
        bytes expected = text_bytes(L"Насос", 9);
        // Ten bytes follow the nine of the name and complete the 19. Byte 11 packs the two delays
        // as 1 | 2 << 2, byte 12 the alarm display and its number as 2 | 3 << 3, and the limit
        // text takes five bytes, so "12,5" is padded with a space.
        bytes const tail{3, c.byte10, 1 | 2 << 2, 2 | 3 << 3, '1', '2', ',', '5', ' ', c.byte18};
        expected.insert(expected.end(), tail.begin(), tail.end());
        EXPECT_EQ(packed(d, 19), expected) << c.butt;

        // The name and the button are checked apart from the equality, so a wrong value there
        // shows up by itself.
        discrete_input back;
        back.set_num(3, 0);
        back.unpack(expected.data(), 19);
        EXPECT_EQ(back.butt(), c.butt);
        EXPECT_EQ(back.posit(), unit::korstr(L"Насос"));
        EXPECT_TRUE(back == d) << "a button's forced alarm bit is no difference";
    }
}

TEST(inputs53, analog_record_and_round_trip)
{
    analog_input a(at::cur, false);
    a.set_num(1, 0);
    a.set_posit(L"T1");
    a.set_lim(limit_definition::L, limit(true, 5.f));
    a.set_lim(limit_definition::H, limit(true, 18.5f));
    a.set_sc(scale(4.f, 20.f));
    a.set_stat(stat_definition::avg);
    a.set_m(-5);
    a.set_n(7);
    a.set_curr_calibr(curr_calibr_definition::m0_20);
    a.set_square(true);
    a.set_break(true);
    a.set_adc(2);
    a.set_filter(7);
    a.set_hyster(true);
    a.set_hyster_value(2.5f);
    a.set_oversize(scale(0.3f, 1.2f));
    bytes expected = text_bytes(L"T1", 9);
    // Bytes 9 to 44. The scale is two little-endian floats at 13 and 17 (4 is 00 00 80 40, 20 is
    // 00 00 A0 41). Four set points follow from 21, with L = 5 at 25 and H = 18.5 at 29. Bytes 38
    // and 39 hold m and n plus 99: -5 gives 94 and 7 gives 106. Byte 43 is the hysteresis in
    // tenths with 0x80 as its switch, 25 + 128 = 153, and byte 44 holds the tolerances in tenths,
    // 3 and 12.
    bytes const tail{0,    32,   96, 0, 0,    0,    0x80, 0x40, 0, 0, 0xA0, 0x41, 0,   0, 0,  0, 0,   0,
                     0xA0, 0x40, 0,  0, 0x94, 0x41, 0,    0,    0, 0, 1,    94,   106, 1, 69, 7, 153, 3 | 12 << 4};
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(packed(a, 45), expected);

    analog_input back(at::cur, false);
    back.set_num(1, 0);
    back.unpack(expected.data(), 45);
    // Packing the unpacked input again catches a field that is read wrongly but left out of the
    // equality.
    EXPECT_EQ(packed(back, 45), expected);
    EXPECT_TRUE(back == a);
    back.set_oversize(scale(0.f, 0.f));
    EXPECT_TRUE(back == a) << "tolerances count only for 4-20 mA";
    // Both inputs get the new calibration, because a difference in the calibration itself could
    // also make them unequal. What remains is the tolerances, 0.3 and 1.2 against 0 and 0.
    a.set_curr_calibr(curr_calibr_definition::m4_20);
    back.set_curr_calibr(curr_calibr_definition::m4_20);
    EXPECT_FALSE(back == a);

    // The coefficient is limited to 99 when packed, not when set: 150 is stored as 99 + 99 = 198
    // and reads back as 99.
    a.set_m(150);
    bytes const wide = packed(a, 45);
    EXPECT_EQ(wide[38], 198);
    back.unpack(wide.data(), 45);
    EXPECT_EQ(back.m(), 99);
}

// The record keeps the hysteresis in tenths, with its switch off too; an input out of use is not
// validated and reads back as its record holds it.
TEST(inputs53, an_input_out_of_use_reads_its_hysteresis_back_in_tenths)
{
    analog_input a(at::cur, false);
    a.set_num(1, 0);
    // 0.25 is two and a half tenths and is stored as 3, so the value read back is 0.3. The switch
    // is off, so byte 43 has no 0x80.
    a.set_hyster_value(0.25f);
    bytes const rec = packed(a, 45);
    EXPECT_EQ(rec[43], 3);
    analog_input back(at::cur, false);
    back.set_num(1, 0);
    back.unpack(rec.data(), 45);
    EXPECT_FALSE(back == a);
    // held() gives the input as its record would hold it, which is the form to compare with
    // something read from a controller.
    EXPECT_TRUE(back == a.held());
    EXPECT_EQ(float(a.held().hyster_value()), 0.3f);
}

TEST(inputs53, universal_inputs_carry_their_type_in_the_record)
{
    analog_input u(at::tp, true);
    u.set_type(at::vlt);
    u.set_volt_calibr(volt_calibr_definition::v0_10);
    bytes const r = packed(u, 45);
    // The calibration sits in the low bits and the type code in the top three. The fixed current
    // input of the record test has 1 in this byte, with no type bits.
    EXPECT_EQ(r[40], 3 | 7 << 5);
    // The input starts as another type, so the type asserted below can only have come from the
    // record.
    analog_input back(at::tp, true);
    back.unpack(r.data(), 45);
    EXPECT_EQ(back.type(), at::vlt);
    EXPECT_EQ(back.volt_calibr(), volt_calibr_definition::v0_10);

    // The same record goes into a fixed input. Unpacking ignores the type bits without an error,
    // whereas set_type() and the calibration getter of another type throw.
    analog_input fixed(at::tr3, false);
    fixed.unpack(r.data(), 45);
    EXPECT_EQ(fixed.type(), at::tr3) << "a fixed input keeps its type";
    EXPECT_THROW(fixed.set_type(at::tp), analog_input::not_universal_error);
    EXPECT_THROW(fixed.tp_calibr(), analog_input::wrong_type_error);
}

TEST(inputs53, current_input_standing_in_for_a_contact_packs_the_contact)
{
    analog_input a(at::cur, false);
    a.set_num(1, 2);
    a.set_posit(L"Дверь");
    a.set_sc(scale(4.f, 20.f));
    auto part = std::make_unique<discrete_input>();
    part->set_limit_val(L"OPEN");
    part->set_butt(1);
    // The analog input takes ownership of the contact, so part is null from here on and the
    // contact is reached through dsc().
    a.set_dsc(std::move(part));
    bytes const r = packed(a, 45);
    // The contact's text takes bytes 13 to 17 and its flags byte 18. They lie over the whole
    // bottom of the scale and the lower half of its top, leaving bytes 19 and 20 to the scale.
    EXPECT_EQ(bytes(r.begin() + 13, r.begin() + 18), text_bytes(L"OPEN", 5));
    EXPECT_EQ(r[18], 1 | 4 | 0 << 3);
    // Bit 8 of byte 41 marks the record as holding a contact. Unpacking needs it to tell text from
    // the floats of a scale.
    EXPECT_EQ(r[41] & 8, 8);
    EXPECT_EQ(bytes(r.begin() + 19, r.begin() + 21), (bytes{0xA0, 0x41})) << "the upper half of the top stays";
    // The alarm was never set here. The bit comes from button 1 of the contact, by the same rule
    // as in a discrete record.
    EXPECT_EQ(r[10] & 0x10, 0x10);

    analog_input back(at::cur, false);
    back.set_num(1, 2);
    back.unpack(r.data(), 45);
    ASSERT_TRUE(back.is_discrete());
    EXPECT_EQ(back.dsc()->limit_val(), L"OPEN");
    // The name was given to the analog input, and the contact unpacked with it reports the same
    // name.
    EXPECT_EQ(back.dsc()->posit(), unit::korstr(L"Дверь"));
    EXPECT_TRUE(back == a);
    EXPECT_EQ(channel::as_inp(1, 2).is_dsc(korda53_2ln()), false) << "a default device has no such input";
}

TEST(inputs53, a_contact_text_over_the_scale_is_no_number_to_read)
{
    bytes r(45, 0);
    r[10] = 32;
    // Texts of the controller's upper half put all ones in the exponent of the scale bottom.
    bytes const text{'A', 'B', 0x80, 0xFF, ' '};
    // Read as a little-endian float, bytes 13 to 16 are 0xFF804241: the exponent is all ones and
    // the mantissa is not zero, so it is not a number. The text must therefore never pass through
    // a check or conversion meant for the scale.
    std::copy(text.begin(), text.end(), r.begin() + 13);
    r[18] = 7 << 3;
    r[41] = 8;
    analog_input a(at::cur, false);
    // The scale is set before unpacking to show what survives: the bottom stays 4, since the
    // record has no room for it, while the top becomes 0 from the zero bytes 19 and 20.
    a.set_sc(scale(4.f, 20.f));
    ASSERT_NO_THROW(a.unpack(r.data(), 45));
    ASSERT_TRUE(a.is_discrete());
    EXPECT_TRUE(a.sc() == scale(4.f, 0.f)) << "of the scale the record keeps only the upper half of the top";
    // Packing must give back the contact's text and flags, although the scale held in memory has a
    // valid bottom of 4.
    bytes const again = packed(a, 45);
    EXPECT_EQ(bytes(again.begin() + 13, again.begin() + 16), bytes(r.begin() + 13, r.begin() + 16));
    EXPECT_EQ(again[18], r[18]);
    EXPECT_EQ(bytes(again.begin() + 19, again.begin() + 21), bytes(r.begin() + 19, r.begin() + 21));
}

TEST(inputs53, pulse_record)
{
    pulse_input p;
    p.set_freq(12.34f);
    p.set_total(true);
    p.set_lim(500);
    p.set_clear_chan(341);
    p.set_filter(3);
    bytes const r = packed(p, 45);
    // The frequency is stored in hundredths, low byte first: 12.34 is 1234, or D2 04. The filter
    // time 3 is at byte 42, as in an analog record, and the set point 500 closes the record as F4
    // 01.
    EXPECT_EQ(bytes(r.begin() + 38, r.end()), (bytes{1, 0xD2, 0x04, 1, 3, 0xF4, 0x01}));
    pulse_input back;
    back.unpack(r.data(), 45);
    EXPECT_EQ(back.clear_chan(), 341u);
    EXPECT_TRUE(back == p);

    // The setter accepts the channel and packing refuses it, so a wrong reset channel is noticed
    // no earlier than validation or a write.
    p.set_clear_chan(200);
    EXPECT_THROW(packed(p, 45), exception) << "a reset channel that is not an output has no code";
}

TEST(inputs53, block_layout_splits_16_contacts)
{
    modif m;
    m.set_int_inps(0, in::dd16);
    m.set_ext_inps(0, ext::d1);
    m.set_ext_inps(5, ext::d1);
    korda53_2ln d;
    d.set_mod(m);
    // Positions 0, 4 and 9 get names and the discrete board at position 3 does not, which is why
    // its last record is expected to read as spaces.
    for (unsigned p : {0u, 4u, 9u})
        for (unsigned i = 0; i < d.inps()[p].size(); ++i)
            d.inps()[p][i].set_posit(L"N" + std::to_wstring(i));
    memory_controller c;
    c.set_dev(&d);
    d.inps().write(c);
    auto text_at = [&](unsigned addr) { return std::string(c.mem.begin() + addr, c.mem.begin() + addr + 3); };
    // Contacts 8 to 15 share the 45-byte slots of contacts 0 to 7, starting 19 bytes in: two
    // records of 19 take 38 bytes. Contact 15 is in slot 7, at 7 * 45 + 19 = 334.
    EXPECT_EQ(text_at(0 + 19), "N8 ");
    EXPECT_EQ(text_at(0 + 7 * 45 + 19), "N15");
    // A module of twelve in such a block fills the second half of its first four slots. Contact 11
    // is at 1080 + 3 * 45 + 19 = 1234.
    for (unsigned i = 8; i < 12; ++i)
        EXPECT_EQ(text_at(1080 + (i - 8) * 45 + 19), "N" + std::to_string(i) + (i < 10 ? " " : ""));
    // A block for contacts alone has its 19-byte records one after another, so contact 11 starts
    // 209 bytes in and the block takes 12 * 19 = 228 bytes.
    EXPECT_EQ(text_at(3032 + 11 * 19), "N11");
    EXPECT_EQ(text_at(2880 + 7 * 19), "   ");

    std::vector<std::string> writes;
    for (auto const& s : c.log)
        writes.push_back(s);
    // Modules are written in order of position, not of address: position 3 at 2880 comes before
    // position 4 at 1080. Positions with nothing fitted cause no write.
    EXPECT_EQ(writes, (std::vector<std::string>{"write 0 360", "write 360 360", "write 720 360", "write 2880 152",
                                                "write 1080 360", "write 3032 228"}));
}

TEST(inputs53, analog_kinds_are_refused_where_only_contact_records_fit)
{
    modif m;
    // Extension index 6 is position 10, in the range whose blocks have 19-byte records, too short
    // for the 45 bytes of an analog input.
    m.set_ext_inps(6, ext::p2);
    korda53_2ln d;
    EXPECT_THROW(d.set_mod(m), input_module::discrete_only_position);

    s11n::storage node(nullptr, L"module");
    node.put(L"type", L"2");
    // Loading a document meets the same limit by another path: the module already knows its
    // position, so the refusal arrives as a load error.
    input_module mod(10);
    EXPECT_THROW(mod.load(node), unit::load_error);
}

// A kind set on its own, as a field of the document set directly does, leaves sixteen contacts in a
// block that no longer splits them: the block holds eight records.
TEST(inputs53, a_module_whose_block_cannot_hold_its_inputs_is_refused_and_never_packed_past_it)
{
    modif m;
    m.set_int_inps(0, in::dd16);
    korda53_2ln d;
    d.set_mod(m);
    input_module& mod = d.inps()[0];
    ASSERT_EQ(mod.size(), 16u);
    // The first field view is the module's kind. Setting it through the view changes the kind and
    // does not rebuild the inputs, as the two assertions below confirm.
    input_module::field_views().front().set_number(mod, 0);
    ASSERT_NE(mod.int_type(), input_module_kind(in::dd16));
    ASSERT_EQ(mod.size(), 16u);

    unit::validator v(d);
    d.inps().validate(v);
    std::vector<std::wstring> errors;
    for (auto const& r : v)
        if (r.type() == unit::validator::record::error)
            errors.push_back(r.descr());
    // There is one error for the module, naming the first input that does not fit: the ninth,
    // after eight records.
    EXPECT_EQ(errors, std::vector<std::wstring>{L"Входной модуль 01: запись входа 9 не помещается в блок модуля"});

    memory_controller c;
    c.set_dev(&d);
    EXPECT_ANY_THROW(d.inps().write(c));
    // The refusal has to come before the first write, so that the controller is not left with part
    // of a configuration.
    EXPECT_TRUE(c.log.empty());
}

TEST(inputs53, modbus_entries_follow_the_firmware)
{
    struct {
        firmware_version ver;
        unsigned position;
        // The start of the table depends on the firmware and an entry takes 4 bytes. Entries are
        // counted over the extension positions: eight for each of 4 to 8, then twelve for each
        // later one. Position 9 starts at 5 * 8 = 40 and position 14 at 40 + 5 * 12 = 100.
        unsigned addr;
        bool new_format;
    } const cases[] = {
        {::korda53_2ln::firmware::v1_02, 4, 116329, false},
        {::korda53_2ln::firmware::v1_06, 9, 116329 + 4 * 40, true},
        {::korda53_2ln::firmware::v1_07, 8, 116425 + 4 * 32, true},
        {::korda53_2ln::firmware::v1_11, 14, 116461 + 4 * 100, true},
    };
    for (auto const& c : cases) {
        modif m;
        m.set_ver(c.ver);
        m.set_ext_modbus(true);
        korda53_2ln d;
        d.set_mod(m);
        input& x = d.inps()[c.position][0];
        x.modbus()->set_net_type(modbus_chan::ethernet);
        x.modbus()->set_net_link(5);
        x.modbus()->set_addr(0x1234);
        memory_controller ctl;
        ctl.set_dev(&d);
        d.inps()[c.position].write(ctl);
        // Writing one module makes two writes: the block of records first, then the module's run
        // of Modbus entries.
        ASSERT_EQ(ctl.log.size(), 2u);
        EXPECT_EQ(ctl.log[1], "write " + std::to_string(c.addr) + " " + std::to_string(4 * d.inps()[c.position].size()))
            << c.ver.str();
        unsigned char const flags = ctl.mem[c.addr + 1];
        EXPECT_EQ(ctl.mem[c.addr], 5);
        EXPECT_EQ(bool(flags & 0x80), c.new_format) << c.ver.str();
        // The register address is stored low byte first, so 0x1234 puts 0x34 in the third byte of
        // the entry.
        EXPECT_EQ(ctl.mem[c.addr + 2], 0x34);
    }
}

TEST(inputs53, modbus_entry_bytes)
{
    using sp = modbus_addr_space_definition;
    using bo = protocol_byteorder_definition;
    struct {
        bool dsc, new_format;
        modbus_chan::net_type_t net;
        sp::value_type space;
        bo::value_type order;
        bytes entry;
        modbus_chan::net_type_t net_back;
        bo::value_type order_back;
        // Zero means that the entry is Ethernet and the link number 4 is to be compared instead of
        // an address.
        unsigned addr_back;
    } const cases[] = {
        {true, true, modbus_chan::rs485, sp::inputs, bo::le, {9, 1, 0x10, 0}, modbus_chan::rs485, bo::le, 10},
        {false,
         true,
         modbus_chan::rs485,
         sp::input_regs,
         bo::be2,
         {9, 1 | 3 << 3, 0x10, 0},
         modbus_chan::rs485,
         bo::be2,
         10},
        {false,
         true,
         modbus_chan::ethernet,
         sp::holding,
         bo::be,
         {4, 0x80 | 1 << 3, 0x10, 0},
         modbus_chan::ethernet,
         bo::be,
         0},
        {false, false, modbus_chan::ethernet, sp::holding, bo::le2, {4, 0x80, 0x10, 0}, modbus_chan::rs485, bo::be, 5},
    };
    for (auto const& c : cases) {
        modbus_chan m(c.dsc);
        m.set_net_type(c.net);
        // Both the RS-485 address and the Ethernet link are set, and the network type picks which
        // goes in the first byte: address 10 is stored as 9, link 4 as 4.
        m.set_net_addr(10);
        m.set_net_link(4);
        m.set_addr_space(c.space);
        m.set_byteorder(c.order);
        m.set_addr(0x10);
        bytes r(4, 0);
        m.pack(r.data(), 4, c.new_format);
        EXPECT_EQ(r, c.entry);
        modbus_chan back(c.dsc);
        back.unpack(r.data(), 4, c.new_format);
        // The old format gives back neither the network type nor the byte order. The last row
        // therefore reads as RS-485 with the default order, and its first byte 4 becomes address
        // 5.
        EXPECT_EQ(back.net_type(), c.net_back);
        EXPECT_EQ(back.addr_space(), c.space);
        EXPECT_EQ(back.byteorder(), c.order_back);
        EXPECT_EQ(back.net_type() == modbus_chan::rs485 ? back.net_addr() : back.net_link(),
                  c.addr_back ? c.addr_back : 4u);
    }
}

// A Modbus group is one of the value's kind: a fresh input starts in its kind's first group and
// verifies after a write, one of the other kind is a validation error, and a document that holds one
// opens with the group the controller polls.
TEST(inputs53, modbus_groups_follow_the_kind_of_value)
{
    using sp = modbus_addr_space_definition;
    modif m;
    m.set_ext_inps(0, ext::p2);
    m.set_ext_inps(5, ext::d1);
    m.set_ext_modbus(true);
    korda53_2ln d;
    d.set_mod(m);
    input& an = d.inps()[4][0];
    input& dsc = d.inps()[9][0];
    ASSERT_TRUE(an.modbus() && !an.modbus()->is_dsc());
    ASSERT_TRUE(dsc.modbus() && dsc.modbus()->is_dsc());
    EXPECT_EQ(an.modbus()->addr_space(), sp::holding);
    EXPECT_EQ(dsc.modbus()->addr_space(), sp::coils);
    // Modbus inputs start switched off, and verification skips an input that is off on both sides.
    // Without these two lines the check after the write would compare nothing.
    an.set_enabled(true);
    dsc.set_enabled(true);
    memory_controller c;
    c.set_dev(&d);
    d.inps().write(c);
    EXPECT_NO_THROW(d.inps().verify(c));

    struct {
        input* in;
        sp::value_type space;
        // The group after reopening: coils and holding registers replace each other, and so do
        // discrete inputs and input registers, according to the kind of value. A group that
        // already fits is kept.
        sp::value_type opened;
        std::wstring error;
    } const cases[] = {
        {&an, sp::coils, sp::holding, L"Значение поля \"Группа\" аналогового входа должно быть 0x3 или 0x4"},
        {&an, sp::inputs, sp::input_regs, L"Значение поля \"Группа\" аналогового входа должно быть 0x3 или 0x4"},
        {&an, sp::input_regs, sp::input_regs, L""},
        {&dsc, sp::holding, sp::coils, L"Значение поля \"Группа\" дискретного входа должно быть 0x1 или 0x2"},
        {&dsc, sp::input_regs, sp::inputs, L"Значение поля \"Группа\" дискретного входа должно быть 0x1 или 0x2"},
        {&dsc, sp::inputs, sp::inputs, L""},
    };
    for (auto const& k : cases) {
        k.in->modbus()->set_addr_space(k.space);
        unit::validator v(d);
        k.in->validate(v);
        std::wstring got;
        // Only errors with the group's own cause are taken, so other remarks about the input do
        // not matter. An accepted group leaves the string empty.
        for (auto const& r : v)
            if (r.cause() == input::SPACE_CAUSE && r.type() == unit::validator::record::error)
                got = r.descr();
        EXPECT_EQ(got, k.error) << int(k.space);
        s11n::storage node(nullptr, L"inputs");
        d.inps().save(node);
        korda53_2ln back;
        // The modules must be built from the same modification before loading, or the inputs would
        // have no Modbus address to load into.
        back.set_mod(m);
        back.inps().load(node);
        EXPECT_EQ(back.inps()[k.in->mod_num()][0].modbus()->addr_space(), k.opened) << int(k.space);
    }
}

// A configuration assigned over another keeps its modules polled over Modbus: their entries are written
// and the original verifies against the copy's write.
TEST(inputs53, an_assigned_configuration_keeps_its_modbus_service)
{
    modif m;
    m.set_ext_inps(0, ext::p2);
    m.set_ext_inps(5, ext::d1);
    m.set_ext_modbus(true);
    korda53_2ln d;
    d.set_mod(m);
    for (unsigned p : {4u, 9u}) {
        d.inps()[p][0].set_enabled(true);
        // The two modules get different addresses, 104 and 109, so entries lost or swapped by the
        // assignment would show in verification.
        d.inps()[p][0].modbus()->set_addr(uint16_t(100 + p));
    }
    korda53_2ln copy;
    copy = d;
    for (unsigned p : {4u, 9u})
        EXPECT_TRUE(copy.inps()[p].is_ext_modbus()) << p;
    memory_controller c;
    c.set_dev(&copy);
    copy.inps().write(c);
    // The memory keeps what the copy wrote while the device is switched to the original, so
    // verification compares the two configurations.
    c.set_dev(&d);
    EXPECT_NO_THROW(d.inps().verify(c));
}

TEST(inputs53, validation_texts_and_causes)
{
    korda53_2ln d;
    modif m;
    m.set_int_inps(1, in::pulse8);
    m.set_int_inps(2, in::dd16);
    d.set_mod(m);
    auto& a = dynamic_cast<analog_input&>(d.inps()[0][0]);
    a.set_type(at::tp);
    a.set_tp_calibr(tp_calibr_definition::K);
    // One value brings two messages: -300 is below absolute zero, an error, and below the
    // calibration range, a warning. The top of 1300 lies exactly on the range limit and is
    // accepted.
    a.set_sc(scale(-300.f, 1300.f));
    a.set_lim(limit_definition::L, limit(true, 10.f));
    // H is not set between them, so HH is compared with L, the nearest set point in use below it.
    a.set_lim(limit_definition::HH, limit(true, 5.f));
    a.set_m(120);
    a.set_filter(30);
    a.set_hyster(true);
    a.set_hyster_value(6.f);
    auto& p = dynamic_cast<pulse_input&>(d.inps()[1][0]);
    p.set_freq(0.f);
    p.set_total(true);
    p.set_lim(0);
    p.set_filter(40);
    // Channel 1 is input 01.01, and a forced reset has to name an output.
    p.set_clear_chan(1);
    dynamic_cast<discrete_input&>(d.inps()[2][3]).set_moto(true);
    // One input of the device may count motor hours. The later one gets the error, and its text
    // names the earlier.
    dynamic_cast<discrete_input&>(d.inps()[2][9]).set_moto(true);
    auto& off = dynamic_cast<analog_input&>(d.inps()[0][1]);
    off.set_enabled(false);
    // The scale is upside down, but the input is switched off, so no message is expected for it.
    off.set_sc(scale(5.f, 1.f));

    unit::validator v(d);
    d.inps().validate(v);
    std::vector<std::wstring> got;
    // A line joins the severity, the cause number, the name of the source and the text. The whole
    // list is compared, so a change in the order of the checks fails the test too.
    for (auto const& r : v)
        got.push_back((r.type() == unit::validator::record::error ? L"E" : L"W") + std::to_wstring(r.cause()) + L" "
                      + r.source()->name() + L": " + r.descr());
    std::vector<std::wstring> const expected{
        L"E6 Вход 01.01: Уставка HH должна быть больше уставки L",
        L"E8 Вход 01.01: Поправочный коэффициент m должен быть в диапазоне [-99 .. +99]",
        L"E1 Вход 01.01: Значение нижнего предела шкалы должно быть больше -273,15 (абсолютный нуль температуры)",
        L"E10 Вход 01.01: Время фильтрации должно быть в диапазоне [1 .. 25]",
        L"E13 Вход 01.01: Значение гистерезиса должно быть в диапазоне [0 .. 5]",
        L"W1 Вход 01.01: Нижний предел шкалы должен быть в пределах градуировки [-150 .. 1300]",
        L"E8 Вход 02.01: Значение частоты должно быть в диапазоне [0,01 .. 99,99]",
        L"W9 Вход 02.01: Значение уставки должно быть в диапазоне [1 .. 65535]",
        L"E10 Вход 02.01: Время фильтрации должно быть в диапазоне [1 .. 25]",
        L"E11 Вход 02.01: Принудительный сброс: Вход 01.01 не является выходом",
        L"E1 Вход 03.10: Счетчик моточасов уже задан для канала Вход 03.04",
    };
    EXPECT_EQ(got, expected);
}

TEST(inputs53, storage_round_trip_and_load_rules)
{
    korda53_2ln d;
    modif m;
    m.set_int_inps(1, in::pulse8);
    m.set_int_inps(2, in::cur9n);
    m.set_ext_inps(0, ext::dt6);
    d.set_mod(m);
    auto& a = dynamic_cast<analog_input&>(d.inps()[2][0]);
    a.set_curr_calibr(curr_calibr_definition::m4_20);
    a.set_oversize(scale(0.5f, 1.f));
    a.set_alarm(true);
    a.set_dsc(std::make_unique<discrete_input>());
    a.dsc()->set_limit_val(L"OK");
    dynamic_cast<pulse_input&>(d.inps()[1][4]).set_freq(3.25f);
    dynamic_cast<discrete_input&>(d.inps()[4][7]).set_butt(5);

    s11n::storage node(nullptr, L"inputs");
    d.inps().save(node);
    input_modules back;
    // init() builds the modules that load() then fills. The modification itself is not among what
    // inps().save() stores.
    back.init(m);
    back.load(node);
    EXPECT_TRUE(back == d.inps());
    ASSERT_TRUE(dynamic_cast<analog_input&>(back[2][0]).dsc());
    EXPECT_EQ(dynamic_cast<analog_input&>(back[2][0]).dsc()->limit_val(), L"OK");
    // The contact created by loading must get the module number of the input that owns it, here
    // position 2.
    EXPECT_EQ(dynamic_cast<analog_input&>(back[2][0]).dsc()->mod_num(), 2u);

    s11n::storage no_alarm(nullptr, L"input");
    // The node has "enabled" but no alarm, and an input without its alarm key is refused instead
    // of getting a default.
    no_alarm.put(L"enabled", true);
    discrete_input x;
    EXPECT_THROW(x.load(no_alarm), unit::load_error);

    s11n::storage few(nullptr, L"inputs");
    few.put_child(L"module").put(L"type", L"2");
    // The node has one child, so it reaches module 0 alone. Module 1 keeps the pulse inputs from
    // the earlier load.
    back.load(few);
    EXPECT_EQ(back[0].int_type(), in::tc8);
    EXPECT_EQ(signature(back[1]), repeat("P", 8)) << "modules without a child stay as they were";
}

// «Квадратичная шкала» ticked on a voltage input: a change the document compares, saves and
// reopens, written in bit 0 of byte 41 and verified; a controller holding it reads into a document
// that reopens the same. A voltage input saved without the key reopens unticked, as before.
TEST(inputs53, a_voltage_inputs_square_scale_is_compared_saved_and_written)
{
    korda53_2ln d;
    modif m;
    m.set_int_inps(0, in::cur9n);
    d.set_mod(m);
    auto volt = [](korda53_2ln& k) -> analog_input& { return dynamic_cast<analog_input&>(k.inps()[0][0]); };
    // Verification skips inputs that are off on both sides, so the input must be in use for the
    // later mismatch with plain to be found.
    volt(d).set_enabled(true);
    volt(d).set_type(at::vlt);
    // The copy is taken after the type is set and before the tick, so the square scale is the sole
    // difference between plain and d.
    korda53_2ln const plain = d;
    volt(d).set_square(true);
    EXPECT_FALSE(d.inps() == plain.inps());

    std::string const text = sim::document(d);
    korda53_2ln back;
    sim::load_document(back, text);
    EXPECT_TRUE(volt(back).is_square());
    EXPECT_TRUE(back.inps() == d.inps());
    EXPECT_EQ(sim::document(plain).size(), text.size() - std::string(" square=\"1\"").size())
        << "no key for a voltage input left unticked";
    std::string without = text;
    without.erase(without.find(" square=\"1\""), std::string(" square=\"1\"").size());
    // The document goes into the object that already has the scale ticked, so a missing key must
    // clear the value and not merely leave it alone.
    sim::load_document(back, without);
    EXPECT_FALSE(volt(back).is_square());

    sim::memory_controller c(d.mod().raw(true));
    d.write(c);
    EXPECT_NO_THROW(d.verify(c));
    EXPECT_THROW(plain.verify(c), unit::verify_error);
    korda53_2ln read;
    read.read(c);
    EXPECT_TRUE(volt(read).is_square());
    korda53_2ln reopened;
    // Saving what was read and opening it again must not lose the tick, so the key has to be
    // written for a value that came from a controller as well.
    sim::load_document(reopened, sim::document(read));
    EXPECT_TRUE(reopened.inps() == read.inps());
}

TEST(inputs53, verification_skips_inputs_disabled_on_both_sides)
{
    korda53_2ln d;
    memory_controller c;
    c.set_dev(&d);
    auto& a = d.inps()[0][3];
    a.set_enabled(false);
    d.inps().write(c);
    // The name now differs from the written record, but the input is off in the document and in
    // the controller, so the difference is ignored.
    a.set_posit(L"иное");
    EXPECT_NO_THROW(d.inps().verify(c));
    // Being in use on one side is enough for the input to be compared again.
    a.set_enabled(true);
    try {
        d.inps().verify(c);
        FAIL() << "no difference found";
    } catch (unit::verify_error const& e) {
        // The message must name the input from one: module 0, index 3 is "01.04".
        EXPECT_NE(std::string(e.what()).find("Вход 01.04 не совпадает"), std::string::npos) << e.what();
    }
}

// An input out of use whose record was never written holds FF FF FF FF in its set point: the
// read keeps it, validation warns, and the write gives the same bytes back.
TEST(inputs53, an_unwritten_set_point_of_an_input_out_of_use_is_kept)
{
    korda53_2ln d = rich_config();
    auto* a = dynamic_cast<analog_input*>(&d.inps()[0][0]);
    ASSERT_TRUE(a);
    a->set_enabled(false);
    // The set point is switched off but has a value of its own. The helper below receives the same
    // 1234.5, so the two numbers must be changed together.
    a->set_lim(limit_definition::LL, limit(false, 1234.5f));
    test_doubles::check_unwritten_real(d, 1234.5f, "0 3 Значение поля \"Уставка LL\" не является числом",
                                       [&] { return sim::memory_controller(d.mod().raw(true)); });
}

} // namespace inputs_test
} // namespace k53_test
