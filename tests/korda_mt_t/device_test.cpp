// The korda_mt_t device: the module's prototype and the controllers it claims, its modification,
// its inputs and channel numbers, the modification check before a write, passwords, metrology,
// orders and phases, and documents.
#include "helpers.hpp"
#include "kit/calc_out_of_use46.hpp"

#include "kit/exchange_checks.hpp"
#include "kit/output_reopen.hpp"
#include "model/channel.hpp"
#include "platform/sys/utf8.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

namespace kmtt_test {
namespace device_test {

using test_doubles::error_of;
using test_doubles::operator+;
using test_doubles::phases;
using test_doubles::unit_phases;

// Collects the factory's answers for the module as loaded from the binaries directory. The order
// matters: init() comes before make(), and the device made is released before done(), so nothing
// the factory made outlives it.
TEST(korda_mt_t_module, registers_and_each_controller_is_claimed_by_one_module)
{
    device::factory::init(ORDIK_BIN_DIR);
    auto d = device::factory::make(L"korda_mt_t");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->descr(), L"КОРДА-МТ.Т");
    EXPECT_EQ(d->name(), L"КОРДА-МТ.Т");
    // The first two bytes tell the controller type, the next two the version and byte 5 the input
    // board. The second version byte counts from 65, so 1, 68 is version 1.03 (68 - 65 = 3). Byte
    // 5 is the value that int_inps(0) returns.
    EXPECT_EQ(d->raw_mod(), (bytes{118, 2, 1, 68, 0, 65, 0, 0, 0, 0, 0}));
    EXPECT_EQ(d->params().avail_types(), 5u);
    EXPECT_TRUE(d->params().is_tcp_avail());

    // Five bytes are enough for a claim: the image that stops after byte 4 is accepted, while the
    // same start cut to four bytes is claimed by nobody. Version byte 69 would be 1.04, which no
    // module takes. A different second byte or first byte leads to another module.
    struct {
        bytes image;
        wchar_t const* module;
    } const cases[] = {
        {{118, 2, 1, 65, 0}, L"korda_mt_t"},
        {{118, 2, 1, 67, 0, 65}, L"korda_mt_t"},
        {{118, 2, 1, 68, 0, 65, 0, 0, 0, 0, 0}, L"korda_mt_t"},
        {{118, 2, 1, 69, 0}, nullptr},
        {{118, 2, 1, 68}, nullptr},
        {{118, 1, 1, 65, 0}, L"korda_mt_lt"},
        {{86, 2, 1, 67, 0}, L"korda46t"},
    };
    // Gathers the names of all prototypes that accept the image instead of stopping at the first
    // one. Comparing the whole list makes a second claimant fail the test just as a missing one
    // does.
    for (auto const& c : cases) {
        std::vector<std::wstring> claims;
        for (auto const& p : device::factory::prototypes())
            if (p->is_same(c.image))
                claims.push_back(p->class_name());
        if (c.module)
            EXPECT_EQ(claims, std::vector<std::wstring>{c.module}) << int(c.image[0]) << " " << int(c.image[3]);
        else
            EXPECT_TRUE(claims.empty()) << int(c.image[0]) << " " << int(c.image[3]);
    }

    // A document of the module opens in a clone of its prototype, byte for byte.
    std::string const text = document(rich_config());
    load_document(*d, text);
    EXPECT_EQ(document(*d), text);
    d.reset();
    device::factory::done();
}

TEST(korda_mt_t, modification_holds_the_version_and_one_board)
{
    korda_mt_t d;
    EXPECT_EQ(d.mod().ver(), korda_mt_t_v1_3);
    std::wstring const texts[] = {L"1.00", L"1.01", L"1.02", L"1.03"};
    // The table runs from the oldest version to the newest; other tests index it by that position.
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_EQ(all_versions[i].str(), texts[i]);
    EXPECT_FALSE(d.mod().is_ex());
    EXPECT_EQ(d.mod().int_inps(0), 65u);

    // Only the version and the board count.
    modif a = d.mod(), b = a;
    // Each property is changed alone. Copying a back into b before the version changes matters,
    // because otherwise the board set here would already make the two unequal.
    b.set_int_inps(0, 0);
    EXPECT_FALSE(a == b);
    b = a;
    b.set_ver(korda_mt_t_v1_2);
    EXPECT_FALSE(a == b);

    // The document keeps "version" and one "int_inps"; korda46t's further keys are not read.
    s11n::storage node(nullptr, L"modif");
    d.mod().save(node);
    std::vector<std::wstring> keys;
    for (auto const& c : node)
        keys.push_back(c.name());
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"version", L"int_inps"}));
    // These keys are added after the list of saved keys has been compared, so they count only for
    // the load below. Comparing raw() as well as the modification shows that none of them ended up
    // in the image bytes.
    node.put(L"is_ex", false);
    node.put(L"is_discr_inps", true);
    node.put(L"ext_inp", std::wstring(L"42"));
    modif back = d.mod();
    back.load(node);
    EXPECT_TRUE(back == d.mod());
    EXPECT_EQ(back.raw(), d.mod().raw());
    // Unlike the surplus keys above, missing ones are an error: a node without the version and the
    // board is refused, not filled with defaults.
    s11n::storage empty(nullptr, L"modif");
    EXPECT_THROW(back.load(empty), unit::load_error);
}

TEST(korda_mt_t, modification_read_from_the_controller)
{
    // An image is judged on its length, type, version and board. Ten bytes with good contents are
    // refused where eleven pass, although five were enough for a module to claim the controller.
    // In the second row the board byte is 193, that is 65 + 128, and is expected to read as 65.
    struct {
        bytes image;
        char const* error;
    } const cases[] = {
        {{118, 2, 1, 68, 0, 65, 0, 0, 0, 0, 0}, nullptr},
        {{118, 2, 1, 65, 1, 193, 1, 42, 0, 0, 0}, nullptr},
        {{118, 2, 1, 68, 0, 60, 0, 0, 0, 0, 0}, "Неподдерживаемая плата"},
        {{118, 2, 1, 68, 0, 65, 0, 0, 0, 0}, "Недопустимая модификация"},
        {{118, 2, 1, 69, 0, 65, 0, 0, 0, 0, 0}, "Неподдерживаемая версия контроллера 1.04"},
        {{118, 2, 2, 65, 0, 65, 0, 0, 0, 0, 0}, "Неподдерживаемая версия контроллера 2.00"},
        {{86, 2, 1, 68, 0, 63, 0, 0, 0, 0, 0}, "Несоответствие типа контроллера"},
        {{118, 3, 1, 68, 0, 65, 0, 0, 0, 0, 0}, "Несоответствие типа контроллера"},
        {{118, 2, 1, 68}, "Недопустимая модификация"},
    };
    for (auto const& c : cases) {
        sim::memory_controller ctl(c.image);
        // A new default modification for each row, so that nothing read from one image is carried
        // into the next.
        modif m = korda_mt_t().mod();
        // error_of gives the text of the exception, or "no error" when the call returns normally,
        // so both outcomes are compared as strings.
        std::string const e = error_of([&] { m.read(ctl); });
        if (!c.error) {
            EXPECT_EQ(e, "no error");
            EXPECT_EQ(m.int_inps(0), 65u);
            // Bytes 4, 6 and 7 are not the controller's to say.
            EXPECT_EQ(m.raw(), (bytes{118, 2, 1, c.image[3], 0, 65, 0, 0, 0, 0, 0}));
        } else {
            EXPECT_NE(e.find(c.error), std::string::npos) << e;
        }
    }
}

TEST(korda_mt_t, modification_write_and_its_trailer)
{
    // Where the two closing bytes go for each version, in the order of all_versions. The place
    // moves by 16 from 1.00 to 1.01 and by 4 more to 1.02; 1.03 keeps the place of 1.02.
    unsigned const tails[] = {124708, 124724, 124728, 124728};
    for (unsigned i = 0; i < 4; ++i) {
        korda_mt_t d;
        modif m = d.mod();
        m.set_ver(all_versions[i]);
        d.set_mod(m);
        memory_controller ctl;
        // The fake starts with the default modification, so its image is set to the version under
        // test before anything is written.
        ctl.mod = d.mod().raw();
        d.mod().write(ctl);
        // The full log is compared, which fixes both the order and the absence of other requests:
        // six bytes at address 0, then two at the version's own place.
        EXPECT_EQ(ctl.log, (std::vector<std::string>{"write 0 6", "write " + std::to_string(tails[i]) + " 2"}))
            << all_versions[i].str();
        // These are bytes 5 to 10 of the raw image. The type and version in bytes 0 to 3 are not
        // among what is written here.
        EXPECT_EQ(bytes(ctl.mem.begin(), ctl.mem.begin() + 6), (bytes{65, 0, 0, 0, 0, 0}));
    }
}

TEST(korda_mt_t, inputs_of_the_pneumatic_board_and_the_buttons)
{
    korda_mt_t d;
    ASSERT_EQ(d.inps().size(), 2u);
    ASSERT_EQ(d.inps()[0].size(), 3u);
    // The analog output is kept in the input list as an analog_input of type aout, and it is the
    // only one of the three enabled by default. Its description has no type suffix, so the text
    // ends in the separating blank.
    struct {
        analog_input_definition::value_type type;
        bool enabled;
        wchar_t const* name;
        wchar_t const* descr;
    } const board[] = {
        {analog_input_definition::aout, true, L"Аналоговый выход V01", L"Аналоговый выход V01 "},
        {analog_input_definition::pn, false, L"Вход I02", L"Вход I02 ПН"},
        {analog_input_definition::pn, false, L"Вход I03", L"Вход I03 ПН"},
    };
    for (unsigned i = 0; i < 3; ++i) {
        auto const* a = dynamic_cast<analog_input const*>(d.inps()[0][i]);
        ASSERT_TRUE(a) << i;
        EXPECT_EQ(a->type().value(), board[i].type);
        EXPECT_FALSE(a->is_uni());
        EXPECT_EQ(a->is_enabled(), board[i].enabled);
        EXPECT_EQ(a->name(), board[i].name);
        EXPECT_EQ(a->descr(false), board[i].descr);
        EXPECT_EQ(channel(int(i)).global_name(), board[i].name);
    }
    // These two defaults are also what documents_round_trip expects when a document lacks the
    // keys.
    EXPECT_FLOAT_EQ(aout(d).analog_out_sens(), 0.3f);
    EXPECT_TRUE(aout(d).analog_out_leak());
    ASSERT_EQ(d.inps()[1].size(), 2u);
    for (unsigned i = 0; i < 2; ++i) {
        auto const* b = dynamic_cast<discrete_input const*>(d.inps()[1][i]);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->dtype(), 1u);
        EXPECT_EQ(b->name(), L"Вход Ф0" + std::to_wstring(i + 1));
        // The second slot's channels start at 8 whatever the first slot holds: the board has three
        // inputs (0 to 2), yet the buttons are channels 8 and 9.
        EXPECT_EQ(channel(8 + int(i)).inp(d), b);
    }
    // Slots 2 and 3 lie past size(), which is 2, but can still be indexed and hold no inputs.
    EXPECT_EQ(d.inps()[2].size() + d.inps()[3].size(), 0u);

    // Boards 0 and 1 leave the first slot without inputs; it then writes nothing.
    for (unsigned board : {0u, 1u}) {
        // The modification is copied from the default device and changed before it is given to a
        // new one, so d keeps its three inputs for both rounds.
        modif m = d.mod();
        m.set_int_inps(0, board);
        korda_mt_t bare;
        bare.set_mod(m);
        EXPECT_EQ(bare.inps()[0].size(), 0u);
        memory_controller ctl;
        ctl.mod = bare.mod().raw();
        // The inputs unit is written directly here and not through the device's write, so the test
        // itself tells the fake which device it serves.
        ctl.set_dev(&bare);
        bare.inps().write(ctl);
        // The one request left belongs to the second slot, the buttons. A request for the empty
        // first slot would show up as a further entry.
        EXPECT_EQ(ctl.log, (std::vector<std::string>{"write 1500 92"})) << board;
    }
    // A board type that the table does not know comes out as D and raises no error.
    EXPECT_EQ(board_type(input_module_definition::UB46_4).value(), input_module_definition::D)
        << "the board table has no universal-input board";
}

TEST(korda_mt_t, channel_numbers_of_ten_inputs)
{
    korda_mt_t d = rich_config();
    // The number is slot * 8 + position: 0 * 8 + 3 = 3 and 1 * 8 + 1 = 9. A slot other than the
    // first two gives 0, which is also the number of the analog output, so 0 alone does not tell a
    // refused slot from input I01.
    EXPECT_EQ(channel::as_inp(0, 3).number(), 3);
    EXPECT_EQ(channel::as_inp(1, 1).number(), 9);
    EXPECT_EQ(channel::as_inp(2, 3).number(), 0);
    EXPECT_EQ(channel::as_inp(3, 0).number(), 0);
    // The same fallback when the channel is made from an input object whose own numbering points
    // to slot 3.
    discrete_input foreign(0);
    foreign.set_num(3, 2);
    EXPECT_EQ(channel(foreign).number(), 0);
    // Numbers from the gap between the last button, 9, and the first calculated channel, 30. They
    // can be constructed and asked about; they find no input and are named "00".
    for (int n : {10, 12, 17, 18, 29}) {
        EXPECT_EQ(channel(n).inp(d), nullptr) << n;
        EXPECT_FALSE(channel(n).is_exists(d)) << n;
        EXPECT_EQ(channel(n).global_name(), L"00") << n;
    }
    // Number 3 is well formed, as as_inp(0, 3) shows above, but finds nothing because the board's
    // inputs end at 2. Whether a channel exists depends on the device it is asked about, not on
    // the number alone.
    EXPECT_EQ(channel(3).inp(d), nullptr) << "the board has three inputs";
    EXPECT_EQ(channel(30).global_name(), L"Расчетный канал Р1");
    EXPECT_EQ(channel(118).name(d), d.regs()[0].name());
    EXPECT_TRUE(channel(9).is_dsc(d));
    EXPECT_TRUE(channel(1).scaled(d));
    EXPECT_FALSE(channel(0).scaled(d)) << "the analog output";

    // A slot holding one button: channel 9 names nothing.
    korda_mt_t one = d;
    one.inps()[1].set_input(1, nullptr);
    EXPECT_FALSE(channel(9).is_exists(one));

    unit::validator v(d);
    // A failed check both returns false and adds exactly one record. The record uses the fallback
    // name "00" after the prefix passed in, which gives "Канал 00 не существует".
    EXPECT_FALSE(channel(12).check(d.trends()[0], v, 1, L"Канал ", unit::validator::record::error, 0));
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v.begin()->descr(), L"Канал 00 не существует");
}

TEST(korda_mt_t, the_modification_check_before_a_write)
{
    // The configuration is version 1.03 with board 65. The first row differs from it only in bytes
    // 6 and 7, which do not count as a mismatch. Board 1 is a supported one and fails on
    // comparison, whereas 60 is refused as unsupported.
    struct {
        bytes image;
        char const* error;
    } const cases[] = {
        {{118, 2, 1, 68, 0, 65, 1, 42, 0, 0, 0}, nullptr},
        {{118, 2, 1, 67, 0, 65, 0, 0, 0, 0, 0}, "Версия ПО не совпадает"},
        {{118, 2, 1, 68, 0, 1, 0, 0, 0, 0, 0}, "Конфигурация собственных входных плат не совпадает"},
        {{118, 2, 1, 68, 0, 60, 0, 0, 0, 0, 0}, "Неподдерживаемая плата"},
    };
    for (auto const& c : cases) {
        korda_mt_t d = rich_config();
        memory_controller ctl;
        ctl.mod = c.image;
        // The hook logs what the write reports to its user, so a question would appear as an entry
        // starting with "confirm". It is checked for accepted and refused images alike.
        sim::recording_hook h;
        ctl.set_hook(&h);
        std::string const e = error_of([&] { d.write(ctl); });
        EXPECT_TRUE(std::none_of(h.log.begin(), h.log.end(), [](std::wstring const& l) {
            return l.rfind(L"confirm", 0) == 0;
        })) << "no question is asked";
        if (!c.error) {
            EXPECT_EQ(e, "no error");
            continue;
        }
        EXPECT_NE(e.find(c.error), std::string::npos) << e;
        // A refusal has to come before the first write request, so that a controller of another
        // modification keeps its memory unchanged.
        EXPECT_TRUE(std::none_of(ctl.log.begin(), ctl.log.end(), [](std::string const& l) {
            return l.rfind("write", 0) == 0;
        })) << c.error;
    }
}

TEST(korda_mt_t, passwords_and_metrology)
{
    for (unsigned i = 0; i < 4; ++i) {
        korda_mt_t d = rich_config(all_versions[i]);
        memory_controller ctl;
        ctl.mod = d.mod().raw();
        device::passwords pw(3);
        d.write_passwords(ctl, pw);
        // The 12 password bytes are at 64 in version 1.00 and at 80 in the later ones. The log is
        // searched for the entry and not compared whole, because the requests around it are not
        // the subject here.
        std::string const pass = "write " + std::to_string(i == 0 ? 64 : 80) + " 12";
        EXPECT_NE(std::find(ctl.log.begin(), ctl.log.end(), pass), ctl.log.end()) << all_versions[i].str();
        device::passwords read;
        EXPECT_NO_THROW(d.read_passwords(ctl, read));
        // Version 1.03 with board 0. Only for the last version does this image differ from the
        // device in the board alone; for the others the version would differ too, so the exact
        // message is checked only at i == 3.
        ctl.mod = {118, 2, 1, 68, 0, 0, 0, 0, 0, 0, 0};
        if (i == 3) {
            EXPECT_EQ(error_of([&] { d.write_passwords(ctl, pw); }),
                      "КОРДА-МТ.Т: ошибка загрузки конфигурации. Модификация: ошибка верификации. "
                      "Несоответствие модификации");
        }
    }

    korda_mt_t d;
    sim::memory_controller ctl(d.mod().raw());
    // The version in this text is that of the measuring part, 1.01, and is separate from the
    // firmware version, 1.03 in the default device.
    EXPECT_EQ(d.metro_po(ctl), L"Название подпрограммы:\tmeasurement\nВерсия ПО:\t\t1.01\nCRC32:\t\t\t7E6AC971");
    sim::memory_controller k46({86, 2, 1, 68, 0, 63, 0, 0, 0, 0, 0});
    EXPECT_EQ(error_of([&] { d.metro_po(k46); }), "Несоответствие типа контроллера");
    // The same type but version 1.02 against the device's 1.03: the image can be read and fails in
    // the comparison, hence a verification message where the wrong type above gives a type
    // message.
    sim::memory_controller older({118, 2, 1, 67, 0, 65, 0, 0, 0, 0, 0});
    EXPECT_EQ(error_of([&] { d.metro_po(older); }), "Модификация: ошибка верификации. Версия ПО не совпадает");
}

TEST(korda_mt_t, orders_and_phases)
{
    korda_mt_t d = rich_config();
    memory_controller ctl;
    ctl.mod = d.mod().raw();
    recording_hook h;
    ctl.set_hook(&h);
    std::vector<std::wstring> const units{L"Модификация",    L"Общие настройки",  L"Входные модули", L"Выходные каналы",
                                          L"Команды",        L"Расчетные каналы", L"Внешние каналы", L"Тренды",
                                          L"Группы трендов", L"Циклограмма",      L"Регуляторы",     L"Мнемосхемы"};
    d.write(ctl);
    // The modification and the cyclogram are read from the controller before the first unit is
    // loaded. The announced 15 equals the heading, these two reads and the twelve units; the read
    // below announces 13, the heading and the twelve units.
    EXPECT_EQ(phases(h), (std::vector<std::wstring>{L"phase Загрузка - КОРДА-МТ.Т", L"phases 15",
                                                    L"phase Чтение - Модификация", L"phase Чтение - Циклограмма"}
                          + unit_phases(L"Загрузка", units)));
    // The hook keeps adding to one log, so it is emptied between operations to compare each one
    // alone.
    h.log.clear();
    korda_mt_t back;
    back.read(ctl);
    EXPECT_EQ(phases(h),
              (std::vector<std::wstring>{L"phase Чтение - КОРДА-МТ.Т", L"phases 13"} + unit_phases(L"Чтение", units)));
    h.log.clear();
    // Verification takes the units in an order of its own: calculated and external channels come
    // before outputs and commands, while write and read take outputs and commands first.
    d.verify(ctl);
    // 23 and the two input modules that hold inputs.
    EXPECT_EQ(phases(h), (std::vector<std::wstring>{L"phase Верификация - КОРДА-МТ.Т", L"phases 25"}
                          + unit_phases(L"Верификация",
                                        {L"Модификация", L"Общие настройки", L"Входные модули", L"Расчетные каналы",
                                         L"Внешние каналы", L"Выходные каналы", L"Команды", L"Тренды",
                                         L"Группы трендов", L"Циклограмма", L"Регуляторы", L"Мнемосхемы"})));
}

TEST(korda_mt_t, documents_round_trip)
{
    // The default configuration, the rich one of the newest version and the rich one of the
    // oldest.
    for (korda_mt_t const& src : {korda_mt_t(), rich_config(), rich_config(korda_mt_t_v1_0)}) {
        std::string const first = document(src);
        korda_mt_t back;
        load_document(back, first);
        // same_config leaves out the exchange parameters and the file header; comparing the texts
        // covers those as well.
        EXPECT_TRUE(same_config(src, back));
        EXPECT_EQ(document(back), first);
    }
    std::string const text = document(rich_config());
    EXPECT_NE(text.find("device=\"korda_mt_t\""), std::string::npos);
    for (char const* key : {"analog_out_sens", "analog_out_leak", "pneumo"})
        EXPECT_NE(text.find(key), std::string::npos) << key;
    // Each key is looked for both as an attribute and as the start of an element name, since a
    // document may hold a value in either form.
    for (std::string key : {"ack_chan", "sound_chan_", "is_ex", "ext_inp", "Fon", "PVmin", "valve_control", "out1"}) {
        EXPECT_EQ(text.find(" " + key + "=\""), std::string::npos) << key;
        EXPECT_EQ(text.find("<" + key), std::string::npos) << key;
    }

    // An analog output without the two keys loads with its defaults.
    korda_mt_t plain;
    // Both values are moved away from their defaults first. If the keys survived the removal, the
    // load would bring back false and 2 instead of true and 0.3.
    aout(plain).set_analog_out_leak(false);
    aout(plain).set_analog_out_sens(2);
    std::string const without = std::regex_replace(
        document(plain),
        std::regex("<analog_out_(sens|leak)>[^<]*</analog_out_(sens|leak)>|analog_out_(sens|leak)=\"[^\"]*\""), "");
    // Stops the test if the pattern no longer matches how the document is written, since the load
    // below would then say nothing about absent keys.
    ASSERT_EQ(without.find("analog_out_sens"), std::string::npos);
    korda_mt_t back;
    load_document(back, without);
    EXPECT_TRUE(aout(back).analog_out_leak());
    EXPECT_FLOAT_EQ(aout(back).analog_out_sens(), 0.3f);
}

TEST(korda_mt_t, blocks_beyond_a_discrete_outputs_count_reopen)
{
    output_reopen::expect_blocks_beyond_the_count_reopen<korda_mt_t>(
        L"Алг 21(Вход I2 или Сетевой 2); Алг РЕЗ(Алг 21 и не Выход W3)");
}

// Algorithms and formulas name their inputs in their own words, so the analog output of the
// pneumatic board (input I1) is written as an input and a document using it opens again.
TEST(korda_mt_t, operands_on_each_input_reopen)
{
    // The operand is the short form that the algorithm parser reads; the name is the long form
    // that str() prints and the formula parser reads.
    struct {
        wchar_t const* operand;
        std::string name;
    } const cases[] = {{L"вI1", "Вход I01"}, {L"вI2", "Вход I02"}, {L"вФ1", "Вход Ф01"}};
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        korda_mt_t d;
        output& by_blocks = d.outs()[0];
        by_blocks.set_enabled(true);
        // One output is driven by an algorithm and the other by a formula, so both languages are
        // tried with each input. The operand is used in a numbered block and again in the result
        // block.
        by_blocks.set_algo(true, 0);
        by_blocks.set_alg(parse_out_algo(std::wstring(L"Алг 1(") + c.operand + L" и не Сетевой 1); Алг РЕЗ(Алг 1 или "
                                             + c.operand + L")",
                                         out_algo::MAX_BLOCKS),
                          0);
        output& by_formula = d.outs()[1];
        by_formula.set_enabled(true);
        by_formula.set_fml(parse_out_formula(L"(" + platform::sys::utf8_to_wide(c.name) + L" или Сетевой 2)", 1), 0);
        // The printed algorithm has a blank after each input name, which is why two stand before
        // "и". The expected text keeps this spacing exactly.
        EXPECT_EQ(platform::sys::wide_to_utf8(by_blocks.alg(0).str()),
                  "Алг 1(" + c.name + "  и не Сетевой 1); Алг РЕЗ(Алг 1 или " + c.name + " )");
        EXPECT_EQ(platform::sys::wide_to_utf8(by_formula.fml(0).str()), "(" + c.name + " или Сетевой 2)  ");

        std::string const saved = document(d);
        korda_mt_t back;
        ASSERT_NO_THROW(load_document(back, saved));
        // The references still point into d, so the reopened outputs are compared with the
        // originals and not with copies.
        EXPECT_TRUE(back.outs()[0] == by_blocks);
        EXPECT_TRUE(back.outs()[1] == by_formula);
        EXPECT_TRUE(document(back) == saved);
    }
}

} // namespace device_test
} // namespace kmtt_test

namespace kmtt_test {
namespace device_test {
namespace {

TEST(korda_mt_t_calcs, a_channel_out_of_use_is_refused_what_its_record_cannot_hold_and_keeps_the_rest)
{
    calc_out_of_use46::expect_out_of_use_refused_or_held(korda_mt_t());
}

} // namespace
} // namespace device_test
} // namespace kmtt_test
