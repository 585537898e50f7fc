// The korda42ntm device: the module's prototype, the modification check before a write,
// passwords, the measurement identification and documents.
#include "helpers.hpp"

#include "model/metro.hpp"

#include "platform/sys/utf8.hpp"

#include <gmock/gmock.h>
#include "kit/settings_folder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace k42_test {
namespace device_test {

using ::kit::metro_text;

namespace {

// Settings of the tests in a folder of their own.
testing::Environment* const settings =
    testing::AddGlobalTestEnvironment(new test_doubles::settings_folder("k42_tests_"));

// Only the three board choices differ from a default device. The modification is edited as a copy,
// so nothing changes in the device until set_mod puts it back.
korda42ntm with_boards(unsigned slot1, unsigned slot2, unsigned ext)
{
    korda42ntm d;
    modif m = d.mod();
    m.set_int_inps(0, slot1);
    m.set_int_inps(1, slot2);
    m.set_ext_inp(ext);
    d.set_mod(m);
    return d;
}

} // namespace

TEST(korda42ntm_module, registers_its_prototype)
{
    device::factory::init(ORDIK_BIN_DIR);
    auto d = device::factory::make(L"korda42ntm");
    // A fatal assertion, because every check below dereferences the pointer.
    ASSERT_TRUE(d);
    EXPECT_EQ(d->class_name(), L"korda42ntm");
    EXPECT_EQ(d->descr(), L"КОРДА-42.НТМ");
    EXPECT_EQ(d->name(), L"КОРДА-42.НТМ.300 0");
    EXPECT_TRUE(d->has_metro_po());
    EXPECT_TRUE(d->has_time());
    EXPECT_EQ(d->imp(), nullptr);
    EXPECT_EQ(d->params().avail_types(), 3u);
    EXPECT_FALSE(d->params().is_tcp_avail());
    // The modification tables in this file use this layout. Byte 2 is the firmware version, byte 4
    // the board of slot 1, byte 5 the expansion and byte 6 slot 2.
    EXPECT_EQ(d->raw_mod(), (bytes{0x4B, 1, 2, 0x62, 30, 0, 0, 0, 0}));

    // A match needs at least four bytes, with the first, second and fourth equal to the module's
    // own. The version in byte 2 may be lower than the module's 2, so 0 and 1 pass and 3 fails.
    // Extra bytes do not matter, as the row ending in 7 shows.
    struct {
        bytes raw;
        bool same;
    } const cases[] = {
        {{0x4B, 1, 2}, false},         {{0x4B, 1, 3, 0x62}, false}, {{0x4B, 1, 0, 0x62}, true},
        {{0x4B, 1, 1, 0x62, 7}, true}, {{0x4B, 1, 0, 0x63}, false}, {{0x56, 2, 1, 0x46, 0}, false},
    };
    // The failure label reads raw[2], so a new row needs at least three bytes.
    for (auto const& c : cases)
        EXPECT_EQ(d->is_same(c.raw), c.same) << int(c.raw[2]);

    // A document of the module opens in a clone of its prototype, the same byte for byte.
    for (korda42ntm const& doc : {with_boards(44, 1, 41), rich_config()}) {
        // The same object takes both documents in turn. The second load therefore also shows that
        // nothing of the first configuration survives into the saved text.
        std::string const text = document(doc);
        load_document(*d, text);
        EXPECT_EQ(document(*d), text);
        EXPECT_EQ(d->name(), doc.name());
    }
    EXPECT_EQ(rich_config().name(), L"КОРДА-42.НТМ.18а1 8б");
}

TEST(korda42ntm_device, documents)
{
    korda42ntm d = with_boards(8, 1, 9);
    std::string const text = document(d);
    EXPECT_NE(text.find("device=\"korda42ntm\""), std::string::npos) << text;
    // Fatal, because the erase further down starts from this position and would throw if the
    // element were absent.
    ASSERT_NE(text.find("<modif"), std::string::npos);
    korda42ntm back;
    load_document(back, text);
    EXPECT_EQ(back.mod(), d.mod());
    EXPECT_EQ(document(back), text);

    // Without "modif" the default modification stays.
    std::string without = text;
    // The 8 is the length of the closing tag, so the cut takes the whole element. With the opening
    // at 100 and the closing tag at 150, 58 characters go.
    without.erase(without.find("<modif"), without.find("</modif>") + 8 - without.find("<modif"));
    korda42ntm partial = with_boards(8, 1, 9);
    load_document(partial, without);
    // Loading leaves the modification the device already holds, here boards 8, 1 and 9, and does
    // not reset it to the default. Only the fresh device below ends with the default one.
    EXPECT_EQ(partial.mod(), d.mod());
    korda42ntm fresh;
    load_document(fresh, without);
    EXPECT_EQ(fresh.mod(), korda42ntm().mod());
}

TEST(korda42ntm_device, write_stops_on_a_controller_of_other_boards)
{
    korda42ntm const d = with_boards(30, 1, 41);
    // Each row gives the modification the controller reports, whether a hook is installed, what
    // the hook answers, the end of the expected error text and whether anything may be written. A
    // different expansion (42 against 41) is a question for the hook: a refusal stops the write
    // without an error, and with no hook the write goes ahead. A different version, slot 2 or type
    // is an error even when the hook would agree.
    struct {
        char const* what;
        bytes mod;
        bool hooked;
        bool answer;
        char const* error;
        bool writes;
    } const cases[] = {
        {"same", d.raw_mod(), true, true, "no error", true},
        {"older firmware",
         {0x4B, 1, 1, 0x62, 30, 41, 1, 0, 0},
         true,
         true,
         "Модификация: ошибка верификации. Версия ПО не совпадает",
         false},
        {"other slot 2",
         {0x4B, 1, 2, 0x62, 30, 41, 0, 0, 0},
         true,
         true,
         "Модификация: ошибка верификации. Конфигурация собственных входных плат не совпадает",
         false},
        {"other sub-kind", {0x4B, 1, 2, 0x62, 30, 41, 1, 0, 0}, true, true, "no error", true},
        {"other expansion, yes", {0x4B, 1, 2, 0x62, 30, 42, 1, 0, 0}, true, true, "no error", true},
        {"other expansion, no", {0x4B, 1, 2, 0x62, 30, 42, 1, 0, 0}, true, false, "no error", false},
        {"other expansion, no hook", {0x4B, 1, 2, 0x62, 30, 42, 1, 0, 0}, false, false, "no error", true},
        {"other type",
         {0x4C, 1, 2, 0x62, 30, 41, 1, 0, 0},
         true,
         true,
         "Модификация: ошибка извлечения конфигурации. Несоответствие типа контроллера",
         false},
    };
    for (auto const& c : cases) {
        // A new controller and hook for each row keep the log and the written state of one case
        // out of the next.
        memory_controller ctl;
        ctl.mod = c.mod;
        recording_hook hook;
        hook.answer = c.answer;
        if (c.hooked)
            ctl.set_hook(&hook);
        EXPECT_THAT(error_of([&] { d.write(ctl); }), testing::EndsWith(c.error)) << c.what;
        EXPECT_EQ(ctl.wrote(), c.writes) << c.what;
        // The end of the log is checked only where a write took place: it must finish by leaving
        // programming mode.
        if (c.writes) {
            EXPECT_EQ(ctl.log.back(), "prog off") << c.what;
        }
    }
}

TEST(korda42ntm_device, orders_of_read_write_and_verify)
{
    korda42ntm d = rich_config();
    memory_controller ctl;
    // The controller reports the device's own modification, so the check before the write passes
    // and the full sequence runs.
    ctl.mod = d.raw_mod();
    recording_hook h;
    ctl.set_hook(&h);
    std::vector<std::wstring> const units{L"Модификация",     L"Общие настройки",  L"Входные модули",
                                          L"Выходные модули", L"Расчетные каналы", L"Регуляторы",
                                          L"Тренды",          L"Циклограмма"};
    d.write(ctl);
    EXPECT_EQ(ctl.log.front(), "read_mod");
    EXPECT_EQ(ctl.log[2], "read 2301 108") << "the present trends, before programming mode";
    EXPECT_EQ(ctl.log[3], "read 728 1") << "the present cyclogram, before programming mode";
    EXPECT_EQ(ctl.log[4], "read 3582 335");
    EXPECT_EQ(ctl.log[5], "prog on");
    EXPECT_EQ(ctl.log.back(), "prog off");
    std::vector<std::wstring> expected{L"phase Загрузка - " + d.name(), L"phases 16", L"phase Чтение - Модификация",
                                       L"phase Чтение - Тренды", L"phase Чтение - Циклограмма"};
    for (auto const& u : unit_phases(L"Загрузка", units))
        expected.push_back(u);
    EXPECT_EQ(phases(h), expected);

    // The log is emptied before each operation, so each comparison sees the phases of that
    // operation alone.
    h.log.clear();
    korda42ntm back;
    back.read(ctl);
    // The title carries the default name, not that of the rich configuration, because the reading
    // device does not know the controller's boards yet when the phase is announced.
    expected = {L"phase Чтение - КОРДА-42.НТМ.300 0", L"phases 13"};
    for (auto const& u : unit_phases(L"Чтение", units))
        expected.push_back(u);
    EXPECT_EQ(phases(h), expected);

    h.log.clear();
    // Verification compares with what the write above left in the controller's memory, so it has
    // to come after it.
    d.verify(ctl);
    expected = {L"phase Верификация - " + d.name(), L"phases 23"};
    // The units are listed again because verification takes the output modules after the
    // regulators, while reading and writing take them before the calculated channels.
    for (auto const& u :
         unit_phases(L"Верификация", {L"Модификация", L"Общие настройки", L"Входные модули", L"Расчетные каналы",
                                      L"Регуляторы", L"Выходные модули", L"Тренды", L"Циклограмма"}))
        expected.push_back(u);
    EXPECT_EQ(phases(h), expected);
}

TEST(korda42ntm_device, measurement_identification)
{
    // The second row differs from the device only in the expansion, 9 against 0, and still gets
    // the identification text. A difference in the version or in either slot is refused.
    struct {
        unsigned slot1;
        bytes mod;
        std::string text;
    } const cases[] = {
        {30, {0x4B, 1, 2, 0x62, 30, 0, 0, 0, 0}, "text"},
        {30, {0x4B, 1, 2, 0x62, 30, 9, 0, 0, 0}, "text"},
        {1, {0x4B, 1, 2, 0x62, 1, 0, 0, 0, 0}, "Контроллер не содержит метрологических каналов"},
        {30, {0x4B, 1, 1, 0x62, 30, 0, 0, 0, 0}, "Модификация: ошибка верификации. Версия ПО не совпадает"},
        {30,
         {0x4B, 1, 2, 0x62, 20, 0, 0, 0, 0},
         "Модификация: ошибка верификации. Конфигурация собственных входных плат не совпадает"},
        {30,
         {0x4B, 1, 2, 0x62, 30, 0, 1, 0, 0},
         "Модификация: ошибка верификации. Конфигурация собственных входных плат не совпадает"},
    };
    for (auto const& c : cases) {
        korda42ntm const d = with_boards(c.slot1, 0, 0);
        memory_controller ctl;
        ctl.mod = c.mod;
        std::string got;
        // The outcome becomes one string whether the text is returned or an exception is thrown,
        // so a single column of the table covers both. The full identification text is shortened
        // to "text", and any other returned text is compared as it is.
        try {
            std::wstring const w = d.metro_po(ctl);
            got = w == metro_text(KORDA42NTM_METRO_CRC) ? "text" : platform::sys::wide_to_utf8(w);
        } catch (std::exception const& e) {
            got = e.what();
        }
        EXPECT_EQ(got, c.text) << int(c.mod[4]);
    }
}

TEST(korda42ntm_device, passwords_live_at_731)
{
    korda42ntm const d;
    memory_controller ctl;
    device::passwords pw(3);
    // The three passwords are filled with the digits 1, 2 and 3, so a swap between them would show
    // when they are read back.
    for (unsigned i = 0; i < 3; ++i)
        pw[i].fill(wchar_t(L'1' + i));
    d.write_passwords(ctl, pw);
    EXPECT_EQ(ctl.log, (std::vector<std::string>{"read_mod", "prog on", "write 731 12", "prog off"}));
    // Two digits share a byte, so a password of ones starts with 0x11. The 12 bytes written above
    // give each of the three passwords four bytes.
    EXPECT_EQ(ctl.mem[731], 0x11);
    device::passwords back;
    d.read_passwords(ctl, back);
    EXPECT_EQ(back, pw);

    memory_controller other;
    // A controller with the unchanged modification accepted the passwords above. Changing byte 6
    // alone must be enough to refuse them before anything is written.
    other.mod[6] = 1;
    EXPECT_THAT(error_of([&] { d.write_passwords(other, pw); }),
                testing::EndsWith("Модификация: ошибка верификации. Несоответствие модификации"));
    EXPECT_FALSE(other.wrote());
}

} // namespace device_test
} // namespace k42_test
