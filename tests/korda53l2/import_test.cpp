// Documents of the older КОРДА-53.Л (firmware 1.03 to 1.05, saved by that module) read into
// configurations of this one: the importer's refusals, what it converts, and whole documents
// imported, saved, reopened and loaded into a controller.
#include "helpers.hpp"

#include "common/comm/datfile.hpp"
#include "common/s11n/xml.hpp"
#include "common/text.hpp"
#include "family53/cyclogram.hpp"
#include "family53/iface_groups.hpp"
#include "family53/net_params.hpp"
#include "family53/output_modules.hpp"
#include "family53/timers.hpp"
#include "family53/trends.hpp"
#include "kit/import_checks.hpp"
#include "kit/korbus_link.hpp"
#include "kit/report_checks.hpp"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace k53l2_test {
namespace import_test {

namespace {

using sim::document;
using sim::recording_hook;
using node_t = s11n::storage;

// Names are relative to the data directory that the build passes in K53L2_DATA.
std::string read_file(std::string const& name)
{
    return report_checks::read_file(std::string(K53L2_DATA) + "/" + name);
}

// The document of the file, changed by `edit`.
std::string edited(std::string const& name, std::function<void(node_t&)> const& edit)
{
    // The edit works on the text read from the file, so the file on disk stays as it is and each
    // row starts from the same document.
    return import_checks::edited(read_file(name), edit);
}

// The shared checks bound to this module's importer. import_text gives the device, or null after a
// stop; import_error gives the message of a refusal.
auto const import_text = import_checks::import_text<korda53l_importer>;
auto const import_error = import_checks::import_error<korda53l_importer>;
using import_checks::stopping_hook;

// Finds the child called name with the zero-based index i among the children of that name.
node_t& nth(node_t& n, std::wstring_view name, unsigned i)
{
    // The index goes down only on a child whose name matches, since && skips the second test
    // otherwise. With i = 1 the first match compares 1 with 0 and leaves 0, and the second match
    // is returned.
    for (node_t& c : n)
        if (c.name() == name && i-- == 0)
            return c;
    // Throwing stops a row whose place is not in the document, so it cannot pass on an unedited
    // file.
    throw std::out_of_range("no such child");
}

// Replaces the value of a key and leaves its name; the rows that need a key gone rename it with
// set_name instead.
void set(node_t& n, std::wstring_view key, std::wstring const& value)
{
    n.get_child(key).set_value(value);
}

} // namespace

// Each row spoils one thing in the 1.05 document and expects a refusal. The indices in the edits
// count from zero and the messages from one: module 1, input 0 is reported as input 02.01.
TEST(korda53l2_import, refusals)
{
    // The answer for a document that is not from the older module at 1.03 to 1.05. The minor byte
    // is 65 plus the minor number, so 68 to 70 are accepted, while 67 (1.02) and 71 (1.06) are
    // refused, just outside both ends.
    std::string const not_older = "Файл не является конфигурацией КОРДА-53.Л версии ПО 1.XX";
    // A fragment that the messages below are put together from, in the middle or at the end.
    std::string const newer = "КОРДА-53.Л версии ПО 3.ХХ";
    struct row {
        char const* what;
        std::function<void(node_t&)> edit;
        std::string error;
    } const rows[] = {
        {"1.02", [](node_t& r) { set(r.get_child(L"modif").get_child(L"version"), L"modpo", L"67"); }, not_older},
        {"1.06", [](node_t& r) { set(r.get_child(L"modif").get_child(L"version"), L"modpo", L"71"); }, not_older},
        {"3.00", [](node_t& r) { set(r.get_child(L"modif").get_child(L"version"), L"verpo", L"3"); }, not_older},
        {"this module's own", [](node_t& r) { r.get_child(L"device").set_value(L"korda53l2"); }, not_older},
        {"another program's", [](node_t& r) { r.set_name(L"config"); }, not_older},
        {"a version that is no number",
         [](node_t& r) { set(r.get_child(L"modif").get_child(L"version"), L"modpo", L"D"); }, not_older},
        {"no minor byte",
         [](node_t& r) { r.get_child(L"modif").get_child(L"version").get_child(L"modpo").set_name(L"x"); }, "modpo"},
        {"no version", [](node_t& r) { r.get_child(L"modif").get_child(L"version").set_name(L"x"); }, "version"},
        {"a slave", [](node_t& r) { set(r, L"slave", L"1"); }, "Подчиненный контроллер не переносится в " + newer},
        {"the box variant", [](node_t& r) { set(r.get_child(L"modif"), L"is_box", L"1"); },
         "Контроллер шкафного исполнения не переносится в " + newer},
        {"indication on analog values",
         [](node_t& r) {
             set(nth(nth(r.get_child(L"inputs"), L"module", 1), L"input", 0).get_child(L"alarm"), L"type", L"analog");
         },
         "Вход 02.01: принудительная индикация на группах аналоговых значений в " + newer + " не поддерживается"},
        {"an output indicating analog values",
         [](node_t& r) {
             set(nth(nth(r.get_child(L"outputs"), L"module", 0), L"output", 3).get_child(L"alarm"), L"type", L"analog");
         },
         "Выход W1.04: принудительная индикация"},
        {"a network term in a formula",
         [](node_t& r) {
             set(nth(nth(r.get_child(L"outputs"), L"module", 0), L"output", 3).get_child(L"formula1"), L"fml",
                 L"(Сетевой 5) и (Вход 01.10)");
         },
         "Выход W1.04: сетевые параметры в логике выхода в " + newer + " не поддерживаются"},
        {"a group of analog values",
         [](node_t& r) { r.get_child(L"ifaces").get_child(L"analog").put_child(L"group").put(L"name", L"Знач"); },
         "Группа аналоговых значений 1: таких групп в " + newer + " нет"},
        {"a horizontal trend group",
         [](node_t& r) { set(nth(r.get_child(L"ifaces").get_child(L"trends"), L"group", 1), L"horz", L"1"); },
         "Группа трендов 2: горизонтальные группы трендов в " + newer + " не поддерживаются"},
        {"a ninth bar in a vertical group",
         [](node_t& r) { nth(nth(r.get_child(L"ifaces").get_child(L"bars"), L"group", 0), L"bar", 8).set_value(L"3"); },
         "Группа барграфов 1: в " + newer + " вертикальная группа барграфов вмещает 8 барграфов"},
        {"a network parameter as a channel",
         [](node_t& r) { set(nth(r.get_child(L"net_params"), L"net_param", 4), L"channel", L"500"); },
         "Сетевой параметр 5: сетевой параметр 6 как канал в " + newer + " не поддерживается"},
        {"a bus device whose number names a link here",
         [](node_t& r) { set(nth(r.get_child(L"extern_chans"), L"extern_chan", 4), L"devnum", L"260"); },
         "Внешний канал В5: номер внешнего устройства 260 в " + newer + " недопустим"},
        {"the first bus device past the links",
         [](node_t& r) { set(nth(r.get_child(L"extern_chans"), L"extern_chan", 4), L"devnum", L"256"); },
         "Внешний канал В5: номер внешнего устройства 256"},
        {"a channel number with letters after it",
         [](node_t& r) {
             set(nth(nth(r.get_child(L"cycle"), L"stage", 0).get_child(L"maps"), L"map", 1), L"chan", L"560x");
         },
         "chan"},
        {"a network parameter in a trend",
         [](node_t& r) { set(nth(r.get_child(L"trends"), L"trend", 1), L"chan", L"494"); },
         "Тренд 2: сетевой параметр 1 как канал"},
    };
    // The file is read and edited anew for every row, so no edit reaches the next one.
    for (row const& r : rows) {
        std::string const e = import_error(edited("korda53l_1.05.oxf", r.edit));
        // A substring is enough, so a row may give just the key at fault, such as modpo, or the
        // start of a longer message. The whole message is printed on failure.
        EXPECT_NE(e.find(r.error), std::string::npos) << r.what << ": " << e;
    }
    // Here the full text is compared, with the reason for the refusal, which the row for a slave
    // above leaves out.
    EXPECT_EQ(
        import_error(read_file("korda53l_slave.oxf")),
        "Подчиненный контроллер не переносится в " + newer + ": в нем нет сетевых параметров подчиненных контроллеров");
    // The slave's logic on network parameters is refused by itself too.
    EXPECT_NE(import_error(edited("korda53l_slave.oxf", [](node_t& r) { set(r, L"slave", L"0"); }))
                  .find("Выход W1.02: сетевые параметры в логике выхода"),
              std::string::npos);
}

TEST(korda53l2_import, progress_and_a_stop)
{
    // The hook records the calls in order, so the comparison below also fixes that the title and
    // the number of phases come first and that one phase ends before the next begins.
    recording_hook hook;
    auto d = import_text(read_file("korda53l_1.03.oxf"), hook);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(hook.log, (std::vector<std::wstring>{L"title Импорт конфигурации", L"phases 2", L"phase Чтение файла",
                                                   L"end phase", L"phase Импорт данных", L"end phase"}));
    // A stop during the import is told by a null result.
    stopping_hook stop;
    EXPECT_EQ(import_text(read_file("korda53l_1.03.oxf"), stop), nullptr);
    // Once the data are being imported, a stop no longer cancels.
    stopping_hook late(2);
    EXPECT_NE(import_text(read_file("korda53l_1.03.oxf"), late), nullptr);
}

// What the older controller stores otherwise arrives in this one's form: the memory-block flag by
// either key, the signalling groups, bar groups of eight, algorithm blocks renumbered from 494.
TEST(korda53l2_import, conversions)
{
    // Each row edits the 1.05 document and checks the device that comes out. Algorithm blocks move
    // down by 64: channel 560 in a stage's map becomes 496, and 559 as a network parameter becomes
    // 495.
    struct row {
        char const* what;
        std::function<void(node_t&)> edit;
        std::function<void(korda53l2 const&)> check;
    } const rows[] = {
        {"the family's key of the memory block, as earlier documents hold it",
         [](node_t& r) {
             // Only the key's name changes. The value stays the file's own, which is set, so the
             // check proves that the other key is read too.
             nth(nth(r.get_child(L"outputs"), L"module", 0), L"output", 3)
                 .get_child(L"is_memblock")
                 .set_name(L"mem_block");
         },
         [](korda53l2 const& d) { EXPECT_TRUE(d.outs()[0][3].is_memblock()); }},
        {"a horizontal bar group",
         [](node_t& r) {
             // The same group is refused above when a ninth bar is added to it as a vertical one;
             // made horizontal, it may hold twelve.
             node_t& g = nth(r.get_child(L"ifaces").get_child(L"bars"), L"group", 0);
             set(g, L"horz", L"1");
             // Index 11 is the twelfth and last place of a horizontal group, and its channel 20
             // must arrive unchanged.
             nth(g, L"bar", 11).set_value(L"20");
         },
         [](korda53l2 const& d) {
             EXPECT_EQ(d.ifaces().bar_screens[0].orientation().value(), bar_orientation_definition::horz12);
             EXPECT_EQ(d.ifaces().bar_screens[0][11], 20u);
         }},
        {"an algorithm block in a stage's map",
         [](node_t& r) {
             set(nth(nth(r.get_child(L"cycle"), L"stage", 0).get_child(L"maps"), L"map", 1), L"chan", L"560");
         },
         [](korda53l2 const& d) { EXPECT_EQ(d.cycle()[0].maps()[1].chan(), 496u); }},
        {"an algorithm block as a network parameter",
         [](node_t& r) { set(nth(r.get_child(L"net_params"), L"net_param", 2), L"channel", L"559"); },
         [](korda53l2 const& d) { EXPECT_EQ(d.nets()[2].chan(), 495u); }},
        {"bus devices around the links' numbers",
         [](node_t& r) {
             set(nth(r.get_child(L"extern_chans"), L"extern_chan", 4), L"devnum", L"255");
             set(nth(r.get_child(L"extern_chans"), L"extern_chan", 5), L"devnum", L"264");
         },
         [](korda53l2 const& d) {
             // Both numbers pass unchanged. They lie on either side of the refused ones: 256 and
             // 260 are turned down in the refusals.
             EXPECT_EQ(d.exts()[4].devnum(), 255u);
             EXPECT_EQ(d.exts()[5].devnum(), 264u);
         }},
    };
    for (row const& r : rows) {
        recording_hook hook;
        auto d = import_text(edited("korda53l_1.05.oxf", r.edit), hook);
        ASSERT_NE(d, nullptr) << r.what;
        // The importer gives a device by its general type. The cast to a reference throws if it is
        // not of this module, so a wrong type cannot slip through as a null.
        r.check(dynamic_cast<korda53l2 const&>(*d));
        // What the conversion gave is what the saved document reopens with.
        korda53l2 reopened;
        // The same check runs again on a device loaded from the saved text, so a value that is
        // converted well but saved badly fails too.
        sim::load_document(reopened, sim::document(*d));
        // Placed after the first check, it names the row in failures of the second one.
        SCOPED_TRACE(r.what);
        r.check(reopened);
    }
}

// A document of each version is a configuration of 4.03 with the older file's boards, channels and
// groups; it saves as this device, reopens equal, goes into the controller simulator and verifies.
TEST(korda53l2_import, imported_saved_reopened_and_loaded)
{
    // The three files must give the same values below, whichever version saved them.
    for (char const* file : {"korda53l_1.03.oxf", "korda53l_1.04.oxf", "korda53l_1.05.oxf"}) {
        std::string const text = read_file(file);
        SCOPED_TRACE(file);
        recording_hook hook;
        auto imported = import_text(text, hook);
        ASSERT_NE(imported, nullptr);
        // A reference into the device that imported owns, so imported has to stay alive to the end
        // of the loop body.
        auto& d = dynamic_cast<korda53l2&>(*imported);
        // Whatever version the file had, the result is 4.03: 0x44 is 68, which the saved text
        // shows as modpo below. The helper l2 adds the leading part of this module's version.
        EXPECT_EQ(d.mod().ver(), l2({4, 0x44}));
        EXPECT_EQ(d.name(), L"КОРДА-53.Л-1а7а7а-000 1.2.0.0.0-100-00000-100");
        EXPECT_EQ(d.gen().light_level(), 9u);
        EXPECT_EQ(d.gen().eu(18), L"т/ч");
        // The indices count from zero, so this is input 10.06.
        EXPECT_EQ(d.inps()[9][5].posit(), L"KM-5");
        EXPECT_TRUE(d.outs()[0][3].is_memblock());
        EXPECT_EQ(d.outs()[0][3].alarm_type().value(), display_type_definition::trends);
        EXPECT_EQ(d.inps()[1][0].alarm_type().value(), display_type_definition::bars);
        EXPECT_EQ(d.inps()[1][5].alarm_type().value(), display_type_definition::values);
        // Formulas and algorithms are compared as text, which shows that their operands still name
        // the same channels after the conversion.
        EXPECT_EQ(d.outs()[0][1].fml(0).str(), L"(Вход 01.10 и Внешний канал В3H) или (Расчетный канал Р01H)");
        EXPECT_EQ(d.outs()[2][4].alg(0).str(),
                  L"Алг 1(Внешний канал В3 [L] или Вход 02.06 [HH]); Алг РЕЗ(Алг 1 или 0)");
        EXPECT_EQ(d.timers()[3].chnum(), 16u);
        EXPECT_EQ(d.trends()[1].chan(), 188u);
        EXPECT_EQ(d.nets()[0].chan(), 189u);
        EXPECT_EQ(d.cycle()[0].maps()[0].chan(), 342u);
        EXPECT_EQ(d.ifaces().trend_screens.size(), 2u);
        EXPECT_EQ(d.ifaces().trend_screens[1][1], 2u);
        EXPECT_EQ(d.ifaces().bar_screens[0].orientation().value(), bar_orientation_definition::vert8);
        // The eighth and last place of a vertical group.
        EXPECT_EQ(d.ifaces().bar_screens[0][7], 189u);
        ASSERT_EQ(d.ifaces().analog_screens.size(), 2u);
        EXPECT_EQ(d.ifaces().analog_screens[1][0], 17u);
        // The fiftieth place of the second group, so a group cut short on import would be noticed.
        EXPECT_EQ(d.ifaces().analog_screens[1][49], 342u);

        std::string const saved = document(d);
        EXPECT_NE(saved.find("device=\"korda53l2\""), std::string::npos);
        EXPECT_NE(saved.find("verpo=\"4\" modpo=\"68\""), std::string::npos);
        // Keys of the older document that have no place in this module's: the box variant, the
        // slave flag, the horizontal flag and the info element.
        for (char const* dropped : {"is_box", "slave=", "horz=", "<info"})
            EXPECT_EQ(saved.find(dropped), std::string::npos) << dropped;
        korda53l2 reopened;
        sim::load_document(reopened, saved);
        // Saving the reopened device must give the same text to the letter, so reopening loses
        // nothing that is saved.
        EXPECT_EQ(document(reopened), saved);

        // A configuration the older controller takes is one this controller takes.
        unit::validator v(reopened);
        // Only records of the error type fail the test; records of other types are let through.
        reopened.validate(v);
        for (auto const& r : v)
            EXPECT_NE(r.type(), unit::validator::record::error) << utf16_to_utf8(r.descr());
        sim::controller ctl;
        sim::server srv{ctl, sim::dialect::korbus, sim::wire::tcp, 5};
        // The simulator gets the modification before the link opens, and the device written is the
        // reopened one, so the whole path from older file to controller is covered.
        ctl.set_mod(reopened.mod().raw(true));
        auto k = test_doubles::korbus_to(srv, sim::wire::tcp, 5);
        reopened.write(*k);
        EXPECT_EQ(error_of([&] { reopened.verify(*k); }), "no error");
        korda53l2 back;
        back.read(*k);
        // The outputs and the groups are also compared after a separate read; the other parts rest
        // on the verify above.
        EXPECT_TRUE(back.outs() == reopened.outs());
        EXPECT_TRUE(back.ifaces() == reopened.ifaces());
        EXPECT_FALSE(ctl.prog_mode());
    }
}

} // namespace import_test
} // namespace k53l2_test
