// The output modules of a КОРДА-53.2ЛН: records, addresses, storage, verification and validation.

#include "family53/channel.hpp"
#include "family53/extern_chans.hpp"
#include "family53/iface_groups.hpp"
#include "family53/msch_list.hpp"
#include "family53/regulators.hpp"
#include "family53/output_modules.hpp"
#include "channel_helpers.hpp"
#include "common/text.hpp"

#include <gtest/gtest.h>

namespace k53_test {
namespace outputs_test {

using delay = ::korda53_2ln::basic_delay<::korda53_2ln::delay_traits>;

namespace {

bool contains(std::vector<std::string> const& log, std::string const& line)
{
    return std::find(log.begin(), log.end(), line) != log.end();
}

} // namespace

TEST(korda53_outputs, new_configuration_has_135_named_outputs)
{
    korda53_2ln d;
    auto const& outs = d.outs();
    unsigned total = 0;
    for (unsigned m = 0; m < outs.size(); ++m) {
        EXPECT_EQ(outs[m].size(), m == 0 ? 5u : m < 4 ? 10u : 20u);
        for (unsigned i = 0; i < outs[m].size(); ++i) {
            EXPECT_FALSE(outs[m][i].is_enabled());
            EXPECT_EQ(outs[m][i].type(), out_type_definition::signal);
            EXPECT_EQ(channel(outs[m][i]).number(), channel::as_out(m, i).number());
        }
        total += outs[m].size();
    }
    EXPECT_EQ(total, 135u);
    EXPECT_EQ(outs[0][0].name(), L"Выход W1.01");
    EXPECT_EQ(outs[4][0].name(), L"Выход W5.01");
    EXPECT_EQ(outs[8][19].name(), L"Выход W9.20");
    EXPECT_EQ(outs[0].int_type(), output_module_definition::relay5);
    EXPECT_EQ(outs[1].int_type(), output_module_definition::none);
}

TEST(korda53_outputs, record_header_bytes)
{
    korda53_2ln d;
    output o;
    o.set_posit(L"PUMP 1");
    o.set_enabled(true);
    o.set_type(out_type_definition::signal);
    o.set_arch(true);
    o.set_invers(true);
    o.set_alarm(true);
    o.set_del_on(delay(12, true));
    o.set_del_off(delay(200, false));
    o.set_butt(8);
    o.set_signal(signal_type_definition::sound);
    o.set_stop(stop_type_definition::permanent);
    o.set_confirm(true);
    o.set_alarm_type(display_type_definition::bars);
    o.set_alarm_num(5);
    out_formula f;
    f.set_type(formula_type_definition::e);
    o.set_fml(f, 0);
    std::vector<std::uint8_t> r(output::RECORD_SIZE, 0xAA);
    o.pack(r.data(), r.size(), d);
    std::vector<std::uint8_t> const head(r.begin() + 9, r.begin() + 16);
    // kind e is written as d (3) in bits 6-7 of byte 9
    EXPECT_EQ(head, (std::vector<std::uint8_t>{0xC0, 0xD0, 0x03, 12, 200, 0xEF, 0x2B}));
    EXPECT_EQ(std::string(r.begin(), r.begin() + 9), "PUMP 1   ");
    EXPECT_TRUE(std::all_of(r.begin() + 16, r.end(), [](auto b) { return b == 0; }));

    output back;
    back.unpack(r.data(), r.size(), d);
    EXPECT_EQ(back.fml(0).type(), formula_type_definition::d); // a signal output keeps d
    f.set_type(formula_type_definition::d);
    o.set_fml(f, 0);
    EXPECT_EQ(back, o);
    EXPECT_EQ(back.posit(), L"PUMP 1");
}

TEST(korda53_outputs, slots_by_kind)
{
    korda53_2ln d;
    struct row {
        unsigned type;
        bool algo1, algo2;
        std::vector<unsigned> nonzero; // first byte of each slot that holds something
    };
    const row rows[] = {
        {out_type_definition::discrete, false, false, {16 + 118, 290 + 118}},
        {out_type_definition::discrete, true, true, {17, 291}},
        {out_type_definition::signal, true, false, {17}},
        {out_type_definition::block, false, false, {16 + 118}},
    };
    for (auto const& r : rows) {
        output o;
        o.set_type(tagged_enum<out_type_definition>(r.type));
        out_formula f;
        f[0][340] = PLAIN_BIT; // bit 944: byte 118 of a slot
        out_algo a;
        a.resize(o.alg(0).size());
        a[0].args[0].value = 1;
        for (unsigned s = 0; s < 2; ++s) {
            o.set_fml(f, s);
            o.set_alg(a, s);
        }
        o.set_algo(r.algo1, 0);
        o.set_algo(r.algo2, 1);
        std::vector<std::uint8_t> rec(output::RECORD_SIZE);
        o.pack(rec.data(), rec.size(), d);
        std::vector<unsigned> found;
        for (unsigned b = 16; b < rec.size(); ++b)
            if (rec[b] && (found.empty() || b - found.back() > 4))
                found.push_back(b);
        EXPECT_EQ(found, r.nonzero) << r.type << r.algo1 << r.algo2;
        EXPECT_EQ(o.alg(0).size(), r.type == out_type_definition::discrete ? 50u : 100u);

        output back;
        back.unpack(rec.data(), rec.size(), d);
        EXPECT_EQ(back, o) << r.type;
    }
}

TEST(korda53_outputs, formula_kind_d_reads_back_as_e_unless_signal)
{
    korda53_2ln d;
    for (unsigned type : {0u, 1u, 2u}) {
        output o;
        o.set_type(tagged_enum<out_type_definition>(type));
        out_formula f;
        f.set_type(formula_type_definition::d);
        o.set_fml(f, 0);
        o.set_fml(f, 1);
        std::vector<std::uint8_t> rec(output::RECORD_SIZE);
        o.pack(rec.data(), rec.size(), d);
        output back;
        back.unpack(rec.data(), rec.size(), d);
        auto const expected = type == 0 ? formula_type_definition::d : formula_type_definition::e;
        EXPECT_EQ(back.fml(0).type(), expected) << type;
    }
}

TEST(korda53_outputs, an_algorithm_writes_the_formula_kind_its_document_keeps)
{
    // Byte 9: the type in bits 0-2, slot 1's formula kind in bits 6-7, slot 2's in 4-5.
    korda53_2ln d;
    output o;
    o.set_type(out_type_definition::discrete);
    out_formula f;
    f.set_type(formula_type_definition::b);
    o.set_fml(f, 0);
    o.set_fml(f, 1);
    o.set_algo(true, 0);
    std::vector<std::uint8_t> rec(output::RECORD_SIZE);
    o.pack(rec.data(), rec.size(), d);
    EXPECT_EQ(rec[9] & 0xF0, 0x10) << "an algorithm has no formula kind; a formula keeps its own";
    s11n::storage node(nullptr, L"output");
    o.save(node);
    output reopened;
    reopened.load(node);
    std::vector<std::uint8_t> again(output::RECORD_SIZE);
    reopened.pack(again.data(), again.size(), d);
    EXPECT_EQ(again, rec);
}

// The record codes kinds "d" and "e" alike and the output's type decides which one the controller
// runs: the other one is an error on an output in use or not, whose record is written all the same.
TEST(korda53_outputs, a_formula_kind_the_record_reads_as_the_other_is_an_error)
{
    korda53_2ln d;
    std::wstring const d_kind = L"«к - (к) или (к)»", e_kind = L"«г - (или) или (и)»";
    struct kind_case {
        out_type_definition::value_type type;
        formula_type_definition::value_type kind;
        unsigned slot;
        std::wstring error;
    } const cases[] = {
        {out_type_definition::signal, formula_type_definition::e, 0,
         L"Формула включения: вид " + e_kind + L" не может храниться в контроллере для выхода типа «Сигнальный»"},
        {out_type_definition::signal, formula_type_definition::d, 0, L""},
        {out_type_definition::discrete, formula_type_definition::d, 1,
         L"Формула отключения: вид " + d_kind
             + L" не может храниться в контроллере для выхода типа «Дискретное регулирование»"},
        {out_type_definition::discrete, formula_type_definition::e, 1, L""},
        {out_type_definition::block, formula_type_definition::d, 0,
         L"Формула включения: вид " + d_kind + L" не может храниться в контроллере для выхода типа «Блокировочный»"},
        {out_type_definition::block, formula_type_definition::e, 0, L""},
    };
    for (bool const in_use : {true, false})
        for (auto const& c : cases) {
            output o = d.outs()[0][0];
            o.set_enabled(in_use);
            o.set_type(c.type);
            out_formula f;
            f.set_str(L"(Выход W1.02) и (Выход W1.03)");
            f.set_type(c.kind);
            o.set_fml(f, c.slot);
            auto const ms = messages(d, o);
            auto const refused = std::count_if(ms.begin(), ms.end(), [](std::wstring const& m) {
                return m.find(L"не может храниться") != std::wstring::npos;
            });
            EXPECT_EQ(refused, c.error.empty() ? 0 : 1) << in_use << " " << int(c.type) << " " << int(c.kind);
            if (!c.error.empty()) {
                EXPECT_NE(std::find(ms.begin(), ms.end(), c.error + L" #" + std::to_wstring(1 + c.slot)), ms.end())
                    << in_use << " " << int(c.type) << " " << int(c.kind);
            }
        }
}

TEST(korda53_outputs, equality_follows_the_kind)
{
    output a, b;
    b.set_stop(stop_type_definition::alarm);
    EXPECT_FALSE(a == b); // signal: the stop kind counts
    a.set_type(out_type_definition::block);
    b.set_type(out_type_definition::block);
    EXPECT_TRUE(a == b);
    b.set_memblock(true);
    EXPECT_FALSE(a == b);
    a.set_type(out_type_definition::start);
    b.set_type(out_type_definition::start);
    out_formula f;
    f[0][1] = PLAIN_BIT;
    b.set_fml(f, 1); // slot 2 is unused by a start output
    EXPECT_TRUE(a == b);
    b.set_fml(f, 0);
    EXPECT_FALSE(a == b);
}

TEST(korda53_outputs, modules_are_written_at_their_addresses_for_each_firmware)
{
    struct row {
        firmware_version v;
        std::vector<std::string> writes;
    };
    const row rows[] = {
        {::korda53_2ln::firmware::v1_10,
         {"write 4536 2820", "write 7356 5640", "write 24276 11280", "write 69396 11280"}},
        {::korda53_2ln::firmware::v1_11,
         {"write 4572 2820", "write 7392 5640", "write 24312 11280", "write 69432 11280"}},
    };
    for (auto const& r : rows) {
        korda53_2ln d = device_of(r.v);
        memory_controller ctrl;
        ctrl.set_dev(&d);
        d.outs().write(ctrl);
        for (auto const& w : r.writes)
            EXPECT_TRUE(contains(ctrl.log, w)) << w;
    }
}

TEST(korda53_outputs, exchange_reads_back_and_verifies)
{
    korda53_2ln d;
    auto& outs = d.outs();
    outs[0][2].set_enabled(true);
    outs[0][2].set_posit(L"Клапан");
    outs[0][2].set_type(out_type_definition::discrete);
    out_formula f;
    f.set_type(formula_type_definition::b);
    f.set_str(L"(Вход 01.01H и Внешний канал В7LL и Расчетный канал Р02H) или (Таймер 3 и Выход W9.01)");
    outs[0][2].set_fml(f, 0);
    out_algo a;
    a.resize(50);
    a.set_str(L"Алг 1(Внешний канал В2 [H]  и не Выход W1.01 ); Алг РЕЗ(Алг 1 или 0)");
    outs[0][2].set_alg(a, 1);
    outs[0][2].set_algo(true, 1);
    outs[7][19].set_enabled(true);
    outs[7][19].set_type(out_type_definition::pwm);

    memory_controller ctrl;
    ctrl.set_dev(&d);
    outs.write(ctrl);
    korda53_2ln other;
    ctrl.set_dev(&other);
    other.outs().read(ctrl);
    EXPECT_TRUE(other.outs() == outs);
    EXPECT_EQ(other.outs()[0][2].fml(0).str(), f.str());
    EXPECT_NO_THROW(outs.verify(ctrl));

    // An output disabled on both sides is not compared; an enabled one that differs is.
    other.outs()[1][0].set_posit(L"Другое");
    EXPECT_NO_THROW(other.outs().verify(ctrl));
    ctrl.mem[4572 + 2 * 564 + 12] = 7; // the switch-on delay of W1.03
    try {
        outs.verify(ctrl);
        ADD_FAILURE() << "no verification error";
    } catch (unit::verify_error const& e) {
        EXPECT_NE(e.message().find(L"Выход W1.03 не совпадает"), std::wstring::npos)
            << testing::PrintToString(e.message());
    }
}

TEST(korda53_outputs, formula_image_follows_the_device_boards)
{
    korda53_2ln d;
    modif m = d.mod();
    m.set_int_inps(0, input_module_definition::dd16);
    d.set_mod(m);
    d.exts()[3].set_devnum(1);
    d.exts()[3].set_type(extern_chan_type_definition::discrete);
    out_formula f;
    f.set_str(L"(Вход 01.09 или Вход 01.16 или Вход 02.01H) и (Внешний канал В4)");
    std::vector<std::uint8_t> image(out_formula::IMAGE_SIZE);
    f.pack(image.data(), image.size(), d);
    EXPECT_EQ(image[0], 0x02);        // contact 9: bit 1 of nibble 0
    EXPECT_EQ(image[3], 0x20);        // contact 16: bit 29
    EXPECT_EQ(image[4], 0x04);        // analog input 02.01 with H: bit 2 of the next board's nibble 0
    EXPECT_EQ(image[137 + 55], 0xF0); // a discrete external channel takes four bits
    out_formula back;
    back.unpack(image.data(), image.size(), d);
    EXPECT_EQ(back, f);
}

// A bracket that names a channel itself and one of its set points keeps the channel: its own state
// hides the set points, so the formula is the one its text shows and reads back from it.
TEST(korda53_outputs, a_channel_named_with_its_set_point_keeps_the_channel)
{
    out_formula f;
    f.set_str(L"(Вход 02.01H или Вход 02.01) и (Таймер 3)");
    EXPECT_EQ(f.str(), L"(Вход 02.01) и (Таймер 3)");
    out_formula back;
    back.set_str(f.str());
    EXPECT_EQ(back, f);
}

TEST(korda53_outputs, storage_round_trip)
{
    korda53_2ln d;
    auto& o = d.outs()[2][4];
    o.set_enabled(true);
    o.set_posit(L"Вент");
    o.set_type(out_type_definition::block);
    o.set_memblock(true);
    o.set_del_on(delay(30, true));
    o.set_alarm_type(display_type_definition::trends);
    o.set_alarm_num(2);
    out_formula f;
    f.set_type(formula_type_definition::c);
    f.set_str(L"(Внешний канал В5 л Выход W9.20) и (Вход 02.01LL)");
    o.set_fml(f, 0);
    std::string const text = document(d);
    EXPECT_NE(text.find("<formula2 "), std::string::npos);
    korda53_2ln back;
    load_document(back, text);
    EXPECT_TRUE(back.outs() == d.outs());
    EXPECT_EQ(document(back), text);
}

TEST(korda53_outputs, validation_messages)
{
    korda53_2ln d;
    output o = d.outs()[0][0];
    EXPECT_TRUE(messages(d, o).empty()); // disabled
    o.set_enabled(true);
    o.set_type(out_type_definition::pwm);
    EXPECT_TRUE(messages(d, o).empty());
    o.set_type(out_type_definition::signal);
    EXPECT_EQ(messages(d, o), (std::vector<std::wstring>{L"Формула включения: Скобка 1 не задана #1",
                                                         L"Формула включения: Скобка 2 не задана #1"}));
    o.set_alarm_type(display_type_definition::mnemos);
    o.set_alarm_num(d.mschs().size());
    out_formula f;
    f.set_str(L"(Выход W1.02) и (Выход W1.03)");
    o.set_fml(f, 0);
    EXPECT_EQ(messages(d, o),
              (std::vector<std::wstring>{
                  L"Недопустимый номер группы индикации: Мнемосхемы " + std::to_wstring(d.mschs().size() + 1) + L" #0",
                  L"Скобка 1: Выход W1.02 отключен #1", L"Скобка 2: Выход W1.03 отключен #1"}));

    output disc = d.outs()[0][1];
    disc.set_enabled(true);
    disc.set_type(out_type_definition::discrete);
    disc.set_algo(true, 0);
    disc.set_algo(true, 1);
    out_algo a = disc.alg(0);
    a[50].args[0].value = 1;
    disc.set_alg(a, 0);
    EXPECT_EQ(messages(d, disc), (std::vector<std::wstring>{L"Алгоблок Алг 51: не существует #4",
                                                            L"В формуле отключения не задан алгоблок РЕЗ #0"}));
}

TEST(korda53_analog_outputs, kinds_addresses_and_words)
{
    korda53_2ln d = device_of(::korda53_2ln::firmware::v1_10);
    modif m = d.mod();
    m.set_int_inps(2, input_module_definition::ex_v);
    m.set_int_outs(3, output_module_definition::current8);
    d.set_mod(m);
    auto& outs = d.outs();
    EXPECT_EQ(outs.aouts(0).size(), 8u);
    EXPECT_EQ(outs.aouts(1).size(), 4u);
    EXPECT_TRUE(outs.has_curr_out(d));
    EXPECT_EQ(outs.aouts(1)[3].name(), L"Аналоговый выход V2.04");
    outs.aouts(1)[0].set_enabled(true);
    outs.aouts(1)[0].set_chan(0);
    outs.aouts(1)[1].set_chan(33); // disabled: written as 0
    outs.aouts(1)[2].set_enabled(true);
    outs.aouts(1)[2].set_chan(211);

    memory_controller ctrl;
    ctrl.set_dev(&d);
    outs.write(ctrl);
    EXPECT_TRUE(contains(ctrl.log, "write 80692 8"));
    EXPECT_TRUE(contains(ctrl.log, "write 80676 16"));
    EXPECT_EQ(bytes(ctrl.mem.begin() + 80692, ctrl.mem.begin() + 80700), (bytes{1, 0, 0, 0, 212, 0, 0, 0}));

    korda53_2ln back = device_of(::korda53_2ln::firmware::v1_10);
    back.set_mod(m);
    ctrl.set_dev(&back);
    back.outs().read(ctrl);
    EXPECT_EQ(back.outs().aouts(1)[1].chan(), 0u);
    EXPECT_TRUE(back.outs().aouts(1)[2].is_enabled());
    EXPECT_EQ(back.outs().aouts(1)[2].chan(), 211u);

    // A kind that shrinks and grows again keeps outputs 5-8.
    outs.aouts(0)[6].set_enabled(true);
    outs.aouts(0).set_type(analog_output_module_definition::v);
    EXPECT_EQ(outs.aouts(0).size(), 4u);
    outs.aouts(0).set_type(analog_output_module_definition::vv);
    EXPECT_TRUE(outs.aouts(0)[6].is_enabled());

    korda53_2ln newest;
    newest.set_mod([&] {
        modif n = m;
        n.set_ver(::korda53_2ln::firmware::v1_11);
        return n;
    }());
    memory_controller c2;
    c2.set_dev(&newest);
    newest.outs().write(c2);
    EXPECT_TRUE(contains(c2.log, "write 80728 8"));
}

TEST(korda53_outputs, forced_indication_counts_the_device_groups)
{
    korda53_2ln d;
    d.ifaces().trend_screens.resize(2);
    output o = d.outs()[0][0];
    o.set_enabled(true);
    o.set_alarm_type(display_type_definition::trends);
    o.set_alarm_num(2);
    unit::validator v(d);
    EXPECT_FALSE(output::check_alarm(o, v, o.alarm_type(), o.alarm_num()));
    EXPECT_TRUE(output::check_alarm(o, v, o.alarm_type(), 1));
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v.begin()->descr(), L"Недопустимый номер группы индикации: Тренды 3");
}

TEST(korda53_analog_outputs, a_regulator_driving_the_same_output_is_reported)
{
    korda53_2ln d;
    modif m = d.mod();
    m.set_int_outs(3, output_module_definition::current8);
    d.set_mod(m);
    auto& reg = d.regs()[2];
    reg.set_enabled(true);
    reg.set_pwm(false);
    reg.set_aout(486);
    unit::validator v(d);
    d.outs().aouts(0).validate(v);
    EXPECT_EQ(v.size(), 0u); // the output is disabled
    d.outs().aouts(0)[0].set_enabled(true);
    d.outs().aouts(0).validate(v);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v.begin()->descr(), L"Канал уже используется в регуляторе");
    EXPECT_EQ(v.begin()->source(), &reg);
    EXPECT_EQ(v.begin()->cause(), 1);
}

TEST(korda53_outputs, whole_device_validates_the_outputs)
{
    korda53_2ln d;
    d.outs()[0][0].set_enabled(true);
    auto const texts = messages(d, d);
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"Формула включения: Скобка 1 не задана #1"), texts.end());
}

} // namespace outputs_test
} // namespace k53_test

namespace k53_test {
namespace outputs_test {

// An algorithm whose argument holds a code that names no channel of this controller, as a record
// read from it may: the text writes that argument as none, and the document opens again.
TEST(korda53_outputs, an_operand_naming_no_channel_reopens_as_none)
{
    korda53_2ln d;
    output& o = d.outs()[0][1];
    o.set_enabled(true);
    o.set_algo(true, 0);
    out_algo a = o.alg(0);
    a[0].args[0].value = 1;
    a[0].args[1].value = 4000;
    o.set_alg(a, 0);
    ASSERT_EQ(channel(3999).global_name(), L"");
    std::wstring const text = o.alg(0).str();
    EXPECT_NE(text.find(L"или 0)"), std::wstring::npos) << utf16_to_utf8(text);
    korda53_2ln back;
    ASSERT_NO_THROW(sim::load_document(back, sim::document(d)));
    EXPECT_EQ(sim::document(back), sim::document(d));
    EXPECT_EQ(back.outs()[0][1].alg(0)[0].args[1].value, 0u);
    EXPECT_EQ(back.outs()[0][1].alg(0)[0].args[0].value, 1u);
}

// The record keeps the external panel in three bits as panel - 1: only 1..8 are held, any other
// number is refused before it is written.
TEST(korda53_outputs, external_panel_number_is_held_in_three_bits_or_refused)
{
    korda53_2ln d;
    out_formula f;
    f.set_str(L"(Выход W1.02) и (Выход W1.03)");
    struct row {
        unsigned butt;
        bool refused;
    };
    for (row const& c : {row{0, true}, row{1, false}, row{8, false}, row{9, true}}) {
        SCOPED_TRACE(c.butt);
        output o = d.outs()[0][0];
        o.set_enabled(true);
        o.set_fml(f, 0);
        o.set_butt(c.butt);
        auto const texts = messages(d, o);
        bool const refused =
            std::find(texts.begin(), texts.end(), L"Номер внешнего табло должен быть в диапазоне от 1 до 8 #20")
            != texts.end();
        EXPECT_EQ(refused, c.refused);
        if (c.refused)
            continue;
        std::vector<std::uint8_t> r(output::RECORD_SIZE, 0);
        o.pack(r.data(), r.size(), d);
        EXPECT_EQ(r[14] & 0x07, c.butt - 1);
        output back;
        back.unpack(r.data(), r.size(), d);
        EXPECT_EQ(back.butt(), c.butt);
    }
    // Only a signalling output's panel counts: another kind is not checked.
    output o = d.outs()[0][1];
    o.set_enabled(true);
    o.set_type(out_type_definition::block);
    o.set_butt(0);
    auto const texts = messages(d, o);
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](std::wstring const& t) { return t.find(L"внешнего табло") != std::wstring::npos; }),
              0);
}

} // namespace outputs_test
} // namespace k53_test
