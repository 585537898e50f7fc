/*
 * Packs outputs into their controller record and reads them back, checking single bytes and bit
 * masks against literal values. The packing tests go through packed(), which fills a buffer of one
 * record against a test_device, so a change of layout shows up as a wrong byte. The later tests
 * save to and load from s11n nodes, where the output's type decides which conditions must be
 * present.
 */
#include "model/output.hpp"
#include "model/text.hpp"
#include "test_device.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace outputs_test {

using namespace model_test;
using O = out_type_definition;

namespace {

std::vector<byte_t> packed(output const& o, test_device const& dev)
{
    // pack writes into the caller's buffer, so the vector gets the full RECORD_SIZE, zero-filled,
    // before its pointer is handed over.
    std::vector<byte_t> b(output::RECORD_SIZE);
    o.pack(b.data(), unsigned(b.size()), dev);
    return b;
}

} // namespace

TEST(output_records, head_bytes)
{
    test_device dev;
    output o;
    o.set_enabled(true);
    o.set_posit(L"Насос подачи воды в котел");
    o.set_arch(true);
    o.set_invers(true);
    o.set_alarm(true);
    o.set_signal(signal_type_definition::sound);
    o.set_stop(stop_type_definition::permanent);
    o.set_confirm(true);
    o.set_butt(2);
    o.set_del_on(0.35f);
    o.set_del_off(100.f);
    auto const b = packed(o, dev);
    EXPECT_EQ(unpack_text(b.data(), 16, false), unit::korstr(L"Насос подачи вод"));
    EXPECT_EQ(b[16], 0);
    EXPECT_EQ(b[17], 0xF0);
    EXPECT_EQ(b[22], 0x01 | 0x08 | 0x60 | 0x80);
    // Delays are stored as 16-bit tenths of a second, cut and not rounded: 0.35 gives 3 and 100
    // gives 1000.
    EXPECT_EQ(unpack_u16(b.data() + 18), 3u);
    EXPECT_EQ(unpack_u16(b.data() + 20), 1000u);
    output back;
    back.unpack(b.data(), output::RECORD_SIZE, dev);
    EXPECT_FLOAT_EQ(back.del_on(), 0.3f);
    // Equality holds although 0.35 came back as 0.3, so the comparison can't be an exact one on
    // the delay.
    EXPECT_TRUE(back == o);
}

TEST(output_records, algorithms_by_type)
{
    test_device dev;
    output o;
    o.set_type(O::discrete);
    o.set_algo(true, 0);
    o.set_algo(true, 1);
    out_algo a;
    a[0].args[0].channel = 5;
    a[19].args[1].channel = 9;
    a[19].args[1].inverted = true;
    a.resize(20);
    o.set_alg(a, 0);
    o.set_alg(a, 1);
    auto b = packed(o, dev);
    EXPECT_EQ(b[16] & 7, 1);
    EXPECT_EQ(b[17] & 0x0C, 0x0C);
    // A block takes 7 bytes from byte 35, with its first argument's channel one byte in. 20 blocks
    // fill 140 bytes, so condition 2 starts at 35 + 140 = 175.
    EXPECT_EQ(b[35 + 1], 5);
    EXPECT_EQ(b[175 + 1], 5);
    EXPECT_TRUE(get_bit(b[35 + 7 * 19], 7));

    o.set_type(O::signal);
    // As a signal output the same object has 40 blocks for condition 1 and drops condition 2's
    // algorithm flag: the mask below gives 0x04 where it gave 0x0C.
    EXPECT_EQ(o.alg(0).size(), 40u);
    b = packed(o, dev);
    EXPECT_EQ(b[35 + 7 * 19 + 4], 9);
    EXPECT_EQ(b[17] & 0x0C, 0x04);
}

TEST(output_records, an_algorithm_writes_the_formula_kind_its_document_keeps)
{
    // Byte 16: the type in bits 0-2, condition 1's formula kind in bits 6-7, condition 2's in 4-5.
    test_device dev;
    output o;
    o.set_type(O::discrete);
    for (unsigned i = 0; i < 2; ++i) {
        out_formula f;
        f.set_type(formula_type_definition::c);
        o.set_fml(f, i);
    }
    o.set_algo(true, 0);
    auto const b = packed(o, dev);
    // 0x01 is the discrete type and 0x20 is kind c, 2, in bits 4-5. Bits 6-7 stay 0 although
    // condition 1's formula was set to c too.
    EXPECT_EQ(b[16], 0x01 | 0x20) << "an algorithm has no formula kind; a formula keeps its own";
    EXPECT_EQ(b[17] & 0x0C, 0x04);

    s11n::storage node(nullptr, L"output");
    o.save(node);
    output reopened;
    reopened.load(node);
    EXPECT_EQ(packed(reopened, dev), b);
    output back;
    back.unpack(b.data(), unsigned(b.size()), dev);
    EXPECT_EQ(packed(back, dev), b);
}

TEST(output_records, equality_by_type)
{
    output a, b;
    b.set_stop(stop_type_definition::alarm);
    EXPECT_FALSE(a == b);
    a.set_type(O::discrete);
    b.set_type(O::discrete);
    EXPECT_TRUE(a == b);
}

TEST(output_records, storage_keys_and_conditions)
{
    output o;
    o.set_type(O::discrete);
    o.set_algo(true, 1);
    o.set_invalid_formula(L"Вход I01 и", 0);
    s11n::storage node(nullptr, L"output");
    o.save(node);
    std::vector<std::wstring> keys;
    for (auto const& c : node)
        keys.push_back(c.name());
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"enabled", L"pos", L"type", L"del_on", L"del_off", L"arch", L"invers",
                                               L"signal", L"stop", L"butt", L"confirm", L"alarm", L"off_text",
                                               L"on_text", L"formula1", L"formula2"}));
    EXPECT_EQ(node.get_child(L"del_on").value(), L"0");
    output back;
    back.load(node);
    EXPECT_TRUE(back == o);
    EXPECT_EQ(back.invalid_formula(0), L"Вход I01 и");

    // The two documents below differ only in type: a signal loads with formula1 alone, a discrete
    // output without formula2 throws load_error.
    s11n::storage signal(nullptr, L"output");
    signal.put_child(L"formula1");
    output s;
    s.load(signal);
    EXPECT_EQ(s.type().value(), O::signal);
    s11n::storage discrete(nullptr, L"output");
    discrete.put(L"type", std::wstring(L"DISCRETE"));
    discrete.put_child(L"formula1");
    EXPECT_THROW(s.load(discrete), unit::load_error);
}

TEST(outputs, names_and_loading_counts)
{
    outputs all;
    all.init();
    EXPECT_EQ(all[4].name(), L"Выход W05");
    s11n::storage node(nullptr, L"outs");
    all.save(node);
    EXPECT_EQ(node.size(), 64u);
    outputs back;
    back.init();
    // Output 20 lies past the ten children loaded below, so its flag shows that a short list
    // leaves the rest as they were.
    back[20].set_enabled(true);
    s11n::storage ten(nullptr, L"outs");
    unsigned n = 0;
    for (auto const& c : node)
        if (n++ < 10)
            ten.put_child(c.name()) = c;
    back.load(ten);
    EXPECT_TRUE(back[20].is_enabled());
}

} // namespace outputs_test
