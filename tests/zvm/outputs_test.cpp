// The lamps and the sound output: the defaults of each modification, the 137-byte records laid
// out bit by bit, their places in memory, documents, and what a change of mode or modification
// keeps.
#include "helpers.hpp"

#include <gtest/gtest.h>

namespace zvm_test {
namespace outputs_test {

namespace {

using family77::alarm_type_definition;
using family77::signal_algo;
using zvm::delay;
using ::zvm::zvm_formula;
using ::zvm::zvm_formula_type_definition;
using ft = zvm_formula_type_definition;

zvm_formula formula(std::wstring const& text, ft::value_type type = ft::a, bool master = false)
{
    zvm_formula f(::zvm::zvm_triggers);
    f.set_type(type);
    f.set_master_mode(master);
    f.set_str(text);
    return f;
}

signal_algo algo(std::wstring const& text, bool master = false)
{
    signal_algo a(::zvm::zvm_triggers);
    a.set_master_mode(master);
    a.set_str(text);
    return a;
}

// A slave whose network parameter 3 is discrete.
zvm2 slave_with_discrete_3()
{
    zvm2 d;
    d.set_mode(net_mode_definition::slave);
    d.net_inps()[2].set_dsc(true);
    return d;
}

TEST(zvm_outputs, defaults_of_each_modification)
{
    struct row {
        unsigned type, boards;
        std::vector<std::string> names; // of the lamps, then the sound
        unsigned enabled_lamps;
        std::string sound;
    };
    row const rows[] = {
        {0,
         1,
         {"Лампа А1", "Лампа А2", "Лампа А3", "Лампа А4", "Лампа Б1", "Лампа Б2", "Лампа Б3", "Лампа Б4", "Лампа В1",
          "Лампа В2", "Лампа В3", "Лампа В4", "Звук"},
         12,
         "(Вход 1 к Вход 2 к Вход 3 к Вход 4 к Вход 5 к Вход 6 к Вход 7 к Вход 8 к Вход 9 к Вход 10 к Вход 11 к Вход "
         "12)"},
        {2, 0, {}, 0, ""},
        {1, 1, {}, 12, ""},
    };
    for (row const& r : rows) {
        zvm2 d;
        d.set_mod(modif_of(r.type, r.boards));
        auto const& o = d.outs();
        ASSERT_EQ(o.size(), d.mod().lamp_count() + 1);
        for (unsigned i = 0; i < r.names.size(); ++i)
            EXPECT_EQ(utf8(o[i].name()), r.names[i]);
        unsigned enabled = 0;
        for (unsigned i = 0; i + 1 < o.size(); ++i) {
            enabled += o[i].is_enabled();
            EXPECT_EQ(o[i].fml().type(), ft::a);
            EXPECT_FALSE(o[i].is_algo());
            EXPECT_EQ(utf8(o[i].fml().str()), i < d.inps().size() ? "(Вход " + std::to_string(i + 1) + ") л (Вход "
                                                                        + std::to_string(i + 1) + ")"
                                                                  : "");
            EXPECT_EQ(o[i].alarm(), alarm_type_definition::pred);
        }
        EXPECT_EQ(enabled, r.enabled_lamps) << r.type << r.boards;
        auto const& sound = o[o.size() - 1];
        EXPECT_EQ(sound.fml().type(), ft::k);
        EXPECT_EQ(sound.is_enabled(), r.boards > 0);
        if (!r.sound.empty()) {
            EXPECT_EQ(utf8(sound.fml().str()), r.sound + " л " + r.sound);
        }
    }
    zvm2 d;
    d.set_mod(modif_of(1, 2));
    EXPECT_EQ(utf8(d.outs()[9].name()), "Лампа Б2");
    EXPECT_EQ(utf8(d.outs()[23].name()), "Лампа В8");
}

// Byte 0: type 0-1, algorithm 2, enabled 3, coarse delays 4 and 5, alarm 6-7; the delays' counts;
// the formula image from byte 3, bracket 2 from bit 536 of it.
TEST(zvm_outputs, records_laid_out_bit_by_bit)
{
    zvm2 const dev = slave_with_discrete_3();
    output o;
    o.set_num(0);
    o.set_alarm(alarm_type_definition::avar);
    o.set_del_on(delay(20, true));
    o.set_del_off(delay(3, false));
    o.set_fml(formula(L"(Вход 1 л Вход 2 л Сеть 5LL л Сеть 5H) и (Сеть 3 и Вход 24 и Сеть 128HH)", ft::c));
    std::uint8_t r[137];
    o.pack(r);
    bytes expected(137, 0);
    expected[0] = 0x02 | 0x08 | 0x10 | 0x80;
    expected[1] = 20;
    expected[2] = 3;
    expected[3 + 0] = 0x03;   // inputs 1, 2
    expected[3 + 5] = 0x05;   // network 5: bits 40 (LL) and 42 (H)
    expected[3 + 69] = 0x80;  // bracket 2, input 24: bit 536 + 23
    expected[3 + 71] = 0x01;  // bracket 2, network 3: bit 536 + 24 + 8
    expected[3 + 133] = 0x80; // bracket 2, network 128 HH: bit 536 + 24 + 508 + 3
    EXPECT_EQ(bytes(r, r + 137), expected);
    output back;
    back.unpack(r, dev);
    EXPECT_TRUE(back == o);
    EXPECT_EQ(back.fml().net(1, 2).first, 16u);
    EXPECT_EQ(back.fml().net(0, 4).first, 1u | 4u);

    // Block i at 3 + 4i: type, negations in bits 6 and 7; the limits; the codes: inputs from 1,
    // network entries from 25, blocks from 153.
    output a;
    a.set_enabled(false);
    a.set_alarm(alarm_type_definition::constant);
    a.set_algo(true);
    a.set_alg(algo(L"Алг 1(Вход 1 и не Сеть 2LL H); Алг РЕЗ(не Алг 1 т Сеть 128)"));
    a.pack(r);
    bytes alg(137, 0);
    alg[0] = 0x04;
    alg[3] = 0x01 | 0x80, alg[4] = 0x50, alg[5] = 1, alg[6] = 26;
    alg[3 + 124] = 0x03 | 0x40, alg[3 + 125] = 0x00, alg[3 + 126] = 153, alg[3 + 127] = 152;
    EXPECT_EQ(bytes(r, r + 137), alg);
    output b;
    b.unpack(r, dev);
    EXPECT_TRUE(b == a);
}

TEST(zvm_outputs, records_read_by_the_device_they_come_from)
{
    bytes r(137, 0);
    r[0] = 0x08;            // formula type а
    r[3 + 3] = 0x01 | 0x04; // network 1: bits 24 (first) and 26
    r[3 + 71] = 0x01;       // bracket 2, network 3: first bit
    struct row {
        net_mode mode;
        std::string text;
    };
    row const rows[] = {
        {net_mode_definition::single, ""},
        {net_mode_definition::slave, "(Сеть 1LL и Сеть 1H) л (Сеть 3)"},
        {net_mode_definition::master, "(Внеш 1) л (Внеш 3LL)"},
    };
    for (row const& w : rows) {
        zvm2 d;
        d.set_mode(w.mode);
        if (w.mode == net_mode_definition::slave)
            d.net_inps()[2].set_dsc(true);
        if (w.mode == net_mode_definition::master) {
            d.net_inps().resize(2);
            d.net_inps()[0].set_dsc(true); // discrete: the first bit alone counts
        }
        output o;
        o.unpack(r.data(), d);
        EXPECT_EQ(utf8(o.fml().str()), w.text) << utf8(w.mode.tag());
        EXPECT_EQ(o.fml().is_master_mode(), w.mode == net_mode_definition::master);
    }

    // An algorithm record keeps the formula; an argument code past the blocks is none.
    zvm2 const dev = slave_with_discrete_3();
    output o;
    o.set_fml(formula(L"(Вход 2) л (Вход 3)"));
    bytes alg(137, 0);
    alg[0] = 0x04 | 0x08;
    alg[3] = 0x00, alg[5] = 200, alg[6] = 3;
    o.unpack(alg.data(), dev);
    EXPECT_TRUE(o.is_algo());
    EXPECT_EQ(utf8(o.alg().str()), "Алг 1(0 или Вход 3)");
    EXPECT_EQ(utf8(o.fml().str()), "(Вход 2) л (Вход 3)");
}

// A network term the record keeps by the input's kind: a discrete input by its state, an analog
// one by its set points. Another is refused, as it would read back as something else.
TEST(zvm_outputs, network_terms_the_record_cannot_hold_are_errors)
{
    struct {
        net_mode mode;
        std::wstring text;
        std::vector<std::string> records;
    } const cases[] = {
        {net_mode_definition::slave,
         L"(Сеть 3LL) л (Вход 1)",
         {"1 0 Скобка 1: канал Сеть 3 с уставкой не может храниться в контроллере"}},
        {net_mode_definition::slave,
         L"(Вход 1) л (Сеть 1)",
         {"1 0 Скобка 2: канал Сеть 1 без уставки не может храниться в контроллере"}},
        {net_mode_definition::slave, L"(Сеть 3 и Сеть 1LL) л (Сеть 2H)", {}},
        {net_mode_definition::master,
         L"(Внеш 1LL) л (Внеш 2)",
         {"1 0 Скобка 1: канал Внеш 1 с уставкой не может храниться в контроллере",
          "1 0 Скобка 2: канал Внеш 2 без уставки не может храниться в контроллере"}},
        {net_mode_definition::master, L"(Внеш 1) л (Внеш 2HH)", {}},
    };
    for (auto const& c : cases) {
        zvm2 d;
        d.set_mode(c.mode);
        if (c.mode == net_mode_definition::master)
            d.net_inps().resize(2);
        d.net_inps()[c.mode == net_mode_definition::master ? 0 : 2].set_dsc(true);
        output& o = d.outs()[0];
        o.set_enabled(true);
        o.set_fml(formula(c.text, ft::a, c.mode == net_mode_definition::master));
        std::vector<std::string> got;
        for (auto const& r : test_doubles::records(d))
            if (r.find("Скобка") != std::string::npos)
                got.push_back(r);
        EXPECT_EQ(got, c.records) << utf8(c.text);
        if (c.records.empty()) {
            memory_controller ctl(d.raw_mod());
            d.write(ctl);
            EXPECT_NO_THROW(d.outs().verify(ctl)) << utf8(c.text);
        }
    }
}

// An external channel out of use keeps its kind in its record, verified as in use: a lamp's term
// on it is held by that kind, and the other kind leaves the term unholdable.
TEST(zvm_outputs, the_kind_of_a_channel_out_of_use_holds_the_terms_on_it)
{
    zvm2 d;
    d.set_mode(net_mode_definition::master);
    d.net_inps().resize(1);
    d.net_inps()[0].set_devnum(3);
    d.net_inps()[0].set_devpos(1);
    d.net_inps()[0].set_dsc(true);
    ASSERT_FALSE(d.net_inps()[0].is_enabled());
    output& o = d.outs()[0];
    o.set_enabled(true);
    o.set_fml(formula(L"(Внеш 1) л (Вход 1)", ft::a, true));
    memory_controller ctl(d.raw_mod());
    d.write(ctl);
    EXPECT_EQ(mem(ctl, 3502, 2), (bytes{0x43, 0x00})) << "device 3, discrete, out of use";
    EXPECT_NO_THROW(d.verify(ctl));

    d.net_inps()[0].set_dsc(false);
    EXPECT_EQ(error_of([&] { d.net_inps().verify(ctl); }),
              "Внешние каналы: ошибка верификации. Внешний 1 не совпадает");
    std::vector<std::string> got;
    for (auto const& r : test_doubles::records(d))
        if (r.find("Скобка") != std::string::npos)
            got.push_back(r);
    EXPECT_EQ(got,
              (std::vector<std::string>{"1 0 Скобка 1: канал Внеш 1 без уставки не может храниться в контроллере"}));
}

TEST(zvm_outputs, lamps_from_77_and_the_sound_at_3365)
{
    for (unsigned type : {0u, 1u}) {
        zvm2 d = rich_config(net_mode_definition::slave, modif_of(type, 1));
        memory_controller c(d.raw_mod());
        d.write(c);
        unsigned const lamps = type == 1 ? 24 : 12;
        EXPECT_NE(std::find(c.log.begin(), c.log.end(), "write 77 " + std::to_string(lamps * 137)), c.log.end());
        EXPECT_NE(std::find(c.log.begin(), c.log.end(), "write 3365 137"), c.log.end());
        std::uint8_t r[137];
        d.outs()[lamps - 1].pack(r);
        EXPECT_EQ(bytes(c.mem.begin() + 77 + 137 * (lamps - 1), c.mem.begin() + 77 + 137 * lamps), bytes(r, r + 137));
        d.outs()[lamps].pack(r);
        EXPECT_EQ(bytes(c.mem.begin() + 3365, c.mem.begin() + 3365 + 137), bytes(r, r + 137));
    }
}

TEST(zvm_outputs, documents_keep_each_output)
{
    zvm2 const d = rich_config(net_mode_definition::master, modif_of(1, 2));
    std::string const text = document(d);
    zvm2 back;
    load_document(back, text);
    for (unsigned i = 0; i < d.outs().size(); ++i)
        EXPECT_TRUE(back.outs()[i] == d.outs()[i]) << i;

    struct row {
        std::string from, to, error;
    };
    row const rows[] = {
        {"alarm=\"avar\"", "alarm=\"AVAR\"", "no error"},
        {"alarm=\"avar\"", "alarm=\"loud\"", "Лампа А3"},
        {"fml_type=\"в\"", "fml_type=\"г\"", "Лампа А3"},
        {"fml=\"(Вход 3 л Внеш 5LL", "fml=\"(Вход 3 л Сеть 5LL",
         "Синтаксическая ошибка в формуле: \"л Сеть 5LL л Внеш 5L)"},
    };
    for (row const& r : rows) {
        std::string t = text;
        auto const at = t.find(r.from);
        ASSERT_NE(at, std::string::npos) << r.from;
        t.replace(at, r.from.size(), r.to);
        zvm2 loaded;
        std::string const error = error_of([&] { load_document(loaded, t); });
        EXPECT_NE(error.find(r.error), std::string::npos) << r.to << ": " << error;
    }
}

// A change of mode keeps every trigger and drops the operands the new mode has not, and the mode
// chosen back gives them back; a default formula comes back only where a modification takes away
// an input it names.
TEST(zvm_outputs, a_change_of_mode_keeps_the_triggers)
{
    zvm2 d = slave_with_discrete_3();
    d.outs()[0].set_fml(formula(L"(Вход 1 л Сеть 3) и (Вход 2)", ft::b));
    d.outs()[0].set_alarm(alarm_type_definition::blok);
    d.outs()[1].set_algo(true);
    d.outs()[1].set_alg(algo(L"Алг 1(Вход 1 и Сеть 2); Алг 2(Вход 1 и Вход 2); Алг РЕЗ(Алг 1 л Алг 2)"));
    struct step {
        net_mode mode;
        std::string fml, alg;
    };
    step const steps[] = {
        {net_mode_definition::master, "(Вход 1) и (Вход 2)", "Алг 2(Вход 1 и Вход 2); Алг РЕЗ(Алг 1 или Алг 2)"},
        {net_mode_definition::slave, "(Вход 1 л Сеть 3) и (Вход 2)",
         "Алг 1(Вход 1 и Сеть 2); Алг 2(Вход 1 и Вход 2); Алг РЕЗ(Алг 1 или Алг 2)"},
    };
    for (step const& s : steps) {
        d.set_mode(s.mode);
        EXPECT_EQ(utf8(d.outs()[0].fml().str()), s.fml);
        EXPECT_EQ(utf8(d.outs()[1].alg().str()), s.alg);
        EXPECT_EQ(d.outs()[0].alarm(), alarm_type_definition::blok);
    }
    // Network terms go in mode single too: it has no network.
    d.outs()[0].set_fml(formula(L"(Вход 1 л Сеть 3) и (Вход 2)", ft::b));
    d.set_mode(net_mode_definition::single);
    EXPECT_EQ(utf8(d.outs()[0].fml().str()), "(Вход 1) и (Вход 2)");

    d.set_mod(modif_of(0, 1));
    EXPECT_EQ(utf8(d.outs()[0].fml().str()), "(Вход 1) и (Вход 2)") << "the same modification";
    d.set_mod(modif_of(0, 2));
    EXPECT_EQ(utf8(d.outs()[0].fml().str()), "(Вход 1) и (Вход 2)") << "another board count";
    d.set_mod(modif_of(0, 0));
    EXPECT_EQ(utf8(d.outs()[0].fml().str()), "") << "no boards: the inputs it names are gone";
    EXPECT_EQ(d.outs()[0].alarm(), alarm_type_definition::blok) << "only the formula is a default";
}

// Mode single has no network: a read drops a trigger's terms on it, as a document loaded does, and
// names what it drops; the document then reopens as itself.
TEST(zvm_outputs, a_read_in_mode_single_names_the_network_terms_it_drops)
{
    zvm2 d = slave_with_discrete_3();
    output& o = d.outs()[1];
    o.set_enabled(true);
    o.set_algo(true);
    o.set_alg(algo(L"Алг 1(Вход 1 и Сеть 2LL H); Алг РЕЗ(Алг 1 или Вход 2)"));
    d.outs()[2].set_fml(formula(L"(Вход 1 и Сеть 1LL) л (Вход 2)"));
    memory_controller ctl(d.raw_mod());
    d.write(ctl);
    // The connection mode of the general record at 75..76 taken from a controller in mode single.
    zvm2 single;
    single.set_mode(net_mode_definition::single);
    memory_controller s(single.raw_mod());
    single.write(s);
    for (unsigned at : {75u, 76u})
        ctl.mem[at] = s.mem[at];
    zvm2 back;
    back.read(ctl);
    ASSERT_EQ(back.gen().mode(), net_mode_definition::single);
    EXPECT_EQ(utf8(back.outs()[1].alg().str()), "Алг РЕЗ(Алг 1 или Вход 2)");
    EXPECT_EQ(utf8(back.outs()[2].fml().str()), "(Вход 1) л (Вход 2)");
    std::vector<std::string> notes;
    for (auto const& n : ctl.read_notes())
        notes.push_back(utf8(n));
    EXPECT_EQ(notes, (std::vector<std::string>{
                         "Лампа А2: в одиночном режиме сетевых входов нет, алгоритм «Алг 1(Вход 1 и Сеть 2LL H); Алг "
                         "РЕЗ(Алг 1 или Вход 2)» считан как «Алг РЕЗ(Алг 1 или Вход 2)»",
                         "Лампа А3: в одиночном режиме сетевых входов нет, формула «(Вход 1 и Сеть 1LL) л (Вход 2)» "
                         "считана как «(Вход 1) л (Вход 2)»",
                     }));
    zvm2 reopened;
    load_document(reopened, document(back));
    EXPECT_EQ(document(reopened), document(back));
    EXPECT_TRUE(reopened.outs()[1] == back.outs()[1]);
}

// A discrete network input is held in a formula by the first bit of its group alone: a controller
// whose record gives it set points too (its input record at 3502 + 2·n marked discrete in bit 6
// after the formula was written) reads without them, and the read names it.
TEST(zvm_outputs, a_read_names_set_points_a_formula_holds_on_a_discrete_network_input)
{
    zvm2 d;
    d.set_mode(net_mode_definition::slave);
    d.outs()[2].set_enabled(true);
    d.outs()[2].set_fml(formula(L"(Вход 1 и Сеть 3LL и Сеть 3L) л (Вход 2)"));
    memory_controller ctl(d.raw_mod());
    d.write(ctl);
    ctl.mem[3502 + 2 * 2] |= 0x40;
    zvm2 back;
    back.read(ctl);
    ASSERT_TRUE(back.net_inps()[2].is_dsc());
    EXPECT_EQ(utf8(back.outs()[2].fml().str()), "(Вход 1 и Сеть 3) л (Вход 2)");
    std::vector<std::string> notes;
    for (auto const& n : ctl.read_notes())
        notes.push_back(utf8(n));
    EXPECT_EQ(notes, (std::vector<std::string>{"Лампа А3: в формуле у дискретного сетевого входа заданы уставки, "
                                               "которых он не имеет; формула считана как «(Вход 1 и Сеть 3) л "
                                               "(Вход 2)»"}));
    // A discrete term alone, as this program writes it, reads without a note.
    memory_controller again(back.raw_mod());
    back.write(again);
    zvm2 twice;
    twice.read(again);
    EXPECT_TRUE(again.read_notes().empty());
}

// The sound signal on the inputs 1..n and n+... given.
zvm_formula sound_on(std::vector<unsigned> const& inputs)
{
    zvm_formula f(::zvm::zvm_triggers);
    f.set_type(ft::k);
    for (unsigned i : inputs)
        for (unsigned b = 0; b < 2; ++b)
            f.set_inp(b, i - 1, true);
    return f;
}

std::vector<unsigned> first(unsigned n)
{
    std::vector<unsigned> v;
    for (unsigned i = 1; i <= n; ++i)
        v.push_back(i);
    return v;
}

// A change on «Модификация» keeps the formulas the user set and their switches; only a formula that
// names an input the change takes away, or a lamp that comes into use, gets its default.
TEST(zvm_outputs, a_modification_keeps_the_formulas_whose_inputs_remain)
{
    zvm_formula const lamp1 = formula(L"(Вход 3 л Вход 5) и (Вход 3)", ft::b);
    zvm_formula const lamp2 = formula(L"(Вход 15) и (Вход 2)", ft::b);
    zvm_formula const sound = sound_on({1, 20});
    struct row {
        char const* what;
        modif from, to;
        zvm_formula lamp1, lamp2, sound;
        bool lamp2_on;
    };
    zvm_formula const none = formula(L"");
    row const rows[] = {
        {"another type of 12 lamps", modif_of(0, 2), modif_of(2, 2), lamp1, lamp2, sound, true},
        {"a second board", modif_of(0, 1), modif_of(0, 2), lamp1, lamp2, sound, true},
        {"one board less", modif_of(0, 2), modif_of(0, 1), lamp1, formula(L"(Вход 2) л (Вход 2)"), sound_on(first(12)),
         true},
        {"no boards", modif_of(0, 2), modif_of(0, 0), none, none, sound_on({}), false},
        {"24 lamps", modif_of(0, 2), modif_of(1, 2), lamp1, lamp2, sound, true},
    };
    for (row const& r : rows) {
        zvm2 d;
        d.set_mod(r.from);
        d.outs()[0].set_fml(lamp1);
        d.outs()[0].set_enabled(false);
        d.outs()[1].set_fml(lamp2);
        d.outs()[d.mod().lamp_count()].set_fml(sound);
        d.set_mod(r.to);
        auto const& o = d.outs();
        EXPECT_TRUE(o[0].fml() == r.lamp1) << r.what << ": " << utf8(o[0].fml().str());
        EXPECT_FALSE(o[0].is_enabled()) << r.what << ": the user's switch, or no inputs";
        EXPECT_TRUE(o[1].fml() == r.lamp2) << r.what << ": " << utf8(o[1].fml().str());
        EXPECT_EQ(o[1].is_enabled(), r.lamp2_on) << r.what;
        auto const& after = o[d.mod().lamp_count()];
        EXPECT_TRUE(after.fml() == r.sound) << r.what << ": " << utf8(after.fml().str());
    }
    // Lamps coming into use light for their own inputs, under their new names.
    zvm2 d;
    d.set_mod(modif_of(0, 2));
    d.set_mod(modif_of(1, 2));
    EXPECT_EQ(utf8(d.outs()[12].fml().str()), "(Вход 13) л (Вход 13)");
    EXPECT_TRUE(d.outs()[12].is_enabled());
    EXPECT_EQ(utf8(d.outs()[12].name()), "Лампа Б5");
}

// Taken away and given back (or one board given more), every lamp and the sound hold what a new
// configuration of those boards holds, but for what the user set: Лампа 5, switched off, stays off,
// and Лампа 6's own formula and the sound's come back with the boards that had them.
TEST(zvm_outputs, the_boards_given_back_give_back_the_users_switches_and_formulas)
{
    struct row {
        char const* what;
        unsigned type;
        std::vector<unsigned> boards;
    };
    row const rows[] = {{"taken away and given back", 0, {0, 1}},
                        {"given two, taken away, given one back", 0, {2, 0, 1}},
                        {"one given more", 0, {2}},
                        {"24 lamps, taken away and given two", 1, {0, 2}}};
    zvm_formula const sixth = formula(L"(Вход 6 л Вход 7) и (Вход 6)", ft::b);
    zvm_formula const sound = formula(L"(Вход 1 л Вход 12) и (Вход 3)", ft::c);
    for (row const& r : rows) {
        zvm2 d;
        d.set_mod(modif_of(r.type, 1));
        d.outs()[4].set_enabled(false);
        d.outs()[5].set_fml(sixth);
        d.outs()[d.mod().lamp_count()].set_fml(sound);
        for (unsigned b : r.boards)
            d.set_mod(modif_of(r.type, b));
        zvm2 fresh;
        fresh.set_mod(modif_of(r.type, r.boards.back()));
        fresh.outs()[4].set_enabled(false);
        fresh.outs()[5].set_fml(sixth);
        fresh.outs()[fresh.mod().lamp_count()].set_fml(sound);
        ASSERT_EQ(d.outs().size(), fresh.outs().size()) << r.what;
        for (unsigned i = 0; i < d.outs().size(); ++i)
            EXPECT_TRUE(d.outs()[i] == fresh.outs()[i] && d.outs()[i].is_enabled() == fresh.outs()[i].is_enabled())
                << r.what << ": " << utf8(d.outs()[i].name()) << " " << utf8(d.outs()[i].fml().str()) << ", "
                << d.outs()[i].is_enabled();
    }
}

// What the boards took comes back only to an output still as their going left it: one the user
// set meanwhile keeps the user's, and a document opened from the save holds nothing they took.
TEST(zvm_outputs, what_the_boards_took_comes_back_only_to_an_output_left_as_they_left_it)
{
    zvm_formula const sixth = formula(L"(Вход 6 л Вход 7) и (Вход 6)", ft::b);
    zvm_formula const mine = formula(L"(Вход 2) л (Вход 2)");
    zvm2 d;
    d.outs()[4].set_enabled(false);
    d.outs()[5].set_fml(sixth);
    d.set_mod(modif_of(0, 0));
    d.outs()[5].set_fml(mine);
    d.set_mod(modif_of(0, 1));
    EXPECT_FALSE(d.outs()[4].is_enabled());
    EXPECT_TRUE(d.outs()[5].fml() == mine) << utf8(d.outs()[5].fml().str());

    zvm2 lowered;
    lowered.outs()[5].set_fml(sixth);
    lowered.set_mod(modif_of(0, 0));
    zvm2 reopened;
    sim::load_document(reopened, sim::document(lowered));
    reopened.set_mod(modif_of(0, 1));
    EXPECT_TRUE(reopened.outs()[5].fml() == formula(L"(Вход 6) л (Вход 6)")) << utf8(reopened.outs()[5].fml().str());
}

// Two boards cut to one. Lamp 3, switched off by the user, whose formula names Вход 20, takes its
// default and stays off; lamp 4 on an algorithm over Вход 20 keeps it, and validation names it,
// as it names a formula on an input past the boards; one board more names neither.
TEST(zvm_outputs, a_board_removed_keeps_the_users_switch_and_validation_names_terms_past_the_inputs)
{
    zvm2 d;
    d.set_mod(modif_of(0, 2));
    d.outs()[2].set_fml(formula(L"(Вход 20) и (Вход 3)", ft::b));
    d.outs()[2].set_enabled(false);
    output& alg = d.outs()[3];
    alg.set_enabled(true);
    alg.set_algo(true);
    alg.set_alg(algo(L"Алг 1(Вход 4 и Вход 20); Алг РЕЗ(Алг 1 л Вход 4)"));
    auto named = [](zvm2 const& k) {
        std::vector<std::string> got;
        for (auto const& r : test_doubles::records(k))
            if (r.find("которого нет") != std::string::npos)
                got.push_back(r);
        return got;
    };
    EXPECT_EQ(named(d), std::vector<std::string>{});
    d.set_mod(modif_of(0, 1));
    EXPECT_EQ(utf8(d.outs()[2].fml().str()), "(Вход 3) л (Вход 3)");
    EXPECT_FALSE(d.outs()[2].is_enabled()) << "the user's switch";
    EXPECT_TRUE(d.outs()[3].alg() == algo(L"Алг 1(Вход 4 и Вход 20); Алг РЕЗ(Алг 1 л Вход 4)"));
    EXPECT_EQ(named(d), std::vector<std::string>{"0 0 Задан Вход 20, которого нет в модификации (входов: 12)"});
    d.outs()[3].set_algo(false);
    d.outs()[3].set_fml(formula(L"(Вход 4) и (Вход 13)", ft::b));
    EXPECT_EQ(named(d), std::vector<std::string>{"0 0 Задан Вход 13, которого нет в модификации (входов: 12)"});
}

} // namespace

} // namespace outputs_test
} // namespace zvm_test
