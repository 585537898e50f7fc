// КОРДА-42.ТТ calculated-channel formulas: the token table by firmware, and formulas written and
// read back keep their codes (a property over generated formulas).
#include "helpers.hpp"

#include "family42/calc_formula.hpp"
#include "family42/calc_input.hpp"

#include <gtest/gtest.h>

#include <random>

namespace k42tt_test {
namespace calc_formula_test {

using ::kit::formula_status_definition;

namespace {

// The third byte is the firmware number the tests vary; 7 is the one shown as 1.04.
version fw(unsigned n)
{
    return version(0x4B, 0x01, std::uint8_t(n), 0x42);
}

// The token table the device uses at firmware n.
version tokens_of(unsigned n)
{
    return token_generation(::korda42tt::profile, fw(n));
}

// A formula of operands, constants, operators, calls and parentheses, `depth` levels deep.
std::wstring formula(std::mt19937& rng, int depth, bool with_z)
{
    // The recursion ends at depth 0, or earlier one time in three, so lengths and shapes vary.
    // Without with_z the inner pick stays within 0 to 4 and the default case, a Z operand, cannot
    // be reached.
    auto pick = [&rng](unsigned n) { return unsigned(rng() % n); };
    if (depth == 0 || pick(3) == 0) {
        switch (pick(with_z ? 6 : 5)) {
        case 0: return L"i" + std::to_wstring(1 + pick(24));
        case 1: return L"p" + std::to_wstring(1 + pick(6));
        case 2: return L"k" + std::to_wstring(1 + pick(4));
        case 3: return L"w" + std::to_wstring(1 + pick(18));
        case 4: return std::to_wstring(pick(1000)) + L"," + std::to_wstring(pick(10));
        default: return L"z" + std::to_wstring(1 + pick(4));
        }
    }
    // Both operands are drawn in separate initializers, which fixes their order. Drawn inside one
    // expression, they could take their random numbers in either order, and the same seed could
    // give different formulas. The sqr case leaves b unused, but b has still advanced the
    // generator.
    std::wstring const a = formula(rng, depth - 1, with_z), b = formula(rng, depth - 1, with_z);
    switch (pick(6)) {
    case 0: return a + L"+" + b;
    case 1: return a + L"-(" + b + L")";
    case 2: return L"(" + a + L")*(" + b + L")";
    case 3: return L"(" + a + L")/(" + b + L")";
    case 4: return L"max(" + a + L";" + b + L")";
    default: return L"sqr(" + a + L")";
    }
}

} // namespace

TEST(korda42tt_formulas, token_tables_switch_at_1_04)
{
    // Codes are in postfix order: W1, Z1, then 150 for the plus. From number 7 on W1 is 39 and Z1
    // takes 35, which was W1 before. A formula packed with the wrong table would thus name another
    // channel without any error.
    calc_formula const f(L"W1+Z1");
    EXPECT_EQ(f.pack(tokens_of(7)), (std::vector<std::uint8_t>{39, 35, 150}));
    EXPECT_EQ(token_code(L"Z1", tokens_of(6)), -1);
    EXPECT_EQ(token_code(L"W1", tokens_of(6)), 35);
    EXPECT_EQ(token_code(L"W1", tokens_of(8)), 39);
}

TEST(korda42tt_formulas, a_token_the_firmware_lacks_makes_the_formula_invalid)
{
    const struct {
        std::wstring text;
        unsigned firmware;
        formula_status_definition::value_type status;
        std::vector<std::uint8_t> codes;
        std::vector<std::string> errors; // about a formula
    } cases[] = {
        {L"z1*2", 6, formula_status_definition::invalid, {}, {"1 7 В этой версии нет Z1-Z4"}},
        {L"z1", 6, formula_status_definition::invalid, {}, {"1 7 В этой версии нет Z1-Z4"}},
        {L"i1+z4", 4, formula_status_definition::invalid, {}, {"1 7 В этой версии нет Z1-Z4"}},
        {L"z1*2", 7, formula_status_definition::ok, {35, 100, 0, 0, 0, 0x40, 152}, {}},
        {L"w1+i2", 6, formula_status_definition::ok, {35, 2, 150}, {}},
    };
    for (auto const& c : cases) {
        korda42tt d = with_firmware(c.firmware);
        calc_input& ch = d.calcs()[0];
        ch.set_enabled(true);
        ch.set_type(calc_type_definition::fml);
        ch.set_formula(c.text);
        version const t = tokens_of(c.firmware);
        std::string const at = text(c.text) + " at " + std::to_string(c.firmware);
        EXPECT_EQ(ch.formula().status(t, ::korda42tt::profile.refuses_missing_tokens).value(), c.status) << at;
        EXPECT_EQ(ch.formula().pack(t, ::korda42tt::profile.refuses_missing_tokens), c.codes) << at;
        std::vector<std::string> got;
        // Only records that begin with "1 7 " are kept, so other messages about this configuration
        // do not affect the comparison.
        for (std::string const& r : records(d))
            if (r.rfind("1 7 ", 0) == 0)
                got.push_back(r);
        EXPECT_EQ(got, c.errors) << at;
        // What the controller receives: the formula's codes, or none at all.
        memory_controller ctrl(d);
        d.write(ctrl);
        // The records start at an address that depends on the firmware, so it is taken from the
        // profile for this version.
        unsigned const at_addr = ::korda42tt::profile.calcs.of(d.mod().ver()).addr;
        bytes const record = mem(ctrl, at_addr, calc_input::RECORD_SIZE);
        // The codes begin at byte 41 of the record and a zero must follow them. Three codes fill
        // bytes 41 to 43 and leave 44 zero; a refused formula has none, so byte 41 itself must be
        // zero.
        EXPECT_EQ(bytes(record.begin() + 41, record.begin() + 41 + c.codes.size()), c.codes) << at;
        EXPECT_EQ(record[41 + c.codes.size()], 0) << at;
    }
}

TEST(korda42tt_formulas, formulas_read_back_from_the_controller_keep_their_codes)
{
    std::mt19937 rng(42);
    unsigned checked = 0;
    // 6 and 8 lie on either side of the table switch at 7, so both tables are walked, and Z
    // operands are generated only for the newer one.
    for (unsigned n : {6u, 8u}) {
        version const t = tokens_of(n);
        for (int i = 0; i < 400; ++i) {
            calc_formula const f(formula(rng, 3, n >= 7));
            std::vector<std::uint8_t> const codes = f.pack(t);
            // A generated formula may not pack at all or may be longer than a record can hold;
            // such a formula has no codes to read back.
            if (codes.empty() || codes.size() > calc_formula::MAX_SIZE)
                continue;
            calc_formula back;
            back.unpack(codes.data(), codes.size(), t);
            // Codes are compared and not texts, so a text rebuilt with other parentheses still
            // passes.
            EXPECT_EQ(back.pack(t), codes) << text(f.text()) << " read back as " << text(back.text());
            ++checked;
        }
    }
    // Of the 800 formulas tried, more than 200 must get past the skip above; otherwise the
    // property could pass having checked next to nothing.
    EXPECT_GT(checked, 200u);
}

} // namespace calc_formula_test
} // namespace k42tt_test
