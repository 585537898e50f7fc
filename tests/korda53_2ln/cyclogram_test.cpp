/*
 * Tests the cyclogram model without a window: how a stage packs into its record, how the cyclogram
 * is written to, read from and verified against a simulated controller, how it is saved and loaded
 * as a document, and which validation records it raises. fill supplies a stage with its settings
 * away from their defaults, so a field lost on the way makes a comparison fail. The
 * memory_controller keeps memory and a log of commands, which lets tests check stored bytes as
 * well as the commands sent. Validation records are matched by text and cause number.
 */
#include "control_helpers.hpp"
#include "report_helpers.hpp"

#include "family53/calc_inputs.hpp"
#include "family53/channel.hpp"
#include "family53/cyclogram.hpp"
#include "family53/general.hpp"
#include "family53/output_modules.hpp"
#include "family53/regulators.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace k53_test {
namespace cyclogram_test {

namespace {

using stage = cyclogram::stage;

timestamp::time hms(long h, long m, long s)
{
    // Passes the numbers on without a range check, which the length test uses to ask for hour 24.
    return {h, m, s};
}

// Stage 3 with every field away from its default.
void fill(stage& s)
{
    s.set_enabled(true);
    s.set_infinite(false);
    s.set_arch(true);
    s.set_next(5);
    s.set_length(hms(1, 2, 3));
    s.set_timed(true);
    // Bits 0, 2 and 6, counted from the right end of the string. With the timed flag in the top
    // bit the packed byte is 0xC5.
    s.set_days(std::bitset<7>("1000101"));
    s.set_start(hms(23, 59, 58));
    s.set_pos(L"Нагрев");
    s.jumps()[1] = {341, 4};
    // The record holds this channel as 479, 26 less than here, and unpacking has to turn it back
    // into 505.
    s.maps()[0].set_chan(505);
    s.maps()[0].set_func(190);
    s.maps()[0][2] = {cycle_point_definition::one_all, hms(12, 30, 15)};
    s.maps()[11].set_chan(400);
}

} // namespace

TEST(k53_stage_record, bytes_of_a_stage)
{
    cyclogram c;
    fill(c[3]);
    // The 0xEE fill makes a byte that pack leaves out stand out from a real zero.
    bytes rec(stage::RECORD_SIZE, 0xEE);
    c[3].pack(rec.data(), unsigned(rec.size()));
    struct placed {
        unsigned at;
        unsigned char value;
    };
    // The name fills bytes 9 to 27, padded with spaces. Twelve jumps of two bytes, condition and
    // stage, start at 28, so the second is at 30. Parameters start at 52 and take 41 bytes each:
    // the channel in two bytes, low byte first, three-byte points from offset 3 and the function
    // at offset 39. The third point of the first parameter is thus at 52 + 3 + 2 * 3 = 61, where
    // 0x8C is hour 12 with the action in the top bits.
    placed const want[] = {
        {0, 7},
        {1, 5},
        {2, 1},
        {3, 2},
        {4, 3},
        {5, 0xC5},
        {6, 23},
        {7, 59},
        {8, 58},
        {9, 'H'},
        {14, 0x96},
        {15, ' '},
        {27, ' '},
        {28, 0},
        {30, 1},
        {31, 4},
        {32, 0},
        {52, 479 & 0xFF},
        {53, 1},
        {54, 0},
        {61, 0x8C},
        {62, 30},
        {63, 15},
        {91, 190},
        {92, 0},
        {52 + 11 * 41, 400 & 0xFF},
        {53 + 11 * 41, 1},
    };
    for (auto const& w : want)
        EXPECT_EQ(rec[w.at], w.value) << "byte " << w.at;

    cyclogram back;
    back[3].unpack(rec.data(), unsigned(rec.size()));
    EXPECT_TRUE(back[3] == c[3]);
    EXPECT_EQ(back[3].maps()[0].chan(), 505u);
    // The name's Latin-shaped letters travel as Latin ones; its own Cyrillic letters bring them back.
    EXPECT_EQ(back[3].full_name(), L"Стадия 3 - Нагрев");
    EXPECT_FALSE(back[3].is_jumps_empty());
    // Channel 400 is packed as it stands but does not come back as a mapping, so the parameter
    // reads as empty.
    EXPECT_TRUE(back[3].maps()[11].empty());
}

TEST(k53_stage_record, stage_zero_is_always_enabled)
{
    cyclogram c;
    bytes rec(stage::RECORD_SIZE, 0);
    // Both the setter and a zero record ask for a disabled stage 0, and neither may win. The same
    // record does disable stage 5.
    c[0].set_enabled(false);
    c[0].unpack(rec.data(), unsigned(rec.size()));
    EXPECT_TRUE(c[0].is_enabled());
    EXPECT_EQ(c[0].name(), L"Стадия ОЖ");
    c[5].unpack(rec.data(), unsigned(rec.size()));
    EXPECT_FALSE(c[5].is_enabled());
    EXPECT_TRUE(c[5].is_infinite());
}

TEST(k53_cyclogram, write_keeps_the_other_flag_bits_and_follows_the_firmware)
{
    struct addr_case {
        firmware_version ver;
        std::string stages;
    };
    // The stages lie 36 bytes further on in 1.11. The size is that of 13 stages of 544 bytes each,
    // 7072.
    addr_case const cases[] = {{::korda53_2ln::firmware::v1_10, "write 96020 7072"},
                               {::korda53_2ln::firmware::v1_11, "write 96056 7072"}};
    for (auto const& c : cases) {
        korda53_2ln d;
        set_version(d, c.ver);
        d.cycle().set_enabled(true);
        d.cycle().set_control(true);
        fill(d.cycle()[3]);
        memory_controller p;
        // 0xE3 has bits 2 to 4 clear and the others set. The write must add 0x04 and 0x10 for the
        // two flags set above and keep the rest, giving 0xF7.
        p.mem[4450] = 0xE3;
        p.set_dev(&d);
        d.cycle().write(p);
        EXPECT_EQ(p.mem[4450], 0xE3 | 0x04 | 0x10) << c.ver.str();
        EXPECT_EQ(p.log.back(), c.stages);

        korda53_2ln back;
        set_version(back, c.ver);
        // The controller works for the device it was last given, so it is switched to back for the
        // read and returned to d before the verify.
        p.set_dev(&back);
        back.cycle().read(p);
        EXPECT_TRUE(back.cycle() == d.cycle());
        p.set_dev(&d);
        EXPECT_EQ(error_text([&] { d.cycle().verify(p); }), L"");
        // A text longer than its field verifies as the controller keeps it.
        d.cycle()[3].set_pos(L"Нагрев котла до уставки");
        d.cycle().write(p);
        EXPECT_EQ(error_text([&] { d.cycle().verify(p); }), L"");

        d.cycle().set_pause(true);
        EXPECT_NE(error_text([&] { d.cycle().verify(p); }).find(L"Настройки не совпадают"), std::wstring::npos);
        // Each difference is undone before the next is made, as verify could otherwise report the
        // earlier one again.
        d.cycle().set_pause(false);
        d.cycle()[3].maps()[0][2].time = hms(12, 30, 16);
        EXPECT_NE(error_text([&] { d.cycle().verify(p); }).find(L"Стадия 3 не совпадает"), std::wstring::npos);
        // Stages disabled on both sides are not compared.
        d.cycle()[3].maps()[0][2].time = hms(12, 30, 15);
        d.cycle()[7].set_pos(L"x");
        EXPECT_EQ(error_text([&] { d.cycle().verify(p); }), L"");
    }
}

TEST(k53_cyclogram, a_changed_cyclogram_is_reinitialised_after_a_write)
{
    korda53_2ln d;
    memory_controller p;
    d.write(p);
    auto reinits = [&] { return std::count(p.log.begin(), p.log.end(), "reinit_cyclo"); };
    EXPECT_EQ(reinits(), 0);
    d.cycle().set_enabled(true);
    d.write(p);
    EXPECT_EQ(reinits(), 1);
    // Writing the same cyclogram again must not reinitialise it, while one changed flag in the
    // last stage must.
    d.write(p);
    EXPECT_EQ(reinits(), 1);
    d.cycle()[12].set_arch(true);
    d.write(p);
    EXPECT_EQ(reinits(), 2);
}

TEST(k53_cyclogram, document_round_trip_and_load_failures)
{
    korda53_2ln d;
    d.cycle().set_pause(true);
    fill(d.cycle()[3]);
    korda53_2ln back;
    load_document(back, document(d));
    EXPECT_TRUE(back.cycle() == d.cycle());

    s11n::storage node(nullptr, L"cycle");
    d.cycle().save(node);
    // Three children come before the stages, then stages 0 to 2 are skipped.
    auto s3 = std::next(node.begin(), 3 + 3);
    ASSERT_EQ(s3->name(), L"stage");
    EXPECT_EQ(s3->get_child(L"days").value(), L"1000101");
    EXPECT_EQ(s3->get_child(L"length").value(), L"01:02:03");
    EXPECT_EQ(s3->get_child(L"maps").begin()->find(L"point")->get_child(L"type").value(), L"none");

    struct bad_case {
        wchar_t const* what;
        wchar_t const* key;
        wchar_t const* text;
    };
    bad_case const bads[] = {
        {L"bad time", L"length", L"часы"},
        {L"bad days", L"days", L"0120000"},
        {L"no jumps", L"jumps", nullptr},
        {L"no maps", L"maps", nullptr},
    };
    for (auto const& b : bads) {
        s11n::storage one(nullptr, L"stage");
        d.cycle()[3].save(one);
        s11n::storage edited(nullptr, L"stage");
        // Copies the saved stage child by child, leaving out the child named by key when text is
        // null and replacing its value otherwise, so that each load fails for one reason.
        for (auto it = one.begin(); it != one.end(); ++it) {
            if (it->name() == b.key && !b.text)
                continue;
            s11n::storage& c = edited.put_child(it->name());
            c = *it;
            if (it->name() == b.key)
                c.set_value(b.text);
        }
        cyclogram fresh;
        EXPECT_THROW(fresh[3].load(edited), unit::load_error) << b.what;
    }
}

TEST(k53_cyclogram_validation, length_jumps_and_a_disabled_cyclogram)
{
    std::wstring const range = L"Длительность стадии должна быть в диапазоне от 00:00:01 до 23:59:59";
    struct length_case {
        timestamp::time length;
        bool error;
    };
    length_case const cases[] = {
        {hms(0, 0, 0), true}, {hms(23, 59, 59), false}, {hms(24, 0, 0), true}, {hms(0, 0, 1), false}};
    for (auto const& c : cases) {
        korda53_2ln d;
        d.cycle().set_enabled(true);
        // Stage 0 is enabled without being told so, and its length counts once it is not infinite.
        d.cycle()[0].set_infinite(false);
        d.cycle()[0].set_length(c.length);
        EXPECT_EQ(has(records(d, d.cycle()), range, 1), c.error) << c.length.hour << ":" << c.length.second;
    }

    korda53_2ln d;
    d.cycle()[2].set_enabled(true);
    d.cycle()[2].set_infinite(false);
    d.cycle()[2].set_length(hms(0, 1, 0));
    d.cycle()[2].set_next(6);
    d.cycle()[2].jumps()[1] = {341, 4};
    // The cyclogram is still disabled, so the jumps to the disabled stages 4 and 6 raise nothing
    // until it is enabled below.
    EXPECT_TRUE(records(d, d.cycle()).empty());
    d.cycle().set_enabled(true);
    auto const rs = records(d, d.cycle());
    // Causes for jump targets run from 15, so the second jump gives 16; cause 2 is the next stage.
    EXPECT_TRUE(has(rs, L"Переход 2: Стадия 4 отключена", 16));
    EXPECT_TRUE(has(rs, L"Переход на следующую стадию: Стадия 6 отключена", 2));
}

TEST(k53_cyclogram, stage_indexes_beyond_the_stages)
{
    // The controller's and the document's indexes beyond the 13 stages become the last stage.
    bytes rec(stage::RECORD_SIZE, 0);
    rec[0] = 0x03;
    rec[1] = 200;
    rec[28] = 1;
    // 13 is the first index past the end and must come down to 12; the 12 given to the second jump
    // is the last valid one and must stay.
    rec[29] = 13;
    rec[31] = 12;
    cyclogram c;
    c[4].unpack(rec.data(), unsigned(rec.size()));
    EXPECT_EQ(c[4].next(), 12u);
    EXPECT_EQ(c[4].jumps()[0].stage, 12u);
    EXPECT_EQ(c[4].jumps()[1].stage, 12u);

    korda53_2ln d;
    fill(d.cycle()[3]);
    s11n::storage node(nullptr, L"stage");
    d.cycle()[3].save(node);
    node.get_child(L"next").set_value(L"40");
    // This number is too large for a signed 32-bit integer and still has to end as 12. The second
    // jump keeps its valid 4, so the limit applies to each value by itself.
    node.get_child(L"jumps").find(L"jump")->get_child(L"stage").set_value(L"4000000000");
    cyclogram loaded;
    loaded[3].load(node);
    EXPECT_EQ(loaded[3].next(), 12u);
    EXPECT_EQ(loaded[3].jumps()[0].stage, 12u);
    EXPECT_EQ(loaded[3].jumps()[1].stage, 4u);

    // Set by hand, they are validation errors, and the report names no stage for them.
    d.cycle().set_enabled(true);
    // Stages 4 and 5 are enabled so that records about disabled stages do not mix with those about
    // stages that do not exist.
    d.cycle()[4].set_enabled(true);
    d.cycle()[5].set_enabled(true);
    d.cycle()[3].set_next(13);
    d.cycle()[3].jumps()[2] = {342, 250};
    auto const rs = records(d, d.cycle());
    EXPECT_TRUE(has(rs, L"Переход на следующую стадию: Стадия 13 не существует", 2));
    EXPECT_TRUE(has(rs, L"Переход 3: Стадия 250 не существует", 17));
    EXPECT_FALSE(has(rs, L"Переход 2: Стадия 4 отключена", 16));
    std::string const report = report_of(d, &d.cycle());
    EXPECT_NE(report.find("01:02:03; следующая стадия: нет"), std::string::npos) << report;
    EXPECT_NE(report.find("<td>нет</td>"), std::string::npos) << report.substr(report.find("Таблица переходов"));
}

} // namespace cyclogram_test
} // namespace k53_test

namespace k53_test {
namespace cyclogram_test {

TEST(k53_cyclogram_validation, a_regulator_driven_by_the_cyclogram_needs_a_function_within_its_scale)
{
    korda53_2ln d;
    d.cycle().set_enabled(true);
    regulator& r = d.regs()[0];
    r.set_enabled(true);
    r.set_task(regulator_task_definition::cycle);
    // 190 is calcs()[1], whose scale of 0 to 100 is the measure. 191 runs from 0 to 200 and is too
    // wide; 192, from 10 to 100, lies inside and is accepted.
    r.set_chan(190);
    d.calcs()[1].set_sc(::korda53_2ln::scale(0.f, 100.f));
    d.calcs()[2].set_sc(::korda53_2ln::scale(0.f, 200.f));
    d.calcs()[3].set_sc(::korda53_2ln::scale(10.f, 100.f));
    // 502 is the channel value of the first regulator, the one set up above.
    d.cycle()[0].maps()[0].set_chan(502);

    std::wstring const wider =
        L"Параметр 1: Шкала функции Расчетный канал Р03 шире шкалы переменной контура регулирования Регулятор 1";
    struct func_case {
        unsigned func;
        std::wstring text; // empty: no record of cause 39
    };
    func_case const cases[] = {
        {0, L"Параметр 1: функция не задана"},
        {191, wider},
        {192, L""},
    };
    for (auto const& c : cases) {
        d.cycle()[0].maps()[0].set_func(c.func);
        auto const rs = records(d, d.cycle());
        // An accepted function must leave no record with this cause, whatever its text. Function
        // causes run from 39, which is the first parameter.
        bool const any = std::any_of(rs.begin(), rs.end(), [](record_seen const& x) { return x.cause == 39; });
        if (c.text.empty())
            EXPECT_FALSE(any) << c.func;
        else
            EXPECT_TRUE(has(rs, c.text, 39)) << c.func;
    }
    // Only a loop whose set point comes from the cyclogram takes a function.
    r.set_task(regulator_task_definition::manual);
    d.cycle()[0].maps()[0].set_func(0);
    auto const rs = records(d, d.cycle());
    EXPECT_FALSE(has(rs, L"Параметр 1: функция не задана", 39));
}

} // namespace cyclogram_test
} // namespace k53_test

namespace k53_test {
namespace cyclogram_test {

TEST(k53_cyclogram_validation, a_pwm_output_cannot_be_mapped)
{
    korda53_2ln d;
    d.cycle().set_enabled(true);
    // The channel number is 342 while the parameter below stores 343: such fields hold the number
    // plus 1, with 0 for none.
    output* o = channel(342).out(d);
    ASSERT_TRUE(o);
    o->set_type(out_type_definition::pwm);
    d.cycle()[0].maps()[3].set_chan(343);
    std::wstring const text = L"Параметр 4: " + o->name() + L" не может быть ШИМ";
    // Channel causes run from 27, so the fourth parameter gives 30.
    EXPECT_TRUE(has(records(d, d.cycle()), text, 30));
    // With the output discrete again the PWM record goes, which leaves the sounder as the one
    // reason tested below.
    o->set_type(out_type_definition::discrete);
    EXPECT_FALSE(has(records(d, d.cycle()), text, 30));

    // From 1.11 the discrete output that doubles the piezo sounder cannot be mapped.
    general g = d.gen();
    g.set_sound_chan(343);
    d.set_gen(g);
    std::wstring const sounder =
        L"Параметр 4: Используется дискретный канал " + o->name() + L", дублирующий пьезоизлучатель";
    EXPECT_TRUE(has(records(d, d.cycle()), sounder, 30));
    // The settings stay the same and just the version changes, so the record must depend on the
    // firmware.
    set_version(d, ::korda53_2ln::firmware::v1_10);
    EXPECT_FALSE(has(records(d, d.cycle()), sounder, 30));
}

} // namespace cyclogram_test
} // namespace k53_test
