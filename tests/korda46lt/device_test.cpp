// The korda46lt device: the module's prototype and the controllers it claims, its modification,
// channel numbers, orders and phases, addresses on both sides of the firmware rule and documents.
#include "helpers.hpp"
#include "kit/calc_out_of_use46.hpp"

#include "kit/exchange_checks.hpp"
#include "model/channel.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace k46lt_test {
namespace device_test {

using test_doubles::error_of;
using test_doubles::operator+;
using test_doubles::phases;
using test_doubles::unit_phases;

// The fourth and second bytes of a modification image decide which module takes the controller.
// The prototypes of the loaded modules must agree on it, so the factory is filled from the build's
// binaries instead of making a korda46lt directly.
TEST(korda46lt_module, registers_and_each_controller_is_claimed_by_one_module)
{
    device::factory::init(ORDIK_BIN_DIR);
    auto d = device::factory::make(L"korda46lt");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->descr(), L"КОРДА-46.ЛТ");
    EXPECT_EQ(d->name(), L"КОРДА-46.ЛТ-22Ex");
    EXPECT_EQ(d->raw_mod(), (bytes{86, 1, 1, 67, 0, 60, 0, 0, 0, 0, 0}));
    EXPECT_EQ(d->params().avail_types(), 5u);
    EXPECT_TRUE(d->params().is_tcp_avail());

    // An image needs at least five bytes to be claimed: {86, 1, 1, 65, 0} belongs to korda46lt,
    // while the same image cut to four bytes belongs to nobody. With 1 in the second byte, 65 to
    // 67 in the fourth are accepted and 68 is not. A second byte of 3 or 2 goes to the sibling
    // modules.
    struct {
        bytes image;
        wchar_t const* module;
    } const cases[] = {
        {{86, 1, 1, 65, 0}, L"korda46lt"},
        {{86, 1, 1, 66, 0, 61}, L"korda46lt"},
        {{86, 1, 1, 67, 0, 60, 1, 0, 0, 0, 0}, L"korda46lt"},
        {{86, 1, 1, 68, 0}, nullptr},
        {{86, 1, 1, 65}, nullptr},
        {{86, 3, 1, 67, 0}, L"korda46vt"},
        {{86, 2, 1, 67, 0}, L"korda46t"},
    };
    // The names of the claiming prototypes are gathered in a list and not stopped at the first
    // hit, so a second module answering to the same image makes the list longer and the comparison
    // fails.
    for (auto const& c : cases) {
        std::vector<std::wstring> claims;
        for (auto const& p : device::factory::prototypes())
            if (p->is_same(c.image))
                claims.push_back(p->class_name());
        if (c.module)
            EXPECT_EQ(claims, std::vector<std::wstring>{c.module}) << int(c.image[1]) << " " << int(c.image[3]);
        else
            EXPECT_TRUE(claims.empty()) << int(c.image[1]) << " " << int(c.image[3]);
    }

    // A new document and a rich one open in a clone of the prototype, byte for byte.
    for (std::string const& text : {document(korda46lt()), document(rich_config())}) {
        // The text goes through a clone made by the loaded module, so this covers the module's own
        // load and save and not just those linked into the test.
        auto copy = d->clone();
        load_document(*copy, text);
        EXPECT_EQ(document(*copy), text);
    }
    // The device is released before the factory is shut down, so that it does not outlive the
    // factory that made it.
    d.reset();
    device::factory::done();
}

TEST(korda46lt, modification_designations_and_images)
{
    // Byte 4 is inverted against the flag: 0 stands for Ex and 1 for no Ex. Byte 5 is the board
    // number and byte 6 the discrete board. Board 60 shows as 22 and 61 as 23. Board 0 drops both
    // the number and the Ex suffix from the name, although byte 4 still carries the flag.
    struct {
        unsigned board;
        bool ex, discr;
        wchar_t const* name;
        bytes image;
    } const cases[] = {
        {60, true, false, L"КОРДА-46.ЛТ-22Ex", {86, 1, 1, 67, 0, 60, 0, 0, 0, 0, 0}},
        {60, false, false, L"КОРДА-46.ЛТ-22", {86, 1, 1, 67, 1, 60, 0, 0, 0, 0, 0}},
        {61, true, true, L"КОРДА-46.ЛТ-23Ex-Д", {86, 1, 1, 67, 0, 61, 1, 0, 0, 0, 0}},
        {61, false, true, L"КОРДА-46.ЛТ-23-Д", {86, 1, 1, 67, 1, 61, 1, 0, 0, 0, 0}},
        {0, true, false, L"КОРДА-46.ЛТ", {86, 1, 1, 67, 0, 0, 0, 0, 0, 0, 0}},
        {0, false, true, L"КОРДА-46.ЛТ-Д", {86, 1, 1, 67, 1, 0, 1, 0, 0, 0, 0}},
    };
    for (auto const& c : cases) {
        // Each row starts from the default modification and leaves its version alone, which is why
        // the fourth byte is 67, version 1.02, throughout the table.
        modif m = korda46lt().mod();
        m.set_int_inps(0, c.board);
        m.set_ex(c.ex);
        m.set_discr_inps(c.discr);
        EXPECT_EQ(m.str(), c.name);
        EXPECT_EQ(m.raw(), c.image) << c.board;
    }
    korda46lt const d;
    // These defaults carry weight further down: tests that change one field of a default
    // modification rely on it being 1.02, Ex and without a discrete board.
    EXPECT_EQ(d.mod().ver(), korda46lt_v1_2);
    EXPECT_TRUE(d.mod().is_ex());
    EXPECT_FALSE(d.mod().is_discr_inps());
    std::wstring const texts[] = {L"1.00", L"1.01", L"1.02"};
    modif::version const versions[] = {korda46lt_v1_0, korda46lt_v1_1, korda46lt_v1_2};
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_EQ(versions[i].str(), texts[i]);

    // Equality: the version, the board, the discrete board and the Ex flag.
    auto differs = [&](auto change) {
        // Both copies start equal and only one is changed, so an inequality can come only from the
        // field that the lambda touched. Each new value therefore has to differ from the default.
        modif a = d.mod(), b = a;
        change(b);
        return !(a == b);
    };
    EXPECT_TRUE(differs([](modif& m) { m.set_ver(korda46lt_v1_1); }));
    EXPECT_TRUE(differs([](modif& m) { m.set_int_inps(0, 61); }));
    EXPECT_TRUE(differs([](modif& m) { m.set_discr_inps(true); }));
    EXPECT_TRUE(differs([](modif& m) { m.set_ex(false); }));

    // The document keeps no external module: "ext_inp" is neither written nor read.
    s11n::storage node(nullptr, L"modif");
    d.mod().save(node);
    std::vector<std::wstring> keys;
    for (auto const& c : node)
        keys.push_back(c.name());
    // The list is compared as a whole, so the order of the entries is fixed along with their
    // names.
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"version", L"int_inps", L"is_ex", L"is_discr_inps"}));
    // The entry is planted by hand with a value, and the image after loading must still equal the
    // default one, so the load may neither fail on it nor take anything from it.
    node.put(L"ext_inp", std::wstring(L"44"));
    modif back = d.mod();
    EXPECT_NO_THROW(back.load(node));
    EXPECT_EQ(back.raw(), d.mod().raw());
    // A node without entries is refused with load_error instead of being read as a set of
    // defaults.
    s11n::storage empty(nullptr, L"modif");
    EXPECT_THROW(back.load(empty), unit::load_error);
}

TEST(korda46lt, modification_read_from_the_controller)
{
    // The version is taken from two bytes: the third is the major number and the fourth minus 65
    // the minor, so 1 and 68 give 1.03, and 2 and 65 give 2.00. A wrong first or second byte is a
    // wrong controller type. The image must have its full 11 bytes: with ten, otherwise valid, it
    // is refused as a bad modification.
    struct {
        bytes image;
        char const* error;
    } const cases[] = {
        {{86, 1, 1, 67, 0, 60, 0, 0, 0, 0, 0}, nullptr},
        {{86, 1, 1, 65, 1, 189, 1, 44, 6, 0, 0}, nullptr},
        {{86, 2, 1, 67, 0, 60, 0, 0, 0, 0, 0}, "Несоответствие типа контроллера"},
        {{87, 1, 1, 67, 0, 60, 0, 0, 0, 0, 0}, "Несоответствие типа контроллера"},
        {{86, 1, 1, 68, 0, 60, 0, 0, 0, 0, 0}, "Неподдерживаемая версия контроллера 1.03"},
        {{86, 1, 2, 65, 0, 60, 0, 0, 0, 0, 0}, "Неподдерживаемая версия контроллера 2.00"},
        {{86, 1, 1, 67, 0, 62, 0, 0, 0, 0, 0}, "Неподдерживаемая плата"},
        {{86, 1, 1, 67, 0, 63, 0, 0, 0, 0, 0}, "Неподдерживаемая плата"},
        {{86, 1, 1, 67, 0, 60, 0, 0, 0, 0}, "Недопустимая модификация"},
        {{86, 1, 1, 67}, "Недопустимая модификация"},
    };
    for (auto const& c : cases) {
        sim::memory_controller ctl(c.image);
        modif m = korda46lt().mod();
        std::string const e = error_of([&] { m.read(ctl); });
        if (!c.error) {
            // The second row has board byte 189, which is 128 + 61, so 61 is expected. The fourth
            // byte tells the two accepted rows apart here: 67 is the row with board 60.
            EXPECT_EQ(e, "no error");
            // Only the low 7 bits of the board count; bytes 7-10 are not the controller's to say.
            EXPECT_EQ(m.int_inps(0), c.image[3] == 67 ? 60u : 61u);
            EXPECT_EQ(m.is_ex(), c.image[4] == 0);
            EXPECT_EQ(m.is_discr_inps(), c.image[6] != 0);
            // The second accepted image holds 44 at this place, and the modification must still
            // give 0 when it is turned back into bytes.
            EXPECT_EQ(m.raw()[7], 0);
        } else {
            EXPECT_NE(e.find(c.error), std::string::npos) << e;
        }
    }
}

TEST(korda46lt, channel_numbers)
{
    // The rich configuration has the eight-input board and the discrete board, so the inputs of
    // both exist. On a device with a smaller modification some of these numbers would have no
    // channel behind them.
    korda46lt d = rich_config();
    // The numbers form one line of ranges: inputs 0-17, a gap 18-29, calculated 30-33, external
    // 34-37, outputs 38-45, network 46-173 and algorithms 174-213. Network parameter n is number
    // 45 + n, so 128 gives 173. Numbers in the gap still have a text, but no channel exists there,
    // and past either end the text is "нет".
    struct {
        int id;
        wchar_t const* global;
        bool exists;
    } const cases[] = {
        {0, L"Вход I01", true},
        {7, L"Вход I08", true},
        {8, L"Вход Ф01", true},
        {10, L"Вход Д01", true},
        {17, L"Вход Д08", true},
        {18, L"01", false},
        {29, L"00", false},
        {30, L"Расчетный канал Р1", true},
        {33, L"Расчетный канал Р4", true},
        {34, L"Внешний канал В01", true},
        {37, L"Внешний канал В04", true},
        {38, L"Выход W01", true},
        {45, L"Выход W08", true},
        {46, L"Сетевой 1", true},
        {173, L"Сетевой 128", true},
        {174, L"Алг 1", true},
        {213, L"Алг РЕЗ", true},
        {214, L"нет", false},
        {-1, L"нет", false},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(channel(c.id).global_name(), c.global) << c.id;
        EXPECT_EQ(channel(c.id).is_exists(d), c.exists) << c.id;
    }
    // The number is the start of the input module plus the place in it: module 1 starts at 8, so
    // (1, 1) is 9, and module 2 at 10, so (2, 7) is 17. A module that does not exist gives 0,
    // which is also the number of input I01, so the result alone does not tell the two apart.
    EXPECT_EQ(channel::as_inp(0, 3).number(), 3);
    EXPECT_EQ(channel::as_inp(1, 1).number(), 9);
    EXPECT_EQ(channel::as_inp(2, 7).number(), 17);
    EXPECT_EQ(channel::as_inp(3, 0).number(), 0) << "no external module";
    EXPECT_EQ(channel(d.calcs()[3]).number(), 33);
    EXPECT_EQ(channel(d.exts()[3]).number(), 37);
    EXPECT_EQ(channel(d.outs()[7]).number(), 45);
    // The lookups return the device's own unit, compared here by address, and null once the number
    // leaves the range of that kind: 33 is the last calculated channel and 34 already an external
    // one.
    EXPECT_EQ(channel(33).calc(d), &d.calcs()[3]);
    EXPECT_EQ(channel(34).calc(d), nullptr);
    EXPECT_EQ(channel(37).extrn(d), &d.exts()[3]);
    EXPECT_EQ(channel(38).out(d), &d.outs()[0]);
    EXPECT_EQ(channel(46).out(d), nullptr);
    EXPECT_TRUE(channel(45).is_out());
    EXPECT_TRUE(channel(46).is_net());
    EXPECT_TRUE(channel(174).is_alg());
    EXPECT_FALSE(channel(214).is_alg());
    EXPECT_EQ(channel(120).cycl(d), nullptr) << "no stages";
    // 120 - 45 = 75 for the network parameter, and 175 - 173 = 2 for the algorithm on the next
    // line.
    EXPECT_EQ(channel(120).name(d), L"Сетевой 75");
    EXPECT_EQ(channel(175).name(d), L"Алг 2");
    EXPECT_TRUE(channel(40).is_dsc(d));
    EXPECT_FALSE(channel(30).is_dsc(d));
    EXPECT_TRUE(channel(10).is_dsc(d));
    // Channels 38 and 39 are W01 and W02: the answer comes from the state of that output in the
    // configuration and not from the number alone.
    EXPECT_TRUE(channel(38).is_enabled(d));
    EXPECT_FALSE(channel(39).is_enabled(d));
}

TEST(korda46lt, orders_and_phases_without_commands_or_cyclogram)
{
    korda46lt d = rich_config();
    memory_controller ctl;
    // The controller must report the modification of the document, because a write compares the
    // two first and stops when they differ.
    ctl.mod = d.mod().raw();
    recording_hook h;
    ctl.set_hook(&h);
    // Writing and reading go through the units in this order. Verification has an order of its
    // own, with the calculated and external channels before the outputs, so it gets a separate
    // list below.
    std::vector<std::wstring> const units{L"Модификация",     L"Общие настройки",  L"Входные модули",
                                          L"Выходные каналы", L"Расчетные каналы", L"Внешние каналы",
                                          L"Тренды",          L"Группы трендов",   L"Мнемосхемы"};
    d.write(ctl);
    // The write reads the controller's modification first, which shows as one more phase before
    // the units. A single log entry may therefore stand ahead of programming mode.
    EXPECT_EQ(ctl.log[1], "prog on") << "no cyclogram is read before the write";
    EXPECT_EQ(phases(h), (std::vector<std::wstring>{L"phase Загрузка - КОРДА-46.ЛТ-23-Д", L"phases 15",
                                                    L"phase Чтение - Модификация"}
                          + unit_phases(L"Загрузка", units)));
    // The log is emptied between the exchanges, as each comparison takes the whole list of phases
    // recorded so far.
    h.log.clear();
    korda46lt back;
    back.read(ctl);
    // The title names the 22Ex although the controller holds a 23-Д: the phase is announced while
    // the device still has its default modification, before the controller's own has been taken
    // over.
    EXPECT_EQ(phases(h), (std::vector<std::wstring>{L"phase Чтение - КОРДА-46.ЛТ-22Ex", L"phases 13"}
                          + unit_phases(L"Чтение", units)));
    EXPECT_TRUE(same_config(d, back));
    h.log.clear();
    d.verify(ctl);
    // 23 and the three input modules that hold inputs.
    EXPECT_EQ(phases(h), (std::vector<std::wstring>{L"phase Верификация - КОРДА-46.ЛТ-23-Д", L"phases 26"}
                          + unit_phases(L"Верификация", {L"Модификация", L"Общие настройки", L"Входные модули",
                                                         L"Расчетные каналы", L"Внешние каналы", L"Выходные каналы",
                                                         L"Тренды", L"Группы трендов", L"Мнемосхемы"})));
}

TEST(korda46lt, a_controller_of_another_modification_stops_the_write_before_programming_mode)
{
    // Each row moves one field of the controller's modification away from the document's default.
    // The internal board and the discrete board share one message; the Ex flag and the version
    // have their own.
    struct {
        void (*change)(modif&);
        char const* error;
    } const cases[] = {
        {[](modif& m) { m.set_int_inps(0, 61); }, "Конфигурация собственных входных плат не совпадает"},
        {[](modif& m) { m.set_discr_inps(true); }, "Конфигурация собственных входных плат не совпадает"},
        {[](modif& m) { m.set_ex(false); }, "Конфигурация искробезопасности плат не совпадает"},
        {[](modif& m) { m.set_ver(korda46lt_v1_1); }, "Версия ПО не совпадает"},
    };
    for (auto const& c : cases) {
        korda46lt d;
        modif m = d.mod();
        c.change(m);
        memory_controller ctl;
        ctl.mod = m.raw();
        std::string const e = error_of([&] { d.write(ctl); });
        EXPECT_NE(e.find(c.error), std::string::npos) << e;
        // Memory writes are logged as lines that begin with "write", and rfind with position 0
        // tests just that beginning. Other entries, such as the read of the modification, are
        // allowed.
        EXPECT_TRUE(std::none_of(ctl.log.begin(), ctl.log.end(), [](std::string const& l) {
            return l.rfind("write", 0) == 0;
        })) << c.error;
    }
}

TEST(korda46lt, records_on_both_sides_of_the_firmware_rule)
{
    // Address up to and above 1.01, and the bytes of the block.
    struct {
        unsigned old_addr, new_addr, size;
    } const blocks[] = {
        {76, 92, 704},      // internal board
        {1484, 1500, 92},   // buttons
        {1576, 1592, 368},  // discrete inputs
        {1944, 1960, 2528}, // outputs
        {4472, 4488, 28},   // the first trend
        {4792, 4808, 2304}, // calculated channels
        {7096, 7112, 104},  // trend groups
        {7200, 7216, 384},  // external channels
        {46856, 46872, 2},  // the modification's trailer
    };
    for (auto const& ver : {korda46lt_v1_0, korda46lt_v1_1, korda46lt_v1_2}) {
        bool const newer = ver == korda46lt_v1_2;
        korda46lt d = rich_config(ver);
        // A new controller for each version keeps records written in the other layout from being
        // found by the read below.
        memory_controller ctl;
        ctl.mod = d.mod().raw();
        d.write(ctl);
        for (auto const& b : blocks) {
            std::string const line =
                "write " + std::to_string(newer ? b.new_addr : b.old_addr) + " " + std::to_string(b.size);
            EXPECT_NE(std::find(ctl.log.begin(), ctl.log.end(), line), ctl.log.end()) << ver.str() << " " << line;
        }
        std::string const general = "write 8 " + std::to_string(newer ? 72 : 56);
        EXPECT_NE(std::find(ctl.log.begin(), ctl.log.end(), general), ctl.log.end()) << ver.str();
        // Trends lie 40 bytes apart but only 28 bytes of each are written, so the eighth goes to
        // 4488 + 280 = 4768 on the newer firmware.
        std::string const trend8 = "write " + std::to_string((newer ? 4488 : 4472) + 7 * 40) + " 28";
        EXPECT_NE(std::find(ctl.log.begin(), ctl.log.end(), trend8), ctl.log.end()) << ver.str();

        // The reading device starts out as 1.02 and has to take the version from the controller
        // before it picks addresses. Otherwise it would look for the records of the older firmware
        // 16 bytes too far.
        korda46lt back;
        back.read(ctl);
        EXPECT_TRUE(same_config(d, back)) << ver.str();
        EXPECT_NO_THROW(d.verify(ctl)) << ver.str();

        // Passwords: 64 up to 1.01, 80 above.
        ctl.log.clear();
        device::passwords pw(3);
        d.write_passwords(ctl, pw);
        std::string const pass = "write " + std::to_string(newer ? 80 : 64) + " 12";
        EXPECT_NE(std::find(ctl.log.begin(), ctl.log.end(), pass), ctl.log.end()) << ver.str();
    }
}

TEST(korda46lt, verify_compares_every_output_also_one_disabled_on_both_sides)
{
    // Output 3 is disabled in the document; the controller's copy differs in one byte of its record.
    struct {
        // Offsets within an output's record, chosen in three different fields so that a comparison
        // limited to one of them would be caught.
        unsigned byte;
        char const* what;
    } const cases[] = {{0, "name"}, {23, "on text"}, {35, "formula"}};
    for (auto const& c : cases) {
        korda46lt d = rich_config();
        // The case depends on this output being disabled. If the rich configuration ever enables
        // it, the test stops here instead of passing for another reason.
        ASSERT_FALSE(d.outs()[3].is_enabled());
        memory_controller ctl;
        ctl.mod = d.mod().raw();
        d.write(ctl);
        // The untouched copy must verify first, which ties the error below to the one changed
        // byte.
        EXPECT_NO_THROW(d.verify(ctl)) << c.what;
        // Outputs start at 1960 on 1.02 and take 316 bytes each, so the record of W04 begins at
        // 1960 + 948 = 2908. The exclusive or changes the byte whatever it held before.
        ctl.mem[1960 + 3 * 316 + c.byte] ^= 0x41;
        EXPECT_EQ(error_of([&] { d.verify(ctl); }), "Выходные каналы: ошибка верификации. Выход W04 не совпадает")
            << c.what;
    }
}

TEST(korda46lt, documents_round_trip_without_commands_or_cyclogram)
{
    // The reopened device starts as a default one, so the version and boards have to come from the
    // document. Comparing the second text with the first also catches a value that is equal in
    // memory but saved in another form.
    for (korda46lt const& src : {korda46lt(), rich_config(), rich_config(korda46lt_v1_1)}) {
        std::string const first = document(src);
        korda46lt back;
        load_document(back, first);
        EXPECT_TRUE(same_config(src, back));
        EXPECT_EQ(document(back), first);
    }
    // This tree is used to the end of the test: its entries are listed, the children counted, and
    // foreign units are then added before it is loaded.
    s11n::storage root(nullptr, L"ordik");
    korda46lt().save(root);
    std::vector<std::wstring> keys;
    for (auto const& c : root)
        keys.push_back(c.name());
    EXPECT_EQ(keys,
              (std::vector<std::wstring>{L"device", L"params", L"fileversion", L"modif", L"general", L"inputs",
                                         L"outputs", L"calcs", L"extern_chans", L"trends", L"trend_groups", L"mschs"}));
    EXPECT_NE(document(korda46lt()).find("device=\"korda46lt\""), std::string::npos);
    // The controller's channels only.
    auto children = [&](wchar_t const* unit) {
        unsigned n = 0;
        for (auto const& c : root.get_child(unit)) {
            (void)c;
            ++n;
        }
        return n;
    };
    EXPECT_EQ(children(L"outputs"), 8u);
    EXPECT_EQ(children(L"calcs"), 4u);
    EXPECT_EQ(children(L"extern_chans"), 4u);
    // One child for each input module, also for the discrete board that the default modification
    // does not have.
    EXPECT_EQ(children(L"inputs"), 3u);

    // Children of the larger controllers are not read.
    root.put_child(L"commands").put(L"broken", std::wstring(L"x"));
    root.put_child(L"cycle").put(L"broken", std::wstring(L"x"));
    root.put_child(L"regulators").put(L"broken", std::wstring(L"x"));
    korda46lt back;
    EXPECT_NO_THROW(back.load(root));
}

TEST(korda46lt, a_voltage_input_keeps_its_square_root_scale_in_documents_and_verification)
{
    // Record byte 83 bit 0 of internal input 2.
    unsigned const flag = 92 + 2 * 88 + 83;
    korda46lt d = rich_config();
    // The reference points into the device, so the setters below change the configuration that is
    // written. The slot must hold an analog input for the cast to succeed.
    auto& v = *dynamic_cast<analog_input*>(d.inps()[0][2]);
    v.set_type(analog_input_definition::vlt);
    v.set_enabled(true);
    v.set_square(true);
    memory_controller ctl;
    ctl.mod = d.mod().raw();
    d.write(ctl);
    ASSERT_EQ(ctl.mem[flag] & 1, 1);

    // Saved, reopened and written again: the controller keeps the flag.
    korda46lt back;
    load_document(back, document(d));
    EXPECT_TRUE(dynamic_cast<analog_input const*>(back.inps()[0][2])->is_square());
    EXPECT_TRUE(same_config(d, back));
    // The same controller is written over, so a flag lost in the document would now be cleared in
    // its memory.
    back.write(ctl);
    EXPECT_EQ(ctl.mem[flag] & 1, 1);
    EXPECT_NO_THROW(d.verify(ctl));

    // A controller without it differs.
    ctl.mem[flag] &= 0xFE;
    EXPECT_EQ(error_of([&] { d.verify(ctl); }), "Входные каналы: ошибка верификации. Вход I03 не совпадает");
}

TEST(korda46lt, input_modules_of_the_modification)
{
    // This configuration has board 61 and the discrete board, hence 8 and 8 inputs, with 2 more in
    // the module between them.
    korda46lt d = rich_config();
    ASSERT_EQ(d.inps().size(), 3u);
    EXPECT_EQ(d.inps()[0].size(), 8u);
    EXPECT_EQ(d.inps()[1].size(), 2u);
    EXPECT_EQ(d.inps()[2].size(), 8u);
    // The address is kept to see whether a change of modification rebuilds the module. It may be
    // compared only while the internal board stays the same, so the change of board comes last.
    input const* first = d.inps()[0][0];
    modif m = d.mod();
    m.set_discr_inps(false);
    d.set_mod(m);
    EXPECT_EQ(d.inps()[2].size(), 0u);
    EXPECT_EQ(d.inps()[0][0], first) << "the internal board is kept";
    // Board 60 has four inputs where 61 has eight, so here the module does change its size.
    m.set_int_inps(0, 60);
    d.set_mod(m);
    EXPECT_EQ(d.inps()[0].size(), 4u);
}

TEST(korda46lt, metrology_text)
{
    korda46lt d;
    memory_controller ctl;
    // The version in this text is not that of the firmware: the device is a 1.02 and the text says
    // 1.01. Tabs and line breaks are part of the expected result.
    EXPECT_EQ(d.metro_po(ctl), L"Название подпрограммы:\tmeasurement\nВерсия ПО:\t\t1.01\nCRC32:\t\t\t7E6AC971");
    modif m = d.mod();
    // The text is given only for a controller that matches the document, so another board raises
    // the same error as a write does.
    m.set_int_inps(0, 61);
    ctl.mod = m.raw();
    std::string const e = error_of([&] { d.metro_po(ctl); });
    EXPECT_NE(e.find("Конфигурация собственных входных плат не совпадает"), std::string::npos) << e;
}

} // namespace device_test
} // namespace k46lt_test

namespace k46lt_test {
namespace device_test {
namespace {

TEST(korda46lt_calcs, a_channel_out_of_use_is_refused_what_its_record_cannot_hold_and_keeps_the_rest)
{
    calc_out_of_use46::expect_out_of_use_refused_or_held(korda46lt());
}

} // namespace
} // namespace device_test
} // namespace k46lt_test
