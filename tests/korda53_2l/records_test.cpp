// The КОРДА-53.2Л records that differ from the large layout's: the calculated channel of 211 bytes
// with its coded task points, the formula tokens by version, the 520-byte stage, the outputs' types
// and algorithm operands, the cyclogram in value groups, the general block's byte 50 and the scheme
// element kinds.
#include "helpers.hpp"

#include "common/text.hpp"
#include "family53/calc_grammar.hpp"
#include "family53/channel.hpp"
#include "family53/msch_list.hpp"
#include "kit/calc_compare53.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace k53l_test {
namespace records_test {

namespace {

timestamp::time hms(long h, long m, long s)
{
    return {h, m, s};
}

// The memcpy lets a float be read at an unaligned offset, such as 49 in a channel record. There is
// no bounds check, so the caller must keep at + 4 within the buffer.
float float_at(bytes const& b, unsigned at)
{
    float f = 0;
    std::memcpy(&f, b.data() + at, 4);
    return f;
}

// The device written into a fresh controller.
void write_into(korda53_2l& d, memory_controller& ctl)
{
    // The controller gets the device's own modification before the write, so the two agree on the
    // boards and version when the records go out. It is also handed the device's address, so d has
    // to outlive the use of ctl.
    ctl.mod = d.raw_mod();
    ctl.set_dev(&d);
    d.write(ctl);
}

} // namespace

// A point keeps its time as one byte plus a flag for the step: 0.1 s up to 25.5 s, 5 s above. So
// 25.6 / 5 = 5.12 rounds to code 5 and is kept as 25, while 27.6 / 5 = 5.52 rounds to 6 and is
// kept as 30. Times past 255 * 5 = 1275 stop there, and negative ones become 0.
TEST(korda53_2l_records, point_time_setter)
{
    struct row {
        double time;
        unsigned code;
        bool slow;
        double kept;
    } const rows[] = {
        {0, 0, false, 0},        {0.1, 1, false, 0.1},    {25.5, 255, false, 25.5},
        {25.6, 5, true, 25},     {27.6, 6, true, 30},     {1275, 255, true, 1275},
        {1300, 255, true, 1275}, {2000, 255, true, 1275}, {-3, 0, false, 0},
    };
    for (row const& r : rows) {
        calc_task::point p;
        p.set_time(r.time);
        EXPECT_EQ(p.code, r.code) << r.time;
        EXPECT_EQ(p.slow, r.slow) << r.time;
        EXPECT_DOUBLE_EQ(p.time(), r.kept) << r.time;
    }
}

TEST(korda53_2l_records, timed_channel_record_and_document)
{
    korda53_2l d = of_version(::korda53_2l::firmware::v1_07);
    // The three times take both steps: 0.5 s is code 5, 600 s is code 120 in 5 s steps, and 25.5 s
    // is code 255, the largest in 0.1 s steps.
    calc_input& c = timed_channel(d, 2, {{0.5, 10.f}, {600, 20.f}, {25.5, 30.f}});
    c.set_init_value(1.5f);
    memory_controller ctl;
    write_into(d, ctl);
    EXPECT_TRUE(wrote_at(ctl.log, 82928, 24 * 211));
    bytes const r = test_doubles::mem(ctl, 82928 + 2 * 211, 211);
    // The point count is stored less one from bit 2 up, so three points give 2 << 2, and with the
    // low bit set the byte is 9.
    EXPECT_EQ(r[42], 1 | 2 << 2);
    EXPECT_FLOAT_EQ(float_at(r, 38), 1.5f);
    // Points take five bytes each from byte 43, the time code and then the float value, so point i
    // starts at 43 + 5 * i. Thirty-two points end at 43 + 160 = 203, where the step flags begin.
    EXPECT_EQ(r[43], 5);
    EXPECT_FLOAT_EQ(float_at(r, 44), 10.f);
    EXPECT_EQ(r[48], 120);
    EXPECT_FLOAT_EQ(float_at(r, 49), 20.f);
    EXPECT_EQ(r[53], 255);
    // One bit per point marks the 5 s step, 32 bits in four bytes. Here it is bit 1, for the
    // second point at 600 s.
    EXPECT_EQ(bytes(r.begin() + 203, r.begin() + 207), (bytes{0x02, 0, 0, 0}));
    EXPECT_TRUE(std::all_of(r.begin() + 207, r.end(), [](auto b) { return b == 0; }));

    korda53_2l back = of_version(::korda53_2l::firmware::v1_07);
    back.calcs().read(ctl);
    EXPECT_TRUE(back.calcs()[2] == c);
    EXPECT_DOUBLE_EQ(back.calcs()[2].task()[1].time(), 600);
    EXPECT_EQ(error_of([&] { d.calcs().verify(ctl); }), "no error");

    // A 5 s code of 25.5 s or less reads back in 0.1 s steps, and the read names it; 31 or more
    // points in the count read as 32.
    memory_controller raw;
    // Memory and modification are copied into a second controller, so the damaged record and its
    // read note stay apart from ctl, whose notes are checked to be empty below.
    raw.mem = ctl.mem;
    raw.mod = ctl.mod;
    unsigned const at = 82928 + 2 * 211;
    // The third point's code is at 43 + 2 * 5. Code 5 with bit 2 set in the flags (0x06 is bits 1
    // and 2) means 25 s, which the read turns into code 250 in 0.1 s steps.
    raw.mem[at + 43 + 10] = 5;
    raw.mem[at + 203] = 0x06;
    // A count field of 40 would mean 41 points, more than the 32 the record has room for; the
    // shifted value, 160, still fits the byte.
    raw.mem[at + 42] = 1 | 40 << 2;
    korda53_2l odd = of_version(::korda53_2l::firmware::v1_07);
    raw.set_dev(&odd);
    odd.calcs().read(raw);
    EXPECT_EQ(odd.calcs()[2].task().size(), 32u);
    EXPECT_EQ(odd.calcs()[2].task()[2].code, 250u);
    EXPECT_FALSE(odd.calcs()[2].task()[2].slow);
    EXPECT_EQ(raw.read_notes(), (std::vector<std::wstring>{L"Расчетный канал Р03, точка 3: время 25,0 с задано в "
                                                           L"контроллере шагами по 5 с и считано шагами по 0,1 с"}));
    EXPECT_TRUE(ctl.read_notes().empty());

    // The document keeps the times as numbers and no start, stop or loop.
    std::string const text = sim::document(d);
    EXPECT_EQ(text.find("<start>"), std::string::npos);
    EXPECT_EQ(text.find("<loop>"), std::string::npos);
    korda53_2l loaded;
    sim::load_document(loaded, text);
    EXPECT_TRUE(loaded.calcs()[2] == c);
    // Writing the loaded device out again must give the same text, which also catches a field that
    // the comparison of one channel would not reach.
    EXPECT_EQ(sim::document(loaded), text);
}

TEST(korda53_2l_records, timed_channel_validation)
{
    korda53_2l d = of_version(::korda53_2l::firmware::v1_07);
    // Both times are zero and the second value, 150, lies outside the scale of 0 to 100 set below,
    // so one channel gives two records. They are compared by position: the point's value comes
    // first, the missing time second.
    calc_input& c = timed_channel(d, 0, {{0, 50.f}, {0, 150.f}});
    c.set_sc({0, 100});
    unit::validator v(d);
    c.validate(v);
    std::vector<std::pair<int, std::wstring>> got;
    for (auto const& r : v)
        got.emplace_back(r.cause(), r.descr());
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].first, 13);
    EXPECT_NE(got[0].second.find(L"Значение 2-й точки"), std::wstring::npos);
    EXPECT_EQ(got[1], (std::pair<int, std::wstring>{12, L"Время должно быть задано хотя бы для одной точки"}));
}

TEST(korda53_2l_records, formula_room_and_tokens)
{
    // The room is bytes 44-202: 159 codes fit, 161 are refused.
    auto sum = [](unsigned ones) {
        std::wstring t = L"1";
        for (unsigned i = 1; i < ones; ++i)
            t += L"+1";
        return t;
    };
    for (unsigned ones : {80u, 81u}) {
        calc_input c;
        c.set_enabled(true);
        c.set_formula(calc_formula(sum(ones)));
        bytes r(211, 0);
        std::string const e = error_of([&] { c.pack(r.data(), 211, l2(::korda53_2l::firmware::v1_07)); });
        // Comparing two truth values checks both directions at once: 80 ones must pack without an
        // error and 81 must fail. The code count, byte 43, is read just for the sum that fits.
        EXPECT_EQ(e == "no error", ones == 80) << e;
        if (ones == 80) {
            EXPECT_EQ(r[43], 159);
        }
    }

    struct row {
        fv version;
        std::wstring text;
        bool erroneous;
        // The same code means different functions by version, so a formula must be packed for the
        // version it goes to: 1 is cos in 1.02 but ovr in 1.03, and 16 is log in 1.06 but if in
        // 1.07. A value of -1 skips the check where the formula is invalid.
        int code_at_0;
    } const rows[] = {
        {::korda53_2l::firmware::v1_02, L"cos(p1)", false, 1},
        {::korda53_2l::firmware::v1_02, L"ovr(i1.1;5)", true, -1},
        {::korda53_2l::firmware::v1_03, L"ovr(i1.1;5)", false, 1},
        {::korda53_2l::firmware::v1_04, L"cos(p1)", true, -1},
        {::korda53_2l::firmware::v1_05, L"cos(p1)", false, 14},
        {::korda53_2l::firmware::v1_06, L"log(p1)", false, 16},
        {::korda53_2l::firmware::v1_07, L"log(p1)", true, -1},
        {::korda53_2l::firmware::v1_06, L"if(p1;1;2)", true, -1},
        {::korda53_2l::firmware::v1_07, L"if(p1;1;2)", false, 16},
        {::korda53_2l::firmware::v1_04, L"eq(p1;p2)", true, -1},
        {::korda53_2l::firmware::v1_05, L"eq(p1;p2)", false, 20},
    };
    for (row const& r : rows) {
        calc_formula f(r.text);
        unsigned memory = 0;
        auto const status = f.status(l2(r.version), memory);
        EXPECT_EQ(status == formula_status_definition::invalid, r.erroneous) << utf16_to_utf8(r.text);
        if (r.code_at_0 >= 0) {
            EXPECT_EQ(int(f.pack(l2(r.version)).at(0)), r.code_at_0) << utf16_to_utf8(r.text);
        }
    }
    // Equal sizes do not mean equal tables: 1.02 and 1.03 both have 36 tokens, yet cos(p1) and
    // ovr(i1.1;5) above show that their functions differ.
    EXPECT_EQ(calc_tokens(generation_of(l2(::korda53_2l::firmware::v1_03))).size(), 36u);
    EXPECT_EQ(calc_tokens(generation_of(l2(::korda53_2l::firmware::v1_02))).size(), 36u);
    EXPECT_EQ(calc_tokens(generation_of(l2(::korda53_2l::firmware::v1_05))).size(), 50u);
    EXPECT_EQ(calc_tokens(generation_of(l2(::korda53_2l::firmware::v1_07))).size(), 50u);
    // The grammar is tried without a version. It ignores case and accepts b128, w9.20 and i33.16;
    // the next list goes past its limits with i1.17, p25 and w10.1, and below them with b0, as
    // numbers start from one.
    for (wchar_t const* text : {L"sin(i1.1)+p2*2", L"SIN(I1.1)", L"b128+w9.20+i33.16"})
        EXPECT_TRUE(calc_formula_grammar::parse(text)) << utf16_to_utf8(text);
    for (wchar_t const* text : {L"i1.17", L"p25", L"w10.1", L"b0", L"3+-i1.1", L"k1", L"reg(1)", L"z1"})
        EXPECT_FALSE(calc_formula_grammar::parse(text)) << utf16_to_utf8(text);
}

TEST(korda53_2l_records, stage_of_520_bytes)
{
    korda53_2l d = of_version(::korda53_2l::firmware::v1_07);
    d.cycle().set_enabled(true);
    auto& s = d.cycle()[1];
    s.set_enabled(true);
    s.set_pos(L"Нагрев");
    s.jumps()[0] = {346, 0};
    s.maps()[0].set_chan(341);
    // Point 2 is set while points 0 and 1 keep their defaults, so its place in the record shows
    // the size of a point.
    s.maps()[0][2] = {cycle_point_definition::one_all, hms(12, 30, 15)};
    s.maps()[11].set_chan(400);
    memory_controller ctl;
    write_into(d, ctl);
    EXPECT_TRUE(wrote_at(ctl.log, 94600, 13 * 520));
    bytes const r = test_doubles::mem(ctl, 94600 + 520, 520);
    EXPECT_EQ(r[28], 6);
    // Channel 341 is stored low byte first: 85 + 1 * 256. Maps start at byte 52 and take 39 bytes
    // each, so twelve of them end at 52 + 468 = 520, the end of the stage.
    EXPECT_EQ(r[52], 85);
    EXPECT_EQ(r[53], 1);
    // A map has a head of three bytes and then three bytes per point. Point 2 is therefore at 3 +
    // 6, with its minutes and seconds in the second and third bytes.
    EXPECT_EQ(r[52 + 3 + 6 + 1], 30);
    EXPECT_EQ(r[52 + 3 + 6 + 2], 15);
    EXPECT_EQ(r[52 + 11 * 39], 144);
    EXPECT_EQ(r[52 + 11 * 39 + 1], 1);

    korda53_2l back = of_version(::korda53_2l::firmware::v1_07);
    back.cycle().read(ctl);
    EXPECT_TRUE(back.cycle() == d.cycle());
    EXPECT_EQ(back.cycle()[1].maps()[11].chan(), 400u);
    // No function word in documents.
    std::string const text = sim::document(d);
    EXPECT_EQ(text.find("<func>"), std::string::npos);
    korda53_2l loaded;
    sim::load_document(loaded, text);
    EXPECT_TRUE(loaded.cycle() == d.cycle());
}

TEST(korda53_2l_records, output_types_and_operands)
{
    // Signal, discrete, block and start; no PWM.
    auto const [first, last] = out_type_definition::all();
    std::vector<std::wstring> tags;
    for (auto p = first; p != last; ++p)
        tags.push_back(tagged_enum<out_type_definition>(p->value).tag());
    EXPECT_EQ(tags, (std::vector<std::wstring>{L"signal", L"discrete", L"block", L"start"}));

    korda53_2l d = of_version(::korda53_2l::firmware::v1_07, true);
    output& o = d.outs()[0][1];
    o.set_enabled(true);
    o.set_type(out_type_definition::start);
    o.set_algo(true, 0);
    out_algo a;
    // The size is asked after the type is set: a start output gives 100 lines, and index 99 below
    // is the last of them.
    a.resize(o.alg(0).size());
    a[0].args[0].value = 476;  // timer 1
    a[0].args[1].value = 341;  // output W1.01
    a[99].args[0].value = 495; // block 1
    o.set_alg(a, 0);
    EXPECT_EQ(o.alg(0).size(), 100u);
    memory_controller ctl;
    write_into(d, ctl);
    bytes const r = test_doubles::mem(ctl, 4572 + 564, 564);
    EXPECT_EQ(r[9] & 3, 3);
    // An algorithm line takes five bytes from byte 16, with two operands of 12 bits, each a low
    // byte and the low four bits of the next. Timer 1, 476, is 220 + 1 * 256.
    EXPECT_EQ(r[17] | (r[18] & 0x0F) << 8, 476);
    EXPECT_EQ(r[19] | (r[20] & 0x0F) << 8, 341);
    // Block 1 is 495 in the program but 486 in the record, nine lower, and the read turns it back.
    // The analog outputs and the cyclogram, 486 to 494, have no number of their own here.
    EXPECT_EQ(r[16 + 5 * 99 + 1] | (r[16 + 5 * 99 + 2] & 0x0F) << 8, 486);
    korda53_2l back = of_version(::korda53_2l::firmware::v1_07);
    // The reader takes the same modification before the read, so the two output lists have the
    // same modules when compared.
    back.set_mod(d.mod());
    back.outs().read(ctl);
    EXPECT_EQ(back.outs()[0][1].alg(0)[99].args[0].value, 495u);
    EXPECT_TRUE(back.outs() == d.outs());

    // An analog output or the cyclogram would read back as a block: an error, and never written.
    for (unsigned operand : {486u, 493u, 494u}) {
        // Each operand goes into its own copy of the valid device, so an error can come just from
        // that operand.
        korda53_2l bad = d;
        out_algo b = a;
        b[0].args[1].value = operand;
        bad.outs()[0][1].set_alg(b, 0);
        auto const recs = test_doubles::records(bad);
        bool const found = std::any_of(recs.begin(), recs.end(), [](std::string const& t) {
            return t.rfind("1 4 ", 0) == 0 && t.find("не может храниться в контроллере") != std::string::npos;
        });
        EXPECT_TRUE(found) << operand;
        memory_controller c2;
        c2.mod = bad.raw_mod();
        c2.set_dev(&bad);
        EXPECT_NE(error_of([&] { bad.outs().write(c2); }).find("не может храниться в контроллере"), std::string::npos)
            << operand;
    }
}

TEST(korda53_2l_records, cyclogram_in_value_groups_and_byte_50)
{
    korda53_2l d = of_version(::korda53_2l::firmware::v1_07);
    d.ifaces().analog_screens.resize(1);
    d.ifaces().analog_screens[0][3] = 494;
    d.ifaces().analog_screens[0][4] = 486;
    general g = d.gen();
    g.set_real_measure(true);
    g.set_double_msch(true);
    d.set_gen(g);
    memory_controller ctl;
    write_into(d, ctl);
    bytes const r = test_doubles::mem(ctl, 89864, 120);
    // Slot 3 is two bytes at 20 + 2 * 3. A value group stores the cyclogram, 494, as 486, the
    // number that stands for block 1 in an algorithm operand, so the conversions of the two
    // records are not interchangeable.
    EXPECT_EQ(r[20 + 6] | r[20 + 7] << 8, 486);
    // The two settings made above are bits 5 and 6 of this byte, and the mask requires both.
    EXPECT_EQ(ctl.mem[4450] & 0x60, 0x60);
    korda53_2l back = of_version(::korda53_2l::firmware::v1_07);
    back.ifaces().read(ctl);
    general g2;
    g2.read(ctl);
    EXPECT_EQ(back.ifaces().analog_screens[0][3], 494u);
    EXPECT_TRUE(g2.is_real_measure());
    EXPECT_EQ(sim::document(d).find("reg_setup"), std::string::npos);
}

TEST(korda53_2l_records, scheme_kinds_without_faceplate)
{
    auto const [first, last] = msch_element_definition::all();
    // An ASSERT, since the next line steps back from last and needs a table that is not empty.
    ASSERT_EQ(last - first, 8);
    EXPECT_EQ((last - 1)->value, msch_element_definition::trend);
    // A trend below 1.05 is an error.
    for (auto v : {::korda53_2l::firmware::v1_04, ::korda53_2l::firmware::v1_05}) {
        korda53_2l d = of_version(v);
        d.mschs().resize(1);
        msch::element e;
        e.set_type(msch_element_definition::trend);
        d.mschs()[0].push_back(e);
        auto const recs = test_doubles::records(d);
        bool const found = std::any_of(recs.begin(), recs.end(), [](std::string const& t) {
            return t.find("элемента Тренд 1 нет") != std::string::npos;
        });
        // The equality demands the record at 1.04 and its absence at 1.05, the two sides of the
        // limit.
        EXPECT_EQ(found, v == ::korda53_2l::firmware::v1_04) << utf16_to_utf8(v.str());
    }
}

// A formula edit of one function word is a change; case and blanks are not.
TEST(korda53_2l_records, formula_function_words_are_compared)
{
    calc_compare53::expect_function_words_compared<korda53_2l>();
}

} // namespace records_test
} // namespace k53l_test
