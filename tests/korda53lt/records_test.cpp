// The controller records of КОРДА-53.ЛТ 1.00 against their fixed places and bytes: a whole write
// into a controller in memory, then the bytes at the record's address.
#include "helpers.hpp"

#include "family53/analog_input.hpp"
#include "family53/channel.hpp"
#include "family53/general.hpp"
#include "family53/trends.hpp"

#include "common/text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace k53lt_test {
namespace records_test {

namespace {

// A controller of the configuration's modification after a whole write of it.
std::unique_ptr<memory_controller> written(korda53lt const& d)
{
    auto ctl = std::make_unique<memory_controller>(d.raw_mod());
    d.write(*ctl);
    return ctl;
}

float single_at(sim::memory_controller const& c, unsigned addr)
{
    float f = 0;
    std::memcpy(&f, &c.mem[addr], 4);
    return f;
}

bytes encoded(std::wstring const& text, unsigned width)
{
    bytes b(width, 0);
    protocol::encode_str(text, b.data(), width);
    return b;
}

unsigned u16_at(sim::memory_controller const& c, unsigned addr)
{
    return c.mem[addr] | c.mem[addr + 1] << 8;
}

bool bit_at(sim::memory_controller const& c, unsigned addr, unsigned bit)
{
    return (c.mem[addr + bit / 8] >> (bit % 8) & 1) != 0;
}

constexpr unsigned OUTPUTS = 3096, CALCS = 7312, EXTS = 14152, GENERAL = 3032;

} // namespace

TEST(korda53lt_records, every_block_at_its_fixed_place)
{
    korda53lt const d = rich_config();
    auto const ctl = written(d);
    struct row {
        unsigned addr, len;
    } const blocks[] = {
        {14656, 12}, {14668, 2},  {3032, 50},  {0, 360},     {360, 360},   {720, 360},   {2880, 152},
        {1080, 360}, {3096, 680}, {3776, 680}, {4456, 680},  {5136, 16},   {7312, 4992}, {14152, 504},
        {3037, 1},   {3038, 1},   {3039, 1},   {12304, 480}, {12784, 832}, {13616, 536},
    };
    for (row const& b : blocks)
        EXPECT_TRUE(wrote_at(ctl->log, b.addr, b.len)) << b.addr << " " << b.len;
    // No expansion module 2 and nothing of schemes, timers or network parameters.
    EXPECT_FALSE(wrote_at(ctl->log, 1440));
    EXPECT_FALSE(wrote_at(ctl->log, 14670));
    // The 48 trends in use, one record each at 30-byte steps.
    EXPECT_TRUE(wrote_at(ctl->log, 5152 + 30 * 47));
    EXPECT_FALSE(wrote_at(ctl->log, 5152 + 30 * 48));
    EXPECT_EQ(ctl->log.back(), "prog off");
}

TEST(korda53lt_records, modification_image_and_tail)
{
    korda53lt d = rich_config();
    EXPECT_EQ(d.mod().raw(true), (bytes{0x4D, 1, 1, 65, 1, 2, 8, 1, 1, 1, 4, 3, 0, 0, 0, 0}));
    EXPECT_EQ(d.mod().str(), L"КОРДА-53.ЛТ-1а27а-114 3.0.0.0.0");
    EXPECT_EQ(korda53lt().mod().str(), L"КОРДА-53.ЛТ-555-000 0.0.0.0.0");
    auto const ctl = written(d);
    EXPECT_EQ(mem_at(*ctl, 14656, 12), (bytes{1, 2, 8, 1, 1, 1, 4, 3, 0, 0, 0, 0}));
    // The word after the board codes as the controller has always been given it.
    EXPECT_EQ(mem_at(*ctl, 14668, 2), (bytes{0x4C, 0x39}));
}

TEST(korda53lt_records, board_tables)
{
    std::vector<std::wstring> keys, outs;
    for (auto [e, end] = input_module_definition::all(); e != end; ++e)
        keys.push_back(e->record.tag);
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"1", L"1а", L"2", L"3", L"4", L"5", L"7", L"7а", L"7б", L"7в", L"8",
                                               L"8а", L"8б", L"8в", L"9", L"0"}));
    for (auto [e, end] = output_module_definition::all(); e != end; ++e)
        outs.push_back(e->record.tag);
    EXPECT_EQ(outs, (std::vector<std::wstring>{L"1", L"4", L"9б", L"0"}));
}

TEST(korda53lt_records, channel_numbers_both_ways)
{
    korda53lt d = rich_config();
    struct named {
        int number;
        wchar_t const* name;
    } const names[] = {
        {15, L"Вход 01.16"},
        {48, L"Вход 04.01"},
        {55, L"Вход 04.08"},
        {56, L"Вход 11.01"},
        {115, L"Вход 15.12"},
        {116, L"Расчетный канал Р01"},
        {139, L"Расчетный канал Р24"},
        {140, L"Внешний канал В1"},
        {163, L"Внешний канал В24"},
        {164, L"Выход W1.01"},
        {169, L"Выход W2.01"},
        {178, L"Выход W3.05"},
        {179, L"Аналоговый выход V1.01"},
        {186, L"Аналоговый выход V1.08"},
        {187, L"Сетевой 1"},
        {250, L"Сетевой 64"},
        {251, L"Алг 1"},
        {274, L"Алг РЕЗ"},
        {275, L""},
        {-1, L"нет"},
    };
    for (named const& n : names)
        EXPECT_EQ(utf16_to_utf8(channel(n.number).global_name()), utf16_to_utf8(n.name)) << n.number;

    struct formed {
        channel c;
        int number;
    } const formed_rows[] = {
        {channel::as_inp(3, 7), 55},    {channel::as_inp(4, 0), 56},   {channel::as_inp(8, 11), 115},
        {channel::as_calc(0), 116},     {channel::as_extrn(23), 163},  {channel::as_out(2, 4), 178},
        {channel::as_aout(0, 0), 179},  {channel::as_net(0), 187},     {channel::as_alg(23), 274},
        {channel(d.outs()[1][2]), 171}, {channel(d.inps()[4][6]), 62},
    };
    for (formed const& f : formed_rows)
        EXPECT_EQ(f.c.number(), f.number);

    // Resolution against the device: slot 3 has eight inputs, analog outputs only with their board.
    EXPECT_EQ(channel(55).inp(d), &d.inps()[3][7]);
    EXPECT_EQ(channel(56).inp(d), &d.inps()[4][0]);
    EXPECT_EQ(channel(178).out(d), &d.outs()[2][4]);
    EXPECT_EQ(channel(179).aout(d), &d.outs().aout(0)[0]);
    korda53lt plain;
    EXPECT_TRUE(plain.outs().aout(0).empty());
    EXPECT_EQ(channel(179).aout(plain), nullptr);
    // Network channels are always on; an algorithm may name them (see the validation of the rich
    // configuration).
    for (int n : {187, 220, 250})
        EXPECT_TRUE(channel(n).is_enabled(d)) << n;
    EXPECT_TRUE(channel(251).is_exists(d));
    EXPECT_FALSE(channel(275).is_exists(d));
}

TEST(korda53lt_records, input_slots_by_kind)
{
    korda53lt const d = rich_config();
    struct row {
        unsigned slot, inputs;
    } const rows[] = {{0, 16}, {1, 8}, {2, 8}, {3, 8}, {4, 7}, {5, 0}, {8, 0}};
    for (row const& r : rows)
        EXPECT_EQ(d.inps()[r.slot].size(), r.inputs) << r.slot;
    EXPECT_TRUE(channel(d.inps()[0][12]).is_dsc(d));
    EXPECT_EQ(utf16_to_utf8(d.inps()[1].descr(d.mod())), "Входной модуль 02 (2 - 8 термопарных (П))");
    EXPECT_EQ(utf16_to_utf8(d.inps()[4].descr(d.mod())), "Входной модуль 11 (КОРДА-83.3)");

    auto const ctl = written(d);
    // Discrete input 13 of the 16-contact board shares record 4 with input 5, at offset 19.
    EXPECT_EQ(mem_at(*ctl, 45 * 4 + 19, 9), encoded(L"Мотор", 9));
    EXPECT_EQ(mem_at(*ctl, 2880 + 19 * 7, 9), encoded(L"Дверь", 9));
    EXPECT_EQ(mem_at(*ctl, 720, 9), encoded(L"Ток", 9));

    // Output board 2 of kind 9б makes slot 1 eight current inputs whatever input board 1 says.
    korda53lt to = d;
    modif m = to.mod();
    m.set_int_outs(2, output_module_definition::t9b);
    to.set_mod(m);
    EXPECT_EQ(utf16_to_utf8(to.inps()[1].descr(to.mod())), "Входной модуль 02 (ТО)");
    EXPECT_FALSE(channel(to.inps()[1][0]).is_dsc(to));
    // The slots whose kind did not change keep their inputs' settings.
    EXPECT_EQ(to.inps()[2][0].posit(), d.inps()[2][0].posit());
    EXPECT_EQ(to.inps()[0][12].posit(), d.inps()[0][12].posit());
}

TEST(korda53lt_records, output_record_block_codes_and_formula_bitmap)
{
    korda53lt const d = rich_config();
    auto const ctl = written(d);
    unsigned const sig = OUTPUTS, alg = OUTPUTS + 680;
    EXPECT_EQ(mem_at(*ctl, sig, 9), encoded(L"Сирена", 9));
    EXPECT_EQ(ctl->mem[sig + 10] & 0x04, 0);    // a formula
    EXPECT_EQ(ctl->mem[alg + 10] & 0x04, 0x04); // an algorithm
    EXPECT_EQ(ctl->mem[sig + 11], 0x02);        // enabled, not off the alarms
    EXPECT_EQ(ctl->mem[sig + 9] >> 6, 1);       // formula type "b"
    EXPECT_EQ(ctl->mem[sig + 14] >> 3 & 3, 1);  // sound
    EXPECT_EQ(ctl->mem[sig + 15], 1 | 1 << 3);  // trend groups, group 2

    // Formula bits from byte 16: slots of 32 bits but 8 for slot 3, then 24 calculated and 24 external
    // channels of 4 bits and the 15 outputs; the second group from bit 480.
    unsigned const area = sig + 16;
    EXPECT_TRUE(bit_at(*ctl, area, 64 + 2)); // H of slot 2's input 0
    for (unsigned b = 0; b < 4; ++b)
        EXPECT_TRUE(bit_at(*ctl, area, 360 + 4 * 17 + b)) << b; // discrete external channel 18
    EXPECT_TRUE(bit_at(*ctl, area, 480 + 456 + 13));            // output 3.4
    unsigned set = 0;
    for (unsigned b = 0; b < 960; ++b)
        set += bit_at(*ctl, area, b);
    EXPECT_EQ(set, 6u);

    // Block inputs: channel + 1 below the network channels, then network channel n 180 + n and
    // block n 244 + n; the parameter in the high four bits.
    struct word {
        unsigned at, value;
    } const words[] = {
        {1, 1 | 8u << 12}, {3, 178}, {6, 180}, {8, 244}, {5 * 23 + 1, 245},
    };
    for (word const& w : words)
        EXPECT_EQ(u16_at(*ctl, alg + 16 + w.at), w.value) << w.at;
    EXPECT_EQ(ctl->mem[alg + 16] & 0xC0, 0x80); // input 2 of block 1 inverted

    // The analog outputs: the channel + 1, 0 when off.
    EXPECT_EQ(u16_at(*ctl, 5136), 0u);
    EXPECT_EQ(u16_at(*ctl, 5138), 117u);

    korda53lt back;
    back.set_mod(d.mod());
    back.read(*ctl);
    EXPECT_TRUE(back.outs() == d.outs());
    EXPECT_EQ(back.outs()[1][0].alg(0)[1].args[0].value, 188u);
    EXPECT_EQ(back.outs()[1][0].alg(0)[23].args[0].value, 253u);
}

// An output record of this layout has no code for a discrete output and room for one formula: the
// kind is refused, and a document that holds it all the same writes nothing past its own record.
TEST(korda53lt_records, discrete_output_is_refused_and_keeps_to_its_record)
{
    using namespace kit::family53;
    korda53lt const d = rich_config();
    korda53lt two = d;
    output& o = two.outs()[0][0];
    o.set_type(out_type_definition::discrete);
    o.set_fml(o.fml(0), 1);
    unit::validator v(two);
    o.validate(v);
    bool refused = false;
    for (auto const& r : v)
        refused = refused
                  || (r.type() == unit::validator::record::error
                      && r.descr() == L"Тип выхода «Дискретное регулирование» не может храниться в контроллере");
    EXPECT_TRUE(refused);

    auto const before = written(d);
    auto const after = written(two);
    unsigned const next = OUTPUTS + 136;
    EXPECT_EQ(mem_at(*after, next, 136), mem_at(*before, next, 136)) << "the next output's record";
    korda53lt back;
    back.set_mod(two.mod());
    EXPECT_NO_THROW(back.read(*after));
    EXPECT_TRUE(back.outs()[0][1] == d.outs()[0][1]);
}

TEST(korda53lt_records, calculated_channel_records)
{
    korda53lt d = rich_config();
    calc_table full;
    full.resize(41);
    for (unsigned i = 0; i < 41; ++i)
        full[i] = float(i);
    full.set_out_break(true);
    d.calcs()[5].set_type(calc_type_definition::tbl);
    d.calcs()[5].set_table(full);
    auto const ctl = written(d);
    unsigned const fml = CALCS, tbl = CALCS + 2 * 208, big = CALCS + 5 * 208;
    EXPECT_FLOAT_EQ(single_at(*ctl, fml + 38), 1.25f);
    EXPECT_EQ(ctl->mem[fml + 42] & 3, 0);
    EXPECT_GT(ctl->mem[fml + 43], 0);
    EXPECT_EQ(ctl->mem[tbl + 42], 2 | 1 << 2);
    EXPECT_FLOAT_EQ(single_at(*ctl, tbl + 44), 1.f);
    EXPECT_FLOAT_EQ(single_at(*ctl, tbl + 52), 9.f);
    EXPECT_EQ(ctl->mem[big + 42], 2 | 39 << 2);
    EXPECT_EQ(ctl->mem[big + 43] & 1, 1);
    EXPECT_FLOAT_EQ(single_at(*ctl, big + 44 + 4 * 40), 40.f);

    // Type codes 1 and 3 read as formulas, a point code of 40 and above as 41 points.
    ctl->mem[CALCS + 7 * 208 + 42] = 1;
    ctl->mem[CALCS + 8 * 208 + 42] = 3;
    ctl->mem[CALCS + 9 * 208 + 42] = 2 | 45 << 2;
    korda53lt back;
    back.set_mod(d.mod());
    back.read(*ctl);
    EXPECT_TRUE(back.calcs()[7].type() == calc_type_definition::fml);
    EXPECT_TRUE(back.calcs()[8].type() == calc_type_definition::fml);
    EXPECT_EQ(back.calcs()[9].table().size(), 41u);
    EXPECT_TRUE(back.calcs()[0] == d.calcs()[0]);
    EXPECT_TRUE(back.calcs()[5] == d.calcs()[5]);
}

// A channel switched off may keep the task kind the module lacks, whose points its record has no
// room for: the write keeps to the channel's own record, on the first channel and the last.
TEST(korda53lt_records, a_task_channel_switched_off_keeps_to_its_record)
{
    auto const d = std::make_unique<korda53lt>(rich_config());
    auto const before = written(*d);
    for (unsigned i : {0u, calc_inputs::count() - 1}) {
        auto const t = std::make_unique<korda53lt>(*d);
        t->calcs()[i].set_enabled(false);
        t->calcs()[i].set_type(calc_type_definition::task);
        auto const ctl = written(*t);
        auto const own = ctl->mem.begin() + CALCS + i * 208;
        EXPECT_TRUE(std::equal(ctl->mem.begin(), own, before->mem.begin())) << "channel " << i + 1;
        EXPECT_TRUE(std::equal(own + 208, ctl->mem.end(), before->mem.begin() + (own + 208 - ctl->mem.begin())))
            << "channel " << i + 1;
    }
}

TEST(korda53lt_records, external_record_and_device_codes)
{
    korda53lt d = rich_config();
    auto const ctl = written(d);
    unsigned const first = EXTS, last = EXTS + 21 * 23;
    EXPECT_EQ(mem_at(*ctl, first, 9), encoded(L"Давл", 9));
    EXPECT_EQ(ctl->mem[first + 11], 1);
    EXPECT_EQ(ctl->mem[first + 12], 3);
    EXPECT_FLOAT_EQ(single_at(*ctl, first + 17), 1.6f);
    EXPECT_EQ(ctl->mem[EXTS + 21 * 17 + 11], 16);
    EXPECT_EQ(ctl->mem[EXTS + 21 * 17 + 10] >> 1 & 3, 1);
    EXPECT_EQ(ctl->mem[last + 11], 255);
    EXPECT_EQ(ctl->mem[last + 12], 11);
    EXPECT_FLOAT_EQ(single_at(*ctl, last + 13), -5.f);

    // Device numbers 0-7 and 22-269 have a code; 8-21 and from 270 none.
    struct coded {
        unsigned devnum;
        int code;
    } const codes[] = {{0, 0},   {7, 7},   {8, -1},    {21, -1},   {22, 8},
                       {30, 16}, {31, 17}, {256, 242}, {269, 255}, {270, -1}};
    for (coded const& c : codes) {
        EXPECT_EQ(extern_chan::has_device_code(c.devnum), c.code >= 0) << c.devnum;
        if (c.code < 0)
            continue;
        korda53lt one = d;
        one.exts()[4].set_devnum(c.devnum);
        auto const w = written(one);
        EXPECT_EQ(w->mem[EXTS + 21 * 4 + 11], c.code) << c.devnum;
        korda53lt back;
        back.set_mod(one.mod());
        back.read(*w);
        EXPECT_EQ(back.exts()[4].devnum(), c.devnum);
    }
}

// The outputs are verified before the external channels; their formula images are read by the
// controller's kinds, yet the configuration keeps its own kind and the channel of another kind in
// the controller fails.
TEST(korda53lt_records, a_controller_holding_another_kind_of_external_channel_fails)
{
    korda53lt d = rich_config();
    auto const ctl = written(d);
    EXPECT_EQ(error_of([&] { d.verify(*ctl); }), "no error");
    // Bits 1-2 of byte 10 of channel 24's record: 0 "Аналоговый", 1 "Дискретный".
    ASSERT_EQ(ctl->mem[EXTS + 21 * 23 + 10] >> 1 & 3, 0);
    ctl->mem[EXTS + 21 * 23 + 10] |= 1 << 1;
    std::string const failure = error_of([&] { d.verify(*ctl); });
    EXPECT_NE(failure.find("Внешний канал В24 не совпадает"), std::string::npos) << failure;
    EXPECT_EQ(d.exts()[23].type().value(), extern_chan_type_definition::analog);
}

TEST(korda53lt_records, general_block)
{
    auto const plain = written(korda53lt());
    bytes const b = mem_at(*plain, GENERAL, 50);
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(b[2] & ~0x1C, 0x20);
    EXPECT_EQ(b[3], 60);
    EXPECT_EQ(b[4], 15);
    EXPECT_EQ(b[48], 72);
    for (unsigned i = 5; i <= 8; ++i)
        EXPECT_EQ(b[i], 0) << i;

    korda53lt d = rich_config();
    auto const ctl = written(d);
    bytes const r = mem_at(*ctl, GENERAL, 50);
    EXPECT_EQ(r[0], 6);
    EXPECT_EQ(r[1] & 1, 0); // КОРБАС
    // Shift of 12 hours, summer time, and the trend count code 1 (48) in bits 2-4.
    EXPECT_EQ(r[2], 0x80 | 2 << 5 | 1 << 2);
    EXPECT_EQ(r[3], 24);
    EXPECT_EQ(r[4], 9);
    EXPECT_EQ(bytes(r.begin() + 5, r.begin() + 8), (bytes{2, 1, 3})); // group counts
    EXPECT_EQ(r[48], 78);
    EXPECT_EQ(r[49], 1 | 2 | 3 << 4);
    EXPECT_EQ(bytes(r.begin() + 18, r.begin() + 24), encoded(L"кгс/см", 6));

    korda53lt back;
    back.set_mod(d.mod());
    back.read(*ctl);
    EXPECT_EQ(back.gen().net_params().addr(), 7u);
    EXPECT_EQ(back.gen().time_sync(), 15u);
    EXPECT_TRUE(back.gen().is_ack_net());
    EXPECT_EQ(back.gen().light_delay(), 120u);
    EXPECT_EQ(back.gen().shift_len(), 12u);
}

TEST(korda53lt_records, trend_slots_and_group_records)
{
    korda53lt const d = rich_config();
    auto const ctl = written(d);
    unsigned const tg = 12304 + 30, bg = 12784, ag = 13616 + 2 * 67;
    EXPECT_EQ(ctl->mem[tg + 19], 7);
    EXPECT_EQ(ctl->mem[tg + 21], 1);
    EXPECT_EQ(ctl->mem[tg + 22], 2);
    EXPECT_EQ(ctl->mem[tg + 29], 48);
    EXPECT_EQ(mem_at(*ctl, bg, 19), encoded(L"Котлы", 19));
    EXPECT_EQ(ctl->mem[bg + 19], 1);
    EXPECT_EQ(u16_at(*ctl, bg + 20), 1u);
    EXPECT_EQ(u16_at(*ctl, bg + 50), 117u);
    EXPECT_EQ(u16_at(*ctl, ag + 19), 179u);
    EXPECT_EQ(u16_at(*ctl, ag + 21), 181u);
    EXPECT_EQ(u16_at(*ctl, ag + 65), 141u);

    // Stored counts beyond the lists read as their sizes; a trend count code beyond the table as 24.
    ctl->mem[3037] = 20;
    ctl->mem[3038] = 20;
    ctl->mem[3039] = 9;
    ctl->mem[3034] = (ctl->mem[3034] & ~0x1C) | 5 << 2;
    korda53lt back;
    back.set_mod(d.mod());
    back.read(*ctl);
    EXPECT_EQ(back.ifaces().trend_screens.size(), 16u);
    EXPECT_EQ(back.ifaces().bar_screens.size(), 16u);
    EXPECT_EQ(back.ifaces().analog_screens.size(), 8u);
    EXPECT_EQ(back.trends().count(), 24u);
}

namespace {

// The inputs of a slot, one letter each: "d" contact, "u" universal, "t", "3", "4", "c", "p" the
// analog types thermocouple, 3- and 4-wire resistance, current and pneumatic.
std::string kinds_of(input_module const& m)
{
    std::string s;
    for (unsigned i = 0; i < m.size(); ++i) {
        auto const* a = dynamic_cast<analog_input const*>(&m[i]);
        if (!a) {
            s += 'd';
            continue;
        }
        if (a->is_uni()) {
            s += 'u';
            continue;
        }
        switch (a->type().value()) {
        case analog_input_definition::tp: s += 't'; break;
        case analog_input_definition::tr3: s += '3'; break;
        case analog_input_definition::tr4: s += '4'; break;
        case analog_input_definition::cur: s += 'c'; break;
        case analog_input_definition::pn: s += 'p'; break;
        default: s += '?';
        }
    }
    return s;
}

} // namespace

TEST(korda53lt_records, inputs_of_each_board_kind)
{
    using in = input_module_definition;
    using ext = ext_input_module_definition;
    struct own_row {
        in::value_type kind;
        const char* inputs;
    } const own[] = {
        {in::contact8, "dddddddd"}, {in::dd16, "dddddddddddddddd"}, {in::tc8, "tttttttt"},  {in::rtd3, "33333333"},
        {in::rtd4, "44444444"},     {in::univ8, "uuuuuuuu"},        {in::pt7, "cccctttt"},  {in::pt7c, "cttttttt"},
        {in::st8, "cccc3333"},      {in::st8c, "c3333333"},         {in::cur9, "cccccccc"}, {in::none, ""},
    };
    for (own_row const& r : own) {
        korda53lt d;
        modif m = d.mod();
        m.set_int_inps(0, r.kind);
        d.set_mod(m);
        EXPECT_EQ(kinds_of(d.inps()[0]), r.inputs) << int(r.kind);
    }
    struct ext_row {
        ext::value_type kind;
        const char* inputs;
    } const bus[] = {
        {ext::d1, "dddddddddddd"}, {ext::p2, "tttttttt"},  {ext::s3, "3333333"},   {ext::s4, "44444"},
        {ext::dt6, "ccdddddd"},    {ext::pt7, "cccctttt"}, {ext::st8, "cccc333"},  {ext::st8c, "c333333"},
        {ext::ta9, "cccccccc"},    {ext::pn4, "pppp"},     {ext::pn8, "pppppppp"},
    };
    for (ext_row const& r : bus) {
        korda53lt d;
        modif m = d.mod();
        m.set_ext_inps(2, r.kind);
        d.set_mod(m);
        EXPECT_EQ(kinds_of(d.inps()[6]), r.inputs) << int(r.kind);
    }
}

} // namespace records_test
} // namespace k53lt_test
