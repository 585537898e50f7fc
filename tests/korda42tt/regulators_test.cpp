// КОРДА-42.ТТ loops: where their records go by firmware, byte 19 before and after 1.02, and a
// new loop's channels that name nothing.
#include "helpers.hpp"

#include "family42/regulators.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace k42tt_test {
namespace regulators_test {

// Channel 255 names nothing, so a new loop has no limit switches or position input tied to a real
// channel. The travel time starts at 5, the least that a valve accepts.
TEST(korda42tt_regulators, a_new_loop)
{
    korda42tt const d;
    for (unsigned i = 0; i < regulator_list::MAX_REGULATORS; ++i) {
        regulator const& r = d.regs()[i];
        EXPECT_EQ(r.lim1(), 255u) << i;
        EXPECT_EQ(r.lim2(), 255u) << i;
        EXPECT_EQ(r.pos_chan(), 255u) << i;
        EXPECT_EQ(r.Tx(), 5u) << i;
    }
}

TEST(korda42tt_regulators, byte_19_by_firmware)
{
    // Period 2, precision 3 and the restore switch are the same in all rows, so differences come
    // from the firmware and the task. From 1.02 the period starts at bit 0, the precision at bit 3
    // and the task at bit 6: the cyclogram gives 2 + 24 + 128 = 154 and a function 2 + 24 + 64 =
    // 90.
    struct row {
        unsigned firmware;
        regulator_task_definition::value_type task, read_back;
        std::uint8_t byte0_bit7, byte19;
    } const rows[] = {
        // 1.01: the period alone, bit 7 for a task that is not manual.
        {4, regulator_task_definition::function, regulator_task_definition::function, 0x80, 2},
        {4, regulator_task_definition::cycle, regulator_task_definition::function, 0x80, 2},
        {4, regulator_task_definition::manual, regulator_task_definition::manual, 0x00, 2},
        // 1.02 on: period, precision and task share the byte; bit 7 restores auto.
        {5, regulator_task_definition::cycle, regulator_task_definition::cycle, 0x80, 2 | 3 << 3 | 2 << 6},
        {8, regulator_task_definition::function, regulator_task_definition::function, 0x80, 2 | 3 << 3 | 1 << 6},
    };
    // With 1.01 one bit tells a manual task from the others, so a cyclogram task comes back as a
    // function. The restore switch has no place there: the manual row sets it and bit 7 still
    // stays 0.
    for (auto const& r : rows) {
        korda42tt d = with_firmware(r.firmware);
        regulator& loop = d.regs()[0];
        loop.set_enabled(true);
        loop.set_task(regulator_task(r.task));
        loop.set_trend_period(trend_period(2u));
        loop.set_hand_prec(regulator_value_definition::value_type(3));
        loop.set_restore_auto(true);
        memory_controller c(d);
        d.write(c);
        // The first loop's record starts at another address from number 7 on, and byte 19 is
        // counted from that start.
        unsigned const at = r.firmware < 7 ? 2744 : 2762;
        EXPECT_EQ(mem(c, at, 1)[0] & 0x80, r.byte0_bit7) << r.firmware << " " << r.task;
        EXPECT_EQ(mem(c, at + 19, 1)[0], r.byte19) << r.firmware << " " << r.task;
        // The reading side needs the same firmware, since both the address and the meaning of the
        // bytes depend on it.
        korda42tt back = with_firmware(r.firmware);
        back.regs().read(c);
        EXPECT_EQ(back.regs()[0].task(), r.read_back) << r.firmware << " " << r.task;
        EXPECT_EQ(back.regs()[0].trend_period(), trend_period(2u)) << r.firmware;
    }
}

TEST(korda42tt_regulators, an_indirect_task_needs_1_04)
{
    for (unsigned fw : {6u, 7u}) {
        korda42tt d = with_firmware(fw);
        // Index 0 is the first loop and index 2 the third. Both ask for the indirect task, but one
        // record is expected, not two.
        for (unsigned i : {0u, 2u}) {
            d.regs()[i].set_enabled(true);
            d.regs()[i].set_task(regulator_task_definition::indirect);
        }
        std::vector<std::string> const all = records(d);
        bool const found =
            std::ranges::find(all, "1 6 Для версии процессора младше 1.04 косвенное задание отсутствует") != all.end();
        // Number 6 is version 1.03 and must be refused; number 7 is 1.04 and must pass.
        EXPECT_EQ(found, fw < 7) << fw << testing::PrintToString(all);
        EXPECT_EQ(std::ranges::count_if(all, [](std::string const& r) { return r.find("косвенное") != r.npos; }),
                  fw < 7 ? 1 : 0)
            << "loop 3 has no firmware rule";
    }
}

TEST(korda42tt_regulators, a_cyclogram_task_needs_1_02)
{
    using t = regulator_task_definition;
    std::string const refused = "1 6 Для версии процессора младше 1.02 задание «Циклограмма» отсутствует";
    struct row {
        unsigned firmware;
        t::value_type task;
        bool refused;
    } const rows[] = {
        {2, t::cycle, true},     {4, t::cycle, true},     {5, t::cycle, false},
        {2, t::function, false}, {4, t::function, false},
    };
    for (auto const& r : rows) {
        SCOPED_TRACE(std::to_string(r.firmware) + " " + std::to_string(r.task));
        korda42tt d = with_firmware(r.firmware);
        // Unlike the indirect task, this rule holds for the third loop as well, so a refused row
        // gives two equal records.
        for (unsigned i : {0u, 2u}) {
            d.regs()[i].set_enabled(true);
            d.regs()[i].set_task(regulator_task(r.task));
        }
        std::vector<std::string> const all = records(d);
        EXPECT_EQ(std::ranges::count(all, refused), r.refused ? 2 : 0) << testing::PrintToString(all);
        // A configuration that validation refuses is not written; the check of the exchange is for
        // the accepted rows.
        if (r.refused)
            continue;
        memory_controller c(d);
        d.write(c);
        // The controller must first agree with the document that was just written, then a separate
        // document of the same firmware reads the tasks back.
        EXPECT_NO_THROW(d.regs().verify(c));
        korda42tt back = with_firmware(r.firmware);
        back.regs().read(c);
        EXPECT_EQ(back.regs()[0].task(), regulator_task(r.task));
        EXPECT_EQ(back.regs()[2].task(), regulator_task(r.task));
    }
}

TEST(korda42tt_regulators, every_loop_compares_its_special_algorithm)
{
    for (unsigned i = 0; i < regulator_list::MAX_REGULATORS; ++i) {
        // Each loop starts from a new default device, and a and b are copies, so a change to one
        // cannot touch the other.
        korda42tt const d;
        regulator a = d.regs()[i];
        a.set_enabled(true);
        a.set_pwm(false);
        regulator b = a;
        b.set_alg(regulator_alg_definition::sa2);
        EXPECT_FALSE(a == b) << "loop " << i;
        auto coeff = a.alg_coeff();
        coeff.D1 = 3.f;
        // Puts the algorithm back first, so the coefficient is the one difference left for the
        // next comparison.
        b = a;
        b.set_alg_coeff(coeff);
        EXPECT_FALSE(a == b) << "loop " << i;
        // A following loop compares its channel and output alone.
        a.set_schema(schema_type_definition::track);
        b.set_schema(schema_type_definition::track);
        b.set_alg(regulator_alg_definition::sa2);
        EXPECT_TRUE(a == b) << "loop " << i;
        b.set_aout(a.aout() + 1);
        EXPECT_FALSE(a == b) << "loop " << i;
    }
}

TEST(korda42tt_regulators, a_travel_time_below_5_is_refused_never_packed_as_255)
{
    // The four values are the edges of two ranges: 0 is below the field's own 1 to 256, 4 is
    // inside it but below the valve's minimum, and 5 and 256 satisfy both. The field has 256
    // values, as many as one byte can tell apart, so 0 has no code left.
    for (unsigned tx : {0u, 4u, 5u, 256u}) {
        korda42tt d;
        regulator& r = d.regs()[0];
        r.set_enabled(true);
        // The stricter lower limit is the valve's, so the loop is made a pulse loop on a
        // differential valve.
        r.set_pwm(true);
        r.set_valve(regulator_valve_definition::diff);
        r.set_Tx(tx);
        std::vector<std::string> const all = records(d);
        // Past the record's byte (0) the field's own range refuses it, below 5 the valve's.
        bool const refused = std::ranges::any_of(all, [tx](std::string const& r) {
            // Each value looks for the message that fits it. For 4 the record must begin with the
            // given prefix, which rfind from position 0 tests, and hold the valve's range; for 5
            // and 256 the same search must find nothing. The inner r is a record and hides the
            // regulator.
            return tx == 0 ? r.find("\"Время хода\" (0) должно быть в диапазоне [1 .. 256]") != r.npos
                           : r.rfind("1 31 ", 0) == 0
                                 && r.find("Время хода клапана должно быть в диапазоне [5 .. 256]") != r.npos;
        });
        EXPECT_EQ(refused, tx < 5) << tx << " " << testing::PrintToString(all);
    }
}

} // namespace regulators_test
} // namespace k42tt_test
