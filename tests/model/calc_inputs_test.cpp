/*
 * Checks how calculated channels are packed into controller records and saved in documents. The
 * record tests fill a channel of one kind, pack it, look at single bytes, then unpack it and
 * compare. Where the record holds less than the model, they state what is lost instead of
 * expecting equality. The storage tests cover the key order, a required key and the loading of the
 * whole list over existing values.
 */
#include "korda46t/profile.hpp"
#include "model/calc_input.hpp"
#include "model/text.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace calc_inputs_test {

using namespace kit;
using C = calc_type_definition;

namespace {

// The buffer starts as zeros and has exactly the record's size. Callers that unpack the result
// must keep the default version, because unpacked() reads with 1.5.
std::vector<byte_t> packed(calc_input const& c, modif::version v = ::korda46t::v1_5)
{
    std::vector<byte_t> b(calc_input::RECORD_SIZE);
    c.pack(b.data(), unsigned(b.size()), v);
    return b;
}

calc_input unpacked(std::vector<byte_t> const& b)
{
    calc_input c;
    c.unpack(b.data(), unsigned(b.size()), ::korda46t::v1_5);
    return c;
}

} // namespace

TEST(calc_records, table_kind)
{
    calc_input c;
    c.set_type(C::tbl);
    calc_table t;
    t.resize(40);
    t[39] = 7.5f;
    t.set_out_break(true);
    c.set_table(t);
    c.set_init_value(1.25f);
    auto b = packed(c);
    EXPECT_EQ(get_bits(b[84], 0, 2), 1u);
    // The count is stored less two, so 40 points give 38.
    EXPECT_EQ(get_bits(b[84], 2, 6), 38u);
    EXPECT_TRUE(get_bit(b[22], 6));
    EXPECT_FLOAT_EQ(unpack_float(b.data() + 80), 1.25f);
    // Points are four-byte floats from offset 88, so the last of the 40 lies at 88 + 156 = 244.
    EXPECT_FLOAT_EQ(unpack_float(b.data() + 88 + 4 * 39), 7.5f);
    EXPECT_TRUE(unpacked(b) == c);

    // Sets the six count bits to 63, which would mean 65 points. Unpacking must cut that to the 40
    // a table can hold.
    b[84] = byte_t(b[84] | 0xFC);
    EXPECT_EQ(unpacked(b).table().size(), 40u);
}

TEST(calc_records, hand_kind)
{
    calc_input c;
    c.set_type(C::hand);
    calc_const k;
    k.set_list_only(true);
    k.resize(5);
    k[0] = {L"Очень длинное название пункта", 1.f};
    k[1] = {L"Два", 2.f};
    c.set_const(k);
    c.set_precision(precision_definition::p01);
    auto const b = packed(c);
    // The list-only flag is 0x40, and the low bits hold the count less two: 5 entries give 3.
    EXPECT_EQ(b[92], 0x43);
    EXPECT_EQ(unpack_text(b.data() + 96, 16, false), L"Очень длинное на");
    // An entry takes 20 bytes, a 16-character title padded with spaces and a float. The second
    // therefore starts at 96 + 20 = 116.
    EXPECT_EQ(unpack_text(b.data() + 116, 16, false), L"Два             ");
    EXPECT_FLOAT_EQ(unpack_float(b.data() + 112 + 20), 2.f);
    EXPECT_EQ(get_bits(b[74], 5, 3), 2u);
    auto back = unpacked(b);
    EXPECT_EQ(back.c_const().size(), 5u);
    EXPECT_EQ(back.c_const()[0].title, L"Очень длинное на");
}

TEST(calc_records, task_kind)
{
    calc_input c;
    c.set_type(C::task);
    calc_task t;
    t.set_start(5000);
    t.set_stop(7);
    t.set_loop(true);
    t.resize(3);
    t[2] = {{11, 59, 59}, -4.f};
    c.set_task(t);
    auto const b = packed(c);
    // The loop flag, the count and the kind share one byte. Here the count is stored less one, so
    // 3 points give 2, unlike the table kind.
    EXPECT_EQ(b[84], 0x80 | (2 << 2) | 3);
    EXPECT_EQ(unpack_u16(b.data() + 88), 5000u);
    EXPECT_EQ(b[96 + 16], 11);
    EXPECT_EQ(b[97 + 16], 59);
    EXPECT_EQ(b[98 + 16], 59);
    auto const back = unpacked(b);
    // The start is written in full but read back from its low 12 bits: 5000 - 4096 = 904.
    EXPECT_EQ(back.task().start(), 904u);
    EXPECT_EQ(back.task().size(), 3u);
}

TEST(calc_records, short_point_lists_are_never_packed)
{
    struct {
        C::value_type kind;
    } const kinds[] = {{C::tbl}, {C::hand}, {C::task}};
    for (auto k : kinds) {
        calc_input c;
        c.set_num(0, 3);
        c.set_type(k.kind);
        // Loading from an empty node leaves the lists shorter than a record can describe, and pack
        // must refuse them. Each channel gets all three lists, so the kind alone decides which one
        // is checked.
        s11n::storage empty;
        calc_table t;
        t.load(empty);
        c.set_table(t);
        calc_const cc;
        cc.load(empty);
        c.set_const(cc);
        calc_task tt;
        tt.load(empty);
        c.set_task(tt);
        std::vector<byte_t> b(calc_input::RECORD_SIZE);
        EXPECT_THROW(c.pack(b.data(), unsigned(b.size()), ::korda46t::v1_5), exception) << int(k.kind);
    }
}

TEST(calc_records, storage_round_trip_and_required_keys)
{
    calc_input c;
    c.set_type(C::hand);
    c.set_init_value(3.f);
    c.set_enabled(true);
    s11n::storage node(nullptr, L"calc_input");
    c.save(node);
    std::vector<std::wstring> tail;
    bool after = false;
    for (auto const& ch : node) {
        // Keys before "type" are skipped, and from there on both the names and their order must
        // match.
        after = after || ch.name() == L"type";
        if (after)
            tail.push_back(ch.name());
    }
    EXPECT_EQ(tail, (std::vector<std::wstring>{L"type", L"init", L"formula", L"table", L"sc_out", L"precision",
                                               L"c_const", L"task"}));
    calc_input back;
    back.load(node);
    EXPECT_TRUE(back == c);

    // A copy of the saved node without "init". Loading must fail instead of falling back to a
    // default.
    s11n::storage missing(nullptr, L"calc_input");
    for (auto const& ch : node)
        if (ch.name() != L"init")
            missing.put_child(ch.name()) = ch;
    EXPECT_THROW(back.load(missing), unit::load_error);
}

TEST(calc_inputs, numbering_and_loading)
{
    calc_inputs all;
    EXPECT_EQ(all[15].name(), L"Расчетный канал Р16");
    all[2].set_enabled(true);
    s11n::storage node(nullptr, L"calcs");
    all.save(node);
    EXPECT_EQ(node.size(), 16u);
    calc_inputs back;
    // Enabled beforehand so that loading has something to undo. If load merely added to existing
    // values, the comparison would fail.
    back[5].set_enabled(true);
    back.load(node);
    EXPECT_TRUE(back == all);
    EXPECT_EQ(back[5].num(), 5u);
    EXPECT_TRUE(all.has_hand_inp(false, false) == false);
}

} // namespace calc_inputs_test
