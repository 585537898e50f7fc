// The controller images of КОРДА-53 output logic: the 274-byte bit image of a bracket formula
// and the 5-byte records of algorithm blocks.

#include <gtest/gtest.h>

#include <vector>

#include "family53/out_algo.hpp"
#include "family53/out_formula.hpp"

namespace korda53_logic_image_test {

using namespace kit;
using namespace kit::family53;

namespace {

// Position 0: a 16-contact board; 1: eight analog inputs; 3: the base board's eight contacts;
// 4: an external module of four analog inputs; 9: twelve discrete inputs. External channel 0 is
// analog, 1 discrete, 2 an output.
formula_layout sample_layout()
{
    // Each input pairs its channel number with a flag that is true for a contact and false for an
    // analog input. Positions not filled in here have no inputs, and external channel 0 keeps its
    // default kind.
    formula_layout l;
    l.modules[0].kind = 1;
    for (int i = 0; i < 16; ++i)
        l.modules[0].inputs.push_back({i, true});
    l.modules[1].kind = 3;
    for (int i = 0; i < 8; ++i)
        l.modules[1].inputs.push_back({16 + i, false});
    for (int i = 0; i < 8; ++i)
        l.modules[3].inputs.push_back({48 + i, true});
    l.modules[4].kind = 2;
    for (int i = 0; i < 4; ++i)
        l.modules[4].inputs.push_back({56 + i, false});
    l.modules[9].kind = 5;
    for (int i = 0; i < 12; ++i)
        l.modules[9].inputs.push_back({116 + i, true});
    // In the formula, external channels 0, 1 and 2 are channels 212, 213 and 214.
    l.extern_kinds[1] = 1;
    l.extern_kinds[2] = 2;
    return l;
}

// Bits are numbered from the lowest bit of each byte: bit 29 is bit 5 of byte 3.
std::vector<unsigned> set_bits(const std::vector<std::uint8_t>& image)
{
    std::vector<unsigned> bits;
    for (unsigned b = 0; b < image.size() * 8; ++b)
        if ((image[b / 8] >> (b % 8)) & 1)
            bits.push_back(b);
    return bits;
}

} // namespace

TEST(korda53_formula_image, places_each_condition)
{
    struct row {
        const char* what;
        unsigned bracket;
        int channel;
        std::uint8_t condition;
        std::vector<unsigned> bits;
    };
    // Each bracket takes half of the 274 bytes, so the second starts at bit 1096 with the same
    // arrangement.
    const unsigned second = 137 * 8;
    // An analog input owns four bits, in the order LL, L, H, HH: channel 17 is the second input of
    // the module starting at bit 32, so its L is 32 + 4 + 1 = 37. On the 16-contact board two
    // contacts share a nibble, eight apart, so contact 16 is 7 * 4 + 1 = 29. The base board uses
    // one bit per contact. Outputs and timers lie at channel + 604, for example 340 at 944 and 484
    // at 1088.
    const row rows[] = {
        {"contact 1 of a 16-contact board", 0, 0, PLAIN_BIT, {0}},
        {"contact 9 shares nibble 0 in bit 1", 0, 8, PLAIN_BIT, {1}},
        {"contact 16 shares nibble 7 in bit 1", 0, 15, PLAIN_BIT, {29}},
        {"analog input with L", 0, 17, 0x02, {32 + 4 + 1}},
        {"analog input with LL and HH", 0, 16, 0x09, {32, 35}},
        {"analog input's own state has no room", 0, 16, PLAIN_BIT, {}},
        {"base board contact 3", 0, 50, PLAIN_BIT, {98}},
        {"set points of a contact have no room", 0, 50, 0x0F, {}},
        {"external module input 2 with H", 0, 57, 0x04, {104 + 4 + 2}},
        {"12-input module, input 12", 0, 127, PLAIN_BIT, {264 + 11}},
        {"calculated channel 2 with HH", 0, 189, 0x08, {336 + 4 + 3}},
        {"analog external channel 1 with L", 0, 212, 0x02, {432 + 1}},
        {"discrete external channel 2", 0, 213, PLAIN_BIT, {436, 437, 438, 439}},
        {"output external channel 3", 0, 214, PLAIN_BIT, {440, 441, 442, 443}},
        {"output W1.01", 0, 340, PLAIN_BIT, {944}},
        {"output W9.20", 0, 474, PLAIN_BIT, {1078}},
        {"timer 10", 0, 484, PLAIN_BIT, {1088}},
        {"bracket 2 starts at byte 137", 1, 340, PLAIN_BIT, {second + 944}},
        {"bracket 2 contact 1", 1, 0, PLAIN_BIT, {second}},
    };
    for (const auto& r : rows) {
        out_formula f;
        // Each row sets a single condition in a fresh formula, so any other bit in the image shows
        // up as a difference.
        f[r.bracket][static_cast<unsigned>(r.channel)] = r.condition;
        std::vector<std::uint8_t> image(out_formula::IMAGE_SIZE);
        f.pack(image.data(), image.size(), sample_layout());
        EXPECT_EQ(set_bits(image), r.bits) << r.what;
    }
}

TEST(korda53_formula_image, reads_back_what_it_holds)
{
    // Each condition here is one the image has room for: a plain state for contacts and outputs,
    // set points for analog channels. Otherwise the comparison at the end could not hold.
    out_formula f;
    f[0][3] = PLAIN_BIT;
    f[0][12] = PLAIN_BIT;
    f[0][18] = 0x06;
    f[0][53] = PLAIN_BIT;
    f[0][59] = 0x01;
    f[0][120] = PLAIN_BIT;
    f[0][200] = 0x0F;
    f[0][213] = PLAIN_BIT;
    f[1][339] = 0x0A;
    f[1][345] = PLAIN_BIT;
    f[1][476] = PLAIN_BIT;
    std::vector<std::uint8_t> image(out_formula::IMAGE_SIZE);
    f.pack(image.data(), image.size(), sample_layout());
    out_formula back;
    back.set_type(formula_type_definition::d);
    back.unpack(image.data(), image.size(), sample_layout());
    // Taking the type from f makes the final comparison cover the conditions only, not the type.
    back.set_type(f.type());
    EXPECT_EQ(back, f);
}

TEST(korda53_formula_image, discrete_external_channel_reads_as_its_state_only_when_all_four_bits_are_set)
{
    // Packing writes the state of such a channel into all four bits, so a partly filled nibble
    // cannot be a state and is read as separate set points.
    std::vector<std::uint8_t> image(out_formula::IMAGE_SIZE);
    image[436 / 8] = 0xF0; // channel 213: bits 436-439
    image[440 / 8] = 0x05; // channel 214: bits 440 and 442
    out_formula f;
    f.unpack(image.data(), image.size(), sample_layout());
    EXPECT_EQ(f[0][213], PLAIN_BIT);
    EXPECT_EQ(f[0][214], 0x05); // LL and H
}

TEST(korda53_formula_image, a_condition_the_image_cannot_hold_is_dropped)
{
    out_formula f;
    f[0][16] = PLAIN_BIT | 0x02; // analog input: only the set point goes
    f[0][0] = 0x0F;              // contact: no set points
    std::vector<std::uint8_t> image(out_formula::IMAGE_SIZE);
    f.pack(image.data(), image.size(), sample_layout());
    out_formula back;
    back.unpack(image.data(), image.size(), sample_layout());
    // Dropping works by condition, not by channel: the L set point survives although the state
    // stored beside it is lost.
    EXPECT_EQ(back[0][16], 0x02);
    EXPECT_EQ(back[0][0], 0);
}

TEST(korda53_algo_image, block_records)
{
    out_algo a;
    a[0].type = algo_type_definition::and_op;
    a[0].args[0] = {1, 0x06, false}; // input channel 0 with L and H
    a[0].args[1] = {514, 0, true};   // block 3, negated
    a[1].type = algo_type_definition::trigger;
    a[1].args[0] = {341, 0, false}; // output channel 340
    a[1].args[1] = {610, 0x0F, false};
    std::vector<std::uint8_t> image(548);
    a.pack(image.data(), image.size());
    // A block takes five bytes: the kind, with the top bit set in the block whose second argument
    // is negated, then two bytes per argument. The first of these is the low byte of the value;
    // the second has the condition in its upper half and the high bits of the value in its lower
    // half. Thus 585 = 0x249 with condition 0x0F gives 0x49, 0xF2. The large values are stored 25
    // lower.
    const std::vector<std::uint8_t> expected = {0x81, 0x01, 0x60, 0xE9, 0x01,  // 514 → 489
                                                0x03, 0x55, 0x01, 0x49, 0xF2}; // 610 → 585
    EXPECT_EQ(std::vector<std::uint8_t>(image.begin(), image.begin() + 10), expected);
    // Untouched blocks pack to zeros, so the rest of the image stays empty.
    EXPECT_TRUE(std::all_of(image.begin() + 10, image.end(), [](auto b) { return b == 0; }));

    out_algo back;
    back[7].args[0].value = 5; // replaced by the fresh blocks
    back.unpack(image.data(), image.size());
    EXPECT_EQ(back, a);
}

TEST(korda53_algo_image, capacity_bounds_the_record)
{
    out_algo a;
    // Fifty blocks of five bytes fill exactly the 250 bytes passed below, and block 49 starts at
    // byte 245.
    a.resize(50);
    a[49].args[0].value = 1;
    a[60].args[0].value = 1; // beyond the capacity: never written
    // The filler differs from anything an empty block writes, so a byte written past the capacity
    // would be noticed.
    std::vector<std::uint8_t> image(274, 0xEE);
    a.pack(image.data(), 250);
    EXPECT_EQ(image[245 + 1], 0x01);
    EXPECT_EQ(image[250], 0xEE);

    // An unknown kind does not stop the reading; the block falls back to or_op.
    image[0] = 0x07; // no such kind: the first one
    out_algo back;
    back.resize(50);
    back.unpack(image.data(), 250);
    EXPECT_EQ(back[0].type, algo_type_definition::or_op);
    EXPECT_EQ(back.size(), 50u);
    // Blocks past the capacity can still be indexed and must stay empty after reading.
    EXPECT_EQ(back[60].args[0].value, 0u);
}

} // namespace korda53_logic_image_test
