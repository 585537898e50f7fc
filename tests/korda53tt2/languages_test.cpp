// The calculated-channel language of КОРДА-53.ТТ: four regulators for K, three token generations
// with their function gates, K n naming loop 2(n - 1), and the order of an analog input's checks.
#include "helpers.hpp"

#include "common/text.hpp"
#include "family53/analog_input.hpp"
#include "family53/calc_grammar.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace k53tt2_test {
namespace languages_test {

// Formula text is followed through parsing, the check against a firmware version, packing into
// token indices and the validation of a channel that uses it. The parser takes no version, so a
// text can be well formed and still be refused by a given firmware. Token indices depend on the
// generation, so pack and unpack must be given the same version. The last test leaves formulas and
// looks at the order in which an analog input reports its problems.
TEST(korda53tt2_languages, regulator_words_and_functions_by_generation)
{
    for (auto const& [text, ok] : std::initializer_list<std::pair<wchar_t const*, bool>>{
             {L"k4", true}, {L"k5", false}, {L"k8", false}, {L"k1+z8", true}, {L"b1", false}, {L"w4.10", true}})
        EXPECT_EQ(calc_formula_grammar::parse(text), ok) << utf16_to_utf8(text);

    // Gates work in both directions: if(1;2;3) is refused at 3.05 and accepted at 3.06, while
    // log(2) is accepted at 3.05 and refused at 3.06.
    struct row {
        wchar_t const* text;
        firmware_version ver;
        bool refused;
    } const rows[] = {
        {L"cos(1)", ::korda53tt2::firmware::v3_00, true},
        {L"cos(1)", ::korda53tt2::firmware::v3_01, false},
        {L"gt(1;2)", ::korda53tt2::firmware::v3_00, true},
        {L"gt(1;2)", ::korda53tt2::firmware::v3_01, false},
        {L"if(1;2;3)", ::korda53tt2::firmware::v3_05, true},
        {L"if(1;2;3)", ::korda53tt2::firmware::v3_06, false},
        {L"log(2)", ::korda53tt2::firmware::v3_05, false},
        {L"log(2)", ::korda53tt2::firmware::v3_06, true},
        {L"z1+ovr(i1.1;5)", ::korda53tt2::firmware::v3_00, false},
        {L"ovr(i1.1;5)", ::korda53tt2::firmware::v4_06, false},
        {L"sin(1)", ::korda53tt2::firmware::v3_00, false},
        {L"tim(1)", ::korda53tt2::firmware::v3_00, true},
    };
    for (row const& r : rows) {
        EXPECT_EQ(unsupported_in_version(r.text, tt2(r.ver)), r.refused)
            << utf16_to_utf8(r.text) << " " << utf16_to_utf8(r.ver.str());
        // The same answer is expected by a second path, the formula's own status under the version
        // held by a device. Any status other than invalid counts as accepted.
        korda53tt2 d = of_version(r.ver);
        calc_formula const f(r.text);
        EXPECT_EQ(f.status(d.mod().ver()) == formula_status_definition::invalid, r.refused) << utf16_to_utf8(r.text);
    }
}

// The three generations: 37 tokens below 3.01, 51 with LOG from 3.01, IF in its place from 3.06.
TEST(korda53tt2_languages, token_tables_per_generation)
{
    struct row {
        firmware_version ver;
        std::size_t count;
        std::wstring at14, at16;
        std::vector<std::uint8_t> k2z1;
    } const rows[] = {
        {::korda53tt2::firmware::v3_00, 37, L"(", L"+", {34, 23, 35, 22}},
        {::korda53tt2::firmware::v3_05, 51, L"COS", L"LOG", {48, 37, 49, 36}},
        {::korda53tt2::firmware::v3_06, 51, L"COS", L"IF", {48, 37, 49, 36}},
    };
    // The 14 tokens added at 3.01 come before the digits and letters, so these all shift by 14: K
    // goes from 34 to 48, 2 from 23 to 37, Z from 35 to 49 and 1 from 22 to 36.
    for (row const& r : rows) {
        token_table const& t = calc_tokens(generation_of(tt2(r.ver)));
        std::string const v = utf16_to_utf8(r.ver.str());
        // Stops the test on a wrong size, because the fixed indices and the offsets from the end
        // below rely on it.
        ASSERT_EQ(t.size(), r.count) << v;
        EXPECT_EQ(t[14], r.at14) << v;
        EXPECT_EQ(t[16], r.at16) << v;
        EXPECT_EQ(std::find(t.begin(), t.end(), L"B"), t.end()) << v;
        EXPECT_EQ(t[r.count - 6], L"I") << v;
        EXPECT_EQ(t[r.count - 1], L".") << v;
        EXPECT_EQ(t[r.count - 2], L"Z") << v;
        // "K2Z1" packs by the generation's indices and reads back.
        EXPECT_EQ(calc_formula(L"K2Z1").pack(tt2(r.ver)), r.k2z1) << v;
        // Unpacking needs the packing version: index 48, which is K from 3.01 on, lies outside the
        // 37 tokens of 3.00.
        calc_formula back;
        back.unpack(r.k2z1.data(), unsigned(r.k2z1.size()), tt2(r.ver));
        EXPECT_EQ(back.text(), L"K2Z1") << v;
    }
}

// K2 names the internal loop of regulator 2: loop 2, whatever loop 1 is.
TEST(korda53tt2_languages, k_names_the_internal_loop)
{
    for (bool loop2 : {false, true}) {
        korda53tt2 d = of_version(::korda53tt2::firmware::v4_06);
        // Loop 1 stays enabled in both passes. If K2 were wrongly resolved to index 1, the pass
        // with loop 2 disabled would give no message and the comparison would fail.
        d.regs()[1].set_enabled(true);
        d.regs()[2].set_enabled(loop2);
        calc_input& c = d.calcs()[0];
        c.set_enabled(true);
        c.set_formula(calc_formula(L"k2+1"));
        unit::validator v(d);
        // Only this channel is validated, so messages from the rest of the device cannot enter the
        // exact comparison.
        c.validate(v);
        std::vector<std::wstring> texts;
        for (auto const& r : v)
            texts.push_back(r.descr());
        if (loop2)
            EXPECT_TRUE(texts.empty()) << utf16_to_utf8(texts.front());
        else
            EXPECT_EQ(texts, (std::vector<std::wstring>{L"Формула: Регулятор 2 отключен"}));
    }
}

TEST(korda53tt2_languages, filter_time_checked_before_absolute_zero)
{
    korda53tt2 d = of_version(::korda53tt2::firmware::v4_06);
    modif m = d.mod();
    m.set_int_inps(0, input_module_definition::tc8);
    d.set_mod(m);
    // Taken after set_mod, so that the input looked at belongs to the board just chosen.
    auto* a = dynamic_cast<analog_input*>(&d.inps()[0][0]);
    ASSERT_NE(a, nullptr);
    a->set_enabled(true);
    a->set_filter(30);
    // The lower bound of -300 is below absolute zero, about -273 °C, so the input has both
    // problems at once and their order can be seen.
    a->set_sc({-300.f, 100.f});
    unit::validator v(d);
    a->validate(v);
    std::vector<int> causes;
    for (auto const& r : v)
        causes.push_back(r.cause());
    auto const filter = std::find(causes.begin(), causes.end(), 10);
    auto const zero = std::find(causes.begin(), causes.end(), 1);
    // Both causes must be present before they are compared: with the second one missing, its
    // iterator would be end() and the order check would pass for nothing.
    ASSERT_NE(filter, causes.end());
    ASSERT_NE(zero, causes.end());
    EXPECT_LT(filter, zero);
}

} // namespace languages_test
} // namespace k53tt2_test
