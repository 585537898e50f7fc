// The outputs: counts, names and record addresses by case, the 113-byte record, the default
// triggers, documents, copies, validation, verification and the inputs of the second own board.
#include "helpers.hpp"

#include "channel.hpp"

#include <gtest/gtest.h>

namespace k77_test {
namespace outputs_test {

namespace {

case_type const large(case_type_definition::large), small(case_type_definition::small);

// The other settings of the modification keep the values with_mod starts from.
korda77 of_case(case_type c)
{
    return with_mod([c](modif& m) { m.set_case_kind(c); });
}

TEST(korda77_outputs, counts_names_and_addresses_follow_the_case)
{
    // Record addresses count places of the wide case in both layouts: 11100 + 113 * place. In a
    // narrow case the sound output has index 8 but place 24, so 11100 + 2712 = 13812. Texts take 9
    // bytes per module output from 1931, which puts W45 at 1931 + 9 * 44 = 2327. A text of 0 in
    // the table marks an output that has no text address.
    struct {
        case_type c;
        unsigned index;
        char const* name;
        unsigned record, text;
        int id;
    } const cases[] = {
        {large, 0, "ЛАМПА А01", 11100, 0, 72},
        {large, 23, "ЛАМПА В08", 11100 + 113 * 23, 0, 95},
        {large, 24, "Выход ЗВ", 11100 + 113 * 24, 0, 96},
        {large, 25, "Выход W01", 13925, 1931, 97},
        {large, 69, "Выход W45", 18897, 2327, 141},
        {small, 7, "ЛАМПА А08", 11100 + 113 * 7, 0, 79},
        {small, 8, "Выход ЗВ", 13812, 0, 96},
        {small, 9, "Выход W01", 11100 + 113 * 25, 1931, 97},
        {small, 53, "Выход W45", 18897, 2327, 141},
    };
    for (auto const& c : cases) {
        korda77 const d = of_case(c.c);
        output const& o = d.outs()[c.index];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8(o.name()), c.name);
        EXPECT_EQ(o.record_addr(), c.record);
        if (c.text) {
            EXPECT_EQ(o.text_addr(), c.text);
        }
        EXPECT_EQ(o.is_pure(), c.text != 0);
        EXPECT_EQ(channel(o).number(), c.id);
        // The channel number must lead back to the very same object, not to an equal one.
        EXPECT_EQ(channel(c.id).out(d), &o);
    }
    EXPECT_EQ(of_case(large).outs().size(), 70u);
    EXPECT_EQ(of_case(small).outs().size(), 54u);
    // The module outputs follow 8 lamps and the sound output, so they start at index 9.
    EXPECT_EQ(of_case(small).outs().pure_outs_start(), 9u);
    // The lamps a narrow case lacks are no channel.
    EXPECT_EQ(channel(80).out(of_case(small)), nullptr);
    EXPECT_FALSE(channel(80).is_exists(of_case(small)));
    EXPECT_EQ(utf8(outputs().name()), "Выходы");

    korda77 d;
    output& o = d.outs()[25];
    EXPECT_EQ(utf8(o.full_name()), "Выход W01");
    // A position made of blanks counts as none, so no dash is added to the name.
    o.set_posit(L" ");
    EXPECT_EQ(utf8(o.full_name()), "Выход W01");
    o.set_posit(L"П-1");
    EXPECT_EQ(utf8(o.full_name()), "Выход W01 - П-1");
}

TEST(korda77_outputs, lamps_and_the_sound_output_have_fixed_triggers)
{
    korda77 const d;
    // Lamp n follows input n, written into both brackets: index 5 gives Вход 06 twice.
    output const& lamp = d.outs()[5];
    EXPECT_TRUE(lamp.is_lamp());
    EXPECT_TRUE(lamp.is_arch());
    EXPECT_EQ(lamp.fml(0).type(), formula_type_definition::a);
    EXPECT_EQ(utf8(lamp.fml(0).str()), "(Вход 06) или (Вход 06)");
    output const& sound = d.outs()[24];
    EXPECT_TRUE(sound.is_sound());
    EXPECT_EQ(sound.signal(), signal_type_definition::sound);
    EXPECT_EQ(sound.fml(0).type(), formula_type_definition::d);
    std::wstring list;
    // The sound output lists one input per lamp of its case, 24 or 8, in both brackets of a type d
    // formula.
    for (unsigned i = 0; i < 24; ++i)
        list += (i ? L" к " : L"") + input::name(i, false);
    EXPECT_EQ(sound.fml(0).str(), L"(" + list + L") л (" + list + L")");
    EXPECT_EQ(utf8(of_case(small).outs()[8].fml(0).str()),
              "(Вход 01 к Вход 02 к Вход 03 к Вход 04 к Вход 05 к Вход 06 к Вход 07 к Вход 08) л (Вход 01 к Вход 02 к "
              "Вход 03 к Вход 04 к Вход 05 к Вход 06 к Вход 07 к Вход 08)");
    // A module output starts without a formula and so is not enabled, unlike the lamps and the
    // sound output.
    EXPECT_FALSE(d.outs()[40].is_enabled());
}

// The record of one output as the device writes it.
bytes record_of(korda77 d, unsigned index, void (*edit)(output&))
{
    // The device arrives by value, so the edit stays inside this call. The whole device is
    // written, then one record is cut out at the output's own address. A configuration with
    // validation errors would throw in write and give no record.
    edit(d.outs()[index]);
    memory_controller c(d.mod().raw());
    d.write(c);
    return mem(c, d.outs()[index].record_addr(), output::RECORD_SIZE);
}

TEST(korda77_outputs, the_record_holds_each_field_at_its_bits)
{
    // A record is 5 bytes of settings followed by two triggers of 54 bytes: trigger 0 at 5, its
    // second bracket at 5 + 27 = 32, trigger 1 at 59, end at 113. Inputs 1 and 2 in separate
    // brackets therefore give 0x01 at byte 5 and 0x02 at byte 32. The external panel is stored
    // less one, low two bits in place and the rest in bit 7: panel 4 adds 0x03, panel 5 adds 0x80
    // alone.
    struct {
        char const* what;
        void (*edit)(output&);
        std::vector<std::pair<unsigned, unsigned>> bytes; // index, value
    } const cases[] = {
        {"a signal output", [](output&) {}, {{0, 0x00}, {1, 0x80}, {4, 0x40}}},
        {"archived, inverted, memblock",
         [](output& o) {
             o.set_arch(true);
             o.set_invers(true);
             o.set_memblock(true);
         },
         {{1, 0x42}}},
        {"button 4", [](output& o) { o.set_butt(4); }, {{4, 0x43}}},
        {"button 5", [](output& o) { o.set_butt(5); }, {{4, 0xC0}}},
        {"signal, stop, no confirmation",
         [](output& o) {
             o.set_signal(signal_type(signal_type_definition::control));
             o.set_stop(stop_type(stop_type_definition::permanent));
             o.set_front_confirm(false);
         },
         {{4, 0x38}}},
        {"delays",
         [](output& o) {
             o.set_del_on(out_delay(7, true));
             o.set_del_off(out_delay(200, false));
         },
         {{1, 0x90}, {2, 7}, {3, 200}}},
        {"block with type e",
         [](output& o) {
             o.set_type(out_type(out_type_definition::block));
             o.set_fml(parse_out_formula(L"(Вход 01) или (Вход 02)", formula_type(formula_type_definition::e)), 0);
         },
         {{0, 0xC1}, {5, 0x01}, {32, 0x02}}},
        {"signal with type d",
         [](output& o) { o.set_fml(parse_out_formula(L"(в1) л (в2)", formula_type(formula_type_definition::d)), 0); },
         {{0, 0xC0}, {5, 0x01}, {32, 0x02}}},
        {"discrete: trigger 1 at byte 59",
         [](output& o) {
             o.set_type(out_type(out_type_definition::discrete));
             o.set_algo(true, 1);
             out_algo a = o.alg(1);
             a.set_str(L"Алг РЕЗ(Вход 05 и 0)");
             o.set_alg(a, 1);
             o.set_fml(parse_out_formula(L"(в1) и (в2)", formula_type(formula_type_definition::b)), 0);
         },
         {{0, 0x43}, {1, 0x88}, {5, 0x01}, {32, 0x02}, {59 + 3 * 17, 1}, {59 + 3 * 17 + 1, 5}}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        bytes const r = record_of(korda77(), 30, c.edit);
        // The baseline is an untouched signal output and the table overrides single bytes. All 113
        // bytes are compared, so a field that spills into a neighbour's bits fails as well.
        bytes want(output::RECORD_SIZE, 0);
        want[1] = 0x80;
        want[4] = 0x40;
        for (auto [i, v] : c.bytes)
            want[i] = std::uint8_t(v);
        EXPECT_EQ(r, want);
    }
}

TEST(korda77_outputs, a_record_reads_back_what_was_written)
{
    korda77 const d = rich_config();
    memory_controller c(d.mod().raw());
    // Position texts lie outside the records, so the 9 bytes of W01's text are looked up
    // separately at 1931.
    d.write(c);
    bytes text(9);
    protocol::encode_str(d.outs()[25].posit(), text.data(), 9);
    EXPECT_EQ(mem(c, 1931, 9), text);
    korda77 back;
    back.read(c);
    // Indexes 25 to 27 are W01 to W03, the module outputs whose settings are checked one by one
    // below.
    for (unsigned i = 25; i < 28; ++i)
        EXPECT_TRUE(back.outs()[i] == d.outs()[i]) << i;
    output const& block = back.outs()[25];
    EXPECT_EQ(block.fml(0).type(), formula_type_definition::e);
    EXPECT_EQ(block.posit(), d.outs()[25].posit());
    EXPECT_EQ(back.outs()[27].butt(), 6u);
    // Both triggers together take 108 bytes, room for 36 blocks of three. An output whose two
    // triggers are both in use gets half each, 18 blocks.
    EXPECT_EQ(back.outs()[26].alg(0).size(), 18u);
    EXPECT_EQ(utf8(back.outs()[26].alg(0).str()), "Алг 1(Вход 65↑ и не Таймер 3); Алг РЕЗ(Алг 1 или Выход W01)");

    // Back to a signal output, both algorithms have 36 blocks again.
    output o = d.outs()[26];
    // The block count follows the output's type, so changing the type resizes both algorithms at
    // once.
    o.set_type(out_type(out_type_definition::signal));
    EXPECT_EQ(o.alg(0).size(), 36u);
    EXPECT_EQ(o.alg(1).size(), 36u);
}

TEST(korda77_outputs, documents_keep_every_field_and_refuse_a_missing_trigger)
{
    korda77 const d = rich_config();
    s11n::storage root(nullptr, L"outputs");
    d.outs().save(root);
    EXPECT_EQ(std::distance(root.begin(), root.end()), 70);
    std::vector<std::string> keys;
    // The names are taken from the first output, and their order is compared too, so reordering
    // the fields in save changes the result.
    for (auto const& c : *root.begin())
        keys.push_back(utf8(c.name()));
    EXPECT_EQ(keys, (std::vector<std::string>{"pos", "type", "del_on", "del_off", "arch", "invers", "memblock",
                                              "signal", "stop", "front_confirm", "butt", "formula1", "formula2"}));
    std::string const text = document(d);
    EXPECT_NE(text.find("alg=\"Алг 1(Вход 65↑ и не Таймер 3); Алг РЕЗ(Алг 1 или Выход W01)\""), std::string::npos);
    EXPECT_NE(text.find("type=\"e\" fml=\"(Вход 01 или Вход 02) или (Вход 49)\""), std::string::npos);

    // Tags in any case; a trigger without "is_algo" is a formula.
    std::string edited = text;
    auto const at = edited.find("type=\"start\"");
    ASSERT_NE(at, std::string::npos);
    // The 12 replaced characters are the attribute with its quotes, so just the case of the tag
    // changes.
    edited.replace(at, 12, "type=\"START\"");
    korda77 back;
    load_document(back, edited);
    EXPECT_EQ(back.outs()[69].type(), out_type_definition::start);
    EXPECT_TRUE(back.outs() == d.outs());

    // Removes the first occurrence, which for these parts belongs to the first output. If the part
    // is not in the text, erase throws on the position, so a changed document format cannot pass
    // unnoticed.
    auto without = [&](std::string const& part) {
        std::string t = text;
        auto const from = t.find(part);
        t.erase(from, part.size());
        return t;
    };
    korda77 plain;
    load_document(plain, without(" is_algo=\"0\""));
    EXPECT_FALSE(plain.outs()[0].is_algo(0));
    EXPECT_EQ(utf8(plain.outs()[0].fml(0).str()), "(Вход 01) или (Вход 01)");

    // The end is moved past "/>" so that the whole formula1 element goes. A missing trigger is an
    // error that names the element, unlike the missing is_algo above.
    auto const f1 = text.find("<formula1"), f1_end = text.find("/>", f1) + 2;
    korda77 broken;
    EXPECT_NE(error_of([&] { load_document(broken, without(text.substr(f1, f1_end - f1))); }).find("formula1"),
              std::string::npos);
    std::string bad = text;
    std::string const last = "Алг РЕЗ(Вход 49";
    // Number 37 is above the largest count of 36, so loading refuses it outright. A number between
    // the output's own count and 36 is kept and reported by validation instead.
    bad.replace(bad.find(last), last.size(), "Алг 37(Вход 49");
    EXPECT_NE(error_of([&] { load_document(broken, bad); }).find("Недопустимый номер алгоритма 37"), std::string::npos);
}

TEST(korda77_outputs, a_second_trigger_loads_back_whatever_the_type)
{
    // The document stores the second trigger even for types that do not switch off by one, so a
    // change of type and back after loading loses nothing typed.
    struct {
        out_type_definition::value_type type;
        bool algo;
    } const cases[] = {
        {out_type_definition::signal, false},
        {out_type_definition::block, false},
        {out_type_definition::start, true},
        {out_type_definition::discrete, false},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.type);
        korda77 d;
        output& o = d.outs()[30];
        o.set_type(out_type(c.type));
        o.set_fml(parse_out_formula(L"(Вход 01) или (Вход 02)", formula_type()), 0);
        o.set_algo(c.algo, 1);
        if (c.algo) {
            // The algorithm is taken after set_type because its block count depends on the type,
            // and Алг РЕЗ stands for the last block of that count.
            out_algo a = o.alg(1);
            a.set_str(L"Алг РЕЗ(Вход 03 и не Таймер 2)");
            o.set_alg(a, 1);
        } else {
            o.set_fml(parse_out_formula(L"(Вход 03 и Вход 04) или (Таймер 2)", formula_type()), 1);
        }
        std::string const saved = document(d);
        korda77 back;
        load_document(back, saved);
        output const& b = back.outs()[30];
        EXPECT_EQ(b.is_algo(1), c.algo);
        EXPECT_EQ(b.alg(1), o.alg(1));
        EXPECT_EQ(b.fml(1), o.fml(1));
        // Saving the loaded device again must give the same text, which also covers fields the
        // comparisons above leave out.
        EXPECT_EQ(document(back), saved);
    }
}

TEST(korda77_outputs, copies_take_the_fixed_triggers_of_their_case)
{
    korda77 d = rich_config();
    // The lamp's formula is cleared in the source on purpose: copying the outputs rebuilds the
    // fixed trigger, so Вход 04 is back in the copy.
    d.outs()[3].set_fml(out_formula(), 0);
    outputs const copy = d.outs();
    EXPECT_EQ(utf8(copy[3].fml(0).str()), "(Вход 04) или (Вход 04)");
    EXPECT_TRUE(copy[25] == d.outs()[25]);
    EXPECT_EQ(copy[25].num(), 25u);

    // Assigning keeps the places and the case of the target.
    outputs narrow = of_case(small).outs();
    // The source is wide with 70 outputs and the target narrow. Case and numbering stay the
    // target's, otherwise names and record addresses would no longer fit the device that owns the
    // list.
    narrow = d.outs();
    EXPECT_EQ(narrow.dev_case_type(), case_type_definition::small);
    EXPECT_EQ(narrow[9].dev_case_type(), case_type_definition::small);
    EXPECT_EQ(narrow[9].num(), 9u);

    // Another case gives default outputs; the same case keeps them.
    modif m = d.mod();
    // A change that leaves the case alone must not reset the outputs: W01 stays enabled. The
    // change of case below rebuilds the list with defaults.
    m.set_ext_out(1, 1);
    d.set_mod(m);
    EXPECT_TRUE(d.outs()[25].is_enabled());
    m.set_case_kind(small);
    // Index 9 is W01 in a narrow case, the same output that was index 25 before, and it is now
    // without a formula.
    d.set_mod(m);
    EXPECT_FALSE(d.outs()[9].is_enabled());
    EXPECT_EQ(d.outs().size(), 54u);
}

TEST(korda77_outputs, validation_records)
{
    // A record reads as severity, cause, text. Severity 1 is an error that stops a write and 0 a
    // warning. Causes 0 and 1 are the formulas of triggers 0 and 1, cause 3 the algorithm of
    // trigger 0. Output 40 is W16, unused in rich_config, so each record listed comes from the
    // edit.
    struct {
        char const* what;
        void (*edit)(korda77&);
        std::vector<std::string> records;
    } const cases[] = {
        {"a bracket not given",
         [](korda77& d) { d.outs()[40].set_fml(parse_out_formula(L"(Вход 01)", formula_type()), 0); },
         {"0 0 Формула включения: Скобка 2 не задана"}},
        {"an input that does not exist",
         [](korda77& d) { d.outs()[40].set_fml(parse_out_formula(L"(Вход 40) или (Вход 01)", formula_type()), 0); },
         {"1 0 Скобка 1: Вход 40 не существует"}},
        {"a disabled input and a set point that is off",
         [](korda77& d) { d.outs()[40].set_fml(parse_out_formula(L"(Вход 69↑) или (Вход 66)", formula_type()), 0); },
         {"1 0 Скобка 2: Вход 66 без уставки ↓ или ↑ не передаётся в контроллер",
          "0 0 Скобка 1: Вход 69 Уставка H или HH отключена", "0 0 Скобка 2: Вход 66 отключен"}},
        {"set points of a blocking output",
         [](korda77& d) {
             output& o = d.outs()[40];
             o.set_type(out_type(out_type_definition::block));
             o.set_algo(true, 0);
             out_algo a = o.alg(0);
             a.set_str(L"Алг РЕЗ(Вход 65↑ или Вход 65↓)");
             o.set_alg(a, 0);
         },
         {"0 3 Алгоблок Алг РЕЗ: Вход 65 Уставка HH отключена", "0 3 Алгоблок Алг РЕЗ: Вход 65 Уставка LL отключена"}},
        {"set points of another output",
         [](korda77& d) {
             output& o = d.outs()[40];
             o.set_algo(true, 0);
             out_algo a = o.alg(0);
             a.set_str(L"Алг РЕЗ(Вход 65↓ или Вход 65↑)");
             o.set_alg(a, 0);
         },
         {"0 3 Алгоблок Алг РЕЗ: Вход 65 Уставка L или LL отключена"}},
        {"blocks beyond the count",
         [](korda77& d) {
             output& o = d.outs()[40];
             o.set_type(out_type(out_type_definition::discrete));
             o.set_algo(true, 0);
             out_algo a = o.alg(0);
             a.set_str(L"Алг 20(Вход 01 и 0); Алг РЕЗ(Алг 20 или Алг 1)");
             o.set_alg(a, 0);
             o.set_fml(parse_out_formula(L"(в1) или (в2)", formula_type()), 1);
         },
         {"1 3 Алгоблок Алг 20: не существует", "1 3 Алгоблок Алг РЕЗ: Алг 20 не существует"}},
        {"a disabled timer in trigger 1",
         [](korda77& d) {
             output& o = d.outs()[40];
             o.set_type(out_type(out_type_definition::discrete));
             o.set_fml(parse_out_formula(L"(в1) или (в2)", formula_type()), 0);
             o.set_fml(parse_out_formula(L"(Таймер 1) или (Выход W20)", formula_type()), 1);
         },
         {"0 1 Скобка 1: Таймер 1 отключен", "0 1 Скобка 2: Выход W20 отключен"}},
        {"type e on a signal output",
         [](korda77& d) {
             d.outs()[40].set_fml(parse_out_formula(L"(в1) или (в2)", formula_type(formula_type_definition::e)), 0);
         },
         {"1 0 Формула включения: тип «г - (или) или (и)» не задаётся сигнальному выходу"}},
        {"a cabinet leaves the lamps out",
         [](korda77& d) {
             d = korda77();
             modif m = d.mod();
             m.set_ex_boards(1);
             m.set_mount(mount_type(mount_type_definition::box));
             d.set_mod(m);
         },
         {}},
        {"a panel validates them",
         [](korda77& d) {
             d = korda77();
             modif m = d.mod();
             m.set_ex_boards(1);
             d.set_mod(m);
         },
         {"1 0 Скобка 1: Вход 13 не существует", "1 0 Скобка 2: Вход 13 не существует"}},
    };
    // For a blocking output the arrows on input 65 mean LL and HH, both off here. For other kinds
    // ↑ is satisfied by H, so only ↓ is reported.
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        korda77 d = rich_config();
        c.edit(d);
        std::vector<std::string> got = records(d);
        // With a single input board, lamp 13 and those after it refer to inputs that do not exist.
        // The first lamp concerned gives two records, one per bracket, and the rest are cut off.
        if (std::string(c.what) == "a panel validates them")
            got.resize(2);
        EXPECT_EQ(got, c.records);
    }
    // What a signal output cannot hold is not written.
    korda77 d;
    // Validation runs before the first byte goes out: the write throws and the controller memory
    // stays untouched.
    d.outs()[40].set_fml(parse_out_formula(L"(в1) или (в2)", formula_type(formula_type_definition::e)), 0);
    memory_controller c(d.mod().raw());
    EXPECT_THROW(d.write(c), unit::write_error);
    EXPECT_FALSE(c.wrote());
}

TEST(korda77_outputs, what_the_record_cannot_hold_is_an_error_and_no_write_happens)
{
    // Input 65 is a current input of the bus board in the third position, with set point H.
    struct {
        // The first expected record serves twice, for the validation list and for the text of the
        // write error, so it has to be an error and not a warning.
        char const* what;
        void (*edit)(output&);
        std::vector<std::string> records;
    } const cases[] = {
        {"an algorithm argument on a measuring input without a set point",
         [](output& o) {
             o.set_algo(true, 0);
             out_algo a = o.alg(0);
             a.set_str(L"Алг 1(Вход 65↑ и Вход 01); Алг РЕЗ(Алг 1 или не Вход 65)");
             o.set_alg(a, 0);
         },
         {"1 3 Алгоблок Алг РЕЗ: Вход 65 без уставки ↓ или ↑ не передаётся в контроллер"}},
        {"a formula term on a measuring input",
         [](output& o) { o.set_fml(parse_out_formula(L"(Вход 01 и Вход 65) или (Вход 65↑)", formula_type()), 0); },
         {"1 0 Скобка 1: Вход 65 без уставки ↓ или ↑ не передаётся в контроллер"}},
        {"an algorithm argument on a contact input with a set point",
         [](output& o) {
             o.set_algo(true, 0);
             out_algo a = o.alg(0);
             a.set_str(L"Алг 1(Вход 05↑ и Вход 01); Алг РЕЗ(Алг 1 или Вход 02)");
             o.set_alg(a, 0);
         },
         {"1 3 Алгоблок Алг 1: Вход 05 с уставкой ↓ или ↑ не передаётся в контроллер"}},
        {"a formula term on a contact input with a set point",
         [](output& o) { o.set_fml(parse_out_formula(L"(Вход 01↓ и Вход 02) или (Вход 03)", formula_type()), 0); },
         {"1 0 Скобка 1: Вход 01 с уставкой ↓ или ↑ не передаётся в контроллер"}},
        {"type d on an output that is not a signal one",
         [](output& o) {
             o.set_type(out_type(out_type_definition::block));
             o.set_fml(parse_out_formula(L"(в1) л (в2)", formula_type(formula_type_definition::d)), 0);
         },
         {"1 0 Формула включения: тип «к - (к) или (к)» задаётся только сигнальному выходу"}},
        {"type d in the off trigger of a discrete output",
         [](output& o) {
             o.set_type(out_type(out_type_definition::discrete));
             o.set_fml(parse_out_formula(L"(в1) или (в2)", formula_type()), 0);
             o.set_fml(parse_out_formula(L"(в1) л (в2)", formula_type(formula_type_definition::d)), 1);
         },
         {"1 1 Формула отключения: тип «к - (к) или (к)» задаётся только сигнальному выходу"}},
        {"type e on a signal output",
         [](output& o) { o.set_fml(parse_out_formula(L"(в1) или (в2)", formula_type(formula_type_definition::e)), 0); },
         {"1 0 Формула включения: тип «г - (или) или (и)» не задаётся сигнальному выходу"}},
        // 0 would read back as 4, 9 as 5.
        {"external panel 0",
         [](output& o) {
             o.set_fml(parse_out_formula(L"(в1) или (в2)", formula_type()), 0);
             o.set_butt(0);
         },
         {"1 6 Номер внешнего табло должен быть в диапазоне от 1 до 8"}},
        {"external panel 9",
         [](output& o) {
             o.set_fml(parse_out_formula(L"(в1) или (в2)", formula_type()), 0);
             o.set_butt(9);
         },
         {"1 6 Номер внешнего табло должен быть в диапазоне от 1 до 8"}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        korda77 d = rich_config();
        c.edit(d.outs()[40]);
        EXPECT_EQ(records(d), c.records);
        memory_controller ctl(d.mod().raw());
        EXPECT_EQ(
            error_of([&] { d.write(ctl); }),
            "КОРДА-77.21-300: ошибка загрузки конфигурации. Выход W16: ошибка верификации. " + c.records[0].substr(4));
        EXPECT_FALSE(ctl.wrote());
    }

    // Types d and e where the record holds them, and measuring inputs with their set points, are
    // written and verify.
    korda77 d = rich_config();
    // These are the allowed counterparts of the cases above: type e on a start output, type d on a
    // signal output, and external panel 8, the highest number the record can hold.
    output& start = d.outs()[40];
    start.set_type(out_type(out_type_definition::start));
    start.set_fml(parse_out_formula(L"(Вход 65↑) или (Вход 01)", formula_type(formula_type_definition::e)), 0);
    d.outs()[41].set_fml(parse_out_formula(L"(Вход 65↑) л (Вход 01)", formula_type(formula_type_definition::d)), 0);
    d.outs()[41].set_butt(8);
    EXPECT_EQ(records(d), std::vector<std::string>{});
    memory_controller ctl(d.mod().raw());
    d.write(ctl);
    EXPECT_NO_THROW(d.verify(ctl));
}

// An output without a formula keeps the kinds and the button it has.
void out_of_use(output& o, out_type t, formula_type on, formula_type off = {}, unsigned butt = 1)
{
    // The formulas get a type but no terms, so the output stays disabled while its record still
    // has a kind to store for each trigger. The same object serves both triggers because nothing
    // but its type changes in between.
    o.set_type(t);
    o.set_butt(butt);
    out_formula f;
    f.set_type(on);
    o.set_fml(f, 0);
    f.set_type(off);
    o.set_fml(f, 1);
}

TEST(korda77_outputs, an_output_out_of_use_is_refused_what_its_record_cannot_hold)
{
    using F = formula_type_definition;
    // These constants are for the second table. The edits in the first are plain function pointers
    // and can capture nothing, so they build their types again.
    out_type const signal(out_type_definition::signal), block(out_type_definition::block),
        discrete(out_type_definition::discrete);
    // The button's two bits and bit 7 of byte 4 hold 1..8; the kinds' two bits of byte 0 code e and
    // d alike, read as e on an output that is not a signal one and as d on a signal one.
    struct {
        char const* what;
        void (*edit)(output&);
        std::string refused;
    } const refused[] = {
        {"external panel 0", [](output& o) { out_of_use(o, out_type(), formula_type(), {}, 0); },
         "1 6 Номер внешнего табло должен быть в диапазоне от 1 до 8"},
        {"external panel 9", [](output& o) { out_of_use(o, out_type(), formula_type(), {}, 9); },
         "1 6 Номер внешнего табло должен быть в диапазоне от 1 до 8"},
        {"type e on a signal output", [](output& o) { out_of_use(o, out_type(), formula_type(F::e)); },
         "1 0 Формула включения: тип «г - (или) или (и)» не задаётся сигнальному выходу"},
        {"type d on a block output",
         [](output& o) { out_of_use(o, out_type(out_type_definition::block), formula_type(F::d)); },
         "1 0 Формула включения: тип «к - (к) или (к)» задаётся только сигнальному выходу"},
        {"type d in the off trigger of a discrete output",
         [](output& o) { out_of_use(o, out_type(out_type_definition::discrete), formula_type(), formula_type(F::d)); },
         "1 1 Формула отключения: тип «к - (к) или (к)» задаётся только сигнальному выходу"},
    };
    for (auto const& c : refused) {
        SCOPED_TRACE(c.what);
        korda77 d = rich_config();
        c.edit(d.outs()[40]);
        // This guards the point of the test: a disabled output is refused too, because its
        // settings are written to the controller along with the rest.
        ASSERT_FALSE(d.outs()[40].is_enabled());
        EXPECT_EQ(records(d), std::vector<std::string>{c.refused});
        memory_controller ctl(d.mod().raw());
        EXPECT_EQ(
            error_of([&] { d.write(ctl); }),
            "КОРДА-77.21-300: ошибка загрузки конфигурации. Выход W16: ошибка верификации. " + c.refused.substr(4));
        EXPECT_FALSE(ctl.wrote());
    }

    // What the record holds is written as the document has it and read back so.
    struct {
        out_type type;
        formula_type on, off;
        unsigned butt;
        unsigned byte0, byte4;
    } const held[] = {
        {signal, formula_type(F::d), {}, 8, 0xC0, 0xC3},
        {signal, formula_type(F::c), {}, 5, 0x80, 0xC0},
        {block, formula_type(F::e), {}, 1, 0xC1, 0x40},
        {discrete, formula_type(F::b), formula_type(F::e), 1, 0x73, 0x40},
    };
    for (auto const& c : held) {
        SCOPED_TRACE(c.byte0);
        korda77 d = rich_config();
        out_of_use(d.outs()[40], c.type, c.on, c.off, c.butt);
        EXPECT_EQ(records(d), std::vector<std::string>{});
        memory_controller ctl(d.mod().raw());
        d.write(ctl);
        bytes const r = mem(ctl, d.outs()[40].record_addr(), output::RECORD_SIZE);
        EXPECT_EQ(r[0], c.byte0);
        EXPECT_EQ(r[4], c.byte4);
        // The target starts from the same rich configuration, in which output 40 holds none of
        // these settings, so what is compared must have come from the controller.
        korda77 back = rich_config();
        back.read(ctl);
        output const& o = back.outs()[40];
        EXPECT_EQ(o.butt(), c.butt);
        EXPECT_EQ(o.fml(0).type(), c.on);
        // The kind of the second trigger is compared for the discrete row, the one row that sets
        // it.
        if (c.type == discrete) {
            EXPECT_EQ(o.fml(1).type(), c.off);
        }
    }
}

TEST(korda77_outputs, a_verify_names_the_first_differing_enabled_output)
{
    korda77 const d = rich_config();
    memory_controller c(d.mod().raw());
    d.write(c);
    EXPECT_NO_THROW(d.verify(c));
    // W03 is index 27, so its record starts at 11100 + 113 * 27 = 14151, and byte 2 holds the
    // on-delay. Flipping the same bit again restores the image for the next check.
    c.mem[14151 + 2] ^= 1; // W03's on-delay
    EXPECT_EQ(error_of([&] { d.verify(c); }), "Выходы: ошибка верификации. Выход W03 не совпадает");
    c.mem[14151 + 2] ^= 1;
    // A disabled output is not compared.
    c.mem[d.outs()[40].record_addr() + 2] = 9;
    EXPECT_NO_THROW(d.verify(c));

    // The controller keeps no text of a lamp or of the sound output: a document's text there does
    // not fail the verify; a module output's text does.
    korda77 texts = d;
    texts.outs()[0].set_posit(L"Печь");
    // The number of lamps is also the index of the sound output, which comes right after them in
    // either case.
    texts.outs()[outputs::lamps_count(texts.outs()[0].dev_case_type())].set_posit(L"Сирена");
    ASSERT_TRUE(texts.outs()[0].is_enabled());
    texts.write(c);
    EXPECT_NO_THROW(texts.verify(c));
    EXPECT_FALSE(texts.outs() == d.outs()) << "the text is still the document's";
    // This text is set after the write, so the controller still has W03's old one and the verify
    // must throw.
    texts.outs()[27].set_posit(L"Насос");
    EXPECT_THROW(texts.verify(c), unit::verify_error);
}

TEST(korda77_outputs, the_second_own_board_leaves_the_formulas_only_when_the_document_takes_a_smaller_one)
{
    korda77 const d = rich_config();
    // The name counts inputs from 0: 12 to 23 are Вход 13 to Вход 24, the ones on the second
    // board.
    EXPECT_TRUE(d.outs().uses_inputs_12_23());
    EXPECT_TRUE(d.outs()[27].uses_inputs_12_23());
    // Both board settings are lowered, which leaves the inputs of one board.
    modif one = d.mod();
    one.set_us_boards(0);
    one.set_ex_boards(1);

    // Checks against a one-board controller leave the document alone.
    memory_controller c(one.raw());
    korda77 const before = d;
    // A verify or write against the smaller controller fails, yet must not strip the formulas,
    // since the user has not accepted that modification for the document.
    EXPECT_THROW(d.verify(c), unit::verify_error);
    EXPECT_THROW(d.write(c), unit::write_error);
    EXPECT_TRUE(d.outs() == before.outs());

    korda77 taken = d;
    // Taking the modification removes the lost inputs term by term. The first bracket of W03
    // becomes 0 while Таймер 8 stays, and formulas that use other inputs are unchanged.
    taken.take_mod(one);
    EXPECT_FALSE(taken.outs().uses_inputs_12_23());
    EXPECT_EQ(utf8(taken.outs()[27].fml(0).str()), "(0) л (Таймер 8)");
    EXPECT_EQ(utf8(taken.outs()[25].fml(0).str()), "(Вход 01 или Вход 02) или (Вход 49)");
    EXPECT_EQ(utf8(taken.outs()[5].fml(0).str()), "(Вход 06) или (Вход 06)");
    // Algorithms are not looked at.
    EXPECT_EQ(taken.outs()[26].alg(0), d.outs()[26].alg(0));

    // Two boards of inputs keep them.
    korda77 kept = d;
    modif two = d.mod();
    // Only one of the two settings is lowered here, so the inputs are still present and the
    // formulas must keep them.
    two.set_us_boards(0);
    kept.take_mod(two);
    EXPECT_TRUE(kept.outs().uses_inputs_12_23());
}

} // namespace

} // namespace outputs_test
} // namespace k77_test
