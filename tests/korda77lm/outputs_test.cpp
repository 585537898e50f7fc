// The 48 outputs in six modules of eight: the 348-byte record, documents, verify and validation.
#include "helpers.hpp"

#include "kit/output_reopen.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace k77lm_test {
namespace outputs_test {

namespace {

using O = out_type_definition;

// Pins the bytes an output takes in controller memory, then sends outputs through reading,
// documents, verification and validation. written() puts a configuration's outputs into a new
// memory_controller, and record_of() cuts one record out of such an image, so byte checks see the
// state of the configuration at the time of the call. The controller is given a pointer to its
// configuration, which must therefore stay alive. To read or verify with another configuration, a
// test first calls set_dev() with that one. formula() and algo() turn text into the triggers that
// the tests store.
std::unique_ptr<memory_controller> written(korda77lm& d)
{
    auto ctl = std::make_unique<memory_controller>(d.raw_mod());
    ctl->set_dev(&d);
    d.outs().write(*ctl);
    return ctl;
}

// The index runs through all modules without gaps: output 9 starts at 18892 + 348 · 9 = 22024. The
// outputs are written anew on each call, so a later change to an output shows up in the next
// record.
bytes record_of(korda77lm& d, unsigned global)
{
    return mem(*written(d), 18892 + 348 * global, 348);
}

// Channels are given by their displayed names, in brackets, as in "(Вход Д1.01)".
out_formula formula(wchar_t const* text)
{
    out_formula f;
    f.set_str(text);
    return f;
}

// The size is set before the text because the result block РЕЗ takes the last place: block 20 with
// a limit of 20, block 40 with the default. An algorithm for a discrete output needs the limit of
// 20 to fit its half of the area.
out_algo algo(wchar_t const* text, unsigned limit = out_algo::MAX_BLOCKS)
{
    out_algo a;
    a.resize(limit);
    a.set_str(text);
    return a;
}

TEST(korda77lm_outputs, six_modules_of_eight_each_written_on_its_own)
{
    korda77lm d;
    EXPECT_EQ(d.outs().size(), 48u);
    // Index 10 gives module 10 / 8 + 1 = 2 and place 10 % 8 + 1 = 3, hence W2.03.
    EXPECT_EQ(utf8(d.outs()[10].name()), "Выход W2.03");
    EXPECT_EQ(utf8(d.outs()[47].name()), "Выход W6.08");
    auto const ctl = written(d);
    // The log may hold other entries, so just the lines that begin with "write" are kept. A module
    // takes 8 · 348 = 2784 bytes, so the second starts at 18892 + 2784 = 21676.
    std::vector<std::string> writes;
    for (auto const& l : ctl->log)
        if (l.rfind("write", 0) == 0)
            writes.push_back(l);
    EXPECT_EQ(writes, (std::vector<std::string>{"write 18892 2784", "write 21676 2784", "write 24460 2784",
                                                "write 27244 2784", "write 30028 2784", "write 32812 2784"}));
    // A new output: blanks, no flags, the second-press acknowledgement.
    bytes want(348, 0);
    std::fill(want.begin(), want.begin() + 16, ' ');
    std::fill(want.begin() + 24, want.begin() + 36, ' ');
    want[23] = 2;
    // The last output is compared, so an error in the spacing of records or modules would show
    // here too.
    EXPECT_EQ(mem(*ctl, 18892 + 348 * 47, 348), want);
}

TEST(korda77lm_outputs, the_record_of_a_signal_output)
{
    korda77lm d;
    output& o = d.outs()[9];
    o.set_enabled(true);
    // Eighteen characters for a field of sixteen: the final "ЖД" is cut off and the record ends
    // the name with the blank before it.
    o.set_posit(L"Шлюз для шлюпки ЖД");
    o.set_arch(true);
    o.set_invers(true);
    o.set_alarm(true);
    // Delays are stored in tenths, low byte first: 0.25 becomes 2 and reads back as 0.2, while 600
    // becomes 6000, or 0x1770.
    o.set_del_on(0.25f);
    o.set_del_off(600);
    o.set_signal(signal_type_definition::sound);
    o.set_stop(stop_type_definition::permanent);
    o.set_butt(8);
    o.set_confirm(confirm_type_definition::kv1_off);
    // Seven characters for a field of six, so the last is dropped. The shorter text set next is
    // filled up with three blanks.
    o.set_on_text(L"ЖДИЛЬЩЮ");
    o.set_off_text(L"ЗЛЫ");
    o.set_fml(formula(L"(Вход Д1.02 и не Вход Ф02 и Выход W1.01 и Сетевой 3)"), 0);
    bytes const r = record_of(d, 9);
    EXPECT_EQ(slice(r, 0, 16),
              (bytes{0xD8, 0xEB, 0xFE, 0xE7, ' ', 0xE4, 0xEB, 0xFF, ' ', 0xF8, 0xEB, 0xFE, 0xEF, 0xEA, 0xE8, ' '}));
    EXPECT_EQ(r[16], 0);
    EXPECT_EQ(r[17], 0x20 | 0x80 | 0x40 | 0x10);
    EXPECT_EQ(slice(r, 18, 4), (bytes{2, 0, 0x70, 0x17}));
    // The board number is stored less one, so 8 becomes 7 and fits the low three bits; the other
    // bits of this byte belong to other settings.
    EXPECT_EQ(r[22], 7 | 0x08 | 3 << 5);
    EXPECT_EQ(r[23], 3);
    EXPECT_EQ(slice(r, 24, 12), (bytes{0xC6, 0xC4, 0xC8, 0xCB, 0xDC, 0xD9, 0xC7, 0xCB, 0xDB, ' ', ' ', ' '}));
    // Selection bits from 36, negation bits 624 positions on, from byte 114.
    bytes want_sel(78, 0), want_neg(78, 0);
    // Position p is bit p % 8 of byte p / 8. For 498 that is byte 62 and bit 2, mask 0x04. An area
    // of 78 bytes holds 624 positions.
    want_sel[0] = 0x02;       // Вход Д1.02 at 1
    want_sel[56 / 8] = 0x01;  // Вход Ф02 at 56
    want_sel[448 / 8] = 0x01; // Выход W1.01 at 448
    want_sel[498 / 8] = 0x04; // Сетевой 3 at 498
    // The negated input is marked in both areas, selected and negated; the others are just
    // selected.
    want_neg[56 / 8] = 0x01;
    EXPECT_EQ(slice(r, 36, 78), want_sel);
    EXPECT_EQ(slice(r, 114, 78), want_neg);
    // The second half of the trigger area, from 36 + 156 to the end of the record, stays zero for
    // this single formula.
    EXPECT_EQ(slice(r, 192, 156), bytes(156, 0));

    korda77lm back;
    auto ctl = written(d);
    // The image written from d is now read on behalf of back, so the controller has to point to
    // back before the read.
    ctl->set_dev(&back);
    back.outs().read(*ctl);
    output const& got = back.outs()[9];
    EXPECT_FLOAT_EQ(got.del_on(), 0.2f);
    EXPECT_EQ(got.butt(), 8u);
    EXPECT_EQ(got.confirm().value(), confirm_type_definition::kv1_off);
    EXPECT_EQ(utf8(got.on_text()), "ЖДИЛЬЩ");
    EXPECT_EQ(utf8(got.fml(0).str()), utf8(o.fml(0).str()));
    EXPECT_TRUE(back.outs() == d.outs());
}

TEST(korda77lm_outputs, a_discrete_output_packs_two_triggers_of_half_the_area)
{
    // The 312 bytes of triggers split into two halves of 156. Twenty blocks of 7 bytes fill 140 of
    // a half, and the remaining 16 stay zero.
    korda77lm d;
    output& o = d.outs()[40];
    o.set_enabled(true);
    o.set_type(O::discrete);
    o.set_algo(true, 0);
    o.set_alg(algo(L"Алг РЕЗ(Вход Д1.01 и Вход Д1.02 )", 20), 0);
    o.set_algo(true, 1);
    o.set_alg(algo(L"Алг 1(Выход W1.01 или Выход W1.02 ); Алг РЕЗ(не Алг 1 или 0)", 20), 1);
    o.set_mem_block(true);
    bytes const r = record_of(d, 40);
    EXPECT_EQ(r[16], O::discrete);
    EXPECT_EQ(r[17], 0x20 | 0x04 | 0x08 | 0x02);
    // The result block is the last of the twenty: 7 bytes at 19 · 7 in each half.
    EXPECT_EQ(slice(r, 36 + 19 * 7 + 1, 2), (bytes{1, 0}));
    EXPECT_EQ(slice(r, 36 + 19 * 7 + 4, 2), (bytes{2, 0}));
    // Operands hold the channel number counted from one, low byte first: W1.01, channel 122 from
    // zero, is stored as 123. Blocks follow the same rule from 298, so Алг 1 is stored as 299.
    EXPECT_EQ(slice(r, 36 + 156 + 1, 2), (bytes{123, 0}));
    EXPECT_EQ(slice(r, 36 + 156 + 19 * 7 + 1, 2), (bytes{299 & 0xFF, 299 >> 8}));
    EXPECT_EQ(slice(r, 36 + 140, 16), bytes(16, 0));

    korda77lm back;
    auto ctl = written(d);
    ctl->set_dev(&back);
    back.outs().read(*ctl);
    EXPECT_EQ(back.outs()[40].alg(0).size(), 20u);
    EXPECT_TRUE(back.outs() == d.outs());

    // Back to a signal output: one algorithm of forty blocks over the whole area.
    o.set_type(O::signal);
    // With the default limit the result block moves to place 39 · 7, and Алг 39 sits just before
    // it at 38 · 7.
    o.set_alg(algo(L"Алг 39(Вход Д1.01 или 0); Алг РЕЗ(Алг 39 или 0)"), 0);
    bytes const s = record_of(d, 40);
    EXPECT_EQ(s[16], O::signal);
    // The flag 0x08 is gone although the second trigger was not switched back from blocks: a
    // signal output does not write it.
    EXPECT_EQ(s[17], 0x20 | 0x04 | 0x02);
    EXPECT_EQ(slice(s, 36 + 38 * 7 + 1, 2), (bytes{1, 0}));
    EXPECT_EQ(slice(s, 36 + 39 * 7 + 1, 2), (bytes{(298 + 38 + 1) & 0xFF, (298 + 38 + 1) >> 8}));
}

TEST(korda77lm_outputs, documents_keep_six_modules)
{
    korda77lm d;
    d.outs()[3].set_enabled(true);
    d.outs()[3].set_posit(L"Насос");
    d.outs()[3].set_confirm(confirm_type_definition::no);
    d.outs()[17].set_type(O::discrete);
    d.outs()[17].set_fml(formula(L"(Вход Д2.01)"), 1);
    // A trigger text that does not parse goes with the document.
    d.outs()[3].set_invalid_formula(L"(Вход Д1.01 и", 0);
    s11n::storage root(nullptr, L"outputs");
    d.outs().save(root);
    std::vector<unsigned> counts;
    for (auto const& m : root) {
        EXPECT_EQ(utf8(m.name()), "module");
        unsigned n = 0;
        // The comparison adds 1 for a child named "output" and 0 for another, so the counts cover
        // outputs alone.
        for (auto const& o : m)
            n += o.name() == L"output";
        counts.push_back(n);
    }
    // Round brackets matter here: this is six entries of the value 8, while braces would give a
    // list of two numbers.
    EXPECT_EQ(counts, std::vector<unsigned>(6, 8));
    std::string const text = document(d);
    EXPECT_NE(text.find("confirm=\"no\""), std::string::npos);
    EXPECT_NE(text.find("invalid_formula=\"(Вход Д1.01 и\""), std::string::npos);
    korda77lm back;
    load_document(back, text);
    EXPECT_TRUE(back.outs() == d.outs());
    EXPECT_EQ(back.outs()[3].invalid_formula(0), L"(Вход Д1.01 и");
    // Saving the loaded configuration again must give the same text, which also covers what the
    // comparison of outputs might leave out.
    EXPECT_EQ(document(back), text);

    // Only a discrete output needs its second trigger.
    s11n::storage out(nullptr, L"output");
    d.outs()[17].save(out);
    // Renaming the node hides the second trigger from load while the rest of the saved output
    // stays as it was. The discrete output 17 must then fail with the node's name in the message,
    // and the signal output 3 must load.
    out.find(L"formula2")->set_name(L"unused");
    output o;
    EXPECT_NE(error_of([&] { o.load(out); }).find("formula2"), std::string::npos);
    s11n::storage signal(nullptr, L"output");
    d.outs()[3].save(signal);
    signal.find(L"formula2")->set_name(L"unused");
    EXPECT_EQ(error_of([&] { o.load(signal); }), "no error");
}

// Blocks 21-40 of an output switched to discrete regulation are saved and read back.
TEST(korda77lm_outputs, blocks_beyond_a_discrete_outputs_count_reopen)
{
    // Алг 25 lies past the twenty blocks of a discrete output, so it tests the part that the
    // reduced count no longer covers.
    output_reopen::expect_blocks_beyond_the_count_reopen<korda77lm>(
        L"Алг 25(Вход Д1.01 или Вход Ш1.03 [LL H]); Алг РЕЗ(Алг 25 и не Выход W1.02)", 9);
}

TEST(korda77lm_outputs, verify_names_the_output)
{
    korda77lm d;
    d.outs()[2].set_enabled(true);
    auto ctl = written(d);
    EXPECT_NO_THROW(d.outs().verify(*ctl));
    // Changes are made to a copy, so the image in ctl still matches d and differs from the copy in
    // known places.
    korda77lm changed = d;
    changed.outs()[2].set_invers(true);
    // Disabled on both sides, whatever else differs.
    changed.outs()[5].set_invers(true);
    ctl->set_dev(&changed);
    EXPECT_EQ(error_of([&] { changed.outs().verify(*ctl); }),
              "Выходные каналы: ошибка верификации. Выход W1.03 не совпадает");
    // The inversion of output 5 is tried alone, since the error for output 2 above could have
    // hidden one for it.
    korda77lm off = d;
    off.outs()[5].set_invers(true);
    ctl->set_dev(&off);
    EXPECT_NO_THROW(off.outs().verify(*ctl));
}

TEST(korda77lm_outputs, validation_texts_and_causes)
{
    // The changes are lambdas without captures, as they have to convert to plain function
    // pointers.
    struct {
        void (*change)(korda77lm&);
        std::vector<std::string> records;
    } const cases[] = {
        // A disabled output's board is written and compared too.
        {[](korda77lm& d) { d.outs()[0].set_butt(9); },
         {"1 1 Значение поля \"Номер внешнего табло\" должно быть от 1 до 8"}},
        {[](korda77lm& d) {
             d.outs()[0].set_enabled(true);
             d.outs()[0].set_butt(9);
             // A valid trigger leaves the board number as the sole error; the next case has no
             // trigger and so gets a second record.
             d.outs()[0].set_fml(formula(L"(Вход Д1.01)"), 0);
         },
         {"1 1 Значение поля \"Номер внешнего табло\" должно быть от 1 до 8"}},
        {[](korda77lm& d) {
             d.outs()[0].set_enabled(true);
             d.outs()[0].set_butt(0);
         },
         {"1 1 Значение поля \"Номер внешнего табло\" должно быть от 1 до 8",
          "0 2 Формула срабатывания: Формула не задана"}},
        {[](korda77lm& d) {
             d.outs()[8].set_enabled(true);
             d.outs()[8].set_type(O::discrete);
             d.outs()[8].set_invalid_formula(L"(Вход", 1);
             // The first trigger is made valid so that the record can come from the second alone.
             d.outs()[8].set_fml(formula(L"(Вход Д1.01)"), 0);
         },
         {"1 3 Синтаксическая ошибка в формуле отключения"}},
        {[](korda77lm& d) {
             d.outs()[8].set_enabled(true);
             d.outs()[8].set_algo(true, 0);
         },
         {"0 0 В формуле срабатывания не задан алгоблок РЕЗ"}},
        // The general settings' sound channel is output 13 (channel 135): its triggers are not checked.
        {[](korda77lm& d) {
             d.outs()[13].set_enabled(true);
             general g = d.gen();
             // The channel is set counted from one, so output 13 is 122 + 13 + 1 = 136. Without
             // this setting the enabled output would be reported for its missing formula.
             g.set_sound_chan(122 + 13 + 1);
             d.set_gen(g);
         },
         {}},
    };
    for (auto const& c : cases) {
        korda77lm d;
        c.change(d);
        EXPECT_EQ(records(d), c.records);
    }

    // Forty blocks kept after a switch to discrete regulation: blocks 21-40 do not exist.
    korda77lm d;
    output& o = d.outs()[1];
    o.set_enabled(true);
    o.set_algo(true, 0);
    // The order matters: the algorithm is set while the output is still a signal output with room
    // for forty blocks, and the type changes afterwards. Its result block is the fortieth, which
    // is why the report calls it Алг 40.
    o.set_alg(algo(L"Алг 25(Вход Д1.01 или 0); Алг РЕЗ(Алг 25 или 0)"), 0);
    o.set_type(O::discrete);
    o.set_fml(formula(L"(Вход Д1.01)"), 1);
    // Other records may come up as well, so just those about missing blocks are collected and
    // compared.
    std::vector<std::string> missing;
    for (auto const& r : records(d))
        if (r.find("не существует") != std::string::npos)
            missing.push_back(r);
    EXPECT_EQ(missing,
              (std::vector<std::string>{"1 5 Алгоблок Алг 25: не существует", "1 5 Алгоблок Алг 40: не существует"}));
}

} // namespace

} // namespace outputs_test
} // namespace k77lm_test
