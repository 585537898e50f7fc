// КОРДА-42 outputs: the modules of a new configuration, records, kinds, storage, verification
// and validation.
#include "helpers.hpp"

#include "family42/analog_input.hpp"
#include "family42/channel.hpp"
#include "family42/outputs.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace k42_test {
namespace outputs_test {

using ::kit::algo_type_definition;

namespace {

using strings = std::vector<std::string>;

// The buffer starts zeroed and holds exactly one record. The configuration has to be passed in
// because the code of an operand depends on the input boards: operand 3 with a low set point packs
// as 5 in a new configuration, while the same number on a mixed board packs as 3.
bytes packed(output const& o, korda42ntm const& d)
{
    bytes r(output::RECORD_SIZE, 0);
    o.pack(r.data(), d);
    return r;
}

// Operand codes count from one, whereas formula terms are indexed from zero: code 31 is Выход W01,
// and formula index 30 is the same channel. The mask picks a set point: 0 is none, 1 the low one,
// 2 the high one.
out_algo::operand op(int code, std::uint8_t mask = 0, bool negated = false)
{
    return {code, mask, negated};
}

} // namespace

TEST(outputs42, modules_of_a_new_configuration)
{
    korda42ntm const d;
    output_modules const& outs = d.outs();
    EXPECT_EQ(outs[0].type().value(), 1u);
    EXPECT_EQ(outs[1].type().value(), 0u);
    // The two modules together give 19 outputs, and operand codes run on across them: 31 is the
    // first output of module 0, so 35 is W05. Other tests here rely on these positions.
    ASSERT_EQ(outs[0].size(), 9u);
    ASSERT_EQ(outs[1].size(), 10u);
    EXPECT_EQ(outs[0][8].name(), L"Выход ЗВ");
    EXPECT_EQ(outs[0][8].signal(), signal_type_definition::sound);
    EXPECT_EQ(outs[0][7].signal(), signal_type_definition::light);
    EXPECT_EQ(outs[1][1].name(), L"Выход W10");
    EXPECT_EQ(outs[1][2].name(), L"Лампа 01");
    for (unsigned m = 0; m < 2; ++m)
        for (unsigned i = 0; i < outs[m].size(); ++i) {
            EXPECT_FALSE(outs[m][i].is_enabled());
            EXPECT_EQ(outs[m][i].type(), out_type_definition::signal);
        }
    EXPECT_EQ(records(d), strings{});

    output o = outs[1][3];
    // A copy taken out of its module loses its number, so it no longer knows which output it was.
    // Copying the whole set of modules, as below, keeps the numbers, which is why the names still
    // resolve there.
    EXPECT_EQ(o.num(), unit::INVALID_NUM);
    output lamp = outs[1][3];
    lamp = outs[1][3];
    output_modules copy = outs;
    copy[1][3].set_posit(L"PUMP");
    // A lamp ignores the position text in its full name. A relay output appends it after " - ",
    // unless it is blank, and does so without trimming: " PUMP" gives two spaces after the dash.
    EXPECT_EQ(copy[1][3].full_name(), L"Лампа 02");
    copy[0][1].set_posit(L"   ");
    EXPECT_EQ(copy[0][1].full_name(), L"Выход W02");
    copy[0][1].set_posit(L" PUMP");
    EXPECT_EQ(copy[0][1].full_name(), L"Выход W02 -  PUMP");
}

TEST(outputs42, records)
{
    korda42ntm const d;
    output o;
    // Nearly every setting is moved to a chosen value before packing, so that a field dropped or
    // packed into the wrong bits shows up in the bytes or in the comparison after unpacking.
    o.set_num(0, 2);
    o.set_posit(L"PUMP");
    o.set_type(out_type_definition::block);
    o.set_memblock(true);
    o.set_invers(true);
    o.set_del_on(delay(50, false));
    o.set_del_off(delay(3, true));
    o.set_signal(signal_type_definition::control);
    o.set_stop(stop_type_definition::alarm);
    o.set_front_confirm(false);
    o.set_butt(4);
    out_formula f = ntm_formula();
    f.set_type(formula_type_definition::e);
    // HIGH at index 2 of the first bracket is what appears as 0x20 in byte 14 below. SELF at index
    // 54 of the second bracket appears as 0x08 in byte 39, since a bracket takes 17 bytes: 14 + 17
    // + 8 = 39.
    f[0][2] = out_formula::HIGH;
    f[1][54] = out_formula::SELF;
    o.set_fml(f, 0);
    bytes const r = packed(o, d);
    // The name fills nine bytes, padded with spaces: four letters and five 0x20. Bytes 11 and 12
    // are the counts of the two delays, without their units. The low two bits of byte 13 hold the
    // display board less one, so board 4 gives 3.
    EXPECT_EQ(bytes(r.begin(), r.begin() + 14),
              (bytes{'P', 'U', 'M', 'P', 0x20, 0x20, 0x20, 0x20, 0x20, 0xC1, 0xE2, 50, 3, 0x1B}));
    EXPECT_EQ(r[14], 0x20);
    EXPECT_EQ(r[14 + 17 + 8], 0x08);

    // The round trip starts from a fresh output, so whatever equals the original afterwards must
    // have come from the record or from the number set here.
    output back;
    back.set_num(0, 2);
    back.unpack(r.data(), d);
    EXPECT_EQ(back, o);
    EXPECT_EQ(back.fml(0).type(), formula_type_definition::e);
    EXPECT_EQ(back.del_on().count(), 50);

    // Code 3 is "e" for every kind but "signal", where it is "d".
    o.set_type(out_type_definition::signal);
    // The output still holds a formula of kind e, yet it comes back as d. A signalling output
    // therefore cannot carry kind e through a record, which is the reason validation refuses it in
    // a later test.
    back.unpack(packed(o, d).data(), d);
    EXPECT_EQ(back.fml(0).type(), formula_type_definition::d);

    // 50 × 0.1 s and 1 × 5 s are the same seconds packed apart: the page's switch of the unit is a
    // change, and a controller holding the other verifies as different.
    output a, b;
    a.set_del_on(delay(50, false));
    b.set_del_on(delay(1, true));
    EXPECT_NE(a, b);
    // Byte 11 is 50 in one record and 1 in the other, although both stand for five seconds.
    EXPECT_NE(packed(a, d)[11], packed(b, d)[11]);
}

TEST(outputs42, discrete_outputs_have_two_algorithms_of_eleven_blocks)
{
    korda42ntm const d;
    output o;
    out_algo on = ntm_algo();
    // An analog input without a set point codes as its low one.
    on[0].ops[0] = op(3, 1);
    on[0].ops[1] = op(55, 0, true);
    // Index 10 is the eleventh block, which becomes the result block once the kind is set to
    // discrete. Here the algorithm is filled before that change, so it has to survive the drop in
    // count.
    on[10].type = algo_type_definition::and_op;
    on[10].ops[0] = op(119);
    on[10].ops[1] = op(26, 2);
    o.set_alg(on, 0);
    o.set_algo(true, 0);
    o.set_type(out_type_definition::discrete);
    EXPECT_EQ(o.alg(0).size(), 11u);
    // Taken after the change of kind, so this second algorithm already has the count of eleven.
    out_algo off = o.alg(1);
    off[0].ops[0] = op(31);
    off[0].ops[1] = op(4, 1);
    o.set_alg(off, 1);
    o.set_algo(true, 1);
    bytes const r = packed(o, d);
    // The low three bits of byte 9 are 3 for a discrete output; the blocking output in the
    // previous test has 1 there. In byte 10 the two bits of 0x0C are set because both conditions
    // are switched to algorithms.
    EXPECT_EQ(r[9] & 0x07, 3);
    EXPECT_EQ(r[10] & 0x0C, 0x0C);
    // A block takes three bytes: flags, then two operand codes. 0x80 marks the negated second
    // operand. Input 3 with its low set point is 2 × (3 - 1) + 1 = 5, and operand 55 moves up by
    // 13 to 68.
    EXPECT_EQ(bytes(r.begin() + 14, r.begin() + 17), (bytes{0x80, 5, 68}));
    // Block eleven starts at 14 + 3 × 10 = 44. Its first byte is 1 for the "and" type, operand 119
    // becomes 119 + 13 = 132, and input 26 with its high set point becomes 40.
    EXPECT_EQ(bytes(r.begin() + 44, r.begin() + 47), (bytes{1, 132, 40}));
    // The second condition starts 34 bytes after the first, at 14 + 34 = 48, so the 33 bytes of
    // eleven blocks leave byte 47 between them. Output operand 31 becomes 49, and input 4 low is 2
    // × 3 + 1 = 7.
    EXPECT_EQ(bytes(r.begin() + 48, r.begin() + 51), (bytes{0, 49, 7}));

    output back;
    back.unpack(r.data(), d);
    EXPECT_EQ(back, o);
    EXPECT_EQ(back.alg(1).size(), 11u);

    // Back to "signal": 22 blocks again, the blocks untouched.
    o.set_type(out_type_definition::signal);
    EXPECT_EQ(o.alg(0).size(), 22u);
    EXPECT_EQ(o.alg(0)[10].ops[0], op(119));
}

TEST(outputs42, documents_and_exchange)
{
    korda42ntm d;
    output& o = d.outs()[0][0];
    // The kind is set before the algorithm is taken, because "Алг РЕЗ" in the text means the last
    // block of the current count. Taken earlier, the result would land in block 22 instead of
    // block 11.
    o.set_type(out_type_definition::discrete);
    out_algo a = o.alg(0);
    a.set_str(L"Алг 1(Вход 3 h или Сетевой 2); Алг РЕЗ(Алг 1 и не Выход 4)");
    o.set_alg(a, 0);
    o.set_algo(true, 0);
    out_formula f = ntm_formula();
    f.set_type(formula_type_definition::c);
    f.set_str(L"(Вход 3 l л Вход 21) и (Расчетный канал Р1 h)");
    // Slot 1 is the switching-off condition; slot 0, used for the algorithm above, is the
    // switching-on one. This output thus mixes the two forms, a formula and an algorithm, in one
    // record and one document.
    o.set_fml(f, 1);
    output& lamp = d.outs()[1][4];
    out_formula g = ntm_formula();
    g.set_str(L"(Выход W01) или (Сетевой 64)");
    lamp.set_fml(g, 0);
    lamp.set_butt(3);
    d.outs()[1].set_type(out_module(5u));

    std::string const text = document(d);
    korda42ntm back;
    load_document(back, text);
    EXPECT_EQ(back.outs(), d.outs());
    // Comparing the text as well as the objects shows that saving a loaded document changes
    // nothing, even in details that equality of outputs might not cover.
    EXPECT_EQ(document(back), text);

    memory_controller ctl;
    d.write(ctl);
    korda42ntm read;
    read.read(ctl);
    // The board types live only in the configuration.
    read.outs()[1].set_type(out_module(5u));
    EXPECT_EQ(read.outs(), d.outs());
    EXPECT_NO_THROW(d.verify(ctl));
    korda42ntm other = d;
    other.outs()[1][4].set_butt(2);
    // The controller holds display board 3 for this lamp and the copy has 2. Lamps start at index
    // 2 of module 1, so index 4 is named Лампа 03 in the message.
    EXPECT_EQ(error_of([&] { other.verify(ctl); }), "Выходной модуль: ошибка верификации. Лампа 03 не совпадает");

    // A discrete output needs both conditions in its document.
    std::string broken = text;
    auto const at = broken.find("<formula2");
    auto const open_end = broken.find('>', at);
    // The element may be self-closing or have a body. In the first case the cut ends just after
    // its ">", in the second after the closing tag, whose length is 11 characters.
    auto const end = broken[open_end - 1] == '/' ? open_end + 1 : broken.find("</formula2>", at) + 11;
    broken.erase(at, end - at);
    EXPECT_THAT(error_of([&] { load_document(back, broken); }), testing::HasSubstr("formula2"));
}

// A change of kind keeps the blocks past the new count: the document holds them by number and
// reopens them where they were, the result block being the new count's; validation names them.
TEST(outputs42, blocks_past_the_count_after_a_change_of_kind_reopen_from_the_document)
{
    korda42ntm d;
    output& o = d.outs()[0][0];
    // A new output is of the "signal" kind, so this algorithm has 22 blocks and "Алг РЕЗ" is
    // written to block 22.
    out_algo a = o.alg(0);
    a.set_str(
        L"Алг 1(Вход 3 h или Сетевой 2); Алг 11(Вход 5 и 0); Алг 15(Алг 1 т 0); "
        L"Алг РЕЗ(Алг 15 и не Выход 4)");
    o.set_alg(a, 0);
    o.set_algo(true, 0);
    // A copy from before the change of kind, kept for the comparison at the end.
    output const signal = o;
    o.set_type(out_type_definition::discrete);
    ASSERT_EQ(o.alg(0).size(), 11u);

    std::string const text = document(d);
    // With a count of eleven, block 11 is printed under the result's name, and the former result
    // appears by its number as Алг 22. No block is lost from the text, and no two share a name.
    EXPECT_NE(text.find("Алг РЕЗ(Вход 05"), std::string::npos) << "block 11 is the result now";
    EXPECT_NE(text.find("Алг 22(Алг 15"), std::string::npos);
    korda42ntm back;
    ASSERT_NO_THROW(load_document(back, text));
    output& reopened = back.outs()[0][0];
    EXPECT_EQ(reopened, o);
    EXPECT_EQ(document(back), text);
    // A superset is enough here, since the disabled channels named in the blocks may add records
    // of their own.
    EXPECT_THAT(records(back),
                testing::IsSupersetOf({"1 4 Алгоблок Алг 15: не существует", "1 4 Алгоблок Алг 22: не существует"}));

    // Back to "signal", the reopened output is the one before the change.
    reopened.set_type(out_type_definition::signal);
    EXPECT_EQ(reopened, signal);
    EXPECT_EQ(reopened.alg(0).str(), signal.alg(0).str());

    // A text typed for the output still keeps to its count.
    out_algo typed = o.alg(0);
    // Block 12 is the first past the count of eleven. Loading a document accepts such a number,
    // while setting a text directly throws.
    EXPECT_THROW(typed.set_str(L"Алг 12(Вход 1 и 0)"), out_algo::error);
}

TEST(outputs42, validation)
{
    using strings = std::vector<std::string>;
    // Each case changes a new configuration through its function and lists the complete result. A
    // record's text begins with its severity, 1 for an error and 0 for a warning, then the part
    // concerned: 0 the output itself, 1 and 2 the two formulas, 4 the first condition's algorithm.
    struct {
        char const* what;
        std::function<void(korda42ntm&, output&)> set;
        strings expected;
    } const cases[] = {
        // A signalling output's number is written and compared whatever its signal.
        {"display board 0 of a control signal",
         [](korda42ntm&, output& o) {
             o.set_signal(signal_type_definition::control);
             o.set_butt(0);
         },
         {"1 0 Номер внешнего табло должен быть в диапазоне от 1 до 4"}},
        {"display board 5 of a control signal",
         [](korda42ntm&, output& o) {
             o.set_signal(signal_type_definition::control);
             o.set_butt(5);
         },
         {"1 0 Номер внешнего табло должен быть в диапазоне от 1 до 4"}},
        {"display board 4 of a control signal",
         [](korda42ntm&, output& o) {
             o.set_signal(signal_type_definition::control);
             o.set_butt(4);
         },
         {}},
        {"display board of a blocking output's control signal is not checked",
         [](korda42ntm&, output& o) {
             o.set_type(out_type_definition::block);
             o.set_signal(signal_type_definition::control);
             o.set_butt(0);
         },
         {}},
        {"display board of a light signal",
         [](korda42ntm&, output& o) {
             // A blocking output escapes the check with a control signal but not with this one, so
             // the rule depends on the kind and the signal together.
             o.set_type(out_type_definition::block);
             o.set_butt(0);
         },
         {"1 0 Номер внешнего табло должен быть в диапазоне от 1 до 4"}},
        {"empty bracket and a disabled input",
         [](korda42ntm&, output& o) {
             out_formula f = ntm_formula();
             // One term gives three records: the input is off, an analog input without a set point
             // has no form in the record, and the second bracket has no terms at all.
             f[0][3] = out_formula::SELF;
             o.set_fml(f, 0);
         },
         {"0 1 Скобка 1: Вход 04 отключен", "1 1 Скобка 1: канал Вход 04 без уставки не может храниться в контроллере",
          "0 1 Формула включения: Скобка 2 не задана"}},
        // Switched off, the term is still written and dropped there.
        {"a plain term on a current input switched off",
         [](korda42ntm& d, output& o) {
             static_cast<analog_input&>(d.inps()[0][2]).set_type(analog_type(analog_input_definition::cur));
             out_formula f = ntm_formula();
             f[0][2] = out_formula::SELF;
             // The term at index 54 fills the second bracket, so that no record about an empty
             // bracket joins the expected ones.
             f[1][54] = out_formula::SELF;
             o.set_fml(f, 0);
         },
         {"0 1 Скобка 1: Вход 03 отключен",
          "1 1 Скобка 1: канал Вход 03 без уставки не может храниться в контроллере"}},
        {"an operand without a set point on a current input switched off",
         [](korda42ntm& d, output& o) {
             static_cast<analog_input&>(d.inps()[0][2]).set_type(analog_type(analog_input_definition::cur));
             out_algo a = o.alg(0);
             a[a.size() - 1].ops[0] = op(3);
             o.set_alg(a, 0);
             o.set_algo(true, 0);
         },
         {"0 4 Алгоблок Алг РЕЗ: Вход 03 отключен",
          "1 4 Алгоблок Алг РЕЗ: канал Вход 03 без уставки не может храниться в контроллере"}},
        {"set points for a block output",
         [](korda42ntm& d, output& o) {
             d.inps()[0][2].set_enabled(true);
             o.set_type(out_type_definition::block);
             out_formula f = ntm_formula();
             // For a blocking output the terms stand for LL and HH. The input is on but neither
             // limit is, so each side is reported separately.
             f[0][2] = out_formula::LOW | out_formula::HIGH;
             f[1][53 + 1] = out_formula::SELF;
             o.set_fml(f, 0);
         },
         {"0 1 Скобка 1: Вход 03 Уставка LL отключена", "0 1 Скобка 1: Вход 03 Уставка HH отключена"}},
        {"set points for a signal output",
         [](korda42ntm& d, output& o) {
             auto& in = static_cast<analog_input&>(d.inps()[0][2]);
             in.set_enabled(true);
             // A signalling output accepts either of the two limits on a side. With LL on, the low
             // side passes although L is off, and just the high side is reported, as "H или HH".
             in.set_lim(limit_definition::LL, ::korda42ntm::limit(true, 1.f));
             out_formula f = ntm_formula();
             f[0][2] = out_formula::LOW | out_formula::HIGH;
             f[1][54] = out_formula::SELF;
             o.set_fml(f, 0);
         },
         {"0 1 Скобка 1: Вход 03 Уставка H или HH отключена"}},
        {"algorithm blocks beyond the size and references",
         [](korda42ntm&, output& o) {
             o.set_type(out_type_definition::discrete);
             out_algo a = o.alg(0);
             // The count is eleven, but the blocks behind it stay reachable by index, so index 12
             // can be filled and is reported as block 13. Operand 140 is block 140 - 118 = 22,
             // also past the count. Operand 55 gives no record.
             a[0].ops[0] = op(55);
             a[0].ops[1] = op(140);
             // Index 10 is the result block at this count, and operand 35 is the fifth output,
             // W05, since outputs start at 31.
             a[10].ops[0] = op(30 + 5);
             a[12].ops[1] = op(1);
             o.set_alg(a, 0);
             o.set_algo(true, 0);
             out_formula f = ntm_formula();
             f[0][60] = out_formula::SELF;
             o.set_fml(f, 1);
         },
         {"1 4 Алгоблок Алг 13: не существует", "1 4 Алгоблок Алг 1: Алг РЕЗ не существует",
          "0 4 Алгоблок Алг РЕЗ: Выход W05 отключен", "0 2 Формула отключения: Скобка 2 не задана"}},
        {"a PWM output is referred to",
         [](korda42ntm& d, output& o) {
             // Output index 3 of module 0 is formula index 30 + 3 = 33, the term set below.
             d.outs()[0][3].set_type(out_type_definition::pwm);
             out_formula f = ntm_formula();
             f[0][33] = out_formula::SELF;
             f[1][54] = out_formula::SELF;
             o.set_fml(f, 0);
         },
         {"0 1 Скобка 1: Выход W04 ШИМ"}},
    };
    for (auto const& c : cases) {
        korda42ntm d;
        c.set(d, d.outs()[0][0]);
        // The whole list is compared, so the order of the records matters and an unexpected extra
        // one fails the case.
        EXPECT_EQ(records(d), c.expected) << c.what;
    }

    // Display board 4 of a control signal goes to the controller as 3 and verifies.
    korda42ntm d;
    output& o = d.outs()[0][0];
    o.set_signal(signal_type_definition::control);
    o.set_butt(4);
    out_formula f = ntm_formula();
    f[0][54] = out_formula::SELF;
    f[1][55] = out_formula::SELF;
    o.set_fml(f, 0);
    memory_controller ctl;
    d.write(ctl);
    // The record of the first output begins at 743 in the controller's memory, and its byte 13
    // carries the display board less one in the low two bits: 4 - 1 = 3.
    EXPECT_EQ(ctl.mem[743 + 13] & 0x03, 3);
    EXPECT_NO_THROW(d.verify(ctl));
}

// The record codes formula kinds d and e alike: a signalling output reads them as d, another as e.
// The other one is refused on an output in use or not, whose record is written all the same.
TEST(outputs42, a_formula_kind_the_record_reads_as_the_other_is_refused_in_use_or_not)
{
    using F = formula_type_definition;
    std::string const d_kind = "«к - (к) или (к)»", e_kind = "«г - (или) или (и)»";
    struct {
        out_type_definition::value_type type;
        F::value_type kind;
        unsigned slot;
        std::string refused;
    } const cases[] = {
        {out_type_definition::signal, F::e, 0,
         "1 1 Формула включения: тип " + e_kind + " не задаётся сигнальному выходу"},
        {out_type_definition::signal, F::d, 0, ""},
        {out_type_definition::block, F::d, 0,
         "1 1 Формула включения: тип " + d_kind + " задаётся только сигнальному выходу"},
        {out_type_definition::block, F::e, 0, ""},
        {out_type_definition::discrete, F::d, 1,
         "1 2 Формула отключения: тип " + d_kind + " задаётся только сигнальному выходу"},
        {out_type_definition::discrete, F::e, 1, ""},
    };
    for (bool const in_use : {true, false})
        for (auto const& c : cases) {
            korda42ntm d;
            output& o = d.outs()[0][0];
            o.set_type(c.type);
            out_formula f = ntm_formula();
            // Without terms in either bracket the output counts as not in use, which the assertion
            // below confirms before the records are looked at.
            if (in_use) {
                f[0][54] = out_formula::SELF;
                f[1][55] = out_formula::SELF;
            }
            f.set_type(c.kind);
            o.set_fml(f, c.slot);
            ASSERT_EQ(o.is_enabled(), in_use);
            std::vector<std::string> kinds;
            // Both refusals contain this phrase, so the filter keeps them and drops records on
            // other matters. An empty expectation then means that neither refusal was made.
            for (auto const& r : records(d))
                if (r.find("сигнальному выходу") != std::string::npos)
                    kinds.push_back(r);
            EXPECT_EQ(kinds, c.refused.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.refused})
                << in_use << " " << int(c.type) << " " << int(c.kind);
        }
}

// Board 6 holds two current inputs and six contact inputs. A contact input there has one code,
// 16m + i + 1, which reads back as a current input's set point: it is written as it is, with a
// warning that says so. An operand the record has no code for (a regulator) stays an error.
TEST(outputs42, algorithm_operands_of_a_mixed_board)
{
    korda42ntm d;
    // The modification is edited as a copy and reaches the configuration through set_mod. This
    // comes first because the type of the board decides what kind of channel operand 3 is.
    modif m = d.mod();
    m.set_int_inps(0, 6);
    d.set_mod(m);
    d.regs()[0].set_enabled(true);
    output& o = d.outs()[0][0];
    out_algo a = o.alg(0);
    a[0].ops[0] = op(3); // Вход 03, the first contact input of the board
    // The channel number counts from zero and operand codes from one, hence the added one.
    a[a.size() - 1].ops[0] = op(channel::as_reg(0).number() + 1);
    o.set_alg(a, 0);
    o.set_algo(true, 0);
    EXPECT_EQ(algo_code(op(3), d), 3u);
    strings got;
    for (auto const& r : records(d))
        if (r.find("Алгоблок") != std::string::npos)
            got.push_back(r);
    // Code 3 belongs to two channels: the contact input at 16 × 0 + 2 + 1 = 3, and the low set
    // point of analog input 2 at 2 × (2 - 1) + 1 = 3. Reading the record back gives the second,
    // which the warning names.
    EXPECT_EQ(got, (strings{"0 4 Алгоблок Алг 1: Вход 03 читается из контроллера как Вход 02↓",
                            "1 4 Алгоблок Алг РЕЗ: Регулятор 1 не может быть аргументом алгоблока"}));

    sim::memory_controller ctl(d.raw_mod(), 0x2000);
    d.write(ctl);
    // The algorithm starts at 82 - 68 = 14 within the record, and the added one skips the block's
    // flag byte.
    EXPECT_EQ(ctl.mem[743 + 82 - 68 + 1], 3) << "the first block's first operand";
    // Verified as the record holds it; a controller holding another code still differs.
    EXPECT_NO_THROW(d.verify(ctl));
    ctl.mem[743 + 82 - 68 + 1] = 4;
    EXPECT_EQ(error_of([&] { d.verify(ctl); }), "Выходной модуль: ошибка верификации. Выход W01 не совпадает");
}

// The result block's first operand against what the record keeps of it: an analog input's code
// carries one set point, a contact input's or an analog output's none.
TEST(outputs42, algorithm_operands_as_the_record_holds_them)
{
    // The board number picks the kind of channel: the same operand 3 has code 5 on board 30 and 3
    // on board 6. The code is what must be found in the controller, even for operands reported as
    // errors.
    struct {
        const char* what;
        unsigned board;
        out_algo::operand op;
        unsigned code;
        strings expected;
    } const cases[] = {
        {"analog input without a set point",
         30,
         op(3),
         5,
         {"1 4 Алгоблок Алг РЕЗ: канал Вход 03 без уставки не может храниться в контроллере"}},
        {"analog input, low set point", 30, op(3, 1), 5, {}},
        {"analog input, high set point", 30, op(3, 2), 6, {}},
        {"analog output",
         30,
         op(1),
         1,
         {"0 4 Алгоблок Алг РЕЗ: Аналоговый выход 01 читается из контроллера как Вход 01↓"}},
        {"analog output with a set point",
         30,
         op(1, 2),
         1,
         {"1 4 Алгоблок Алг РЕЗ: канал Аналоговый выход 01 с уставкой не может храниться в контроллере"}},
        {"input/output in output mode",
         30,
         op(2),
         2,
         {"0 4 Алгоблок Алг РЕЗ: Аналоговый выход 02 читается из контроллера как Вход 01↑"}},
        {"contact input", 1, op(2), 2, {}},
        {"contact input with a set point",
         1,
         op(2, 2),
         2,
         {"1 4 Алгоблок Алг РЕЗ: канал Вход 02 с уставкой не может храниться в контроллере"}},
        {"contact input of a mixed board with a set point",
         6,
         op(3, 1),
         3,
         {"1 4 Алгоблок Алг РЕЗ: канал Вход 03 с уставкой не может храниться в контроллере"}},
    };
    for (auto const& c : cases) {
        korda42ntm d;
        modif m = d.mod();
        m.set_int_inps(0, c.board);
        d.set_mod(m);
        input& in = d.inps()[0][unsigned(c.op.code - 1)];
        // The input is switched on, and an analog one gets both outer limits, so that the records
        // left concern how the operand is stored and not a disabled channel or set point.
        in.set_enabled(true);
        if (auto* a = dynamic_cast<analog_input*>(&in)) {
            a->set_lim(limit_definition::LL, ::korda42ntm::limit(true, 1.f));
            a->set_lim(limit_definition::HH, ::korda42ntm::limit(true, 9.f));
            // A channel that can be either an input or an output is put into output mode; for the
            // other analog types the flag is passed as false.
            a->set_analog_out(a->type() == analog_input_definition::aout_inp);
        }
        output& o = d.outs()[0][0];
        out_algo a = o.alg(0);
        a[a.size() - 1].ops[0] = c.op;
        o.set_alg(a, 0);
        o.set_algo(true, 0);
        strings got;
        for (auto const& r : records(d))
            if (r.find("Алгоблок") != std::string::npos)
                got.push_back(r);
        EXPECT_EQ(got, c.expected) << c.what;

        sim::memory_controller ctl(d.raw_mod(), 0x2000);
        d.write(ctl);
        // The result block is the last of 22, so its first operand lies at 743 + 14 + 3 × 21 + 1 =
        // 821.
        EXPECT_EQ(ctl.mem[743 + 14 + 3 * (a.size() - 1) + 1], c.code) << c.what;
        // Verification is expected to pass when there is no record or a warning comes first; cases
        // with an error are left out. The emptiness test must stay first, since the next one
        // indexes the list.
        if (c.expected.empty() || c.expected[0][0] == '0') {
            EXPECT_NO_THROW(d.verify(ctl)) << c.what;
        }
    }
}

// A document's output kind this controller type does not offer fails the load, as an unknown one.
TEST(outputs42, a_kind_the_type_lacks_fails_the_load)
{
    for (const char* kind : {"start", "sometime"}) {
        SCOPED_TRACE(kind);
        std::string text = document(korda42ntm());
        const std::string signal = R"(type="signal")";
        // The search starts at the first output element, so that the same attribute on an earlier
        // element is not replaced by mistake.
        const auto at = text.find(signal, text.find("<output "));
        ASSERT_NE(at, std::string::npos);
        text.replace(at, signal.size(), std::string(R"(type=")") + kind + "\"");
        korda42ntm back;
        EXPECT_THAT(error_of([&] { load_document(back, text); }),
                    testing::HasSubstr(std::string("=") + kind
                                       + " должно быть одним из значений: signal, discrete, block, pwm"));
    }
}

} // namespace outputs_test
} // namespace k42_test
