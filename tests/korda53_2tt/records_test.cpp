// The controller records of the compact layout: the general block, outputs with their formula
// images and algorithms, regulators and cyclogram stages.
#include "helpers.hpp"

#include "common/s11n/storage.hpp"
#include "common/text.hpp"
#include "korda53_2tt/profile.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace k53tt_test {
namespace records_test {

namespace {

std::string ver_text(firmware_version v)
{
    return utf16_to_utf8(v.str());
}

// The validation texts of a device.
std::vector<std::wstring> messages(korda53_2tt const& d)
{
    unit::validator val(d);
    d.validate(val);
    std::vector<std::wstring> out;
    for (auto const& r : val)
        out.push_back(r.descr());
    return out;
}

bool has_message(korda53_2tt const& d, std::wstring const& text)
{
    auto const all = messages(d);
    return std::find(all.begin(), all.end(), text) != all.end();
}

} // namespace

// General block ------------------------------------------------------------------------------------

TEST(korda53_2tt_general, block_keeps_no_shift_blocking_or_network_mode)
{
    for (firmware_version v : {::korda53_2tt::firmware::v1_07, ::korda53_2tt::firmware::v1_08}) {
        korda53_2tt d = of_version(v);
        general g = d.gen();
        g.set_shift_start(10);
        g.set_shift_len(12);
        g.set_stat_recalc(true);
        g.set_blocks_enabled(true);
        g.set_blocks_confirm_enabled(true);
        g.set_time_wrap(true);
        g.set_thick_trends(true);
        network_settings n = g.net();
        n.set_ack(true);
        n.set_time_sync(20);
        n.set_mode(kit::enum_of<network_mode_definition>(1u));
        g.set_net(n);
        general_layout const lay{::korda53_2tt::profile, tt(v)};
        auto const b = g.pack(lay);
        ASSERT_EQ(b.size(), v.is_from(::korda53_2tt::firmware::v1_08) ? 160u : 124u);
        EXPECT_EQ(b[2], 0x80) << ver_text(v);  // time_wrap only
        EXPECT_EQ(b[48], 0) << ver_text(v);    // no shift start
        EXPECT_EQ(b[49], 0x04) << ver_text(v); // thick trends only
        EXPECT_EQ(b[51] & 0x80, 0) << ver_text(v);

        general back;
        back.unpack(b, lay, 0);
        EXPECT_TRUE(back == g) << ver_text(v);
        EXPECT_EQ(back.pack(lay), b) << ver_text(v);
    }
}

TEST(korda53_2tt_general, documents_leave_out_what_the_layout_lacks)
{
    korda53_2tt d;
    std::string const text = document(d);
    for (char const* key : {"shift_start", "shift_len", "stat_recalc", "blocks", "net_mode", "ack_net", "time_sync"})
        EXPECT_EQ(text.find(std::string(" ") + key + "="), std::string::npos) << key;
    EXPECT_NE(text.find(" sound_chan_="), std::string::npos);
}

// Outputs ------------------------------------------------------------------------------------------

TEST(korda53_2tt_outputs, types_of_the_layout_and_their_codes)
{
    auto const [first, last] = out_type_definition::all();
    std::vector<unsigned> values;
    for (auto it = first; it != last; ++it)
        values.push_back(it->value);
    EXPECT_EQ(values, (std::vector<unsigned>{out_type_definition::signal, out_type_definition::discrete,
                                             out_type_definition::pwm}));
    korda53_2tt const d;
    struct row {
        out_type_definition::value_type type;
        unsigned code;
    };
    for (row const r : {row{out_type_definition::signal, 0}, row{out_type_definition::discrete, 1},
                        row{out_type_definition::pwm, 2}}) {
        output o;
        o.set_type(r.type);
        bytes rec(output::record_size(), 0xAA);
        o.pack(rec.data(), rec.size(), d);
        EXPECT_EQ(rec[9] & 0x03, r.code) << r.code;
        output back;
        back.unpack(rec.data(), rec.size(), d);
        EXPECT_EQ(back.type(), r.type) << r.code;
    }
}

TEST(korda53_2tt_outputs, record_of_168_bytes_with_two_formula_images)
{
    korda53_2tt d = of_version(::korda53_2tt::firmware::v2_08);
    ASSERT_EQ(output::record_size(), 168u);
    output o;
    o.set_type(out_type_definition::discrete);
    o.set_enabled(true);
    o.set_posit(L"НАСОС");
    out_formula on;
    on.set_type(formula_type_definition::e);
    on[0][1] = 0x08;        // input 1.02, set point HH: nibble 1, bit 3
    on[0][80] = 0x01;       // calculated channel 1, LL: bit 168
    on[0][104] = PLAIN_BIT; // the first output: bit 264
    on[0][137] = PLAIN_BIT; // the last output: bit 297
    on[1][51] = PLAIN_BIT;  // contact 4 of the fixed board: bracket 2, bit 96 + 3
    out_formula off;
    off[0][104] = PLAIN_BIT;
    o.set_fml(on, 0);
    o.set_fml(off, 1);
    bytes rec(168, 0xAA);
    o.pack(rec.data(), rec.size(), d);
    bytes expected(168, 0);
    std::copy_n(rec.begin(), 9, expected.begin()); // the name
    expected[9] = 0x01 | 0xC0 | 0x00;              // discrete; "e" written as "d"; slot 2 "a"
    expected[11] = 0x02;                           // enabled
    expected[16 + 0] = 0x80;
    expected[16 + 21] = 0x01;
    expected[16 + 33] = 0x01;
    expected[16 + 37] = 0x02;
    expected[16 + 38 + 12] = 0x08;
    expected[92 + 33] = 0x01;
    EXPECT_EQ(rec, expected);

    output back;
    back.unpack(rec.data(), rec.size(), d);
    EXPECT_EQ(back.fml(0).type(), formula_type_definition::e); // not a signal output: "e" again
    EXPECT_TRUE(back == o);

    bytes short_rec(167);
    EXPECT_THROW(o.pack(short_rec.data(), short_rec.size(), d), exception);
    EXPECT_THROW(back.unpack(short_rec.data(), short_rec.size(), d), exception);
}

TEST(korda53_2tt_outputs, algorithms_of_30_and_15_blocks)
{
    korda53_2tt const d;
    EXPECT_EQ(out_algo::blocks(), 30u);
    EXPECT_EQ(out_algo::first_block(), 164u);
    struct row {
        out_type_definition::value_type type;
        unsigned blocks;
        std::size_t second_slot; // where slot 2 starts, 0 when the output has none
    };
    for (row const r : {row{out_type_definition::signal, 30, 0}, row{out_type_definition::discrete, 15, 92}}) {
        output o;
        o.set_type(r.type);
        EXPECT_EQ(o.alg(0).size(), r.blocks);
        out_algo a = o.alg(0);
        a[0].type = algo_type_definition::and_op;
        a[0].args[0] = {out_algo::first_block() + 1, 0, true}; // block 2, negated
        a[0].args[1] = {105, 0x0C, false};                     // the first output, H and HH
        a[r.blocks - 1].args[0] = {1, 0x01, false};
        for (unsigned s = 0; s < 2; ++s) {
            o.set_algo(true, s);
            o.set_alg(a, s);
        }
        bytes rec(168, 0);
        o.pack(rec.data(), rec.size(), d);
        EXPECT_EQ(rec[16], 0x01 | 0x40);
        EXPECT_EQ(rec[17] | rec[18] << 8, 140); // block references 25 lower
        EXPECT_EQ(rec[19] | rec[20] << 8, 105 | 0xC << 12);
        std::size_t const last = 16 + 5 * (r.blocks - 1);
        EXPECT_EQ(rec[last + 1] | rec[last + 2] << 8, 1 | 1 << 12);
        if (r.second_slot) {
            EXPECT_EQ(rec[r.second_slot + 2] << 8 | rec[r.second_slot + 1], 140);
        }
        output back;
        back.unpack(rec.data(), rec.size(), d);
        EXPECT_TRUE(back.alg(0) == a);
        EXPECT_TRUE(back == o);
    }
}

// The forced-display codes of this controller: bar graphs 1, schemes 2, trends 3, signalling 4.
// Below 1.03 the outputs' record has no scheme code: trends and signalling come one lower and bar
// graphs stay 1. The inputs' record keeps the codes at every version. Each type reads back as itself.
TEST(korda53_2tt_outputs, display_type_codes_and_one_lower_below_1_03)
{
    struct row {
        firmware_version ver;
        display_type_definition::value_type type;
        unsigned code;
        display_type_definition::value_type back;
    };
    using D = display_type_definition;
    row const rows[] = {
        {::korda53_2tt::firmware::v1_02, D::none, 0, D::none},
        {::korda53_2tt::firmware::v1_02, D::bars, 1, D::bars},
        {::korda53_2tt::firmware::v1_02, D::trends, 2, D::trends},
        {::korda53_2tt::firmware::v1_02, D::values, 3, D::values},
        {::korda53_2tt::firmware::v1_02, D::mnemos, 0, D::none},
        {::korda53_2tt::firmware::v2_08, D::none, 0, D::none},
        {::korda53_2tt::firmware::v2_08, D::bars, 1, D::bars},
        {::korda53_2tt::firmware::v2_08, D::mnemos, 2, D::mnemos},
        {::korda53_2tt::firmware::v2_08, D::trends, 3, D::trends},
        {::korda53_2tt::firmware::v2_08, D::values, 4, D::values},
    };
    for (row const& r : rows) {
        korda53_2tt const d = of_version(r.ver);
        output o;
        o.set_alarm_type(r.type);
        bytes rec(168, 0);
        o.pack(rec.data(), rec.size(), d);
        EXPECT_EQ(rec[15] & 0x07, r.code) << ver_text(r.ver) << " " << r.type;
        output back;
        back.unpack(rec.data(), rec.size(), d);
        EXPECT_EQ(back.alarm_type(), r.back) << ver_text(r.ver) << " " << r.type;
    }
    unsigned const input_codes[] = {0, 2, 3, 1, 4}; // by type: none, schemes, trends, bar graphs, signalling
    for (firmware_version v : {::korda53_2tt::firmware::v1_02, ::korda53_2tt::firmware::v2_08})
        for (unsigned t = 0; t < 5; ++t) {
            korda53_2tt d = of_version(v);
            input& in = d.inps()[0][0];
            in.set_alarm_type(D::value_type(t));
            bytes rec(64, 0);
            in.pack(rec.data(), unsigned(rec.size()));
            EXPECT_EQ(rec[12] & 0x07, input_codes[t]) << ver_text(v) << " " << t;
            in.set_alarm_type(D::none);
            in.unpack(rec.data(), unsigned(rec.size()));
            EXPECT_EQ(in.alarm_type().value(), D::value_type(t)) << ver_text(v) << " " << t;
        }
}

// Forced display on the schemes before the controller has them is refused by its own message, for
// outputs and inputs alike; from 1.03 the group number is checked against the schemes.
TEST(korda53_2tt_outputs, forced_display_on_schemes_needs_a_version_with_schemes)
{
    std::wstring const refused = L"Принудительная индикация на Мнемосхемы не поддерживается в версии ПО ";
    std::wstring const beyond = L"Недопустимый номер группы индикации: Мнемосхемы 2";
    struct row {
        firmware_version ver;
        unsigned schemes;
        bool refused, beyond;
    } const rows[] = {
        {::korda53_2tt::firmware::v1_00, 0, true, false},
        {::korda53_2tt::firmware::v1_02, 1, true, false},
        {::korda53_2tt::firmware::v1_03, 1, false, true},
        {::korda53_2tt::firmware::v2_08, 2, false, false},
    };
    for (row const& r : rows) {
        for (bool on_input : {false, true}) {
            korda53_2tt d = rich_config(r.ver);
            d.mschs().resize(r.schemes);
            if (on_input) {
                input& in = d.inps()[0][3];
                in.set_enabled(true);
                in.set_alarm_type(display_type_definition::mnemos);
                in.set_alarm_num(1);
            } else {
                output& o = d.outs()[1][9];
                o.set_alarm_type(display_type_definition::mnemos);
                o.set_alarm_num(1);
            }
            std::string const at = ver_text(r.ver) + (on_input ? " input" : " output");
            EXPECT_EQ(has_message(d, refused + tt(r.ver).str()), r.refused) << at;
            EXPECT_EQ(has_message(d, beyond), r.beyond) << at;
        }
    }
}

// Regulators ---------------------------------------------------------------------------------------

TEST(korda53_2tt_regulators, records_grow_at_1_05)
{
    struct row {
        firmware_version ver;
        unsigned outer, inner;
    };
    for (row const r : {row{::korda53_2tt::firmware::v1_04, 92, 68}, row{::korda53_2tt::firmware::v1_05, 104, 80},
                        row{::korda53_2tt::firmware::v1_08, 104, 80}}) {
        EXPECT_EQ(regulator::record_size(0, tt(r.ver)), r.outer) << ver_text(r.ver);
        EXPECT_EQ(regulator::record_size(1, tt(r.ver)), r.inner) << ver_text(r.ver);
        auto const [first, last] = regulator_task_definition::all(tt(r.ver));
        EXPECT_EQ(last - first, r.ver.is_from(::korda53_2tt::firmware::v1_05) ? 4 : 3) << ver_text(r.ver);
    }
    korda53_2tt d = of_version(::korda53_2tt::firmware::v1_04);
    regulator& r = d.regs()[0];
    r.set_enabled(true);
    r.set_task(regulator_task_definition::inderect);
    EXPECT_TRUE(has_message(d, L"Для версии процессора младше 1.05 косвенное задание отсутствует"));
}

TEST(korda53_2tt_regulators, pulse_outputs_relative_to_the_first_output)
{
    korda53_2tt const d = of_version(::korda53_2tt::firmware::v2_08);
    regulator r;
    r.set_num(0);
    r.set_pwm(true);
    r.set_out1(105);
    r.set_out2(138);
    r.set_stop_chan(106);
    bytes rec(104, 0);
    r.pack(rec.data(), unsigned(rec.size()), tt(::korda53_2tt::firmware::v2_08));
    EXPECT_EQ(rec[47], 1);
    EXPECT_EQ(rec[48], 34);
    EXPECT_EQ(rec[49], 2);
    regulator back;
    back.set_num(0);
    back.unpack(rec.data(), unsigned(rec.size()), tt(::korda53_2tt::firmware::v2_08));
    EXPECT_EQ(back.out1(), 105u);
    EXPECT_EQ(back.out2(), 138u);
    // The byte is the pulse loop's first output: the analog output, which it does not drive, is
    // not taken from it.
    EXPECT_EQ(back.aout(), 0u);
}

// Cyclogram ----------------------------------------------------------------------------------------

TEST(korda53_2tt_cyclogram, maps_carry_mode_and_target_or_function)
{
    korda53_2tt d = of_version(::korda53_2tt::firmware::v2_08);
    d.regs()[0].set_task(regulator_task_definition::cycle);
    cyclogram::stage& s = d.cycle()[1];
    auto maps = s.maps();
    maps[0].set_chan(155); // regulator 1
    maps[0].set_mode(reg_mode_definition::casc_prog);
    maps[0].set_func(81);
    maps[0].set_target(5.f); // not kept: the word holds the function
    maps[1].set_chan(156);   // regulator 2, whose task is not the cyclogram
    maps[1].set_mode(reg_mode_definition::casc_prog);
    maps[1].set_has_target(true);
    maps[1].set_target(12.346f);
    maps[2].set_chan(105); // an output keeps its value
    maps[2].set_mode(reg_mode_definition::automatic);
    d.regs()[2].set_casc(true); // a cascade on the cyclogram: the word holds its outer loop's target
    d.regs()[2].set_task(regulator_task_definition::cycle);
    maps[3].set_chan(157);
    maps[3].set_mode(reg_mode_definition::casc_prog);
    maps[3].set_has_target(true);
    maps[3].set_func(81);
    maps[3].set_target(25.5f);
    s.set_maps(maps);
    bytes rec(544, 0);
    s.pack(rec.data(), unsigned(rec.size()), &d);
    auto word = [&](std::size_t at) { return rec[at] | rec[at + 1] << 8; };
    EXPECT_EQ(word(52), 139);
    EXPECT_EQ(rec[54], 0x06);
    EXPECT_EQ(word(52 + 39), 81);
    EXPECT_EQ(word(93), 140);
    EXPECT_EQ(rec[95], 0x06 | 0x08);
    EXPECT_EQ(word(93 + 39), 1235);
    EXPECT_EQ(word(134), 105);
    EXPECT_EQ(rec[136], 0x04);
    EXPECT_EQ(word(175), 141);
    EXPECT_EQ(rec[177], 0x06 | 0x08);
    EXPECT_EQ(word(175 + 39), 2550);

    cyclogram::stage back;
    back.set_num(1);
    back.unpack(rec.data(), unsigned(rec.size()), &d);
    EXPECT_EQ(back.maps()[0].chan(), 155u);
    EXPECT_EQ(back.maps()[0].func(), 81u);
    EXPECT_EQ(float(back.maps()[0].target()), 0.f);
    EXPECT_EQ(back.maps()[1].func(), 0u);
    EXPECT_FLOAT_EQ(float(back.maps()[1].target()), 12.35f);
    EXPECT_EQ(back.maps()[2].mode(), reg_mode_definition::automatic);
    EXPECT_EQ(back.maps()[3].func(), 0u);
    EXPECT_FLOAT_EQ(float(back.maps()[3].target()), 25.5f);
    maps[0].set_target(0.f);
    maps[3].set_func(0);
    s.set_maps(maps);
    EXPECT_TRUE(back == s);

    // Targets equal to the hundredth are equal; a point's time is not.
    auto other = maps;
    other[1].set_target(12.3549f);
    EXPECT_TRUE(other[1] == maps[1]);
    other[1][0].time = {0, 0, 1};
    EXPECT_FALSE(other[1] == maps[1]);
}

// A map's word holds its function channel or its target, as its regulator and mode say: the stage
// verifies as the record holds it, and what the word does hold is still compared.
TEST(korda53_2tt_cyclogram, verifies_the_maps_as_their_words_hold_them)
{
    korda53_2tt d = of_version(::korda53_2tt::firmware::v2_08);
    d.regs()[0].set_task(regulator_task_definition::cycle);
    d.cycle().set_enabled(true);
    cyclogram::stage& s = d.cycle()[1];
    s.set_enabled(true);
    auto maps = s.maps();
    maps[0].set_chan(155); // regulator 1 on the cyclogram: the word holds the function
    maps[0].set_mode(reg_mode_definition::casc_prog);
    maps[0].set_func(81);
    maps[0].set_has_target(true);
    maps[0].set_target(12.35f);
    maps[1].set_chan(156); // regulator 2, whose task is not the cyclogram: the word holds the target
    maps[1].set_mode(reg_mode_definition::casc_prog);
    maps[1].set_func(81);
    maps[2].set_chan(105); // an output: the word holds the target
    maps[2].set_func(82);
    s.set_maps(maps);
    memory_controller ctl;
    ctl.mod = d.mod().raw(true);
    d.write(ctl);
    ctl.set_dev(&d);
    EXPECT_NO_THROW(d.cycle().verify(ctl));

    korda53_2tt other = d;
    other.cycle()[1].maps()[0].set_func(82);
    ctl.set_dev(&other);
    EXPECT_THROW(other.cycle().verify(ctl), unit::verify_error);
    other = d;
    other.cycle()[1].maps()[1].set_has_target(true);
    other.cycle()[1].maps()[1].set_target(12.35f);
    ctl.set_dev(&other);
    EXPECT_THROW(other.cycle().verify(ctl), unit::verify_error);
}

TEST(korda53_2tt_cyclogram, maps_in_documents)
{
    korda53_2tt d;
    auto maps = d.cycle()[2].maps();
    maps[3].set_chan(158);
    maps[3].set_mode(reg_mode_definition::hand);
    maps[3].set_has_target(true);
    maps[3].set_target(42.5f);
    d.cycle()[2].set_maps(maps);
    std::string const text = document(d);
    korda53_2tt back;
    load_document(back, text);
    EXPECT_TRUE(back.cycle() == d.cycle());
    EXPECT_EQ(back.cycle()[2].maps()[3].mode(), reg_mode_definition::hand);
    EXPECT_EQ(document(back), text);
}

TEST(korda53_2tt_cyclogram, validation_of_targets_and_jump_causes)
{
    korda53_2tt d = of_version(::korda53_2tt::firmware::v2_08);
    d.cycle().set_enabled(true);
    d.regs()[0].set_enabled(true);
    auto maps = d.cycle()[0].maps();
    maps[0].set_chan(155);
    maps[0].set_mode(reg_mode_definition::hand);
    maps[0].set_has_target(true);
    maps[0].set_target(100.01f);
    d.cycle()[0].set_maps(maps);
    auto jumps = d.cycle()[0].jumps();
    jumps[0] = {5, 0};   // an input: the cause byte cannot hold it
    jumps[1] = {105, 0}; // the first output
    d.cycle()[0].set_jumps(jumps);
    auto const all = messages(d);
    auto has_prefix = [&](std::wstring const& p) {
        return std::any_of(all.begin(), all.end(), [&](std::wstring const& m) { return m.rfind(p, 0) == 0; });
    };
    EXPECT_TRUE(has_prefix(L"Параметр 1: значение регулятора"));
    EXPECT_TRUE(has_prefix(L"Переход 1: канал "));
    EXPECT_FALSE(has_prefix(L"Переход 2: канал "));
    bytes rec(544, 0);
    d.cycle()[0].pack(rec.data(), unsigned(rec.size()), &d);
    EXPECT_EQ(rec[28], 0); // never wrapped onto another channel
    EXPECT_EQ(rec[30], 1);

    maps[0].set_target(100.f);
    d.cycle()[0].set_maps(maps);
    EXPECT_FALSE(has_message(d, L"Параметр 1: значение регулятора должно быть в диапазоне 0 .. 100"));
}

TEST(korda53_2tt_units, stage_and_calculated_channel_counts_from_the_layout)
{
    korda53_2tt const d;
    EXPECT_EQ(d.cycle().size(), ::korda53_2tt::profile.stages);
    EXPECT_EQ(d.calcs().size(), ::korda53_2tt::profile.calcs);
}

} // namespace records_test
} // namespace k53tt_test

namespace k53tt_test {
namespace records_test {

using ::kit::ipv4;

TEST(korda53_2tt_links, ip_device_beyond_the_list_gets_an_error_record)
{
    korda53_2tt const d = of_version(::korda53_2tt::firmware::v2_08);
    link_list links;
    links[7].set_ip(ipv4(0x0A000007u));
    links[7].set_addr(3);
    struct row {
        unsigned index;
        bool ok;
        std::vector<std::wstring> want;
    };
    for (row const& r : {row{7, true, {}}, row{8, false, {L"IP-устройство 9 не существует"}},
                         row{200, false, {L"IP-устройство 201 не существует"}}}) {
        unit::validator v(d);
        EXPECT_EQ(links.check(d.gen(), v, true, r.index, 9), r.ok) << r.index;
        std::vector<std::wstring> got;
        for (auto const& rec : v) {
            got.push_back(rec.descr());
            EXPECT_EQ(rec.type(), unit::validator::record::error);
            EXPECT_EQ(rec.cause(), 9);
        }
        EXPECT_EQ(got, r.want) << r.index;
    }
}

TEST(korda53_2tt_calcs, formula_longer_than_its_record_is_refused)
{
    std::wstring text = L"P1";
    while (text.size() < 400)
        text += L"+P1";
    calc_input c;
    c.set_type(calc_type_definition::fml);
    c.set_formula(calc_formula(text));
    bytes rec(::korda53_2tt::profile.calc_record, 0);
    EXPECT_THROW(c.pack(rec.data(), unsigned(rec.size()), tt(::korda53_2tt::firmware::v2_08)), exception);
}

} // namespace records_test
} // namespace k53tt_test
