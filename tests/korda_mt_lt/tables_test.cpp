// The records of korda_mt_lt against the controller's layouts: the module's rows, the pneumatic
// board and its analog bytes, the general block without the regulator setup, the token table,
// the output formula's input bits, the scheme records with valve icons and pictures, and the
// validation texts and causes the model gives.
#include "helpers.hpp"

#include "kit/exchange_checks.hpp"

#include "model/calc_formula.hpp"
#include "model/channel.hpp"
#include "model/mimic_geometry.hpp"
#include "platform/sys/utf8.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace kmtlt_test {
namespace tables_test {

using test_doubles::error_of;

namespace {

// Walks the half-open range of the table and keeps its order, so a comparison fails on a row
// added, dropped or moved.
template <class X>
std::vector<std::wstring> tags()
{
    std::vector<std::wstring> t;
    auto const rows = tagged_enum<X>::table();
    for (auto p = rows.first; p != rows.second; ++p)
        t.push_back(p->record.tag);
    return t;
}

using strings = std::vector<std::wstring>;

// Text, cause and type are copied, but source points into the validated device and is meaningful
// while that device lives.
struct found {
    std::wstring text;
    int cause;
    unit::validator::record::type_t type;
    unit const* source;
};

// The validator is local, so its records are copied out before it goes. An empty result means that
// validation had nothing to say.
std::vector<found> records_of(korda_mt_lt const& d)
{
    unit::validator v(d);
    d.validate(v);
    std::vector<found> all;
    for (auto const& r : v)
        all.push_back({r.descr(), r.cause(), r.type(), r.source()});
    return all;
}

// Matches the whole text and gives the first hit, or null. The pointer leads into the vector
// passed in, so that vector must outlive it and stay unchanged.
found const* find(std::vector<found> const& all, std::wstring const& text)
{
    auto it = std::find_if(all.begin(), all.end(), [&](found const& f) { return f.text == text; });
    return it == all.end() ? nullptr : &*it;
}

// Gives a copy, so later writes to the controller do not show in it. The range addr to addr + n
// must lie inside the memory image.
bytes at_addr(memory_controller const& ctl, unsigned addr, unsigned n)
{
    return bytes(ctl.mem.begin() + addr, ctl.mem.begin() + addr + n);
}

// Refers to the device's own input, so edits through it change d. Index i must be below the size
// of board 0, which is 4 by default.
analog_input& analog(korda_mt_lt& d, unsigned i)
{
    return *dynamic_cast<analog_input*>(d.inps()[0][i]);
}

} // namespace

TEST(korda_mt_lt_tables, rows_of_the_module)
{
    EXPECT_EQ(tags<analog_input_definition>(), (strings{L"tp", L"tr3", L"tr4", L"cur", L"pn", L"vlt", L"dsc"}));
    EXPECT_EQ(tags<input_module_definition>(), (strings{L"D", L"PN46_4", L"0"}));
    EXPECT_EQ(tagged_enum<input_module_definition>(input_module_definition::PN46_4).title(), L"4 пневмовхода");
    EXPECT_EQ(tags<calc_type_definition>(), (strings{L"fml", L"tbl", L"hand"}));
    EXPECT_EQ(tags<out_type_definition>(), (strings{L"signal"}));
    EXPECT_EQ(tags<msch_element_definition>(),
              (strings{L"none", L"value", L"icon", L"banner", L"bar", L"gauge", L"stream", L"trend", L"status",
                       L"complex_bar", L"button", L"chan_param"}));
    EXPECT_EQ(tags<msch_button_move_mode_definition>(), (strings{L"mnemo", L"trend"}));
    EXPECT_EQ(tags<pn_calibr_definition>(), (strings{L"p20_100"}));
    EXPECT_EQ(tagged_enum<pn_calibr_definition>().title(), L"20-100 кПа");
}

TEST(korda_mt_lt_tables, the_pneumatic_board_and_the_buttons)
{
    korda_mt_lt d;
    ASSERT_EQ(d.inps().size(), 2u);
    ASSERT_EQ(d.inps()[0].size(), 4u);
    ASSERT_EQ(d.inps()[1].size(), 2u);
    for (unsigned i = 0; i < 4; ++i) {
        analog_input const& a = analog(d, i);
        EXPECT_EQ(a.type().value(), analog_input_definition::pn);
        EXPECT_FALSE(a.is_uni());
        EXPECT_EQ(a.meas(), L"Па");
        EXPECT_EQ(a.name(), L"Вход I0" + std::to_wstring(i + 1));
        EXPECT_EQ(channel(*d.inps()[0][i]).number(), int(i));
    }
    EXPECT_EQ(d.inps()[0][0]->descr(false), L"Вход I01 ПН");
    EXPECT_EQ(d.inps()[1][0]->descr(false), L"Вход Ф01 ");
    EXPECT_EQ(d.inps()[1][1]->name(), L"Вход Ф02");

    // Board 0: the inputs go, the buttons stay.
    modif m = d.mod();
    // The change takes effect at set_mod, after which board 0 has no inputs left. Pointers to its
    // inputs taken earlier must not be used past this point.
    m.set_int_inps(0, 0);
    d.set_mod(m);
    EXPECT_EQ(d.inps()[0].size(), 0u);
    EXPECT_EQ(d.inps()[1].size(), 2u);
    EXPECT_FALSE(channel(0).is_exists(d));

    // The block: records 0-3 of 88 bytes, 4-7 zero; the buttons' 2 of 46.
    korda_mt_lt r = rich_config();
    memory_controller ctl;
    r.write(ctl);
    // Eight places of 88 bytes make 704, although the board fills four of them.
    bytes const block = at_addr(ctl, 92, 704);
    EXPECT_TRUE(std::all_of(block.begin() + 4 * 88, block.end(), [](byte_t b) { return b == 0; }));
    bytes const p1(block.begin(), block.begin() + 88);
    // The coefficients are stored with 99 added: -12 becomes 87 and 40 becomes 139.
    EXPECT_EQ(p1[80], 99 - 12) << "m + 99";
    EXPECT_EQ(p1[81], 99 + 40) << "n + 99";
    // A universal input keeps its type in the high four bits of this byte and would hold 4 there
    // for the pneumatic type.
    EXPECT_EQ(p1[82], 0) << "a pneumatic input keeps no calibration, nor its type";
    bytes const p4(block.begin() + 3 * 88, block.begin() + 4 * 88);
    EXPECT_EQ(p4[83] & 1, 1) << "square root";
    EXPECT_EQ(p4[84], 5) << "filter";
    // Button records start at 1500 and take 46 bytes, so the second is at 1546. It cannot be
    // blank, because rich_config enables it and gives it a text.
    EXPECT_NE(at_addr(ctl, 1500 + 46, 46), bytes(46, 0)) << "button 2";
}

TEST(korda_mt_lt_tables, analog_bytes_by_type_and_coefficient)
{
    korda_mt_lt d;
    using A = analog_input_definition;
    // The type codes of a universal input, with the calibration nibble of the types that have one.
    struct {
        // Byte 82 holds the type code in its high four bits and the calibration in its low four:
        // tr3 with calibration 2 gives 0x12, and vlt with 1 gives 0x51.
        A::value_type type;
        unsigned code;
        unsigned calibr;
    } const types[] = {{A::tp, 0, 3}, {A::tr3, 1, 2}, {A::tr4, 2, 4}, {A::cur, 3, 1},
                       {A::pn, 4, 0}, {A::vlt, 5, 1}, {A::dsc, 6, 0}};
    for (auto const& t : types) {
        analog_input in(analog_type(t.type), true);
        switch (t.type) {
        case A::tp: in.set_tp_calibr(tp_calibr_definition::value_type(3)); break;
        case A::tr3: in.set_tr3_calibr(tr_calibr_definition::value_type(2)); break;
        case A::tr4: in.set_tr4_calibr(tr_calibr_definition::value_type(4)); break;
        case A::cur: in.set_curr_calibr(curr_calibr_definition::value_type(1)); break;
        case A::vlt: in.set_volt_calibr(volt_calibr_definition::v0_1); break;
        default: break;
        }
        // Starts zeroed, so the types without a calibration must leave the low four bits at 0.
        std::array<byte_t, 88> r{};
        in.pack(r.data(), 88);
        EXPECT_EQ(r[82] >> 4, t.code) << t.code;
        EXPECT_EQ(r[82] & 15, t.calibr) << t.code;
        // Starts as tp, so for the other six types a match proves that unpack took the type from
        // the record.
        analog_input back(analog_type(A::tp), true);
        back.unpack(r.data(), 88);
        EXPECT_EQ(back.type().value(), t.type) << t.code;
    }
    EXPECT_EQ(analog_input(analog_type(A::pn), true).meas(), L"Па");
    EXPECT_EQ(analog_input(analog_type(A::tp), true).meas(), L"°С");

    // pack limits the value to -99..99 and adds 99: -120 becomes -99 and is stored as 0, while 150
    // becomes 99 and is stored as 198. What is read back is therefore the limited value, not the
    // one set.
    struct {
        int m;
        byte_t stored;
        int back;
    } const coeffs[] = {{-120, 0, -99}, {-99, 0, -99}, {0, 99, 0}, {99, 198, 99}, {150, 198, 99}};
    for (auto const& c : coeffs) {
        analog_input in(analog_type(A::pn), false);
        in.set_m(c.m);
        in.set_n(c.m);
        std::array<byte_t, 88> r{};
        in.pack(r.data(), 88);
        EXPECT_EQ(r[80], c.stored) << c.m;
        EXPECT_EQ(r[81], c.stored) << c.m;
        analog_input back(analog_type(A::pn), false);
        back.unpack(r.data(), 88);
        EXPECT_EQ(back.m(), c.back) << c.m;
        EXPECT_EQ(back.n(), c.back) << c.m;
    }
}

TEST(korda_mt_lt_tables, the_general_block_carries_no_regulator_setup)
{
    // Both versions run with the setup on and off, since the length of the block differs between
    // them while the handling of the setup must not.
    for (auto const& ver : {korda_mt_lt_v1_0, korda_mt_lt_v1_1}) {
        for (bool on : {false, true}) {
            korda_mt_lt d = rich_config(ver);
            general g = d.gen();
            g.set_reg_setup(on);
            d.set_gen(g);
            memory_controller ctl;
            // The controller gets the document's modification, version included, before the write.
            ctl.mod = d.mod().raw();
            d.write(ctl);
            // The log entry pins both the address and the length: "write 8 56" for the first
            // version and "write 8 72" for the second.
            unsigned const size = ver == korda_mt_lt_v1_1 ? 72 : 56;
            EXPECT_NE(std::find(ctl.log.begin(), ctl.log.end(), "write 8 " + std::to_string(size)), ctl.log.end());
            // Bit 2 of this byte must stay clear for either value of on.
            EXPECT_EQ(ctl.mem[8 + 4] & 4, 0) << on;
            EXPECT_EQ(ctl.mem[8 + 9], 100) << "shift start";

            // The controller's bit is not read: the document keeps its own.
            ctl.mem[8 + 4] |= 4;
            // back starts with the opposite of on while the controller's bit is 1. With on true, a
            // read that took the bit would turn false into true; with on false, a read that
            // cleared the setting would show.
            korda_mt_lt back;
            general kept = back.gen();
            kept.set_reg_setup(!on);
            back.set_gen(kept);
            back.read(ctl);
            EXPECT_EQ(back.gen().is_reg_setup(), !on);
            EXPECT_NO_THROW(d.verify(ctl)) << "the regulator setup is not verified";

            // Saved, loaded and compared.
            korda_mt_lt loaded;
            // The saved document does carry the setup, unlike the controller's block, so it
            // survives saving and loading.
            load_document(loaded, document(d));
            EXPECT_EQ(loaded.gen().is_reg_setup(), on);
            // d and back hold opposite setups, so the two blocks must compare as different even
            // though the controller stores neither value.
            EXPECT_EQ(d.gen() == back.gen(), false);
        }
    }
    EXPECT_FALSE(korda_mt_lt().gen().is_reg_setup());
    // rich_config leaves the setup off, so the name is saved for the off state too.
    EXPECT_NE(document(rich_config()).find("reg_setup"), std::string::npos);
}

TEST(korda_mt_lt_tables, sixty_five_tokens_without_the_discrete_letter)
{
    calc_language const& mt = ::korda_mt_lt::pneumatic_calc_language();
    ASSERT_EQ(mt.tokens.size(), 65u);
    struct {
        wchar_t const* token;
        // A code is the token's place in the table, and -1 means that the table lacks it. The
        // digits run from 49 to 58, so digit n has code 49 + n.
        int code;
    } const codes[] = {{L"OVR", 0}, {L"SW1", 15}, {L"EXP", 16}, {L"CYR", 20}, {L"REG", 30}, {L"PSL", 41},
                       {L"(", 42},  {L",", 48},   {L"0", 49},   {L"9", 58},   {L"I", 59},   {L"Ф", 60},
                       {L"P", 61},  {L"B", 62},   {L"W", 63},   {L".", 64},   {L"Д", -1},   {L"Ш", -1}};
    for (auto const& c : codes)
        EXPECT_EQ(formula_token_index(c.token, mt), c.code) << c.token;
    EXPECT_EQ(pack_formula(L"I1+Ф2", mt), (std::vector<std::uint8_t>{59, 50, 44, 60, 51}));
    // Small letters pack to the same codes as capitals: p gives 61, w 63 and b 62.
    EXPECT_EQ(pack_formula(L"p1*w2-b4", mt), (std::vector<std::uint8_t>{61, 50, 46, 63, 51, 45, 62, 53}));
    std::uint8_t const packed[] = {61, 64, 62, 63};
    // Shown with the decimal comma.
    EXPECT_EQ(unpack_formula(packed, 4, mt), L"P,BW");
    // The two languages are compared by the number of their functions.
    EXPECT_EQ(mt.functions.size(), small_calc_language().functions.size());

    // The record of a formula channel carries these codes.
    korda_mt_lt d = rich_config();
    memory_controller ctl;
    d.write(ctl);
    // The codes may stand anywhere in this range; their position is not pinned.
    bytes const rec = at_addr(ctl, 4808, 576);
    bytes const expected{59, 50, 44, 60, 51};
    EXPECT_NE(std::search(rec.begin(), rec.end(), expected.begin(), expected.end()), rec.end());
}

TEST(korda_mt_lt_tables, output_formula_bits_over_the_two_boards)
{
    korda_mt_lt d = rich_config();
    memory_controller ctl;
    d.write(ctl);
    bytes const rec = at_addr(ctl, 1960, 316);
    // Eight bits per channel follow byte 35, lowest bit first. Button 2 is channel 9, so its state
    // is bit 9 * 8 = 72, found as bit 0 of byte 44.
    auto bit = [&](unsigned j) { return (rec[35 + j / 8] >> (j % 8)) & 1; };
    // Input 1's set point H and button 2's state (bit 72).
    std::vector<unsigned> ones;
    // Scans all 560 bits, so a stray bit for another channel fails as well as a missing one.
    for (unsigned j = 0; j < 8 * 70; ++j)
        if (bit(j))
            ones.push_back(j);
    EXPECT_EQ(ones, (std::vector<unsigned>{unsigned(limit_definition::H), 72}));
    // Bit 2 of byte 17 tells an algorithm (1) from a formula (0), and bit 5 says whether the
    // output is enabled.
    EXPECT_EQ((rec[17] >> 2) & 1, 0) << "driven by its formula";
    EXPECT_EQ((rec[17] >> 5) & 1, 1) << "enabled";

    // Output 8 by its algorithm: 40 blocks read back, its formula kept in the document.
    bytes const ar = at_addr(ctl, 1960 + 7 * 316, 316);
    EXPECT_EQ((ar[17] >> 2) & 1, 1);
    // Arguments are 16-bit numbers, low byte first, holding the channel plus one. The first output
    // is channel 38 and so reads 39.
    EXPECT_EQ(ar[35 + 1] | ar[35 + 2] << 8, 1) << "Вход I01 as channel + 1";
    EXPECT_EQ(ar[35 + 4] | ar[35 + 5] << 8, 39) << "Выход W01";
    korda_mt_lt back;
    back.read(ctl);
    EXPECT_EQ(back.outs()[7].alg(0).size(), 40u);
    EXPECT_EQ(back.outs()[0].fml(0), d.outs()[0].fml(0));
}

TEST(korda_mt_lt_tables, schemes_valves_and_pictures)
{
    // Valves on outputs in each direction: the record exchanges the size for right and left only,
    // and the read gives back the size written.
    korda_mt_lt d = rich_config();
    msch const& valves = d.mschs()[1];
    struct {
        unsigned w, h;
    } const sizes[] = {{27, 37}, {27, 38}, {27, 38}, {27, 37}};
    memory_controller ctl;
    d.write(ctl);
    // A scheme record is an 18-byte head and 50 elements of 196 bytes, 9818 in all; the second
    // scheme starts right after the first.
    unsigned const scheme1 = 7600 + 9818;
    for (unsigned k = 0; k < 4; ++k) {
        EXPECT_EQ(valves[k].width(), sizes[k].w) << k;
        EXPECT_EQ(valves[k].height(), sizes[k].h) << k;
        bytes const r = at_addr(ctl, scheme1 + 18 + 196 * k, 196);
        // Valve 1 is 27 by 38 in the model but 38 by 27 in the record. A read that did not
        // exchange the sizes back would fail the comparisons with back below.
        bool const turned = k == 1 || k == 3;
        EXPECT_EQ(r[12] | r[13] << 8, turned ? sizes[k].h : sizes[k].w) << k;
        EXPECT_EQ(r[14] | r[15] << 8, turned ? sizes[k].w : sizes[k].h) << k;
        EXPECT_EQ(r[2], 2) << "icon";
        EXPECT_EQ((r[4] >> 2) & 3, k) << "direction";
        EXPECT_EQ(r[4] & 1, 1) << "large";
    }
    EXPECT_EQ(valves[4].width(), 33u) << "a small pump on an output";
    korda_mt_lt back;
    back.read(ctl);
    ASSERT_EQ(back.mschs().size(), 2u);
    for (unsigned k = 0; k < 4; ++k) {
        EXPECT_EQ(back.mschs()[1][k].width(), sizes[k].w) << k;
        EXPECT_EQ(back.mschs()[1][k].height(), sizes[k].h) << k;
    }
    // Goes element by element first, so that a failure names the scheme and element; the
    // comparison of the whole lists follows.
    for (unsigned i = 0; i < 2; ++i)
        for (unsigned k = 0; k < d.mschs()[i].size(); ++k)
            EXPECT_TRUE(d.mschs()[i][k] == back.mschs()[i][k]) << i << " " << k;
    EXPECT_TRUE(d.mschs() == back.mschs());

    // The scheme record: the name blank-padded, the colour in RGB565.
    bytes const head = at_addr(ctl, 7600, 18);
    // 0xAC gives 21 in five bits and 43 in six, so the grey is stored as 0xAD75, low byte first.
    EXPECT_EQ(head[16] | head[17] << 8, (0xAC >> 3) | (0xAC >> 2) << 5 | (0xAC >> 3) << 11);
    EXPECT_EQ(head[15], ' ');
    EXPECT_EQ(ctl.mem[15], 2);

    // Double mode with one scheme: records 0 and 2 hold it, record 1 stays zero.
    korda_mt_lt big = rich_config();
    general g = big.gen();
    g.set_double_msch(true);
    big.set_gen(g);
    big.mschs().resize(1);
    msch& s = big.mschs()[0];
    // Drops the elements but keeps the scheme itself, so the hundred added below are numbered from
    // 1.
    s.resize(0);
    // A grid of ten by ten on the four inputs. A hundred elements fill exactly two records of 50.
    for (unsigned k = 0; k < 100; ++k) {
        msch_element e;
        e.set_type(msch_element_definition::value);
        e.set_chan(k % 4);
        e.set_left(int(k % 10) * 20);
        e.set_top(int(k / 10) * 30);
        s.push_back(e);
    }
    s.set_back(bytes(10, 0xAB));
    memory_controller c2;
    big.write(c2);
    // One write covers three records, the blank one between the two halves included.
    EXPECT_NE(std::find(c2.log.begin(), c2.log.end(), "write 7600 " + std::to_string(3 * 9818)), c2.log.end());
    bytes const second = at_addr(c2, 7600 + 9818, 9818);
    EXPECT_TRUE(std::all_of(second.begin(), second.end(), [](byte_t b) { return b == 0; }));
    // Elements 1 to 50 go to record 0, so the 51st comes first in record 2. The offset 18 skips
    // the head, and byte 2 of an element is its kind, 1 for a value.
    EXPECT_EQ(c2.mem[7600 + 2 * 9818 + 18 + 2], 1) << "element 51 in record 2";
    // The 16 bytes ahead of the pictures begin with the size of the first, low byte first; the
    // picture data starts at 0x30010.
    EXPECT_EQ(at_addr(c2, 0x30000, 16), (bytes{10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(c2.mem[0x30010], 0xAB);
    korda_mt_lt big_back;
    big_back.set_gen(g);
    big_back.read(c2);
    EXPECT_TRUE(big_back.mschs() == big.mschs());

    // No schemes: the count alone.
    korda_mt_lt none;
    memory_controller c3;
    none.write(c3);
    EXPECT_EQ(c3.mem[15], 0);
    // The log writes addresses in decimal, and 196608 is 0x30000, where the picture sizes start.
    // Matching the beginning of the entry covers a write of any length.
    EXPECT_TRUE(std::none_of(c3.log.begin(), c3.log.end(), [](std::string const& l) {
        return l.rfind("write 7600", 0) == 0 || l.rfind("write 196608", 0) == 0;
    }));
}

TEST(korda_mt_lt_tables, validation_texts_and_causes)
{
    using R = unit::validator::record;
    korda_mt_lt d = rich_config();
    // With nothing reported at the start, the records found later come from the edits below.
    EXPECT_TRUE(records_of(d).empty());

    analog(d, 0).set_m(120);
    analog(d, 0).set_filter(30);
    d.outs()[1].set_butt(3);
    // P2 is the table channel of rich_config, which a formula may not use.
    d.calcs()[0].set_formula(calc_formula(L"P2+1"));
    // Button 2 is used by the formula of output 1 and by the bar added below, so this one edit
    // brings two warnings.
    d.inps()[1][1]->set_enabled(false);
    d.calcs()[2].set_enabled(false);
    msch& s = d.mschs()[0];
    msch_element bar;
    bar.set_type(msch_element_definition::bar);
    bar.set_chan(9);
    // Lands on element 1, which also stands at 4, 4. The overlap is reported once from either
    // side, which makes two records.
    bar.set_left(4);
    bar.set_top(4);
    s.push_back(bar);
    msch_element trend;
    trend.set_type(msch_element_definition::trend);
    // These slots hold the channel plus one: 33 is channel 32, the third calculated channel, and
    // the zeros leave slots empty. The chan of the bar above is the plain number.
    trend.tr().chans = {33, 0, 0, 0};
    trend.set_left(200);
    trend.set_top(400);
    s.push_back(trend);

    struct {
        wchar_t const* text;
        // For a warning about one element the cause is its number in the scheme, 6 or 7 here; an
        // overlap has cause 0.
        int cause;
        R::type_t type;
        unit const* source;
    } const cases[] = {
        {L"Поправочный коэффициент m должен быть в диапазоне [-99 .. +99]", 12, R::error, d.inps()[0][0]},
        {L"Время фильтрации должно быть в диапазоне [1 .. 25]", 14, R::error, d.inps()[0][0]},
        {L"Значение поля \"Номер внешнего табло\" должно быть 1 или 2", 1, R::error, &d.outs()[1]},
        {L"Расчетный канал Р2 должен быть не табличным", 0, R::error, &d.calcs()[0]},
        {L"Формула срабатывания: Вход Ф02 неактивен", 2, R::warning, &d.outs()[0]},
        {L"У элемента Барграф 6 Вход Ф02 неактивен", 6, R::warning, &s},
        {L"У элемента Тренд 7 Расчетный канал Р3 неактивен", 7, R::warning, &s},
        {L"Значение 1 и Барграф 6 пересекаются", 0, R::warning, &s},
        {L"Барграф 6 и Значение 1 пересекаются", 0, R::warning, &s},
    };
    std::vector<found> const all = records_of(d);
    // Equal counts together with a hit for each distinct text leave no room for an unexpected
    // record.
    EXPECT_EQ(all.size(), std::size(cases));
    for (auto const& c : cases) {
        found const* f = find(all, c.text);
        std::string listed;
        for (auto const& r : all)
            listed += platform::sys::wide_to_utf8(r.text) + " / " + std::to_string(r.cause) + "\n";
        // Must be an ASSERT: it leaves the test when f is null, before the lines below read
        // through it. The list shows what validation did say.
        ASSERT_TRUE(f) << platform::sys::wide_to_utf8(c.text) << " missing among\n" << listed;
        EXPECT_EQ(f->cause, c.cause) << platform::sys::wide_to_utf8(c.text);
        EXPECT_EQ(f->type, c.type) << platform::sys::wide_to_utf8(c.text);
        EXPECT_EQ(f->source, c.source) << platform::sys::wide_to_utf8(c.text);
    }
}

TEST(korda_mt_lt_tables, icons_on_numbers_that_name_no_input_have_no_size)
{
    // The pneumatic board has inputs 0-3, the buttons 8 and 9; there is no discrete board.
    korda_mt_lt d;
    struct {
        // The sensor icon is 17 by 17 on a number that names an input and 0 by 0 otherwise. The
        // cases sit at the edges: 3 and 4 around the end of board 0, 9 and 10 around the end of
        // the buttons, and 29 just before the calculated channels.
        unsigned chan, w, h;
    } const cases[] = {{0, 17, 17}, {3, 17, 17}, {4, 0, 0}, {8, 17, 17}, {9, 17, 17}, {10, 0, 0}, {29, 0, 0}};
    for (auto const& c : cases) {
        msch_element e;
        e.set_type(msch_element_definition::icon);
        e.set_chan(c.chan);
        e.set_icon(msch_icon_definition::sensor);
        // The element belongs to no scheme; the device serves to look up its channel.
        fit_element(d, e);
        EXPECT_EQ(e.width(), c.w) << c.chan;
        EXPECT_EQ(e.height(), c.h) << c.chan;
    }
}

TEST(korda_mt_lt_tables, pictures_fill_their_budget_to_the_last_byte)
{
    // 0x50000 bytes in all: taken, valid and written; one byte more is refused where it is added.
    korda_mt_lt d;
    d.mschs().resize(2);
    d.mschs()[0].set_back(bytes(0x30000, 1));
    // The limit covers both pictures together: 0x30000 for the first leaves exactly 0x20000 for
    // this one.
    d.mschs()[1].set_back(bytes(0x50000 - 0x30000, 2));
    std::vector<found> const all = records_of(d);
    // Looks for the picture text alone, so other records would not fail here.
    EXPECT_TRUE(std::none_of(all.begin(), all.end(),
                             [](found const& f) { return f.text.find(L"фоновых изображений") != std::wstring::npos; }));
    memory_controller ctl;
    EXPECT_NO_THROW(d.write(ctl));
    // Two sizes of four bytes, low byte first: 0x30000 and 0x20000.
    EXPECT_EQ(at_addr(ctl, 0x30000, 8), (bytes{0, 0, 3, 0, 0, 0, 2, 0}));
    // The pictures lie back to back, so the last byte of the budget must be the 2 that fills the
    // second.
    EXPECT_EQ(ctl.mem[0x30010 + 0x50000 - 1], 2);
    // set_back itself refuses the picture, and the message gives the excess over the common limit,
    // here 1 byte.
    EXPECT_EQ(error_of([&] { d.mschs()[1].set_back(bytes(0x50000 - 0x30000 + 1, 2)); }),
              "Размер фонового изображения мнемосхемы превышен (слишком большое разрешение или количество цветов) на 1 "
              "байт.");
    // The refused call leaves the earlier picture in place.
    EXPECT_EQ(d.mschs()[1].back().size(), 0x50000u - 0x30000u);
}

} // namespace tables_test
} // namespace kmtlt_test
