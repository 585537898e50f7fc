// КОРДА-42 output algorithms and formulas as stored: texts, controller codes and records.
#include "helpers.hpp"

#include "family42/out_logic.hpp"

#include <gtest/gtest.h>

namespace k42_test {

using ::korda42ntm::algo_type_definition;

namespace {

out_algo::operand op(int code, std::uint8_t mask = 0, bool negated = false)
{
    return {code, mask, negated};
}

} // namespace

TEST(out_algo42, texts)
{
    out_algo a;
    EXPECT_EQ(a.str(), L"");
    EXPECT_TRUE(a.empty());
    a[0].ops[1] = op(1, 2);
    EXPECT_EQ(a.str(), L"Алг 1(0 или Вход 01↑)");
    a[2].type = algo_type_definition::trigger;
    a[2].ops[0] = op(119, 0, true);
    a[2].ops[1] = op(60);
    a[3].ops[0] = op(31, 1);
    a[3].ops[1] = op(25, 1, true);
    EXPECT_EQ(a.str(),
              L"Алг 1(0 или Вход 01↑); Алг 3(не Алг 1 триггер Сетевой 6); Алг 4(Выход W01 или не Расчетный канал Р1↓)");
    a.resize(3);
    EXPECT_EQ(
        a.str(),
        L"Алг 1(0 или Вход 01↑); Алг РЕЗ(не Алг 1 триггер Сетевой 6); Алг 4(Выход W01 или не Расчетный канал Р1↓)");
    EXPECT_FALSE(a.empty());
    a.resize(0);
    EXPECT_TRUE(a.empty());
}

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
        {op(31), 0, op(0)},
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
    m.set_int_inps(0, 1);
    d.set_mod(m);
    EXPECT_EQ(algo_code(op(12), d), 12u);
    EXPECT_EQ(algo_operand(12, d), op(12));

    out_algo a;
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
    EXPECT_EQ(bytes(buf.begin(), buf.begin() + 10), (bytes{0x42, 3, 69, 0, 0, 0, 0x81, 132, 33, 0}));
    out_algo back;
    back.resize(3);
    back.unpack(buf.data(), buf.size(), d);
    a[5] = out_algo::block();
    EXPECT_EQ(back, a);
}

TEST(out_formula42, texts_and_records)
{
    out_formula f;
    EXPECT_EQ(f.str(), L"(0) или (0)");
    EXPECT_TRUE(f.empty());
    f.set_type(formula_type_definition::d);
    f[0][30] = out_formula::SELF;
    EXPECT_EQ(f.str(), L"(Выход W01) л (0)");
    f.set_type(formula_type_definition::a);
    f[0][0] = out_formula::HIGH;
    f[0][2] = out_formula::LOW | out_formula::HIGH;
    f[1][60] = out_formula::SELF;
    f[1][25] = out_formula::LOW;
    EXPECT_EQ(f.str(), L"(Вход 01↑ и Вход 03↓ и Вход 03↑ и Выход W01) или (Расчетный канал Р2↓ и Сетевой 7)");
    EXPECT_THROW(formula_operators(5), std::invalid_argument);

    korda42ntm d;
    out_formula g;
    g[0][2] = out_formula::LOW;
    g[0][21] = out_formula::SELF;
    g[0][25] = out_formula::HIGH;
    g[0][117] = out_formula::SELF;
    g[0][30] = out_formula::LOW;  // an output that is not there
    g[1][13] = out_formula::SELF; // a filler of the external slot
    g[1][0] = out_formula::HIGH;
    bytes buf(34, 0);
    g.pack(buf.data(), buf.size(), d);
    bytes expected(34, 0);
    expected[0] = 0x10;
    expected[4] = 0x02 | 0x80;
    expected[16] = 0x04;
    expected[17] = 0x02;
    EXPECT_EQ(buf, expected);

    out_formula back;
    back.set_type(formula_type_definition::e);
    back.unpack(buf.data(), buf.size(), d);
    g[0][30] = 0;
    g[1][13] = 0;
    EXPECT_EQ(back.type(), formula_type_definition::e);
    back.set_type(formula_type_definition::a);
    EXPECT_EQ(back, g);
}

} // namespace k42_test
