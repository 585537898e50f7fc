// The eight input-module slots and their inputs: composition by the modification, the 48- and
// 88-byte records, documents, verify and validation.
#include "helpers.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace k77lm_test {
namespace inputs_test {

namespace {

using A = analog_input_definition;

// The order of the names is that of the inputs in the module; an empty module gives an empty list.
std::vector<std::string> names_of(input_module const& m)
{
    std::vector<std::string> out;
    for (unsigned i = 0; i < m.size(); ++i)
        out.push_back(utf8(m[i]->name()));
    return out;
}

// The parameter is a plain function pointer, so only lambdas without captures fit. The change is
// made on a copy of the modification and takes effect through set_mod, which fits the slots to it.
korda77lm with_mod(void (*change)(modif&))
{
    korda77lm d;
    modif m = d.mod();
    change(m);
    d.set_mod(m);
    return d;
}

// The controller's memory after writing the input modules of `d` over a filled memory.
std::unique_ptr<memory_controller> written(korda77lm& d)
{
    // The controller starts with the raw modification of the same configuration whose inputs are
    // written.
    auto ctl = std::make_unique<memory_controller>(d.raw_mod());
    // The fill makes bytes that write leaves alone differ from bytes it sets to zero; the tests of
    // empty slots and unused records depend on that.
    std::fill(ctl->mem.begin(), ctl->mem.end(), 0xA5);
    ctl->set_dev(&d);
    d.inps().write(*ctl);
    return ctl;
}

TEST(korda77lm_inputs, a_new_configuration_has_two_boards_and_the_buttons)
{
    korda77lm const d;
    ASSERT_EQ(d.inps().size(), 8u);
    std::vector<unsigned> sizes;
    for (unsigned s = 0; s < 8; ++s)
        sizes.push_back(d.inps()[s].size());
    // Slots 0 to 3 are for boards, slot 4 for the two buttons and slots 5 to 7 for expansion
    // modules. A slot without a module is still there, with size 0.
    EXPECT_EQ(sizes, (std::vector<unsigned>{12, 12, 0, 0, 2, 0, 0, 0}));
    EXPECT_EQ(names_of(d.inps()[1]).back(), "Вход Д2.12");
    EXPECT_EQ(names_of(d.inps()[4]), (std::vector<std::string>{"Вход Ф01", "Вход Ф02"}));
    for (unsigned s : {0u, 1u, 4u})
        for (unsigned i = 0; i < d.inps()[s].size(); ++i) {
            auto const* in = dynamic_cast<discrete_input const*>(d.inps()[s][i]);
            ASSERT_TRUE(in);
            EXPECT_TRUE(in->is_enabled());
            // dtype tells where a discrete input sits: 0 on a board, 1 for a button and, as a
            // later test checks, 2 on an expansion module.
            EXPECT_EQ(in->dtype(), s == 4 ? 1u : 0u);
            EXPECT_EQ(in->sensor_type().value(), sensor_type_definition::elect);
        }
}

// Each slot names its module, the buttons as the fifth internal one, in the model and the report.
TEST(korda77lm_inputs, modules_are_named_by_slot)
{
    korda77lm const d;
    std::vector<std::wstring> names;
    // The loop includes the empty slots, so the name comes from the slot's place and needs no
    // inputs.
    for (unsigned k = 0; k < d.inps().size(); ++k) {
        names.push_back(d.inps()[k].name());
        EXPECT_EQ(d.inps()[k].descr(d.mod()), names.back());
    }
    EXPECT_EQ(names,
              (std::vector<std::wstring>{L"Входной модуль 01", L"Входной модуль 02", L"Входной модуль 03",
                                         L"Входной модуль 04", L"Входной модуль 05", L"Внешний входной модуль 01",
                                         L"Внешний входной модуль 02", L"Внешний входной модуль 03"}));
}

TEST(korda77lm_inputs, the_modification_fits_the_slots)
{
    korda77lm d = with_mod([](modif& m) {
        // The two board counts add up: 1 + 2 fills slots 0 to 2. With the second count lowered to
        // 1, two boards remain and slot 2 becomes empty.
        m.set_ex_boards(1);
        m.set_us_boards(2);
        m.set_ext_inp(0, ext_kind(44));
        m.set_ext_inp(1, ext_kind(2));
        m.set_ext_inp(2, ext_kind(1));
    });
    EXPECT_EQ(d.inps()[2].size(), 12u);
    EXPECT_EQ(names_of(d.inps()[5]),
              (std::vector<std::string>{"Вход Ш1.01", "Вход Ш1.02", "Вход Ш1.03", "Вход Ш1.04"}));
    auto const* pn = dynamic_cast<analog_input const*>(d.inps()[5][0]);
    ASSERT_TRUE(pn);
    EXPECT_EQ(pn->type().value(), A::pn);
    EXPECT_FALSE(pn->is_uni());
    EXPECT_EQ(utf8(pn->meas()), "В");
    ASSERT_EQ(d.inps()[7].size(), 16u);
    auto const* dsc = dynamic_cast<discrete_input const*>(d.inps()[7][15]);
    ASSERT_TRUE(dsc);
    EXPECT_TRUE(dsc->is_enabled());
    EXPECT_EQ(dsc->dtype(), 2u);
    EXPECT_EQ(dsc->sensor_type().value(), sensor_type_definition::elect);
    EXPECT_EQ(utf8(dsc->name()), "Вход Ш3.16");

    // Fewer boards empty the last, and as many again give its inputs back; a kind kept keeps its
    // inputs' settings; another kind rebuilds.
    d.inps()[2][0]->set_posit(L"Насос");
    // The position is read back so that the later comparison holds in whatever form the setter
    // keeps it.
    std::wstring const pump = d.inps()[2][0]->posit();
    d.inps()[6][0]->set_posit(L"Щит");
    modif m = d.mod();
    // Only the board count changes in this step, so the module in slot 6 must keep its position
    // through set_mod.
    m.set_us_boards(1);
    d.set_mod(m);
    EXPECT_TRUE(d.inps()[2].empty());
    EXPECT_EQ(utf8(d.inps()[6][0]->posit()), "Щит");
    m.set_us_boards(2);
    m.set_ext_inp(1, ext_kind(5));
    d.set_mod(m);
    EXPECT_EQ(d.inps()[2][0]->posit(), pump);
    // The input is looked up again because the new kind has replaced the old inputs. Kinds 2 and 5
    // both start as thermocouples, yet the position is lost with the old input.
    auto const* uni = dynamic_cast<analog_input const*>(d.inps()[6][0]);
    ASSERT_TRUE(uni);
    EXPECT_TRUE(uni->is_uni());
    EXPECT_EQ(utf8(uni->posit()), "");
}

TEST(korda77lm_inputs, each_kind_of_expansion_module_makes_its_inputs)
{
    // Kinds 2 and 5 differ only in whether the type can be changed, and kinds 44 and 48 only in
    // the number of inputs.
    struct {
        unsigned kind;
        unsigned count;
        A::value_type type;
        bool uni;
        char const* meas;
    } const cases[] = {
        {2, 8, A::tp, false, "°С"}, {5, 8, A::tp, true, "°С"},  {25, 8, A::vlt, false, "В"},
        {9, 8, A::cur, false, "А"}, {44, 4, A::pn, false, "В"}, {48, 8, A::pn, false, "В"},
    };
    for (auto const& c : cases) {
        korda77lm d;
        modif m = d.mod();
        m.set_ext_inp(2, ext_kind(c.kind));
        d.set_mod(m);
        input_module const& mod = d.inps()[7];
        ASSERT_EQ(mod.size(), c.count) << c.kind;
        // The last input is looked at, which also shows that the module is filled to its end.
        auto const* a = dynamic_cast<analog_input const*>(mod[c.count - 1]);
        ASSERT_TRUE(a) << c.kind;
        EXPECT_EQ(a->type().value(), c.type) << c.kind;
        EXPECT_EQ(a->is_uni(), c.uni) << c.kind;
        EXPECT_EQ(utf8(a->meas()), c.meas) << c.kind;
        // Analog expansion inputs start disabled, unlike the discrete ones, which start enabled.
        EXPECT_FALSE(a->is_enabled()) << c.kind;
    }
    // all() returns a begin and end pair, so the difference is the number of voltage calibrations.
    EXPECT_EQ(volt_calibr_definition::all().second - volt_calibr_definition::all().first, 3);
}

TEST(korda77lm_inputs, blocks_lie_at_their_addresses_and_empty_slots_stay_untouched)
{
    korda77lm d = with_mod([](modif& m) {
        m.set_ex_boards(3);
        m.set_ext_inp(0, ext_kind(44));
        m.set_ext_inp(2, ext_kind(1));
    });
    auto const written_to = written(d);
    memory_controller& ctl = *written_to;
    // Only the entries that begin with "write" are kept; each holds an address and a length.
    std::vector<std::string> writes;
    for (auto const& l : ctl.log)
        if (l.rfind("write", 0) == 0)
            writes.push_back(l);
    // The addresses follow from the record sizes. A board takes 12 * 48 = 576 bytes, so slot 1
    // starts at 116 + 576 = 692. The buttons take 2 * 48 = 96 bytes from 2420, and each expansion
    // slot has room for 16 * 88 = 1408 bytes from 2516. An empty slot keeps its place, so the
    // later addresses don't move.
    EXPECT_EQ(writes, (std::vector<std::string>{"write 116 576", "write 692 576", "write 1268 576", "write 2420 96",
                                                "write 2516 1408", "write 5332 1408"}));
    // Board 3 and expansion slot 2 hold no inputs; the pneumatic module's unused records are zero.
    EXPECT_EQ(mem(ctl, 1844, 576), bytes(576, 0xA5));
    EXPECT_EQ(mem(ctl, 3924, 1408), bytes(1408, 0xA5));
    // The four inputs fill 4 * 88 = 352 bytes, and the remaining 1056 bytes of the block are
    // written as zeros.
    EXPECT_EQ(mem(ctl, 2516 + 352, 1056), bytes(1056, 0));
    // A discrete module's inputs fill the first 48 bytes of their 88.
    EXPECT_EQ(slice(mem(ctl, 5332 + 88 * 3, 88), 48, 40), bytes(40, 0));
}

TEST(korda77lm_inputs, the_discrete_record)
{
    korda77lm d;
    auto& in = dynamic_cast<discrete_input&>(*d.inps()[0][1]);
    in.set_posit(L"Шлюз");
    in.set_meas(L"шт");
    in.set_arch(true);
    in.set_self(true);
    // Delays are stored in tenths of a second in one byte: 0.5 becomes 5, and 25.5 becomes 255,
    // the largest value that fits.
    in.set_del_on(0.5f);
    in.set_del_off(25.5f);
    in.set_nz(true);
    in.set_limit(limit_definition::HH);
    in.set_limit_val(L"100");
    in.set_sensor_type(sensor_type_definition::namur);
    in.set_moto(true);
    in.set_butt(ack_type_definition::kn8);
    // The text has seven letters and its field six bytes, so the last letter doesn't reach the
    // record.
    in.set_on_text(L"ЖДИЛЬЩЮ");
    in.set_off_text(L"ЗЛЫ");
    auto& button = dynamic_cast<discrete_input&>(*d.inps()[4][1]);
    button.set_tumbler(true);
    button.set_sensor_type(sensor_type_definition::namur);
    button.set_alarm(true);
    auto const written_to = written(d);
    memory_controller& ctl = *written_to;
    bytes const r = mem(ctl, 116 + 48, 48);
    // Bytes not filled in below are expected to be zero, so the comparison of the whole record
    // also covers the gaps between fields.
    bytes want(48, 0);
    // Texts take one byte per letter in Windows-1251 and are padded with spaces: 16 bytes for the
    // position, 6 for the unit.
    std::memcpy(want.data(), "\xd8\xeb\xfe\xe7            ", 16);
    std::memcpy(want.data() + 16, "\xf8\xf2    ", 6);
    // Enabled, archive, self-disconnection, NZ; the button sets the alarm bit.
    want[22] = 0x20 | 0x01 | 0x04 | 0x40 | 0x10;
    want[24] = 5;
    want[25] = 255;
    std::memcpy(want.data() + 27, "100   ", 6);
    // The low bits hold the limit. 0x20 comes from the namur sensor, as the button's record below
    // shows, and 0x40 from the operating-hours counter.
    want[33] = 5 | 0x20 | 0x40;
    want[34] = 8;
    std::memcpy(want.data() + 36, "\xc6\xc4\xc8\xcb\xdc\xd9", 6);
    std::memcpy(want.data() + 42, "\xc7\xcb\xdb   ", 6);
    EXPECT_EQ(r, want);

    bytes const b = mem(ctl, 2420 + 48, 48);
    // Here 0x10 comes from set_alarm alone; byte 34 stays 0 because no acknowledgement button was
    // chosen. On the board input the same bit appears without set_alarm.
    EXPECT_EQ(b[22], 0x20 | 0x10);
    EXPECT_EQ(b[33], 1 | 0x20);
    EXPECT_EQ(b[34], 0);
    EXPECT_EQ(mem(ctl, 2420, 48)[22], 0x20);
    EXPECT_EQ(mem(ctl, 2420, 48)[33], 1);

    korda77lm back;
    // The controller was tied to `d` for writing, so it is pointed at the target before the read.
    ctl.set_dev(&back);
    back.inps().read(ctl);
    EXPECT_TRUE(back.inps() == d.inps());
    auto const& got = dynamic_cast<discrete_input const&>(*back.inps()[0][1]);
    EXPECT_EQ(utf8(got.on_text()), "ЖДИЛЬЩ");
    EXPECT_EQ(utf8(got.off_text()), "ЗЛЫ");
    EXPECT_EQ(got.butt().value(), ack_type_definition::kn8);
}

TEST(korda77lm_inputs, the_analog_record)
{
    korda77lm d = with_mod([](modif& m) {
        m.set_ext_inp(0, ext_kind(5));
        m.set_ext_inp(1, ext_kind(9));
    });
    // Slot 5 is universal, so its type can be changed to tr4; the current input of slot 6 keeps a
    // fixed type.
    auto& a = dynamic_cast<analog_input&>(*d.inps()[5][2]);
    a.set_enabled(true);
    a.set_type(A::tr4);
    a.set_tr4_calibr(tr_calibr_definition::Cu50);
    a.set_posit(L"T1");
    a.set_alarm(true);
    a.set_break(true);
    a.set_sc_lim_out(1);
    a.set_sc(scale(-50, 150));
    a.set_lim(limit_definition::L, limit(true, -10));
    a.set_lim(limit_definition::HS, limit(true, 5));
    a.set_zero_value(2.5f);
    a.set_hyster(true);
    a.set_hyster_value(5.0f);
    a.set_speed_down(60);
    a.set_speed_up(3);
    a.set_m(-99);
    a.set_n(99);
    a.set_precision(precision_definition::p1);
    a.set_filter(25);
    auto& c = dynamic_cast<analog_input&>(*d.inps()[6][0]);
    c.set_enabled(true);
    c.set_curr_calibr(curr_calibr_definition::m4_20);
    c.set_square(true);
    c.set_oversize(scale(1.5f, 0.3f));
    auto const written_to = written(d);
    memory_controller& ctl = *written_to;
    // The third record of slot 5 starts at 2516 + 2 * 88 = 2692.
    bytes const r = mem(ctl, 2516 + 88 * 2, 88);
    EXPECT_EQ(slice(r, 0, 2), (bytes{'T', '1'}));
    EXPECT_EQ(slice(r, 16, 6), (bytes{0xB0, 0xD1, ' ', ' ', ' ', ' '}));
    EXPECT_EQ(r[22], 0x20 | 0x10 | 0x08 | 0x40);
    EXPECT_EQ(r[23], 0x02 | 0x80);
    // Scale and limits are little-endian 32-bit floats: these eight bytes are -50 and 150, and the
    // four at offset 40 are -10.
    EXPECT_EQ(slice(r, 28, 8), (bytes{0x00, 0x00, 0x48, 0xC2, 0x00, 0x00, 0x16, 0x43}));
    EXPECT_EQ(slice(r, 40, 4), (bytes{0x00, 0x00, 0x20, 0xC1}));
    EXPECT_EQ(slice(r, 64, 4), (bytes{0x00, 0x00, 0xA0, 0x40}));
    EXPECT_EQ(slice(r, 68, 4), (bytes{0x00, 0x00, 0x20, 0x40}));
    EXPECT_EQ(r[72], 0);
    EXPECT_EQ(r[73], 0x80 | 50);
    // The hysteresis of 5.0 is stored as 50 tenths in the low seven bits.
    EXPECT_EQ(r[74], 3 << 5);
    EXPECT_EQ(r[75], 59);
    // Speeds are stored less one: 60 becomes 59 here, and 3 becomes 2 in the next byte.
    EXPECT_EQ(r[76], 2);
    // Speeds of 1 and up thus start at 0 in the record.
    EXPECT_EQ(r[80], 0);
    // Both coefficients are stored with 99 added, so that -99 .. +99 fits an unsigned byte: m =
    // -99 gives the 0 in byte 80, and n = 99 gives 198.
    EXPECT_EQ(r[81], 198);
    // The type is in the high four bits and the calibration in the low four; << binds tighter than
    // |.
    EXPECT_EQ(r[82], 2 << 4 | tr_calibr_definition::Cu50);
    EXPECT_EQ(r[83], 0);
    EXPECT_EQ(r[84], 25);
    EXPECT_EQ(slice(r, 85, 3), bytes(3, 0));
    bytes const cur = mem(ctl, 3924, 88);
    // A fixed type keeps its type bits 0; the tolerance in tenths, one nibble each.
    EXPECT_EQ(cur[82], 0);
    EXPECT_EQ(cur[83], 1);
    // 1.5 gives 15 in the low four bits and 0.3 gives 3 in the high four. 15 is the most a nibble
    // holds, which matches the upper bound of 1.5 in validation.
    EXPECT_EQ(cur[85], 15 | 3 << 4);

    // The target gets the same modules first, because the kind of input in a slot comes from the
    // modification and not from the input records.
    korda77lm back = with_mod([](modif& m) {
        m.set_ext_inp(0, ext_kind(5));
        m.set_ext_inp(1, ext_kind(9));
    });
    ctl.set_dev(&back);
    back.inps().read(ctl);
    EXPECT_TRUE(back.inps() == d.inps());
    auto const& got = dynamic_cast<analog_input const&>(*back.inps()[5][2]);
    EXPECT_EQ(got.type().value(), A::tr4);
    EXPECT_EQ(got.n(), 99);
    EXPECT_FLOAT_EQ(got.hyster_value(), 5.0f);
    EXPECT_EQ(got.speed_down(), 60u);

    // A fixed type ignores the record's type bits.
    ctl.mem[3924 + 82] = 4 << 4;
    back.inps().read(ctl);
    EXPECT_EQ(dynamic_cast<analog_input const&>(*back.inps()[6][0]).type().value(), A::cur);
    // A coefficient beyond the byte packs clamped.
    a.set_n(150);
    // The input is written again to a new controller. Unclamped, n = 150 would be stored as 150 +
    // 99 = 249, which fits the byte but lies outside the range; the clamp to 99 gives 198.
    EXPECT_EQ(mem(*written(d), 2516 + 88 * 2 + 81, 1), bytes{198});
}

TEST(korda77lm_inputs, a_current_input_with_discrete_emulation_reads_back_one)
{
    korda77lm d = with_mod([](modif& m) { m.set_ext_inp(0, ext_kind(9)); });
    auto& c = dynamic_cast<analog_input&>(*d.inps()[5][4]);
    c.set_enabled(true);
    c.set_posit(L"Шлюз-2");
    auto e = std::make_unique<discrete_input>(0);
    e->set_del_on(1.5f);
    e->set_self(true);
    e->set_limit(limit_definition::H);
    e->set_on_text(L"ГЛЯДЬ");
    // The input takes ownership of the emulation, and `e` is null afterwards, so its settings are
    // made before the move.
    c.set_dsc(std::move(e));
    auto const written_to = written(d);
    memory_controller& ctl = *written_to;
    bytes const r = mem(ctl, 2516 + 88 * 4, 88);
    // The record mixes both objects: 0x20 is the analog input's enabled bit, and 0x04 is the
    // self-disconnection set on the emulation.
    EXPECT_EQ(r[22], 0x20 | 0x04);
    EXPECT_EQ(r[24], 15);
    EXPECT_EQ(r[33], limit_definition::H);
    // This byte lies beyond the 48 bytes of a discrete record, so the emulation's own fields don't
    // overlap it.
    EXPECT_EQ(r[83], 0x04);

    korda77lm back = with_mod([](modif& m) { m.set_ext_inp(0, ext_kind(9)); });
    ctl.set_dev(&back);
    back.inps().read(ctl);
    // `back` had no emulation before the read, so dsc() is non-null only if the read has built one
    // from the record.
    auto const& got = dynamic_cast<analog_input const&>(*back.inps()[5][4]);
    ASSERT_TRUE(got.dsc());
    // The position was set on the analog input and comes back on its emulation as well.
    EXPECT_EQ(utf8(got.dsc()->posit()), "Шлюз-2");
    EXPECT_EQ(utf8(got.dsc()->on_text()), "ГЛЯДЬ");
    EXPECT_FLOAT_EQ(got.dsc()->del_on(), 1.5f);
    EXPECT_TRUE(back.inps() == d.inps());
}

TEST(korda77lm_inputs, documents_keep_the_slots_and_their_inputs)
{
    korda77lm d = with_mod([](modif& m) {
        m.set_ex_boards(1);
        m.set_ext_inp(1, ext_kind(2));
    });
    s11n::storage root(nullptr, L"inputs");
    d.inps().save(root);
    std::vector<std::string> types;
    for (auto const& m : root) {
        EXPECT_EQ(utf8(m.name()), "module");
        types.push_back(utf8(m.find(L"type")->value()));
    }
    // Each slot is saved, empty ones as type 0, so a module's place in the document gives its
    // slot. One board leaves slots 1 to 3 at 0, the buttons have 1, and slot 6 shows its expansion
    // kind, 2.
    EXPECT_EQ(types, (std::vector<std::string>{"1", "0", "0", "0", "1", "0", "2", "0"}));

    // A fixed-type input keeps its type; surplus modules and inputs are left out.
    std::string text = document(d);
    auto const tp = text.find(" type=\"tp\"");
    ASSERT_NE(tp, std::string::npos);
    // The replaced text is ten characters long and is the first match, so only the first
    // thermocouple input is altered. Its type must come from the module's kind.
    text.replace(tp, 10, " type=\"vlt\"");
    korda77lm back;
    load_document(back, text);
    EXPECT_EQ(dynamic_cast<analog_input const&>(*back.inps()[6][0]).type().value(), A::tp);
    EXPECT_TRUE(back.inps() == d.inps());

    s11n::storage extra(nullptr, L"inputs");
    d.inps().save(extra);
    // The first module is a board that already has its 12 inputs, so the two added ones are
    // surplus, and the module appended afterwards is a ninth.
    auto& board = *extra.begin();
    board.put_child(L"input").put(L"enabled", false);
    board.put_child(L"input").put(L"enabled", false);
    extra.put_child(L"module").put(L"type", true);
    korda77lm more;
    // `more` starts with two boards and no expansion modules, yet ends up equal to `d`. The load
    // therefore fits the slots to the module types in the document, without a set_mod before it.
    more.inps().load(extra);
    EXPECT_EQ(more.inps()[0].size(), 12u);
    EXPECT_TRUE(more.inps() == d.inps());
}

TEST(korda77lm_inputs, a_scaled_input_without_its_limits_does_not_load)
{
    korda77lm d = with_mod([](modif& m) { m.set_ext_inp(0, ext_kind(5)); });
    std::string text = document(d);
    auto const from = text.find("<limits>");
    auto const to = text.find("</limits>", from);
    ASSERT_NE(from, std::string::npos);
    // The first limits block is cut out with its closing tag, which is nine characters long. The
    // input is disabled, as new expansion inputs are, and the load still fails.
    text.erase(from, to + 9 - from);
    korda77lm back;
    EXPECT_NE(error_of([&] { load_document(back, text); }).find("limits"), std::string::npos);
}

TEST(korda77lm_inputs, verify_names_the_first_differing_input)
{
    korda77lm d = with_mod([](modif& m) { m.set_ext_inp(0, ext_kind(2)); });
    auto const written_to = written(d);
    memory_controller& ctl = *written_to;
    ctl.set_dev(&d);
    EXPECT_NO_THROW(d.inps().verify(ctl));

    // A copy has inputs of its own: the change made here doesn't reach `d`, or the second copy
    // taken below would fail to verify too.
    korda77lm changed = d;
    changed.inps()[1][4]->set_posit(L"Другое");
    ctl.set_dev(&changed);
    // The message starts with the name of the module and then names the input, so both come from
    // the slot where the difference was found.
    EXPECT_EQ(error_of([&] { changed.inps().verify(ctl); }),
              "Входной модуль 02: ошибка верификации. Вход Д2.05 не совпадает");
    // Disabled on both sides, whatever else differs.
    korda77lm off = d;
    // Input 3 of slot 5 was never enabled, in memory or in the copy, so its changed position
    // doesn't count.
    off.inps()[5][3]->set_posit(L"Другое");
    ctl.set_dev(&off);
    EXPECT_NO_THROW(off.inps().verify(ctl));
}

TEST(korda77lm_inputs, validation_texts_and_causes)
{
    // Each expected record is two numbers and a text. The list is compared as a whole, so the
    // order matters and an extra record fails the case.
    struct {
        void (*change)(korda77lm&);
        std::vector<std::string> records;
    } const cases[] = {
        {[](korda77lm& d) {
             dynamic_cast<discrete_input&>(*d.inps()[0][3]).set_moto(true);
             // Only one operating-hours counter may be set. The record is raised for the second
             // one and names the input that already has it, input 3 of slot 0.
             dynamic_cast<discrete_input&>(*d.inps()[1][0]).set_moto(true);
         },
         {"1 1 Счетчик моточасов уже задан для канала Вход Д1.04"}},
        {[](korda77lm& d) {
             auto& a = dynamic_cast<analog_input&>(*d.inps()[5][0]);
             a.set_enabled(true);
             a.set_m(150);
             // -100 and the filter time of 26 lie just one step outside their ranges.
             a.set_n(-100);
             a.set_filter(26);
         },
         {"1 12 Поправочный коэффициент m должен быть в диапазоне [-99 .. +99]",
          "1 13 Поправочный коэффициент n должен быть в диапазоне [-99 .. +99]",
          "1 14 Время фильтрации должно быть в диапазоне [1 .. 25]"}},
        {[](korda77lm& d) {
             auto& a = dynamic_cast<analog_input&>(*d.inps()[5][0]);
             a.set_enabled(true);
             // -300 breaks two rules, absolute zero and the calibration range, and so gives two
             // records; 1400 breaks only the second.
             a.set_sc(scale(-300, 1400));
         },
         {"1 1 Значение нижнего предела шкалы не должны быть меньше -273,15 (абсолютный нуль температуры)",
          "0 1 Нижний предел шкалы должен быть в пределах градуировки [-150 .. 700]",
          "0 2 Верхний предел шкалы должен быть в пределах градуировки [-150 .. 700]"}},
        {[](korda77lm& d) {
             auto& a = dynamic_cast<analog_input&>(*d.inps()[5][0]);
             a.set_enabled(true);
             // The bounds themselves are allowed: -273.15 raises no absolute-zero record, 700 is
             // accepted as the upper end and 25 as the filter time. Only the lower end is left,
             // outside the calibration.
             a.set_sc(scale(-273.15f, 700));
             a.set_filter(25);
         },
         {"0 1 Нижний предел шкалы должен быть в пределах градуировки [-150 .. 700]"}},
        {[](korda77lm& d) {
             auto& c = dynamic_cast<analog_input&>(*d.inps()[6][1]);
             c.set_enabled(true);
             c.set_curr_calibr(curr_calibr_definition::m4_20);
             // Each tolerance is a tenth outside its range, one below 0 and one above 1.5.
             c.set_oversize(scale(-0.1f, 1.6f));
         },
         {"1 15 Нижний допуск по шкале должен быть в диапазоне [0 .. 1,5]",
          "1 16 Верхний допуск по шкале должен быть в диапазоне [0 .. 1,5]"}},
        // A disabled input and a tolerance of another calibration are not checked.
        {[](korda77lm& d) {
             auto& c = dynamic_cast<analog_input&>(*d.inps()[6][1]);
             c.set_curr_calibr(curr_calibr_definition::m0_20);
             c.set_oversize(scale(2, 2));
             dynamic_cast<analog_input&>(*d.inps()[5][1]).set_m(150);
         },
         {}},
    };
    for (auto const& c : cases) {
        // The cases rely on this layout: thermocouple inputs in slot 5 and current inputs in slot
        // 6. Each case changes a new configuration, so no setting carries over to the next.
        korda77lm d = with_mod([](modif& m) {
            m.set_ext_inp(0, ext_kind(2));
            m.set_ext_inp(1, ext_kind(9));
        });
        c.change(d);
        EXPECT_EQ(records(d), c.records);
    }
}

} // namespace

} // namespace inputs_test
} // namespace k77lm_test
