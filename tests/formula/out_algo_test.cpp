// Output algorithms: reading texts, the 7-byte block records and the text form.

#include <gtest/gtest.h>

#include "model/out_algo.hpp"
#include "formula/out_language.hpp"

namespace out_algo_test {

using namespace kit;

namespace {

using arg = out_algo::block::argument;

std::string show(const std::wstring& s)
{
    return testing::PrintToString(s);
}

std::vector<std::uint8_t> packed(const out_algo& a)
{
    // The buffer starts zeroed because packing keeps some bits of the first byte of each record as
    // it finds them. Its size follows the count, so blocks beyond the count have no room here.
    std::vector<std::uint8_t> bytes(a.size() * out_algo::BLOCK_SIZE);
    a.pack(bytes.data(), bytes.size());
    return bytes;
}

// Catches only the parser's own error type; anything else escapes and fails the test. The default
// count of 40 is the largest an algorithm can have.
std::wstring message(const std::wstring& text, unsigned count = 40)
{
    try {
        parse_out_algo(text, count);
    } catch (const out_algo::error& e) {
        return e.message();
    }
    return L"(no error)";
}

} // namespace

// Each text is read, packed into the records of its counted blocks, unpacked again and
// written back as text; that text reads back into the same algorithm.
TEST(out_algo, texts_records_and_text_form)
{
    struct row {
        std::wstring text;
        unsigned count;
        std::vector<std::uint8_t> bytes;
        std::wstring unpacked;
    };
    for (const row& r : {
             // A record is one flag byte, then for each argument a two-byte channel, low byte
             // first, and a byte of set points. The flag byte holds the type in its low bits, 0x40
             // to invert the first argument and 0x80 for the second. So 0x81 is "и" with the
             // second inverted, 247 is block 1 (246 + 1) and 57 is output W3 (54 + 3).
             row{L"Алг 1(Вход I1 или Вход I2); Алг 2(Алг 1 и не Выход W3)",
                 2,
                 {0x00, 1, 0, 0, 2, 0, 0, 0x81, 247, 0, 0, 57, 0, 0},
                 L"Алг 1(Вход I01  или Вход I02 ); Алг РЕЗ(Алг 1 и не Выход W03 )"},
             row{L"Алг 1(Вход I1[LL HH] и 0)", 1, {0x01, 1, 0, 0x21, 0, 0, 0}, L"Алг РЕЗ(Вход I01 [LL HH] и 0)"},
             row{L"алг 1(вI1 л вI2)", 1, {0x00, 1, 0, 0, 2, 0, 0}, L"Алг РЕЗ(Вход I01  или Вход I02 )"},
             row{L"Алг 1(вф2 т вд8); Алг 2(вш1[v- v+] к не вI8)",
                 2,
                 {0x03, 10, 0, 0, 18, 0, 0, 0x82, 19, 0, 0xC0, 8, 0, 0},
                 L"Алг 1(Вход Ф02  триггер Вход Д08 ); Алг РЕЗ(Вход Ш01 [V- V+] искл. или не Вход I08 )"},
             row{L"Алг 3(Расчетный канал Р2[вп нп] искл. или р16); Алг 1(Внешний канал В1 триггер вн8[ва])",
                 3,
                 {0x03, 47, 0, 0, 54, 0, 0x20, 0, 0, 0, 0, 0, 0, 0, 0x02, 32, 0, 0x12, 46, 0, 0},
                 L"Алг 1(Внешний канал В01  триггер Внешний канал В08 [HH]); Алг РЕЗ(Расчетный канал Р2 [L H] искл. "
                 L"или Расчетный канал Р16 )"},
             row{L"Алг 2(Сетевой 7 или сет128); Алг 1(не Алг РЕЗ или а40)",
                 2,
                 {0x40, 0xF8, 0, 0, 0x1E, 1, 0, 0x00, 125, 0, 0, 246, 0, 0},
                 L"Алг 1(не Алг РЕЗ или Алг 40); Алг РЕЗ(Сетевой 7 или Сетевой 128)"},
             row{L"  алг 1 ( в i 3 или ВЫХОД W64 ) ; ;",
                 1,
                 {0x00, 3, 0, 0, 118, 0, 0},
                 L"Алг РЕЗ(Вход I03  или Выход W64 )"},
             row{L"Алг 5(вI1 или 0); Алг 5(вI2 и 0)",
                 5,
                 {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,    0, 0, 0, 0, 0, 0, 0,
                  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01, 2, 0, 0, 0, 0, 0},
                 L"Алг РЕЗ(Вход I02  и 0)"},
             row{L"Алг РЕЗ(Вход I1 или 0)",
                 5,
                 {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,    0, 0, 0, 0, 0, 0, 0,
                  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 1, 0, 0, 0, 0, 0},
                 L"Алг РЕЗ(Вход I01  или 0)"},
             row{L"Алг 1()", 1, {0, 0, 0, 0, 0, 0, 0}, L""},
             row{L"", 3, std::vector<std::uint8_t>(21, 0), L""},
             row{L" \t ", 0, {}, L""},
         }) {
        // Blocks may come in any order and a later block with the same number replaces the earlier
        // one. They are stored by number, so the records and the written text come out in
        // ascending order.
        const out_algo a = parse_out_algo(r.text, r.count);
        EXPECT_EQ(a.size(), r.count) << show(r.text);
        const auto bytes = packed(a);
        EXPECT_EQ(bytes, r.bytes) << show(r.text);
        out_algo back;
        // The records carry no count, so it must be set before unpacking; it also decides which
        // block the text calls "Алг РЕЗ".
        back.resize(r.count);
        back.unpack(bytes.data(), bytes.size());
        EXPECT_TRUE(back == a) << show(r.text);
        EXPECT_EQ(back.str(), r.unpacked) << show(r.text);
        // The written form differs from the input in padding and long names, so it is parsed again
        // to show that it means the same.
        EXPECT_TRUE(parse_out_algo(back.str(), r.count) == a) << show(r.text);
    }
}

// "не 0" names nothing: no inversion is kept, so text, memory and record agree.
TEST(out_algo, an_inverted_empty_argument_is_none_and_prints_as_0)
{
    const out_algo a = parse_out_algo(L"Алг 1(не 0 или вI1)", 1);
    // The inversion is dropped while reading, not just hidden in the text; otherwise the algorithm
    // would differ from the one read back from its own text.
    EXPECT_TRUE(a[0].args[0] == (arg{0, 0, false}));
    EXPECT_EQ(a.str(), L"Алг РЕЗ(0 или Вход I01 )");
}

// A block of two "0" is none whatever its kind, as its text prints nothing.
TEST(out_algo, a_block_of_two_zeros_is_none)
{
    const out_algo a = parse_out_algo(L"Алг 1(0 триггер 0); Алг 2(не 0 и 0)", 2);
    // The type falls back to "или", the value of an untouched block. If the trigger were kept, the
    // empty text would read back as a different algorithm and the last comparison would fail.
    EXPECT_EQ(a[0].type.value(), algo_type_definition::or_op);
    EXPECT_EQ(a[1].type.value(), algo_type_definition::or_op);
    EXPECT_EQ(a.str(), L"");
    EXPECT_TRUE(a == parse_out_algo(L"", 2));
}

TEST(out_algo, words_of_the_block_types)
{
    // The numbers are the values stored in the low bits of the record's first byte, so they cannot
    // be reordered without changing packed data. Case does not matter, and each type also has a
    // one-letter form.
    for (const auto& [word, type] : std::vector<std::pair<std::wstring, unsigned>>{{L"или", 0},
                                                                                   {L"л", 0},
                                                                                   {L"ИЛИ", 0},
                                                                                   {L"и", 1},
                                                                                   {L"искл. или", 2},
                                                                                   {L"к", 2},
                                                                                   {L"триггер", 3},
                                                                                   {L"Т", 3}}) {
        const out_algo a = parse_out_algo(L"Алг 1(вI1 " + word + L" вI2)", 1);
        EXPECT_EQ(a[0].type.value(), type) << show(word);
    }
}

TEST(out_algo, reports_what_it_cannot_read)
{
    const std::wstring long_rest(150, L'x');
    struct row {
        std::wstring text;
        unsigned count;
        std::wstring message;
    };
    for (const row& r : {
             // Number errors are reported apart from syntax errors. The limit for a block number
             // is 40 whatever the count, but "Алг РЕЗ" takes its number from the count, so with a
             // count of 0 it becomes the invalid block 0.
             row{L"Алг 41(0 или 0)", 40, L"Недопустимый номер алгоритма 41"},
             row{L"Алг 1(Алг 0 и 0)", 40, L"Недопустимый номер алгоритма 0"},
             row{L"Алг 1(а41 и 0)", 40, L"Недопустимый номер алгоритма 41"},
             row{L"Алг 1(Сетевой 129 и 0)", 40, L"Недопустимый сетевой параметр 129"},
             row{L"Алг 1(сет0 и 0)", 40, L"Недопустимый сетевой параметр 0"},
             row{L"Алг РЕЗ(0 или 0)", 0, L"Недопустимый номер алгоритма 0"},
             // Blocks and arguments may lie beyond the count, up to the 40th.
             row{L"Алг 21(Вход I1 или 0)", 20, L"(no error)"},
             row{L"Алг 41(Вход I1 или 0)", 20, L"Недопустимый номер алгоритма 41"},
             row{L"Алг 1(Алг 21 или 0)", 20, L"(no error)"},
             row{L"Алг 20(Вход I1 или 0)", 20, L"(no error)"},
             row{L"Алг 1(ВходI1 или 0)", 40, L"Синтаксическая ошибка в алгоритме: \"Алг 1(ВходI1 или 0)\""},
             row{L"Алг 1(Вход I1 или 0);;;", 40, L"Синтаксическая ошибка в алгоритме: \";\""},
             row{L"Алг 1(Вход I1 или 0) x", 40, L"Синтаксическая ошибка в алгоритме: \"x\""},
             row{L"Алг 1(Вход I1 или 0); Алг 2(Вход I1[LL)", 40,
                 L"Синтаксическая ошибка в алгоритме: \"Алг 2(Вход I1[LL)\""},
             row{L"Алг 1(Вход I1 или 0); " + long_rest, 40,
                 L"Синтаксическая ошибка в алгоритме: \"" + long_rest.substr(0, 100) + L"\""},
             row{L"Алг 1(Вход I1 искл.или 0)", 40, L"Синтаксическая ошибка в алгоритме: \"Алг 1(Вход I1 искл.или 0)\""},
             // Channel numbers beyond their kind name no other channel.
             row{L"Алг 1(Вход I9 или 0)", 40, L"Синтаксическая ошибка в алгоритме: \"Алг 1(Вход I9 или 0)\""},
             row{L"Алг 1(Вход I0 или 0)", 40, L"Синтаксическая ошибка в алгоритме: \"Алг 1(Вход I0 или 0)\""},
             row{L"Алг 1(вф3 или 0)", 40, L"Синтаксическая ошибка в алгоритме: \"Алг 1(вф3 или 0)\""},
             row{L"Алг 1(вд9 или 0)", 40, L"Синтаксическая ошибка в алгоритме: \"Алг 1(вд9 или 0)\""},
             row{L"Алг 1(вш2 или 0)", 40, L"Синтаксическая ошибка в алгоритме: \"Алг 1(вш2 или 0)\""},
             row{L"Алг 1(р17 или 0)", 40, L"Синтаксическая ошибка в алгоритме: \"Алг 1(р17 или 0)\""},
             row{L"Алг 1(вн9 или 0)", 40, L"Синтаксическая ошибка в алгоритме: \"Алг 1(вн9 или 0)\""},
             row{L"Алг 1(вы65 или 0)", 40, L"Синтаксическая ошибка в алгоритме: \"Алг 1(вы65 или 0)\""},
             row{L"Алг 1(вы0 или 0)", 40, L"Синтаксическая ошибка в алгоритме: \"Алг 1(вы0 или 0)\""},
         }) {
        // A refused channel must not slide into the next kind: "вф3" would be code 11, which is
        // Д1, "р17" would be 47, which is В1, and "вы65" would be 119, which is network parameter
        // 1.
        EXPECT_EQ(message(r.text, r.count), r.message) << show(r.text);
    }
}

TEST(out_algo, set_str_keeps_the_algorithm_on_error_and_resets_counted_blocks_on_empty_text)
{
    out_algo a;
    a.resize(2);
    a.set_str(L"Алг 1(вI1 или вI2); Алг 2(вI3 и вI4)");
    // Block 31 lies beyond the count of 2 and is set by hand, to tell apart the operations that
    // touch counted blocks from those that touch all 40.
    a[30].args[0].channel = 5;
    const out_algo before = a;
    // The first block is valid and the error comes after it, so this also shows that nothing is
    // stored until the whole text has been read.
    EXPECT_THROW(a.set_str(L"Алг 1(вI1 или вI2) ?"), out_algo::error);
    EXPECT_TRUE(a == before);
    EXPECT_EQ(a[30].args[0].channel, 5u);

    // An empty text resets blocks 1 and 2 and leaves block 31 alone, unlike a text with blocks in
    // it.
    a.set_str(L"");
    EXPECT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].args[0].channel, 0u);
    EXPECT_EQ(a[1].args[0].channel, 0u);
    EXPECT_EQ(a[30].args[0].channel, 5u);

    a.resize(50);
    // A count above 40 is cut to 40 without an error.
    EXPECT_EQ(a.size(), 40u);
    a.set_str(L"Алг 3(вI1 или 0)");
    EXPECT_EQ(a[30].args[0].channel, 0u); // a text replaces every block
}

TEST(out_algo, text_form)
{
    out_algo a;
    a.resize(20);
    EXPECT_EQ(a.str(), L"");
    a[19].args[1] = arg{1, 0, false};
    // Block 40 is beyond the count of 20, yet it is written, under its own number. Code 55 is
    // output W1, which has no set points, so the 0xFF is not shown.
    a[39].args[0] = arg{55, 0xFF, true};
    a[39].type = algo_type_definition::xor_op;
    EXPECT_EQ(a.str(), L"Алг РЕЗ(0 или Вход I01 ); Алг 40(не Выход W01  искл. или 0)");
    // With a count of 0 there is no last counted block, so block 20 loses the result word and is
    // written by number.
    a.resize(0);
    EXPECT_EQ(a.str(), L"Алг 20(0 или Вход I01 ); Алг 40(не Выход W01  искл. или 0)");
    EXPECT_EQ(limits_text(0x30), L"[H HH]");
    // The names follow the bits from lowest to highest: LL is 0x01, H is 0x10, HH is 0x20 and V+
    // is 0x80. Hence 0x30 above gives H and HH.
    EXPECT_EQ(limits_text(0xFF), L"[LL L LT HT H HH V- V+]");
    EXPECT_EQ(limits_text(0), L"");
}

// A discrete-regulation output counts 20 blocks of the 40 a signal output held: its text keeps the
// blocks beyond the count, reads back into them, and they are not packed.
TEST(out_algo, blocks_beyond_the_count_read_back_and_are_not_packed)
{
    out_algo a = parse_out_algo(L"Алг 25(Вход I1 или Вход I2); Алг 40(Алг 25 и не Выход W3)", 40);
    // Lowering the count keeps the blocks above it. Block 40 was the result while the count was
    // 40; now the text must give its number, or it would read back as block 20.
    a.resize(20);
    const std::wstring text = a.str();
    EXPECT_EQ(text, L"Алг 25(Вход I01  или Вход I02 ); Алг 40(Алг 25 и не Выход W03 )");
    const out_algo back = parse_out_algo(text, 20);
    EXPECT_EQ(back.size(), 20u);
    // Compares the blocks one by one, since equality of whole algorithms looks only at the counted
    // 20 and would miss the two that matter here.
    for (unsigned k = 0; k < out_algo::MAX_BLOCKS; ++k)
        EXPECT_TRUE(back[k] == a[k]) << k;
    EXPECT_EQ(back.str(), text);
    // 20 counted blocks of 7 bytes make 140, all zero because both filled blocks lie above the
    // count.
    EXPECT_EQ(packed(back), std::vector<std::uint8_t>(140, 0));
    // The result word names the last counted block.
    EXPECT_EQ(parse_out_algo(L"Алг РЕЗ(Алг 40 или 0)", 20)[19].args[0].channel, 286u);
}

// An argument whose code names no channel (a record from a controller or an older file) is
// written as none, and a block none of whose arguments names a channel is not written: the text
// reads back.
TEST(out_algo, arguments_that_name_no_channel_are_written_as_none)
{
    struct row {
        std::vector<std::uint8_t> record;
        std::wstring text;
    };
    // Code 0x012C is 300, above 286, the code of block 40, so it names nothing. The flag 0x41 asks
    // to invert such an argument, but "не" is left out along with the channel. In the last row
    // neither argument names a channel, and the set points and inversions alone do not get the
    // block written.
    for (const row& r : {
             row{{0x00, 0x2C, 0x01, 0, 1, 0, 0, 0x41, 0xFF, 0xFF, 0, 2, 0, 0x10},
                 L"Алг 1(0 или Вход I01 ); Алг РЕЗ(0 и Вход I02 [H])"},
             row{{0x00, 0x2C, 0x01, 0, 0xFF, 0xFF, 0, 0x01, 1, 0, 0, 0x2C, 0x01, 0}, L"Алг РЕЗ(Вход I01  и 0)"},
             row{{0xC0, 0x2C, 0x01, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}, L""},
         }) {
        out_algo a;
        a.resize(2);
        a.unpack(r.record.data(), r.record.size());
        EXPECT_EQ(a.str(), r.text) << testing::PrintToString(r.record);
        EXPECT_NO_THROW(parse_out_algo(a.str(), 2)) << testing::PrintToString(r.record);
    }
}

TEST(out_algo, equality_covers_the_counted_blocks)
{
    out_algo a, b;
    a.resize(20);
    b.resize(40);
    // Different counts make algorithms unequal even when their blocks are the same.
    EXPECT_FALSE(a == b);
    b.resize(20);
    b[25].args[0].channel = 7;
    EXPECT_TRUE(a == b);
    // Block 20 is the last one counted. A set point bit makes a difference even on an argument
    // without a channel.
    b[19].args[0].limits = 1;
    EXPECT_FALSE(a == b);
}

TEST(out_algo, records)
{
    out_algo a;
    a.resize(2);
    a[0].args[1] = arg{0x1234, 0xFF, true};
    a[1].type = algo_type_definition::trigger;
    // The record has two bytes for a channel, so only the low 16 bits are written: 0x12345 becomes
    // 0x2345, stored as 0x45, 0x23.
    a[1].args[0] = arg{0x12345, 0x01, false};
    // The fill of 0x38 shows which bits packing leaves alone: the middle bits of each flag byte
    // survive, so a trigger gives 0x38 + 3 = 0x3B, while the channel and set point bytes are
    // overwritten.
    std::vector<std::uint8_t> bytes(14, 0x38);
    a.pack(bytes.data(), bytes.size());
    // Code 0x1234 names no channel: it is written uninverted, as it reads back.
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x38, 0, 0, 0, 0x34, 0x12, 0xFF, 0x3B, 0x45, 0x23, 0x01, 0, 0, 0}));

    // Unknown types read as "или"; blocks beyond the count are reset.
    std::vector<std::uint8_t> in{0x47, 1, 0, 2, 3, 0, 4};
    out_algo b;
    b.resize(1);
    // A leftover beyond the count, which unpacking must clear, although the buffer holds just one
    // record.
    b[5].args[0].channel = 9;
    b.unpack(in.data(), in.size());
    EXPECT_EQ(b[0].type.value(), algo_type_definition::or_op);
    // In the flag byte 0x47, 0x40 inverts the first argument and the rest, 7, is no known type.
    // The inversion is kept even though the type falls back.
    EXPECT_TRUE(b[0].args[0] == (arg{1, 2, true}));
    EXPECT_TRUE(b[0].args[1] == (arg{3, 4, false}));
    EXPECT_EQ(b[5].args[0].channel, 0u);

    // A count of 0 writes nothing; a short buffer takes only the blocks it holds.
    a.resize(0);
    std::vector<std::uint8_t> none(7, 0xEE);
    a.pack(none.data(), none.size());
    EXPECT_EQ(none, std::vector<std::uint8_t>(7, 0xEE));
    a.resize(40);
    // Ten bytes hold one whole record of seven; the three left over are too few for a second and
    // must stay as they were.
    std::vector<std::uint8_t> shorter(10, 0xEE);
    a.pack(shorter.data(), shorter.size());
    EXPECT_EQ(shorter[7], 0xEE);
    // The same limit when reading: the count is 40 but the buffer has one record, so the first
    // block is read and the others come out empty.
    b.resize(40);
    b.unpack(in.data(), in.size());
    EXPECT_TRUE(b[0].args[1] == (arg{3, 4, false}));
    EXPECT_EQ(b[1].args[0].channel, 0u);
}

TEST(out_algo, another_language_is_data)
{
    // A variant with twelve inputs on the expansion bus and English block types.
    algo_language l = full_algo_language();
    // The last letter group is the expansion bus. Raising its upper number to 12 makes "вш12"
    // valid as code 18 + 12 = 30, just below the first calculated channel at 31.
    l.input.letters.back().high = 12;
    // The new table replaces the block words instead of adding to them, which is why the "и" text
    // at the end is refused.
    l.type_words = word_table({{L"or", 0}, {L"and", 1}});
    const out_algo a = parse_out_algo(L"Алг 1(вш12 and вI1)", 1, l);
    EXPECT_EQ(a[0].type.value(), algo_type_definition::and_op);
    EXPECT_EQ(a[0].args[0].channel, 30u);
    EXPECT_THROW(parse_out_algo(L"Алг 1(вш12 и вI1)", 1, l), out_algo::error);
}

} // namespace out_algo_test
