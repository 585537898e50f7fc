// Documents of the older КОРДА-53.ЛТ (firmware 2.00, version bytes 1.00) read into configurations of
// this one: refusals, the channel numbers of trends, group slots and scheme elements renumbered from
// the older numbering, progress and a stop, and the imported document saved, reopened and loaded into
// a controller.
#include "helpers.hpp"

#include "common/s11n/xml.hpp"
#include "family53/iface_groups.hpp"
#include "family53/trends.hpp"
#include "kit/import_checks.hpp"
#include "kit/korbus_link.hpp"
#include "kit/report_checks.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace lt_test {
namespace import_test {

namespace {

using sim::recording_hook;
using node_t = s11n::storage;
using importer_t = ::korda53lt2::korda53lt_importer;

std::string const fixture = "korda53lt_1.00.oxf";

std::string read_file(std::string const& name)
{
    return report_checks::read_file(std::string(LT_DATA) + "/" + name);
}

// The document of the file, changed by `edit`.
std::string edited(std::string const& name, std::function<void(node_t&)> const& edit)
{
    return import_checks::edited(read_file(name), edit);
}

auto const import_text = import_checks::import_text<importer_t>;
auto const import_error = import_checks::import_error<importer_t>;
using import_checks::stopping_hook;

// Sets the value of the node's child of that name, added when it has none.
void set(node_t& n, std::wstring_view key, unsigned value)
{
    auto it = n.find(key);
    if (it == n.end())
        n.put(key, value);
    else
        it->set_value(std::to_wstring(value));
}

device_t imported(std::string const& text)
{
    recording_hook hook;
    auto d = import_text(text, hook);
    if (!d)
        throw std::runtime_error("no device");
    return dynamic_cast<device_t&>(*d);
}

} // namespace

TEST(lt_import, offered_by_the_device)
{
    device_t d;
    ASSERT_NE(d.imp(), nullptr);
    EXPECT_EQ(d.imp(), device_t().imp());
    EXPECT_EQ(d.imp()->file_descr(), L"Файлы конфигурации КОРДА-53.ЛТ версии ПО 2.00");
}

TEST(lt_import, refusals)
{
    std::string const not_older = "Файл не является конфигурацией КОРДА-53.ЛТ версии ПО 2.00";
    struct row {
        char const* what;
        std::function<void(node_t&)> edit;
        std::string error;
    } const rows[] = {
        {"another version", [](node_t& r) { set(r.get_child(L"modif").get_child(L"version"), L"modpo", 66u); },
         not_older},
        {"this module's own version", [](node_t& r) { set(r.get_child(L"modif").get_child(L"version"), L"verpo", 3u); },
         not_older},
        {"another sign", [](node_t& r) { set(r.get_child(L"modif").get_child(L"version"), L"sign", 0x6Du); },
         not_older},
        {"another device type", [](node_t& r) { r.get_child(L"device").set_value(L"korda53l"); }, not_older},
        {"this module's own documents", [](node_t& r) { r.get_child(L"device").set_value(L"korda53lt2"); }, not_older},
        {"no modification", [](node_t& r) { r.get_child(L"modif").set_name(L"x"); }, "modif"},
        {"no version", [](node_t& r) { r.get_child(L"modif").get_child(L"version").set_name(L"x"); }, "version"},
        {"no device type", [](node_t& r) { r.get_child(L"device").set_name(L"x"); }, "device"},
    };
    EXPECT_EQ(import_error(read_file(fixture)), "imported");
    for (row const& r : rows) {
        std::string const e = import_error(edited(fixture, r.edit));
        EXPECT_NE(e.find(r.error), std::string::npos) << r.what << ": " << e;
    }
    EXPECT_NE(import_error("<ordik><device>korda53lt</device>"), "imported");
}

TEST(lt_import, progress_and_a_stop)
{
    recording_hook hook;
    auto d = import_text(read_file(fixture), hook);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(hook.log, (std::vector<std::wstring>{L"title Импорт конфигурации", L"phases 2", L"phase Чтение файла",
                                                   L"end phase", L"phase Импорт данных", L"end phase"}));
    stopping_hook stop;
    EXPECT_EQ(import_text(read_file(fixture), stop), nullptr);
}

// The older type numbers outputs one after another and every later channel 20 lower: trends on
// analog outputs and outputs of board 3, bar-graph and signalling slots on board 3, scheme elements
// keep their channels.
TEST(lt_import, channels_keep_their_meaning)
{
    device_t const d = imported(read_file(fixture));
    EXPECT_EQ(d.class_name(), L"korda53lt2");
    EXPECT_TRUE(d.mod().ver() == of(gates.newest));
    struct row {
        char const* what;
        unsigned got, want;
    } const rows[] = {
        {"trend on V1.01", d.trends()[0].chan(), 199},
        {"trend on V1.08", d.trends()[1].chan(), 206},
        {"trend on W3.03", d.trends()[2].chan(), 181},
        {"trend on input 1", d.trends()[3].chan(), 0},
        {"bar on W3.02", d.ifaces().bar_screens[0][0], 181},
        {"bar on W3.05", d.ifaces().bar_screens[0][1], 184},
        {"signalling cell on W3.05", d.ifaces().analog_screens[0][0], 183 + 1},
        {"signalling cell on V1.01", d.ifaces().analog_screens[0][1], 200},
        {"signalling cell on input 1", d.ifaces().analog_screens[0][2], 1},
        {"empty cell", d.ifaces().analog_screens[0][3], 0},
        {"icon on W3.05", d.mschs()[0][0].chan(), 183},
        {"trend window on V1.01", d.mschs()[0][1].tr().chans[0], 200},
        {"trend window on W2.01", d.mschs()[0][1].tr().chans[1], 170},
    };
    for (row const& r : rows)
        EXPECT_EQ(r.got, r.want) << r.what;
    // The outputs of board 3 and the analog output are what the document named.
    EXPECT_TRUE(d.outs()[2][4].is_enabled());
    EXPECT_EQ(d.outs().aout(0)[0].chan(), 116u);
}

// A document this module writes below the wide-outputs gate numbers its channels as the older type
// does: given the older type's name and version, it imports with every reference on the channel the
// configuration named.
TEST(lt_import, older_numbering_of_the_module_itself)
{
    device_t const original = rich_config(gates.trend_elements);
    std::istringstream in(sim::document(original));
    node_t root;
    s11n::xml::read(in, root);
    root.get_child(L"device").set_value(L"korda53lt");
    node_t& version = root.get_child(L"modif").get_child(L"version");
    set(version, L"sign", 0x4Du);
    set(version, L"type", 1u);
    set(version, L"verpo", 1u);
    set(version, L"modpo", 0x41u);
    std::ostringstream out;
    s11n::xml::write(out, root);

    device_t const d = imported(out.str());
    EXPECT_TRUE(d.mod().ver() == of(gates.newest));
    for (unsigned i = 0; i < original.trends().size(); ++i)
        EXPECT_EQ(d.trends()[i].chan(), original.trends()[i].chan()) << "trend " << i;
    EXPECT_TRUE(d.ifaces() == original.ifaces());
    EXPECT_TRUE(d.mschs() == original.mschs());
    EXPECT_EQ(d.trends()[1].chan(), 179u);
    EXPECT_EQ(d.trends()[47].chan(), 199u);
    EXPECT_TRUE(d.outs()[2][3].is_enabled());
}

// The imported configuration saves as this module's document, reopens equal and goes to a controller.
TEST(lt_import, saved_reopened_and_loaded)
{
    device_t const d = imported(read_file(fixture));
    std::string const text = sim::document(d);
    EXPECT_NE(text.find("device=\"korda53lt2\""), std::string::npos);
    EXPECT_NE(text.find("verpo=\"4\" modpo=\"69\""), std::string::npos);
    device_t back;
    sim::load_document(back, text);
    EXPECT_EQ(sim::document(back), text);

    sim::controller ctl;
    sim::server srv{ctl, sim::dialect::korbus, sim::wire::tcp, 5};
    ctl.set_mod(back.mod().raw(true));
    auto k = test_doubles::korbus_to(srv, sim::wire::tcp, 5);
    back.write(*k);
    EXPECT_EQ(error_of([&] { back.verify(*k); }), "no error");
    device_t read;
    read.read(*k);
    EXPECT_EQ(read.trends()[0].chan(), 199u);
    EXPECT_EQ(read.ifaces().analog_screens[0][0], 184u);
}

} // namespace import_test
} // namespace lt_test
