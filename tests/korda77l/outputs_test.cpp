// The lamp and sound outputs: the preset of a new configuration, the 804-byte records with their
// flags and delays, documents, verification and what validation says of the triggers.
#include "helpers.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace k77l_test {
namespace outputs_test {

namespace {

using ::korda77l::signal_output;
using delay = signal_output::delay;

// Runs the validation of the outputs alone, so records from other units never mix in. Each record
// becomes "type name text", for example "0 Лампа 01 Приоритет 1: Вход 2 отключен". Order and
// repeats are kept, so a test comparing the whole vector also checks how often and in what order a
// record comes.
std::vector<std::string> output_records(korda77l const& d)
{
    unit::validator v(d);
    d.outs().validate(v);
    std::vector<std::string> out;
    for (auto const& r : v)
        out.push_back(std::to_string(r.type()) + " " + utf8(r.source()->name()) + " " + utf8(r.descr()));
    return out;
}

TEST(korda77l_outputs, the_preset_of_a_new_configuration)
{
    korda77l d;
    // Twelve lamps and the sound. The sound is last, so its index equals the lamp count, here 12.
    EXPECT_EQ(d.outs().size(), 13u);
    EXPECT_EQ(utf8(d.outs()[11].name()), "Лампа 12");
    EXPECT_EQ(utf8(d.outs()[12].name()), "Звук");
    // The indexes are the edges of the two halves: lamps 1 and 6 use the first priority, lamps 7
    // and 12 the second. The formula of the third priority names the input with the lamp's own
    // number, so i = 11 expects "(Вход 12)".
    for (unsigned i : {0u, 5u, 6u, 11u}) {
        signal_output const& o = d.outs()[i];
        EXPECT_TRUE(o.is_enabled());
        EXPECT_EQ(o.is_fenabled(0), i < 6) << i;
        EXPECT_EQ(o.is_fenabled(1), i >= 6) << i;
        EXPECT_EQ(utf8(o.fml(2).str()), "(Вход " + std::to_string(i + 1) + ")");
        EXPECT_EQ(utf8(o.color(0).title()), "Красный");
        EXPECT_EQ(o.kvit(1).value(), 3);
        EXPECT_EQ(utf8(o.kvit(1).title()), "Квитировать вторым нажатием (горит)");
    }
    signal_output const& sound = d.outs()[12];
    EXPECT_TRUE(sound.is_enabled());
    EXPECT_EQ(utf8(sound.fml(0).str()),
              "(Вход 1 к Вход 2 к Вход 3 к Вход 4 к Вход 5 к Вход 6 к Вход 7 к Вход 8 к "
              "Вход 9 к Вход 10 к Вход 11 к Вход 12)");
    EXPECT_EQ(sound.kvit(0).value(), 2);
    // Lamp type 1 with no boards gives 24 lamps and the sound, which moves from index 12 to 24.
    d.set_mod(modif_of(1, 0, 0));
    EXPECT_EQ(d.outs().size(), 25u);
    EXPECT_FALSE(d.outs()[24].is_enabled()) << "no inputs: the sound output has nothing to sound for";
    // The second dozen repeats the halves of the first: index 18 behaves as 6 did and index 12 as
    // 0 did, though index 12 held the sound before the change.
    EXPECT_TRUE(d.outs()[18].is_fenabled(1));
    EXPECT_TRUE(d.outs()[12].is_fenabled(0));
}

// The page's change of lamp type or boards keeps the sound as the user set it; only a change of the
// input count rebuilds its formula, on every input, and a sound that had no inputs comes on.
TEST(korda77l_outputs, the_sound_follows_a_modification_only_when_the_input_count_changes)
{
    // Builds the expected text: inputs(3) gives "(Вход 1 к Вход 2 к Вход 3)", while inputs(0)
    // gives an empty string without brackets, as a formula with no terms prints.
    auto inputs = [](unsigned n) {
        std::string s;
        for (unsigned i = 1; i <= n; ++i)
            s += (i == 1 ? "(Вход " : " к Вход ") + std::to_string(i);
        return n ? s + ")" : s;
    };
    struct row {
        char const* what;
        modif from, to;
        bool on;
        std::string formula;
        bool enabled;
    };
    // The arguments of modif_of are the lamp type and the two board counts, with 12 inputs to a
    // board. A row expecting inputs(3) keeps the user's formula because the count stays 12; the
    // others change it to 24, 12 or 0. Only the last row starts with no inputs, so only there does
    // a sound that was off come on.
    row const rows[] = {
        {"lamp type", modif_of(0, 1, 0), modif_of(1, 1, 0), false, inputs(3), false},
        {"board kind, same count", modif_of(0, 1, 0), modif_of(0, 0, 1), true, inputs(3), true},
        {"a second board, off", modif_of(1, 1, 0), modif_of(0, 1, 1), false, inputs(24), false},
        {"one board less", modif_of(0, 1, 1), modif_of(0, 1, 0), true, inputs(12), true},
        {"no boards", modif_of(0, 1, 0), modif_of(0, 0, 0), true, "", false},
        {"a board again", modif_of(0, 0, 0), modif_of(0, 1, 0), false, inputs(12), true},
    };
    for (row const& r : rows) {
        korda77l d;
        d.set_mod(r.from);
        signal_output& sound = d.outs()[d.mod().lamp_count()];
        family77::signal_formula f;
        f.set_type(family77::formula_type_definition::c);
        // Three inputs are fewer than any full board, so a kept formula can't be mistaken for a
        // rebuilt one. The second bound leaves the formula empty when the starting modification
        // has no inputs.
        for (unsigned i = 0; i < 3 && i < d.mod().input_count(); ++i)
            f.set_inp(0, i, true, 0);
        sound.set_fml(0, f);
        sound.set_enabled(r.on);
        d.set_mod(r.to);
        // Looked up anew because the lamp type can change in set_mod: in the first row the sound
        // moves from index 12 to 24.
        signal_output const& after = d.outs()[d.mod().lamp_count()];
        EXPECT_EQ(utf8(after.fml(0).str()), r.formula) << r.what;
        EXPECT_EQ(after.is_enabled(), r.enabled) << r.what;
    }
}

TEST(korda77l_outputs, records_at_684_and_19980)
{
    korda77l d;
    signal_output& o = d.outs()[2];
    o.set_fenabled(1, true);
    o.set_algo(1, true);
    o.set_arch(1, true);
    o.set_alarm(1, family77::alarm_type_definition::blok);
    o.set_kvit(1, family77::kvit_type_definition::value_type(4));
    o.set_color(1, family77::lamp_color_definition::red);
    o.set_del_on(1, delay(5, true));
    o.set_del_off(1, delay(255, false));
    family77::signal_algo a;
    a.set_str(L"Алг РЕЗ(Вход 1 и Вход 2)");
    o.set_alg(1, a);
    written c(d);
    // Lamp 3 starts at 684 + 1608 = 2292, and its second priority lies 268 bytes on, at 2560;
    // three such priorities make the 804 bytes. The flags word at 262 is 0x113F, low byte first:
    // four flags in bits 0-3, alarm 3 in bits 4-5, kvit 4 in bits 6-8 (bit 8 alone), colour 2 in
    // bits 11-12 (bit 12 alone). The delays follow in tenths of a second: 5 steps of 5 s are 250.
    std::size_t const at = 684 + 804 * 2 + 268;
    // fenabled, algo, the output enabled, arch, alarm 3, kvit 4, formula type 0, colour 2.
    EXPECT_EQ(mem(c, unsigned(at + 262), 6), (bytes{0x3F, 0x11, 250, 0, 0xFF, 0}));
    EXPECT_EQ(mem(c, unsigned(at + 196), 4), (bytes{0x01, 0, 1, 2}));
    // Priority 1 of lamp 3: its formula "(Вход 3)", red, acknowledged by the second press.
    EXPECT_EQ(mem(c, 684 + 804 * 2, 1), bytes{0x04});
    // The word is 0x10D5: bit 0 for the priority, bit 2 for the output, alarm 1 in bits 4-5, kvit
    // 3 in bits 6-8 and colour 2 in bits 11-12.
    EXPECT_EQ(mem(c, 684 + 804 * 2 + 262, 2), (bytes{0xD5, 0x10}));
    // The sound output: type "к", inputs 1-12, acknowledged by the first press.
    EXPECT_EQ(mem(c, 19980, 2), (bytes{0xFF, 0x0F}));
    // The sound's address is 684 + 24 * 804 = 19980 whatever the lamp count, so 12 lamps leave a
    // gap before it. In the word 0x0494 bit 0 is clear: the first priority is not enabled, though
    // its formula is written.
    EXPECT_EQ(mem(c, 19980 + 262, 2), (bytes{0x94, 0x04}));

    korda77l back;
    back.read(c);
    // Equal although o counts 5 steps of 5 s and the new document 250 steps of 0,1 s.
    EXPECT_TRUE(back.outs()[2] == o);
    EXPECT_EQ(back.outs()[2].del_on(1).count(), 250u) << "25 s reads back on the fine scale";
    EXPECT_FALSE(back.outs()[2].del_on(1).is_coarse());
    EXPECT_NO_THROW(d.verify(c));

    // The word becomes 256 tenths, one past what 0,1 s steps can count, so the read takes the
    // nearest 5 s step: 5 steps, 25 s. That is the duration d holds, and verification still
    // passes.
    c.mem[at + 264] = 0; // 25.6 s
    c.mem[at + 265] = 1;
    back.read(c);
    EXPECT_EQ(back.outs()[2].del_on(1).count(), 5u);
    EXPECT_TRUE(back.outs()[2].del_on(1).is_coarse());
    EXPECT_NO_THROW(d.verify(c)) << "delays compare by duration";
    // The delay goes back to 250 tenths, leaving the sound's flag as the one difference for the
    // error to name.
    c.mem[at + 265] = 0;
    c.mem[at + 264] = 250;
    c.mem[19980 + 262] |= 1; // the sound output's first priority
    EXPECT_EQ(error_of([&] { d.verify(c); }), "Выходы: ошибка верификации. Звук не совпадает");
}

TEST(korda77l_outputs, no_lamps_leaves_the_sound_output)
{
    korda77l d;
    ::korda77l::signal_outputs& outs = d.outs();
    // The arguments are the input count, then the lamp count.
    outs.setup(12, 0);
    EXPECT_EQ(outs.size(), 1u);
    EXPECT_EQ(utf8(outs[0].name()), "Звук");
    memory_controller c;
    d.outs().write(c);
    // The sound keeps its address even at index 0.
    EXPECT_EQ(c.log, (std::vector<std::string>{"write 19980 804"})) << "an empty write reaches no controller";
    s11n::storage node(nullptr, L"outputs");
    outs.save(node);
    EXPECT_EQ(std::distance(node.begin(), node.end()), 1);
    // Inputs go up to 24, as the next test's setup(24, 24) shows; 25 is refused by an exception.
    EXPECT_EQ(error_of([&] { outs.setup(25, 12); }), "out_formula::inpnum");
}

TEST(korda77l_outputs, documents_need_every_priority)
{
    korda77l const rich = rich_config();
    s11n::storage node(nullptr, L"outputs");
    rich.outs().save(node);
    ::korda77l::signal_outputs back = korda77l().outs();
    // The copied preset has 13 outputs and the saved document 25, so the outputs are sized before
    // the load.
    back.setup(24, 24);
    back.load(node);
    for (unsigned i = 0; i < 25; ++i)
        EXPECT_TRUE(back[i] == rich.outs()[i]) << i;

    s11n::storage lamp(nullptr, L"outputs");
    s11n::storage& one = lamp.put_child(L"lamp");
    one.put(L"enabled", true);
    one.put_child(L"Prior1");
    one.put_child(L"Prior2");
    // The node has no Prior3. The check is only that the load throws, not what the message says.
    EXPECT_NE(error_of([&] { back.load(lamp); }), "no error");
}

TEST(korda77l_outputs, validation_of_the_triggers)
{
    korda77l d;
    // The preset lamps and the sound are switched off, so that the records below come from lamp 1
    // alone.
    for (unsigned i = 0; i < d.outs().size(); ++i)
        d.outs()[i].set_enabled(false);
    d.inps()[1].set_enabled(false);
    d.net_inps()[0].set_enabled(true);
    d.net_inps()[1].set_enabled(true);
    d.net_inps()[1].set_type(family77::extern_chan_type_definition::discrete);
    auto& ch = d.ext_chans()[2];
    ch.set_enabled(true);
    signal_output& o = d.outs()[0];
    o.set_enabled(true);
    o.set_fenabled(0, true);
    o.set_fenabled(1, true);
    o.set_fenabled(2, true);
    o.set_algo(0, true);
    family77::signal_algo a;
    // Input 2 is off and named twice, which gives two equal records. Network input 1 is left
    // analog and has no set point, network input 2 is discrete and has two, and external channel 5
    // was never enabled.
    a.set_str(L"Алг 1(Вход 2 и Вход 2); Алг 2(Сеть 1 и Сеть 2 L H); Алг РЕЗ(Внеш 3 и Внеш 5 HH DSC)");
    o.set_alg(0, a);
    family77::signal_formula f;
    f.set_str(L"(Вход 2 л Сеть 1 л Сеть 2 H л Внеш 3)");
    o.set_fml(1, f);
    // The third priority is switched to an algorithm and never given one, which yields the last
    // record.
    o.set_algo(2, true);
    // The order is part of the check and is not that of the text: in priority 2 the network inputs
    // come before input 2, though the formula names the input first.
    EXPECT_EQ(output_records(d),
              (std::vector<std::string>{
                  "0 Лампа 01 Приоритет 1: Вход 2 отключен",
                  "0 Лампа 01 Приоритет 1: Вход 2 отключен",
                  "0 Лампа 01 Приоритет 1: Сетевой 1 типа аналоговый должен быть c уставкой",
                  "0 Лампа 01 Приоритет 1: Сетевой 2 типа дискретный или выход должен быть без уставки",
                  "0 Лампа 01 Приоритет 1: Сетевой 2 должен быть аналоговым",
                  "0 Лампа 01 Приоритет 1: Сетевой 2 должен быть аналоговым",
                  "0 Лампа 01 Приоритет 1: Внешний канал В3 должен быть дискретным или выходом или "
                  "на шине MODBUS",
                  "0 Лампа 01 Приоритет 1: Внешний канал В5 отключен",
                  "1 Лампа 01 Приоритет 1: Внеш 5HH DSC: дискретное срабатывание (DSC) в алгоритме "
                  "не задается",
                  "0 Лампа 01 Приоритет 2: Сетевой 1 должен быть дискретный или выход",
                  "0 Лампа 01 Приоритет 2: Сетевой 2 должен быть аналоговым",
                  "0 Лампа 01 Приоритет 2: Вход 2 отключен",
                  "0 Лампа 01 Приоритет 2: Внешний канал В3 должен быть дискретный или выход или на "
                  "шине MODBUS",
                  "1 Лампа 01 Приоритет 2: формула ссылается на канал, который не может храниться в контроллере",
                  "0 Лампа 01 В Приоритете 3 не задан алгоблок РЕЗ",
              }));
}

// An external channel's term follows the lower bus's protocol: an analog channel's set point on
// КОРБАС has no place on MODBUS, where the record takes every channel as discrete. The bus changed
// leaves the term unholdable, and validation refuses it with a record of its priority.
TEST(korda77l_outputs, a_term_the_bus_no_longer_holds_is_an_error)
{
    korda77l d;
    for (unsigned i = 0; i < d.outs().size(); ++i)
        d.outs()[i].set_enabled(false);
    d.ext_chans()[2].set_enabled(true);
    signal_output& o = d.outs()[0];
    o.set_enabled(true);
    o.set_fenabled(1, true);
    family77::signal_formula f;
    f.set_str(L"(Внеш 3 H)");
    o.set_fml(1, f);
    const std::string refused =
        "1 Лампа 01 Приоритет 2: формула ссылается на канал, который не может храниться в контроллере";
    // An empty list here shows that the later refusal comes from the bus change alone.
    EXPECT_EQ(output_records(d), std::vector<std::string>{});
    protocol::params bus = d.gen().bus();
    bus.set_type(protocol_type_definition::modbus);
    d.gen().set_bus(bus);
    const auto records = output_records(d);
    // Searched for rather than compared with the whole list, since a new bus protocol may bring
    // other records too.
    EXPECT_NE(std::find(records.begin(), records.end(), refused), records.end());
    unit::validator v(d);
    d.validate(v);
    ASSERT_FALSE(v.empty());
    // The pointer must be the document's own output, not a copy of it; the ASSERT above keeps
    // begin() from being read on an empty list.
    EXPECT_EQ(v.begin()->source(), &d.outs()[0]);
}

} // namespace

} // namespace outputs_test
} // namespace k77l_test
