// The controller records of КОРДА-53.ТТ 1.00 against their fixed places and bytes: a whole write
// into a controller in memory, then the bytes at the record's address.
#include "helpers.hpp"

#include "family53/analog_input.hpp"
#include "family53/cyclogram.hpp"
#include "family53/general.hpp"
#include "family53/trends.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace k53tt_test {
namespace records_test {

namespace {

// A controller of the configuration's modification after a whole write of it.
std::unique_ptr<memory_controller> written(korda53tt const& d)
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

// A text in the controller's encoding, `width` bytes.
bytes encoded(std::wstring const& text, unsigned width)
{
    bytes b(width, 0);
    protocol::encode_str(text, b.data(), width);
    return b;
}

// A text of ASCII letters, for messages.
std::string ascii(std::wstring const& w)
{
    return std::string(w.begin(), w.end());
}

unsigned u16_at(sim::memory_controller const& c, unsigned addr)
{
    return c.mem[addr] | c.mem[addr + 1] << 8;
}

} // namespace

TEST(korda53tt_records, every_block_at_its_fixed_place)
{
    korda53tt const d = rich_config();
    auto const ctl = written(d);
    struct row {
        unsigned addr, len;
    } const blocks[] = {
        {26576, 9},   {26588, 2},   {1952, 51},   {0, 360},     {360, 360},   {720, 360},    {1800, 152},
        {1080, 360},  {2016, 672},  {2688, 1680}, {4368, 1680}, {6048, 1680}, {7728, 16},    {9920, 6504},
        {26208, 368}, {25936, 272}, {16424, 480}, {17144, 432}, {17792, 536}, {18864, 7072}, {1958, 1},
        {1957, 1},    {1959, 1},    {2002, 1},    {1954, 1},
    };
    for (row const& b : blocks)
        EXPECT_TRUE(wrote_at(ctl->log, b.addr, b.len)) << b.addr << " " << b.len;
    // No external module 1, no second analog output module, no scheme, timer or network block.
    EXPECT_FALSE(wrote_at(ctl->log, 1440));
    EXPECT_FALSE(wrote_at(ctl->log, 7744));
    // The 48 trends in use, one 22-byte record each at 30-byte steps.
    EXPECT_TRUE(wrote_at(ctl->log, 7760 + 30 * 47, 22));
    EXPECT_FALSE(wrote_at(ctl->log, 7760 + 30 * 48));
}

TEST(korda53tt_records, modification_reply_and_designation)
{
    korda53tt d = rich_config();
    EXPECT_EQ(d.mod().raw(true), (bytes{80, 2, 1, 65, 1, 2, 5, 1, 3, 5, 4, 1, 0}));
    EXPECT_EQ(d.mod().str(), L"КОРДА-53.ТТ-1а25-39б4 1.0");
    EXPECT_EQ(korda53tt().mod().str(), L"КОРДА-53.ТТ-555-000 0.0");
    auto const ctl = written(d);
    EXPECT_EQ(mem_at(*ctl, 26576, 9), (bytes{1, 2, 5, 1, 3, 5, 4, 1, 0}));

    struct row {
        bytes reply;
        char const* error;
        wchar_t const* inputs;
    } const rows[] = {
        {{80, 2, 1}, "Недопустимая модификация", nullptr},
        {{80, 2, 1, 65, 5, 5, 5, 1, 0, 0, 0, 0}, "Недопустимая модификация", nullptr},
        {{80, 2, 1, 66, 5, 5, 5, 1, 0, 0, 0, 0, 0}, "Неподдерживаемая версия контроллера 1.01", nullptr},
        {{80, 2, 2, 65, 5, 5, 5, 1, 0, 0, 0, 0, 0}, "Неподдерживаемая версия контроллера 2.00", nullptr},
        {{111, 2, 1, 65, 5, 5, 5, 1, 0, 0, 0, 0, 0}, "Несоответствие типа контроллера", nullptr},
        {{80, 2, 1, 65, 0xE3, 0x05, 0x85, 1, 0, 0, 0, 0, 0}, nullptr, L"155"},
        {{80, 2, 1, 65, 6, 5, 0x51, 1, 0, 0, 0, 0, 0}, nullptr, L"15V"},
        {{80, 2, 0, 90, 2, 2, 2, 1, 0, 0, 0, 0, 0}, "Неподдерживаемая версия контроллера 0.25", nullptr},
        {{80, 2, 0, 65, 2, 2, 2, 1, 0, 0, 0, 0, 0}, nullptr, L"222"},
    };
    for (row const& r : rows) {
        memory_controller c(r.reply);
        modif m;
        std::string const e = error_of([&] { m.read(c); });
        if (r.error) {
            EXPECT_NE(e.find(r.error), std::string::npos) << e;
            continue;
        }
        EXPECT_EQ(e, "no error");
        std::wstring tags;
        for (unsigned i = 0; i < 3; ++i)
            tags += m.int_inps(i).tag();
        EXPECT_EQ(tags, r.inputs);
    }
    struct supported {
        bytes raw;
        bool is;
    } const versions[] = {
        {{80, 2, 1, 65}, true},  {{80, 2, 1, 66}, false}, {{80, 2, 0, 90}, true},
        {{80, 3, 1, 65}, false}, {{80, 2}, false},
    };
    for (supported const& s : versions)
        EXPECT_EQ(d.is_same(s.raw), s.is) << int(s.raw.size() > 3 ? s.raw[3] : 0);
}

TEST(korda53tt_records, board_table_and_order_rule)
{
    std::vector<std::wstring> tags;
    auto const [first, last] = input_module_definition::all();
    for (auto p = first; p != last; ++p)
        tags.push_back(std::wstring(p->record.tag) + L"=" + std::to_wstring(p->value));
    EXPECT_EQ(tags,
              (std::vector<std::wstring>{L"1=99", L"1а=1", L"2=2", L"3=3", L"4=4", L"5=5", L"7=7", L"7а=8", L"7б=9",
                                         L"7в=10", L"8=11", L"8а=12", L"8б=13", L"8в=14", L"9=15", L"V=81", L"0=0"}));
    using d = input_module_definition;
    using o = output_module_definition;
    struct row {
        d::value_type a, b, c;
        o::value_type out2;
        bool ok;
    } const rows[] = {
        {d::tc8, d::none, d::ex_v, o::none, true},      {d::tc8, d::none, d::rtd3, o::none, false},
        {d::univ8, d::tc8, d::none, o::none, false},    {d::contact8, d::contact8, d::none, o::none, true},
        {d::rtd3, d::tc8, d::univ8, o::none, false},    {d::rtd3, d::tc8, d::univ8, o::t9b, true},
        {d::dd16, d::contact8, d::none, o::none, true}, {d::contact8, d::univ8, d::none, o::none, false},
    };
    for (row const& r : rows) {
        korda53tt dev;
        modif m = dev.mod();
        m.set_int_inps(0, r.a);
        m.set_int_inps(1, r.b);
        m.set_int_inps(2, r.c);
        m.set_int_outs(2, r.out2);
        dev.set_mod(m);
        unit::validator v(dev);
        dev.validate(v);
        bool const wrong =
            std::any_of(v.begin(), v.end(), [](auto const& rec) { return rec.descr() == L"Модификация некорректна"; });
        EXPECT_EQ(!wrong, r.ok) << int(r.a) << " " << int(r.b) << " " << int(r.c) << " " << int(r.out2);
    }
}

TEST(korda53tt_records, inputs_split_boards_and_current_place)
{
    korda53tt d = rich_config();
    // "1а" in slot 0: 16 contact inputs, inputs 8 and above in the second half of the 45-byte slots.
    ASSERT_EQ(d.inps()[0].size(), 16u);
    d.inps()[0][1].set_posit(L"ONE");
    d.inps()[0][9].set_posit(L"NINE");
    // "9б" in output slot 2: position 1 holds 8 current inputs whatever input slot 1 holds.
    ASSERT_EQ(d.inps()[1].size(), 8u);
    auto const* cur = dynamic_cast<analog_input const*>(&d.inps()[1][0]);
    ASSERT_NE(cur, nullptr);
    EXPECT_EQ(cur->type(), analog_input_definition::cur);
    EXPECT_EQ(d.inps()[1].descr(d.mod()).substr(d.inps()[1].descr(d.mod()).size() - 4), L"(ТО)");

    auto& a = dynamic_cast<analog_input&>(d.inps()[2][0]);
    a.set_enabled(true);
    a.set_hyster(true);
    a.set_hyster_value(2.3f);
    a.set_m(-120);
    a.set_n(150);
    a.set_sc({-10.123456f, 250.5f});
    auto const ctl = written(d);
    EXPECT_EQ(mem_at(*ctl, 45, 3), (bytes{'O', 'N', 'E'}));
    EXPECT_EQ(mem_at(*ctl, 45 + 19, 4), (bytes{'N', 'I', 'N', 'E'}));
    unsigned const rec = 720;
    EXPECT_EQ(ctl->mem[rec + 10] & 0x20, 0x20);
    EXPECT_FLOAT_EQ(single_at(*ctl, rec + 13), -10.12346f);
    EXPECT_FLOAT_EQ(single_at(*ctl, rec + 17), 250.5f);
    EXPECT_EQ(ctl->mem[rec + 38], 0);
    EXPECT_EQ(ctl->mem[rec + 39], 198);
    EXPECT_EQ(ctl->mem[rec + 43], 0x80 | 23);

    korda53tt back;
    back.read(*ctl);
    auto const& b = dynamic_cast<analog_input const&>(back.inps()[2][0]);
    EXPECT_EQ(b.m(), -99);
    EXPECT_EQ(b.n(), 99);
    EXPECT_EQ(back.inps()[0][9].posit(), L"NINE");
}

TEST(korda53tt_records, calculated_channels_in_the_older_language)
{
    struct row {
        wchar_t const* text;
        formula_status_definition::value_type status;
    } const rows[] = {
        {L"i1.1+p2", formula_status_definition::ok},
        {L"i0.1", formula_status_definition::invalid},
        {L"i13.1", formula_status_definition::invalid},
        {L"i1.17", formula_status_definition::invalid},
        {L"w5.1", formula_status_definition::invalid},
        {L"w1.11", formula_status_definition::invalid},
        {L"p25", formula_status_definition::invalid},
        {L"p0", formula_status_definition::invalid},
        {L"k4", formula_status_definition::ok},
        {L"k5", formula_status_definition::invalid},
        {L"1,5*i1.2", formula_status_definition::ok},
        {L"1.5*i1.2", formula_status_definition::invalid},
        {L"1e3", formula_status_definition::invalid},
        {L"max(i1.1;p1)", formula_status_definition::ok},
        {L"MAX ( I1 . 1 ; P1 )", formula_status_definition::ok},
        {L"max(i1.1,p1)", formula_status_definition::invalid},
        {L"lim(i1.1;31)", formula_status_definition::ok},
        {L"lim(i1.1;32)", formula_status_definition::invalid},
        {L"lim(w1.1;5)", formula_status_definition::invalid},
        {L"lim(i1.1;0)", formula_status_definition::invalid},
        {L"i1.1--5", formula_status_definition::invalid},
        {L"i1.1 - -5", formula_status_definition::ok},
        {L"if(i1.1;1;0)", formula_status_definition::invalid},
        {L"log(i1.1)", formula_status_definition::invalid},
        {L"b1", formula_status_definition::invalid},
        {L"z1", formula_status_definition::invalid},
        {L"  ", formula_status_definition::empty},
    };
    firmware_version const v = korda53tt().mod().ver();
    for (row const& r : rows)
        EXPECT_EQ(calc_formula(r.text).status(v).value(), r.status) << r.text;

    // Codes of the 36-token table in the record: the count at byte 43, the codes from 44.
    korda53tt d;
    d.calcs()[0].set_formula(calc_formula(L"sin(p1)"));
    d.calcs()[3].set_formula(calc_formula(L"ln(2,5)"));
    d.calcs()[4].set_formula(calc_formula(L"k4*w1.2"));
    d.calcs()[5].set_init_value(1.5f);
    auto const ctl = written(d);
    EXPECT_EQ(mem_at(*ctl, 9920 + 43, 6), (bytes{5, 0, 14, 32, 22, 15}));
    EXPECT_EQ(mem_at(*ctl, 9920 + 3 * 271 + 43, 7), (bytes{6, 5, 14, 23, 35, 26, 15}));
    EXPECT_EQ(mem_at(*ctl, 9920 + 4 * 271 + 43, 8), (bytes{7, 34, 25, 18, 33, 22, 35, 23}));
    EXPECT_FLOAT_EQ(single_at(*ctl, 9920 + 5 * 271 + 38), 1.5f);
    korda53tt back;
    back.read(*ctl);
    EXPECT_EQ(back.calcs()[3].formula().text(), L"LN(2,5)");
    EXPECT_EQ(back.calcs()[4].formula().text(), L"K4*W1.2");
}

TEST(korda53tt_records, outputs_with_formula_and_algorithm)
{
    korda53tt const d = rich_config();
    auto const ctl = written(d);
    // The discrete output on formula "e": type 1 in bits 0-1, formula type 3 in bits 6-7, enabled.
    EXPECT_EQ(ctl->mem[2016 + 9] & 0x03, 1);
    EXPECT_EQ(ctl->mem[2016 + 9] >> 6, 3);
    EXPECT_EQ(ctl->mem[2016 + 11] & 0x02, 0x02);
    EXPECT_EQ(mem_at(*ctl, 2016, 9), encoded(L"НАСОС", 9));
    // Output 10 of module 1 on an algorithm: is_algo bit 2 of byte 10, blocks from 16.
    unsigned const alg = 2688 + 9 * 168;
    EXPECT_EQ(ctl->mem[alg + 10] & 0x04, 0x04);
    EXPECT_EQ(ctl->mem[alg + 15] & 0x07, 2);
    // Analog output 2 of module 0 on channel 12: the word 13.
    EXPECT_EQ(u16_at(*ctl, 7728 + 4), 13u);
    korda53tt back;
    back.read(*ctl);
    EXPECT_EQ(back.outs()[0][0].fml(0).type(), formula_type_definition::e);
    EXPECT_EQ(back.outs()[1][9].alg(0).str(), d.outs()[1][9].alg(0).str());
    EXPECT_TRUE(back.outs() == d.outs());
}

// The record codes the formula kinds "d" and "e" alike, in bits 6-7 of byte 9: a discrete output
// reads the code back as "e", a signal or PWM output as "d", and either kind verifies against the
// controller that holds it.
TEST(korda53tt_records, formula_kinds_of_one_code_verify)
{
    using F = formula_type_definition;
    using T = out_type_definition;
    struct row {
        T::value_type type;
        F::value_type kind, read;
    } const rows[] = {
        {T::signal, F::d, F::d}, {T::signal, F::e, F::d}, {T::discrete, F::e, F::e}, {T::discrete, F::d, F::e},
        {T::pwm, F::e, F::d},    {T::pwm, F::d, F::d},    {T::pwm, F::b, F::b},
    };
    for (row const& r : rows) {
        std::string const what = std::to_string(r.type) + " " + std::to_string(r.kind);
        korda53tt d;
        modif m = d.mod();
        m.set_int_outs(1, output_module_definition::relay10);
        d.set_mod(m);
        output& o = d.outs()[1][0];
        o.set_enabled(true);
        o.set_type(r.type);
        out_formula f;
        f.set_type(r.kind);
        f[0][0] = 0x01;
        o.set_fml(f, 0);
        auto const ctl = written(d);
        EXPECT_EQ(ctl->mem[2688 + 9] >> 6, r.kind == F::b ? 1 : 3) << what;
        korda53tt back;
        back.read(*ctl);
        EXPECT_EQ(back.outs()[1][0].fml(0).type().value(), r.read) << what;
        EXPECT_EQ(error_of([&] { d.verify(*ctl); }), "no error") << what;
    }
}

TEST(korda53tt_records, regulators_of_both_loops)
{
    korda53tt d = rich_config();
    regulator& r = d.regs()[0];
    r.set_stopt(2.55f);
    r.set_Fon(12.5f);
    r.set_Kn(5);
    auto const ctl = written(d);
    unsigned const main = 26208, ext = 25936;
    // Main loop 0: cascade, enabled, open valve; Tf; task "cycle"; the analog output 139 as 1.
    EXPECT_EQ(ctl->mem[main + 0], 0x01 | 0x10 | (1 << 5));
    EXPECT_EQ(ctl->mem[main + 1], 7);
    EXPECT_EQ(u16_at(*ctl, main + 38), 81u);
    EXPECT_EQ(ctl->mem[main + 40], 99 - 12);
    EXPECT_EQ(ctl->mem[main + 41], 99 + 5);
    EXPECT_EQ(ctl->mem[main + 43], 26);
    EXPECT_EQ(ctl->mem[main + 47], 1);
    EXPECT_EQ(ctl->mem[main + 51] & 0x03, 2);
    EXPECT_FLOAT_EQ(single_at(*ctl, main + 28), 12.5f);
    EXPECT_EQ(ctl->mem[main + 88], 3);
    // Main loop 2 (record 1): PID, task "function" on channel 83.
    EXPECT_EQ(ctl->mem[main + 92] & 0x08, 0x08);
    EXPECT_EQ(u16_at(*ctl, main + 92 + 2), 83u);
    EXPECT_EQ(ctl->mem[main + 92 + 47], 2);
    // External loop 1 (record 0 of its block): Umax at 24, no algorithm part.
    EXPECT_FLOAT_EQ(single_at(*ctl, ext + 24), 60.5f);
    EXPECT_EQ(ctl->mem[ext] & 0x10, 0x10);
    EXPECT_EQ(u16_at(*ctl, ext + 38), 19u);

    korda53tt back;
    back.read(*ctl);
    EXPECT_TRUE(back.regs()[0] == d.regs()[0]);
    EXPECT_TRUE(back.regs()[1] == d.regs()[1]);
    EXPECT_TRUE(back.regs()[2] == d.regs()[2]);
    EXPECT_EQ(back.regs()[0].aout(), 139u);
    // Byte 47 is the current loop's analog output: the first output, which the loop does not drive,
    // is not taken from it.
    EXPECT_EQ(back.regs()[0].out1(), 0u);
    EXPECT_FLOAT_EQ(float(back.regs()[0].stopt()), 2.6f);
    EXPECT_EQ(back.regs()[1].name(), L"Регулятор 1 Внешний контур");
}

// A valve travel time in a document without its step, or with a step of 0 (files of other
// programs), loads in whole seconds, so that nothing is divided by zero; its bytes then follow the
// step: the count at 44 and the 5-second unit at bit 2 of 51 of the main loop's record.
TEST(korda53tt_records, travel_time_without_its_step)
{
    const struct {
        const wchar_t* value;
        const wchar_t* scale; // nullptr: no step in the document
        unsigned count;
        bool coarse;
    } cases[] = {
        {L"40", nullptr, 40, false}, {L"40", L"0", 40, false},   {L"40", L"1", 40, false},
        {L"40", L"5", 8, true},      {L"300", L"0", 255, false}, {L"0", L"0", 0, false},
    };
    for (const auto& c : cases) {
        const std::string at = ascii(c.value) + " / " + (c.scale ? ascii(c.scale) : "none");
        s11n::storage root(nullptr, L"ordik");
        rich_config().save(root);
        s11n::storage& loop = *root.get_child(L"regulators").find(L"regulator");
        s11n::storage& tx = loop.get_child(L"pwm_params").get_child(L"Tx");
        tx.get_child(L"value").set_value(c.value);
        if (c.scale)
            tx.get_child(L"scale").set_value(c.scale);
        else
            tx.get_child(L"scale").set_name(L"unknown");
        korda53tt d;
        d.load(root);
        EXPECT_EQ(d.regs()[0].Tx().count(), c.count) << at;
        EXPECT_EQ(d.regs()[0].Tx().is_coarse(), c.coarse) << at;
        auto const ctl = written(d);
        EXPECT_EQ(ctl->mem[26208 + 44], c.count) << at;
        EXPECT_EQ((ctl->mem[26208 + 51] & 0x04) != 0, c.coarse) << at;
    }
}

TEST(korda53tt_records, general_block)
{
    korda53tt d = rich_config();
    general g = d.gen();
    protocol::params own = g.net_params();
    own.set_byteorder(protocol_byteorder_definition::be2);
    g.set_net_params(own);
    g.set_light_delay(1275);
    d.set_gen(g);
    memory_controller ctl(d.raw_mod());
    ctl.set_dev(&d);
    d.gen().write(ctl);
    bytes const b = mem_at(ctl, 1952, 51);
    EXPECT_EQ(b[0], 6);
    EXPECT_EQ(b[1] & 0x01, 0);
    EXPECT_EQ(b[2], 0x80);
    EXPECT_EQ(b[3], 255);
    EXPECT_EQ(b[4], 9);
    EXPECT_EQ(bytes(b.begin() + 5, b.begin() + 9), bytes(4, 0));
    EXPECT_EQ(b[49], 0x04 | 0x08);
    EXPECT_EQ(b[50], 0);
    EXPECT_EQ(b[48], 0);
    // The first extra unit in the controller's encoding, 6 bytes at 18.
    general back;
    back.read(ctl);
    EXPECT_EQ(back.eu(17), L"кг/ч");
    EXPECT_TRUE(back.is_reg_setup());
    EXPECT_TRUE(back.is_time_wrap());
    EXPECT_EQ(back.net_params().addr(), 7u);
    EXPECT_EQ(back.net_params().byteorder(), protocol_byteorder_definition::be);

    // The document holds only the settings this block has.
    s11n::storage node(nullptr, L"general");
    d.gen().save(node);
    std::vector<std::wstring> keys;
    for (auto const& c : node)
        keys.push_back(c.name());
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"delays_off", L"delays_on", L"ext_eu", L"light_delay", L"light_level",
                                               L"net_params", L"reg_setup", L"time_wrap"}));
    general loaded;
    loaded.load(node);
    EXPECT_TRUE(loaded == d.gen());
}

TEST(korda53tt_records, groups_of_8_trends_4_bars_and_24_cells)
{
    korda53tt d = rich_config();
    d.ifaces().bar_screens[1].set_pos(L"Барг");
    auto const ctl = written(d);
    EXPECT_EQ(ctl->mem[1957], 2);
    EXPECT_EQ(ctl->mem[1958], 1);
    EXPECT_EQ(ctl->mem[1959], 1);
    // Trend group 0: offset 10 / 5, horizontal, trends 6 and 6 in slots 1 and 8.
    EXPECT_EQ(ctl->mem[16424 + 19], 2);
    EXPECT_EQ(ctl->mem[16424 + 21], 1);
    EXPECT_EQ(mem_at(*ctl, 16424 + 22, 8), (bytes{6, 0, 0, 0, 0, 0, 0, 6}));
    // Bar group 1: regulator slot 0 (155) as 105, calculated channel 24 (104) as it is, from byte 19.
    unsigned const bar = 17144 + 27;
    EXPECT_EQ(mem_at(*ctl, bar, 5), encoded(L"Барг", 5));
    EXPECT_EQ(mem_at(*ctl, bar + 19, 8), (bytes{105, 0, 0, 0, 0, 0, 104, 0}));
    // Signalling group 0: the cyclogram (163) as 105, the last of 24 cells at 65.
    EXPECT_EQ(u16_at(*ctl, 17792 + 19 + 2 * 3), 105u);
    EXPECT_EQ(u16_at(*ctl, 17792 + 65), 81u);

    korda53tt back;
    back.read(*ctl);
    EXPECT_EQ(back.ifaces().bar_screens[1][0], 155u);
    EXPECT_EQ(back.ifaces().bar_screens[1][3], 104u);
    EXPECT_EQ(back.ifaces().analog_screens[0][3], 163u);
    EXPECT_TRUE(back.ifaces().trend_screens[0].is_horz());
    EXPECT_TRUE(back.ifaces() == d.ifaces());

    // A controller that reports 20 bar-graph groups loads 16.
    ctl->mem[1957] = 20;
    back.read(*ctl);
    EXPECT_EQ(back.ifaces().bar_screens.size(), 16u);
}

TEST(korda53tt_records, stages_trends_and_cyclogram_flags)
{
    korda53tt d = rich_config();
    auto const ctl = written(d);
    // Flags at 2002: enabled (bit 2) and pause (bit 3).
    EXPECT_EQ(ctl->mem[2002], 0x04 | 0x08);
    // 48 trends: index 1 in bits 2-4 of 1954, the time-wrap bit 7 kept.
    EXPECT_EQ(ctl->mem[1954], 0x80 | (1 << 2));
    unsigned const st = 18864 + 544;
    EXPECT_EQ(ctl->mem[st], 0x01 | 0x02);
    EXPECT_EQ(ctl->mem[st + 1], 2);
    EXPECT_EQ(mem_at(*ctl, st + 2, 3), (bytes{0, 5, 30}));
    // Jump 1: output channel 104 (105) as 1, to stage 3.
    EXPECT_EQ(mem_at(*ctl, st + 28, 2), (bytes{1, 3}));
    // Map 0 on regulator slot 0 (155), a cascade on the cyclogram, as 139 in "casc_prog" with the
    // target 40 as 4000; map 1 on slot 2 (157) as 141 with the target 12.5 as 1250.
    unsigned const m0 = st + 52, m1 = st + 52 + 41;
    EXPECT_EQ(u16_at(*ctl, m0), 139u);
    EXPECT_EQ(ctl->mem[m0 + 2], (3 << 1) | 0x08);
    EXPECT_EQ(u16_at(*ctl, m0 + 39), 4000u);
    EXPECT_EQ(u16_at(*ctl, m1), 141u);
    EXPECT_EQ(ctl->mem[m1 + 2], (2 << 1) | 0x08);
    EXPECT_EQ(u16_at(*ctl, m1 + 39), 1250u);
    korda53tt back;
    back.read(*ctl);
    EXPECT_TRUE(back.cycle() == d.cycle());
    EXPECT_EQ(back.cycle()[1].maps()[0].chan(), 155u);
    EXPECT_FLOAT_EQ(float(back.cycle()[1].maps()[1].target()), 12.5f);
    EXPECT_EQ(back.trends().size(), 48u);
    // Trend labels come back as the controller holds them; the trends verify.
    ASSERT_EQ(back.trends().size(), d.trends().size());
    for (unsigned i = 0; i < d.trends().size(); ++i)
        EXPECT_TRUE(back.trends()[i].held() == d.trends()[i].held()) << i;
}

// A trend label (bytes 12-20) and a stage name (bytes 9-27) are kept as they were typed. The
// controller sends a Cyrillic letter shaped like a Latin one as that Latin letter; read into a new
// document, a word holding a letter of the controller's own Cyrillic codes is Cyrillic throughout
// again. Read over the document's own name, the letters the record holds alike stay the document's.
TEST(korda53tt_records, names_kept_as_typed_read_back_in_their_own_letters)
{
    struct row {
        char const* what;
        bytes held;
        std::wstring read;
    } const rows[] = {
        {"Т, о and к", {0x54, 0x6F, 0x9E}, L"Ток"},
        {"Тест", {0x54, 0x65, 0x63, 0xA3}, L"Тест"},
        {"a Latin word with a letter of no twin", {'T', 'o', 'k'}, L"Tok"},
        {"twins alone", {'T', 'O', 'K'}, L"TOK"},
        {"each word by its own letters", {0x54, 0x6F, 0x9E, ' ', '2', ' ', 'T', 'o', 'k'}, L"Ток 2 Tok"},
        {"a word after a digit", {'1', 0x54, 0x6F, 0x9E}, L"1Ток"},
    };
    korda53tt d;
    for (row const& r : rows) {
        bytes t(trend::RECORD_SIZE, 0);
        std::copy(r.held.begin(), r.held.end(), t.begin() + 12);
        trend tr;
        tr.unpack(t.data(), trend::RECORD_SIZE);
        EXPECT_TRUE(tr.pos() == r.read) << r.what;

        bytes st(cyclogram::stage::record_size(), 0);
        std::copy(r.held.begin(), r.held.end(), st.begin() + 9);
        cyclogram::stage s = d.cycle()[1];
        s.set_pos(L"");
        s.unpack(st.data(), unsigned(st.size()), &d);
        EXPECT_TRUE(s.pos() == r.read) << r.what;
    }

    bytes t(trend::RECORD_SIZE, 0);
    std::copy_n("TOK", 3, t.begin() + 12);
    trend own;
    own.set_pos(L"ТОК");
    own.unpack(t.data(), trend::RECORD_SIZE);
    EXPECT_TRUE(own.pos() == L"ТОК");
    bytes st(cyclogram::stage::record_size(), 0);
    std::copy_n("TOK", 3, st.begin() + 9);
    cyclogram::stage s = d.cycle()[1];
    s.set_pos(L"ТОК");
    s.unpack(st.data(), unsigned(st.size()), &d);
    EXPECT_TRUE(s.pos() == L"ТОК");
}

// Byte 47 of a loop's record holds a current loop's analog output and a pulse loop's first output
// (byte 0 bit 2, pulse width): a read takes the output the loop drives and leaves the other as it is.
TEST(korda53tt_records, a_loops_output_byte_is_read_as_the_output_it_drives)
{
    korda53tt const d = rich_config();
    firmware_version const v = d.ver();
    regulator current = d.regs()[0];
    ASSERT_FALSE(current.is_pwm());
    regulator pulse = current;
    pulse.set_pwm(true);
    pulse.set_aout(0);
    pulse.set_out1(105);
    for (regulator const* r : {&current, &pulse}) {
        bytes rec(regulator::record_size(r->num(), v), 0);
        r->pack(rec.data(), unsigned(rec.size()), v);
        EXPECT_EQ(rec[0] & 0x04, r->is_pwm() ? 0x04 : 0);
        EXPECT_NE(rec[47], 0);
        regulator back = d.regs()[0];
        back.set_aout(7);
        back.set_out1(9);
        back.unpack(rec.data(), unsigned(rec.size()), v);
        EXPECT_EQ(back.aout(), r->is_pwm() ? 7u : current.aout());
        EXPECT_EQ(back.out1(), r->is_pwm() ? pulse.out1() : 9u);
    }
}

} // namespace records_test
} // namespace k53tt_test
