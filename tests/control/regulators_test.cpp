/*
 * Follows the settings of two regulator loops through each form they take: packed records in
 * device memory, documents in storage, and the lists of problems found by validation. The record
 * tests set fields, write them through an exchange, check bytes at fixed offsets and read them
 * into a fresh list. Verification compares that memory with a list changed after the write.
 * Equality, loading and validation need no device memory; they depend on the scheme, the output
 * kind and, in places, the firmware version. The first loop's record is longer, and the second
 * loop doubles as the outer or direct part of the first.
 */
#include "korda46t/profile.hpp"
#include "fixture.hpp"

#include <gtest/gtest.h>

namespace regulators_test {

using namespace fixture;
using type = unit::validator::record::type_t;

TEST(regulator_record, layout_of_both_loops)
{
    exchange x;
    // The version has to be fixed before writing, because the record addresses depend on it.
    x.d.ver = ::korda46t::v1_3;
    regulator& a = x.d.regs_[0];
    a.set_enabled(true);
    a.set_schema(schema_type_definition::ratio);
    a.set_ratio_chan(77);
    a.set_task_chan(5);
    a.set_out_type(regulator_out_type_definition::rim);
    // Discrete outputs are numbered from 54 and the record keeps the number above that: 57, 58 and
    // 59 go as 3, 4 and 5 into bytes 71 to 73.
    a.set_out1(54 + 3);
    a.set_out2(54 + 4);
    a.set_stop_chan(54 + 5);
    a.set_hand_chan(31);
    a.set_alg(regulator_alg_definition::sa2);
    a.set_stopt(0.7f);
    a.set_chan_color(5);
    a.set_hand_prec(regulator_value_definition::p1);
    a.set_val_control(valve_control_definition::automatic);
    a.set_restore_auto(false);
    a.set_save_task(true);
    // Wider than the one byte the record has for it, on purpose. The word at 50 is expected to
    // hold 0xFF.
    a.set_lim1(0x1FF);
    regulator::alg_coeff_group g;
    g.q = 1.5f;
    g.ray_plus = 300;
    a.set_alg_coeff(g);
    regulator& b = x.d.regs_[1];
    // Both a direct channel and a task channel are given to the second loop. Its record has one
    // word for them, and the direct channel wins even though the scheme is a program.
    b.set_ratio_dir_chan(9);
    b.set_schema(schema_type_definition::prog);
    b.set_task_chan(10);
    x.d.regs_.write(x.m);

    ASSERT_EQ(x.m.writes.size(), 2u);
    // Each write is an address and a length. The second record lies directly below the first:
    // 124596 - 88 is 124508.
    EXPECT_EQ(x.m.writes[0], (std::pair<unsigned, unsigned>{124596, 108}));
    EXPECT_EQ(x.m.writes[1], (std::pair<unsigned, unsigned>{124508, 88}));
    auto const r = x.m.bytes(124596, 108);
    EXPECT_EQ(unpack_float(r.data() + 0), 1.f);
    EXPECT_EQ(unpack_float(r.data() + 16), 10.f);
    EXPECT_EQ(unpack_float(r.data() + 32), 10.f);
    EXPECT_EQ(unpack_u16(r.data() + 48), 77u);
    EXPECT_EQ(unpack_u16(r.data() + 50), 0xFFu);
    // Some traced values: the stop time 0.7 goes as tenths, 7, at 67; hand channel 31 goes as 30
    // at 68, counted from zero; 300 is 1 * 256 + 44, stored low byte first at 100 and 101.
    struct {
        unsigned offset, value;
    } const bytes[] = {
        {58, 3},   {59, 0x05}, {60, 0x93}, {61, 0x18}, {65, 100}, {66, 0}, {67, 7},   {68, 30},
        {70, 100}, {71, 3},    {72, 4},    {73, 5},    {74, 1},   {75, 5}, {100, 44}, {101, 1},
    };
    for (auto const& f : bytes)
        EXPECT_EQ(r[f.offset], f.value) << f.offset;
    // The coefficient q sits at offset 88, just past the end of the second loop's 88 byte record,
    // so that loop has no place for it.
    EXPECT_EQ(unpack_float(r.data() + 88), 1.5f);

    auto const s = x.m.bytes(124508, 88);
    EXPECT_EQ(unpack_u16(s.data() + 48), 9u) << "the second loop always carries its direct channel";
    // Both records are packed through one buffer, and the second loop leaves the top two bits of
    // byte 60 as the first loop set them. Reading ignores them for the second loop, which is why
    // its algorithm comes back as none further down.
    EXPECT_EQ(s[60] >> 6, 2) << "the first loop's algorithm stays in the shared buffer";
    EXPECT_EQ(s[75], 2);

    // A fresh list, so that what is compared below comes from the record or from the defaults, not
    // from the loops that were written.
    regulator_list back;
    back.read(x.m);
    EXPECT_EQ(back[0].stopt().value(), 0.7f);
    EXPECT_EQ(back[0].out1(), 57u);
    EXPECT_EQ(back[0].hand_chan(), 31u);
    EXPECT_EQ(back[0].alg().value(), regulator_alg_definition::sa2);
    EXPECT_EQ(back[1].alg().value(), regulator_alg_definition::none) << "the second loop has no algorithm";
    EXPECT_EQ(back[1].ratio_dir_chan(), 9u);
    // The limit came back cut to its low byte, 0x1FF to 0xFF. The original has to be brought to
    // the same value before the two loops can compare equal.
    a.set_lim1(0xFF);
    EXPECT_TRUE(a.do_eq(back[0], &x.d));

    x.d.ver = ::korda46t::v1_4;
    x.d.regs_.write(x.m);
    // Writes keep adding up in the exchange, so this version's records are entries 2 and 3. Both
    // addresses are 16 higher than before.
    EXPECT_EQ(x.m.writes[2].first, 124612u);
    EXPECT_EQ(x.m.writes[3].first, 124524u);
}

// The one channel word at 48 and the output byte at 71 read back into the member each was packed
// from; the members the record has no place for keep what the reading loop holds.
// A current loop keeps no stop time in use, but its byte is written all the same: a time from a file
// past what the byte holds goes as the nearest it holds, and reads back as a loop equal to it.
TEST(regulator_record, a_stop_time_out_of_use_past_its_byte_goes_as_its_nearest)
{
    // The byte holds tenths of a second from 0 to 255. Both negative times go to 0, 25.5 is
    // exactly 255, and 300 would be 3000 and stops at 255.
    for (auto [stopt, byte] : {std::pair{-1.f, 0u}, {-0.04f, 0u}, {25.5f, 255u}, {300.f, 255u}}) {
        SCOPED_TRACE(stopt);
        exchange x;
        x.d.ver = ::korda46t::v1_3;
        regulator& a = x.d.regs_[0];
        a.set_enabled(true);
        a.set_out_type(regulator_out_type_definition::curr);
        a.set_stopt(stopt);
        x.d.regs_.write(x.m);
        EXPECT_EQ(x.m.bytes(124596, 108)[67], byte);
        regulator_list back;
        back.read(x.m);
        EXPECT_TRUE(a.do_eq(back[0], &x.d));
    }
}

TEST(regulator_record, the_channel_word_and_the_output_byte_read_back_into_their_own_members)
{
    using S = schema_type_definition;
    using O = regulator_out_type_definition;
    // The scheme and output kind select which member is packed. The numbers after them are what a
    // fresh loop holds after reading: 12 in the selected channel, and the defaults 0, 0, 1 and 1
    // in the others.
    struct row {
        char const* name;
        unsigned loop;
        S::value_type schema;
        O::value_type out_type;
        unsigned task, ratio, dir, ref, out, out1; // read back
    } const rows[] = {
        {"first loop, simple: the task channel", 0, S::simple, O::curr, 12, 0, 1, 1, 3, 0},
        {"first loop, ratio: variable 2", 0, S::ratio, O::pwm, 0, 12, 1, 1, 54 + 3, 0},
        {"first loop, indirect: the indirect channel", 0, S::indirect, O::rim, 0, 0, 1, 12, 0, 54 + 3},
        {"second loop: the direct channel", 1, S::prog, O::curr, 0, 0, 12, 1, 3, 0},
    };
    for (row const& r : rows) {
        SCOPED_TRACE(r.name);
        regulator_list list;
        // Loops are taken out of a list because their place in it decides whether the first or the
        // second record layout applies.
        regulator& g = list[r.loop];
        g.set_schema(r.schema);
        g.set_out_type(r.out_type);
        // All four channels get the same number, so the word at 48 is 12 in every row. What tells
        // the rows apart is the member it returns to.
        g.set_task_chan(12);
        g.set_ratio_chan(12);
        g.set_ratio_dir_chan(12);
        g.set_ratio_ref_chan(12);
        // A current output is stored as it is and the others less 54, so both 3 and 57 give byte
        // 3. The output kind is needed to turn that byte back into the right number.
        g.set_out(r.out_type == O::curr ? 3 : 54 + 3);
        g.set_out1(54 + 3);
        unsigned const size = r.loop == 0 ? 108 : 88;
        std::vector<unsigned char> bytes(size, 0);
        g.pack(bytes.data(), size);
        EXPECT_EQ(unpack_u16(bytes.data() + 48), 12u);
        EXPECT_EQ(bytes[71], 3u);
        regulator_list fresh;
        regulator& back = fresh[r.loop];
        back.unpack(bytes.data(), size);
        EXPECT_EQ(back.task_chan(), r.task);
        EXPECT_EQ(back.ratio_chan(), r.ratio);
        EXPECT_EQ(back.ratio_dir_chan(), r.dir);
        EXPECT_EQ(back.ratio_ref_chan(), r.ref);
        EXPECT_EQ(back.out(), r.out);
        EXPECT_EQ(back.out1(), r.out1);
    }
}

// Bytes that name no known entry must not fail the read. Each such field falls back to a usable
// entry, so a record with foreign contents still gives a complete loop.
TEST(regulator_record, unknown_values_read_as_first_entries)
{
    std::vector<unsigned char> r(108, 0);
    r[59] = 0x06;
    r[60] = 0x1F;
    r[66] = 40;
    r[71] = 9;
    regulator_list list;
    list[0].unpack(r.data(), 108);
    EXPECT_EQ(list[0].out_type().value(), regulator_out_type_definition::curr);
    EXPECT_EQ(list[0].hand_prec().value(), regulator_value_definition::maxim);
    EXPECT_EQ(list[0].val_control().value(), valve_control_definition::manual);
    EXPECT_EQ(list[0].trend_period().value(), trend_period_definition::ms500);
    // The unknown output kind fell back to current, so byte 9 means output 9 and not 54 + 9 = 63.
    EXPECT_EQ(list[0].out(), 9u) << "a current output is stored as it is";
}

TEST(regulator_verify, rules)
{
    // Setup runs before the write and change after it, so the device holds the state before the
    // change. A null error means the change must go unnoticed by verify. The lambdas capture
    // nothing, which lets them convert to plain function pointers.
    struct row {
        char const* what;
        void (*setup)(regulator_list&);
        void (*change)(regulator_list&);
        wchar_t const* error;
    };
    row const rows[] = {
        {"disabled loops", [](regulator_list&) {}, [](regulator_list& l) { l[1].set_Umin(5); }, nullptr},
        {"Umin of an unrestricted valve",
         [](regulator_list& l) {
             l[0].set_enabled(true);
             l[0].set_out_type(regulator_out_type_definition::rim);
             l[0].set_val_control(valve_control_definition::off);
         },
         [](regulator_list& l) { l[0].set_Umin(5); }, nullptr},
        {"outer loop of a cascade is compared even when disabled",
         [](regulator_list& l) {
             l[0].set_enabled(true);
             // The cascade puts the second loop to use as the outer loop, although it is not
             // enabled itself. A difference in it is reported under regulator 1.
             l[0].set_schema(schema_type_definition::cascad);
         },
         [](regulator_list& l) { l[1].set_Umax(50); },
         L"Регуляторы: ошибка верификации. Регулятор 1 внешний контур не совпадает"},
        {"first loop", [](regulator_list& l) { l[0].set_enabled(true); }, [](regulator_list& l) { l[0].set_Tf(3); },
         L"Регуляторы: ошибка верификации. Регулятор 1 не совпадает"},
        {"fields kept in files only", [](regulator_list& l) { l[0].set_enabled(true); },
         [](regulator_list& l) {
             regulator::alg_coeff_group g;
             // These two coefficients have no place in the record, unlike q and ray_plus, so the
             // device cannot contradict them.
             g.lim = 3;
             g.fnum = 2;
             l[0].set_alg_coeff(g);
         },
         nullptr},
        {"direct channel of an indirect first loop is the second loop's",
         [](regulator_list& l) {
             l[0].set_enabled(true);
             l[0].set_schema(schema_type_definition::indirect);
             // The first record has one channel word, and with the indirect scheme it carries this
             // channel. The direct channel changed below is therefore not in it.
             l[0].set_ratio_ref_chan(12);
         },
         [](regulator_list& l) { l[0].set_ratio_dir_chan(40); }, nullptr},
    };
    for (row const& r : rows) {
        exchange x;
        r.setup(x.d.regs_);
        x.d.regs_.write(x.m);
        r.change(x.d.regs_);
        if (!r.error) {
            EXPECT_NO_THROW(x.d.regs_.verify(x.m)) << r.what;
            continue;
        }
        try {
            x.d.regs_.verify(x.m);
            // Reached when verify did not throw although an error was expected.
            ADD_FAILURE() << r.what;
        } catch (unit::verify_error const& e) {
            // The exception carries UTF-8, so its text is widened before it is compared with the
            // wide literal.
            EXPECT_EQ(platform::sys::utf8_to_wide(e.what()), r.error) << r.what;
        }
    }
}

TEST(regulator_verify, colour_counts_from_firmware_1_05)
{
    exchange x;
    x.d.regs_[0].set_enabled(true);
    x.d.regs_.write(x.m);
    regulator_list back;
    back.read(x.m);
    // The colour was written with its default of 2, so 4 is a real difference. What varies below
    // is whether it counts.
    back[0].set_chan_color(4);
    x.d.ver = ::korda46t::v1_4;
    EXPECT_TRUE(x.d.regs_[0].do_eq(back[0], &x.d));
    x.d.ver = ::korda46t::v1_5;
    EXPECT_FALSE(x.d.regs_[0].do_eq(back[0], &x.d));
    // Without a device there is no firmware version to excuse the difference, so the document
    // comparison always sees the colour.
    EXPECT_FALSE(x.d.regs_[0] == back[0]);
}

// In documents a loop compares what its scheme and output kind use.
TEST(regulator_equality, documents_compare_what_the_scheme_and_output_use)
{
    using kind = regulator_out_type_definition;
    using scheme = schema_type_definition;
    // Setup shapes a default loop, change alters a copy of it, and equal says whether the two
    // still count as the same. A field that the chosen scheme or output kind leaves unused must
    // not make two documents differ.
    struct row {
        char const* what;
        void (*setup)(regulator&);
        void (*change)(regulator&);
        bool equal;
    };
    // Nothing to set: a new loop already has a current output and the simple scheme.
    auto const curr = [](regulator&) {};
    auto const pwm = [](regulator& r) { r.set_out_type(kind::pwm); };
    auto const rim = [](regulator& r) { r.set_out_type(kind::rim); };
    row const rows[] = {
        {"current output", curr, [](regulator& r) { r.set_out(3); }, false},
        {"current: drive outputs", curr, [](regulator& r) { r.set_out1(60); }, true},
        {"current: period", curr, [](regulator& r) { r.set_Fon(2); }, true},
        {"current: algorithm", curr, [](regulator& r) { r.set_alg(regulator_alg_definition::sa2); }, false},
        {"current: file-only coefficient", curr,
         [](regulator& r) {
             // Documents hold this coefficient, so it counts here, whereas a device check passes
             // over coefficients its record does not hold.
             auto g = r.alg_coeff();
             g.mperd = 4;
             r.set_alg_coeff(g);
         },
         false},
        {"pwm output", pwm, [](regulator& r) { r.set_out(60); }, false},
        {"pwm period", pwm, [](regulator& r) { r.set_Fon(2); }, false},
        {"pwm: stop time", pwm, [](regulator& r) { r.set_stopt(2); }, true},
        {"pwm: algorithm", pwm, [](regulator& r) { r.set_alg(regulator_alg_definition::sa2); }, true},
        {"valve: single output", rim, [](regulator& r) { r.set_out(60); }, true},
        {"valve: stop time", rim, [](regulator& r) { r.set_stopt(2); }, false},
        {"valve: position", rim, [](regulator& r) { r.set_pos_chan(7); }, false},
        {"valve: Umin", rim, [](regulator& r) { r.set_Umin(5); }, false},
        {"unrestricted valve: Umin",
         [](regulator& r) {
             r.set_out_type(kind::rim);
             // With the valve control off, the voltage limits are out of use and a changed Umax is
             // disregarded. The row before has the control at its default, and there Umin counts.
             r.set_val_control(valve_control_definition::off);
         },
         [](regulator& r) { r.set_Umax(50); }, true},
        {"task limits off", curr, [](regulator& r) { r.set_min_task(-5); }, true},
        {"task limits on", [](regulator& r) { r.set_restrict_task(true); }, [](regulator& r) { r.set_min_task(-5); },
         false},
        {"speed limit off", curr, [](regulator& r) { r.set_max_delta(5); }, true},
        {"speed limit on", [](regulator& r) { r.set_is_max_delta(true); }, [](regulator& r) { r.set_max_delta(5); },
         false},
        {"simple: task channel", curr, [](regulator& r) { r.set_task_chan(5); }, true},
        {"program: task channel", [](regulator& r) { r.set_schema(scheme::prog); },
         [](regulator& r) { r.set_task_chan(5); }, false},
        {"ratio: second variable", [](regulator& r) { r.set_schema(scheme::ratio); },
         [](regulator& r) { r.set_ratio_chan(5); }, false},
        {"ratio: direct channel", [](regulator& r) { r.set_schema(scheme::ratio); },
         [](regulator& r) { r.set_ratio_dir_chan(5); }, true},
        // The direct channel is the second loop's: the page sets it there, that loop's record keeps it.
        {"indirect: the first loop's direct channel", [](regulator& r) { r.set_schema(scheme::indirect); },
         [](regulator& r) { r.set_ratio_dir_chan(5); }, true},
        {"second loop: direct channel", [](regulator& r) { r.set_num(1); },
         [](regulator& r) { r.set_num(1), r.set_ratio_dir_chan(5); }, false},
        {"indirect: reference channel", [](regulator& r) { r.set_schema(scheme::indirect); },
         [](regulator& r) { r.set_ratio_ref_chan(5); }, false},
        {"coefficient within a step", curr,
         [](regulator& r) {
             auto g = r.cgroup(1);
             // Coefficients are compared with a tolerance, so a difference this small from
             // rounding does not mark a document as changed. The next row's change of Td does.
             g.Ti += 0.000001f;
             r.set_cgroup(1, g);
         },
         true},
        {"coefficient", curr,
         [](regulator& r) {
             auto g = r.cgroup(1);
             g.Td = 2;
             r.set_cgroup(1, g);
         },
         false},
        {"colour", curr, [](regulator& r) { r.set_chan_color(5); }, false},
        {"dead zone", curr, [](regulator& r) { r.set_dead_space(0.5f); }, false},
        {"restore", curr, [](regulator& r) { r.set_restore_auto(false); }, false},
    };
    for (row const& r : rows) {
        regulator a;
        r.setup(a);
        // Copied after setup, so the two loops differ by the change alone.
        regulator b = a;
        r.change(b);
        EXPECT_EQ(a == b, r.equal) << r.what;
        // Equality has to give the same answer from either side.
        EXPECT_EQ(b == a, r.equal) << r.what << " (reversed)";
    }
}

TEST(regulator_storage, defaults_round_trip_and_required_children)
{
    regulator_list list;
    s11n::storage node;
    list.save(node);
    // Both loops are saved even when neither is enabled, one child for each.
    ASSERT_EQ(node.size(), 2u);
    // The second child is inspected, so the defaults are shown to be written for the second loop
    // as well.
    s11n::storage const& second = *std::next(node.begin());
    std::wstring text;
    second.get(L"chan_color", text);
    EXPECT_EQ(text, L"2");
    second.get_child(L"pwm_params").get(L"stopt", text);
    EXPECT_EQ(text, L"0.1");
    second.get_child(L"pwm_params").get(L"Fon", text);
    EXPECT_EQ(text, L"10");
    second.get(L"ratio_rever", text);
    EXPECT_EQ(text, L"denom");
    second.get(L"max_delta", text);
    EXPECT_EQ(text, L"1");

    list[0].set_schema(schema_type_definition::indirect);
    list[0].set_out_type(regulator_out_type_definition::pwm);
    list[0].set_out(60);
    list[1].set_Tx(45);
    s11n::storage again;
    list.save(again);
    regulator_list back;
    back.load(again);
    // Both loops were altered first, so the comparison is against more than the defaults a fresh
    // list would already have.
    EXPECT_TRUE(back == list);

    // A document with one loop. Loading it fills the first and leaves the second as it was, which
    // the Tx of 12 set before loading proves.
    s11n::storage one;
    one.put_child(L"regulator").put(L"enabled", true);
    one.begin()->put_child(L"curr_params");
    one.begin()->put_child(L"pwm_params");
    back[1].set_Tx(12);
    back.load(one);
    EXPECT_TRUE(back[0].is_enabled());
    EXPECT_EQ(back[1].Tx(), 12u);

    s11n::storage broken;
    // The second required child is left out here, and loading must refuse the document instead of
    // falling back to defaults.
    broken.put_child(L"regulator").put_child(L"curr_params");
    EXPECT_THROW(back.load(broken), unit::load_error);

    s11n::storage caps;
    s11n::storage& r = caps.put_child(L"regulator");
    r.put_child(L"curr_params");
    r.put_child(L"pwm_params");
    // Names of entries are matched without regard to case, but otherwise exactly: the same word
    // with a trailing space is refused below.
    r.put(L"schema", L"SIMPLE", true);
    EXPECT_NO_THROW(back.load(caps));
    r.get_child(L"schema").set_value(L"simple ");
    EXPECT_THROW(back.load(caps), unit::load_error);
}

// Validation --------------------------------------------------------------------------------------

namespace {

// The device under validation with short names for its two loops. Both references point into the
// device, so it has to be declared before them.
struct regulator_check : ::testing::Test {
    dev d;
    regulator& first = d.regs_[0];
    regulator& second = d.regs_[1];
    // Validates both loops and returns the findings in the order they were made. Tests compare
    // whole lists, so the order and the absence of further records are checked too. A record is
    // its type, its text and the number of the field that caused it.
    std::vector<record> run() { return validate(d.regs_, d); }
};

} // namespace

TEST_F(regulator_check, disabled_loops_add_nothing)
{
    EXPECT_TRUE(run().empty());
}

TEST_F(regulator_check, unset_variable_is_the_only_record_of_a_plain_loop)
{
    first.set_enabled(true);
    first.set_out(5);
    // Field 2 is the variable. With a current output and default settings nothing else is
    // reported, which makes this the base for the other cases.
    EXPECT_EQ(run(), (std::vector<record>{{1, L"Переменная  не задана", 2}}));
}

TEST_F(regulator_check, outer_loop_records_point_at_the_first_loop)
{
    first.set_enabled(true);
    first.set_schema(schema_type_definition::cascad);
    first.set_out(5);
    first.set_chan(1);
    // The validator is used directly because the test also needs to know which object a record
    // points at, which the short record leaves out.
    unit::validator v(d);
    d.regs_.validate(v);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v.begin()->descr(), L"Переменная внешнего контура не задана");
    // 65538 is 65536 + 2: the number of the variable field, with 65536 added to mark the outer
    // loop. The source is the first loop although the channel is missing in the second.
    EXPECT_EQ(v.begin()->cause(), 65538);
    EXPECT_EQ(v.begin()->source(), &first);
}

TEST_F(regulator_check, external_variable_skips_outputs_and_coefficients)
{
    first.set_enabled(true);
    first.set_out_type(regulator_out_type_definition::pwm);
    // Channel 47 counts as an external variable. The zero Ko set below would be an error for an
    // ordinary loop, as the test of ranges shows, and here it must pass without a record.
    first.set_chan(47);
    regulator::coeff_group g;
    g.Ko = 0;
    first.set_cgroup(0, g);
    first.set_PVmin(100);
    EXPECT_TRUE(run().empty());
}

TEST_F(regulator_check, indirect_partner_checks_only_the_direct_channel)
{
    first.set_enabled(true);
    first.set_schema(schema_type_definition::indirect);
    first.set_out(5);
    first.set_chan(1);
    first.set_ratio_ref_chan(3);
    // The direct channel is stored in the second loop even though the first is the one using it.
    // The second stays disabled and is still looked at for this one channel.
    second.set_ratio_dir_chan(8);
    d.missing.insert(8);
    auto const r = run();
    ASSERT_FALSE(d.checks.empty());
    // The device notes each channel lookup. The last one must be for the direct channel, with the
    // first loop as its owner.
    EXPECT_EQ(d.checks.back().chan, 8);
    EXPECT_EQ(d.checks.back().cause, 36);
    EXPECT_EQ(d.checks.back().owner, &first);
    EXPECT_EQ(r, (std::vector<record>{{1, L"Канал прямого пересчета <нет 8>", 36}}));
}

// The output number as its byte holds it: a current output as it is, a PWM output above the
// first output. What passes reads back from the record; what does not is refused.
TEST_F(regulator_check, output_numbers_the_record_holds)
{
    using T = regulator_out_type_definition;
    // Builds the one record expected for a refused output; its field number is 0.
    auto range = [](unsigned out, wchar_t const* bounds) {
        return std::vector<record>{
            {1, L"Значение поля \"Выход\" (" + std::to_wstring(out) + L") должно быть в диапазоне " + bounds, 0}};
    };
    // A PWM output is kept less 54 in one byte, so 55 goes as 1 and 309 as 255. An output of 10
    // would be negative and 310 would need 256, so both are refused. Zero is accepted for both
    // kinds and must come back as 0, not as 54.
    struct {
        T::value_type kind;
        unsigned out;
        std::vector<record> records;
    } const cases[] = {
        {T::curr, 0, {}},
        {T::curr, 255, {}},
        {T::curr, 256, range(256, L"[0 .. 255]")},
        {T::curr, 309, range(309, L"[0 .. 255]")},
        {T::pwm, 0, {}},
        {T::pwm, 55, {}},
        {T::pwm, 309, {}},
        {T::pwm, 10, range(10, L"[55 .. 309]")},
        {T::pwm, 310, range(310, L"[55 .. 309]")},
    };
    for (auto const& c : cases) {
        // The loop is never enabled in this test, so the output number is checked even on a loop
        // that is out of use.
        first.set_out_type(c.kind);
        first.set_out(c.out);
        EXPECT_EQ(run(), c.records) << c.out;
        if (!c.records.empty())
            continue;
        unsigned char r[regulator::RECORD_SIZE] = {};
        first.pack(r, sizeof r);
        regulator back = first;
        // A value no record can give, so that the comparison fails if unpack leaves the output
        // untouched.
        back.set_out(7777);
        back.unpack(r, sizeof r);
        EXPECT_EQ(back.out(), c.out) << c.out;
    }
}

TEST_F(regulator_check, ranges_and_coefficients)
{
    first.set_enabled(true);
    first.set_out(5);
    first.set_chan(1);
    // Equal limits are wrong too: Umin has to be strictly below Umax.
    first.set_Umin(100);
    first.set_Umax(100);
    first.set_Tf(26);
    first.set_is_max_delta(true);
    // Six digits, one more than allowed.
    first.set_max_delta(100000);
    regulator::coeff_group g;
    g.Ko = 0;
    g.Ti = 0.05f;
    // Groups are counted from 0 in the code and from 1 in the messages, so this is group 2 there.
    // Ti of 0.05 lies below the lower bound of 0.1.
    first.set_cgroup(1, g);
    EXPECT_EQ(run(), (std::vector<record>{
                         {1, L"Umin должно быть меньше Umax ", 3},
                         {1, L"Время фильтрации  должно быть в диапазоне [0 .. 25]", 6},
                         {1, L"Максимальная скорость изменения за секунду число 100000 не должно превышать 5 цифр", 22},
                         {1, L"Группа коэффициентов 2 : Ко должно быть не равно нулю", 9},
                         {1, L"Группа коэффициентов 2: Ти должно быть в диапазоне [0,1 .. 999,9]", 13},
                     }));
}

TEST_F(regulator_check, variable_channel_kinds)
{
    first.set_enabled(true);
    first.set_out(5);
    first.set_chan(31);
    // Tables of the device are indexed from 0, so channel 31 is entry 30. Its scale of 0 to 10 has
    // a span of 10, which the dead zone of 11 exceeds.
    d.calc_types[30] = 1;
    d.scaled[30] = {0, 10};
    first.set_dead_space(11);
    EXPECT_EQ(run(),
              (std::vector<record>{
                  {1, L"Расчетный канал в переменной  должен быть вида \"Формула\"", 2},
                  {1, L"Значение Зоны нечувствительности  не должно превышать размах шкалы канала переменной.", 5},
              }));
    d.ver = ::korda46t::v1_2;
    EXPECT_EQ(run().size(), 1u) << "the dead zone is checked from firmware 1.03";
}

TEST_F(regulator_check, valve_drive)
{
    // The valve is left mostly unset to gather the records for absent fields in one list. The
    // travel time of 0 is reported twice, once for its range and once for being zero. One limit
    // switch without the other is also an error.
    first.set_enabled(true);
    first.set_chan(1);
    first.set_out_type(regulator_out_type_definition::rim);
    first.set_Tx(0);
    first.set_lim1(20);
    first.set_stopt(30);
    EXPECT_EQ(run(), (std::vector<record>{
                         {1, L"Время хода клапана должно быть в диапазоне [1 .. 255]", 32},
                         {1, L"Выход+ не задан", 25},
                         {1, L"Выход- не задан", 26},
                         {0, L"Нижний концевик не задан", 28},
                         {0, L"Положение клапана не задано", 29},
                         {1, L"Должны быть заданы оба концевика", 27},
                         {0, L"Не задан канал стопа", 30},
                         {1, L"T\u0445ода должно быть ненулевым", 32},
                         {1, L"Время стопа должно быть в диапазоне [0,1 .. 25,5]", 31},
                     }));

    // The gaps are now filled, but with values that clash: both outputs are 60, and the position
    // channel is the variable itself. The device entries describe that channel 1, at index 0, with
    // a scale of 0 to 50.
    first.set_Tx(30);
    first.set_out1(60);
    first.set_out2(60);
    first.set_stop_chan(61);
    first.set_lim2(21);
    first.set_pos_chan(1);
    first.set_stopt(1);
    d.analog_types[0] = 3;
    d.scaled[0] = {0, 50};
    d.curr_calibrs[0] = 1;
    auto const r = run();
    EXPECT_EQ(r, (std::vector<record>{
                     {0, L"В поле Положение клапана канал должен иметь шкалу 0-100", 29},
                     {0, L"В поле Положение клапана канал должен иметь градуировку 4-20 мА", 29},
                     {1, L"Каналы Выход+ и Выход- не должны совпадать", 25},
                     {1, L"Каналы Переменная и Положение клапана не должны совпадать", 2},
                 }));
    unsigned pwm_checks = 0;
    // Adds 1 for each lookup with the mask 255. Both outputs and the stop were unset in the first
    // run, so the three lookups stem from the second.
    for (auto const& c : d.checks)
        pwm_checks += c.mask == 255;
    EXPECT_EQ(pwm_checks, 3u) << "both outputs and the stop need PWM outputs";
}

// The record keeps a limit switch's channel in one byte: one past it is refused before it is
// looked up as a channel.
TEST_F(regulator_check, a_limit_switch_past_its_byte)
{
    first.set_enabled(true);
    first.set_chan(1);
    first.set_out_type(regulator_out_type_definition::rim);
    // The other switch is set, so that the missing partner is not what gets reported.
    first.set_lim2(21);
    // The first value past a byte, then two that turn negative when converted to a signed 32-bit
    // int, so a signed comparison with 255 alone would let them through.
    for (unsigned const lim : {0x100u, 2147483648u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(lim);
        first.set_lim1(lim);
        bool refused = false;
        // The outputs are still unset and bring records of their own, so the list is searched for
        // an error naming this switch instead of being compared whole.
        for (record const& r : run())
            refused = refused || (r.type == 1 && r.text.find(L"Концевик «больше»") != std::wstring::npos);
        EXPECT_TRUE(refused);
    }
}

} // namespace regulators_test
