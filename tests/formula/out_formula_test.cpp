// Output on/off formulas: reading texts, the bit image and the text form.

#include <gtest/gtest.h>

#include <stdexcept>

#include "model/out_formula.hpp"
#include "formula/out_language.hpp"

#include <algorithm>

namespace out_formula_test {

using namespace kit;

namespace {

std::string show(const std::wstring& s)
{
    return testing::PrintToString(s);
}

// Eight analog inputs, two buttons, eight discrete inputs, one analog input on the expansion
// bus; external channel 4 (index 3) discrete, the others analog.
std::vector<formula_slot> layout()
{
    // Channel numbers run on through the modules from 0: 0 to 7, 8 and 9, 10 to 17, then 18. The
    // flag beside each channel marks it as discrete, and the layout turns this into a bit position
    // for each channel.
    std::vector<formula_module> modules(4);
    modules[0].kind = 0;
    for (int i = 0; i < 8; ++i)
        modules[0].inputs.emplace_back(i, false);
    modules[1] = {1, {{8, true}, {9, true}}};
    modules[2].kind = 2;
    for (int i = 0; i < 8; ++i)
        modules[2].inputs.emplace_back(10 + i, true);
    modules[3] = {3, {{18, false}}};
    return formula_layout(modules, {false, false, false, true, false, false, false, false});
}

std::vector<unsigned> set_bits(const std::vector<std::uint8_t>& bytes)
{
    std::vector<unsigned> bits;
    // Bits count from the lowest bit of each byte: 906 is bit 2 of byte 113.
    for (unsigned b = 0; b < bytes.size() * 8; ++b)
        if ((bytes[b / 8] >> (b % 8)) & 1)
            bits.push_back(b);
    return bits;
}

// Catches only the parser's own error; an invalid type raises another exception, which escapes and
// fails the test.
std::wstring message(const std::wstring& text, unsigned type)
{
    try {
        parse_out_formula(text, type);
    } catch (const out_formula::error& e) {
        return e.message();
    }
    return L"(no error)";
}

} // namespace

// Each text is read, packed into the 140-byte image (shown as its set bits: operands used
// from 0, negations from 560), unpacked and written back as text, which reads back the same.
TEST(out_formula, texts_images_and_text_form)
{
    struct row {
        std::wstring text;
        unsigned type;
        std::vector<unsigned> bits;
        std::wstring unpacked;
    };
    for (const row& r : {
             // Inputs, calculated and external channels take eight bits each, one per set point,
             // with a discrete one using the first; outputs and network channels take one bit
             // each. Output W3 is 344 + 2 = 346 and its negation 560 + 346 = 906. Р2 starts at
             // 160, so its H is 164 and its HH 165.
             row{L"(Вход Д1 или не Выход W3)", 1, {80, 346, 906}, L"(Вход Д01 или не Выход W03)  "},
             row{L"(вI1 h и Расчет Р2 вп и не Расчетный канал Р2 HH)",
                 0,
                 {4, 164, 165, 725},
                 L"(Вход I01H и Расчетный канал Р2H и не Расчетный канал Р2HH)  "},
             row{L"(Внешний канал В1 v+ к Внеш В4 к с3 к Сеть 128 к вн8 на)",
                 2,
                 {287, 304, 336, 410, 535},
                 L"(Внешний канал В01V+ к Внешний канал В04 к Внешний канал В08LL к Сетевой 3 к Сетевой 128)  "},
             row{L"( Вход Ф2 или вш1 ll или не ВХОД I8 V- или вI8 нп )",
                 1,
                 {57, 62, 72, 88, 622},
                 L"(Вход I08L или не Вход I08V- или Вход Ф02 или Вход Ш01LL)  "},
             row{L"(Вход Д1 или не Вход Д1)", 1, {80, 640}, L"(не Вход Д01)  "},
             row{L"(0 или Сетевой 1)", 1, {408}, L"(Сетевой 1)  "},
             row{L"()", 1, {}, L""},
             row{L"(0)", 0, {}, L""},
             row{L"  ", 2, {}, L""},
         }) {
        const out_formula f = parse_out_formula(r.text, r.type);
        EXPECT_EQ(f.type().value(), r.type) << show(r.text);
        // The fill of 0xAA has stray bits all over the image. The exact list of set bits below
        // holds only if packing clears what it does not use.
        std::vector<std::uint8_t> bytes(out_formula::PACKED_SIZE, 0xAA);
        f.pack(bytes.data(), bytes.size(), layout());
        EXPECT_EQ(set_bits(bytes), r.bits) << show(r.text);
        out_formula back;
        // The image does not hold the formula type, so it is copied over by hand; without it the
        // text would be joined by the wrong word.
        back.set_type(f.type());
        // Unpacking needs the same layout as packing, since bit positions depend on which channels
        // each module has and on which are discrete.
        back.unpack(bytes.data(), bytes.size(), layout());
        EXPECT_TRUE(back == f) << show(r.text);
        EXPECT_EQ(back.str(), r.unpacked) << show(r.text);
        EXPECT_TRUE(parse_out_formula(back.str(), r.type) == f) << show(r.text);
    }
}

// The twelve one-bit inputs of a discrete external module: input i in the eight-place slot i mod 8,
// place i div 8; the language of that bus reads all twelve.
TEST(out_formula, one_bit_inputs_share_the_eight_place_slots)
{
    std::vector<formula_module> modules(4);
    modules[0].kind = 0;
    modules[1] = {1, {{8, true}, {9, true}}};
    modules[2].kind = 2;
    modules[3] = {3, {}, 8, 88};
    for (int i = 0; i < 12; ++i)
        modules[3].inputs.emplace_back(18 + i, true);
    std::vector<formula_slot> const slots = formula_layout(modules, std::vector<bool>(8));
    for (int i = 0; i < 12; ++i) {
        auto const s =
            std::find_if(slots.begin(), slots.end(), [&](formula_slot const& x) { return x.channel == 18 + i; });
        // Stops the test if the channel is missing, because the lines below dereference the
        // iterator.
        ASSERT_NE(s, slots.end());
        // For input 10, i is 9 and the position is 88 + 8 * 1 + 1 = 97; for input 12, i is 11 and
        // it is 88 + 8 * 3 + 1 = 113. These are the two bits expected from the formula further
        // down.
        EXPECT_EQ(s->position, 88u + 8 * unsigned(i % 8) + unsigned(i / 8)) << i;
        EXPECT_TRUE(s->discrete);
    }
    const out_formula f = parse_out_formula(L"(вш10 или вш12)", 1, formula_language_with_bus(12));
    std::vector<std::uint8_t> bytes(out_formula::PACKED_SIZE);
    f.pack(bytes.data(), bytes.size(), slots);
    EXPECT_EQ(set_bits(bytes), (std::vector<unsigned>{97, 113}));
    EXPECT_EQ(message(L"(вш12)", 1), L"Синтаксическая ошибка в формуле: \"вш12)\"")
        << "one input on a КОРДА-46.Т's bus";
}

TEST(out_formula, entries_of_the_conditions)
{
    const out_formula f = parse_out_formula(L"(Вход I1 или не Выход W3)", 1);
    // An entry is a pair of masks, conditions used and conditions negated. 0x100 is the channel's
    // plain state and the low eight bits are its set points. Channels count from 0, so output W3
    // is 54 + 2 = 56.
    EXPECT_TRUE(f.get_chan(0, 0) == (out_formula::chan{0x100, 0}));
    EXPECT_TRUE(f.get_chan(0, 56) == (out_formula::chan{0x100, 0x100}));
    const out_formula g = parse_out_formula(L"(Расчетный канал Р2 HH или вI1 ll)", 1);
    EXPECT_TRUE(g.get_chan(0, 31) == (out_formula::chan{0x20, 0}));
    EXPECT_TRUE(g.get_chan(0, 0) == (out_formula::chan{0x01, 0}));
    // The last valid channel: network channels start at 118, and 118 + 127 = 245.
    EXPECT_TRUE(parse_out_formula(L"(Сеть 128)", 1).get_chan(0, 245) == (out_formula::chan{0x100, 0}));
}

TEST(out_formula, reports_what_it_cannot_read)
{
    const std::wstring long_rest(150, L'x');
    struct row {
        std::wstring text;
        unsigned type;
        std::wstring rest;
    };
    for (const row& r : {
             // The quote starts where reading stopped. When a later term fails it includes the
             // joining word before it, as in "или )", and when the first term fails it leaves out
             // the opening bracket. Under type 0 the word "или" itself does not fit. A calculated
             // channel needs a set point, while an output refuses one.
             row{L"0", 1, L"0"},
             row{L"(Расчетный канал Р2 HH или вI1 ll)", 0, L"или вI1 ll)"},
             row{L"(Расчетный канал Р2)", 1, L"Расчетный канал Р2)"},
             row{L"(Сеть 129)", 1, L"Сеть 129)"},
             row{L"(Сет 5)", 1, L"Сет 5)"},
             row{L"(вI1 или )", 1, L"или )"},
             row{L"(вI1) x", 1, L"x"},
             row{L"(вI1)" + long_rest, 1, long_rest.substr(0, 100)},
             row{L"(Выход W1 HH)", 1, L"HH)"},
             row{L"(ВходI1)", 1, L"ВходI1)"},
             // Channel numbers beyond their kind name no other channel.
             row{L"(вI0)", 1, L"вI0)"},
             row{L"(вI9)", 1, L"вI9)"},
             row{L"(вф3)", 1, L"вф3)"},
             row{L"(вд9)", 1, L"вд9)"},
             row{L"(вш2)", 1, L"вш2)"},
             row{L"(р0 HH)", 1, L"р0 HH)"},
             row{L"(р17 HH)", 1, L"р17 HH)"},
             row{L"(вн9)", 1, L"вн9)"},
             row{L"(вы65)", 1, L"вы65)"},
             row{L"(с0)", 1, L"с0)"},
             // One channel is named as itself or by its set points, never both.
             row{L"(Вход Ф2 или вф2 ll)", 1, L"или вф2 ll)"},
             row{L"(вI1 h и не вI1 и вI1 l)", 0, L"и не вI1 и вI1 l)"},
         }) {
        EXPECT_EQ(message(r.text, r.type), L"Синтаксическая ошибка в формуле: \"" + r.rest + L"\"") << show(r.text);
    }
    // A type outside 0 to 2 is a caller's mistake, not a bad text, so it raises a standard
    // exception instead of the parser's error.
    EXPECT_THROW(parse_out_formula(L"(вI1)", 3), std::invalid_argument);
    try {
        formula_operators(3);
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "formula_operators type");
    }
    EXPECT_EQ(formula_operators(1), std::make_pair(std::wstring(), std::wstring(L"или")));
}

TEST(out_formula, set_str)
{
    out_formula f;
    f.set_type(formula_type_definition::b);
    f.set_str(L"(Вход Д1 или Выход W1)");
    const out_formula before = f;
    // The text is fine except that "и" is not the joining word of type b. The first term has been
    // read by then, so the comparison shows that a partial result is not stored.
    EXPECT_THROW(f.set_str(L"(Вход Д1 и Выход W1)"), out_formula::error);
    EXPECT_TRUE(f == before);
    f.set_str(L"");
    EXPECT_TRUE(f.empty());
    EXPECT_EQ(f.type().value(), formula_type_definition::b);
}

TEST(out_formula, entries_and_text_form)
{
    out_formula f;
    // Reading outside the single bracket or past channel 245 throws, but writing there is ignored,
    // as the next two calls show by leaving the formula empty.
    EXPECT_THROW(f.get_chan(1, 0), std::out_of_range);
    EXPECT_THROW(f.get_chan(0, 246), std::out_of_range);
    f.set_chan(1, 0, 0x100, 0);
    f.set_chan(0, 246, 0x100, 0);
    EXPECT_TRUE(f.empty());
    f.set_chan(0, 3, 0, 0x100);
    EXPECT_TRUE(f.empty()); // negations alone take no part
    EXPECT_EQ(f.str(), L"");

    f.set_chan(0, 3, 0x130, 0x10); // the state hides the set points; any negation negates it
    // Set points are negated one at a time, so this channel gives a plain H term and a negated HH
    // term.
    f.set_chan(0, 30, 0x30, 0x20); // H and HH, only HH negated
    f.set_chan(0, 118, 0x100, 0);  // network channel 0
    EXPECT_EQ(f.str(), L"(не Вход I04 и Расчетный канал Р1H и не Расчетный канал Р1HH и Сетевой 1)  ");

    // A negation without its operand is not packed, and not unpacked.
    std::vector<std::uint8_t> bytes(out_formula::PACKED_SIZE, 0);
    // Byte 70 starts the second half of the image, 70 * 8 = 560, so this bit negates the first
    // operand, whose own bit 0 is clear.
    bytes[70] = 0x01;
    out_formula g;
    g.unpack(bytes.data(), bytes.size(), layout());
    EXPECT_TRUE(g == out_formula());
}

} // namespace out_formula_test
