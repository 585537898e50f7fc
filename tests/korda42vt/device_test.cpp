// The КОРДА-42.ВТМ and КОРДА-42.ВТ devices: the modules' prototypes, documents, the modification
// check before a write, passwords by mount, the measurement identification and the editor window.
#include "helpers.hpp"
#include "page_traits.hpp"

#include "common/exporter.hpp"
#include "editors/device_editor.hpp"
#include "kit/page_fixture.hpp"
#include "kit/settings_folder.hpp"
#include "model/metro.hpp"
#include "platform/sys/utf8.hpp"
#include "win_fixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace k42vt_test {
namespace device_test {

namespace {

using sim::document;
using sim::load_document;
using sim::recording_hook;

// Initialising this variable registers the environment before the test run starts, which is when
// GoogleTest needs to know of it. GoogleTest takes ownership of the object, so nothing here
// deletes it.
testing::Environment* const settings =
    testing::AddGlobalTestEnvironment(new test_doubles::settings_folder("k42vt_tests_"));

// Saves the device into an empty storage and returns the names of the top-level children in saved
// order. Repeated names are kept, so a unit written twice would show in the comparison.
std::vector<std::wstring> child_names(device const& d)
{
    s11n::storage root(nullptr, L"ordik");
    d.save(root);
    std::vector<std::wstring> out;
    for (auto const& c : root)
        out.push_back(c.name());
    return out;
}

// Builds a device with the given input boards: one own board and two expansions. The mount is
// applied when the type's image has one; otherwise the argument has no effect.
template <class Device>
Device with_boards(unsigned own, unsigned ext0, unsigned ext1, unsigned mount = mount_definition::board)
{
    Device d;
    modif m = d.mod();
    m.set_int_inps(0, own);
    m.set_ext_inps(0, ext0);
    m.set_ext_inps(1, ext1);
    if (d.profile().image->mount)
        m.set_mount(mount);
    // The boards were changed in a copy of the modification, so the device takes them on only with
    // this call.
    d.set_mod(m);
    return d;
}

} // namespace

TEST(korda42vt_module, registers_both_prototypes)
{
    // The prototypes are loaded from the build's output directory and must be there before make is
    // asked for either type.
    device::factory::init(ORDIK_BIN_DIR);
    // The raw images differ in length, 12 bytes for the ВТМ and 11 for the ВТ. Both new devices
    // start with own board 20, which their names show as ".200" and ".20": the ВТМ prints a second
    // own board, 0, after the first.
    struct {
        wchar_t const* type;
        wchar_t const* descr;
        wchar_t const* name;
        bytes raw;
    } const modules[] = {
        {L"korda42vtm", L"КОРДА-42.ВТМ", L"КОРДА-42.ВТМ.200 0.0", {0x4B, 1, 1, 0x63, 20, 0, 0, 0, 0, 0, 0, 0}},
        {L"korda42vt", L"КОРДА-42.ВТ", L"КОРДА-42.ВТ.20 0.0-0", {0x4B, 1, 5, 0x43, 20, 0, 0, 0, 0, 0, 0}},
    };
    for (auto const& m : modules) {
        auto d = device::factory::make(m.type);
        ASSERT_TRUE(d) << "New offers " << testing::PrintToString(m.type);
        EXPECT_EQ(d->class_name(), m.type);
        EXPECT_EQ(d->descr(), m.descr);
        EXPECT_EQ(d->name(), m.name);
        EXPECT_EQ(d->raw_mod(), m.raw);
        EXPECT_EQ(d->params().avail_types(), 3u) << "korbus and Modbus only";
        EXPECT_TRUE(d->has_time());
        EXPECT_TRUE(d->has_metro_po());
        EXPECT_EQ(d->imp(), nullptr);
        EXPECT_NE(d->exp(), nullptr);
        EXPECT_EQ(d->pass_count(), 3u);
        EXPECT_EQ(d->pass_size(), 8u);
    }
}

TEST(korda42vt_device, recognises_controller_images)
{
    // An image needs at least four bytes, and the fourth tells the types apart. The third is the
    // firmware number: the ВТМ takes 0 and 1 but not 2, the ВТ takes 4 and 5 but not 6. The high
    // bit in 0x81 marks a cabinet, which the ВТ accepts and the ВТМ refuses.
    struct {
        bytes raw;
        bool vtm, vt;
    } const cases[] = {
        {{0x4B, 1, 1}, false, false},
        {{0x4B, 1, 0, 0x63}, true, false},
        {{0x4B, 1, 1, 0x63, 20}, true, false},
        {{0x4B, 1, 2, 0x63}, false, false},
        {{0x4B, 0x81, 1, 0x63}, false, false},
        {{0x4B, 1, 5, 0x43}, false, true},
        {{0x4B, 0x81, 4, 0x43, 20}, false, true},
        {{0x4B, 1, 6, 0x43}, false, false},
        {{0x4B, 1, 5, 0x63}, false, false},
        {{0x4C, 1, 1, 0x63}, false, false},
    };
    korda42vtm const vtm;
    korda42vt const vt;
    for (auto const& c : cases) {
        // Both types are asked about each image, so a change that let one type claim the other's
        // controller would fail here.
        EXPECT_EQ(vtm.is_same(c.raw), c.vtm) << testing::PrintToString(c.raw);
        EXPECT_EQ(vt.is_same(c.raw), c.vt) << testing::PrintToString(c.raw);
    }
}

TEST(korda42vt_device, documents_save_and_load_byte_for_byte)
{
    // The units built so far, in the document's order.
    std::vector<std::wstring> const children{L"device",  L"params", L"fileversion", L"fileversion", L"modif",
                                             L"general", L"inputs", L"outputs",     L"calcs",       L"timers",
                                             L"trends",  L"cycle",  L"ifaces"};
    EXPECT_EQ(child_names(korda42vtm()), children);
    EXPECT_EQ(child_names(korda42vt()), children);

    // Saves, loads into the second device and saves again; equal texts mean that nothing was lost
    // or altered on the way. The loaded device is the caller's, which can then check single
    // fields.
    auto round = [](device const& d, device& back) {
        std::string const text = document(d);
        load_document(back, text);
        EXPECT_EQ(document(back), text);
        EXPECT_EQ(back.name(), d.name());
    };
    korda42vtm vtm_back;
    round(with_boards<korda42vtm>(8, 0, 50), vtm_back);
    EXPECT_EQ(vtm_back.mod().ext_inps(1), 50u);
    // The number of inputs depends on the boards, so the loaded device must have rebuilt its
    // inputs to match the modification it read.
    EXPECT_EQ(vtm_back.inps().size(), with_boards<korda42vtm>(8, 0, 50).inps().size());
    for (unsigned mount : {mount_definition::board, mount_definition::box}) {
        korda42vt vt_back;
        round(with_boards<korda42vt>(6, 52, 9, mount), vt_back);
        EXPECT_EQ(vt_back.mod().mount(), mount);
        EXPECT_EQ(vt_back.mod().ext_inps(0), 52u);
    }

    // A document without its modification keeps the one the device has.
    korda42vt partial = with_boards<korda42vt>(6, 52, 9);
    std::string text = document(korda42vt());
    // Cuts the whole element out, from its opening tag to the end of the closing one; 8 is the
    // length of "</modif>".
    text.erase(text.find("<modif"), text.find("</modif>") + 8 - text.find("<modif"));
    // The text comes from a default device with other boards than 6, 52 and 9, so the check below
    // would notice if loading put the defaults back.
    load_document(partial, text);
    EXPECT_EQ(partial.mod(), with_boards<korda42vt>(6, 52, 9).mod());
}

TEST(korda42vt_device, passwords_follow_the_mount)
{
    // The same variable is then given a panel mount, so the two counts, 0 and 3, differ through
    // the mount alone.
    korda42vt d = with_boards<korda42vt>(20, 0, 0, mount_definition::box);
    EXPECT_EQ(d.pass_count(), 0u) << "a cabinet has no front panel";
    d = with_boards<korda42vt>(20, 0, 0, mount_definition::board);
    EXPECT_EQ(d.pass_count(), 3u);

    sim::memory_controller c(d.raw_mod(), 0x1000);
    device::passwords pw(3);
    d.read_passwords(c, pw);
    // The log holds the address and the number of bytes. The types keep their passwords two bytes
    // apart, at 977 and 979, and read all three in one request of 12 bytes.
    EXPECT_THAT(c.log, testing::Contains("read 977 12"));
    korda42vtm const m;
    sim::memory_controller cm(m.raw_mod(), 0x1000);
    m.read_passwords(cm, pw);
    EXPECT_THAT(cm.log, testing::Contains("read 979 12"));
}

TEST(korda42vt_device, write_checks_the_controller_modification)
{
    korda42vtm const vtm = with_boards<korda42vtm>(20, 0, 49);
    korda42vt const vt = with_boards<korda42vt>(20, 9, 0);
    // Another firmware or own board ends in an error and nothing is written. Another expansion is
    // put to the hook: "no" stops the write without an error, "yes" lets it go on, and without a
    // hook it goes on unasked. A different mount or output module doesn't hold the write back, as
    // the cabinet case shows by writing even though the hook would answer "no".
    struct {
        char const* what;
        device const* dev;
        bytes mod;
        bool hooked, answer;
        char const* error;
        bool writes;
    } const cases[] = {
        {"vtm same", &vtm, vtm.raw_mod(), true, true, "no error", true},
        {"vtm older firmware",
         &vtm,
         {0x4B, 1, 0, 0x63, 20, 0, 7, 0, 0, 0, 7, 0},
         true,
         true,
         "Модификация: ошибка верификации. Версия ПО не совпадает",
         false},
        {"vtm other second board",
         &vtm,
         {0x4B, 1, 1, 0x63, 20, 0, 7, 1, 0, 0, 7, 0},
         true,
         true,
         "Модификация: ошибка верификации. Конфигурация собственных входных плат не совпадает",
         false},
        {"vtm other expansion, no", &vtm, {0x4B, 1, 1, 0x63, 20, 0, 8, 0, 0, 0, 0, 0}, true, false, "no error", false},
        {"vtm other expansion, yes", &vtm, {0x4B, 1, 1, 0x63, 20, 0, 8, 0, 0, 0, 0, 0}, true, true, "no error", true},
        {"vtm other expansion, no hook",
         &vtm,
         {0x4B, 1, 1, 0x63, 20, 0, 8, 0, 0, 0, 0, 0},
         false,
         false,
         "no error",
         true},
        {"vt same", &vt, vt.raw_mod(), true, true, "no error", true},
        {"vt cabinet and another output module",
         &vt,
         {0x4B, 0x81, 5, 0x43, 20, 9, 0, 7, 0, 0, 0},
         true,
         false,
         "no error",
         true},
        {"vt other board",
         &vt,
         {0x4B, 1, 5, 0x43, 1, 9, 0, 0, 0, 0, 0},
         true,
         true,
         "Модификация: ошибка верификации. Конфигурация собственных входных плат не совпадает",
         false},
        {"vt other second expansion, no",
         &vt,
         {0x4B, 1, 5, 0x43, 20, 9, 1, 0, 0, 0, 0},
         true,
         false,
         "no error",
         false},
    };
    for (auto const& c : cases) {
        sim::memory_controller ctl(c.mod, 0x1000);
        recording_hook hook;
        hook.answer = c.answer;
        if (c.hooked)
            ctl.set_hook(&hook);
        // Only the end of the message is compared, so text put before it does not matter. When
        // nothing is thrown, error_of gives "no error", which the table uses for both a finished
        // and a declined write.
        EXPECT_THAT(error_of([&] { c.dev->write(ctl); }), testing::EndsWith(c.error)) << c.what;
        EXPECT_EQ(ctl.wrote(), c.writes) << c.what;
        if (c.writes) {
            // A write that took place must finish by leaving programming mode, so this has to be
            // the last entry in the log.
            EXPECT_EQ(ctl.log.back(), "prog off") << c.what;
        }
    }
}

TEST(korda42vt_device, exchanges_the_modification)
{
    korda42vt const d = with_boards<korda42vt>(8, 52, 9, mount_definition::box);
    sim::memory_controller ctl(d.raw_mod(), 0x1000);
    d.write(ctl);
    // Starts with the default boards and a panel mount, so the equality below can come only from
    // what was read. The password count of 0 shows that the mount has taken effect too.
    korda42vt back;
    back.read(ctl);
    EXPECT_EQ(back.mod(), d.mod());
    EXPECT_EQ(back.pass_count(), 0u);
    EXPECT_EQ(error_of([&] { back.verify(ctl); }), "no error");
    EXPECT_EQ(error_of([&] { d.verify(ctl); }), "no error");
}

TEST(korda42vt_device, measurement_identification)
{
    struct {
        bool vt;
        unsigned own;
        // The word "text" stands for the full identification text built from the checksum;
        // anything else is the literal answer expected. Own board 1 gives no metrological
        // channels, and the device returns that message as its result instead of throwing.
        std::string text;
    } const cases[] = {
        {false, 20, "text"},
        {true, 20, "text"},
        {false, 1, "Контроллер не содержит метрологических каналов"},
        {true, 1, "Контроллер не содержит метрологических каналов"},
    };
    for (auto const& c : cases) {
        // Both branches name the base pointer type because the conditional operator needs a common
        // type, which pointers to the two device classes don't give.
        std::unique_ptr<device> d = c.vt
                                        ? std::unique_ptr<device>(new korda42vt(with_boards<korda42vt>(c.own, 0, 0)))
                                        : std::unique_ptr<device>(new korda42vtm(with_boards<korda42vtm>(c.own, 0, 0)));
        sim::memory_controller ctl(d->raw_mod(), 0x1000);
        std::wstring const expected =
            c.text == "text" ? ::kit::metro_text(vt_metro_crc) : platform::sys::utf8_to_wide(c.text);
        EXPECT_EQ(d->metro_po(ctl), expected) << c.vt << " " << c.own;
    }
    korda42vt const d;
    // Firmware 4 against the default device's 5: the identification is refused with an exception,
    // unlike the case without channels above.
    sim::memory_controller older({0x4B, 1, 4, 0x43, 20}, 0x1000);
    EXPECT_EQ(error_of([&] { d.metro_po(older); }), "Модификация: ошибка верификации. Версия ПО не совпадает");
}

namespace {

class korda42vt_editor : public wintest::loop_test {};

} // namespace

TEST_F(korda42vt_editor, opens_with_nine_tabs)
{
    for (unsigned mount : {mount_definition::board, mount_definition::box}) {
        // Declared before the window, so the device is destroyed after the editor that works on
        // it.
        korda42vt d = with_boards<korda42vt>(20, 9, 0, mount);
        page_fixture::editor_window<page_traits<korda42vt>> w(d);
        for (std::string_view tab : vt_tabs) {
            EXPECT_TRUE(w.tab(tab)) << tab;
            // Each tab is actually shown, in both mounts, so a page that fails while opening is
            // caught as well as a missing one.
            w.show(tab);
        }
        EXPECT_EQ(w.frame().pages().size(), 9u);
    }
}

} // namespace device_test
} // namespace k42vt_test

namespace k42vt_test {
namespace device_test {

namespace {

// Moves on by one character after each match, so overlapping occurrences count too: "aa" is found
// twice in "aaa". For the tags counted below this makes no difference.
std::size_t count_of(std::string const& text, std::string const& what)
{
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

} // namespace

TEST(korda42vt_report, modification_section_names_every_board_of_the_image)
{
    // The expected lines tie the board codes to their printed names: 50 appears as 7б, 52 as 8а
    // and 9 as 9а. The ВТМ lists two own boards, the ВТ one own board and an output module.
    struct {
        std::string report;
        std::vector<std::string> lines;
    } const cases[] = {
        {report_of(with_boards<korda42vtm>(8, 0, 50)),
         {"<h2>КОРДА-42.ВТМ.80 0.7б Версия ПО 1.01</h2>",
          "<li>Собственный входной модуль: 8 - 4 токовых, 3 термосопротивления</li>",
          "<li>Собственный входной модуль: 0 - нет модуля</li>",
          "<li>Внешний входной модуль КОРДА-83 №0: 0 - нет модуля</li>",
          "<li>Внешний входной модуль КОРДА-83 №1: 7б - 8 комбинированных (ПТ)</li>"}},
        {report_of(with_boards<korda42vt>(6, 52, 9, mount_definition::box)),
         {"<h2>КОРДА-42.ВТ.6 8а.9а-0 Версия ПО 1.03</h2>",
          "<li>Собственный входной модуль: 6 - 2 токовых, 6 контактных</li>",
          "<li>Внешний входной модуль КОРДА-83 №0: 8а - 7 комбинированных (СТ)</li>",
          "<li>Внешний входной модуль КОРДА-83 №1: 9, 9а - 8 токовых (Т, ТА)</li>",
          "<li>Внешний выходной модуль КОРДА-84/77.НФ: 0 - нет модуля</li>"}},
    };
    for (auto const& c : cases) {
        for (auto const& line : c.lines)
            EXPECT_NE(c.report.find(line), std::string::npos) << line << "\n" << c.report;
        // The nine sections match the nine units saved after the file versions, from the
        // modification to the interfaces.
        EXPECT_EQ(count_of(c.report, "<h1>"), 9u) << "every unit has its section\n" << c.report;
        EXPECT_NE(c.report.find("<h1>Общие настройки</h1>"), std::string::npos);
        EXPECT_NE(c.report.find("<h1>Выходные модули</h1>"), std::string::npos);
        EXPECT_NE(c.report.find("<h1>Расчетные каналы</h1>"), std::string::npos);
        EXPECT_EQ(c.report.find("контуров"), std::string::npos) << "no loops";
        EXPECT_EQ(c.report.find("регуляторов"), std::string::npos) << "no loops";
    }
    korda42vt const d;
    // Asked for a single unit, the report leaves out the section headings, so the modification
    // alone has no h1, while the timers alone still give their ten h3 headings.
    EXPECT_EQ(count_of(report_of(d, &d.mod()), "<h1>"), 0u);
    EXPECT_EQ(count_of(report_of(d, &d.timers()), "<h3>"), 10u);
}

} // namespace device_test
} // namespace k42vt_test
