// КОРДА-53.Л output logic: network parameters as algorithm operands and formula terms, their codes
// and bits in the output record, and the algorithm blocks' codes.
#include "helpers.hpp"

#include "family53/analog_input.hpp"
#include "family53/iface_groups.hpp"
#include "family53/out_algo.hpp"
#include "family53/out_formula.hpp"
#include "family53/output_modules.hpp"

#include "model/bytes.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k53old_test {
namespace outputs_test {

namespace {

out_algo algo(std::wstring const& text, unsigned blocks = 100)
{
    out_algo a;
    a.resize(blocks);
    a.set_str(text);
    return a;
}

// The operand words of the algorithm's blocks.
std::vector<unsigned> words(bytes const& b, unsigned blocks)
{
    std::vector<unsigned> out;
    for (unsigned k = 0; k < blocks; ++k)
        for (unsigned j = 0; j < 2; ++j)
            out.push_back(::kit::unpack_u16(b.data() + 5 * k + 1 + 2 * j));
    return out;
}

std::string algo_error(std::wstring const& text)
{
    return error_of([&] { algo(text); });
}

} // namespace

TEST(korda53l_outputs, network_operands_of_algorithms)
{
    out_algo const a = algo(L"Алг 1(Сетевой 64 или Алг 2); Алг 2(сетевой 1 и не Сет 2); Алг РЕЗ(Алг 1 или 0)");
    EXPECT_EQ(a[0].args[0].value, 558u);
    EXPECT_EQ(a[0].args[1].value, 560u);
    EXPECT_EQ(a[1].args[0].value, 495u);
    EXPECT_EQ(a[1].args[1].value, 496u);
    EXPECT_TRUE(a[1].args[1].negated);
    EXPECT_EQ(a[99].args[0].value, 559u);
    EXPECT_EQ(a.str().rfind(L"Алг 1(Сетевой 64 или Алг 2); Алг 2(Сетевой 1 и не Сетевой 2); ", 0), 0u)
        << platform::sys::wide_to_utf8(a.str());

    // A device with network parameters writes them where the external channels lie; block codes are
    // 73 lower.
    bytes image(500, 0);
    a.pack(image.data(), image.size(), true);
    std::vector<unsigned> const w = words(image, 100);
    EXPECT_EQ(w[0], 276u);
    EXPECT_EQ(w[1], 487u);
    EXPECT_EQ(w[2], 213u);
    EXPECT_EQ(w[3], 214u);
    EXPECT_EQ(w[198], 486u);
    out_algo back;
    back.resize(100);
    back.unpack(image.data(), image.size(), true);
    EXPECT_TRUE(back == a);

    // Code 585 is block 100; without network parameters codes 213 to 340 stay external channels.
    ::kit::pack_u16(image.data() + 1, 585);
    back.unpack(image.data(), image.size(), false);
    EXPECT_EQ(back[0].args[0].value, 658u);
    EXPECT_EQ(back[1].args[0].value, 213u);

    // Without network parameters they cannot be kept: written raw they would read back as blocks.
    EXPECT_EQ(error_of([&] { a.pack(image.data(), image.size(), false); }),
              "Алгоблок 1: канал Сетевой 64 не может храниться в контроллере");

    EXPECT_EQ(algo_error(L"Алг 1(Сетевой 65 или 0); Алг РЕЗ(Алг 1 или 0)"), "Недопустимый сетевой параметр 65");
    EXPECT_EQ(algo_error(L"Алг 1(Сетевой 0 или 0); Алг РЕЗ(Алг 1 или 0)"), "Недопустимый сетевой параметр 0");
}

TEST(korda53l_outputs, network_terms_of_formulas)
{
    out_formula f;
    f.set_str(L"(Сетевой 6 или Внешний канал В2H) и (Вход 01.01H)");
    EXPECT_EQ(f[0][499], 0x10);
    EXPECT_EQ(f[0][213], 1 << 2);
    EXPECT_EQ(f.str(), L"(Внешний канал В2H или Сетевой 6) и (Вход 01.01H)");

    // A slave: network parameter n at bit 4n of the area after the inputs and calculated channels
    // (bit 432 of a bracket), no external channels.
    korda53l const slave = mounted(false, true);
    bytes image(274, 0);
    f.pack(image.data(), image.size(), slave);
    EXPECT_EQ(image[(432 + 20) / 8], 1 << ((432 + 20) % 8));
    EXPECT_EQ(image[(432 + 4 + 2) / 8] & (1 << ((432 + 4 + 2) % 8)), 0);
    EXPECT_EQ(image[137], 1 << 2);
    out_formula back;
    back.unpack(image.data(), image.size(), slave);
    EXPECT_EQ(back.str(), L"(Сетевой 6) и (Вход 01.01H)");

    // A master panel: the area holds the external channels' set points.
    korda53l const master = mounted(false, false);
    image.assign(274, 0);
    f.pack(image.data(), image.size(), master);
    EXPECT_EQ(image[(432 + 20) / 8], 0);
    EXPECT_EQ(image[(432 + 4 + 2) / 8], 1 << ((432 + 4 + 2) % 8));
    back.unpack(image.data(), image.size(), master);
    EXPECT_EQ(back.str(), L"(Внешний канал В2H) и (Вход 01.01H)");

    // A number beyond the parameters is a term of no channel.
    for (wchar_t const* text : {L"(Сетевой 0) и (Вход 01.01)", L"(Сетевой 65) и (Вход 01.01)"}) {
        out_formula none;
        EXPECT_NO_THROW(none.set_str(text)) << platform::sys::wide_to_utf8(text);
        EXPECT_EQ(none.str(), L"(0) и (Вход 01.01)");
    }
}

// A signal output packs one slot; a slave's formula on a network parameter and an algorithm on
// another read back equal and verify.
TEST(korda53l_outputs, records)
{
    korda53l d = mounted(false, true);
    output& o = d.outs()[0][0];
    o.set_enabled(true);
    o.set_posit(L"HL-1");
    o.set_type(out_type_definition::signal);
    out_formula f;
    f.set_type(formula_type_definition::e);
    f.set_str(L"(Сетевой 6) или (Вход 01.01H)");
    o.set_fml(f, 0);
    output& p = d.outs()[1][3];
    p.set_enabled(true);
    p.set_type(out_type_definition::start);
    p.set_algo(true, 0);
    p.set_alg(algo(L"Алг 1(Сетевой 3 или Вход 01.02 [L]); Алг РЕЗ(Алг 1 или 0)"), 0);

    memory_controller ctl(d.raw_mod());
    ctl.set_dev(&d);
    d.outs().write(ctl);
    EXPECT_TRUE(wrote_at(ctl.log, 4464, 5 * 564));
    EXPECT_TRUE(wrote_at(ctl.log, 7284, 10 * 564));
    bytes const r = test_doubles::mem(ctl, 4464, 564);
    // Type 0 in bits 0-1, formula "г" written as "к" in bits 6-7; enabled.
    EXPECT_EQ(r[9], 3 << 6);
    EXPECT_EQ(r[11] & 0x02, 0x02);
    EXPECT_EQ(r[16 + (432 + 20) / 8], 1 << ((432 + 20) % 8));
    EXPECT_EQ(bytes(r.begin() + 290, r.end()), bytes(274, 0));
    bytes const q = test_doubles::mem(ctl, 7284 + 3 * 564, 564);
    EXPECT_EQ(q[9] & 0x03, 3);
    EXPECT_EQ(q[10] & 0x04, 0x04);
    EXPECT_EQ(::kit::unpack_u16(q.data() + 16 + 1), 497u - 282u);

    korda53l back = mounted(false, true);
    back.outs().read(ctl);
    // A signal output's "г" reads back as "к".
    EXPECT_EQ(back.outs()[0][0].fml(0).type().value(), formula_type_definition::d);
    f.set_type(formula_type_definition::d);
    o.set_fml(f, 0);
    EXPECT_TRUE(back.outs() == d.outs());
    EXPECT_EQ(error_of([&] { d.outs().verify(ctl); }), "no error");
}

// A master panel has no network parameters: a formula term on one is reported, an algorithm
// operand cannot be kept; a slave takes both.
TEST(korda53l_outputs, validation_of_network_operands)
{
    auto net_records = [](bool slave) {
        korda53l d = mounted(false, slave);
        output& o = d.outs()[0][0];
        o.set_enabled(true);
        out_formula f;
        f.set_str(L"(Сетевой 6) и (Вход 01.01)");
        o.set_fml(f, 0);
        output& a = d.outs()[0][1];
        a.set_enabled(true);
        a.set_type(out_type_definition::block);
        a.set_algo(true, 0);
        a.set_alg(algo(L"Алг 1(Сетевой 3 или Вход 01.02); Алг РЕЗ(Алг 1 или 0)", 100), 0);
        std::vector<std::string> out;
        for (std::string const& r : test_doubles::records(d))
            if (r.find("Сетевой") != std::string::npos)
                out.push_back(r);
        return out;
    };
    EXPECT_EQ(net_records(false),
              (std::vector<std::string>{"1 1 Скобка 1: Сетевой 6 не существует",
                                        "1 4 Алгоблок Алг 1: канал Сетевой 3 не может храниться в контроллере"}));
    EXPECT_TRUE(net_records(true).empty());
}

// The header of the 564-byte record, field by field.
TEST(korda53l_outputs, record_header)
{
    using delay = ::kit::basic_delay<::kit::delay_traits>;
    struct row {
        char const* what;
        void (*set)(output&);
        unsigned byte;
        unsigned value;
    };
    row const rows[] = {
        {"type start", [](output& o) { o.set_type(out_type_definition::start); }, 9, 3},
        {"type discrete, slot 1 of kind в",
         [](output& o) {
             o.set_type(out_type_definition::discrete);
             out_formula f;
             f.set_type(formula_type_definition::c);
             o.set_fml(f, 1);
         },
         9, 1 | (2 << 4)},
        {"memory block", [](output& o) { o.set_memblock(true); }, 10, 0x02},
        {"algorithm in slot 0", [](output& o) { o.set_algo(true, 0); }, 10, 0x04},
        {"coarse delays, invert, archive",
         [](output& o) {
             o.set_del_on(delay(12, true));
             o.set_del_off(delay(200, true));
             o.set_invers(true);
             o.set_arch(true);
         },
         10, 0x10 | 0x20 | 0x40 | 0x80},
        {"enabled, alarm off", [](output& o) { o.set_alarm(true); }, 11, 0x03},
        {"switch-on delay", [](output& o) { o.set_del_on(delay(12, false)); }, 12, 12},
        {"switch-off delay", [](output& o) { o.set_del_off(delay(200, false)); }, 13, 200},
        {"button, signal, stop, confirm",
         [](output& o) {
             o.set_butt(8);
             o.set_signal(signal_type_definition::sound);
             o.set_stop(stop_type_definition::permanent);
             o.set_confirm(true);
         },
         14, 7 | (1 << 3) | (3 << 5) | 0x80},
        {"display group", [](output& o) { o.set_alarm_num(21); }, 15, 21 << 3},
    };
    korda53l d;
    for (row const& r : rows) {
        output o = d.outs()[0][0];
        o.set_enabled(true);
        o.set_alarm(false);
        o.set_butt(1);
        r.set(o);
        bytes rec(564, 0);
        o.pack(rec.data(), rec.size(), d);
        EXPECT_EQ(rec[r.byte], r.value) << r.what;
        output back = d.outs()[0][0];
        back.unpack(rec.data(), rec.size(), d);
        EXPECT_TRUE(back == o) << r.what;
    }
}

// The screens an alarm is shown on: no schemes, the analog values in their place, coded 0 to 4 in
// the records of outputs and inputs alike.
TEST(korda53l_outputs, display_types)
{
    using D = display_type_definition;
    std::vector<std::wstring> rows;
    for (auto [it, end] = D::all(); it != end; ++it)
        rows.push_back(std::to_wstring(D::code(it->value)) + L" " + it->record.tag + L" " + it->record.title);
    EXPECT_EQ(rows, (std::vector<std::wstring>{L"0 none Нет", L"1 trends Тренды", L"2 bars Барграфы",
                                               L"3 analog Аналоговые значения", L"4 values Сигнализация"}));

    korda53l d;
    iface_groups& g = d.ifaces();
    g.trend_screens.resize(2);
    g.bar_screens.resize(5);
    g.value_screens.resize(3);
    g.analog_screens.resize(4);
    struct {
        D::value_type type;
        unsigned count;
        unsigned code;
    } const cases[] = {{D::none, 0, 0}, {D::trends, 2, 1}, {D::bars, 5, 2}, {D::analog, 3, 3}, {D::values, 4, 4}};
    for (auto const& c : cases) {
        EXPECT_EQ(D::count(d, c.type), c.count) << c.code;
        EXPECT_EQ(D::of_code(c.code).value(), c.type) << c.code;

        output o = d.outs()[0][0];
        o.set_enabled(true);
        o.set_alarm_type(c.type);
        o.set_alarm_num(1);
        bytes rec(564, 0);
        o.pack(rec.data(), rec.size(), d);
        EXPECT_EQ(rec[15], c.code | 1 << 3) << c.code;
        output back = d.outs()[0][0];
        back.unpack(rec.data(), rec.size(), d);
        EXPECT_EQ(back.alarm_type().value(), c.type) << c.code;

        auto in = dynamic_cast<analog_input const&>(d.inps()[0][0]);
        in.set_alarm_type(c.type);
        bytes inrec(45, 0);
        in.pack(inrec.data(), inrec.size());
        EXPECT_EQ(inrec[12] & 7, int(c.code)) << c.code;
        analog_input inback;
        inback.unpack(inrec.data(), inrec.size());
        EXPECT_EQ(inback.alarm_type().value(), c.type) << c.code;
    }
    EXPECT_EQ(D::count(d, D::mnemos), 0u);
    EXPECT_EQ(D::of_code(5).value(), D::none) << "a code beyond the table";

    // The group must exist among the screens of its kind.
    auto group_records = [&](unsigned num) {
        output& o = d.outs()[0][0];
        o.set_enabled(true);
        o.set_alarm(false);
        o.set_alarm_type(D::analog);
        o.set_alarm_num(num);
        std::vector<std::string> out;
        for (std::string const& r : test_doubles::records(d))
            if (r.find("группы индикации") != std::string::npos)
                out.push_back(r.substr(r.find(' ', 2) + 1));
        return out;
    };
    EXPECT_TRUE(group_records(2).empty());
    EXPECT_EQ(group_records(3),
              (std::vector<std::string>{"Недопустимый номер группы индикации: Аналоговые значения 4"}));
}

// The analog output board exists only with an output board of kind 4 in the fourth own slot.
TEST(korda53l_outputs, analog_outputs)
{
    korda53l d;
    memory_controller none(d.raw_mod());
    none.set_dev(&d);
    d.outs().write(none);
    EXPECT_FALSE(wrote_at(none.log, 80604));

    modif m = d.mod();
    m.set_int_outs(3, output_module_definition::current8);
    d.set_mod(m);
    ASSERT_EQ(d.outs().aout_size(), 1u);
    analog_output_module& a = d.outs().aout(0);
    ASSERT_EQ(a.size(), 8u);
    a[0].set_enabled(true);
    a[0].set_chan(188);
    a[7].set_enabled(true);
    a[7].set_chan(0);
    memory_controller ctl(d.raw_mod());
    ctl.set_dev(&d);
    d.outs().write(ctl);
    EXPECT_TRUE(wrote_at(ctl.log, 80604, 16));
    EXPECT_EQ(test_doubles::mem(ctl, 80604, 16), (bytes{189, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}));
    korda53l back = d;
    back.outs().aout(0)[0].set_enabled(false);
    back.outs().read(ctl);
    EXPECT_TRUE(back.outs().aout(0) == a);
}

// The memory-block flag is kept under "is_memblock"; a document that holds it under the family's
// "mem_block" keeps its flag as well.
TEST(korda53l_outputs, memory_block_key)
{
    korda53l d;
    output o = d.outs()[0][0];
    o.set_type(out_type_definition::block);
    o.set_memblock(true);
    s11n::storage node(nullptr, L"output");
    o.save(node);
    EXPECT_NE(node.find(L"is_memblock"), node.end());
    EXPECT_EQ(node.find(L"mem_block"), node.end());
    for (wchar_t const* key : {L"is_memblock", L"mem_block"}) {
        s11n::storage doc = node;
        doc.find(L"is_memblock")->set_name(key);
        output back = d.outs()[0][0];
        back.load(doc);
        EXPECT_TRUE(back.is_memblock()) << platform::sys::wide_to_utf8(key);
    }
}

} // namespace outputs_test
} // namespace k53old_test
