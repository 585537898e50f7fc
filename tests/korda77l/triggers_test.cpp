// Output algorithms and formulas: their text forms, controller images and both grammars with the
// texts of their errors.
#include "helpers.hpp"

#include "family77/signal_triggers.hpp"

#include <gtest/gtest.h>

namespace k77l_test {
namespace triggers_test {

namespace {

using family77::signal_algo;
using family77::signal_formula;
using arg = family77::algo_arg_definition;

// Lets the error of set_str through, so the same helper serves the texts that must be read and, by
// way of algo_error, those that must be refused.
signal_algo algo_of(std::wstring const& text)
{
    signal_algo a;
    a.set_str(text);
    return a;
}

// The type goes in before the text because it decides which operator the text may use: type 0
// reads л, type 1 reads и and type 2 reads к.
signal_formula formula_of(std::wstring const& text, unsigned type = 0)
{
    signal_formula f;
    f.set_type(family77::formula_type_definition::value_type(type));
    f.set_str(text);
    return f;
}

// Gives the message of the refusal for comparison with the expected text; the algorithm built
// inside the lambda is dropped.
std::string algo_error(std::wstring const& text)
{
    return error_of([&] { algo_of(text); });
}

// The type matters here as well: a text that is right under type 0 can be an error under type 1.
std::string formula_error(std::wstring const& text, unsigned type = 0)
{
    return error_of([&] { formula_of(text, type); });
}

TEST(korda77l_triggers, algorithm_texts_read_back_and_print)
{
    struct row {
        std::wstring text, printed;
    };
    // Reading takes any letter case, loose spaces and short names, while printing has one form: "с
    // 7 на нп вп ва" comes back as "Сеть 7LL L H HH". A block number given twice keeps the later
    // block.
    row const rows[] = {
        {L"Алг 1(Вход 1 и не Сеть 5LL); Алг РЕЗ(Алг 1 или Внеш 3)",
         L"Алг 1(Вход 1 и не Сеть 5LL); Алг РЕЗ(Алг 1 или Внеш 3)"},
        {L"а рез ( а1 л с5 ll )", L"Алг РЕЗ(Алг 1 или Сеть 5LL)"},
        {L"АЛГ 2(в24 искл. или вн128 hh h); а3(не а рез т 0);",
         L"Алг 2(Вход 24 искл. или Внеш 128H HH); "
         L"Алг 3(не Алг РЕЗ триггер 0)"},
        {L"Алг 1(Сеть 2DSC к с 7 на нп вп ва)", L"Алг 1(Сеть 2DSC искл. или Сеть 7LL L H HH)"},
        {L"Алг 1(0 и 0)", L""},
        {L"   ", L""},
        {L"Алг 1(Вход 1 и Вход 2); Алг 1(Вход 3 или Вход 4)", L"Алг 1(Вход 3 или Вход 4)"},
    };
    for (auto const& r : rows) {
        signal_algo const a = algo_of(r.text);
        EXPECT_EQ(utf8(a.str()), utf8(r.printed)) << utf8(r.text);
        // A block of two 0 and a blank text print as nothing, so only the other rows have a text
        // to read back.
        if (!r.printed.empty()) {
            EXPECT_TRUE(algo_of(a.str()) == a) << utf8(r.text);
        }
    }
    // Equality goes by what was read, so two spellings of one algorithm are equal.
    EXPECT_TRUE(algo_of(L"Алг РЕЗ(Алг 1 или Сеть 5LL)") == algo_of(L"а рез ( а1 л с5 ll )"));
    signal_algo const t = algo_of(L"Алг 1(0 и 0)");
    // The text said и, yet the block holds the "or" operator: the operator written is dropped
    // together with the empty arguments.
    EXPECT_EQ(t[0].type.value(), algo_type_definition::or_op) << "a block of two 0 is none, as its text shows";
    EXPECT_TRUE(t[0].empty());
}

TEST(korda77l_triggers, algorithm_errors_quote_from_where_reading_stopped)
{
    struct row {
        std::wstring text;
        char const* error;
    };
    // Reading goes block by block. A wrong number anywhere in a block is quoted from the start of
    // that block, while blocks already read are left out: with Сеть 129 in the second block the
    // quote begins at "Алг 2".
    row const rows[] = {
        {L"Алг 50(Вход 1 и Вход 2)", "Синтаксическая ошибка в алгоритме: \"Алг 50(Вход 1 и Вход 2)\""},
        {L"Алг 1(Вход 25 и Вход 2)", "Синтаксическая ошибка в алгоритме: \"Алг 1(Вход 25 и Вход 2)\""},
        {L"Алг 1(Вход 1 и Вход 2); Алг 2(Сеть 129 и Вход 1)",
         "Синтаксическая ошибка в алгоритме: \"Алг 2(Сеть 129 и Вход 1)\""},
        {L"Алг 1(Вход 1 и Вход 2) мусор", "Синтаксическая ошибка в алгоритме: \"мусор\""},
        {L"Алг 1(Вход 1 и Вход 2);;", "Синтаксическая ошибка в алгоритме: \";\""},
    };
    for (auto const& r : rows)
        EXPECT_EQ(algo_error(r.text), r.error) << utf8(r.text);
    // The quote is cut at 100 characters, so 150 letters come back as 100.
    std::wstring const long_tail(150, L'x');
    EXPECT_EQ(algo_error(L"Алг 1(Вход 1 и Вход 2); " + long_tail),
              "Синтаксическая ошибка в алгоритме: \"" + std::string(100, 'x') + "\"");
    signal_algo a = algo_of(L"Алг 1(Вход 1 и Вход 2)");
    EXPECT_THROW(a.set_str(L"Алг 1(Вход"), signal_algo::error);
    EXPECT_EQ(utf8(a.str()), "Алг 1(Вход 1 и Вход 2)") << "a failed text changes nothing";
}

TEST(korda77l_triggers, algorithm_images)
{
    signal_algo a = algo_of(
        L"Алг 1(Вход 1 и не Сеть 5LL); Алг 2(не Внеш 128HH L т Алг РЕЗ); "
        L"Алг РЕЗ(Алг 1 или Алг 2)");
    // Each block takes four bytes, and Алг РЕЗ has index 49, which is why its bytes are looked for
    // at 49 * 4 = 196.
    std::vector<std::uint8_t> image(262, 0);
    a.pack(image.data());
    // Codes above 255 leave only their low byte in the argument's place, 280 becoming 24; the
    // ninth bit is kept elsewhere in the block.
    EXPECT_EQ(bytes(image.begin(), image.begin() + 12),
              (bytes{0x81, 0x10, 1, 29, 0x4F, 0x0A, 280 - 256, 330 - 256, 0x00, 0, 0, 0}));
    EXPECT_EQ(bytes(image.begin() + 196, image.begin() + 200), (bytes{0x0C, 0, 281 - 256, 282 - 256}));
    signal_algo back;
    back.unpack(image.data());
    EXPECT_TRUE(back == a);

    // The discrete mark has no place in the four bits of each argument.
    signal_algo d = algo_of(L"Алг 1(Сеть 2DSC LL и Внеш 1 HH)");
    d.pack(image.data());
    EXPECT_EQ(image[1], 0x81);
    std::vector<std::uint8_t> other(262, 0);
    // Only the first block is filled with ones, which gives its arguments the highest code nine
    // bits can hold.
    std::fill(other.begin(), other.begin() + 4, 0xFF);
    signal_algo none;
    none.unpack(other.data());
    EXPECT_EQ(none[0].args[0].kind.value(), arg::none) << "code 511 names nothing";
}

TEST(korda77l_triggers, switching_the_master_mode_resets_network_and_external_arguments)
{
    signal_algo a = algo_of(L"Алг 1(Вход 1 и Сеть 2); Алг 2(Вход 1 и Вход 2)");
    // One reset argument is enough for Алг 1 to vanish from the text, though its Вход 1 is not a
    // network channel. Алг 2 names inputs alone and stays.
    a.set_master_mode(true);
    EXPECT_EQ(utf8(a.str()), "Алг 2(Вход 1 и Вход 2)");
    // Turning the mode off again does not bring back what was reset.
    a.set_master_mode(false);
    EXPECT_EQ(utf8(a.str()), "Алг 2(Вход 1 и Вход 2)");
    signal_formula f = formula_of(L"(Вход 1 л Сеть 3)");
    // A formula loses just the network term and keeps the rest, unlike an algorithm block.
    f.set_master_mode(true);
    EXPECT_EQ(utf8(f.str()), "(Вход 1)");
}

TEST(korda77l_triggers, formula_texts_read_back_and_print)
{
    struct row {
        std::wstring text;
        unsigned type;
        std::wstring printed;
    };
    // Terms print in a fixed order, not as written: inputs, network, external, then by number and
    // set point. So "ВХОД 24 к Вход 3" prints with Вход 3 first, and Внеш 1LL goes before Внеш 1L.
    row const rows[] = {
        {L"(Вход 1 л не Сеть 3 л Внеш 2LL л Внеш 2HH)", 0, L"(Вход 1 л не Сеть 3 л Внеш 2LL л Внеш 2HH)"},
        {L"(Сеть 3 L л Сеть 3 H)", 0, L"(Сеть 3L л Сеть 3H)"},
        {L"( в2 и не с128 ва и не вн1 нп и вн1 на)", 1, L"(Вход 2 и не Сеть 128HH и Внеш 1LL и не Внеш 1L)"},
        {L"(ВХОД 24 к Вход 3)", 2, L"(Вход 3 к Вход 24)"},
        {L"()", 0, L""},
        {L"  ", 1, L""},
    };
    for (auto const& r : rows) {
        signal_formula const f = formula_of(r.text, r.type);
        EXPECT_EQ(utf8(f.str()), utf8(r.printed)) << utf8(r.text);
        // The printed text is read under the row's own type, as its operator would be refused
        // under another. An empty text reads back as an empty formula.
        EXPECT_TRUE(formula_of(f.str(), r.type) == f) << utf8(r.text);
    }
    signal_formula f = formula_of(L"(Сеть 3 L л Сеть 3 H)");
    // Indexes count from 0, so Сеть 3 is 2. Its two terms share one mask: L is 2 and H is 4,
    // together 6.
    EXPECT_EQ(f.net(0, 2).first, 6);
    f.set_str(L"");
    EXPECT_TRUE(f.empty());
    EXPECT_EQ(f.type().value(), 0);
    f.set_net(0, 0, 16 | 1, 1);
    EXPECT_EQ(utf8(f.str()), "(не Сеть 1LL)") << "a set point with the discrete mark prints as the set point";
}

TEST(korda77l_triggers, formula_errors_quote_from_where_reading_stopped)
{
    struct row {
        std::wstring text;
        unsigned type;
        char const* error;
    };
    // An error in the first term quotes the whole text from its bracket. After a good term the
    // quote starts at the operator that could not be followed, as in "л 0)", or at the letters
    // left over, as in "DSC)".
    row const rows[] = {
        {L"Вход 1 л Вход 2", 0, "Синтаксическая ошибка в формуле: \"Вход 1 л Вход 2\""},
        {L"(Вход 1 л Вход 2)", 1, "Синтаксическая ошибка в формуле: \"л Вход 2)\""},
        {L"(Вход 1", 0, "Синтаксическая ошибка в формуле: \"(Вход 1\""},
        {L"(Вход 25)", 0, "Синтаксическая ошибка в формуле: \"(Вход 25)\""},
        {L"(Сеть 2DSC)", 0, "Синтаксическая ошибка в формуле: \"DSC)\""},
        {L"(Вход 1) л (Вход 2)", 0, "Синтаксическая ошибка в формуле: \"л (Вход 2)\""},
        {L"(0)", 0, "Синтаксическая ошибка в формуле: \"(0)\""},
        {L"(Вход 1 л 0)", 0, "Синтаксическая ошибка в формуле: \"л 0)\""},
    };
    for (auto const& r : rows)
        EXPECT_EQ(formula_error(r.text, r.type), r.error) << utf8(r.text);
    EXPECT_THROW(family77::operator_word(3), std::invalid_argument);
    signal_formula f;
    // The index is one past the last input, since Вход 24 has index 23; 128 below is likewise one
    // past Внеш 128.
    EXPECT_THROW(f.set_inp(0, 24, true, 0), std::invalid_argument);
    EXPECT_THROW(f.set_ext(0, 128, 1, 0), std::invalid_argument);
    EXPECT_THROW(f.set_net(1, 0, 1, 0), std::invalid_argument);
}

TEST(korda77l_triggers, formula_images_and_reading_them_by_channel_types)
{
    signal_formula f = formula_of(L"(не Вход 2 л Сеть 1 л не Сеть 2HH л Внеш 1 л Внеш 3LL л не Внеш 3L)");
    bytes const image = f.pack();
    ASSERT_EQ(image.size(), 262u);
    // The 262 bytes are two halves of 1048 bits: the terms, then their negations at the same
    // places. Inputs take bits 0 to 23, network inputs four bits each from 24, and external
    // channels four bits each from 24 + 128 * 4 = 536.
    bytes expected(262, 0);
    // Bits count from the lowest of each byte: the negation of Вход 2 is bit 1049, which is bit 1
    // of byte 131.
    auto const set = [&](unsigned k) { expected[k / 8] |= std::uint8_t(1u << (k % 8)); };
    set(1);
    set(1 + 1048);
    set(24);             // network 1, discrete: group bit 0
    set(28 + 3);         // network 2, HH
    set(28 + 3 + 1048);  // negated
    set(536);            // external 1, discrete
    set(536 + 8 + 2);    // external 3, LL
    set(536 + 8);        // external 3, L
    set(536 + 8 + 1048); // negated L
    EXPECT_EQ(image, expected);

    korda77l d;
    // Bit 0 of a group means either a discrete channel or the set point L, and the image does not
    // say which. The reader takes it from the channel types of the document, so these must match
    // the formula for it to come back equal.
    d.net_inps()[0].set_type(family77::extern_chan_type_definition::discrete);
    d.ext_chans()[0].kor().set_type(family77::extern_chan_type_definition::output);
    signal_formula back;
    back.unpack(image.data(), formula_kinds(d));
    EXPECT_TRUE(back == f);
    // The same bits on an analog network input and an analog external channel on КОРБАС: L.
    korda77l analog;
    back.unpack(image.data(), formula_kinds(analog));
    EXPECT_EQ(utf8(back.str()), "(не Вход 2 л Сеть 1L л не Сеть 2HH л Внеш 1L л Внеш 3LL л не Внеш 3L)");
    // On Modbus an external channel is its group bit 0 alone.
    protocol::params bus = analog.gen().bus();
    bus.set_type(protocol_type_definition::modbus);
    analog.gen().set_bus(bus);
    back.unpack(image.data(), formula_kinds(analog));
    EXPECT_EQ(utf8(back.str()), "(не Вход 2 л Сеть 1L л не Сеть 2HH л Внеш 1 л не Внеш 3)");
}

} // namespace

} // namespace triggers_test
} // namespace k77l_test
