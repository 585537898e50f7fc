// The outputs of both types: the 94-byte records at each type's addresses, the operand codes and
// formula bits of three input boards, the timers and the network channels, the kind "Разрешение
// пуска", and the two output languages with their error texts.
#include "helpers.hpp"

#include "family42/analog_input.hpp"
#include "family42/out_logic.hpp"
#include "family42/outputs.hpp"

#include "common/s11n/xml.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k42vt_test {
namespace outputs_test {

namespace {

using ::kit::family42::output;

// The layout of the device's profile decides which words are understood, so the same text may read
// for one type and fail for the other. The formula type must agree with the operators in the text.
template <class Device>
out_formula formula(Device const& d, std::wstring const& text, unsigned type = formula_type_definition::a)
{
    return parse_out_formula(text, formula_type(type), d.profile().outputs_layout);
}

// `blocks` decides where "алг рез" lands, since the result is the last block: index 23 of 24, or
// index 11 of the 12 that each algorithm of a discrete output has. Pass 12 for a discrete output.
template <class Device>
out_algo algorithm(Device const& d, std::wstring const& text, unsigned blocks = 24)
{
    return parse_out_algo(text, blocks, d.profile().outputs_layout);
}

// Gives the message of the exception, or "no error" when the text reads; the tables below compare
// against that wording.
template <class Device>
std::string algo_error(Device const& d, std::wstring const& text)
{
    return error_of([&] { algorithm(d, text); });
}

template <class Device>
std::string formula_error(Device const& d, std::wstring const& text, unsigned type = formula_type_definition::a)
{
    return error_of([&] { formula(d, text, type); });
}

// The members of a formula's group as channel and bits.
std::vector<std::pair<unsigned, unsigned>> members(out_formula const& f, unsigned g)
{
    // Pairs come out in ascending channel order, whatever the order in the text. The bits are 0x01
    // for the low set point (нп), 0x02 for the high one (вп) and 0x10 for a channel named without
    // a set point.
    std::vector<std::pair<unsigned, unsigned>> out;
    for (unsigned ch = 0; ch < f[g].size(); ++ch)
        if (f[g][ch])
            out.emplace_back(ch, f[g][ch]);
    return out;
}

// An input board of contacts (the КОРДА-42.ВТ's external board 1 of twelve contacts) on
// board 2, an analog board on board 0.
template <class Device>
Device with_boards()
{
    Device d;
    // The modification is edited as a copy and has to be handed back through `set_mod`. The boards
    // decide how operands are encoded, so they must be in place before a text is written to or
    // read from a controller.
    modif m = d.mod();
    m.set_int_inps(0, 8);
    m.set_ext_inps(1, 1);
    d.set_mod(m);
    return d;
}

} // namespace

TEST(korda42vt_outputs, boards_names_and_addresses)
{
    korda42vtm vtm;
    korda42vt vt;
    // The external board's records follow the nine internal ones directly: 991 + 9 × 94 = 1837,
    // and 989 + 9 × 94 = 1835. The two types differ by a shift of two bytes.
    for (auto [outs, int_addr, ext_addr] :
         {std::tuple<output_modules*, unsigned, unsigned>{&vtm.outs(), 991, 1837}, {&vt.outs(), 989, 1835}}) {
        EXPECT_EQ((*outs)[0].size(), 9u);
        EXPECT_EQ((*outs)[1].size(), 10u);
        EXPECT_EQ((*outs)[0].addr(), int_addr);
        EXPECT_EQ((*outs)[1].addr(), ext_addr);
        EXPECT_EQ((*outs)[0][8].name(), L"Выход ЗВ");
        EXPECT_EQ((*outs)[0][8].signal().value(), signal_type_definition::sound);
        EXPECT_EQ((*outs)[1][1].name(), L"Выход W10");
        EXPECT_EQ((*outs)[0][0].alg(0).size(), 24u);
    }
    // The first two external outputs are W09 and W10 on both types; from index 2 on the
    // КОРДА-42.ВТМ has lamps. A lamp ignores the position text in its full name, whereas W11
    // appends it.
    output& lamp = vtm.outs()[1][2];
    lamp.set_posit(L"Pump");
    EXPECT_EQ(lamp.name(), L"Лампа 01");
    EXPECT_EQ(lamp.full_name(), L"Лампа 01");
    output& w11 = vt.outs()[1][2];
    w11.set_posit(L"Pump");
    EXPECT_EQ(w11.name(), L"Выход W11");
    EXPECT_EQ(w11.full_name(), L"Выход W11 - Pump");
    EXPECT_EQ(vt.outs()[1][9].name(), L"Выход W18");
    // A position of blanks alone counts as none, so no dangling " - " appears.
    w11.set_posit(L"  ");
    EXPECT_EQ(w11.full_name(), L"Выход W11");
}

namespace {

// A discrete output with two algorithms and its record's bytes.
template <class Device>
void discrete_record(unsigned int_addr, unsigned second_algo)
{
    // The output is edited as a copy and stored back before the write. The caller passes the
    // offset of the second algorithm because the two types place it differently within the record.
    Device d = with_boards<Device>();
    output o = d.outs()[0][3];
    o.set_posit(L"KL-3");
    o.set_type(out_type(out_type_definition::discrete));
    // Choosing the discrete kind cuts an algorithm from 24 blocks to 12, so the texts below are
    // parsed with 12; otherwise their result block would land at index 23.
    EXPECT_EQ(o.alg(0).size(), 12u);
    o.set_arch(true);
    o.set_invers(true);
    o.set_del_on(delay(7, true));
    o.set_del_off(delay(200, false));
    o.set_algo(true, 0);
    o.set_algo(true, 1);
    o.set_alg(algorithm(d, L"алг рез(таймер 3 и сет 2)", 12), 0);
    o.set_alg(algorithm(d, L"алг 1(не вход 25 или выход w2); алг рез(алг 1 к расчетный канал р3 вп)", 12), 1);
    d.outs()[0][3] = o;
    // The fake controller reports the device's own modification, so that the write and the later
    // read meet the boards the codes were made for.
    sim::memory_controller c(d.raw_mod(), 0x1000);
    d.write(c);
    bytes rec = test_doubles::mem(c, int_addr + 3 * 94, 94);
    bytes expected(94, 0);
    // The position takes nine bytes and is padded with spaces, not zeros.
    std::copy_n("KL-3     ", 9, expected.begin());
    expected[9] = 0x03;
    expected[10] = 0x10 | 0x08 | 0x04 | 0x40; // scale of del_on, both algorithms, inversion; archive off
    expected[11] = 7;
    expected[12] = 200;
    expected[13] = 0x40; // light, impulse, butt 1, front confirmation
    // Block 12 (РЕЗ) of the first: timer 3 (code 82) and network channel 2 (code 91).
    expected[14 + 3 * 11] = 0x01;
    // A block is three bytes, its operator and two operand codes, so block 12 starts 3 × 11 = 33
    // bytes into the algorithm. Operator 0x01 is "и". Timer 1 has code 80 and network channel 1
    // code 90, which gives 82 for timer 3 and 91 for network channel 2.
    expected[14 + 3 * 11 + 1] = 82;
    expected[14 + 3 * 11 + 2] = 91;
    // The second: block 1, not input 25 (board 2 of contacts: one code, 16 × 2 + 0 + 1) or W02;
    // РЕЗ: block 1 xor Р3 at H.
    expected[second_algo] = 0x40;
    // The 0x40 in the operator byte negates the first operand, and "или" adds no bit of its own.
    // W01 has code 61, so W02 is 62.
    expected[second_algo + 1] = 33;
    expected[second_algo + 2] = 62;
    expected[second_algo + 33] = 0x02;
    expected[second_algo + 34] = 154;
    // Block codes start at 154, so block 1 is 154 itself. Р1 starts at 49 with two codes per
    // channel, low then high: Р3 high is 49 + 2 × 2 + 1 = 54.
    expected[second_algo + 35] = 54;
    EXPECT_EQ(rec, expected) << int_addr;

    Device back = with_boards<Device>();
    back.read(c);
    EXPECT_EQ(back.outs()[0][3], d.outs()[0][3]) << int_addr;
    // The text form is normalised, not the one typed: "вп" becomes an arrow, "к" is spelled out as
    // "искл. или", and names get their full form.
    EXPECT_EQ(back.outs()[0][3].alg(1).str(),
              L"Алг 1(не Вход 25 или Выход W02); Алг РЕЗ(Алг 1 искл. или Расчетный канал Р3↑)");
    EXPECT_EQ(back.outs()[0][3].alg(0).str(), L"Алг РЕЗ(Таймер 3 и Сетевой 2)");
}

} // namespace

TEST(korda42vt_outputs, discrete_record_with_two_algorithms)
{
    // With 12 blocks of three bytes, the second algorithm follows at once at 14 + 36 = 50. The
    // КОРДА-42.ВТ starts it at 54 instead, and the bytes 50 to 53 between them must stay zero.
    discrete_record<korda42vtm>(991, 14 + 36);
    discrete_record<korda42vt>(989, 54);
}

TEST(korda42vt_outputs, formula_record_bits)
{
    // A generic lambda taking the device by value, so the same steps run for both types on a fresh
    // copy.
    auto check = [](auto d, unsigned ext_addr) {
        output o = d.outs()[1][0];
        o.set_type(out_type(out_type_definition::start));
        o.set_arch(false);
        o.set_butt(3);
        o.set_signal(signal_type(signal_type_definition::control));
        // Input 3 of board 0 (analog, two bits), input 28 (board 2 of contacts), Р2 at L, W09,
        // timer 10 and network channel 1; the second group an output of the internal board.
        o.set_fml(formula(d, L"(вход 3 вп или вход 28 или р2 нп или выход w9 или таймер 10 или сет 1) или (выход зв)",
                          formula_type_definition::e),
                  0);
        d.outs()[1][0] = o;
        sim::memory_controller c(d.raw_mod(), 0x1000);
        d.write(c);
        bytes const rec = test_doubles::mem(c, ext_addr, 94);
        EXPECT_EQ(rec[9], 0x02 | 0xC0) << "start, formula type \"e\" as code 3";
        // The archive bit is inverted: 0x80 is set because archiving is off, while the discrete
        // record above, with archiving on, leaves it clear.
        EXPECT_EQ(rec[10], 0x80);
        // 0x40 appears in the discrete record too; the other two bits come from the display board
        // number 3 and the control signal.
        EXPECT_EQ(rec[13], 0x02 | 0x08 | 0x40);
        bytes group(20, 0), second(20, 0);
        // Bits are counted from the lowest of each byte. Bit 69 for W09, for example, is bit 5 of
        // byte 8. A group has 20 bytes, and a condition has two groups, bytes 14 to 33 and 34 to
        // 53 of the record.
        auto set = [](bytes& g, unsigned bit) { g[bit / 8] |= std::uint8_t(1u << (bit % 8)); };
        set(group, 2 * 2 + 1); // input 3 at H
        set(group, 32 + 3);    // input 28: position 3 of board 2, one bit
        set(group, 48 + 2);    // Р2 at L
        set(group, 69);        // W09: external output 0
        set(group, 79 + 9);    // timer 10
        set(group, 89);        // network channel 1
        set(second, 60 + 8);   // the sound output
        EXPECT_EQ(bytes(rec.begin() + 14, rec.begin() + 34), group);
        EXPECT_EQ(bytes(rec.begin() + 34, rec.begin() + 54), second);
        EXPECT_EQ(bytes(rec.begin() + 54, rec.end()), bytes(40, 0)) << "one condition";

        auto back = d;
        back.read(c);
        output const& r = back.outs()[1][0];
        EXPECT_EQ(r.type().value(), out_type_definition::start);
        EXPECT_EQ(r.fml(0).type().value(), formula_type_definition::e);
        EXPECT_EQ(r, o);
        EXPECT_EQ(r.fml(0).str(),
                  L"(Вход 03↑ или Вход 28 или Расчетный канал Р2↓ или Выход W09 или Таймер 10 "
                  L"или Сетевой 1) или (Выход ЗВ)");
    };
    check(with_boards<korda42vtm>(), 1837);
    check(with_boards<korda42vt>(), 1835);
}

TEST(korda42vt_outputs, operand_codes_both_ways)
{
    korda42vtm vtm = with_boards<korda42vtm>();
    korda42vt vt = with_boards<korda42vt>();
    struct row {
        // The added one is part of the operand itself: "вход 3" is channel 2 and is held as 3.
        int chan;          // channel number + 1
        std::uint8_t mask; // set points
        unsigned code;
    };
    // Board 0 analog (two codes), board 2 of contacts (one code), КОРДА-42.ВТМ's board 1 fixed contacts.
    row const both[] = {
        {0 + 1, 0x01, 1},   {0 + 1, 0x02, 2},   {6 + 1, 0x02, 14},  {24 + 1, 0, 33}, {35 + 1, 0, 44},
        {36 + 1, 0x01, 49}, {38 + 1, 0x02, 54}, {41 + 1, 0x02, 60}, {42 + 1, 0, 61}, {50 + 1, 0, 69},
        {51 + 1, 0, 70},    {60 + 1, 0, 79},    {61 + 1, 0, 80},    {70 + 1, 0, 89}, {72 + 1, 0, 90},
        {135 + 1, 0, 153},  {136 + 1, 0, 154},  {159 + 1, 0, 177},
    };
    // Codes run on without gaps: 16 for each of three input boards, then Р1 to Р6 from 49, outputs
    // from 61, timers from 80, network channels from 90 and blocks from 154 to 177. Each is one
    // more than the matching formula bit, as with W09: bit 69, code 70. Input 7 high on the analog
    // board is 2 × 6 + 2 = 14.
    for (auto const& r : both) {
        out_algo::operand const op{r.chan, r.mask, false};
        EXPECT_EQ(algo_code(op, vtm), r.code) << r.chan;
        EXPECT_EQ(algo_code(op, vt), r.code) << r.chan;
        EXPECT_EQ(algo_operand(r.code, vtm), op) << r.code;
        EXPECT_EQ(algo_operand(r.code, vt), op) << r.code;
    }
    // The cyclogram has no code; the КОРДА-42.ВТМ's fixed inputs 8-11 of board 1 take 25-28.
    EXPECT_EQ(algo_code({71 + 1, 0, false}, vtm), 0u);
    for (unsigned i = 8; i < 12; ++i) {
        out_algo::operand const op{int(12 + i + 1), 0, false};
        EXPECT_EQ(algo_code(op, vtm), 17 + i);
        EXPECT_EQ(algo_operand(17 + i, vtm), op);
    }
    // Decoding a code past 177 gives an empty operand and does not throw.
    EXPECT_EQ(algo_operand(200, vt), out_algo::operand{}) << "past the blocks: nothing";
}

TEST(korda42vt_outputs, kind_start_saved_and_loaded)
{
    korda42vt d;
    output o = d.outs()[0][1];
    o.set_type(out_type(out_type_definition::start));
    // "(0)" stands for an empty group, so the saved document has to bring back a condition with
    // one side unused.
    o.set_fml(formula(d, L"(вход 1) или (0)", formula_type_definition::e), 0);
    d.outs()[0][1] = o;
    std::string const text = sim::document(d);
    EXPECT_NE(text.find("type=\"start\""), std::string::npos);
    korda42vt back;
    sim::load_document(back, text);
    EXPECT_EQ(back.outs()[0][1], o);
    EXPECT_EQ(back.outs()[0][1].type().title(), L"Разрешение пуска");

    // A КОРДА-42.НТМ output takes no such kind; a ВТ's none of "ШИМ".
    korda42vt pwm;
    output p = pwm.outs()[0][0];
    // A kind the type lacks does not throw: the output reads as an ordinary signal output
    // afterwards.
    p.set_type(out_type(out_type_definition::pwm));
    EXPECT_EQ(p.type().value(), out_type_definition::signal);
}

// An output whose result is block 24 turned "discrete": block 24 lies past the 12 blocks, and the
// document reopens it there.
TEST(korda42vt_outputs, result_block_past_the_count_of_two_conditions_reopens)
{
    korda42vt d;
    output o = d.outs()[1][9];
    o.set_type(out_type(out_type_definition::block));
    o.set_algo(true, 0);
    // Parsed with the default 24 blocks, so the result sits at index 23, beyond what the discrete
    // kind chosen next will use.
    o.set_alg(algorithm(d, L"алг 3(вход 5 вп и выход w3); алг рез(алг 3 или расчетный канал р6 вп)"), 0);
    out_algo const original = o.alg(0);
    o.set_type(out_type(out_type_definition::discrete));
    d.outs()[1][9] = o;
    std::string const text = sim::document(d);
    korda42vt back;
    ASSERT_NO_THROW(sim::load_document(back, text));
    EXPECT_EQ(back.outs()[1][9], o);
    output signal = back.outs()[1][9];
    // Going back to the kind with 24 blocks must uncover the old algorithm unchanged, which proves
    // that neither the change of kind nor the document dropped the blocks past the twelfth.
    signal.set_type(out_type(out_type_definition::block));
    EXPECT_EQ(signal.alg(0), original);
}

TEST(korda42vt_outputs, internal_board_types)
{
    // Table order (value 6 before 5), tag, caption; only the caption of "no board" differs.
    struct row {
        unsigned value;
        std::wstring tag, title;
    };
    std::vector<row> const rows = {{1, L"1", L"1 - 5 реле"},          {2, L"2", L"2 - 2 реле, 8 симисторов"},
                                   {3, L"3", L"3 - 10 реле"},         {4, L"4", L"4 - 8 токовых выходов"},
                                   {6, L"5", L"5 - 10 транзисторов"}, {5, L"9б", L"9б - 8 токовых активных входов"},
                                   {0, L"0", L"0 - нет модуля"}};
    for (bool vtm : {true, false}) {
        SCOPED_TRACE(vtm ? "ВТМ" : "ВТ");
        // The pair marks the first row and the end of the table. The device is a temporary that is
        // gone after this statement, so the rows must belong to something that outlives it.
        auto const table = vtm ? korda42vtm().profile().out_boards() : korda42vt().profile().out_boards();
        ASSERT_EQ(table.second - table.first, std::ptrdiff_t(rows.size()));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            module_row const& r = table.first[i];
            EXPECT_EQ(r.value, rows[i].value);
            EXPECT_EQ(std::wstring(r.record.tag), rows[i].tag);
            EXPECT_EQ(std::wstring(r.record.title), r.value == 0 && !vtm ? L"0  - нет модуля" : rows[i].title);
        }
        EXPECT_EQ(std::wstring(table.first[5].record.shrt), L"ТА");
    }

    // A new board is "1 - 5 реле"; "9б" is stored by its tag and comes back as value 5.
    korda42vtm d;
    EXPECT_EQ(d.outs()[0].type_title(), L"1 - 5 реле");
    EXPECT_EQ(d.outs()[1].type_title(), L"0 - нет модуля");
    // Value and tag are crossed for two boards: value 5 has the tag "9б", while the tag "5"
    // belongs to value 6. Storing the bare value would thus bring back another board.
    d.outs()[0].set_type(out_module(5u));
    std::string const text = sim::document(d);
    EXPECT_EQ(d.outs()[0].type().tag(), L"9б");
    korda42vtm back;
    sim::load_document(back, text);
    EXPECT_EQ(back.outs()[0].type().value(), 5u);
    EXPECT_EQ(back.outs()[0].type_title(), L"9б - 8 токовых активных входов");
    korda42vt vt;
    vt.outs()[0].set_type(out_module(0u));
    EXPECT_EQ(vt.outs()[0].type_title(), L"0  - нет модуля");
}

TEST(korda42vt_outputs, languages_read_each_types_words)
{
    korda42vtm vtm;
    korda42vt vt;
    using members_t = std::vector<std::pair<unsigned, unsigned>>;
    // Texts both read alike: input, calculated channel, output, timer and network channel.
    for (device_model const* d : {static_cast<device_model const*>(&vtm), static_cast<device_model const*>(&vt)}) {
        output_layout const& w = d->profile().outputs_layout;
        // Long and short words mix freely: "т10" is timer 10, channel 61 + 9 = 70, and "в36" is
        // input 36. Network channel 64 is 72 + 63 = 135, and the sound output is 42 + 8 = 50.
        out_formula const f = parse_out_formula(
            L"(вход 1 и выход w2 и таймер 1 и т10) или (расчетный канал р1 вп и "
            L"в36 нп и сетевой 64 и выход зв)",
            formula_type(formula_type_definition::a), w);
        EXPECT_EQ(members(f, 0), (members_t{{0, 0x10}, {43, 0x10}, {61, 0x10}, {70, 0x10}}));
        EXPECT_EQ(members(f, 1), (members_t{{35, 0x01}, {36, 0x02}, {50, 0x10}, {135, 0x10}}));
        // In the last block "вызв" is the short form of "выход зв" and the lone "т" is the
        // operator, followed by timer 1. That gives operator 3 with the sound output, channel 50,
        // held as 51.
        out_algo const a = parse_out_algo(
            L"алг 1(вход 3 нп или не выход w2); алг 2(алг 1 и таймер 1); алг рез(вызв "
            L"т т1)",
            24, w);
        EXPECT_EQ(a[0].ops[0], (out_algo::operand{3, 0x01, false}));
        EXPECT_EQ(a[0].ops[1], (out_algo::operand{44, 0, true}));
        EXPECT_EQ(a[1].type.value(), 1u);
        EXPECT_EQ(a[1].ops[0], (out_algo::operand{137, 0, false}));
        EXPECT_EQ(a[1].ops[1], (out_algo::operand{62, 0, false}));
        EXPECT_EQ(a[23].type.value(), 3u);
        EXPECT_EQ(a[23].ops[0], (out_algo::operand{51, 0, false}));
    }
    // The КОРДА-42.ВТМ's outputs without "w" and its lamps.
    EXPECT_EQ(members(formula(vtm, L"(выход 5 и вы5 и выход 10 и лампа 1) или (лампа 8)"), 0),
              (members_t{{46, 0x10}, {52, 0x10}, {53, 0x10}}));
    // Lamps begin at the third external output: lamp 1 is channel 51 + 2 = 53 and lamp 8 is 60.
    // W11 and W18 of the КОРДА-42.ВТ are the same two channels.
    EXPECT_EQ(members(formula(vtm, L"(0) или (лампа 8)"), 1), (members_t{{60, 0x10}}));
    EXPECT_EQ(members(formula(vt, L"(выход w11) или (выw18)"), 0), (members_t{{53, 0x10}}));
    EXPECT_EQ(members(formula(vt, L"(выход w11) или (выw18)"), 1), (members_t{{60, 0x10}}));

    struct bad {
        wchar_t const* text;
        char const* vtm_error; // nullptr: reads
        char const* vt_error;
    };
    // Block and network numbers out of range have messages of their own; other faults quote the
    // text from where reading stopped, so "алг 1();; алг 2()" quotes the second block alone. A
    // calculated channel needs "вп" or "нп", an input does not. The semicolon between blocks may
    // be left out.
    bad const algos[] = {
        {L"алг 25(вход 1 или вход 2)", "Недопустимый номер алгоритма 25", "Недопустимый номер алгоритма 25"},
        {L"алг 0()", "Недопустимый номер алгоритма 0", "Недопустимый номер алгоритма 0"},
        {L"алг 1(сет 65 и вход 1)", "Недопустимый сетевой параметр 65", "Недопустимый сетевой параметр 65"},
        {L"алг 1(лампа 1 и вход 1)", nullptr, "Синтаксическая ошибка в алгоритме: \"алг 1(лампа 1 и вход 1)\""},
        {L"алг 1(выход 5 и вход 1)", nullptr, "Синтаксическая ошибка в алгоритме: \"алг 1(выход 5 и вход 1)\""},
        {L"алг 1(выход5 и вход 1)", "Синтаксическая ошибка в алгоритме: \"алг 1(выход5 и вход 1)\"",
         "Синтаксическая ошибка в алгоритме: \"алг 1(выход5 и вход 1)\""},
        {L"алг 1(вход 37 и вход 1)", "Синтаксическая ошибка в алгоритме: \"алг 1(вход 37 и вход 1)\"",
         "Синтаксическая ошибка в алгоритме: \"алг 1(вход 37 и вход 1)\""},
        {L"алг 1(таймер 11 и вход 1)", "Синтаксическая ошибка в алгоритме: \"алг 1(таймер 11 и вход 1)\"",
         "Синтаксическая ошибка в алгоритме: \"алг 1(таймер 11 и вход 1)\""},
        {L"алг 1(р7 нп и вход 1)", "Синтаксическая ошибка в алгоритме: \"алг 1(р7 нп и вход 1)\"",
         "Синтаксическая ошибка в алгоритме: \"алг 1(р7 нп и вход 1)\""},
        {L"алг 1(р1 и вход 1)", "Синтаксическая ошибка в алгоритме: \"алг 1(р1 и вход 1)\"",
         "Синтаксическая ошибка в алгоритме: \"алг 1(р1 и вход 1)\""},
        {L"алг 1(вход 1 искл. или вход 2); алг 2(вход 1 к вход 2)", nullptr, nullptr},
        {L"алг 1(вход 1 искл.или вход 2)", "Синтаксическая ошибка в алгоритме: \"алг 1(вход 1 искл.или вход 2)\"",
         "Синтаксическая ошибка в алгоритме: \"алг 1(вход 1 искл.или вход 2)\""},
        {L"алг 1() алг 2();", nullptr, nullptr},
        {L"алг 1();; алг 2()", "Синтаксическая ошибка в алгоритме: \"алг 2()\"",
         "Синтаксическая ошибка в алгоритме: \"алг 2()\""},
    };
    for (auto const& b : algos) {
        EXPECT_EQ(algo_error(vtm, b.text), b.vtm_error ? b.vtm_error : "no error")
            << platform::sys::wide_to_utf8(b.text);
        EXPECT_EQ(algo_error(vt, b.text), b.vt_error ? b.vt_error : "no error") << platform::sys::wide_to_utf8(b.text);
    }
    EXPECT_EQ(algorithm(vtm, L"алг 1(вход 1 искл. или вход 2)")[0].type.value(), 2u);
    // With 12 blocks the result is at index 11, and block 2 is channel 137, held as 138.
    EXPECT_EQ(algorithm(vt, L"алг рез(алг 1 и алг 2)", 12)[11].ops[1], (out_algo::operand{138, 0, false}));

    bad const formulas[] = {
        {L"(вход 1 л вход 2) и (вход 3 и вход 4)", nullptr, nullptr},
        {L"(вход 1 или вход 2) и (вход 3)", "Синтаксическая ошибка в формуле: \"(вход 1 или вход 2) и (вход 3)\"",
         "Синтаксическая ошибка в формуле: \"(вход 1 или вход 2) и (вход 3)\""},
        {L"(вход 1) и (вход 3) и (вход 4)", "Синтаксическая ошибка в формуле: \"и (вход 4)\"",
         "Синтаксическая ошибка в формуле: \"и (вход 4)\""},
        {L"(вход 37) и (вход 3)", "Синтаксическая ошибка в формуле: \"(вход 37) и (вход 3)\"",
         "Синтаксическая ошибка в формуле: \"(вход 37) и (вход 3)\""},
        {L"(лампа 1) и (вход 3)", nullptr, "Синтаксическая ошибка в формуле: \"(лампа 1) и (вход 3)\""},
        {L"(р1) и (вход 3)", "Синтаксическая ошибка в формуле: \"(р1) и (вход 3)\"",
         "Синтаксическая ошибка в формуле: \"(р1) и (вход 3)\""},
    };
    for (auto const& b : formulas) {
        EXPECT_EQ(formula_error(vtm, b.text, formula_type_definition::c), b.vtm_error ? b.vtm_error : "no error")
            << platform::sys::wide_to_utf8(b.text);
        EXPECT_EQ(formula_error(vt, b.text, formula_type_definition::c), b.vt_error ? b.vt_error : "no error")
            << platform::sys::wide_to_utf8(b.text);
    }
    // The first bracket and its operator are read, so the quotation starts at the first "x"; it is
    // cut to 100 characters, of the 150 that remain.
    std::wstring const long_text = L"(вход 1) и " + std::wstring(150, L'x');
    EXPECT_EQ(formula_error(vt, long_text, formula_type_definition::c),
              "Синтаксическая ошибка в формуле: \"" + platform::sys::wide_to_utf8(std::wstring(100, L'x')) + "\"");
}

TEST(korda42vt_outputs, validation)
{
    korda42vt d;
    output o = d.outs()[0][0];
    // The setter accepts a number out of range; it is validation that reports it.
    o.set_butt(5);
    o.set_type(out_type(out_type_definition::discrete));
    o.set_algo(true, 0);
    out_algo a = algorithm(d, L"алг 12(сет 1 или сет 2); алг 13(вход 1 или вход 2); алг 24(вход 1 или вход 2)", 24);
    // Parsed with 24 blocks and then shortened, the algorithm still holds blocks 13 and 24 beyond
    // its count. Validation gives one record per operand, hence each block twice, and none for
    // block 12, the last one that exists.
    a.resize(12);
    o.set_alg(a, 0);
    d.outs()[0][0] = o;
    std::vector<std::string> got;
    // Filtering by message keeps the expectation independent of other records the document may
    // give.
    for (auto const& r : records(d))
        if (r.find("не существует") != std::string::npos || r.find("табло") != std::string::npos)
            got.push_back(r);
    EXPECT_EQ(got,
              (std::vector<std::string>{"1 0 Номер внешнего табло должен быть в диапазоне от 1 до 4",
                                        "1 4 Алгоблок Алг 13: не существует", "1 4 Алгоблок Алг 13: не существует",
                                        "1 4 Алгоблок Алг 24: не существует", "1 4 Алгоблок Алг 24: не существует"}));
}

// A formula term the output record has no bit for (an analog input without a set point, a contact
// input with one) is refused by validation: written, it would be dropped and fail the verify.
TEST(korda42vt_outputs, formula_terms_the_record_cannot_hold)
{
    struct term_case {
        bool vt;
        wchar_t const* text;
        char const* error; // nullptr: none
    };
    // An analog input has a bit for each set point and none for the bare channel; a contact input
    // has a single bit and none for a set point. In the second case input 02 high fits and input
    // 21 low does not, so one record is expected, naming bracket 2.
    term_case const cases[] = {
        {true, L"(вход 01) или (0)", "1 1 Скобка 1: канал Вход 01 без уставки не может храниться в контроллере"},
        {false, L"(0) или (вход 02 вп и вход 21 нп)",
         "1 1 Скобка 2: канал Вход 21 с уставкой не может храниться в контроллере"},
        {true, L"(вход 01 нп и вход 02 вп) или (0)", nullptr},
        {false, L"(вход 21) или (0)", nullptr},
    };
    check_on_new_documents(cases, [](auto d, term_case const& c) {
        SCOPED_TRACE(platform::sys::wide_to_utf8(c.text));
        for (unsigned i : {0u, 1u})
            d.inps()[0][i].set_enabled(true);
        // Input 1 gets the low limit and input 2 the high one, matching the set points the texts
        // use. The cast to a reference throws if the first own board's inputs are not scaled ones.
        dynamic_cast<scaled_input&>(d.inps()[0][0]).set_lim(limit_definition::L, ::kit::limit(true, 1.f));
        dynamic_cast<scaled_input&>(d.inps()[0][1]).set_lim(limit_definition::H, ::kit::limit(true, 2.f));
        // Input 21 is position 8 of board 1, as 12 + 8 is channel 20. The size check is needed
        // because board 1 may have fewer inputs on one of the types.
        if (d.inps()[1].size() > 8)
            d.inps()[1][8].set_enabled(true);
        output o = d.outs()[0][0];
        o.set_fml(formula(d, c.text), 0);
        d.outs()[0][0] = o;
        std::vector<std::string> got;
        for (auto const& r : records(d))
            if (r.find("храниться") != std::string::npos)
                got.push_back(r);
        EXPECT_EQ(got, c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{});
    });
}

} // namespace outputs_test
} // namespace k42vt_test
