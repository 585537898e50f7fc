// The korda_mt_lt device: the module's prototype and the controllers it claims, its modification,
// channel numbers, orders and phases, addresses on both sides of the firmware rule and documents.
#include "helpers.hpp"
#include "kit/calc_out_of_use46.hpp"

#include "kit/exchange_checks.hpp"
#include "model/channel.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace kmtlt_test {
namespace device_test {

using test_doubles::error_of;
using test_doubles::operator+;
using test_doubles::phases;
using test_doubles::unit_phases;

namespace {

// Looks for one exact log line, so address and size must both match a single transfer: wrote(ctl,
// 92, 704) searches for "write 92 704". The same bytes sent in two pieces would not be found.
bool wrote(sim::memory_controller const& ctl, unsigned addr, unsigned size)
{
    std::string const line = "write " + std::to_string(addr) + " " + std::to_string(size);
    return std::find(ctl.log.begin(), ctl.log.end(), line) != ctl.log.end();
}

} // namespace

TEST(korda_mt_lt_module, registers_and_each_controller_is_claimed_by_one_module)
{
    // The factory has to be initialised before make() and prototypes() are used, and done() closes
    // it at the end of the test.
    device::factory::init(ORDIK_BIN_DIR);
    auto d = device::factory::make(L"korda_mt_lt");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->descr(), L"КОРДА-МТ.ЛТ");
    EXPECT_EQ(d->name(), L"КОРДА-МТ.ЛТ");
    // Byte 3 carries the minor version, 66 for 1.01 and 65 for 1.00, and byte 5 the input board.
    EXPECT_EQ(d->raw_mod(), (bytes{118, 1, 1, 66, 0, 0x42, 0, 0, 0, 0, 0}));
    EXPECT_EQ(d->params().avail_types(), 5u);
    EXPECT_TRUE(d->params().is_tcp_avail());
    EXPECT_TRUE(d->has_time());
    EXPECT_TRUE(d->has_metro_po());
    EXPECT_EQ(d->pass_count(), 3u);
    EXPECT_EQ(d->pass_size(), 8u);

    // Claiming needs five bytes and ignores the board: the same four bytes without the fifth find
    // no module. A changed second byte hands the image to korda_mt_t, a changed first byte to
    // korda46lt, and minor version 67 belongs to no module.
    struct {
        bytes image;
        wchar_t const* module;
    } const cases[] = {
        {{118, 1, 1, 65, 0}, L"korda_mt_lt"},
        {{118, 1, 1, 66, 0, 0x42}, L"korda_mt_lt"},
        {{118, 1, 1, 66, 0, 0, 0, 0, 0, 0, 0}, L"korda_mt_lt"},
        {{118, 1, 1, 67, 0}, nullptr},
        {{118, 1, 2, 65, 0}, nullptr},
        {{118, 1, 1, 65}, nullptr},
        {{118, 2, 1, 66, 0}, L"korda_mt_t"},
        {{86, 1, 1, 66, 0}, L"korda46lt"},
    };
    for (auto const& c : cases) {
        // The names are collected over the whole list of prototypes, so a second module that also
        // claims the image fails the test, and a null module means that no prototype at all may
        // claim it.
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
    for (std::string const& text :
         {document(korda_mt_lt()), document(rich_config()), document(rich_config(korda_mt_lt_v1_0))}) {
        // The document is loaded into a clone, which leaves the prototype unchanged for the next
        // text.
        auto copy = d->clone();
        load_document(*copy, text);
        EXPECT_EQ(document(*copy), text);
    }
    // The device came from the factory, so it is released before the factory is closed; keep this
    // order.
    d.reset();
    device::factory::done();
}

TEST(korda_mt_lt, modification_defaults_designation_and_image)
{
    korda_mt_lt const d;
    EXPECT_EQ(d.mod().ver(), korda_mt_lt_v1_1);
    EXPECT_EQ(d.mod().ver().str(), L"1.01");
    EXPECT_EQ(korda_mt_lt_v1_0.str(), L"1.00");
    EXPECT_EQ(d.mod().int_inps(0), 0x42u);
    struct {
        unsigned board;
        bytes image;
    } const cases[] = {
        {0x42, {118, 1, 1, 66, 0, 0x42, 0, 0, 0, 0, 0}},
        {0, {118, 1, 1, 66, 0, 0, 0, 0, 0, 0, 0}},
    };
    // The board changes the image but not the designation: 0x42 and 0 differ in byte 5 alone.
    for (auto const& c : cases) {
        modif m = d.mod();
        m.set_int_inps(0, c.board);
        EXPECT_EQ(m.str(), L"КОРДА-МТ.ЛТ") << "no suffix by board";
        EXPECT_EQ(m.raw(), c.image) << c.board;
        // For board 0 this demands that the modifications differ. For 0x42 the second half is
        // false, so the line passes whatever the comparison says.
        EXPECT_FALSE(m == d.mod() && c.board != 0x42);
    }
    modif other = d.mod();
    // Here the board stays the same, so a difference can come from the version alone.
    other.set_ver(korda_mt_lt_v1_0);
    EXPECT_FALSE(other == d.mod());

    // The document keeps the version and the board only.
    s11n::storage node(nullptr, L"modif");
    d.mod().save(node);
    std::vector<std::wstring> keys;
    for (auto const& c : node)
        keys.push_back(c.name());
    // The comparison covers the order of the keys as well as their presence.
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"version", L"int_inps"}));
}

TEST(korda_mt_lt, modification_read_from_the_controller)
{
    // The good images include one with the top bit of the board byte set: 0xC2 is read as 0x42. Of
    // the bad ones, the image of ten bytes is one short of the full eleven and is refused as
    // invalid, although its type, version and board are all acceptable.
    struct {
        bytes image;
        char const* error;
    } const cases[] = {
        {{118, 1, 1, 66, 0, 0x42, 0, 0, 0, 0, 0}, nullptr},
        {{118, 1, 1, 65, 0, 0xC2, 0, 0, 0, 0, 0}, nullptr},
        {{118, 1, 1, 66, 0, 0, 0, 0, 0, 0, 0}, nullptr},
        {{118, 2, 1, 66, 0, 0x42, 0, 0, 0, 0, 0}, "Несоответствие типа контроллера"},
        {{118, 1, 1, 67, 0, 0x42, 0, 0, 0, 0, 0}, "Неподдерживаемая версия контроллера 1.02"},
        {{118, 1, 1, 66, 0, 65, 0, 0, 0, 0, 0}, "Неподдерживаемая плата"},
        {{118, 1, 1, 66, 0, 60, 0, 0, 0, 0, 0}, "Неподдерживаемая плата"},
        {{118, 1, 1, 66, 0, 0x42, 0, 0, 0, 0}, "Недопустимая модификация"},
        {{118, 1, 1, 66}, "Недопустимая модификация"},
    };
    for (auto const& c : cases) {
        sim::memory_controller ctl(c.image);
        modif m = korda_mt_lt().mod();
        // error_of gives "no error" when nothing is thrown, which the first branch relies on.
        std::string const e = error_of([&] { m.read(ctl); });
        if (!c.error) {
            EXPECT_EQ(e, "no error");
            // The mask drops the top bit as the read does: 0xC2 & 0x7F is 0x42.
            EXPECT_EQ(m.int_inps(0), c.image[5] & 0x7Fu);
            EXPECT_EQ(m.ver().minor, c.image[3]);
        } else {
            // The expected text need only occur somewhere in the message, so wording around it may
            // change without failing the test.
            EXPECT_NE(e.find(c.error), std::string::npos) << e;
        }
    }
}

TEST(korda_mt_lt, channel_numbers)
{
    korda_mt_lt d = rich_config();
    // Numbers run in blocks: inputs from 0, Ф inputs at 8 and 9, calculated channels at 30-33,
    // external ones at 34-37, outputs at 38-45, network channels at 46-173 and algorithm blocks
    // from 174. The cases take the edges of the blocks, for example 46 + 127 = 173 for the last
    // network channel.
    struct {
        int id;
        wchar_t const* global;
        bool exists;
    } const cases[] = {
        {0, L"Вход I01", true},
        {3, L"Вход I04", true},
        {4, L"Вход I05", false},
        {7, L"Вход I08", false},
        {8, L"Вход Ф01", true},
        {9, L"Вход Ф02", true},
        {10, L"00", false},
        {17, L"00", false},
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
        // The name comes from the number alone, while existence is asked of a device: 4 is named
        // "Вход I05" although this configuration has no such input.
        EXPECT_EQ(channel(c.id).global_name(), c.global) << c.id;
        EXPECT_EQ(channel(c.id).is_exists(d), c.exists) << c.id;
    }
    EXPECT_EQ(channel::as_inp(0, 3).number(), 3);
    // The second board starts at 8, so its index 1 is number 9.
    EXPECT_EQ(channel::as_inp(1, 1).number(), 9);
    EXPECT_EQ(channel::as_inp(2, 1).number(), 0) << "no discrete board";
    EXPECT_EQ(channel(d.calcs()[3]).number(), 33);
    EXPECT_EQ(channel(d.exts()[3]).number(), 37);
    EXPECT_EQ(channel(d.outs()[7]).number(), 45);
    // This is the way back from number to object: 38 is the first output, and the result points
    // into d itself.
    EXPECT_EQ(channel(38).out(d), &d.outs()[0]);
    EXPECT_TRUE(channel(9).is_dsc(d));
    EXPECT_FALSE(channel(0).is_dsc(d));
    EXPECT_TRUE(channel(40).is_dsc(d));
    EXPECT_EQ(channel(0).scaled(d), d.inps()[0][0]);

    // A reference to a missing input or to an algorithm block beyond the output's.
    unit::validator v(d);
    using R = unit::validator::record;
    // The check returns false and also adds a record to v, built from the given prefix and the
    // channel's name. A warning is asked for on purpose, to show that it does not soften a missing
    // channel.
    EXPECT_FALSE(channel(10).check(d.calcs()[0], v, 11, L"Формула: ", R::warning, 0));
    ASSERT_GE(v.size(), 1u);
    EXPECT_EQ(v.begin()->descr(), L"Формула: 00 не существует");
    EXPECT_EQ(v.begin()->type(), R::error) << "a missing channel is an error whatever the type asked";
}

TEST(korda_mt_lt, orders_and_phases)
{
    korda_mt_lt d = rich_config();
    memory_controller ctl;
    recording_hook h;
    ctl.set_hook(&h);
    // This is the order of writing and reading. The verify goes through the same units but takes
    // the outputs after the calculated and external channels, so it has its own list below.
    std::vector<std::wstring> const units{L"Модификация",     L"Общие настройки",  L"Входные модули",
                                          L"Выходные каналы", L"Расчетные каналы", L"Внешние каналы",
                                          L"Тренды",          L"Группы трендов",   L"Мнемосхемы"};
    d.write(ctl);
    // Index 1 allows exactly one entry before programming mode is switched on.
    EXPECT_EQ(ctl.log[1], "prog on") << "no cyclogram is read before the write";
    EXPECT_EQ(phases(h),
              (std::vector<std::wstring>{L"phase Загрузка - КОРДА-МТ.ЛТ", L"phases 14", L"phase Чтение - Модификация"}
               + unit_phases(L"Загрузка", units)));
    // The hook keeps adding to its log, so it is cleared between operations; otherwise the phases
    // of the write would be compared as part of the read.
    h.log.clear();
    korda_mt_lt back;
    back.read(ctl);
    EXPECT_EQ(phases(h),
              (std::vector<std::wstring>{L"phase Чтение - КОРДА-МТ.ЛТ", L"phases 12"} + unit_phases(L"Чтение", units)));
    EXPECT_TRUE(same_config(d, back));
    h.log.clear();
    d.verify(ctl);
    // 22 and the two input boards that hold inputs.
    EXPECT_EQ(phases(h), (std::vector<std::wstring>{L"phase Верификация - КОРДА-МТ.ЛТ", L"phases 24"}
                          + unit_phases(L"Верификация", {L"Модификация", L"Общие настройки", L"Входные модули",
                                                         L"Расчетные каналы", L"Внешние каналы", L"Выходные каналы",
                                                         L"Тренды", L"Группы трендов", L"Мнемосхемы"})));
}

TEST(korda_mt_lt, a_controller_of_another_modification_stops_the_write_before_programming_mode)
{
    struct {
        void (*change)(modif&);
        char const* error;
    } const cases[] = {
        {[](modif& m) { m.set_int_inps(0, 0); }, "Конфигурация собственных входных плат не совпадает"},
        {[](modif& m) { m.set_ver(korda_mt_lt_v1_0); }, "Версия ПО не совпадает"},
    };
    for (auto const& c : cases) {
        korda_mt_lt d;
        modif m = d.mod();
        c.change(m);
        memory_controller ctl;
        // The changed modification goes to the controller alone. The document keeps the default
        // one, so the two differ in a single property and the message can name it.
        ctl.mod = m.raw();
        std::string const e = error_of([&] { d.write(ctl); });
        EXPECT_NE(e.find(c.error), std::string::npos) << e;
        // rfind with position 0 is a prefix test, so a write of any address and size counts.
        // Together with "prog on" this shows that the controller was left untouched.
        EXPECT_TRUE(std::none_of(ctl.log.begin(), ctl.log.end(), [](std::string const& l) {
            return l.rfind("write", 0) == 0 || l == "prog on";
        })) << c.error;

        // The same controller refuses the verify and the passwords.
        std::string const v = error_of([&] { d.verify(ctl); });
        EXPECT_NE(v.find("Несоответствие модификации"), std::string::npos) << v;
        device::passwords pw(3);
        std::string const p = error_of([&] { d.read_passwords(ctl, pw); });
        EXPECT_NE(p.find("Несоответствие модификации"), std::string::npos) << p;
    }
}

TEST(korda_mt_lt, records_on_both_sides_of_the_firmware_rule)
{
    // Address at 1.00 and at 1.01, and the bytes of the block.
    struct {
        // The shift of 16 comes from the general block, which starts at 8 and grows from 56 to 72
        // bytes. The passwords follow at 64 or 80, and after their 12 bytes the internal board
        // starts at 76 or 92. The later blocks keep the same distance.
        unsigned old_addr, new_addr, size;
    } const blocks[] = {
        {76, 92, 704},          // internal board
        {1484, 1500, 92},       // buttons
        {1944, 1960, 2528},     // outputs
        {4472, 4488, 28},       // the first trend
        {4792, 4808, 2304},     // calculated channels
        {7096, 7112, 104},      // trend groups
        {7200, 7216, 384},      // external channels
        {7584, 7600, 2 * 9818}, // schemes
        {46856, 46872, 2},      // the modification's trailer
        {8, 8, 0},              // the general block: 56 and 72 bytes
        {64, 80, 12},           // passwords, packed
    };
    for (auto const& ver : {korda_mt_lt_v1_0, korda_mt_lt_v1_1}) {
        bool const newer = ver == korda_mt_lt_v1_1;
        korda_mt_lt d = rich_config(ver);
        memory_controller ctl;
        // The controller must report the document's version, or the write would be refused before
        // any block is sent.
        ctl.mod = d.mod().raw();
        d.write(ctl);
        device::passwords pw(3);
        for (auto& p : pw)
            p.fill(L'1');
        d.write_passwords(ctl, pw);
        for (auto const& b : blocks) {
            // A size of 0 in the table marks the general block, the one entry whose size depends
            // on the firmware.
            unsigned const size = b.size ? b.size : newer ? 72 : 56;
            EXPECT_TRUE(wrote(ctl, newer ? b.new_addr : b.old_addr, size)) << ver.str() << " " << b.new_addr;
        }
        EXPECT_TRUE(wrote(ctl, 0, 6)) << "the modification's bytes 5-10";
        EXPECT_FALSE(wrote(ctl, 124504, 12)) << "no analog-output record";

        korda_mt_lt back;
        back.read(ctl);
        EXPECT_TRUE(same_config(d, back)) << ver.str();
        EXPECT_NO_THROW(d.verify(ctl)) << ver.str();
        device::passwords read(3);
        // The buffers start with blanks, so they can equal the written passwords of ones only if
        // the read fills them.
        for (auto& p : read)
            p.fill(L' ');
        d.read_passwords(ctl, read);
        EXPECT_EQ(read, pw) << ver.str();
    }
}

TEST(korda_mt_lt, verify_compares_every_output_also_one_disabled_on_both_sides)
{
    // Output 3 is disabled in the document; the controller's copy differs in one byte of its record.
    struct {
        modif::version ver;
        unsigned block, byte;
    } const cases[] = {{korda_mt_lt_v1_0, 1944, 0}, {korda_mt_lt_v1_1, 1960, 29}, {korda_mt_lt_v1_1, 1960, 36}};
    for (auto const& c : cases) {
        korda_mt_lt d = rich_config(c.ver);
        ASSERT_FALSE(d.outs()[3].is_enabled());
        memory_controller ctl;
        ctl.mod = d.mod().raw();
        d.write(ctl);
        // A clean verify first proves that the failure below comes from the changed byte.
        EXPECT_NO_THROW(d.verify(ctl)) << c.byte;
        // An output's record takes 316 bytes, so index 3 starts 948 past the block: for 1.01 and
        // byte 29 the address is 1960 + 948 + 29 = 2937. XOR with a nonzero value changes the byte
        // whatever it held.
        ctl.mem[c.block + 3 * 316 + c.byte] ^= 0x41;
        EXPECT_EQ(error_of([&] { d.verify(ctl); }), "Выходные каналы: ошибка верификации. Выход W04 не совпадает")
            << c.byte;
    }
}

TEST(korda_mt_lt, documents_round_trip_without_commands_or_cyclogram)
{
    for (korda_mt_lt const& src : {korda_mt_lt(), rich_config(), rich_config(korda_mt_lt_v1_0)}) {
        std::string const first = document(src);
        korda_mt_lt back;
        load_document(back, first);
        EXPECT_TRUE(same_config(src, back));
        // The text is compared besides the configuration, which also catches a difference that
        // same_config does not look at.
        EXPECT_EQ(document(back), first);
    }
    s11n::storage root(nullptr, L"ordik");
    korda_mt_lt().save(root);
    std::vector<std::wstring> keys;
    for (auto const& c : root)
        keys.push_back(c.name());
    EXPECT_EQ(keys,
              (std::vector<std::wstring>{L"device", L"params", L"fileversion", L"modif", L"general", L"inputs",
                                         L"outputs", L"calcs", L"extern_chans", L"trends", L"trend_groups", L"mschs"}));
    EXPECT_NE(document(korda_mt_lt()).find("device=\"korda_mt_lt\""), std::string::npos);
    // Counts the direct children of a unit's node in root, which holds the saved default document.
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
    EXPECT_EQ(children(L"inputs"), 2u);
    EXPECT_EQ(children(L"trends"), 8u);

    // A document without trends keeps the 8 default ones; children of larger controllers are not read.
    korda_mt_lt rich = rich_config();
    std::string const whole = document(rich);
    std::size_t const from = whole.find("<trends>"), to = whole.find("</trends>");
    // Both tags have to be found, because the positions are used to cut the text.
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos);
    // The trends element, closing tag included, is replaced by two units that this device does not
    // have. Their broken attribute would matter only to a reader that opened them.
    std::string const partial = whole.substr(0, from) + "<commands broken=\"x\"/><regulators broken=\"x\"/>"
                                + whole.substr(to + std::string("</trends>").size());
    korda_mt_lt back;
    EXPECT_NO_THROW(load_document(back, partial));
    // The comparison is with a new device, not with rich: missing trends fall back to the
    // defaults, while the calculated channels still come from the document.
    EXPECT_TRUE(back.trends() == korda_mt_lt().trends());
    EXPECT_TRUE(back.calcs() == rich.calcs());
}

TEST(korda_mt_lt, metrology_text)
{
    korda_mt_lt d;
    memory_controller ctl;
    EXPECT_EQ(d.metro_po(ctl), L"Название подпрограммы:\tmeasurement\nВерсия ПО:\t\t1.01\nCRC32:\t\t\t7E6AC971");
    struct {
        bytes image;
        char const* error;
    } const cases[] = {
        {{118, 1, 1, 66, 0, 0, 0, 0, 0, 0, 0}, "Конфигурация собственных входных плат не совпадает"},
        {{118, 1, 1, 65, 0, 0x42, 0, 0, 0, 0, 0}, "Версия ПО не совпадает"},
        {{86, 1, 1, 66, 0, 0x42, 0, 0, 0, 0, 0}, "Несоответствие типа контроллера"},
    };
    for (auto const& c : cases) {
        // Replacing the image turns the controller into another one while d stays as it is: board
        // 0, then version 1.00, then another controller type.
        ctl.mod = c.image;
        std::string const e = error_of([&] { d.metro_po(ctl); });
        EXPECT_NE(e.find(c.error), std::string::npos) << e;
    }
}

} // namespace device_test
} // namespace kmtlt_test

namespace kmtlt_test {
namespace device_test {
namespace {

TEST(korda_mt_lt_calcs, a_channel_out_of_use_is_refused_what_its_record_cannot_hold_and_keeps_the_rest)
{
    // The shared checks start from a new default device here, not from the rich configuration.
    calc_out_of_use46::expect_out_of_use_refused_or_held(korda_mt_lt());
}

} // namespace
} // namespace device_test
} // namespace kmtlt_test
