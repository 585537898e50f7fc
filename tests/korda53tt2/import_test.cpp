// Documents of the older КОРДА-53.ТТ of firmware 1.00 read into new configurations of this one:
// the importer's refusals, what it keeps and changes, and whole documents imported, saved,
// reopened and loaded into a controller.
#include "helpers.hpp"

#include "common/comm/datfile.hpp"
#include "common/s11n/xml.hpp"
#include "common/text.hpp"
#include "kit/import_checks.hpp"
#include "kit/korbus_link.hpp"
#include "kit/report_checks.hpp"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace k53tt2_test {
namespace import_test {

namespace {

using sim::document;
using sim::recording_hook;

// The older document of a configuration: its device type and firmware 1.00, with keys of the
// older layouts (buttons, shift, 12 trends and orientations in groups).
std::string older_document(korda53tt2 const& d, wchar_t const* type = L"korda53tt", unsigned verpo = 1,
                           unsigned modpo = 65)
{
    s11n::storage root(nullptr, L"ordik");
    d.save(root);
    root.get_child(L"device").set_value(type);
    s11n::storage& v = root.get_child(L"modif").get_child(L"version");
    v.clear();
    v.put(L"sign", 80u);
    v.put(L"type", 2u);
    v.put(L"verpo", verpo);
    v.put(L"modpo", modpo);
    s11n::storage& g = root.get_child(L"general");
    g.put(L"butts_enabled", true);
    g.put(L"shift_start", 12);
    g.put_child(L"button").put(L"text", std::wstring(L"Пуск"));
    s11n::storage& tg = root.get_child(L"ifaces").get_child(L"trends").get_child(L"group");
    tg.put(L"is12", true);
    for (unsigned i = 0; i < 4; ++i)
        tg.put(L"trend", 1u);
    s11n::storage& bg = root.get_child(L"ifaces").get_child(L"bars").get_child(L"group");
    bg.put(L"orient", std::wstring(L"horz12"));
    for (unsigned i = 0; i < 8; ++i)
        bg.put(L"bar", 2u);
    std::ostringstream out;
    s11n::xml::write(out, root);
    return out.str();
}

auto const import_text = import_checks::import_text<korda53tt_importer>;
auto const import_error = import_checks::import_error<korda53tt_importer>;
using import_checks::stopping_hook;

std::string read_file(std::string const& name)
{
    return report_checks::read_file(std::string(K53TT2_DATA) + "/" + name);
}

} // namespace

TEST(korda53tt2_import, refusals)
{
    std::string const not_older = "Файл не является конфигурацией КОРДА-53.ТТ версии ПО 1.00";
    korda53tt2 const d = rich_config(::korda53tt2::firmware::v4_06);
    std::string const minimal =
        "<?xml version=\"1.0\"?><ordik><device>korda53tt</device><modif><version>"
        "<sign>80</sign><type>2</type><verpo>1</verpo><modpo>65</modpo></version></modif></ordik>";
    struct row {
        std::string text;
        std::string error;
    } const rows[] = {
        {older_document(d), "imported"},
        {minimal, "imported"},
        {document(d), not_older},
        {older_document(d, L"korda53tt", 1, 66), not_older},
        {older_document(d, L"korda53tt", 3, 65), not_older},
        {older_document(d, L"korda53tt2"), not_older},
        {"<?xml version=\"1.0\"?><config><device>korda53tt</device><modif><version><sign>80</sign><type>2</type>"
         "<verpo>1</verpo><modpo>65</modpo></version></modif></config>",
         not_older},
        {"<?xml version=\"1.0\"?><ordik><device>korda53tt</device></ordik>", "modif"},
        {"<?xml version=\"1.0\"?><ordik><modif/></ordik>", "device"},
        {"<?xml version=\"1.0\"?><ordik><device>korda53tt</device><modif/></ordik>", "version"},
        {"<?xml version=\"1.0\"?><ordik><device>korda53tt</device><modif><version><sign>80</sign><type>2</type>"
         "<verpo>1</verpo></version></modif></ordik>",
         "modpo"},
        // Numbers out of a byte's range, and texts that are no numbers, name no version.
        {"<?xml version=\"1.0\"?><ordik><device>korda53tt</device><modif><version><sign>4294967376</sign>"
         "<type>2</type><verpo>1</verpo><modpo>65</modpo></version></modif></ordik>",
         not_older},
        {"<?xml version=\"1.0\"?><ordik><device>korda53tt</device><modif><version><sign>336</sign>"
         "<type>2</type><verpo>1</verpo><modpo>65</modpo></version></modif></ordik>",
         not_older},
        {"<?xml version=\"1.0\"?><ordik><device>korda53tt</device><modif><version><sign>восемьдесят</sign>"
         "<type>2</type><verpo>1</verpo><modpo>65</modpo></version></modif></ordik>",
         not_older},
        {"<ordik><device>korda53tt</device", "line"},
        {"", "line"},
    };
    for (row const& r : rows) {
        std::string const e = import_error(r.text);
        EXPECT_NE(e.find(r.error), std::string::npos) << r.error << " / " << e;
    }
    // A unit that does not load: the load error names it, and no device is left.
    std::string bad = older_document(d);
    std::string const level = "light_level=\"9\"";
    auto const at = bad.find(level);
    ASSERT_NE(at, std::string::npos);
    bad.replace(at, level.size(), "light_level=\"много\"");
    EXPECT_NE(import_error(bad).find("Общие настройки"), std::string::npos) << import_error(bad);
}

TEST(korda53tt2_import, progress_and_a_stop)
{
    recording_hook hook;
    auto d = import_text(older_document(rich_config(::korda53tt2::firmware::v4_06)), hook);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(hook.log, (std::vector<std::wstring>{L"title Импорт конфигурации", L"phases 2", L"phase Чтение файла",
                                                   L"end phase", L"phase Импорт данных", L"end phase"}));
    stopping_hook stop;
    EXPECT_EQ(import_text(older_document(rich_config(::korda53tt2::firmware::v4_06)), stop), nullptr);
}

// An imported document is a configuration of 4.06 with the older file's boards and settings; it
// saves as this device, reopens equal and goes into a controller and verifies.
TEST(korda53tt2_import, imported_saved_reopened_and_loaded)
{
    korda53tt2 const source = rich_config(::korda53tt2::firmware::v4_06);
    for (std::string const& text : {older_document(source), read_file("korda53tt_rich.oxf")}) {
        recording_hook hook;
        auto imported = import_text(text, hook);
        ASSERT_NE(imported, nullptr);
        auto& d = dynamic_cast<korda53tt2&>(*imported);
        EXPECT_EQ(d.mod().ver(), tt2(::korda53tt2::firmware::v4_06));
        EXPECT_EQ(d.name(), L"КОРДА-53.ТТ-251а-300 1.0");
        EXPECT_EQ(d.gen().light_level(), 9u);
        EXPECT_EQ(d.ifaces().trend_screens[0][7], 6u);
        EXPECT_EQ(d.ifaces().bar_screens[1][3], 82u);
        EXPECT_EQ(d.ifaces().bar_screens[0][0], 0u);
        EXPECT_EQ(d.regs()[3].name(), L"Регулятор 2 Внешний контур");

        std::string const saved = document(d);
        EXPECT_NE(saved.find("device=\"korda53tt2\""), std::string::npos);
        for (char const* dropped : {"butts_enabled", "<button", "is12", "orient", "shift_start"})
            EXPECT_EQ(saved.find(dropped), std::string::npos) << dropped;
        korda53tt2 reopened;
        sim::load_document(reopened, saved);
        EXPECT_EQ(document(reopened), saved);

        auto const dir = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path();
        boost::filesystem::create_directories(dir);
        {
            comm::datfile f(dir, 53, reopened.mod().raw(true));
            reopened.write(f);
            EXPECT_EQ(error_of([&] { reopened.verify(f); }), "no error");
            korda53tt2 back;
            back.read(f);
            EXPECT_TRUE(back.ifaces() == reopened.ifaces());
            EXPECT_TRUE(back.cycle() == reopened.cycle());
        }
        boost::filesystem::remove_all(dir);

        // And into the controller simulator over TCP.
        sim::controller ctl;
        sim::server srv{ctl, sim::dialect::korbus, sim::wire::tcp, 5};
        ctl.set_mod(reopened.mod().raw(true));
        auto k = test_doubles::korbus_to(srv, sim::wire::tcp, 5);
        reopened.write(*k);
        EXPECT_EQ(error_of([&] { reopened.verify(*k); }), "no error");
        EXPECT_FALSE(ctl.prog_mode());
    }
}

// The boards of the older file stay; a document without schemes takes the default list.
TEST(korda53tt2_import, minimal_document)
{
    recording_hook hook;
    auto d = import_text(
        "<?xml version=\"1.0\"?><ordik><device>korda53tt</device><modif><version><sign>80</sign>"
        "<type>2</type><verpo>1</verpo><modpo>65</modpo></version><int_inps>2</int_inps>"
        "<int_outs>1</int_outs><int_outs>4</int_outs></modif></ordik>",
        hook);
    ASSERT_NE(d, nullptr);
    auto& t = dynamic_cast<korda53tt2&>(*d);
    EXPECT_EQ(t.name(), L"КОРДА-53.ТТ-255-400 0.0");
    EXPECT_EQ(t.mod().ver().str(), L"4.06");
    EXPECT_EQ(t.mschs().size(), korda53tt2().mschs().size());
}

// A hand-written older document: the boards, the settings and the groups as this layout keeps them.
TEST(korda53tt2_import, older_fixture_file)
{
    recording_hook hook;
    auto d = import_text(read_file("korda53tt_minimal.oxf"), hook);
    ASSERT_NE(d, nullptr);
    auto& t = dynamic_cast<korda53tt2&>(*d);
    EXPECT_EQ(t.name(), L"КОРДА-53.ТТ-250-400 0.0");
    EXPECT_EQ(t.gen().light_level(), 7u);
    EXPECT_EQ(t.gen().light_delay(), 60u);
    EXPECT_TRUE(t.gen().is_time_wrap());
    ASSERT_EQ(t.ifaces().trend_screens.size(), 1u);
    trend_group const& tg = t.ifaces().trend_screens[0];
    EXPECT_EQ(tg.pos(), L"Котёл");
    EXPECT_EQ(tg.size(), 8u);
    EXPECT_EQ(tg[7], 8u);
    EXPECT_EQ(tg[8], 0u);
    bar_group const& bg = t.ifaces().bar_screens[0];
    EXPECT_EQ(bg.size(), 4u);
    EXPECT_EQ(bg[2], 155u);
    EXPECT_EQ(bg[3], 81u);
    EXPECT_EQ(bg[4], 0u);
    std::string const saved = document(t);
    for (char const* dropped : {"butts", "is12", "orient", "shift_start", "blocks"})
        EXPECT_EQ(saved.find(dropped), std::string::npos) << dropped;
}

} // namespace import_test
} // namespace k53tt2_test

namespace k53tt2_test {
namespace import_test {

// An older document as a user makes it loadable (its calculated channels, enabled without a
// formula, get one or are switched off), with a button and a shift setting of the older layout.
// The browser test imports this file and loads it into the controller simulator; only warnings may
// stand in the way.
TEST(korda53tt2_import, a_loadable_older_document_has_no_validation_errors)
{
    korda53tt2 d;
    d.calcs()[0].set_posit(L"Сумма");
    d.calcs()[0].set_formula(calc_formula(L"P1+2,5"));
    for (unsigned i = 1; i < d.calcs().size(); ++i)
        d.calcs()[i].set_enabled(false);
    s11n::storage root(nullptr, L"ordik");
    d.save(root);
    root.get_child(L"device").set_value(std::wstring(L"korda53tt"));
    s11n::storage& v = root.get_child(L"modif").get_child(L"version");
    v.clear();
    v.put(L"sign", 80u);
    v.put(L"type", 2u);
    v.put(L"verpo", 1u);
    v.put(L"modpo", 65u);
    root.get_child(L"general").put(L"butts_enabled", true);
    root.get_child(L"general").put(L"shift_start", 12);
    std::ostringstream out;
    s11n::xml::write(out, root);
    std::string const text = out.str();
    if (text != read_file("korda53tt_loadable.oxf")) {
        ADD_FAILURE() << "korda53tt_loadable.oxf differs from the reviewed file";
        std::ofstream(std::string(K53TT2_DATA) + "/korda53tt_loadable.oxf.new", std::ios::binary) << text;
    }

    recording_hook hook;
    auto imported = import_text(text, hook);
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(imported->name(), L"КОРДА-53.ТТ-555-000 0.0");
    unit::validator val(*imported);
    imported->validate(val);
    for (auto const& r : val)
        EXPECT_NE(r.type(), unit::validator::record::error)
            << utf16_to_utf8(r.source()->name()) << ": " << utf16_to_utf8(r.descr());
}

} // namespace import_test
} // namespace k53tt2_test

namespace k53tt2_test {
namespace import_test {

// A document that the older module itself writes (its tests keep it as a reviewed file) imports
// with its boards, its cascade, its calculated channels, its stage and its own port.
TEST(korda53tt2_import, a_document_of_the_older_module)
{
    std::ifstream in(std::string(K53TT2_DATA) + "/../../korda53tt/data/rich.oxf", std::ios::binary);
    ASSERT_TRUE(in) << "the older module's reviewed document";
    std::ostringstream text;
    text << in.rdbuf();
    sim::recording_hook hook;
    std::unique_ptr<device> imported = import_text(text.str(), hook);
    auto* d = dynamic_cast<korda53tt2*>(imported.get());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->mod().str(), L"КОРДА-53.ТТ-1а25-39б4 1.0");
    EXPECT_EQ(d->mod().ver().str(), L"4.06");
    EXPECT_TRUE(d->regs()[0].is_casc());
    EXPECT_FLOAT_EQ(float(d->regs()[1].Umax()), 60.5f);
    EXPECT_EQ(d->regs()[2].task_chan(), 83u);
    EXPECT_EQ(d->calcs()[1].formula().text(), L"max(i2.3;w1.1)");
    EXPECT_EQ(d->cycle()[1].maps()[0].chan(), 155u);
    EXPECT_EQ(d->gen().net_params().addr(), 7u);
    EXPECT_EQ(d->gen().eu(17), L"кг/ч");
    EXPECT_EQ(d->ifaces().bar_screens[1][3], 104u);
    EXPECT_EQ(d->ifaces().analog_screens[0][3], 163u);
}

} // namespace import_test
} // namespace k53tt2_test
