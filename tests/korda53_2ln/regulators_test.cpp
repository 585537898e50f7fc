#include "control_helpers.hpp"

#include "kit/active_group.hpp"

#include "family53/analog_input.hpp"
#include "family53/channel.hpp"
#include "family53/regulators.hpp"
#include "family53/timers.hpp"
#include "model/bytes.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace k53_test {
namespace regulators_test {

namespace {

using ::kit::trend_period_definition;
using ::kit::unpack_float;

// A list whose loop `index` `fill` sets up (a loop copied out of its list loses its index).
template <class Fill>
regulator_list loop(unsigned index, Fill fill)
{
    regulator_list list;
    fill(list[index]);
    return list;
}

bytes packed(regulator const& r, firmware_version v)
{
    bytes rec(regulator::record_size(r.num(), v), 0xEE);
    r.pack(rec.data(), unsigned(rec.size()), v);
    return rec;
}

// Loop `index` of `list` read from a record.
regulator const& unpacked(regulator_list& list, unsigned index, bytes const& rec, firmware_version v)
{
    list[index].unpack(rec.data(), unsigned(rec.size()), v);
    return list[index];
}

struct placed {
    unsigned at;
    unsigned char value;
};

} // namespace

TEST(k53_regulator_record, bytes_of_a_current_loop_and_of_a_pwm_loop)
{
    regulator_list const currents = loop(0, [](regulator& r) {
        r.set_enabled(true);
        r.set_casc(true);
        r.set_type(regulator_type_definition::pid);
        r.set_valve(regulator_valve_definition::close);
        r.set_Tf(7);
        r.set_task(regulator_task_definition::function);
        r.set_task_chan(190);
        r.set_hand_prec(regulator_value_definition::p01);
        r.set_chan(1);
        r.set_Km(-99);
        r.set_Kn(99);
        r.set_trend_period(trend_period_definition::m5);
        r.set_aout(486);
        r.set_cgroup_num(1);
        r.set_restrict_task(true);
        r.set_min_task(10.f);
        r.set_val_control(valve_control_definition::automatic);
        r.set_valve_ind(regulator_valve_ind_definition::close_proc);
        r.set_alg(regulator_alg_definition::sa2);
        regulator::alg_coeff_group g;
        g.D1 = 1.5f;
        g.D2 = 2.5f;
        r.set_alg_coeff(g);
    });
    regulator_list const pwms = loop(3, [](regulator& r) {
        r.set_enabled(true);
        r.set_pwm(true);
        r.set_valve(regulator_valve_definition::diff);
        r.set_out1(341);
        r.set_out2(475);
        r.set_stop_chan(350);
        r.set_stopt(2.5f);
        r.set_Tx(regulator::travel(12, true));
        r.set_lim1(3);
        r.set_pos_chan(5);
        r.set_PVmin(7);
        r.set_PVmax(93);
        r.set_ratio_task(true);
        r.set_ratio_chan(199);
        r.set_ratio_reversed(ratio_rever_definition::numer);
    });
    regulator const& current = currents[0];
    regulator const& pwm = pwms[3];
    struct record_case {
        regulator const* loop;
        firmware_version ver;
        unsigned size;
        std::vector<placed> bytes;
    };
    record_case const cases[] = {
        {&current,
         ::korda53_2ln::firmware::v2_11,
         104,
         {{0, 0xD9},
          {1, 7},
          {2, 190},
          {3, 0},
          {38, 1},
          {40, 0},
          {41, 198},
          {42, 7},
          {43, 1},
          {44, 1},
          {45, 0},
          {46, 100},
          {47, 1},
          {50, 1},
          {51, 0x11},
          {76, 0xCA},
          {77, 0},
          {100, 2}}},
        {&current, ::korda53_2ln::firmware::v1_06, 92, {{0, 0xD9}, {51, 0x11}, {88, 2}}},
        {&pwm,
         ::korda53_2ln::firmware::v1_11,
         80,
         {{0, 0x94},
          {2, 199},
          {32, 3},
          {36, 5},
          {43, 25},
          {44, 12},
          {45, 7},
          {46, 93},
          {47, 1},
          {48, 135},
          {49, 10},
          {51, 0x04},
          {76, 0x04}}},
    };
    for (auto const& c : cases) {
        bytes const rec = packed(*c.loop, c.ver);
        ASSERT_EQ(rec.size(), c.size);
        for (auto const& b : c.bytes)
            EXPECT_EQ(rec[b.at], b.value) << c.loop->name() << " " << c.ver.str() << " byte " << b.at;
        regulator_list backs;
        regulator const& back = unpacked(backs, c.loop->num(), rec, c.ver);
        if (c.ver.is_from(::korda53_2ln::firmware::v1_07)) {
            EXPECT_TRUE(back == *c.loop) << c.loop->name();
        }
    }
    EXPECT_FLOAT_EQ(unpack_float(packed(current, ::korda53_2ln::firmware::v2_11).data() + 92), 1.5f);
    EXPECT_FLOAT_EQ(unpack_float(packed(current, ::korda53_2ln::firmware::v2_11).data() + 96), 2.5f);
    EXPECT_FLOAT_EQ(unpack_float(packed(current, ::korda53_2ln::firmware::v1_06).data() + 80), 1.5f);
}

// Bit 3 of byte 0 keeps the law of a current loop and of a pulse loop alike: a loop that differs
// only in it does not verify.
TEST(k53_regulator_record, the_law_counts_on_a_pulse_loop_too)
{
    for (bool const pwm : {false, true}) {
        regulator_list const pid = loop(0, [pwm](regulator& r) {
            r.set_pwm(pwm);
            r.set_type(regulator_type_definition::pid);
        });
        bytes const rec = packed(pid[0], ::korda53_2ln::firmware::v2_11);
        EXPECT_EQ(rec[0] & 0x08, 0x08) << pwm;
        regulator_list backs;
        regulator const& back = unpacked(backs, 0, rec, ::korda53_2ln::firmware::v2_11);
        EXPECT_EQ(back.type().value(), regulator_type_definition::pid) << pwm;
        regulator pi = back;
        pi.set_type(regulator_type_definition::pi);
        EXPECT_FALSE(pi == back) << pwm;
    }
}

TEST(k53_regulator_record, reading_fills_the_driven_output_ratio_and_network_number)
{
    // The output byte gives the output the loop drives: a current loop's analog output, and the
    // first output, which it does not drive, stays as it was.
    regulator_list backs;
    regulator const& back =
        unpacked(backs, 0, packed(loop(0, [](regulator& r) { r.set_aout(486); })[0], ::korda53_2ln::firmware::v2_11),
                 ::korda53_2ln::firmware::v2_11);
    EXPECT_EQ(back.aout(), 486u);
    EXPECT_EQ(back.out1(), 0u);

    // A ratio loop keeps its second variable in the task channel's place, and the task bits of
    // byte 51 as its record holds them (bit 2 of byte 76 the ratio flag): written back unchanged.
    for (auto const t : {regulator_task_definition::manual, regulator_task_definition::function,
                         regulator_task_definition::cycle, regulator_task_definition::inderect}) {
        regulator_list const ratio = loop(1, [t](regulator& r) {
            r.set_task(t);
            r.set_ratio_task(true);
            r.set_ratio_chan(200);
        });
        bytes const rec = packed(ratio[1], ::korda53_2ln::firmware::v1_07);
        EXPECT_EQ(rec[51] & 3, int(t));
        EXPECT_EQ(rec[76] & 4, 4);
        regulator const& r2 = unpacked(backs, 1, rec, ::korda53_2ln::firmware::v1_07);
        EXPECT_EQ(r2.task_chan(), 200u);
        EXPECT_EQ(r2.ratio_chan(), 200u);
        EXPECT_EQ(r2.task().value(), t);
        EXPECT_EQ(packed(r2, ::korda53_2ln::firmware::v1_07), rec) << int(t);
    }

    // On an external channel byte 45 holds the network loop number from 1.02.
    struct net_case {
        firmware_version ver;
        unsigned char byte45;
        unsigned net_num, pvmin;
    };
    net_case const nets[] = {{::korda53_2ln::firmware::v1_02, 2, 2, 0}, {::korda53_2ln::firmware::v1_01, 9, 0, 9}};
    for (auto const& c : nets) {
        regulator_list const ext = loop(0, [](regulator& r) {
            r.set_chan(213);
            r.set_net_num(2);
            r.set_PVmin(9);
        });
        bytes const rec = packed(ext[0], c.ver);
        EXPECT_EQ(rec[45], c.byte45) << c.ver.str();
        regulator const& e2 = unpacked(backs, 0, rec, c.ver);
        EXPECT_EQ(e2.net_num(), c.net_num) << c.ver.str();
        EXPECT_EQ(e2.PVmin(), c.pvmin) << c.ver.str();
    }
}

TEST(k53_regulator_list, blocks_follow_the_firmware)
{
    struct block_case {
        firmware_version ver;
        std::vector<std::string> writes;
    };
    block_case const cases[] = {
        {::korda53_2ln::firmware::v1_06, {"write 115932 368", "write 115660 272"}},
        {::korda53_2ln::firmware::v1_07, {"write 115980 416", "write 115660 320"}},
        {::korda53_2ln::firmware::v1_11, {"write 116016 416", "write 115696 320"}},
    };
    for (auto const& c : cases) {
        korda53_2ln d;
        set_version(d, c.ver);
        d.regs()[2].set_enabled(true);
        d.regs()[2].set_chan(17);
        d.regs()[5].set_enabled(true);
        d.regs()[5].set_Umax(55.5f);
        memory_controller p;
        p.set_dev(&d);
        d.regs().write(p);
        EXPECT_EQ(p.log, c.writes) << c.ver.str();

        korda53_2ln back;
        set_version(back, c.ver);
        p.set_dev(&back);
        back.regs().read(p);
        EXPECT_EQ(back.regs()[2].chan(), 17u);
        EXPECT_TRUE(back.regs()[5] == d.regs()[5]);
        p.set_dev(&d);
        EXPECT_NO_THROW(d.regs().verify(p));
    }
}

TEST(k53_regulator_list, verification_names_the_loop_or_the_outer_loop)
{
    korda53_2ln d;
    memory_controller p;
    p.set_dev(&d);
    d.regs().write(p);
    // Disabled on both sides: whatever else differs, they match.
    d.regs()[4].set_chan(99);
    EXPECT_NO_THROW(d.regs().verify(p));

    d.regs()[4].set_enabled(true);
    try {
        d.regs().verify(p);
        FAIL();
    } catch (unit::verify_error const& e) {
        EXPECT_NE(std::wstring(e.message()).find(L"Регулятор 5 не совпадает"), std::wstring::npos);
    }
    d.regs().write(p);
    d.regs()[2].set_enabled(true);
    d.regs()[2].set_casc(true);
    d.regs()[3].set_enabled(true);
    try {
        d.regs().verify(p);
        FAIL();
    } catch (unit::verify_error const& e) {
        EXPECT_NE(std::wstring(e.message()).find(L"Регулятор 3 не совпадает"), std::wstring::npos);
    }
    d.regs().write(p);
    d.regs()[3].set_Tf(5);
    try {
        d.regs().verify(p);
        FAIL();
    } catch (unit::verify_error const& e) {
        EXPECT_NE(std::wstring(e.message()).find(L"Регулятор 3 внешний контур не совпадает"), std::wstring::npos);
    }
}

// The special algorithm lives in the tail of an even loop's record; an odd loop's record has none,
// so there it takes no part in the comparison, and a loop that holds it still verifies.
TEST(k53_regulator_list, the_special_algorithm_counts_only_on_an_even_loop)
{
    // Loop 1 is the first record of the even block from 1.11; its algorithm byte is tail byte 20.
    constexpr unsigned even_alg = 116016 + regulator::ODD_LONG + 20;
    for (unsigned index : {0u, 1u}) {
        SCOPED_TRACE(index);
        korda53_2ln d;
        set_version(d, ::korda53_2ln::firmware::v1_11);
        regulator& r = d.regs()[index];
        r.set_enabled(true);
        r.set_pwm(false);
        r.set_chan(1);
        r.set_alg(regulator_alg_definition::sa1);
        regulator::alg_coeff_group g;
        g.D1 = 1.f;
        g.D2 = 2.f;
        r.set_alg_coeff(g);
        memory_controller p;
        p.set_dev(&d);
        d.regs().write(p);
        EXPECT_EQ(error_text([&] { d.regs().verify(p); }), L"");
        EXPECT_EQ(p.mem[even_alg], index == 0 ? 1 : 0);

        // A loop alike but for its algorithm is another loop only where the record keeps it.
        regulator other = r;
        other.set_alg(regulator_alg_definition::none);
        other.set_alg_coeff({});
        EXPECT_EQ(r == other, index == 1);

        // The controller's tail holds "Нет": the even loop fails.
        p.mem[even_alg] = 0;
        std::wstring const failure = error_text([&] { d.regs().verify(p); });
        if (index == 0) {
            EXPECT_NE(failure.find(L"Регулятор 1 не совпадает"), std::wstring::npos);
        } else {
            EXPECT_EQ(failure, L"");
        }
    }
}

// Bit 4 of byte 76 keeps the set point in automatic mode on every loop's long record: on the inner
// loop of a cascade too it is written, kept in the document and verified.
TEST(k53_regulator_list, the_saved_set_point_of_a_cascade_counts)
{
    // Loop 1 is the first record of the even block from 1.07 to 1.10.
    constexpr unsigned flags = 115980 + 76;
    for (bool casc : {false, true}) {
        SCOPED_TRACE(casc);
        korda53_2ln d;
        set_version(d, ::korda53_2ln::firmware::v1_07);
        regulator& r = d.regs()[0];
        r.set_enabled(true);
        r.set_casc(casc);
        r.set_pwm(false);
        r.set_chan(1);
        r.set_save_task(true);
        EXPECT_EQ(packed(r, ::korda53_2ln::firmware::v1_07)[76] & 0x10, 0x10);

        korda53_2ln back;
        load_document(back, document(d));
        EXPECT_TRUE(back.regs()[0].is_save_task());
        regulator other = r;
        other.set_save_task(false);
        EXPECT_FALSE(r == other);

        memory_controller p;
        p.set_dev(&d);
        d.regs().write(p);
        EXPECT_EQ(p.mem[flags] & 0x10, 0x10);
        EXPECT_EQ(error_text([&] { d.regs().verify(p); }), L"");
        // The controller holds the loop without it.
        p.mem[flags] &= 0xEF;
        EXPECT_NE(error_text([&] { d.regs().verify(p); }).find(L"Регулятор 1 не совпадает"), std::wstring::npos);

        // The short record has no byte 76: below 1.07 it is refused, as off a cascade.
        set_version(d, ::korda53_2ln::firmware::v1_06);
        EXPECT_TRUE(has(records(d, d.regs()), L"Для версии процессора младше 1.07 сохранение задания отсутствует",
                        regulator::SAVE_TASK_CAUSE, &d.regs()[0]));
    }
}

TEST(k53_regulator_list, document_round_trip_and_travel_time)
{
    korda53_2ln d;
    regulator& r = d.regs()[6];
    r.set_enabled(true);
    r.set_casc(true);
    r.set_pwm(true);
    r.set_Fon(12.25f);
    r.set_Tx(regulator::travel(30, true));
    r.set_ratio_reversed(ratio_rever_definition::numer);
    regulator::coeff_group g;
    g.Td = 3.5f;
    r.set_cgroup(1, g);
    korda53_2ln back;
    load_document(back, document(d));
    EXPECT_TRUE(back.regs()[6] == r);
    EXPECT_EQ(back.regs()[6].Tx().count(), 30);
    EXPECT_TRUE(back.regs()[6].Tx().is_coarse());
    EXPECT_FLOAT_EQ(back.regs()[6].cgroup(1).Td, 3.5f);

    s11n::storage node(nullptr, L"regulators");
    d.regs().save(node);
    auto tx = std::next(node.begin(), 6)->get_child(L"pwm_params").find(L"Tx");
    EXPECT_EQ(tx->get_child(L"value").value(), L"150");
    EXPECT_EQ(tx->get_child(L"scale").value(), L"5");

    s11n::storage one(nullptr, L"regulator");
    one.put(L"casc", true);
    one.put_child(L"curr_params");
    s11n::storage& pwm = one.put_child(L"pwm_params");
    s11n::storage& t = pwm.put_child(L"Tx");
    t.put(L"value", 1300u);
    t.put(L"scale", 5u);
    regulator_list list;
    list[1].load(one);
    EXPECT_FALSE(list[1].is_casc());
    EXPECT_EQ(list[1].Tx().count(), 255);
    EXPECT_TRUE(list[1].Tx().is_coarse());

    s11n::storage bad(nullptr, L"regulator");
    bad.put_child(L"curr_params");
    EXPECT_THROW(list[0].load(bad), unit::load_error);
}

TEST(k53_regulator_record, channels_outside_their_group_are_written_as_none)
{
    struct chan_case {
        unsigned out2, stop_chan;
        unsigned byte48, byte49;
    };
    chan_case const cases[] = {{342, 475, 2, 135}, {1, 340, 0, 0}, {0, 600, 0, 0}, {596, 595, 0, 255}};
    for (auto const& c : cases) {
        korda53_2ln d;
        regulator& r = d.regs()[1];
        r.set_pwm(true);
        r.set_out2(c.out2);
        r.set_stop_chan(c.stop_chan);
        bytes rec(regulator::ODD_LONG, 0);
        r.pack(rec.data(), unsigned(rec.size()), ::korda53_2ln::firmware::v2_11);
        EXPECT_EQ(rec[48], c.byte48) << c.out2;
        EXPECT_EQ(rec[49], c.byte49) << c.stop_chan;
    }
}

TEST(k53_delays, a_stored_scale_of_0_or_none_takes_the_fine_step)
{
    // "value" and "scale" of a delay node: nullptr leaves the key out.
    struct delay_case {
        wchar_t const* value;
        wchar_t const* scale;
        unsigned timer_steps, travel_steps;
        bool coarse;
    };
    delay_case const cases[] = {
        {L"3", L"0", 30, 3, false},       {L"3", nullptr, 30, 3, false}, {nullptr, nullptr, 0, 0, false},
        {L"12", L"5", 2, 2, true},        {L"0.5", L"0.1", 5, 5, false}, {L"7", L"-1", 0, 0, false},
        {L"1300", L"0", 255, 255, false},
    };
    for (auto const& c : cases) {
        auto fill = [&](s11n::storage& node) {
            if (c.value)
                node.put(L"value", c.value);
            if (c.scale)
                node.put(L"scale", c.scale);
        };
        timer t;
        s11n::storage tnode(nullptr, L"timer");
        fill(tnode.put_child(L"len"));
        t.load(tnode);
        EXPECT_EQ(t.len().count(), c.timer_steps) << c.value << " " << c.scale;
        EXPECT_EQ(t.len().is_coarse(), c.coarse) << c.value << " " << c.scale;

        s11n::storage one(nullptr, L"regulator");
        one.put_child(L"curr_params");
        fill(one.put_child(L"pwm_params").put_child(L"Tx"));
        regulator_list list;
        list[2].load(one);
        EXPECT_EQ(list[2].Tx().count(), c.travel_steps) << c.value << " " << c.scale;
        EXPECT_EQ(list[2].Tx().is_coarse(), c.coarse) << c.value << " " << c.scale;
    }
}

TEST(k53_regulator_validation, shared_outputs_cascades_and_ranges)
{
    korda53_2ln d;
    for (unsigned i : {0u, 2u}) {
        d.regs()[i].set_enabled(true);
        d.regs()[i].set_pwm(false);
        d.regs()[i].set_aout(486);
    }
    d.regs()[0].set_casc(true);
    d.regs()[2].set_Umin(120.f);
    d.regs()[2].set_task(regulator_task_definition::inderect);
    auto const rs = records(d, d.regs());
    EXPECT_TRUE(has(rs, L"Переменная внешнего контура не задана", 0x10002, &d.regs()[0]));
    EXPECT_TRUE(has(rs, L"Переменная  не задана", 2, &d.regs()[2]));
    std::wstring const used = L"В поле Выход канал " + channel(485).name(d) + L" уже используется в другом регуляторе";
    EXPECT_TRUE(has(rs, used, 1, &d.regs()[2]));
    EXPECT_FALSE(has(rs, used, 1, &d.regs()[0]));
    EXPECT_TRUE(has(rs, L"Umin  должно быть в диапазоне [0 .. 100]", 3, &d.regs()[2]));
    EXPECT_TRUE(has(rs, L"Umin должно быть не больше Umax ", 3, &d.regs()[2]));

    set_version(d, ::korda53_2ln::firmware::v1_06);
    auto const old = records(d, d.regs());
    EXPECT_TRUE(has(old, L"Для версии процессора младше 1.07 косвенное задание отсутствует", 6, &d.regs()[2]));
}

// A ratio loop's second variable takes the task channel's place in the record whatever its task
// bits hold: it is checked for each of them.
TEST(k53_regulator_validation, the_ratio_variable_is_checked_whatever_the_task)
{
    for (auto const t : {regulator_task_definition::manual, regulator_task_definition::function,
                         regulator_task_definition::cycle, regulator_task_definition::inderect}) {
        korda53_2ln d;
        regulator& r = d.regs()[2];
        r.set_enabled(true);
        r.set_pwm(false);
        r.set_aout(486);
        r.set_task(t);
        r.set_ratio_task(true);
        r.set_ratio_chan(0);
        d.inps()[0][0].set_enabled(false);
        auto const rs = records(d, d.regs());
        EXPECT_TRUE(std::any_of(rs.begin(), rs.end(), [&](record_seen const& s) {
            return s.cause == 35 && s.error && s.source == &d.regs()[2] && s.text.starts_with(L"Канал переменной 2 ");
        })) << int(t);
    }
}

namespace {

// Loop i of d in use, driving a differential valve by PWM outputs.
regulator& differential_loop(korda53_2ln& d, unsigned i)
{
    regulator& r = d.regs()[i];
    r.set_enabled(true);
    r.set_pwm(true);
    r.set_valve(regulator_valve_definition::diff);
    return r;
}

} // namespace

TEST(k53_regulator_validation, pwm_differential_valve)
{
    korda53_2ln d;
    regulator& r = differential_loop(d, 1);
    r.set_lim1(4);
    r.set_PVmin(50);
    r.set_PVmax(50);
    r.set_Tx(regulator::travel(0, false));
    r.set_stopt(30.f);
    auto const rs = records(d, d.regs());
    struct want {
        std::wstring text;
        int cause;
    };
    want const wants[] = {
        {L"Выход+ не задан", 25},
        {L"Выход- не задан", 26},
        {L"Нижний концевик не задан", 28},
        {L"Должны быть заданы оба концевика", 27},
        {L"Положение клапана не задано", 29},
        {L"Не задан канал стопа", 30},
        {L"ПВmin должно быть меньше ПВmax", 23},
        {L"T\u0445ода должно быть ненулевым", 32},
        {L"Время стопа должно быть в диапазоне [0,1 .. 25,5]", 31},
    };
    for (auto const& w : wants)
        EXPECT_TRUE(has(rs, w.text, w.cause, &r)) << w.text;
    EXPECT_FALSE(has(rs, L"Верхний концевик не задан", 27, &r));
}

// A stop time beyond five digits gets the digit warning and the range error, and no write.
TEST(k53_regulator_validation, a_stop_time_the_record_cannot_hold_is_an_error_and_never_written)
{
    korda53_2ln d;
    regulator& r = differential_loop(d, 2);
    r.set_stopt(200000.f);
    auto const rs = records(d, d.regs());
    auto const at_31 = [&](bool error) {
        return std::count_if(rs.begin(), rs.end(),
                             [&](record_seen const& x) { return x.cause == 31 && x.source == &r && x.error == error; });
    };
    EXPECT_EQ(at_31(false), 1) << "the digit warning";
    EXPECT_EQ(at_31(true), 1);
    EXPECT_TRUE(has(rs, L"Время стопа должно быть в диапазоне [0,1 .. 25,5]", 31, &r));

    memory_controller p;
    p.set_dev(&d);
    EXPECT_NE(error_text([&] { d.regs().write(p); }).find(L"Регулятор 3: время стопа 200000 с вне диапазона"),
              std::wstring::npos);
    EXPECT_FALSE(p.wrote());

    // The same loop within the range writes its tenths.
    r.set_stopt(25.5f);
    d.regs().write(p);
    EXPECT_TRUE(p.wrote());
}

// The record keeps the outputs in a byte each, counted from the first channel of their group, and
// the stop time in tenths, whatever the valve: on a loop in use a value it cannot hold is an error,
// and a loop out of use reads back as its record holds it.
TEST(k53_regulator_validation, outputs_and_stop_times_the_record_cannot_hold)
{
    korda53_2ln const names;
    std::wstring const input = channel(0).name(names);
    struct held_case {
        char const* what;
        void (*set)(regulator&);
        std::wstring text;
        int cause;
    } const cases[] = {
        {"an input as the minus output of a one-output valve", [](regulator& r) { r.set_out2(1); },
         L"В поле Выход- канал " + input + L" не может храниться в контроллере", 26},
        {"an input as the stop output", [](regulator& r) { r.set_stop_chan(1); },
         L"В поле Стоп канал " + input + L" не может храниться в контроллере", 30},
        {"an input as the stop output of a differential valve",
         [](regulator& r) { r.set_valve(regulator_valve_definition::diff), r.set_stop_chan(1); },
         L"В поле Стоп канал " + input + L" не может храниться в контроллере", 30},
        {"an input as the output of a loop on an external channel",
         [](regulator& r) { r.set_chan(213), r.set_out1(1); },
         L"В поле Выход канал " + input + L" не может храниться в контроллере", 1},
        {"an input as the current output", [](regulator& r) { r.set_pwm(false), r.set_aout(1); },
         L"В поле Выход канал " + input + L" не может храниться в контроллере", 1},
        {"a stop time between tenths", [](regulator& r) { r.set_stopt(0.35f); },
         L"Время стопа 0,35 не может храниться в контроллере: ближайшее значение 0,4", 31},
        {"a PWM output and a stop time in tenths", [](regulator& r) { r.set_out2(342), r.set_stopt(0.4f); }, L"", 0},
    };
    for (auto const& c : cases) {
        korda53_2ln d;
        regulator& r = d.regs()[2];
        r.set_enabled(true);
        r.set_pwm(true);
        r.set_chan(1);
        r.set_out1(341);
        c.set(r);
        auto const rs = records(d, d.regs());
        if (!c.text.empty()) {
            EXPECT_TRUE(has(rs, c.text, c.cause, &r)) << c.what;
        }
        EXPECT_EQ(std::count_if(
                      rs.begin(), rs.end(),
                      [](record_seen const& x) { return x.text.find(L"не может храниться") != std::wstring::npos; }),
                  c.text.empty() ? 0 : 1)
            << c.what;
    }

    // Out of use: byte 48 and 49 hold none, byte 43 the tenths, and verification passes.
    korda53_2ln d;
    regulator& r = d.regs()[2];
    r.set_pwm(true);
    r.set_out2(1);
    r.set_stop_chan(600);
    r.set_stopt(0.35f);
    bytes const rec = packed(r, d.ver());
    EXPECT_EQ(rec[48], 0);
    EXPECT_EQ(rec[49], 0);
    EXPECT_EQ(rec[43], 4);
    memory_controller p;
    p.set_dev(&d);
    d.regs().write(p);
    regulator_list back = d.regs();
    back.read(p);
    EXPECT_FALSE(back[2] == r);
    EXPECT_TRUE(back[2] == r.held());
    EXPECT_EQ(r.held().stop_chan(), 0u);
    EXPECT_NO_THROW(d.regs().verify(p));
}

// The page sets the set-point channel for a function, for an indirect set point and for a manual
// one on an external variable; the record keeps it in bytes 2-3 for each, so verification sees it.
TEST(k53_regulator_list, the_set_point_channel_counts_where_the_page_sets_it)
{
    struct task_case {
        regulator_task_definition::value_type task;
        unsigned chan;
        bool verifies;
    } const cases[] = {
        {regulator_task_definition::function, 1, false}, {regulator_task_definition::inderect, 1, false},
        {regulator_task_definition::manual, 213, false}, {regulator_task_definition::manual, 1, true},
        {regulator_task_definition::cycle, 1, true},
    };
    for (auto const& c : cases) {
        korda53_2ln d;
        regulator& r = d.regs()[0];
        r.set_enabled(true);
        r.set_task(c.task);
        r.set_chan(c.chan);
        r.set_task_chan(5);
        memory_controller p;
        p.set_dev(&d);
        d.regs().write(p);
        korda53_2ln other = d;
        other.regs()[0].set_task_chan(6);
        p.set_dev(&other);
        std::wstring const failure = error_text([&] { other.regs().verify(p); });
        EXPECT_EQ(failure.empty(), c.verifies) << int(c.task) << " " << c.chan;
        if (!c.verifies) {
            EXPECT_NE(failure.find(L"Регулятор 1 не совпадает"), std::wstring::npos) << int(c.task);
        }
    }
}

TEST(k53_regulator_list, task_table_offers_indirect_from_1_07)
{
    auto count = [](auto range) { return std::distance(range.first, range.second); };
    EXPECT_EQ(count(regulator_task_definition::all(::korda53_2ln::firmware::v1_06)), 3);
    EXPECT_EQ(count(regulator_task_definition::all(::korda53_2ln::firmware::v1_07)), 4);
    EXPECT_EQ(tagged_enum<regulator_valve_definition>().tag(), L"open");
    EXPECT_EQ(tagged_enum<ratio_rever_definition>().tag(), L"denom");
}

TEST(k53_regulator_record, an_active_group_held_past_the_second_reads_as_the_second_and_is_told)
{
    active_group::read_past_the_second<korda53_2ln>();
}

} // namespace regulators_test
} // namespace k53_test

namespace k53_test {
namespace regulators_test {

TEST(k53_regulator_list, output_kind_follows_the_boards)
{
    korda53_2ln d;
    // Without a current-output board every loop drives PWM outputs.
    for (unsigned i = 0; i < d.regs().size(); ++i)
        EXPECT_TRUE(d.regs()[i].is_pwm()) << i;
    struct board_case {
        unsigned out4, in3;
    };
    board_case const cases[] = {{output_module_definition::current8, input_module_definition::univ8},
                                {output_module_definition::none, input_module_definition::ex_v},
                                {output_module_definition::none, input_module_definition::ex_vv}};
    for (auto const& c : cases) {
        korda53_2ln k;
        modif m = k.mod();
        m.set_int_outs(3, output_module_kind(c.out4));
        m.set_int_inps(2, input_module_kind(c.in3));
        k.set_mod(m);
        // With current outputs and no PWM output among the outputs, every loop drives a current output.
        for (unsigned i = 0; i < k.regs().size(); ++i)
            EXPECT_FALSE(k.regs()[i].is_pwm()) << c.out4 << " " << c.in3;
    }
}

} // namespace regulators_test
} // namespace k53_test

namespace k53_test {
namespace regulators_test {

TEST(k53_regulator_validation, valve_position_input_must_be_a_4_20_ma_current_input_on_0_100)
{
    struct pos_case {
        analog_input_definition::value_type type;
        float high;
        unsigned calibr;
        std::wstring text; // the record of cause 29 expected, empty for none
    };
    std::wstring const not_cur = L"В поле Положение клапана канал должен иметь тип Токовый";
    std::wstring const scale = L"В поле Положение клапана канал должен иметь шкалу 0-100";
    std::wstring const grading = L"В поле Положение клапана канал должен иметь градуировку 4-20 мА";
    pos_case const cases[] = {
        {analog_input_definition::tp, 100.f, 0, not_cur},
        {analog_input_definition::cur, 50.f, 0, scale},
        {analog_input_definition::cur, 100.f, 1, grading},
        {analog_input_definition::cur, 100.f, 0, L""},
    };
    for (auto const& c : cases) {
        korda53_2ln d;
        auto* in = dynamic_cast<analog_input*>(channel(0).inp(d));
        ASSERT_TRUE(in);
        in->set_enabled(true);
        in->set_type(c.type);
        in->set_sc(::korda53_2ln::scale(0.f, c.high));
        if (c.type == analog_input_definition::cur)
            in->set_curr_calibr(curr_calibr_definition::value_type(c.calibr));
        regulator& r = d.regs()[2];
        r.set_enabled(true);
        r.set_pwm(true);
        r.set_valve(regulator_valve_definition::diff);
        r.set_pos_chan(1);
        auto const rs = records(d, d.regs());
        for (auto const& t : {not_cur, scale, grading})
            EXPECT_EQ(has(rs, t, 29, &r), t == c.text) << int(c.type) << " " << c.high << " " << c.calibr;
    }
}

} // namespace regulators_test
} // namespace k53_test

namespace k53_test {
namespace regulators_test {

// The odd loop after an enabled cascade, ratio or indirect loop holds settings of that loop: it is
// verified even with its own switch off, as its record holds it; an odd loop no enabled loop uses
// is not.
TEST(k53_regulator_list, a_disabled_loop_an_enabled_loop_uses_is_verified)
{
    using task = regulator_task_definition;
    // The second record of the odd block from 1.11: loop 4, after loop 3.
    constexpr unsigned odd_loop_4 = 115696 + 80;
    struct use_case {
        char const* what;
        void (*setup)(regulator& even, regulator& odd);
        void (*edit)(regulator& odd); // the page's edit of the same field
        unsigned at;                  // the odd loop's byte the controller holds otherwise
        unsigned char flip;           // xor on that byte
        wchar_t const* error;         // empty: the odd loop is not verified
    } const cases[] = {
        {"outer loop of a cascade",
         [](regulator& even, regulator& odd) {
             even.set_enabled(true);
             even.set_casc(true);
             odd.set_Tf(4);
             // Written in tenths: the record holds 0,4.
             odd.set_pwm(true);
             odd.set_stopt(0.35f);
         },
         [](regulator& odd) { odd.set_Tf(5); }, 1, 0x01, L"Регулятор 3 внешний контур не совпадает"},
        {"direct recalculation channel of an indirect set point",
         [](regulator& even, regulator& odd) {
             even.set_enabled(true);
             even.set_task(task::inderect);
             odd.set_chan(5);
         },
         [](regulator& odd) { odd.set_chan(7); }, 38, 0x02, L"Регулятор 4 не совпадает"},
        {"set-point limits of a ratio loop",
         [](regulator& even, regulator& odd) {
             even.set_enabled(true);
             even.set_ratio_task(true);
             odd.set_restrict_task(true);
             odd.set_min_task(10.f);
             odd.set_max_task(90.f);
         },
         [](regulator& odd) { odd.set_min_task(20.f); }, 76, 0x02, L"Регулятор 4 не совпадает"},
        {"manual precision of an indirect set point",
         [](regulator& even, regulator& odd) {
             even.set_enabled(true);
             even.set_task(task::inderect);
             odd.set_hand_prec(regulator_value_definition::p01);
         },
         [](regulator& odd) { odd.set_hand_prec(regulator_value_definition::p1); }, 51, 0x08,
         L"Регулятор 4 не совпадает"},
        {"a plain loop uses none",
         [](regulator& even, regulator& odd) {
             even.set_enabled(true);
             odd.set_chan(5);
         },
         [](regulator& odd) { odd.set_chan(7); }, 38, 0x02, L""},
        {"a disabled cascade uses none",
         [](regulator& even, regulator& odd) {
             even.set_casc(true);
             odd.set_Tf(4);
         },
         [](regulator& odd) { odd.set_Tf(5); }, 1, 0x01, L""},
    };
    for (auto const& c : cases) {
        korda53_2ln d;
        set_version(d, ::korda53_2ln::firmware::v1_11);
        d.regs()[2].set_chan(1);
        c.setup(d.regs()[2], d.regs()[3]);
        memory_controller p;
        p.set_dev(&d);
        d.regs().write(p);
        EXPECT_EQ(error_text([&] { d.regs().verify(p); }), L"") << c.what;

        // An edit of the field is a change, and verification sees it too.
        korda53_2ln edited = d;
        c.edit(edited.regs()[3]);
        EXPECT_FALSE(edited.regs()[3] == d.regs()[3]) << c.what;
        p.set_dev(&edited);
        EXPECT_EQ(error_text([&] { edited.regs().verify(p); }).empty(), !*c.error) << c.what;

        // The controller holds another value in the odd loop's byte.
        p.set_dev(&d);
        p.mem[odd_loop_4 + c.at] ^= c.flip;
        std::wstring const failure = error_text([&] { d.regs().verify(p); });
        if (*c.error) {
            EXPECT_NE(failure.find(c.error), std::wstring::npos) << c.what;
        } else {
            EXPECT_EQ(failure, L"") << c.what;
        }
    }
}

} // namespace regulators_test
} // namespace k53_test
