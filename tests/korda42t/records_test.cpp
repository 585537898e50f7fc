// The КОРДА-42.Т records of output algorithms and formulas, loops and calculated channels, and the
// checks that keep them what the controller can hold.
#include "helpers.hpp"
#include "kit/read_rows.hpp"
#include "kit/trends42.hpp"
#include "kit/walk/held_image.hpp"

#include "family42/analog_input.hpp"
#include "family42/calc_input.hpp"
#include "family42/channel.hpp"
#include "family42/input.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace k42t_test {
namespace records_test {

using ::kit::algo_type_definition;
using ::kit::byte_t;

namespace {

// An operand's code is the channel's number plus one, the same one-based form that set_out1 is
// given further down. The mask picks the low or high side of an input or calculated channel;
// outputs, network channels and blocks go without one.
out_algo::operand operand_of(channel c, std::uint8_t mask = 0)
{
    return {c.number() + 1, mask, false};
}

} // namespace

// Checks the byte an algorithm stores for an operand, and the way back. Inputs and calculated
// channels take two codes, low then high: input index 3 high is 2 * 3 + 2 = 8, and calculated
// channel index 2 high is 33 + 2 * 2 + 1 = 38. Outputs, network channels and blocks take one code
// apiece, from 39, 48 and 112.
TEST(korda42t_records, algorithm_codes_both_ways)
{
    korda42t d;
    modif m = d.mod();
    // The table's as_inp(1, 0) is the input of the bus board, so board 42 has to be in place
    // first. The change is made on a local modification and reaches the device through set_mod.
    m.set_ext_inp(42);
    d.set_mod(m);
    struct row {
        out_algo::operand op;
        unsigned code;
        out_algo::operand back;
    } const rows[] = {
        {operand_of(channel::as_inp(0), 0), 1, operand_of(channel::as_inp(0), out_formula::LOW)},
        {operand_of(channel::as_inp(3), out_formula::HIGH), 8, operand_of(channel::as_inp(3), out_formula::HIGH)},
        {operand_of(channel::as_inp(1, 0), out_formula::LOW), 17, operand_of(channel::as_inp(1, 0), out_formula::LOW)},
        {operand_of(channel::as_calc(0), out_formula::LOW), 33, operand_of(channel::as_calc(0), out_formula::LOW)},
        {operand_of(channel::as_calc(2), out_formula::HIGH), 38, operand_of(channel::as_calc(2), out_formula::HIGH)},
        {operand_of(channel::as_out(0, 0)), 39, operand_of(channel::as_out(0, 0))},
        {operand_of(channel::as_out(0, 8)), 47, operand_of(channel::as_out(0, 8))},
        {operand_of(channel::as_net(0)), 48, operand_of(channel::as_net(0))},
        {operand_of(channel::as_net(63)), 111, operand_of(channel::as_net(63))},
        {operand_of(channel::as_alg(0)), 112, operand_of(channel::as_alg(0))},
        {operand_of(channel::as_alg(19)), 131, operand_of(channel::as_alg(19))},
        {operand_of(channel::as_reg(0)), 0, {}},
        {operand_of(channel::as_inp(5)), 0, {}},
    };
    // The way back starts from the code, not from the operand, so the two may differ: the first
    // row goes in without a mask, is written as 1 and returns as the low side. A loop and input
    // index 5 have no code here; both give 0, which reads as a default operand.
    for (auto const& r : rows) {
        EXPECT_EQ(algo_code(r.op, d), r.code) << r.op.code;
        EXPECT_EQ(algo_operand(r.code, d), r.back) << r.op.code;
    }
}

// Packs an output that has an algorithm in position 0 and a formula in position 1, checks chosen
// bytes, then unpacks the record and compares whole outputs, which also covers what the byte
// checks leave out. The second half follows the formula type code for several kinds of output.
TEST(korda42t_records, output_records)
{
    korda42t const d = rich_config(2);
    byte_t r[output::RECORD_SIZE] = {};
    output const& valve = d.outs()[0][0];
    valve.pack(r, d);
    EXPECT_EQ(r[9] & 0x07, out_type_definition::discrete);
    // Bits 2 and 3 mark the positions that hold an algorithm: 0x04 is bit 2 set for position 0 and
    // bit 3 clear for position 1.
    EXPECT_EQ(r[10] & 0x0C, 0x04) << "position 0 an algorithm, position 1 a formula";
    EXPECT_EQ(r[10] & 0x40, 0x40) << "inverted";
    EXPECT_EQ(r[11], 30);
    // Ten blocks of the first position fill 30 bytes; the formula follows at 46.
    EXPECT_EQ(r[14] & 0x07, algo_type_definition::or_op);
    // Bytes 15 and 16 are the first block's two operands, in the algorithm codes tested above:
    // input index 1 high is 2 * 1 + 2 = 4, and the second network channel is 48 + 1 = 49.
    EXPECT_EQ(r[15], 4) << "Вход 02 h";
    EXPECT_EQ(r[16], 49) << "Сетевой 2";
    // Network channel 64 in the second group: bit 128 + 47 + 63 of the formula.
    unsigned const bit = 128 + 47 + 63;
    // The bit index is 238, so this is bit 6 of byte 46 + 29 = 75. The 47 is one less than 48, the
    // code an algorithm gives the first network channel.
    EXPECT_EQ((r[46 + bit / 8] >> (bit % 8)) & 1, 1);
    output back;
    // The blank output is given the same board, slot and layout as the packed one before it
    // unpacks.
    back.set_num(0, 0, d.profile().outputs_layout);
    back.unpack(r, d);
    EXPECT_EQ(back, valve);

    // The formula type code: 4 is written as 3, which reads back by the output's kind.
    struct row {
        out_type_definition::value_type kind;
        unsigned type, code, read;
    } const rows[] = {{out_type_definition::discrete, 4, 3, 4},
                      {out_type_definition::signal, 3, 3, 3},
                      {out_type_definition::signal, 1, 1, 1},
                      {out_type_definition::pwm, 4, 3, 4}};
    // Code 3 alone is ambiguous: for a signal output it means type 3, for a discrete or pwm output
    // type 4. The output that reads the record is given a place but no kind, so it has to take the
    // kind from the record itself before it can settle the type.
    for (auto const& row : rows) {
        output o;
        o.set_num(0, 2, d.profile().outputs_layout);
        o.set_type(row.kind);
        // This is a copy, so the edits below reach the output through set_fml.
        out_formula f = o.fml(0);
        f.set_type(formula_type(row.type));
        f[0][1] = out_formula::HIGH;
        // A formula group is indexed by the channel's zero-based number, without the one that
        // operand_of adds.
        f[1][unsigned(channel::as_net(0).number())] = out_formula::SELF;
        o.set_fml(f, 0);
        byte_t rec[output::RECORD_SIZE] = {};
        o.pack(rec, d);
        EXPECT_EQ(rec[9] >> 6, row.code) << row.kind << " " << row.type;
        output read;
        read.set_num(0, 2, d.profile().outputs_layout);
        read.unpack(rec, d);
        EXPECT_EQ(read.fml(0).type().value(), row.read) << row.kind << " " << row.type;
    }
}

// Gives both positions formula kind 1, then turns position 1 into an algorithm. The output still
// carries the kind set for that position, but the record must not, or a saved and reopened device
// would write a different byte.
TEST(korda42t_records, an_algorithm_writes_the_formula_kind_its_document_keeps)
{
    // Byte 9: the type in bits 0-2, position 0's formula kind in bits 6-7, position 1's in 4-5.
    korda42t d;
    output& o = d.outs()[0][1];
    o.set_type(out_type_definition::discrete);
    for (unsigned k = 0; k < 2; ++k) {
        out_formula f = o.fml(k);
        f.set_type(formula_type(1));
        o.set_fml(f, k);
    }
    o.set_algo(true, 1);
    byte_t r[output::RECORD_SIZE] = {};
    o.pack(r, d);
    // Kind 1 of position 0 gives 1 << 6 = 0x40. Had position 1's kind been written too, 1 << 4
    // would be added and the byte would hold 0x50 above the type.
    EXPECT_EQ(r[9], out_type_definition::discrete | 0x40)
        << "an algorithm has no formula kind; a formula keeps its own";
    korda42t reopened;
    sim::load_document(reopened, sim::document(d));
    byte_t again[output::RECORD_SIZE] = {};
    reopened.outs()[0][1].pack(again, reopened);
    // The whole record is compared, not just byte 9, so any other part the document fails to carry
    // would show as well.
    EXPECT_TRUE(std::equal(r, r + output::RECORD_SIZE, again));
}

// Puts a loop and an analog output into one algorithm block and tells the two outcomes apart: the
// loop is refused with an error, the analog output is accepted with a warning. The leading 1 or 0
// of a record's text is that difference.
TEST(korda42t_records, operands_the_record_cannot_hold_are_errors)
{
    korda42t d;
    d.regs()[0].set_enabled(true);
    auto& uni = static_cast<analog_input&>(d.inps()[0][2]);
    // The cast is not checked at run time: slot 2 of the first board has to be an analog_input.
    uni.set_type(analog_type(analog_input_definition::aout));
    output& o = d.outs()[0][1];
    out_algo a = o.alg(0);
    a[0].ops[0] = operand_of(channel::as_inp(1), out_formula::LOW);
    // Block 19 is the one the messages call "Алг РЕЗ", so both questionable operands are reported
    // under that name.
    a[19].ops[0] = operand_of(channel::as_reg(0));
    a[19].ops[1] = operand_of(channel::as_inp(2));
    o.set_alg(a, 0);
    o.set_algo(true, 0);
    auto const all = records(d);
    EXPECT_TRUE(has_record(d, "1 4 Алгоблок Алг РЕЗ: Регулятор 1 не может быть аргументом алгоблока"))
        << testing::PrintToString(all);
    // An analog output takes one code, as a contact input does: written, with a warning.
    EXPECT_TRUE(has_record(d, "0 4 Алгоблок Алг РЕЗ: Аналоговый выход 03 читается из контроллера как Вход 02↓"))
        << testing::PrintToString(all);
    // Exactly one refusal: the analog output must not be reported as an impossible operand beside
    // its warning.
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [](std::string const& s) { return s.find("не может быть") != std::string::npos; }),
              1);
}

// Writes two loops and checks their bytes at fixed addresses, then reads them into a second
// device. The second loop's record comes first, at 1569, and the first loop's follows it, so the
// partner's length sets the main address: 1569 + 62 = 1631 for firmware 0, 1569 + 71 = 1640 for
// firmware 2. The main record adds 21 bytes for the special algorithm, 83 or 92 in all.
TEST(korda42t_records, loop_records_in_both_layouts)
{
    struct row {
        unsigned firmware;
        unsigned partner, main, alg;
    } const rows[] = {{0, 1569, 1631, 62}, {2, 1569, 1640, 71}};
    for (auto const& r : rows) {
        korda42t d = with_firmware(r.firmware);
        regulator& loop = d.regs()[0];
        loop.set_enabled(true);
        loop.set_pwm(true);
        loop.set_out1(unsigned(channel::as_out(0, 0).number() + 1));
        loop.set_Tf(15);
        loop.set_Tx(256);
        loop.set_stopt(25.5f);
        loop.set_alg(regulator_alg_definition::sa3);
        regulator& partner = d.regs()[1];
        partner.set_schema(schema_type_definition::ratio);
        partner.set_ratio_chan(3);
        partner.set_task_chan(1);
        partner.set_Tx(1);
        memory_controller c(d);
        c.set_dev(&d);
        d.regs().write(c);
        // The long lengths are used for both layouts. For firmware 0 these spans run past the
        // records' ends, so the checks below keep to offsets inside the short form.
        bytes const m = mem(c, r.main, 92), p = mem(c, r.partner, 71);
        EXPECT_EQ(m[2], 1) << "Выход+ is output 1";
        // Three values are converted on the way: Tf 15 is stored tenfold as 150, the 25.5 given to
        // set_stopt as 255, and Tx less one, which lets 256 fit a byte as 255 and turns the
        // partner's 1 into 0.
        EXPECT_EQ(m[8], 150);
        EXPECT_EQ(m[53], 255);
        EXPECT_EQ(m[54], 255);
        EXPECT_EQ(m[r.alg + 20], 3) << "the special algorithm ends the main record";
        EXPECT_EQ(p[54], 0);
        EXPECT_EQ(p[20], r.firmware == 0 ? 1 : 3) << "the long layout keeps variable 2 in byte 20";

        korda42t back = with_firmware(r.firmware);
        // The controller's memory stays as written; only its device is switched, so that the
        // second device reads what the first one wrote.
        c.set_dev(&back);
        back.regs().read(c);
        EXPECT_EQ(back.regs()[0].out1(), loop.out1());
        EXPECT_EQ(back.regs()[0].Tx(), 256u);
        // For firmware 0 byte 20 does not hold the ratio channel, as checked above, so its return
        // is asked of the long layout alone.
        if (r.firmware > 0) {
            EXPECT_EQ(back.regs()[1].ratio_chan(), 3u);
            EXPECT_EQ(back.regs()[1].task().value(), regulator_task_definition::manual);
        }
    }
    // In the limit fields 0 would be a real channel, because they hold zero-based numbers; "none"
    // is therefore 255, and a new loop has to start with it.
    korda42t const fresh;
    for (unsigned i = 0; i < 2; ++i) {
        EXPECT_EQ(fresh.regs()[i].lim1(), 255u) << "a new loop points at no input";
        EXPECT_EQ(fresh.regs()[i].lim2(), 255u);
        EXPECT_EQ(fresh.regs()[i].pos_chan(), 255u);
    }
}

// The table asks that the expected record be present and lets others stand beside it. The last
// part gives both loops the same output and wants the clash reported once, not once for each loop.
TEST(korda42t_records, loop_checks)
{
    struct row {
        unsigned firmware;
        int schema, task;
        std::string expected; // a record that must stand
    } const rows[] = {
        {0, schema_type_definition::simple, regulator_task_definition::indirect,
         "1 6 Для версии процессора младше 1.01 косвенное задание отсутствует"},
        {2, schema_type_definition::cascad, regulator_task_definition::manual,
         "1 65538 Переменная внешнего контура не задана"},
    };
    for (auto const& r : rows) {
        korda42t d = with_firmware(r.firmware);
        regulator& loop = d.regs()[0];
        loop.set_enabled(true);
        loop.set_chan(2);
        loop.set_schema(schema_type(schema_type_definition::value_type(r.schema)));
        loop.set_task(regulator_task(regulator_task_definition::value_type(r.task)));
        EXPECT_TRUE(has_record(d, r.expected)) << testing::PrintToString(records(d));
    }
    korda42t both = with_firmware(2);
    for (unsigned i = 0; i < 2; ++i) {
        both.regs()[i].set_enabled(true);
        both.regs()[i].set_chan(2);
        both.regs()[i].set_aout(1);
    }
    EXPECT_TRUE(has_record(both, "1 1 Канал Выход уже используется в другом регуляторе"))
        << testing::PrintToString(records(both));
    EXPECT_EQ(
        std::ranges::count_if(records(both), [](std::string const& r) { return r.find("уже используется") != r.npos; }),
        1);
}

// In the display mode "Контур - ПВ" only a simple loop is shown: a cascade, a ratio loop or an
// indirect task is warned of, and nothing of the loop is checked after that.
TEST(korda42t_records, display_mode_pv_shows_simple_loops_alone)
{
    // The leading 0 marks a warning; the text is matched whole, so a change of wording has to be
    // made here too.
    std::string const warned =
        "0 0 В режиме отображения Контур - ПВ отображается только простой регулятор. Данный "
        "контур будет отображаться в режиме Контур - Цифровой";
    struct row {
        int schema, task, mode;
        bool warned;
    } const rows[] = {
        {schema_type_definition::cascad, regulator_task_definition::manual, display_mode_definition::pv, true},
        {schema_type_definition::ratio, regulator_task_definition::manual, display_mode_definition::pv, true},
        {schema_type_definition::simple, regulator_task_definition::indirect, display_mode_definition::pv, true},
        {schema_type_definition::simple, regulator_task_definition::manual, display_mode_definition::pv, false},
        {schema_type_definition::ratio, regulator_task_definition::manual, display_mode_definition::dig1, false},
    };
    for (auto const& r : rows) {
        korda42t d = with_firmware(2);
        general g = d.gen();
        g.set_mode(display_mode(display_mode_definition::value_type(r.mode)));
        d.set_gen(g);
        regulator& loop = d.regs()[0];
        loop.set_enabled(true);
        loop.set_chan(2);
        loop.set_aout(1);
        loop.set_schema(schema_type(schema_type_definition::value_type(r.schema)));
        loop.set_task(regulator_task(regulator_task_definition::value_type(r.task)));
        // Channel 200 serves as a probe: it draws a record about "Канал переменной 2" if the ratio
        // loop's own checks run. In the pv mode the warning must end the checks before that; in
        // dig1 the same loop is checked and the record appears.
        loop.set_ratio_chan(200);
        auto const all = records(d);
        std::string const at = testing::PrintToString(all);
        EXPECT_EQ(std::ranges::count(all, warned), r.warned ? 1 : 0) << at;
        bool const ratio_checked = std::ranges::any_of(
            all, [](std::string const& t) { return t.find("Канал переменной 2") != std::string::npos; });
        EXPECT_EQ(ratio_checked, r.schema == schema_type_definition::ratio && !r.warned) << at;
    }
}

// An algorithm without a block is missing its "РЕЗ" block: of the switch-on formula of a signal
// output, of either formula of a discrete one. An output is in use while some position holds a
// formula or a block.
TEST(korda42t_records, an_empty_algorithm_lacks_its_res_block)
{
    // Position 0 is the switch-on formula and position 1 the switch-off one. A signal output is
    // judged by the first alone, so its empty second algorithm in the table brings no record.
    std::string const on = "0 0 В формуле срабатывания не задан алгоблок РЕЗ";
    std::string const off = "0 0 В формуле отключения не задан алгоблок РЕЗ";
    enum position { empty_algo, filled_algo, formula };
    struct row {
        int type;
        position first, second;
        std::vector<std::string> expected;
    } const rows[] = {
        {out_type_definition::signal, empty_algo, formula, {on}},
        {out_type_definition::signal, filled_algo, empty_algo, {}},
        {out_type_definition::discrete, empty_algo, formula, {on}},
        {out_type_definition::discrete, formula, empty_algo, {off}},
        {out_type_definition::discrete, filled_algo, empty_algo, {off}},
        {out_type_definition::discrete, filled_algo, filled_algo, {}},
    };
    for (auto const& r : rows) {
        korda42t d;
        output& o = d.outs()[0][1];
        o.set_type(out_type_definition::value_type(r.type));
        position const positions[] = {r.first, r.second};
        for (unsigned k = 0; k < 2; ++k) {
            if (positions[k] == formula) {
                out_formula f = o.fml(k);
                f.set_str(L"(Вход 02 l) или (Сетевой 64)");
                o.set_fml(f, k);
                o.set_algo(false, k);
                // A position holding a formula is finished here; the rest of the loop body builds
                // an algorithm.
                continue;
            }
            out_algo a = o.alg(k);
            if (positions[k] == filled_algo)
                a.set_str(L"Алг РЕЗ(Вход 02 h или Сетевой 2)");
            o.set_alg(a, k);
            // Set even for the empty algorithm: the position has to be marked as an algorithm for
            // its missing block to count.
            o.set_algo(true, k);
        }
        // The rows keep one position filled, since an output with two empty algorithms would not
        // be in use and the missing block could not be put to the test.
        ASSERT_TRUE(o.is_enabled());
        std::vector<std::string> found;
        for (std::string const& t : records(d))
            if (t.find("алгоблок РЕЗ") != std::string::npos)
                found.push_back(t);
        // Comparing the whole list also catches a record repeated or raised for the wrong
        // position.
        EXPECT_EQ(found, r.expected) << r.type << " " << r.first << " " << r.second;
    }
}

// A loop that differs from the controller's is named by itself, the cascade's outer loop too.
TEST(korda42t_records, a_differing_loop_is_named_by_itself)
{
    korda42t d = rich_config(2);
    d.regs()[1].set_enabled(true);
    memory_controller ctl(d);
    d.write(ctl);
    // The unchanged device must verify first; otherwise an error in the rows below could come from
    // something other than the edited loop.
    ASSERT_NO_THROW(d.verify(ctl));
    struct row {
        unsigned loop;
        char const* error;
    } const rows[] = {{0, "Регуляторы: ошибка верификации. Регулятор 1 не совпадает"},
                      {1, "Регуляторы: ошибка верификации. Регулятор 2 не совпадает"}};
    for (auto const& r : rows) {
        // A fresh copy for each row keeps the other loop equal to the controller's. The Tf given
        // next has to differ from the configured one, or there would be nothing to report.
        korda42t changed = d;
        changed.regs()[r.loop].set_Tf(9);
        EXPECT_EQ(error_of([&] { changed.verify(ctl); }), r.error);
    }
}

// Checks the operands a formula may name, then that packed formulas can be unpacked. The refused
// numbers lie one past i13, p3, w8 and k1, which the formulas at the end pack.
TEST(korda42t_records, calculated_formulas_and_their_operands)
{
    struct row {
        std::wstring formula;
        std::string expected; // a record, or empty for none about the operands
    } const rows[] = {
        {L"i2+i3*p1", ""},
        {L"i14+1", "1 7 Формула: I14 не существует"},
        {L"p4", "1 7 Формула: P4 не существует"},
        {L"w9-w1", "1 7 Формула: W9 не существует"},
        {L"k2", "1 7 Формула: K2 не существует"},
        {L"i99999999999", "1 7 Ошибка в формуле"},
    };
    for (auto const& r : rows) {
        korda42t d;
        // Formula operands count from one, so slots 1 and 2 are the i2 and i3 of the first row.
        d.inps()[0][1].set_enabled(true);
        d.inps()[0][2].set_enabled(true);
        calc_input& c = d.calcs()[0];
        c.set_enabled(true);
        c.set_formula(r.formula);
        std::vector<std::string> all;
        // The overlong number in the last row must end as a record about the formula, not as an
        // exception from the conversion.
        EXPECT_NO_THROW(all = records(d)) << text(r.formula);
        if (r.expected.empty()) {
            for (auto const& s : all)
                EXPECT_EQ(s.find("Формула"), std::string::npos) << s;
        } else {
            EXPECT_NE(std::find(all.begin(), all.end(), r.expected), all.end())
                << text(r.formula) << testing::PrintToString(all);
        }
    }
    // Every formula that packs reads back as text.
    for (std::wstring const f : {L"i2+i13", L"i6*2-i12", L"p3+w8+k1"}) {
        calc_formula const fml(f);
        calc_formula back;
        auto const codes = fml.pack(::korda42t::v1_2);
        ASSERT_FALSE(codes.empty()) << text(f);
        back.unpack(codes.data(), codes.size(), ::korda42t::v1_2);
        // The packed codes are compared rather than the texts, so the unpacked formula may be
        // spelled differently as long as it means the same to the controller.
        EXPECT_EQ(fml.pack(::korda42t::v1_2), back.pack(::korda42t::v1_2)) << text(f);
        EXPECT_FALSE(back.text().empty()) << text(f);
    }
}

// The display limits a load writes lie in bytes 21 and 22 of the six records from 1371; whether a
// load writes them, the controller has no place for.
// A loop's or a trend's channel the controller names and a document has no number for (the fourth
// calculated channel of the controller's numbering, which this type lacks) is taken as none, or
// as a new trend's: the write gives that, the read says so, and a save and reopen writes the same.
TEST(korda42t_records, channels_a_document_has_no_number_for_are_named_and_written_as_none)
{
    // The test plants a foreign channel in a written image, reads it, and writes it again. The
    // trend byte is 2 * 27 + 2 = 56 past the start of the trends: byte 2 of the third 27-byte
    // record. The fourth calculated channel is index 3, hence calcs + 3.
    auto const& prof = ::korda42t::profile;
    unsigned const loop = prof.regulators_inner.newer.addr, trend = prof.trends.addr + 2 * 27 + 2;
    byte_t const calc4 = byte_t(prof.channels.calcs + 3);
    struct {
        char const* what;
        unsigned at;
        byte_t held, written;
        char const* named;
    } const cases[] = {
        {"a loop's channel", loop + 1, byte_t(calc4 + 1), 0x00, "Регулятор"},
        {"a loop's first limit channel", loop + 5, calc4, 0xFF, "Регулятор"},
        {"a trend's channel", trend, byte_t(calc4 + 2), 0x01, "Тренд"},
    };
    // The three bytes number channels differently: the loop's channel is one-based with 0 for
    // none, the limit channel zero-based with 0xFF for none, and the trend's is shifted by two.
    // Each case starts from a copy of this image, so one planted byte cannot affect the next.
    held_image::image const base = held_image::written(rich_config(2));
    for (auto const& c : cases) {
        held_image::image held = base;
        held.mem[c.at] = c.held;
        std::vector<std::wstring> notes;
        auto const read = held_image::read_from<korda42t>(held, &notes);
        held_image::image const now = held_image::written(*read, &held);
        EXPECT_EQ(int(now.mem[c.at]), int(c.written)) << c.what;
        EXPECT_TRUE(std::any_of(notes.begin(), notes.end(), [&](std::wstring const& n) {
            return text(n).find(c.named) != std::string::npos;
        })) << c.what;
        // The device as read and the same device after a save and reopen must write equal images,
        // so the replacement is kept by the document too.
        EXPECT_EQ(held_image::parted(now, held_image::written(*sim::reopened(*read), &held)), "") << c.what;
    }
}

// A button's record keeps no alarm flag: a controller holding one there has it named by its field,
// and the write gives none. The contact is carried by a current input, whose record it fills.
TEST(korda42t_records, a_buttons_alarm_bit_is_named_and_written_as_none)
{
    korda42t d = rich_config(2);
    auto button = [](korda42t& m) -> discrete_input& { return *dynamic_cast<analog_input&>(m.inps()[0][2]).dsc(); };
    auto& in = dynamic_cast<analog_input&>(d.inps()[0][2]);
    // The slot is made a current input before the contact is attached, because that kind can carry
    // one.
    in.set_type(analog_input_definition::cur);
    in.set_enabled(true);
    auto contact = std::make_unique<discrete_input>();
    contact->set_enabled(true);
    // Number 4 differs from the 5 the probe below sets, so the button's byte moves. That byte is
    // number 17 of the record, and taking 17 from its address gives the record's start.
    contact->set_butt(4);
    in.set_dsc(std::move(contact));
    // The button's number lies in bits 0-4 of byte 17.
    unsigned const at = read_rows::moved_at(d, [&](korda42t& m) { button(m).set_butt(5); }) - 17;
    held_image::image held = held_image::written(d);
    // Bit 4 of byte 10 is the alarm flag. It has to be clear after a plain write, so that the flag
    // read later is known to be the one planted on the next line.
    EXPECT_EQ(held.mem[at + 10] & 0x10, 0);
    held.mem[at + 10] |= 0x10;
    std::vector<std::wstring> notes;
    auto const read = held_image::read_from<korda42t>(held, &notes);
    // The note must name both the input and the field, and give the held value 1 and the 0 that
    // will replace it.
    EXPECT_THAT(notes, testing::Contains(testing::AllOf(
                           testing::HasSubstr(in.name()),
                           testing::HasSubstr(L"«Аварийная сигнализация» задано числом 1; при записи будет 0"))))
        << read_rows::shown(notes);
    EXPECT_EQ(held_image::written(*read, &held).mem[at + 10] & 0x10, 0);
}

TEST(korda42t_records, display_limits_and_their_writing_come_back_or_are_named)
{
    // The shared check needs the address of the first trend record; with the limits in bytes 21
    // and 22, the first trend's lie at 1392 and 1393. If the trends move in the controller's
    // memory, this number has to follow.
    test_doubles::expect_display_limits_come_back_or_are_named<korda42t>(1371);
}

} // namespace records_test
} // namespace k42t_test
