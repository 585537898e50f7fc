// The signal lamps and the sound signal: their 486-byte records at 6740 and 18404, the new
// configuration's lamps, documents, verify and validation.
#include "helpers.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace k77lm_test {
namespace lamps_test {

namespace {

using family77::kvit_type_definition;
using family77::lamp_color_definition;

// An algorithm: block 0 "или" of output 1 and network parameter 3 negated; block 19 (the result)
// "и" of block 1 and external channel 2 with LL and H.
out_algo sample_algo()
{
    out_algo a;
    a.resize(lamp::ALGO_BLOCKS);
    a[0].type = algo_type_definition::value_type(0);
    a[0].args[0] = {123, 0, false};
    a[0].args[1] = {173, 0, true};
    a[19].type = algo_type_definition::value_type(1);
    a[19].args[0] = {299, 0, false};
    a[19].args[1] = {100, 0x11, false};
    return a;
}

// A formula of type "или": output 2 (module 0), and network parameter 0 negated; external channel
// 1 at its HH set point.
out_formula sample_formula()
{
    out_formula f;
    f.set_type(formula_type_definition::b);
    f.set_chan(0, 123, 0x100, 0);
    f.set_chan(0, 170, 0x100, 0x100);
    f.set_chan(0, 99, 0x20, 0);
    return f;
}

bool bit(bytes const& b, unsigned n)
{
    return (b[n / 8] >> (n % 8)) & 1;
}

TEST(korda77lm_lamps, a_new_configuration_s_lamps)
{
    korda77lm const d;
    lamps const& l = d.lmps();
    EXPECT_EQ(l.size(), 25u);
    EXPECT_EQ(&l[24], &l.sound());
    EXPECT_EQ(&l[30], &l.sound());
    EXPECT_EQ(utf8(l[0].name()), "Лампа 01");
    EXPECT_EQ(utf8(l[23].name()), "Лампа 24");
    EXPECT_EQ(utf8(l[24].name()), "Звук");
    for (unsigned i = 0; i < 24; ++i) {
        EXPECT_FALSE(l[i].is_enabled());
        EXPECT_EQ(l[i].color(0).value(), lamp_color_definition::red);
        EXPECT_EQ(l[i].color(1).value(), lamp_color_definition::yellow);
        EXPECT_EQ(l[i].color(2).value(), lamp_color_definition::green);
        for (unsigned p = 0; p < 3; ++p)
            EXPECT_EQ(l[i].kvit(p).value(), kvit_type_definition::kv2_on);
    }
    EXPECT_FALSE(l.sound().is_enabled());
    EXPECT_EQ(utf8(l.sound().kvit(2).title()), "Квитировать первым нажатием (гаснет)");
    EXPECT_EQ(l.sound().kvit(2).value(), kvit_type_definition::kv1_off);
    EXPECT_EQ(l[0].alg(0).size(), 20u);

    // A copy keeps what the lamps hold, the sound signal's triggers too.
    korda77lm changed = d;
    changed.lmps()[3].set_color(0, lamp_color_definition::green);
    changed.lmps()[24].set_fml(0, sample_formula());
    korda77lm copy = changed;
    EXPECT_EQ(copy.lmps()[3].color(0).value(), lamp_color_definition::green);
    EXPECT_TRUE(copy.lmps()[24].fml(0) == sample_formula());
    modif m = copy.mod();
    m.set_us_boards(1);
    copy.set_mod(m);
    EXPECT_TRUE(copy.lmps()[24].fml(0) == sample_formula());
}

TEST(korda77lm_lamps, the_record_of_a_lamp)
{
    korda77lm d;
    lamp& l = d.lmps()[6];
    l.set_enabled(true);
    l.set_fenabled(0, true);
    l.set_algo(0, true);
    l.set_alg(0, sample_algo());
    l.set_arch(0, true);
    l.set_alarm(0, stop_type_definition::block);
    l.set_kvit(0, kvit_type_definition::kv2_off);
    l.set_del_on(0, 2.35f);
    l.set_del_off(0, 0.04f);
    // Priority 2 off, but packed all the same; priority 3 a formula.
    l.set_del_on(1, 6553.5f);
    l.set_fenabled(2, true);
    l.set_fml(2, sample_formula());
    l.set_color(2, lamp_color_definition::yellow);

    memory_controller ctl(d.raw_mod());
    ctl.set_dev(&d);
    d.lmps().write(ctl);
    bytes const r = mem(ctl, 6740 + 486 * 6, 486);
    // Priority 1: the algorithm's 20 blocks, then zeros up to the flags.
    EXPECT_EQ((bytes(r.begin(), r.begin() + 7)), (bytes{0x80, 123, 0, 0, 173, 0, 0}));
    EXPECT_EQ((bytes(r.begin() + 133, r.begin() + 140)), (bytes{0x01, 0x2B, 1, 0, 100, 0, 0x11}));
    EXPECT_EQ((bytes(r.begin() + 140, r.begin() + 156)), bytes(16, 0));
    EXPECT_EQ(r[156], 0x01 | 0x02 | 0x04 | 2 << 3 | 4 << 5);
    EXPECT_EQ(r[157], 2 << 2);
    EXPECT_EQ((bytes(r.begin() + 158, r.begin() + 162)), (bytes{23, 0, 0, 0}));
    // Priority 2: disabled, its colour and delay kept.
    EXPECT_EQ(r[162 + 156], 2 << 5);
    EXPECT_EQ(r[162 + 157], 1 << 2);
    EXPECT_EQ((bytes(r.begin() + 162 + 158, r.begin() + 162 + 160)), (bytes{0xFF, 0xFF}));
    // Priority 3: the formula's bits, negations 624 further.
    bytes const f(r.begin() + 324, r.begin() + 324 + 156);
    EXPECT_TRUE(bit(f, 448 + 1));
    EXPECT_TRUE(bit(f, 496));
    EXPECT_TRUE(bit(f, 496 + 624));
    EXPECT_FALSE(bit(f, 448 + 1 + 624));
    EXPECT_TRUE(bit(f, 256 + 8 + 5));
    unsigned set = 0;
    for (unsigned n = 0; n < 1248; ++n)
        set += bit(f, n);
    EXPECT_EQ(set, 4u);
    EXPECT_EQ(r[324 + 156], 0x01 | 2 << 5);
    EXPECT_EQ(r[324 + 157], 1 | 1 << 2);

    // The sound signal at 18404; the lamps in use only at 6740.
    EXPECT_EQ(mem(ctl, 18404, 486)[157], 0);
    EXPECT_EQ(std::count(ctl.log.begin(), ctl.log.end(), "write 6740 11664"), 1);
    EXPECT_EQ(std::count(ctl.log.begin(), ctl.log.end(), "write 18404 486"), 1);

    // Tenths are truncated: 2.35 s comes back as 2.3 s.
    korda77lm back;
    back.lmps().read(ctl);
    lamp const& b = back.lmps()[6];
    EXPECT_FLOAT_EQ(float(b.del_on(1)), 6553.5f);
    EXPECT_FLOAT_EQ(float(b.del_on(0)), 2.3f);
    EXPECT_FLOAT_EQ(float(b.del_off(0)), 0.f);
    l.set_del_on(0, 2.3f);
    l.set_del_off(0, 0.f);
    EXPECT_TRUE(b == l);
    EXPECT_TRUE(b.alg(0) == sample_algo());
    EXPECT_TRUE(b.fml(2) == sample_formula());
    EXPECT_NO_THROW(d.lmps().verify(ctl));

    korda77lm other = d;
    other.lmps()[7].set_fenabled(1, true);
    EXPECT_EQ(error_of([&] { other.lmps().verify(ctl); }), "Лампы и Звук: ошибка верификации. Лампа 08 не совпадает");
    korda77lm sound = d;
    sound.lmps()[24].set_fenabled(0, true);
    EXPECT_EQ(error_of([&] { sound.lmps().verify(ctl); }), "Лампы и Звук: ошибка верификации. Звук не совпадает");
}

// The record holds no switch of the whole lamp: a lamp whose record has a priority in use (bit 0
// of byte 156 of its block) reads into a new document in use, as the page puts it into use with a
// priority ticked; a lamp with none keeps the document's.
TEST(korda77lm_lamps, a_lamp_read_with_a_priority_in_use_is_in_use)
{
    korda77lm d;
    memory_controller ctl(d.raw_mod());
    ctl.set_dev(&d);
    d.lmps().write(ctl);
    ctl.mem[6740 + 486 * 3 + 162 + 156] |= 0x01; // Лампа 04, priority 2
    ctl.mem[18404 + 324 + 156] |= 0x01;          // Звук, priority 3
    korda77lm back;
    ASSERT_FALSE(back.lmps()[3].is_enabled());
    ASSERT_FALSE(back.lmps()[24].is_enabled());
    back.lmps().read(ctl);
    for (unsigned n : {3u, 24u}) {
        EXPECT_TRUE(back.lmps()[n].is_enabled()) << n;
        EXPECT_EQ(back.lamp_at(n).enabled, true) << n;
    }
    EXPECT_FALSE(back.lmps()[2].is_enabled());
    back.lmps()[2].set_enabled(true);
    back.lmps().read(ctl);
    EXPECT_TRUE(back.lmps()[2].is_enabled()) << "a lamp with no priority keeps the document's switch";
}

TEST(korda77lm_lamps, a_priority_in_algorithm_mode_writes_no_formula_kind)
{
    // Byte 157 of a priority block: bits 0-1 the formula kind, bits 2-3 the colour.
    korda77lm d;
    lamp& l = d.lmps()[2];
    l.set_enabled(true);
    out_formula kind_c;
    kind_c.set_type(formula_type_definition::c);
    for (unsigned p = 0; p < 3; ++p) {
        l.set_fenabled(p, true);
        l.set_fml(p, kind_c);
    }
    // The kind chosen before the algorithm stays in the document, which saves none of it.
    l.set_algo(0, true);
    l.set_alg(0, sample_algo());
    l.set_algo(2, true);

    memory_controller ctl(d.raw_mod());
    ctl.set_dev(&d);
    d.lmps().write(ctl);
    bytes const r = mem(ctl, 6740 + 486 * 2, 486);
    EXPECT_EQ(r[157], 2 << 2);
    EXPECT_EQ(r[162 + 157], 2 | 1 << 2);
    EXPECT_EQ(r[324 + 157], 0 << 2);

    // Read back, and saved and reopened, the lamps write the record they were read from.
    for (bool const saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved and reopened" : "read back");
        korda77lm back;
        if (saved)
            load_document(back, document(d));
        else
            back.lmps().read(ctl);
        memory_controller again(d.raw_mod());
        again.set_dev(&back);
        back.lmps().write(again);
        EXPECT_EQ(mem(again, 6740 + 486 * 2, 486), r);
    }
}

TEST(korda77lm_lamps, a_lamp_s_document)
{
    korda77lm d;
    lamp& l = d.lmps()[0];
    l.set_enabled(true);
    l.set_fenabled(0, true);
    l.set_algo(0, true);
    l.set_alg(0, sample_algo());
    l.set_fml(1, sample_formula());
    l.set_invalid_formula(L"(Вход", 1);
    s11n::storage node(nullptr, L"lamp");
    l.save(node);
    std::vector<std::string> keys;
    for (auto const& c : node)
        keys.push_back(utf8(c.name()));
    EXPECT_EQ(keys, (std::vector<std::string>{"enabled", "Prior1", "Prior2", "Prior3"}));
    std::vector<std::string> prior;
    for (auto const& c : *node.find(L"Prior1"))
        prior.push_back(utf8(c.name()));
    EXPECT_EQ(prior, (std::vector<std::string>{"enabled", "color", "arch", "alarm", "kvit", "del_on", "del_off",
                                               "is_algo", "alg", "invalid_formula"}));
    // Triggers are kept in the texts of this controller's channels.
    EXPECT_EQ(utf8(node.find(L"Prior1")->find(L"alg")->value()),
              "Алг 1(Выход W1.01  или не Сетевой 3); Алг РЕЗ(Алг 1 и Внешний канал В02 [LL H])");
    EXPECT_EQ(utf8(node.find(L"Prior2")->find(L"fml")->value()),
              "(Внешний канал В02HH или Выход W1.02 или не Сетевой 1)  ");
    prior.clear();
    for (auto const& c : *node.find(L"Prior2"))
        prior.push_back(utf8(c.name()) + "=" + utf8(c.value()));
    EXPECT_EQ(prior[8], "fml_type=b");
    EXPECT_EQ(prior[10], "invalid_formula=(Вход");

    // Colours, modes and delays of every lamp come back; the sound signal too.
    korda77lm plain;
    plain.lmps()[5].set_enabled(true);
    plain.lmps()[5].set_fenabled(2, true);
    plain.lmps()[5].set_kvit(2, kvit_type_definition::kv1_on);
    plain.lmps()[5].set_del_off(2, 12.5f);
    plain.lmps()[24].set_color(1, lamp_color_definition::red);
    std::string const text = document(plain);
    korda77lm back;
    load_document(back, text);
    EXPECT_EQ(document(back), text);
    EXPECT_TRUE(back.lmps() == plain.lmps());

    // A lamp without its third priority does not load.
    auto const at = text.find("<Prior3");
    std::string broken = text;
    broken.erase(at, broken.find("/>", at) + 2 - at);
    korda77lm none;
    EXPECT_NE(error_of([&] { load_document(none, broken); }).find("Prior3"), std::string::npos);
}

TEST(korda77lm_lamps, validation)
{
    korda77lm d;
    lamps& l = d.lmps();
    l[2].set_enabled(true);
    l[2].set_fenabled(1, true);
    l[2].set_invalid_formula(L"(x", 1);
    l[4].set_enabled(true);
    l[4].set_fenabled(0, true);
    l[4].set_algo(0, true);
    l[4].set_fenabled(2, true);
    l[5].set_fenabled(0, true);
    // A block beyond the lamp's twenty.
    out_algo beyond;
    beyond.resize(lamp::ALGO_BLOCKS);
    beyond[0].args[0] = {lamp::FIRST_RESULT + 24, 0, false};
    l[8].set_enabled(true);
    l[8].set_fenabled(1, true);
    l[8].set_algo(1, true);
    l[8].set_alg(1, beyond);
    l[24].set_enabled(true);
    l[24].set_fenabled(0, true);
    l[24].set_fml(0, sample_formula());
    EXPECT_EQ(records(d),
              (std::vector<std::string>{
                  "1 1 Синтаксическая ошибка в формуле отключения", "0 0 В Приоритете 1 не задан алгоблок РЕЗ",
                  "0 2 III Приоритет: Формула срабатывания не задана", "1 1 В Приоритете 2 Алг 25 не существует"}));
    unit::validator v(d);
    d.validate(v);
    EXPECT_EQ(v.begin()->source(), &l[2]);
}

// A formula on an input of a board the modification no longer gives has no place in the record:
// validation refuses it with a record of the lamp's priority; with the board it is none.
TEST(korda77lm_lamps, a_formula_on_a_channel_the_boards_no_longer_give_is_an_error)
{
    korda77lm d;
    // The first input of the second board.
    int chan = -1;
    for (const formula_slot& s : d.formula_slots())
        if (s.position == 12)
            chan = s.channel;
    ASSERT_GE(chan, 0);
    lamp& l = d.lmps()[3];
    l.set_enabled(true);
    l.set_fenabled(1, true);
    out_formula f;
    f.set_chan(0, unsigned(chan), 0x100, 0);
    l.set_fml(1, f);
    EXPECT_EQ(records(d), std::vector<std::string>{});
    modif m = d.mod();
    m.set_ex_boards(1);
    d.set_mod(m);
    EXPECT_EQ(records(d), std::vector<std::string>{
                              "1 1 Приоритет 2: формула ссылается на канал, который не может храниться в контроллере"});
    unit::validator v(d);
    d.validate(v);
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v.begin()->source(), &d.lmps()[3]);
}

// A whole tenth is written whole though its float lies just below it (2.4 s is kept as
// 2.3999999): bytes 158-161 of each priority hold the tenths, and the lamp reads back and verifies.
TEST(korda77lm_lamps, a_delay_of_whole_tenths_is_written_whole)
{
    struct row {
        float seconds;
        unsigned tenths;
    };
    row const rows[] = {
        {2.4f, 24}, {std::nextafter(2.4f, 0.f), 24}, {2.9f, 29}, {4.8f, 48}, {409.5f, 4095}, {6553.5f, 65535},
    };
    for (auto const& r : rows) {
        korda77lm d;
        lamp& l = d.lmps()[12];
        l.set_enabled(true);
        l.set_fenabled(2, true);
        l.set_fml(2, sample_formula());
        l.set_del_on(2, r.seconds);
        l.set_del_off(0, r.seconds);
        EXPECT_EQ(records(d), std::vector<std::string>{}) << r.seconds;
        memory_controller ctl(d.raw_mod());
        ctl.set_dev(&d);
        d.lmps().write(ctl);
        bytes const rec = mem(ctl, 6740 + 486 * 12, 486);
        bytes const word{std::uint8_t(r.tenths & 0xFF), std::uint8_t(r.tenths >> 8)};
        EXPECT_EQ(slice(rec, 324 + 158, 2), word) << r.seconds;
        EXPECT_EQ(slice(rec, 160, 2), word) << r.seconds;
        korda77lm back = d;
        back.lmps().read(ctl);
        EXPECT_TRUE(back.lmps()[12] == l) << r.seconds;
        EXPECT_NO_THROW(d.lmps().verify(ctl)) << r.seconds;
    }
}

// The record keeps whole tenths of a second up to 6553,5 s: any other delay is an error, as it
// would come back as another value and fail the verification.
TEST(korda77lm_lamps, a_delay_the_record_cannot_hold_is_an_error)
{
    struct row {
        float del_on, del_off;
        std::vector<std::string> errors;
    };
    row const rows[] = {
        {0.f, 6553.5f, {}},
        {2.3f, 0.1f, {}},
        {0.25f, 0.f, {"1 1 II Приоритет: Задержка включения должна быть кратна 0,1 с"}},
        {0.f, 6553.6f, {"1 1 II Приоритет: Задержка отключения должна быть в диапазоне [0 .. 6553,5] с"}},
        {-1.f,
         7000.05f,
         {"1 1 II Приоритет: Задержка включения должна быть в диапазоне [0 .. 6553,5] с",
          "1 1 II Приоритет: Задержка отключения должна быть в диапазоне [0 .. 6553,5] с"}},
    };
    for (auto const& r : rows) {
        korda77lm d;
        lamp& l = d.lmps()[3];
        l.set_enabled(true);
        l.set_fenabled(1, true);
        l.set_fml(1, sample_formula());
        l.set_del_on(1, r.del_on);
        l.set_del_off(1, r.del_off);
        EXPECT_EQ(records(d), r.errors) << r.del_on << " " << r.del_off;
        // A disabled priority is not checked.
        l.set_fenabled(1, false);
        EXPECT_EQ(records(d), std::vector<std::string>{});
    }
}

// A document's text may hold blocks beyond a lamp's twenty: it opens, saves the same text, and
// validation names each such block, as it names a result of one.
TEST(korda77lm_lamps, blocks_beyond_the_twenty_reopen_and_are_reported)
{
    korda77lm d;
    lamp& l = d.lmps()[6];
    l.set_enabled(true);
    l.set_fenabled(1, true);
    l.set_algo(1, true);
    out_algo a;
    a.resize(lamp::ALGO_BLOCKS);
    a.set_str(L"Алг 21(Вход Д1.01 или 0); Алг 40(0 или не Вход Д1.02); Алг РЕЗ(Вход Д1.03 и Алг 30)");
    l.set_alg(1, a);
    std::string const text = document(d);
    korda77lm back;
    ASSERT_NO_THROW(load_document(back, text));
    EXPECT_TRUE(back.lmps()[6] == l);
    EXPECT_EQ(back.lmps()[6].alg(1).str(), a.str());
    EXPECT_EQ(document(back), text);
    EXPECT_EQ(records(back), (std::vector<std::string>{"1 1 В Приоритете 2 Алг 30 не существует",
                                                       "1 1 В Приоритете 2 Алг 21 не существует",
                                                       "1 1 В Приоритете 2 Алг 40 не существует"}));
}

} // namespace

} // namespace lamps_test
} // namespace k77lm_test
