// КОРДА-42.ТТ rules that differ from the family's: its boards, the older travel time, the
// cyclogram's points and cascade scales, formula inputs and grading texts; trends on loops.
#include "helpers.hpp"

#include "common/s11n/storage.hpp"
#include "common/s11n/xml.hpp"
#include "family42/analog_input.hpp"
#include "family42/input_module.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace k42tt_test {
namespace rules_test {

namespace {

// The boards decide the kind and number of inputs, so callers take references to inputs only from
// the device returned here.
korda42tt with_boards(unsigned int_inp, unsigned ext_inp)
{
    korda42tt d;
    modif m = d.mod();
    m.set_int_inps(0, int_inp);
    m.set_ext_inp(ext_inp);
    d.set_mod(m);
    return d;
}

// Matches a part of a record, not the whole, and is false for an empty list.
bool has(std::vector<std::string> const& records, std::string const& part)
{
    return std::any_of(records.begin(), records.end(),
                       [&](std::string const& r) { return r.find(part) != std::string::npos; });
}

} // namespace

TEST(korda42tt_rules, external_board_1_carries_twelve_contact_inputs)
{
    korda42tt d = with_boards(30, 1);
    input_module const& ext = d.inps()[1];
    ASSERT_EQ(ext.size(), 12u);
    // The pointer form of the cast gives null for another kind of input, so each wrong place is
    // reported by its index.
    for (unsigned i = 0; i < 12; ++i)
        EXPECT_NE(dynamic_cast<discrete_input const*>(&ext[i]), nullptr) << i;
    // Numbering goes on from the 12 places of the first board: 12 + 11 + 1 = 24.
    EXPECT_EQ(text(ext[11].name()), "Вход 24");

    // Inputs 8..11 take the second 18 bytes of slots 0..3 of the record at 321.
    d.inps()[1][9].set_posit(L"DI-10");
    // Inputs 9 and 1 share slot 1 (9 - 8 = 1), so reading both names back shows that neither half
    // overwrites the other.
    d.inps()[1][1].set_posit(L"DI-2");
    memory_controller c(d);
    d.write(c);
    // Only the inputs are read back, not the modification, so the reading device must be given the
    // same boards beforehand.
    korda42tt back = with_boards(30, 1);
    back.inps().read(c);
    EXPECT_EQ(back.inps()[1][9].posit(), L"DI-10");
    EXPECT_EQ(back.inps()[1][1].posit(), L"DI-2");
    // Slot 1 starts at 321 + 40 = 361. Its bytes 0..17 belong to input 1 and 18..35 to input 9.
    bytes const slot1 = mem(c, 321 + 40, 40);
    EXPECT_NE(bytes(slot1.begin() + 18, slot1.begin() + 36), bytes(18, 0)) << "input 9 at bytes 18..35 of slot 1";
}

TEST(korda42tt_rules, own_board_captions_are_the_controllers)
{
    korda42tt const d;
    board_table const& own = *d.profile().inputs().slots[0].boards;
    EXPECT_EQ(text(own.title(37)), "37 - 1 токовый вых., 1 токовый вх./вых., 4 контактных вх., 3 термопарных");
    // The number that opens a caption need not be the board's code: code 47 is shown as 18б and
    // code 16 as 16а/16б.
    EXPECT_EQ(text(own.title(47)), "18б - 1 токовый вых., 1 токовый вх./вых., 5 термосопротивления");
    EXPECT_EQ(text(own.title(16)), "16а/16б - 1 токовый вых., 1 токовый вх./вых., 2 токовых вх., 4 контактных");
    EXPECT_EQ(text(own.title(30)), text(int_module(30u).title())) << "the others are the family's";
}

TEST(korda42tt_rules, an_older_travel_time_counts_steps)
{
    // Wraps the given Tx element in a minimal regulators document, loads a fresh list from it and
    // returns the travel time of the first loop.
    auto load = [](std::string const& tx) {
        regulator_list l(::korda42tt::profile);
        s11n::storage root(nullptr, L"ordik");
        std::istringstream in("<ordik><regulators><regulator><curr_params/><pwm_params>" + tx
                              + "</pwm_params></regulator></regulators></ordik>");
        s11n::xml::read(in, root);
        l.load(*root.begin());
        return l[0].Tx();
    };
    // A plain number is taken as it is. The older form is value divided by scale: 15 / 5 = 3 and
    // 2.5 / 0.1 = 25. A zero scale cannot be divided by and gives 5, the same as when the element
    // is absent.
    struct row {
        std::string tx;
        unsigned expected;
    } const rows[] = {
        {"<Tx>12</Tx>", 12},
        {"<Tx><value>15</value><scale>5</scale></Tx>", 3},
        {"<Tx><value>2.5</value><scale>0.1</scale></Tx>", 25},
        {"<Tx><value>15</value><scale>0</scale></Tx>", 5},
        {"", 5},
    };
    for (row const& r : rows)
        EXPECT_EQ(load(r.tx), r.expected) << r.tx;
}

TEST(korda42tt_rules, inactive_points_differ_in_their_type)
{
    korda42tt a;
    a.cycle()[1].maps()[0].set_chan(50);
    // The copy is made after the channel is set, so the two cyclograms differ only in what is
    // changed below.
    korda42tt b = a;
    auto& pa = a.cycle()[1].maps()[0][0];
    auto& pb = b.cycle()[1].maps()[0][0];
    pa.step = 3;
    pb.step = 7;
    EXPECT_EQ(a.cycle(), b.cycle()) << "inactive points: steps do not count";
    pb.type = tagged_enum<cycle_point_definition>(cycle_point_definition::include);
    EXPECT_FALSE(a.cycle() == b.cycle()) << "inactive points: types do";
    // With the types equal again and both points active, the steps 3 and 7 are the only difference
    // left.
    pa.type = pb.type;
    pa.active = pb.active = true;
    EXPECT_FALSE(a.cycle() == b.cycle()) << "active points: steps count";
}

TEST(korda42tt_rules, a_trend_on_a_disabled_loop_is_refused)
{
    korda42tt d;
    trend& t = d.trends()[0];
    t.set_enabled(true);
    // Trends count channels from zero: 49 is loop 1, which a cyclogram map, counting from one,
    // calls 50.
    t.set_chan(49);
    EXPECT_TRUE(has(records(d), "0 1 Регулятор 1 отключен")) << testing::PrintToString(records(d));
    d.regs()[0].set_enabled(true);
    EXPECT_FALSE(has(records(d), "Регулятор 1 отключен"));
    // Enabling the loop must clear the whole complaint, not replace it with another one about the
    // trend's channel.
    EXPECT_FALSE(has(records(d), "Канал тренда"));
}

TEST(korda42tt_rules, a_cascade_function_must_lie_within_the_loops_variable)
{
    // Loop 1 on input 3 (0..100) follows the cyclogram; stage 1 drives it from input 4.
    auto device = [](float low, float high) {
        korda42tt d = with_boards(7, 0);
        for (unsigned i : {4u, 5u})
            d.inps()[0][i].set_enabled(true);
        // The reference form of the cast throws std::bad_cast if board 7 has no analog input at
        // this place.
        dynamic_cast<analog_input&>(d.inps()[0][4]).set_sc(::kit::scale(0.f, 100.f));
        dynamic_cast<analog_input&>(d.inps()[0][5]).set_sc(::kit::scale(low, high));
        regulator& r = d.regs()[0];
        r.set_enabled(true);
        // Channels count from one here: 5 is inps()[0][4] with the fixed scale 0..100, and the
        // function 6 below is inps()[0][5], the one with the scale under test.
        r.set_chan(5);
        r.set_task(regulator_task_definition::cycle);
        d.cycle().set_enabled(true);
        d.cycle()[1].set_enabled(true);
        // Index 1 of the cyclogram is Стадия 1 and index 0 of its maps is Параметр 1, as the
        // expected message names them.
        auto& map = d.cycle()[1].maps()[0];
        map.set_chan(50);
        map.set_mode(reg_mode(reg_mode_definition::casc_prog));
        map.set_func(6);
        return d;
    };
    // Records are counted, not just looked for, because each end of the scale that goes too far
    // gives its own record.
    auto warnings = [](korda42tt const& d) {
        auto const all = records(d);
        return std::count_if(all.begin(), all.end(),
                             [](std::string const& r) { return r.find("Шкала функции") != std::string::npos; });
    };
    // Equal limits are allowed. 0..200 passes only the upper limit of 0..100 and -10..50 only the
    // lower one, which is one record each; -10..200 passes both and gives two.
    EXPECT_EQ(warnings(device(0.f, 100.f)), 0);
    EXPECT_EQ(warnings(device(10.f, 90.f)), 0);
    EXPECT_EQ(warnings(device(0.f, 200.f)), 1);
    EXPECT_EQ(warnings(device(-10.f, 50.f)), 1);
    EXPECT_EQ(warnings(device(-10.f, 200.f)), 2);
    auto const all = records(device(0.f, 200.f));
    EXPECT_TRUE(has(all,
                    " 10 Циклограмма: Стадия 1: Параметр 1: Шкала функции Вход 06 шире шкалы переменной "
                    "контура регулирования Регулятор 1"))
        << testing::PrintToString(all);
}

TEST(korda42tt_rules, formula_inputs_follow_the_boards)
{
    // Board 30 ends at I5, so I6 is refused although its number is within the first board's 12
    // places. I13 and up need an external board, and with external board 1 they reach I24.
    struct row {
        unsigned int_inp, ext_inp;
        std::wstring formula;
        bool refused;
    } const rows[] = {
        {30, 0, L"I3", false},  {30, 0, L"I5", false}, {30, 0, L"I6", true},  {30, 0, L"I13", true},
        {30, 1, L"I24", false}, {7, 0, L"I8", false},  {1, 0, L"I12", false},
    };
    for (row const& r : rows) {
        korda42tt d = with_boards(r.int_inp, r.ext_inp);
        d.calcs()[0].set_enabled(true);
        d.calcs()[0].set_formula(r.formula);
        // Only the words for a missing input are looked for, so other records about these inputs,
        // which are not enabled here, do not affect the result.
        EXPECT_EQ(has(records(d), "не существует"), r.refused)
            << r.int_inp << " " << r.ext_inp << " " << text(r.formula);
    }
}

TEST(korda42tt_rules, grading_messages_name_the_grading)
{
    korda42tt d = with_boards(7, 0);
    auto& tp = dynamic_cast<analog_input&>(d.inps()[0][4]);
    tp.set_enabled(true);
    // Both ends are put outside the grading so that one pass gives both messages.
    tp.set_sc(::kit::scale(-250.f, 5000.f));
    auto const all = records(d);
    // The title is taken from the input itself, so the test follows whatever grading the board's
    // input starts with.
    std::string const grading = text(tp.tp_calibr().title());
    EXPECT_TRUE(has(all, "Нижний предел шкалы должен быть в пределах градуировки " + grading));
    EXPECT_TRUE(has(all, "Верхний предел шкалы должен быть в пределах градуировки " + grading));
}

} // namespace rules_test
} // namespace k42tt_test
