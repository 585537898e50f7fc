// КОРДА-42 regulators: records of both firmware layouts, equality, documents and verification.
#include "helpers.hpp"

#include "model/fields/read_rule.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace k42_test {
namespace regulators_test {

using ::kit::pack_float;
using ::kit::real;
using ::kit::unpack_float;

namespace {

// One record of loop `number` packed in the later layout.
bytes packed(regulator const& r, bool older = false)
{
    // The fill value 0xEE makes a byte that pack leaves unwritten stand out from a written zero.
    // The size depends on the loop as well as the layout: 92 bytes for loops 1 and 2 and 71 for
    // loops 3 and 4 in the later layout, 83 and 62 in the first.
    bytes b(regulator::record_size(r.num(), older), 0xEE);
    r.pack(b.data(), older);
    return b;
}

} // namespace

TEST(regulators42, blocks_of_both_layouts)
{
    // The loops go out as two blocks of two records, loops 1 and 2 first. In memory the other
    // block lies lower and the two touch: 2770 + 124 = 2894 in the first layout and 2770 + 142 =
    // 2912 in the later one. A changed record size therefore moves the inner block too.
    struct {
        version ver;
        std::vector<std::string> writes;
        // These are the addresses of the first record in each block, loops 1 and 3. A flags_at of
        // 0 stands for a layout without the flags byte.
        unsigned inner, outer, flags_at;
    } const cases[] = {
        {::korda42ntm::v1_0, {"write 2894 166", "write 2770 124"}, 2894, 2770, 0},
        {::korda42ntm::v1_1, {"write 2912 184", "write 2770 142"}, 2912, 2770, 70},
        {::korda42ntm::v1_2, {"write 2912 184", "write 2770 142"}, 2912, 2770, 70},
    };
    for (auto const& c : cases) {
        korda42ntm d = with_version(c.ver);
        memory_controller ctl;
        ctl.set_dev(&d);
        d.regs().write(ctl);
        EXPECT_EQ(ctl.log, c.writes) << c.ver.str();
        for (unsigned at : {c.inner, c.outer}) {
            // In the first layout the record of loop 3 is 62 bytes long, so these 71 bytes run on
            // into loop 4. Nothing past byte 61 is checked there, because flags_at is 0.
            bytes const rec = mem(ctl, at, 71);
            EXPECT_EQ(rec[0], 0xA0) << "restore_auto and an opening valve";
            EXPECT_EQ(rec[53], 1) << "stop time 0.1 s";
            // The travel time is stored less one, so the byte covers 1 to 256 seconds: 5 becomes 4
            // here, and 256 becomes 255 in record_fields.
            EXPECT_EQ(rec[54], 4) << "travel 5 s";
            EXPECT_EQ(rec[61], 0);
            if (c.flags_at) {
                EXPECT_EQ(rec[c.flags_at], 0x08) << "ratio 1 / 2";
            }
        }
        ctl.log.clear();
        regulator_list back(ntm);
        // This value shows whether the read touches the limits: the later layout overwrites it
        // with 0, and the first leaves the 7 in place.
        back[3].set_min_task(7.f);
        back.read(ctl);
        // Cutting the six characters of "write " leaves the address and length, so reads have to
        // repeat the blocks of the writes in the same order.
        EXPECT_EQ(ctl.log,
                  (std::vector<std::string>{"read " + c.writes[0].substr(6), "read " + c.writes[1].substr(6)}));
        // This holds for the first layout even with the 7 still in loop 4, since equality compares
        // set-point limits just when the task is restricted.
        EXPECT_EQ(back, d.regs());
        EXPECT_EQ(back[3].min_task(), real(c.flags_at ? 0.f : 7.f)) << "the first layout has no set-point limits";
    }
}

TEST(regulators42, record_fields)
{
    using f = std::function<void(regulator&)>;
    // Each row gives a zero-based loop, its changes and the expected bytes as pairs of offset and
    // value. Pulse outputs are stored less 30, so 31 becomes 1 and 35 becomes 5, while an analog
    // output is stored as it is.
    struct {
        char const* what;
        unsigned number;
        f set;
        std::vector<std::pair<unsigned, unsigned>> bytes_at;
    } const cases[] = {
        {"pulse output W01", 0, [](regulator& r) { r.set_pwm(true), r.set_out1(31); }, {{2, 1}, {0, 0xA4}}},
        {"current output", 0, [](regulator& r) { r.set_aout(31); }, {{2, 31}}},
        {"pulse minus and stop outputs",
         2,
         [](regulator& r) { r.set_pwm(true), r.set_out2(35), r.set_stop_chan(40); },
         {{3, 5}, {4, 10}}},
        {"head bits",
         1,
         [](regulator& r) {
             // Byte 0 packs the head settings: the cascade gives 0x01, enabled 0x08, the PID type
             // 0x10 and the closing valve 0x40, together 0x59. The pulse kind would add 0x04.
             // Clearing restore_auto matters, as it is on by default and would add 0x80.
             r.set_enabled(true), r.set_schema(schema_type_definition::cascad);
             r.set_type(regulator_type_definition::pid), r.set_valve(regulator_valve_definition::close);
             r.set_restore_auto(false);
         },
         {{0, 0x59}}},
        {"channels and filter",
         3,
         [](regulator& r) { r.set_chan(3), r.set_lim1(22), r.set_lim2(255), r.set_pos_chan(4), r.set_Tf(12); },
         {{1, 3}, {5, 22}, {6, 255}, {7, 4}, {8, 120}}},
        {"signed coefficients", 0, [](regulator& r) { r.set_Km(-5), r.set_Kn(99); }, {{17, 0xFB}, {18, 99}}},
        {"set point byte",
         0,
         [](regulator& r) {
             // Byte 19 is shared by three settings: the function task gives 0x40, the precision
             // 0x18 and the trend period 0x02, together 0x5A.
             r.set_task(regulator_task_definition::function), r.set_task_chan(9);
             r.set_hand_prec(regulator_value_definition::p1), r.set_trend_period(trend_period(2u));
         },
         {{19, 0x5A}, {20, 9}}},
        {"ratio channel in the set-point byte",
         2,
         [](regulator& r) { r.set_schema(schema_type_definition::ratio), r.set_task_chan(3), r.set_ratio_chan(7); },
         {{0, 0xA3}, {20, 7}}},
        {"valve timing",
         2,
         [](regulator& r) { r.set_Tx(256), r.set_stopt(1.26f), r.set_PVmin(10), r.set_PVmax(90), r.set_cgroup_num(7); },
         {{53, 13}, {54, 255}, {55, 10}, {56, 90}, {61, 7}}},
        {"flags",
         3,
         [](regulator& r) {
             // Five settings share byte 70, the last byte of the common part of the later layout.
             // The first layout has no such byte.
             r.set_restrict_auto(true), r.set_restrict_task(true), r.set_save_task(true);
             r.set_ratio_reversed(ratio_rever_definition::numer),
                 r.set_val_control(valve_control_definition::automatic);
         },
         {{70, 0x53}}},
        {"special algorithm", 1, [](regulator& r) { r.set_alg(regulator_alg_definition::sa3); }, {{91, 3}}},
    };
    for (auto const& c : cases) {
        regulator_list l(ntm);
        regulator& r = l[c.number];
        c.set(r);
        bytes const rec = packed(r);
        for (auto [at, value] : c.bytes_at)
            EXPECT_EQ(rec[at], value) << c.what << " at " << at;
        // The copy is taken after the change, because r refers into l. The check is thus that
        // unpack turns nothing equality compares into another value.
        regulator back = l[c.number];
        back.unpack(rec.data(), false);
        EXPECT_EQ(back, r) << c.what;
    }

    regulator_list l(ntm);
    // The initializer order is Ko, Kp, Ti, Td. The record keeps the two groups of each coefficient
    // side by side instead of whole groups: Kp is at 21 and 25, Ti at 29 and 33, Td at 37 and 41,
    // Ko at 45 and 49.
    l[0].set_cgroup(1, {2.5f, 3.f, 40.f, 1.25f});
    l[0].set_Umin(12.5f);
    l[0].set_Fon(0.01f);
    // The initializer order here is D1, D2, Ko, Kp, Ti, unlike the order in the record. The values
    // 1 to 5 are all different so that a swapped pair shows up.
    l[0].set_alg_coeff({1.f, 2.f, 3.f, 4.f, 5.f});
    bytes const rec = packed(l[0]);
    EXPECT_EQ(unpack_float(rec.data() + 25), 3.f) << "Kp of group 2";
    EXPECT_EQ(unpack_float(rec.data() + 33), 40.f) << "Ti of group 2";
    EXPECT_EQ(unpack_float(rec.data() + 41), 1.25f) << "Td of group 2";
    EXPECT_EQ(unpack_float(rec.data() + 49), 2.5f) << "Ko of group 2";
    EXPECT_EQ(unpack_float(rec.data() + 9), 12.5f);
    EXPECT_EQ(unpack_float(rec.data() + 57), 0.01f);
    bytes alg(20);
    float const order[] = {4, 5, 3, 1, 2};
    for (unsigned i = 0; i < 5; ++i)
        pack_float(alg.data() + 4 * i, order[i]);
    EXPECT_EQ(bytes(rec.begin() + 71, rec.begin() + 91), alg) << "Kp, Ti, Ko, D1, D2 of the special algorithm";
    // Both layouts share the first 62 bytes. The later one adds nine, up to the flags at 70, and
    // loops 1 and 2 carry 21 more for the special algorithm: 62 + 21 = 83 here.
    EXPECT_EQ(packed(l[0], true).size(), 83u);
    EXPECT_EQ(packed(l[2], true).size(), 62u);
}

// A pulse output is kept in a byte counted from W01 (code + 1 = 31), the stop time in tenths: what
// the byte cannot hold is written as none or as the nearest tenth, and reads back as held().
TEST(regulators42, outputs_and_stop_times_as_the_record_holds_them)
{
    using f = std::function<void(regulator&)>;
    // The limits follow from the shift by 30: 285 gives 255, the largest byte, 286 would give 256
    // and is written as 0, and 30 gives 0, which means none.
    struct {
        char const* what;
        f set;
        unsigned at, value;
    } const cases[] = {
        {"an input as the pulse output", [](regulator& r) { r.set_out1(1); }, 2, 0},
        {"the last output the byte holds", [](regulator& r) { r.set_out1(285); }, 2, 255},
        {"a minus output past the byte", [](regulator& r) { r.set_out2(286); }, 3, 0},
        {"the stop output before W01", [](regulator& r) { r.set_stop_chan(30); }, 4, 0},
        {"the stop output W01", [](regulator& r) { r.set_stop_chan(31); }, 4, 1},
        {"a stop time between tenths", [](regulator& r) { r.set_stopt(0.35f); }, 53, 3},
    };
    for (auto const& c : cases) {
        regulator_list l(ntm);
        regulator& r = l[1];
        // Byte 2 holds the pulse output just for a pulse loop, and equality ignores pulse settings
        // on a current one, so the kind has to be set before the row's change is tried.
        r.set_pwm(true);
        c.set(r);
        bytes const rec = packed(r);
        EXPECT_EQ(rec[c.at], c.value) << c.what;
        regulator back = l[1];
        back.unpack(rec.data(), false);
        // The comparison is with held() and not with r, which still has the value the record could
        // not keep, such as output 286.
        EXPECT_EQ(back, r.held()) << c.what;
    }
}

TEST(regulators42, reading_records)
{
    regulator_list l(ntm);
    bytes rec = packed(l[0]);
    // The filter time is stored in tenths, so 25 is 2.5 seconds. The field holds whole seconds and
    // the fraction is dropped, giving 2.
    rec[8] = 25;
    // The schema bits are 3, a ratio, and the valve bits are 3, past the last valve. Bit 0x04 is
    // clear, so the loop reads as one with a current output.
    rec[0] = 0x03 | 0x60;
    // The low bits hold period 7 and the top bits ask for a function task. Neither survives the
    // read: the period falls back to 0, and the ratio schema forces the task to manual.
    rec[19] = 0x07 | 0x40;
    rec[20] = 9;
    rec[2] = 4;
    regulator r = l[0];
    r.unpack(rec.data(), false);
    EXPECT_EQ(r.Tf(), 2u);
    EXPECT_EQ(r.schema(), schema_type_definition::ratio);
    EXPECT_EQ(r.ratio_chan(), 9u);
    EXPECT_EQ(r.task_chan(), 9u);
    EXPECT_EQ(r.task(), regulator_task_definition::manual) << "a ratio loop has no set point task";
    EXPECT_EQ(r.valve(), regulator_valve_definition::open) << "valve 3 is no valve";
    EXPECT_EQ(r.trend_period(), trend_period(0u)) << "period 7 is no period";
    // Byte 2 is the analog output of a current loop, the pulse output (less 30) of a pulse one; the
    // other output keeps what the loop held.
    EXPECT_EQ(r.aout(), 4u);
    EXPECT_EQ(r.out1(), l[0].out1());
    rec[0] |= 0x04;
    // The loop gets an analog output of its own before the second read, so that a pulse record
    // overwriting it would be noticed. Byte 2 is still 4 and now reads as pulse output 4 + 30 =
    // 34.
    r.set_aout(7);
    r.unpack(rec.data(), false);
    EXPECT_TRUE(r.is_pwm());
    EXPECT_EQ(r.out1(), 34u);
    EXPECT_EQ(r.aout(), 7u);

    // These two values have no place in the first layout, so reading such a record must leave them
    // as they are.
    r.set_ratio_chan(1);
    r.set_save_task(true);
    r.unpack(packed(l[0], true).data(), true);
    EXPECT_EQ(r.ratio_chan(), 1u) << "the first layout keeps what the loop held";
    EXPECT_TRUE(r.is_save_task());

    regulator big = l[2];
    // The getter limits the number to the two groups there are, so 5 reads as 1. The setter keeps
    // what it was given: record_fields sets 7 and finds 7 in byte 61.
    big.set_cgroup_num(5);
    EXPECT_EQ(big.cgroup_num(), 1u);
}

// The trend period's byte reads by the record's form: its low three bits beside the precision and
// the task, or the whole byte. A read names the period it cannot keep with the number that form
// holds.
TEST(regulators42, a_read_names_the_trend_period_as_the_record_form_holds_it)
{
    struct {
        bool whole_period;
        wchar_t const* note;
    } const cases[] = {
        {false, L"«Дискретность тренда» задано числом 7; при записи будет 0"},
        {true, L"«Дискретность тренда» задано числом 71; при записи будет 0"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.whole_period);
        regulator_list l(ntm);
        bytes rec(regulator::record_size(l[0].num(), false), 0xEE);
        l[0].pack(rec.data(), false, c.whole_period);
        // The byte 0x47 is 71 as a whole, and its low three bits are 7. In the shared form the
        // remaining 0x40 is the task, which is valid and gets no note, so one note is expected
        // either way.
        rec[19] = 0x47;
        memory_controller ctl;
        regulator r = l[0];
        {
            ::kit::fields::read_scope scope(ctl);
            r.unpack(rec.data(), false, c.whole_period);
        }
        // Comparing the whole list also checks that the read reports nothing else.
        EXPECT_EQ(ctl.read_notes(), (std::vector<std::wstring>{r.name() + L": в контроллере поле " + c.note}));
    }
}

TEST(regulators42, equality_of_verification)
{
    using f = std::function<void(regulator&)>;
    // base prepares both loops and change alters one of them, so equal says whether the altered
    // setting counts for such a loop. Settings the loop does not use must not count, or
    // verification would fail on values without effect.
    struct {
        char const* what;
        f base, change;
        bool equal;
    } const cases[] = {
        {"a tracking loop ignores its coefficients", [](regulator& r) { r.set_schema(schema_type_definition::track); },
         [](regulator& r) {
             r.set_cgroup(0, {5.f, 5.f, 5.f, 5.f}), r.set_Umax(50.f);
         },
         true},
        {"a tracking loop compares its output", [](regulator& r) { r.set_schema(schema_type_definition::track); },
         [](regulator& r) { r.set_aout(3); }, false},
        {"the set-point channel counts for a function",
         [](regulator& r) { r.set_task(regulator_task_definition::function); },
         [](regulator& r) { r.set_task_chan(4); }, false},
        // The page sets it for an indirect set point too, and the record keeps it there.
        {"the set-point channel counts for an indirect set point",
         [](regulator& r) { r.set_task(regulator_task_definition::indirect); },
         [](regulator& r) { r.set_task_chan(4); }, false},
        {"the set-point channel is ignored otherwise", [](regulator&) {}, [](regulator& r) { r.set_task_chan(4); },
         true},
        {"set-point limits only when restricted", [](regulator&) {}, [](regulator& r) { r.set_max_task(9.f); }, true},
        {"set-point limits when restricted", [](regulator& r) { r.set_restrict_task(true); },
         [](regulator& r) { r.set_max_task(9.f); }, false},
        {"free output limits of a differential valve",
         [](regulator& r) {
             // The limits stop counting because of the combination: a pulse loop, a differential
             // valve and valve control switched off.
             r.set_pwm(true), r.set_valve(regulator_valve_definition::diff);
             r.set_val_control(valve_control_definition::off);
         },
         [](regulator& r) { r.set_Umin(5.f); }, true},
        {"pulse settings are ignored by a current loop", [](regulator&) {}, [](regulator& r) { r.set_Fon(1.f); }, true},
        {"current settings are ignored by a pulse loop", [](regulator& r) { r.set_pwm(true); },
         [](regulator& r) { r.set_Km(4); }, true},
        {"the special algorithm counts on loop 1", [](regulator&) {},
         [](regulator& r) { r.set_alg(regulator_alg_definition::sa1); }, false},
        {"auto mode restriction counts for a ratio", [](regulator& r) { r.set_schema(schema_type_definition::ratio); },
         [](regulator& r) { r.set_restrict_auto(true); }, false},
        {"auto mode restriction is ignored for a simple loop", [](regulator&) {},
         [](regulator& r) { r.set_restrict_auto(true); }, true},
    };
    for (auto const& c : cases) {
        // The rows run on loop 1, since the special algorithm is part of the record for the first
        // two loops alone. The base change has to come before the copy so that both sides share
        // it.
        regulator_list l(ntm);
        c.base(l[0]);
        regulator other = l[0];
        c.change(other);
        EXPECT_EQ(l[0] == other, c.equal) << c.what;
    }
}

TEST(regulators42, documents)
{
    korda42ntm d;
    regulator& r = d.regs()[1];
    r.set_enabled(true);
    r.set_schema(schema_type_definition::cascad);
    r.set_Umin(2.5f);
    r.set_task(regulator_task_definition::indirect);
    r.set_hand_prec(regulator_value_definition::p01);
    r.set_cgroup(1, {2.f, 3.f, 4.f, 5.f});
    r.set_alg(regulator_alg_definition::sa2);
    r.set_alg_coeff({1.f, 2.f, 3.f, 4.f, 5.f});
    r.set_Tx(40);
    r.set_ratio_reversed(ratio_rever_definition::numer);
    d.regs()[3].set_pwm(true);
    d.regs()[3].set_Fon(12.75f);
    std::string const text = document(d);
    EXPECT_THAT(text, testing::HasSubstr("ratio_hand_prec=\"0,1\""));
    EXPECT_THAT(text, testing::HasSubstr("schema=\"cascad\""));
    korda42ntm back;
    load_document(back, text);
    // The texts are compared instead of the loops, because equality skips settings a loop does not
    // use and could hide a value lost on the way. The two checks below look at such values
    // directly.
    EXPECT_EQ(document(back), text);
    EXPECT_EQ(back.regs()[1].alg_coeff(), r.alg_coeff());
    EXPECT_EQ(back.regs()[3].Fon(), real(12.75f));

    // The body is wrapped as a single regulator element, so it lands in loop 1, which callers read
    // as [0]. Settings missing from the body are part of what the cases below try out.
    auto load = [](std::string const& body) {
        regulator_list l(ntm);
        s11n::storage root(nullptr, L"ordik");
        std::istringstream in("<ordik><regulators><regulator>" + body + "</regulator></regulators></ordik>");
        s11n::xml::read(in, root);
        l.load(*root.begin());
        return l;
    };
    // A travel time may come as a value and a scale, which are multiplied: 3 * 5 = 15. The next
    // line gives it as a plain number, taken as it is.
    EXPECT_EQ(load("<curr_params/><pwm_params><Tx><value>3</value><scale>5</scale></Tx></pwm_params>")[0].Tx(), 15u);
    EXPECT_EQ(load("<curr_params/><pwm_params><Tx>30</Tx></pwm_params>")[0].Tx(), 30u);
    // A travel time past the field's word is refused where it is converted, not wrapped.
    auto travel = [](char const* value, char const* scale) {
        return std::string("<curr_params/><pwm_params><Tx><value>") + value + "</value><scale>" + scale
               + "</scale></Tx></pwm_params>";
    };
    // The product 858993459 * 5 is 4294967295, the largest unsigned 32-bit number. One more in the
    // value would make 4294967300.
    EXPECT_EQ(load(travel("858993459", "5"))[0].Tx(), 4294967295u);
    for (char const* past : {"858993460", "1e30", "-3"})
        EXPECT_NE(error_of([&] { load(travel(past, "5")); }), "") << past;
    EXPECT_THAT(error_of([&] { load("<curr_params/>"); }), testing::HasSubstr("pwm_params"));
    // Both parameter groups are present here, so the unknown schema name is the cause of the
    // error.
    EXPECT_THROW(load("<schema>odd</schema><curr_params/><pwm_params/>"), unit::load_error);
}

TEST(regulators42, verification)
{
    // Loop 1 is an enabled cascade with loop 3 outside, and loop 2 is an enabled simple loop. Loop
    // 4 is thus used by nobody, and a difference in it passes.
    struct {
        char const* what;
        std::function<void(regulator_list&)> change;
        std::string error;
    } const cases[] = {
        {"a disabled loop no enabled loop uses", [](regulator_list& l) { l[3].set_Tf(9); }, "no error"},
        {"the disabled outer loop of a cascade", [](regulator_list& l) { l[2].set_Tf(9); },
         "Регуляторы: ошибка верификации. Регулятор 1 внешний контур не совпадает"},
        {"an enabled loop", [](regulator_list& l) { l[1].set_Tf(9); },
         "Регуляторы: ошибка верификации. Регулятор 2 не совпадает"},
        {"the outer loop of a cascade",
         [](regulator_list& l) {
             // Switching the outer loop on does not change the message: the difference is still
             // reported once, under the loop that leads the cascade.
             l[2].set_enabled(true);
             l[2].set_Tf(9);
         },
         "Регуляторы: ошибка верификации. Регулятор 1 внешний контур не совпадает"},
    };
    for (auto const& c : cases) {
        korda42ntm d;
        d.regs()[0].set_enabled(true);
        d.regs()[0].set_schema(schema_type_definition::cascad);
        d.regs()[1].set_enabled(true);
        memory_controller ctl;
        ctl.set_dev(&d);
        d.regs().write(ctl);
        // The change comes after the write, so the controller holds the earlier settings and
        // verify has something to find.
        c.change(d.regs());
        EXPECT_EQ(error_of([&] { d.regs().verify(ctl); }), c.error) << c.what;
    }
}

// A ratio loop holds its ratio channel where the set-point task's channel goes and reads back as
// manual: the task the page keeps from before the schema goes to the controller as manual.
TEST(regulators42, a_ratio_loop_keeps_no_task)
{
    // Both tasks are set before the schema, the way a user would leave them behind. The task
    // channel 3 and the ratio channel 7 compete for byte 20, and the ratio channel has to win.
    for (auto task : {regulator_task_definition::function, regulator_task_definition::cycle}) {
        korda42ntm d;
        regulator& r = d.regs()[1];
        r.set_enabled(true);
        r.set_task(task);
        r.set_task_chan(3);
        r.set_schema(schema_type_definition::ratio);
        r.set_ratio_chan(7);
        bytes const rec = packed(r);
        EXPECT_EQ(rec[19] >> 6, 0) << "task bits";
        EXPECT_EQ(rec[20], 7);
        memory_controller ctl;
        ctl.set_dev(&d);
        d.regs().write(ctl);
        // The loop in memory still has its old task while the record says manual. Verification
        // must accept that, because a ratio loop does not use the task.
        EXPECT_NO_THROW(d.regs().verify(ctl));
        // Switched back, the loop's own task is compared again.
        korda42ntm other = d;
        other.regs()[1].set_schema(schema_type_definition::simple);
        regulator plain = other.regs()[1];
        // The copy differs from the switched loop in the task alone. Their inequality shows that
        // the ratio schema hid the old task without erasing it.
        plain.set_task(regulator_task_definition::manual);
        EXPECT_FALSE(plain == other.regs()[1]);
    }
}

// The partner of an enabled cascade, ratio or indirect loop holds settings of that loop: it is
// verified even with its own switch off, as its record holds it; a partner no enabled loop uses is
// not.
TEST(regulators42, a_disabled_partner_an_enabled_loop_uses_is_verified)
{
    using schema = schema_type_definition;
    using task = regulator_task_definition;
    // Loop 3, the partner of loop 1: the first record of the partner block.
    constexpr unsigned partner_at = 2770;
    // A row configures loop 1 and its partner, loop 3, and then disturbs the partner in two ways:
    // through an edit of the configuration and through one changed byte in the controller.
    struct use_case {
        char const* what;
        void (*setup)(regulator& main, regulator& partner);
        void (*edit)(regulator& partner); // the page's edit of the same field
        unsigned at;                      // the partner's byte the controller holds otherwise
        unsigned char flip;               // xor on that byte
        char const* error;
    } const cases[] = {
        {"outer loop of a cascade",
         [](regulator& main, regulator& partner) {
             main.set_schema(schema::cascad);
             // Four seconds are stored as 40, or 0x28. The flip with 0x0A gives 0x22, or 34, which
             // reads as 3 seconds, so the difference survives the rounding to whole seconds.
             partner.set_Tf(4);
             // Written in tenths: the record holds 0,4.
             partner.set_pwm(true);
             // The value falls between tenths, so the loop in memory and its record differ from
             // the start. The step "as written" passes just if verify compares what the record can
             // hold.
             partner.set_stopt(0.35f);
         },
         [](regulator& partner) { partner.set_Tf(5); }, 8, 0x0A,
         "Регуляторы: ошибка верификации. Регулятор 1 внешний контур не совпадает"},
        {"direct recalculation channel of an indirect task",
         [](regulator& main, regulator& partner) {
             main.set_task(task::indirect);
             // Channel 5 with 0x02 flipped is 7, so the byte in the controller becomes the same
             // channel the edit chooses.
             partner.set_chan(5);
         },
         [](regulator& partner) { partner.set_chan(7); }, 1, 0x02,
         "Регуляторы: ошибка верификации. Регулятор 3 не совпадает"},
        {"set-point limits of a ratio loop",
         [](regulator& main, regulator& partner) {
             main.set_schema(schema::ratio);
             partner.set_restrict_task(true);
             partner.set_min_task(10.f);
             partner.set_max_task(90.f);
         },
         [](regulator& partner) { partner.set_max_task(80.f); }, 70, 0x02,
         "Регуляторы: ошибка верификации. Регулятор 3 не совпадает"},
        {"manual precision of a ratio loop",
         [](regulator& main, regulator& partner) {
             main.set_schema(schema::ratio);
             // Byte 19 keeps the precision above the three bits of the trend period, so 0x08
             // changes the precision and leaves the period alone.
             partner.set_hand_prec(regulator_value_definition::p01);
         },
         [](regulator& partner) { partner.set_hand_prec(regulator_value_definition::p1); }, 19, 0x08,
         "Регуляторы: ошибка верификации. Регулятор 3 не совпадает"},
        {"a plain loop uses none", [](regulator&, regulator& partner) { partner.set_chan(5); },
         [](regulator& partner) { partner.set_chan(7); }, 1, 0x02, "no error"},
    };
    for (bool main_on : {true, false})
        for (auto const& c : cases) {
            korda42ntm d = with_version(::korda42ntm::v1_2);
            d.regs()[0].set_chan(3);
            c.setup(d.regs()[0], d.regs()[2]);
            d.regs()[0].set_enabled(main_on);
            // With the main loop off nothing uses the partner, whose own switch is off as well, so
            // no difference in it may be reported.
            std::string const error = main_on ? c.error : "no error";
            memory_controller ctl;
            ctl.set_dev(&d);
            d.regs().write(ctl);
            auto const written = ctl.mem;
            auto flipped = written;
            // The partner is the first record of its block, so an offset in the record is added
            // straight to the block address: byte 8 is at 2778.
            flipped[partner_at + c.at] ^= c.flip;

            // An edit of the field is a change.
            korda42ntm edited = d;
            c.edit(edited.regs()[2]);
            // Equality sees the edit whether or not the main loop is on. Leaving an unused partner
            // out is the work of verify.
            EXPECT_FALSE(edited.regs()[2] == d.regs()[2]) << c.what;

            // The loops as written verify; the page's edit, and another value of the partner's byte
            // in the controller, are seen as the main loop's use of the partner says.
            struct {
                char const* step;
                korda42ntm& dev;
                memory_controller::bytes const& mem;
                std::string error;
            } const steps[] = {
                {"as written", d, written, "no error"},
                {"the page's edit", edited, written, error},
                {"another byte in the controller", d, flipped, error},
            };
            for (auto const& s : steps) {
                // Each step restores the memory and the device it needs, so the steps do not
                // depend on one another.
                ctl.mem = s.mem;
                ctl.set_dev(&s.dev);
                EXPECT_EQ(error_of([&] { s.dev.regs().verify(ctl); }), s.error)
                    << c.what << ", " << s.step << (main_on ? "" : ", main loop off");
            }
        }
}

TEST(regulators42, output_kinds_follow_the_boards)
{
    // Board 30 allows a pulse loop just when one of its outputs is set to that kind, and otherwise
    // turns the loop to current. With board 1 a current loop becomes a pulse one.
    struct {
        unsigned board;
        bool pwm_out;
        bool pwm_before, pwm_after;
    } const cases[] = {
        {30, false, true, false},
        {30, true, true, true},
        {30, true, false, false},
        {1, false, false, true},
    };
    for (auto const& c : cases) {
        korda42ntm d;
        modif m = d.mod();
        m.set_int_inps(0, c.board);
        d.set_mod(m);
        if (c.pwm_out)
            d.outs()[0][3].set_type(out_type_definition::pwm);
        // The kind is set after set_mod, which adjusts the loops itself and could overwrite the
        // starting value.
        d.regs()[2].set_pwm(c.pwm_before);
        d.regs().init_type(d);
        EXPECT_EQ(d.regs()[2].is_pwm(), c.pwm_after) << c.board << " " << c.pwm_out;
    }
}

// A current loop that a board without current outputs turned pulse-width is a current loop again
// once boards with both kinds of output are chosen, through any boards between; a loop the
// boards never forced keeps its kind.
TEST(regulators42, a_loop_kind_the_boards_forced_comes_back_with_boards_that_allow_it)
{
    struct {
        const char* what;
        std::vector<unsigned> boards;
        bool pulse_after;
    } const cases[] = {
        {"46, 1, back to 46", {1, 46}, false},
        {"46, 1, 30 with both kinds", {1, 30}, false},
        {"46, 1, 16, back to 46", {1, 16, 46}, false},
        {"46, 1 and kept", {1}, true},
    };
    for (const auto& c : cases) {
        korda42ntm d;
        modif m = d.mod();
        m.set_int_inps(0, 46);
        d.set_mod(m);
        // With this output set to the pulse kind, board 46 starts with both kinds available.
        // Neither loop is then forced before the boards change.
        d.outs()[0][3].set_type(out_type_definition::pwm);
        d.regs()[0].set_pwm(false);
        d.regs()[1].set_pwm(true);
        // The boards are applied one at a time through set_mod, as the loop has to remember across
        // every step that it was forced. The row 1, 16, 46 checks that a second board on the way
        // does not make it forget.
        for (unsigned b : c.boards) {
            m.set_int_inps(0, b);
            d.set_mod(m);
        }
        EXPECT_EQ(d.regs()[0].is_pwm(), c.pulse_after) << c.what;
        // Loop 2 was a pulse loop from the start, so returning to boards with current outputs must
        // not change it.
        EXPECT_TRUE(d.regs()[1].is_pwm()) << c.what;
    }
}

} // namespace regulators_test
} // namespace k42_test

namespace k42_test {
namespace regulators_test {

TEST(regulators42, loops_the_editors_list)
{
    struct {
        // In the second row loop 3 is enabled but is the outer loop of a cascade and goes
        // unlisted, while the ratio on loop 2 leaves loop 4 in the list.
        bool enabled[4];
        schema_type first, second;
        std::vector<bool> listed;
    } const cases[] = {
        {{true, false, true, true},
         schema_type_definition::simple,
         schema_type_definition::simple,
         {true, false, true, true}},
        {{true, true, true, true},
         schema_type_definition::cascad,
         schema_type_definition::ratio,
         {true, true, false, true}},
        {{false, true, true, true},
         schema_type_definition::cascad,
         schema_type_definition::cascad,
         {false, true, false, false}},
    };
    for (auto const& c : cases) {
        korda42ntm d;
        for (unsigned i = 0; i < 4; ++i)
            d.regs()[i].set_enabled(c.enabled[i]);
        d.regs()[0].set_schema(c.first);
        d.regs()[1].set_schema(c.second);
        std::vector<bool> listed;
        for (unsigned i = 0; i < 4; ++i)
            listed.push_back(is_reg_enabled(d, i));
        EXPECT_EQ(listed, c.listed);
        // The two checks treat a disabled main loop differently. In the last row loop 1 is off, so
        // loop 3 does not count as an outer loop, yet the cascade schema still keeps it out of the
        // list.
        EXPECT_EQ(d.regs()[2].is_ext_loop(d), c.enabled[0] && c.first == schema_type_definition::cascad);
    }
}

TEST(regulators42, a_configuration_of_firmware_1_00)
{
    korda42ntm d = rich_config();
    modif m = d.mod();
    m.set_ver(::korda42ntm::v1_0);
    d.set_mod(m);
    // The first layout keeps no ratio; what else it has no room for is left out of verification.
    d.regs()[3].set_schema(schema_type_definition::simple);
    memory_controller ctl;
    ctl.mod = d.raw_mod();
    d.write(ctl);
    // These lengths are twice 83 and twice 62, the record sizes of the first layout. The device
    // writes other blocks too, so the log is checked for these three among the rest.
    EXPECT_THAT(ctl.log, testing::IsSupersetOf({"write 2894 166", "write 2770 124", "write 3546 335"}));
    korda42ntm back;
    back.read(ctl);
    // The restriction lives in the flags byte, which this layout lacks, so the loop read back
    // keeps its default. Verification of d below still has to pass.
    EXPECT_FALSE(back.regs()[0].is_restrict_auto());
    EXPECT_EQ(back.cycle(), d.cycle());
    EXPECT_EQ(error_of([&] { d.verify(ctl); }), "no error");
    // The filter time is part of both layouts, so a difference in it is reported here as well.
    d.regs()[0].set_Tf(9);
    EXPECT_EQ(error_of([&] { d.verify(ctl); }), "Регуляторы: ошибка верификации. Регулятор 1 не совпадает");
}

} // namespace regulators_test
} // namespace k42_test
