// Calculated-channel formulas: byte codes, judgement and memory figure, constants.

#include "korda46t/profile.hpp"
#include <gtest/gtest.h>

#include <climits>
#include <tuple>

#include "model/calc_formula.hpp"
#include "common/rpn/formula_grammar.hpp"

namespace calc_formula_test {

using namespace kit;

namespace {

// Packing, unpacking and status all take a version; the tests share this one so that their codes
// and limits agree.
const modif::version version = ::korda46t::v1_5;

std::string show(const std::wstring& s)
{
    return testing::PrintToString(s);
}

// Puts the joint between items and not at the ends: "p1", "+" and 3 give "p1+p1+p1".
std::wstring repeat(const std::wstring& item, const std::wstring& joint, int n)
{
    std::wstring out;
    for (int i = 0; i < n; ++i)
        out += (i ? joint : L"") + item;
    return out;
}

} // namespace

TEST(calc_formula, packs_tokens_and_unpacks_them_in_upper_case)
{
    struct row {
        const wchar_t* text;
        std::vector<std::uint8_t> codes;
        const wchar_t* unpacked;
    };
    // A function keyword takes one code whatever its length, and other characters one each, so
    // "abs(i1; 2,5)" packs to nine codes. Blanks and characters outside the table are dropped,
    // which is why "x ? 1" comes back as "1".
    for (const row& r : {
             row{L"abs(i1; 2,5)", {2, 42, 59, 50, 48, 51, 68, 54, 43}, L"ABS(I1;2,5)"},
             row{L"ABS( I1 ;2,5 )", {2, 42, 59, 50, 48, 51, 68, 54, 43}, L"ABS(I1;2,5)"},
             row{L"ш3", {62, 52}, L"Ш3"},
             row{L"Z2*b8-ф1/д2", {67, 51, 46, 64, 57, 45, 60, 50, 47, 61, 51}, L"Z2*B8-Ф1/Д2"},
             row{L"sw0(W1; 2; 3)", {14, 42, 65, 50, 48, 51, 48, 52, 43}, L"SW0(W1;2;3)"},
             row{L"neq(gte(k1;0);lte(p16;ln(9)))",
                 {22, 42, 23, 42, 66, 50, 48, 49, 43, 48, 24, 42, 63, 50, 55, 48, 4, 42, 58, 43, 43, 43},
                 L"NEQ(GTE(K1;0);LTE(P16;LN(9)))"},
             row{L"ovr(i1;6000)+psl(1;2;3)",
                 {0, 42, 59, 50, 48, 55, 49, 49, 49, 43, 44, 41, 42, 50, 48, 51, 48, 52, 43},
                 L"OVR(I1;6000)+PSL(1;2;3)"},
             row{L"x ? 1", {50}, L"1"},
             row{L"", {}, L""},
         }) {
        calc_formula f(r.text);
        const auto codes = f.pack(version);
        EXPECT_EQ(codes, r.codes) << show(r.text);
        // Unpacking goes into a fresh formula, so the text compared can come from the codes alone.
        // The empty row passes a length of zero.
        calc_formula back;
        back.unpack(codes.data(), codes.size(), version);
        EXPECT_EQ(back.text(), r.unpacked) << show(r.text);
    }
}

TEST(calc_formula, unpacking_drops_bytes_outside_the_table)
{
    const std::uint8_t bytes[] = {2, 200, 42, 69, 59, 50, 255, 43, 68, 48};
    calc_formula f(L"old");
    f.unpack(bytes, sizeof bytes, version);
    // Three of the ten bytes, 200, 69 and 255, are skipped and the other seven are spelled out.
    // The old text is replaced, and the result is not judged: it ends in stray punctuation.
    EXPECT_EQ(f.text(), L"ABS(I1),;");
}

TEST(calc_formula, formulas_equal_when_their_codes_do)
{
    // Blanks and the case of letters leave no trace in the codes, so they do not make two formulas
    // differ.
    EXPECT_TRUE(calc_formula(L"abs(i1; 2,5)") == calc_formula(L"ABS( I1 ;2,5 )"));
    // A formula that does not read compares by its text: a character outside the table is an edit.
    EXPECT_FALSE(calc_formula(L"ш3 + ?") == calc_formula(L"Ш3+"));
    EXPECT_FALSE(calc_formula(L"i1") == calc_formula(L"i2"));
    // A comma and a semicolon have separate codes: one makes a decimal, the other parts arguments.
    EXPECT_FALSE(calc_formula(L"2,5") == calc_formula(L"2;5"));
}

TEST(calc_formula, status_and_memory)
{
    const std::wstring untouched = L"untouched";
    // Two limits are tested apart, each at 159 and 160. Sixteen nine-digit numbers and fifteen
    // plus signs make 144 + 15 = 159 codes, and one more digit makes 160 while memory stays at 95.
    const std::wstring full = repeat(L"123456789", L"+", 16);         // 159 codes
    const std::wstring one_more = L"1" + full;                        // 160 codes
    // The rows agree with a memory cost of 9 for a reference, 5 for a number and 1 for an operator
    // or function: 16 * 9 + 15 = 159. The abs in the next formula adds the 1 that crosses the
    // limit, with just 50 codes.
    const std::wstring refs = repeat(L"p1", L"+", 16);                // memory 159
    const std::wstring heavy = L"abs(p1)+" + repeat(L"p1", L"+", 15); // memory 160
    struct row {
        std::wstring text;
        formula_status::value_type status;
        std::size_t codes;
        unsigned memory;
        std::wstring message;
    };
    for (const row& r : {
             row{L"", formula_status_definition::empty, 0, 0, untouched},
             row{L"   ", formula_status_definition::empty, 0, 0, untouched}, // stored without trailing blanks
             row{L"  ?", formula_status_definition::invalid, 0, 0, L" : неизвестный параметр \"  ?\""},
             row{L"p1+p2", formula_status_definition::ok, 5, 19, untouched},
             row{L"sin(p1)+2", formula_status_definition::ok, 7, 16, untouched},
             row{L"p1 p2", formula_status_definition::invalid, 4, 9, L" : неизвестный параметр \"p2\""},
             row{L"1+i9", formula_status_definition::invalid, 4, 5, L" : ожидается <Операнд> в позиции \"i9\""},
             row{full, formula_status_definition::ok, 159, 95, untouched},
             row{one_more, formula_status_definition::toolong, 160, 95, untouched},
             row{refs, formula_status_definition::ok, 47, 159, untouched},
             row{heavy, formula_status_definition::toolong, 50, 160, untouched},
         }) {
        calc_formula f(r.text);
        // The odd starting value shows that status writes the memory figure in each case, even 0
        // for an empty formula. The message is replaced for an invalid formula and left as it was
        // otherwise, including when the formula is too long.
        unsigned memory = 12345;
        std::wstring message = untouched;
        EXPECT_EQ(f.status(version, memory, message).value(), r.status) << show(r.text);
        EXPECT_EQ(f.pack(version).size(), r.codes) << show(r.text);
        EXPECT_EQ(memory, r.memory) << show(r.text);
        // The packer must arrive at the same figure by itself. For an invalid text that is the
        // cost of what was read before the error: 9 for "p1 p2", 5 for "1+i9".
        EXPECT_EQ(memory, pack_rpn_formula(r.text, false)) << show(r.text);
        EXPECT_EQ(message, r.message) << show(r.text);
    }
}

TEST(calc_formula, deep_nesting_is_refused)
{
    const calc_formula f(std::wstring(5000, L'(') + L"1" + std::wstring(5000, L')'));
    unsigned memory = 1;
    std::wstring message;
    // The text has 10001 characters, far past the length limit, yet the answer is invalid rather
    // than too long: nesting is judged first and memory is set to 0.
    EXPECT_EQ(f.status(version, memory, message).value(), formula_status_definition::invalid);
    EXPECT_EQ(memory, 0u);
    EXPECT_EQ(message, L" : слишком глубокая вложенность скобок");
}

TEST(calc_formula, a_text_of_blanks_begins_no_expression)
{
    std::wstring message;
    // Given blanks directly, the checker calls them invalid. A calc_formula made from the same
    // text reports empty instead, because it has already dropped trailing blanks.
    EXPECT_EQ(check_formula_text(L"   ", 0, message).value(), formula_status_definition::invalid);
    EXPECT_EQ(message, L" : неизвестный параметр \"   \"");
}

TEST(calc_formula, keeps_what_the_controller_can_show)
{
    // Cyrillic look-alikes become the Latin letters of the references.
    calc_formula f(L"Р1+В2*К1");
    // The replacement has happened by the time text is read, before any status or pack call.
    EXPECT_EQ(f.text(), L"P1+B2*K1");
    unsigned memory = 0;
    std::wstring message;
    EXPECT_EQ(f.status(version, memory, message).value(), formula_status_definition::ok) << show(message);
}

TEST(calc_formula, storage)
{
    s11n::storage node(nullptr, L"formula");
    calc_formula(L"abs(i1; 2,5)").save(node);
    // The text is stored as typed, with its blanks and lower case, not in the form that packing
    // would give.
    EXPECT_EQ(node.value(), L"abs(i1; 2,5)");
    calc_formula f;
    f.load(node);
    EXPECT_EQ(f.text(), L"abs(i1; 2,5)");

    s11n::storage old(nullptr, L"formula");
    // A node without a value of its own is read from its raw_text entry. Once a value is set it
    // wins, though raw_text is still there.
    old.put(L"raw_text", L"p1+p2");
    f.load(old);
    EXPECT_EQ(f.text(), L"p1+p2");
    old.set_value(L"p3");
    f.load(old);
    EXPECT_EQ(f.text(), L"p3");
}

TEST(calc_formula, status_captions)
{
    EXPECT_EQ(formula_status(formula_status_definition::ok).title(), L"Формула верна");
    EXPECT_EQ(formula_status(formula_status_definition::empty).title(), L"Нет формулы");
    EXPECT_EQ(formula_status(formula_status_definition::invalid).title(), L"Ошибка в формуле");
    EXPECT_EQ(formula_status(formula_status_definition::toolong).tag(), L"toolong");
    EXPECT_EQ(formula_status(formula_status_definition::toolong).title(), L"Длина формулы превышена");
}

TEST(calc_formula, constants_are_what_is_left_once_references_are_gone)
{
    struct row {
        const wchar_t* text;
        std::vector<std::wstring> numbers;
    };
    // The decimal comma becomes a point, but the pieces stay text: "1,2,3" gives "1.2.3" and is
    // not parsed. References vanish in either case and with a blank before the number, as in "B
    // 3". The digit of fr1 stays in the result, while that of sw0 does not.
    for (const row& r : {
             row{L"sw0(W1; 2; 3)", {L"2", L"3"}},
             row{L"fr1(i1;2,5;p3)", {L"1", L"2.5"}},
             row{L"123456+1,2,3", {L"123456", L"1.2.3"}},
             row{L"z2*k1+B 3-Ф1/д 2+ш12", {}},
             row{L"max(p 12;0,001)", {L"0.001"}},
         }) {
        EXPECT_EQ(formula_numbers(r.text), r.numbers) << show(r.text);
    }
}

TEST(calc_formula, function_table_in_keyword_order)
{
    const auto info = calc_formula::formulas_info(version);
    ASSERT_EQ(info.size(), 41u);
    std::wstring order;
    for (const auto& [keyword, row] : info)
        order += keyword + L" ";
    // The joined string fixes both the set of keywords and their order, so adding a function means
    // changing it together with the count above.
    EXPECT_EQ(order,
              L"abs chs cos cyr dif dly dnh eq exp fr0 fr1 frn gt gte idv if int irm lim ln log lt lte max min "
              L"neq psl pwr reg rpl ser sgn sin sqr sw0 sw1 tbl tim trc trg uph ");
    EXPECT_EQ(info.at(L"fr0"), std::make_pair(std::wstring(L"Генератор импульсов 0–1"), 3u));
    EXPECT_EQ(info.at(L"chs"), std::make_pair(std::wstring(L"Состояние канала"), 2u));
    // The keyword ovr still packs and unpacks, as the first test shows, but it is not listed in
    // this table.
    EXPECT_EQ(info.count(L"ovr"), 0u);
}

TEST(calc_formula, references_in_the_order_validation_checks_them)
{
    struct row {
        const wchar_t* text;
        std::vector<std::tuple<wchar_t, std::uint32_t, int>> refs;
    };
    // References are grouped by letter, W first and then I, and within a letter run from the last
    // in the text to the first: "max(i2;I3)" gives I3, then I2. The channel counts on from the
    // letter's first one, so W1 is 54 and W64 is 54 + 63 = 117. Letters inside a longer word, as
    // in "SSWW1", do not count, z2 gives no entry, and a number too large for its type stops at
    // the maximum instead of wrapping.
    for (const row& r : {
             row{L"sw0(W1; 2; 3)", {{L'W', 1, 54}}},
             row{L"i1 + w64*i 8 - Ф2 + ш12 + д1 + p16 + k1 + b8 + z2",
                 {{L'W', 64, 117},
                  {L'I', 8, 7},
                  {L'I', 1, 0},
                  {L'Ф', 2, 9},
                  {L'Ш', 12, 29},
                  {L'Д', 1, 10},
                  {L'P', 16, 45},
                  {L'K', 1, 118},
                  {L'B', 8, 53}}},
             row{L"SSWW1+sw1(1;2;3)", {}},
             row{L"max(i2;I3)", {{L'I', 3, 2}, {L'I', 2, 1}}},
             row{L"nan(i99999999999)", {{L'I', 4294967295u, INT32_MAX}}},
         }) {
        std::vector<std::tuple<wchar_t, std::uint32_t, int>> got;
        for (const auto& ref : formula_channel_refs(r.text))
            got.emplace_back(ref.letter, ref.number, ref.channel);
        EXPECT_EQ(got, r.refs) << show(r.text);
    }
}

TEST(calc_formula, table_arguments_and_other_calculated_channels)
{
    struct row {
        const wchar_t* text;
        std::vector<std::pair<std::uint32_t, bool>> refs;
    };
    // The flag is true for a reference that is the first argument of tbl, whatever the case of the
    // keyword and with or without a blank before the bracket. Flagged references come first, then
    // the others, each group from the end of the text backwards: in the nested row 4, 2 and 1 are
    // flagged and 3, a second argument, follows unflagged.
    for (const row& r : {
             row{L"tbl(P3; 10) + P4", {{3, true}, {4, false}}},
             row{L"tbl(P1; 5) + max(P2; 3)", {{1, true}, {2, false}}},
             row{L"tbl( p1 ; P2)", {{1, true}, {2, false}}},
             row{L"TBL (p1;tbl(P2;p3))+Tbl(p4;1)", {{4, true}, {2, true}, {1, true}, {3, false}}},
             row{L"p1+p2", {{2, false}, {1, false}}},
         }) {
        std::vector<std::pair<std::uint32_t, bool>> got;
        for (const auto& ref : formula_table_refs(r.text))
            got.emplace_back(ref.number, ref.table);
        EXPECT_EQ(got, r.refs) << show(r.text);
    }
}

} // namespace calc_formula_test
