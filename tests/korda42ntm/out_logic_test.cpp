// КОРДА-42 output algorithms and formulas as stored: texts, controller codes and records.
#include "helpers.hpp"

#include "family42/out_logic.hpp"
#include "family42/outputs.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace k42_test {
namespace out_logic_test {

using ::kit::algo_type_definition;

namespace {

// Checks the two forms of output logic, block algorithms and two-bracket formulas, in each
// direction between text, object and controller bytes. Both use one channel numbering: inputs from
// 1, calculated channels from 25, outputs from 31, lamps from 42, network parameters from 55 and,
// for algorithms, block results from 119. An algorithm operand holds that number, while a formula
// is indexed by the number less one. Texts depend on a controller layout for their channel names,
// and controller codes depend on the boards of the device passed in, so the same operand may pack
// differently after set_mod.
out_algo::operand op(int code, std::uint8_t mask = 0, bool negated = false)
{
    return {code, mask, negated};
}

} // namespace

TEST(out_algo42, texts)
{
    out_algo a = ntm_algo();
    EXPECT_EQ(a.str(), L"");
    EXPECT_TRUE(a.empty());
    // Mask 2 is the upper limit and mask 1 the lower. The untouched first operand has code 0 and
    // prints as a literal 0, and blocks with nothing set are left out of the text.
    a[0].ops[1] = op(1, 2);
    EXPECT_EQ(a.str(), L"Алг 1(0 или Вход 01↑)");
    a[2].type = algo_type_definition::trigger;
    a[2].ops[0] = op(119, 0, true);
    a[2].ops[1] = op(60);
    a[3].ops[0] = op(31, 1);
    a[3].ops[1] = op(25, 1, true);
    EXPECT_EQ(a.str(),
              L"Алг 1(0 или Вход 01↑); Алг 3(не Алг 1 триггер Сетевой 6); Алг 4(Выход W01 или не Расчетный канал Р1↓)");
    // Resizing renames but does not erase. Block 3 becomes the last one and so prints as РЕЗ,
    // while block 4, now past the size, keeps its contents and still prints.
    a.resize(3);
    EXPECT_EQ(
        a.str(),
        L"Алг 1(0 или Вход 01↑); Алг РЕЗ(не Алг 1 триггер Сетевой 6); Алг 4(Выход W01 или не Расчетный канал Р1↓)");
    EXPECT_FALSE(a.empty());
    // With size 0 the algorithm counts as empty although its blocks were never cleared.
    a.resize(0);
    EXPECT_TRUE(a.empty());
}

// A condition of no output speaks no controller type's words: it holds no text until an output
// gives it its type's.
TEST(out_logic42, a_condition_of_no_output_reads_and_prints_no_channel)
{
    // Without a layout, anything that needs no channel name still works: the empty text, and a
    // formula's zeros. The first real channel throws, both when parsing and when printing.
    out_algo a;
    EXPECT_EQ(a.str(), L"");
    a.set_str(L"");
    EXPECT_THROW(a.set_str(L"Алг 1(Вход 1 или 0)"), std::logic_error);
    a[0].ops[0] = op(1);
    EXPECT_THROW(a.str(), std::logic_error);

    out_formula f;
    EXPECT_EQ(f.str(), L"(0) или (0)");
    f.set_str(L"");
    EXPECT_EQ(f[0].size(), out_formula::CHANNELS);
    EXPECT_THROW(f.set_str(L"(Вход 1) или (Вход 2)"), std::logic_error);
    f[0][0] = out_formula::SELF;
    EXPECT_THROW(f.str(), std::logic_error);

    output o;
    o.set_alg(a, 0);
    // Numbering the output with a layout also reaches the algorithm it already holds, so the same
    // operand that threw above now prints.
    o.set_num(0, 0, ntm.outputs_layout);
    EXPECT_EQ(o.alg(0).str(), L"Алг 1(Вход 01 или 0)");
}

// The last column is what the code decodes to, as the round trip can lose detail: op(1, 2) packs
// to 1, which reads back as op(1, 1). Inputs with limits take two codes each, lower then upper, so
// input 2 has 3 and 4 and calculated channel Р2 (26) has 39 and 40. Operands the device has no
// code for, such as 8 and 50, pack to 0 and come back as the constant 0.
TEST(out_algo42, controller_codes)
{
    korda42ntm d; // board 30: analog output, input/output, three universal inputs
    struct {
        out_algo::operand op;
        unsigned code;
        out_algo::operand back;
    } const cases[] = {
        {op(0), 0, op(0)},
        {op(2, 2), 4, op(2, 2)},
        {op(2, 1), 3, op(2, 1)},
        {op(1, 2), 1, op(1, 1)},
        {op(3, 1), 5, op(3, 1)},
        {op(22), 34, op(22)},
        {op(24), 36, op(24)},
        // A contact position of a board that fails the contact-board test reads back as two codes.
        {op(14), 18, op(13, 2)},
        {op(26, 1), 39, op(26, 1)},
        {op(30, 2), 48, op(30, 2)},
        {op(31), 49, op(31)},
        {op(39), 57, op(39)},
        {op(49), 67, op(49)},
        {op(50), 0, op(0)},
        {op(55), 68, op(55)},
        {op(118), 131, op(118)},
        {op(140), 153, op(140)},
        {op(8), 0, op(0)},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(algo_code(c.op, d), c.code) << c.op.code;
        EXPECT_EQ(algo_operand(c.code, d), c.back) << c.op.code;
    }
    EXPECT_EQ(algo_operand(49, d), op(31));
    EXPECT_EQ(algo_operand(58, d), op(40));
    EXPECT_EQ(algo_operand(200, d), op(69));

    // On the twelve-contact board every input has one code.
    modif m = d.mod();
    // m is a copy, so a changed board affects the codes only after set_mod puts it back into the
    // device.
    m.set_int_inps(0, 1);
    d.set_mod(m);
    EXPECT_EQ(algo_code(op(12), d), 12u);
    EXPECT_EQ(algo_operand(12, d), op(12));
    // So on the contact board of the expansion bus, which module 1 then holds.
    m.set_ext_inp(1);
    d.set_mod(m);
    EXPECT_EQ(algo_code(op(14), d), 18u);
    EXPECT_EQ(algo_operand(18, d), op(14));

    out_algo a = ntm_algo();
    a.resize(3);
    a[0].type = algo_type_definition::xor_op;
    a[0].ops[0] = op(3, 0, true);
    a[0].ops[1] = op(56);
    a[2].type = algo_type_definition::and_op;
    a[2].ops[0] = op(119);
    a[2].ops[1] = op(21, 0, true);
    a[5].ops[0] = op(1); // beyond the size: not written
    bytes buf(68, 0);
    a.pack(buf.data(), buf.size(), d);
    // Each block takes three bytes: flags, first code, second code. The flags hold the type in the
    // low bits, 0x40 for a negated first operand and 0x80 for a negated second. Block 1 is xor (2)
    // with the first negated, 0x42; block 3 is and (1) with the second negated, 0x81, followed by
    // 119 as 132 and 21 as 33. Byte 9 stays 0 because block 4 is past the size.
    EXPECT_EQ(bytes(buf.begin(), buf.begin() + 10), (bytes{0x42, 3, 69, 0, 0, 0, 0x81, 132, 33, 0}));
    out_algo back = ntm_algo();
    // The bytes begin directly with block 1 and carry no size, so the reader must set it before
    // unpacking.
    back.resize(3);
    back.unpack(buf.data(), buf.size(), d);
    // Comparison also covers blocks past the size, so the one that was never packed has to be
    // cleared before the two can be equal.
    a[5] = out_algo::block();
    EXPECT_EQ(back, a);
}

TEST(out_formula42, texts_and_records)
{
    out_formula f = ntm_formula();
    EXPECT_EQ(f.str(), L"(0) или (0)");
    EXPECT_TRUE(f.empty());
    f.set_type(formula_type_definition::d);
    f[0][30] = out_formula::SELF;
    EXPECT_EQ(f.str(), L"(Выход W01) л (0)");
    f.set_type(formula_type_definition::a);
    f[0][0] = out_formula::HIGH;
    // Both limits of one channel are two terms, printed lower first. Terms follow channel order,
    // not the order in which they were set.
    f[0][2] = out_formula::LOW | out_formula::HIGH;
    f[1][60] = out_formula::SELF;
    f[1][25] = out_formula::LOW;
    EXPECT_EQ(f.str(), L"(Вход 01↑ и Вход 03↓ и Вход 03↑ и Выход W01) или (Расчетный канал Р2↓ и Сетевой 7)");
    // The types run from 0 to 4, so 5 is the first number without operators.
    EXPECT_THROW(formula_operators(5), std::invalid_argument);

    korda42ntm d;
    out_formula g = ntm_formula();
    g[0][2] = out_formula::LOW;
    g[0][21] = out_formula::SELF;
    g[0][25] = out_formula::HIGH;
    g[0][117] = out_formula::SELF;
    g[0][30] = out_formula::LOW;  // an output that is not there
    g[1][13] = out_formula::SELF; // a filler of the external slot
    g[1][0] = out_formula::HIGH;
    // Each bracket has 17 bytes, and a channel sets bit code - 1. The lower limit of input 3 has
    // code 5, so bit 4 gives 0x10 in byte 0; input 22 has code 34, so bit 33 gives 0x02 in byte 4;
    // the upper limit of Р2 has code 40, so bit 39 gives 0x80 there. Network 64 has code 131 and
    // reaches byte 16, the last of the first bracket. The second bracket starts at byte 17.
    bytes buf(34, 0);
    g.pack(buf.data(), buf.size(), d);
    bytes expected(34, 0);
    expected[0] = 0x10;
    expected[4] = 0x02 | 0x80;
    expected[16] = 0x04;
    expected[17] = 0x02;
    EXPECT_EQ(buf, expected);

    out_formula back = ntm_formula();
    // The type is not part of the record: type e set beforehand survives unpack, and has to be put
    // back to a before the comparison with g.
    back.set_type(formula_type_definition::e);
    back.unpack(buf.data(), buf.size(), d);
    // Channels the device does not have were dropped while packing, so they are cleared from g
    // before the comparison.
    g[0][30] = 0;
    g[1][13] = 0;
    EXPECT_EQ(back.type(), formula_type_definition::e);
    back.set_type(formula_type_definition::a);
    EXPECT_EQ(back, g);
}

} // namespace out_logic_test
} // namespace k42_test

namespace k42_test {
namespace out_logic_test {

namespace {

// Gives the text of the parser's exception, or "no error" when the text is accepted. The default
// size of 22 is the largest an algorithm can have.
std::string algo_error(std::wstring const& text, unsigned size = 22)
{
    return error_of([&] { parse_out_algo(text, size, ntm.outputs_layout); });
}

} // namespace

TEST(out_algo42, language)
{
    out_algo a = parse_out_algo(L"Алг 1(Вход 3 h или Сетевой 2)", 22, ntm.outputs_layout);
    EXPECT_EQ(a[0].ops[0], op(3, 2));
    EXPECT_EQ(a[0].ops[1], op(56));
    EXPECT_EQ(a[0].type, algo_type_definition::or_op);

    // РЕЗ stands for the last block of the given size, so with size 3 it fills a[2].
    a = parse_out_algo(L"Алг РЕЗ(Алг 1 и не Выход 4)", 3, ntm.outputs_layout);
    EXPECT_EQ(a.size(), 3u);
    EXPECT_EQ(a[2].type, algo_type_definition::and_op);
    EXPECT_EQ(a[2].ops[0], op(119));
    EXPECT_EQ(a[2].ops[1], op(34, 0, true));

    // Names may be shortened and written in any case, and limits have several spellings: ↑, h and
    // ^ for the upper, ll for the lower. The type column counts or, and, xor, trigger from 0, so
    // "л" is 0, "т" is 3 and "к" is 2.
    struct {
        wchar_t const* text;
        unsigned type;
        out_algo::operand first, second;
    } const cases[] = {
        {L"Алг 1(Выход Зв искл. или Лампа 2)", 2, op(39), op(43)},
        {L"Алг 1(Выход 9 т Выход 10)", 3, op(40), op(41)},
        {L"а1(вы3 к Выход W10)", 2, op(33), op(41)},
        {L"Алг 1(Расчетный канал Р2 ↑ л в24 ll)", 0, op(26, 2), op(24, 1)},
        {L"АЛГ 1(НЕ ВХОД 5 ^ и сет64)", 1, op(5, 2, true), op(118)},
        {L"Алг 1(0 и а22)", 1, op(0), op(140)},
    };
    for (auto const& c : cases) {
        out_algo const b = parse_out_algo(c.text, 22, ntm.outputs_layout);
        EXPECT_EQ(unsigned(b[0].type.value()), c.type) << c.text;
        EXPECT_EQ(b[0].ops[0], c.first) << c.text;
        EXPECT_EQ(b[0].ops[1], c.second) << c.text;
    }

    // Texts read back into the algorithm they came from.
    out_algo w = ntm_algo();
    w.resize(5);
    w[0].ops[0] = op(3, 1);
    w[0].ops[1] = op(27, 2, true);
    w[1].type = algo_type_definition::trigger;
    w[1].ops[0] = op(119);
    w[1].ops[1] = op(117);
    w[4].type = algo_type_definition::xor_op;
    w[4].ops[0] = op(120, 0, true);
    w[4].ops[1] = op(39);
    EXPECT_EQ(parse_out_algo(w.str(), 5, ntm.outputs_layout), w) << w.str();

    EXPECT_EQ(algo_error(L"Алг 23(0 и 0)"), "Недопустимый номер алгоритма 23");
    // A block beyond the count would be lost; an argument may name it.
    EXPECT_EQ(algo_error(L"Алг 12(0 и 0)", 11), "Недопустимый номер алгоритма 12");
    EXPECT_EQ(algo_error(L"Алг 1(Алг 12 и 0)", 11), "no error");
    EXPECT_EQ(algo_error(L"Алг 11(Алг 1 и 0)", 11), "no error");
    EXPECT_EQ(algo_error(L"Алг 1(Сетевой 65 и 0)"), "Недопустимый сетевой параметр 65");
    EXPECT_EQ(algo_error(L"Алг 1(Алг 0 и 0)"), "Недопустимый номер алгоритма 0");
    // A block needs both operands; a single one is a syntax error, not an implied 0.
    EXPECT_EQ(algo_error(L"Алг 1(Вход 1)"), "Синтаксическая ошибка в алгоритме: \"Алг 1(Вход 1)\"");
    // The full word needs a space before the number, although the shortened "вы3" above does not.
    EXPECT_EQ(algo_error(L"Алг 1(Выход5 и 0)"), "Синтаксическая ошибка в алгоритме: \"Алг 1(Выход5 и 0)\"");
    // Numbers beyond the controller's channels are no operands.
    for (wchar_t const* text :
         {L"Алг 1(Выход 11 и 0)", L"Алг 1(Лампа 9 и 0)", L"Алг 1(Вход 25 и 0)", L"Алг 1(Расчетный канал Р7 h и 0)",
          L"Алг 1(Выход 0 и 0)", L"Алг 1(Выход W11 и 0)", L"Алг 1(Лампа 0 и 0)", L"Алг 1(Вход 0 и 0)"})
        EXPECT_EQ(algo_error(text).rfind("Синтаксическая ошибка в алгоритме: ", 0), 0u) << text;
    // A size above the maximum is cut to 22 rather than refused.
    EXPECT_EQ(parse_out_algo(L"Алг РЕЗ(0 и 0)", 25, ntm.outputs_layout).size(), 22u);
    // Blocks may follow each other without the semicolon that str() puts between them.
    EXPECT_EQ(algo_error(L"Алг 1(0 и 0) Алг 2(0 и 0)"), "no error");

    // A rejected text leaves the algorithm as it was.
    out_algo kept = w;
    EXPECT_THROW(kept.set_str(L"Алг 1(Вход 1)"), out_algo::error);
    EXPECT_EQ(kept, w);
    kept.set_str(L"");
    EXPECT_TRUE(kept.str().empty());
}

TEST(out_formula42, language)
{
    // The type is supplied by the caller and not worked out from the text, because it decides
    // which operators the text may use.
    auto parse = [](wchar_t const* text, unsigned type) {
        return parse_out_formula(text, formula_type(formula_type_definition::value_type(type)), ntm.outputs_layout);
    };
    // Bits for one channel are 0x01 for the lower limit, 0x02 for the upper and 0x10 for the
    // channel itself. The index is the channel number less one, so output 3, number 33, is
    // f[1][32].
    out_formula f = parse(L"(Вход 1 h и Вход 2) или (Выход 3)", 0);
    EXPECT_EQ(f[0][0], 0x02);
    EXPECT_EQ(f[0][1], 0x10);
    EXPECT_EQ(f[1][32], 0x10);

    f = parse(L"(Вход 1 л Вход 2) и (Сетевой 1 и Сетевой 64)", 2);
    EXPECT_EQ(f[0][0], 0x10);
    EXPECT_EQ(f[0][1], 0x10);
    EXPECT_EQ(f[1][54], 0x10);
    EXPECT_EQ(f[1][117], 0x10);
    // A channel named twice in one bracket merges its bits: 0x10 for the plain input and 0x02 for
    // its upper limit make 0x12.
    EXPECT_EQ(parse(L"(Вход 1 и Вход 1 h)", 0)[0][0], 0x12);
    EXPECT_TRUE(parse(L"()", 0).empty());
    EXPECT_TRUE(parse(L"() или ()", 0).empty());
    EXPECT_EQ(parse(L"(р2 ↑)", 0)[0][25], 0x02);
    f = parse(L"(Выход Зв и Лампа 1)", 0);
    EXPECT_EQ(f[0][38], 0x10);
    EXPECT_EQ(f[0][41], 0x10);

    auto error = [&](wchar_t const* text, unsigned type) { return error_of([&] { parse(text, type); }); };
    // Type 2 takes "л" inside its first bracket, as parsed above, so the "или" of another type is
    // a syntax error there.
    EXPECT_EQ(error(L"(Вход 1 или Вход 2) и (0)", 2), "Синтаксическая ошибка в формуле: \"(Вход 1 или Вход 2) и (0)\"");
    // A calculated channel needs a limit, as in "(р2 ↑)" above; without one it is refused.
    EXPECT_EQ(error(L"(Расчетный канал Р2)", 0), "Синтаксическая ошибка в формуле: \"(Расчетный канал Р2)\"");
    EXPECT_EQ(error(L"Вход 1", 0), "Синтаксическая ошибка в формуле: \"Вход 1\"");
    // A third group, and numbers beyond the controller's channels, are errors.
    EXPECT_EQ(error(L"(Вход 1) или (Вход 2) или (Вход 3)", 0), "Синтаксическая ошибка в формуле: \"или (Вход 3)\"");
    for (wchar_t const* text : {L"(Сетевой 65)", L"(Выход 11)", L"(Лампа 9)", L"(Вход 25)", L"(Сетевой 0)",
                                L"(Выход 0)", L"(Выход W11)", L"(Лампа 0)", L"(р7 h)"})
        EXPECT_EQ(error(text, 0).rfind("Синтаксическая ошибка в формуле: ", 0), 0u) << text;

    // Texts read back into the formula they came from, in every type.
    for (unsigned type = 0; type < 5; ++type) {
        out_formula g = ntm_formula();
        g.set_type(formula_type(formula_type_definition::value_type(type)));
        g[0][3] = 0x03;
        g[0][20] = 0x10;
        g[0][38] = 0x10;
        g[1][29] = 0x01;
        g[1][100] = 0x10;
        out_formula back = ntm_formula();
        // The type must be set before the text, which is parsed with the operators of the type
        // already held.
        back.set_type(g.type());
        back.set_str(g.str());
        EXPECT_EQ(back, g) << g.str();
    }
}

} // namespace out_logic_test
} // namespace k42_test
