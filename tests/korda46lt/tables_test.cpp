// The records of korda46lt against the controller's layouts: analog type codes, the output
// record with its one formula or 40-block algorithm, the general block's sound channel, the
// scheme records normal and large with the picture table, element kinds and block channels;
// documents of another module's kinds.
#include "helpers.hpp"

#include "model/channel.hpp"
#include "model/mimic_geometry.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace k46lt_test {
namespace tables_test {

namespace {

// Walks the half-open range that table() returns and keeps the rows' order, so a comparison with
// an expected list fails on a moved row as well as on a missing one.
template <class X>
std::vector<std::wstring> tags()
{
    std::vector<std::wstring> t;
    auto const rows = tagged_enum<X>::table();
    for (auto p = rows.first; p != rows.second; ++p)
        t.push_back(p->record.tag);
    return t;
}

// Changes direct children already named key and adds none: if the key is absent the node stays as
// it was. Tests save a valid unit first and then alter its type here, so the type is the one thing
// wrong with the node.
void set_child(s11n::storage& node, wchar_t const* key, std::wstring const& value)
{
    for (auto& c : node)
        if (c.name() == key)
            c.set_value(value);
}

using strings = std::vector<std::wstring>;

// Gives the messages in the order validation recorded them, without their sources. A test that
// must know which unit a message belongs to walks the validator itself.
strings records_of(korda46lt const& d)
{
    unit::validator v(d);
    d.validate(v);
    strings texts;
    for (auto const& r : v)
        texts.push_back(r.descr());
    return texts;
}

// Compares the whole text, so a message with another channel number in it does not count as found.
bool has(strings const& s, std::wstring const& text)
{
    return std::find(s.begin(), s.end(), text) != s.end();
}

// The bytes written at addr.
bytes at_addr(memory_controller const& ctl, unsigned addr, unsigned n)
{
    // The range addr to addr + n must lie inside the controller's memory; nothing here checks it.
    return bytes(ctl.mem.begin() + addr, ctl.mem.begin() + addr + n);
}

} // namespace

TEST(korda46lt_tables, rows_of_the_module)
{
    EXPECT_EQ(tags<analog_input_definition>(), (strings{L"tp", L"tr3", L"tr4", L"cur", L"vlt", L"dsc"}));
    EXPECT_EQ(tags<calc_type_definition>(), (strings{L"fml", L"tbl", L"hand"}));
    EXPECT_EQ(tags<out_type_definition>(), (strings{L"signal"}));
    EXPECT_EQ(tags<msch_element_definition>(),
              (strings{L"none", L"value", L"icon", L"banner", L"bar", L"gauge", L"stream", L"trend", L"status",
                       L"complex_bar", L"button", L"chan_param"}));
    EXPECT_EQ(tags<msch_button_move_mode_definition>(), (strings{L"mnemo", L"trend"}));
    EXPECT_EQ(tags<input_module_definition>(), (strings{L"D", L"UB46_4", L"UB46_8", L"0"}));
}

TEST(korda46lt_tables, documents_of_another_module_s_kinds_do_not_load)
{
    korda46lt d = rich_config();
    // Each tag is absent from the table of its unit's kinds: calculated channels know fml, tbl and
    // hand, outputs know signal, and analog inputs have neither pn nor namur.
    struct {
        unit* u;
        wchar_t const* tag;
    } const cases[] = {
        {&d.calcs()[0], L"task"}, {&d.outs()[0], L"discrete"}, {d.inps()[0][0], L"pn"}, {d.inps()[0][0], L"namur"}};
    for (auto const& c : cases) {
        s11n::storage node(nullptr, L"unit");
        c.u->save(node);
        set_child(node, L"type", c.tag);
        EXPECT_THROW(c.u->load(node), unit::load_error) << c.tag;
    }
    // The same check for scheme elements, which are saved and loaded on their own, without a
    // document around them.
    for (wchar_t const* kind : {L"control", L"cyclestage", L"command"}) {
        msch_element e;
        s11n::storage node(nullptr, L"element");
        e.save(node);
        set_child(node, L"type", kind);
        EXPECT_THROW(e.load(node), unit::load_error) << kind;
    }
}

TEST(korda46lt_tables, analog_types_by_their_codes)
{
    korda46lt d = at(korda46lt_v1_2);
    using A = analog_input_definition;
    // The position in this array is the code expected in the record, so the order is part of the
    // test: A::cur at index 3 must be written as 3.
    A::value_type const types[] = {A::tp, A::tr3, A::tr4, A::cur, A::vlt, A::dsc};
    for (unsigned code = 0; code < 6; ++code) {
        // Six codes go round the first four inputs, so codes 4 and 5 reuse inputs 0 and 1. The
        // cast is dereferenced unchecked and needs analog inputs there.
        auto& in = *dynamic_cast<analog_input*>(d.inps()[0][code % 4]);
        in.set_type(types[code]);
        in.set_enabled(true);
        memory_controller ctl;
        // The modification is held beside the memory image and is set from the document before the
        // write.
        ctl.mod = d.mod().raw();
        d.write(ctl);
        // Input records are 88 bytes long from address 92, with the type in the high four bits of
        // byte 82. Code 5 lands on input 1: 92 + 88 + 82 = 262, and that byte shifted right by
        // four gives 5.
        EXPECT_EQ(ctl.mem[92 + 88 * (code % 4) + 82] >> 4, code) << code;
        korda46lt back;
        back.read(ctl);
        EXPECT_EQ(dynamic_cast<analog_input const*>(back.inps()[0][code % 4])->type().value(), types[code]) << code;
    }
}

TEST(korda46lt_tables, output_records_with_one_formula_or_forty_blocks)
{
    korda46lt d = at(korda46lt_v1_2);
    // The formula below names a discrete input, so the modification is given them before the text
    // is parsed.
    modif m = d.mod();
    m.set_discr_inps(true);
    d.set_mod(m);
    auto& o = d.outs()[0];
    o.set_enabled(true);
    // Network channel 1 (id 46), output 8 (id 45), external channel 4 (id 37, analog, set point H),
    // calculated channel 1 (id 30, set point LL), discrete input 1 (id 10).
    out_formula f;
    f.set_type(formula_type_definition::b);
    f.set_str(L"(Сетевой 1 или не Выход w8 или Внешний канал В04 h или Расчет Р1 ll или Вход д1)");
    o.set_fml(f, 0);
    auto& a = d.outs()[1];
    a.set_enabled(true);
    a.set_algo(true, 0);
    out_algo alg;
    // The text fills blocks 1 and 3 and leaves block 2 empty. An operand may name a block past
    // this size, as "Алг 40" does.
    alg.resize(3);
    alg.set_str(L"Алг 1(Сетевой 2 или Алг 40); Алг 3(Выход w1 и не Вход i2)");
    a.set_alg(alg, 0);
    memory_controller ctl;
    ctl.mod = d.mod().raw();
    d.write(ctl);

    // Output records are 316 bytes long from address 1960, so the second output starts at 2276.
    bytes const rec = at_addr(ctl, 1960, 316);
    // Reads bit j of a mask that starts group_at bytes after byte 35, lowest bit first. Bit 223 of
    // the first mask is bit 7 of record byte 35 + 27 = 62.
    auto bit = [&](unsigned group_at, unsigned j) { return (rec[35 + group_at + j / 8] >> (j % 8)) & 1; };
    // The rows follow the operands of the formula. External and calculated channels have a bit for
    // each set point: В04 h is 184 + 3 * 8 + 4 = 212, while Р1 ll is the first bit of its group,
    // 152.
    struct {
        unsigned bit;
        bool negated;
    } const set[] = {{224, false}, {223, true}, {184 + 3 * 8 + 4, false}, {152 + 0, false}, {64 + 2 * 8, false}};
    // Counting the set bits over the full mask of 352 shows that no channel beyond the five
    // operands was marked; the loop after it shows that the five are the right ones.
    unsigned ones = 0;
    for (unsigned j = 0; j < 352; ++j)
        ones += bit(0, j);
    EXPECT_EQ(ones, 5u);
    for (auto const& s : set) {
        EXPECT_EQ(bit(0, s.bit), 1) << s.bit;
        // A second mask 70 bytes further on uses the same bit numbers for negation. Of the five
        // operands just output 8, bit 223, stands after "не".
        EXPECT_EQ(bit(70, s.bit), s.negated ? 1 : 0) << s.bit;
    }
    EXPECT_EQ((rec[17] >> 2) & 1, 0) << "the formula drives it";

    // The algorithm: 40 blocks of 7 bytes from byte 35, operands as channel + 1.
    bytes const ar = at_addr(ctl, 1960 + 316, 316);
    // Bit 2 of byte 17 chooses the drive: 0 for the formula, as in the first output, and 1 for the
    // algorithm.
    EXPECT_EQ((ar[17] >> 2) & 1, 1);
    // Operands are two bytes, low byte first; the shift binds tighter than the "or", so no
    // brackets are needed. Network channel 2 has id 47 and is stored as 48.
    EXPECT_EQ(ar[35 + 1] | ar[35 + 2] << 8, 48) << "Сетевой 2";
    EXPECT_EQ(ar[35 + 4] | ar[35 + 5] << 8, 214) << "Алг 40";
    // Block 3 begins at 35 + 2 * 7 = 49, with its operands at 50 and 53. Output 1 has id 38 and is
    // stored as 39.
    EXPECT_EQ(ar[35 + 14 + 1] | ar[35 + 14 + 2] << 8, 39) << "Выход w1";
    EXPECT_EQ(ar[35 + 14 + 4] | ar[35 + 14 + 5] << 8, 2) << "Вход i2";
    EXPECT_EQ(ar[35 + 14] >> 7, 1) << "operand 2 inverted";

    korda46lt back;
    back.read(ctl);
    EXPECT_EQ(back.outs()[0].fml(0), o.fml(0));
    // The record has room for 40 blocks and reading returns them all, though three were set. The
    // algorithms therefore differ in size, and block 3 is compared by itself.
    EXPECT_EQ(back.outs()[1].alg(0).size(), 40u);
    EXPECT_EQ(back.outs()[1].alg(0)[2], alg[2]);

    // One drive in documents.
    s11n::storage node(nullptr, L"output");
    o.save(node);
    // get_child throws when the child is absent, so the first line proves that the formula was
    // saved and the next two that no other drive was.
    EXPECT_NO_THROW(node.get_child(L"formula1"));
    EXPECT_THROW(node.get_child(L"formula2"), s11n::storage::no_child);
    EXPECT_THROW(node.get_child(L"invalid_formula"), s11n::storage::no_child);
}

TEST(korda46lt_tables, the_sound_channel_is_kept_as_its_output_number)
{
    // The setting holds the output's channel id plus one, which leaves 0 free for no output. The
    // record keeps the setting less 38: 41 becomes 3, and 0 stays 0.
    struct {
        unsigned held;
        std::uint8_t stored;
    } const cases[] = {{0, 0}, {39, 1}, {41, 3}, {46, 8}};
    for (auto const& c : cases) {
        korda46lt d = rich_config();
        general g = d.gen();
        g.set_sound_chan(c.held);
        d.set_gen(g);
        memory_controller ctl;
        ctl.mod = d.mod().raw();
        d.write(ctl);
        EXPECT_EQ(ctl.mem[8 + 13], c.stored) << c.held;
        korda46lt back;
        back.read(ctl);
        EXPECT_EQ(back.gen().sound_chan(), c.held);
        // Zero lies outside the range in the message and must still pass without it.
        EXPECT_FALSE(has(records_of(d), L"Значение поля \"Пьезоизлучаетель\" (" + std::to_wstring(c.held)
                                            + L") должно быть в диапазоне [39 .. 46]"));
    }
    // Any other channel has no output number: refused by validation.
    for (unsigned held : {30u, 38u, 47u, 120u}) {
        // 38 and 47 are the nearest values on either side of the accepted range.
        korda46lt d = rich_config();
        general g = d.gen();
        g.set_sound_chan(held);
        d.set_gen(g);
        EXPECT_TRUE(has(records_of(d), L"Значение поля \"Пьезоизлучаетель\" (" + std::to_wstring(held)
                                           + L") должно быть в диапазоне [39 .. 46]"))
            << held;
    }
    // An inverted output that duplicates the sounder.
    korda46lt d = rich_config();
    general g = d.gen();
    // 41 stands for output 3, which is index 2 in outs().
    g.set_sound_chan(41);
    d.set_gen(g);
    d.outs()[2].set_invers(true);
    EXPECT_TRUE(
        has(records_of(d), L"Для канала Выход W03, дублирующего пьезоизлучатель, установлен флаг \"Инверсия\""));

    // The sounder's output asks for no formula of its own; an output beside it still does.
    for (unsigned n : {1u, 2u}) {
        // Both outputs get the same state, enabled and driven by an empty formula, so the sounder
        // is what sets index 2 apart from index 1.
        output& o = d.outs()[n];
        o.set_enabled(true);
        o.set_algo(false, 0);
        o.set_fml(out_formula(), 0);
    }
    unit::validator v(d);
    d.validate(v);
    auto asks = [&](unsigned n) {
        // The source must match as well as the text, since both outputs could raise the same
        // message.
        return std::any_of(v.begin(), v.end(), [&](auto const& r) {
            return r.source() == &d.outs()[n] && r.descr() == L"Формула срабатывания: Формула не задана";
        });
    };
    EXPECT_FALSE(asks(2)) << "the sounder's output";
    EXPECT_TRUE(asks(1));
}

TEST(korda46lt_tables, schemes_normal_and_large)
{
    // Normal layout is four schemes of up to 50 elements, large is two of up to 100. Both passes
    // fill scheme 0 to its limit.
    for (bool large : {false, true}) {
        korda46lt d = rich_config(korda46lt_v1_1);
        general g = d.gen();
        g.set_double_msch(large);
        d.set_gen(g);
        unsigned const n = large ? 2 : 4;
        d.mschs().resize(n);
        EXPECT_EQ(d.mschs().size(), n);
        msch& s = d.mschs()[0];
        s.resize(0);
        for (unsigned k = 0; k < (large ? 100u : 50u); ++k) {
            msch_element e;
            e.set_type(msch_element_definition::value);
            e.set_chan(k % 8);
            // Places the elements on a grid ten wide, so no two share a position and a misplaced
            // one fails the comparison after reading. Element 57 gets left 140 and top 40.
            e.set_left(int(k % 10) * 20);
            e.set_top(int(k / 10) * 8);
            s.push_back(e);
        }
        // Only scheme 1 is given a picture here; its length of 10 is the second word expected in
        // the picture table.
        d.mschs()[1].set_back(bytes(10, 0xAB));
        memory_controller ctl;
        ctl.mod = d.mod().raw();
        d.write(ctl);
        // A large scheme takes two records, so both layouts fill four: 4 * 9818 = 39272 bytes,
        // expected in the log as a single write.
        unsigned const records = n + (large ? 2 : 0);
        std::string const block = "write " + std::to_string(0x1DA0) + " " + std::to_string(records * 9818);
        EXPECT_NE(std::find(ctl.log.begin(), ctl.log.end(), block), ctl.log.end()) << block;
        // The general block holds the number of schemes, 2 or 4, not the number of records.
        EXPECT_EQ(ctl.mem[15], n);
        // Element 50 of scheme 0 in the first slot of record 2.
        if (large) {
            // The second halves of large schemes follow the first halves, so record 2 continues
            // scheme 0. After its 18 bytes of heading, byte 2 of the element is the kind, 1 for a
            // value.
            EXPECT_EQ(ctl.mem[0x1DA0 + 2 * 9818 + 18 + 2], 1u);
        }
        // The picture table of four words; scheme 1's picture after scheme 0's (none).
        EXPECT_EQ(at_addr(ctl, 0x30000, 16), (bytes{0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        EXPECT_NE(std::find(ctl.log.begin(), ctl.log.end(), "write 196624 10"), ctl.log.end()) << "0x30010";
        EXPECT_EQ(ctl.mem[0x30010], 0xAB);
        // The controller does not keep the layout: the configuration read into tells it.
        korda46lt back;
        back.set_gen(g);
        back.read(ctl);
        // Stops the test on a mismatch, because the loop below indexes both lists by n.
        ASSERT_EQ(back.mschs().size(), d.mschs().size());
        for (unsigned i = 0; i < n; ++i) {
            EXPECT_EQ(back.mschs()[i].size(), d.mschs()[i].size()) << large << i;
            // The size check above lets the test go on after a failure, so the loop is bounded by
            // both sizes.
            for (unsigned k = 0; k < d.mschs()[i].size() && k < back.mschs()[i].size(); ++k)
                EXPECT_TRUE(back.mschs()[i][k] == d.mschs()[i][k]) << large << " " << i << " " << k;
            EXPECT_EQ(back.mschs()[i].back(), d.mschs()[i].back()) << i;
        }

        // One scheme more, or one element more, than the records hold: refused before anything
        // is sent, and named by validation.
        korda46lt over = d;
        over.mschs().resize(n + 1);
        if (!large) {
            EXPECT_EQ(over.mschs().size(), 4u) << "the list holds four";
        } else {
            EXPECT_TRUE(has(records_of(over), L"Количество мнемосхем превышает 2"));
            memory_controller c2;
            c2.mod = over.mod().raw();
            EXPECT_THROW(over.write(c2), std::exception);
            // rfind with position 0 matches only at the start of a log line, so this asks that no
            // entry begins with "write".
            EXPECT_TRUE(std::none_of(c2.log.begin(), c2.log.end(),
                                     [](std::string const& l) { return l.rfind("write", 0) == 0; }));
        }
    }
    // Five stored schemes load four.
    korda46lt d = rich_config();
    s11n::storage node(nullptr, L"mschs");
    for (unsigned i = 0; i < 5; ++i)
        d.mschs()[0].save(node.put_child(L"msch"));
    d.mschs().load(node);
    EXPECT_EQ(d.mschs().size(), 4u);
}

TEST(korda46lt_tables, element_kinds_and_block_channels_in_the_records)
{
    korda46lt d;
    using K = msch_element_definition;
    // Listed by code from 1, so kinds[code - 1] is the kind for a code.
    K::value_type const kinds[] = {K::value, K::icon,   K::banner,      K::bar,    K::gauge,     K::stream,
                                   K::trend, K::status, K::complex_bar, K::button, K::chan_param};
    for (unsigned code = 1; code <= 11; ++code) {
        msch_element e;
        e.set_type(kinds[code - 1]);
        std::array<byte_t, msch_element::RECORD_SIZE> r{};
        e.pack(r.data(), unsigned(r.size()), d);
        EXPECT_EQ(r[2], code);
        msch_element back;
        back.unpack(r.data(), unsigned(r.size()), d);
        EXPECT_EQ(back.type().value(), kinds[code - 1]) << code;
    }
    for (byte_t code : {byte_t(12), byte_t(13), byte_t(200)}) {
        std::array<byte_t, msch_element::RECORD_SIZE> r{};
        r[2] = code;
        msch_element back;
        // Starts from another kind, so that "none" afterwards must come from unpacking and not
        // from the element's initial state.
        back.set_type(K::value);
        back.unpack(r.data(), unsigned(r.size()), d);
        EXPECT_EQ(back.type().value(), K::none) << int(code);
    }
    // The block channel is stored as an output number, id less 37: 38 gives 1 and 45 gives 8.
    // Unlike the sounder's setting it holds the plain id. Any other channel in the rows is stored
    // as 0 and reads back as 0.
    struct {
        unsigned chan;
        std::uint8_t stored;
    } const blocks[] = {{38, 1}, {45, 8}, {46, 0}, {37, 0}, {30, 0}};
    for (auto const& c : blocks) {
        msch_element b;
        b.set_type(K::button);
        b.set_block_chan(c.chan);
        std::array<byte_t, msch_element::RECORD_SIZE> r{};
        b.pack(r.data(), unsigned(r.size()), d);
        EXPECT_EQ(r[192], c.stored) << c.chan;
        msch_element back;
        back.unpack(r.data(), unsigned(r.size()), d);
        EXPECT_EQ(back.block_chan(), c.stored ? c.chan : 0u) << c.chan;
    }
    EXPECT_EQ(msch_element().chan(), 0u) << "a new element refers to the first input";
}

TEST(korda46lt_tables, an_icon_is_sized_by_what_its_channel_names)
{
    // Board 60 has inputs 0-3; the discrete inputs and the buttons are there, 18-29 name nothing.
    korda46lt d;
    modif m(d.mod());
    m.set_int_inps(0, input_module_definition::UB46_4);
    m.set_discr_inps(true);
    d.set_mod(m);
    using I = msch_icon_definition;
    // A width and height of 0 are expected where the icon gets no size. Inputs 4 and 7 are beyond
    // the four of this board; the calculated channel 30 gives no size either.
    struct {
        unsigned chan;
        I::value_type icon;
        unsigned w, h;
    } const cases[] = {
        {0, I::sensor, 17, 17},  {3, I::sensor, 17, 17},  {4, I::sensor, 0, 0},   {7, I::valve, 0, 0},
        {8, I::sensor, 17, 17},  {17, I::sensor, 17, 17}, {18, I::sensor, 0, 0},  {29, I::sensor, 0, 0},
        {34, I::sensor, 17, 17}, {38, I::pump, 33, 33},   {45, I::valve, 23, 29}, {30, I::sensor, 0, 0},
    };
    for (auto const& c : cases) {
        msch_element e;
        e.set_type(msch_element_definition::icon);
        e.set_chan(c.chan);
        e.set_icon(c.icon);
        // The channel and the icon must be set before this call, which sizes the element from
        // both. The document is passed because its modification decides which inputs exist.
        fit_element(d, e);
        EXPECT_EQ(e.width(), c.w) << c.chan;
        EXPECT_EQ(e.height(), c.h) << c.chan;
    }
}

TEST(korda46lt_tables, an_algorithm_may_not_read_a_table_channel)
{
    // Р2 is the table channel (id 31), Р1 one by formula (id 30); block operands hold id + 1.
    struct {
        unsigned operand;
        bool refused;
    } const cases[] = {{32, true}, {31, false}, {34, false}};
    for (auto const& c : cases) {
        korda46lt d = rich_config();
        output& o = d.outs()[7];
        out_algo a = o.alg(0);
        // Replaces the first operand of block 2, which relies on the rich configuration giving
        // output 8 an algorithm of at least two blocks.
        a[1].args[0] = {c.operand, 0, false};
        o.set_alg(a, 0);
        unit::validator v(d);
        d.validate(v);
        auto const it = std::find_if(v.begin(), v.end(), [](auto const& r) {
            return r.descr() == L"Расчетный канал Р2 должен быть не табличным";
        });
        // Must stop the test on a mismatch: the iterator is dereferenced below when a refusal is
        // expected.
        ASSERT_EQ(it != v.end(), c.refused) << c.operand;
        if (c.refused) {
            EXPECT_EQ(it->source(), &o);
            EXPECT_EQ(it->cause(), 5);
            EXPECT_EQ(it->type(), unit::validator::record::error);
        }
    }
}

TEST(korda46lt_tables, an_external_channel_s_binding_is_checked_before_its_device)
{
    // External channel В04 on device 2, which is off, with a negative and a too wide binding.
    korda46lt d = rich_config();
    // The second message depends on this device being off, so the test checks it first. Device
    // numbers are held from zero: 1 is shown as device 2.
    ASSERT_FALSE(d.ext_devs()[1].is_enabled());
    for (float zero : {-1.f, 1e6f}) {
        d.exts()[3].set_devnum(1);
        d.exts()[3].set_zero_value(zero);
        unit::validator v(d);
        d.validate(v);
        // Keeps the messages of this channel alone, in the order raised, so whatever else the
        // configuration reports does not matter.
        strings own;
        for (auto const& r : v)
            if (r.source() == &d.exts()[3])
                own.push_back(r.descr());
        strings const expected{zero < 0 ? L"Привязка к минимуму не может быть отрицательной"
                                        : L"Привязка к минимуму должна быть в пределах разницы верхней и нижней шкалы",
                               L"Внешнее устройство 2 неактивно"};
        // Comparing whole lists checks the order too, and that the second pass no longer reports
        // the negative binding of the first.
        EXPECT_EQ(own, expected) << zero;
    }
}

} // namespace tables_test
} // namespace k46lt_test
