// The device: the module's prototype and the controllers it claims, its units, the order of its
// exchanges, its gates and its documents.
#include "helpers.hpp"

#include "common/s11n/storage.hpp"

#include "common/text.hpp"
#include "kit/exchange_checks.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace k53tt_test {
namespace device_test {

using test_doubles::operator+;

TEST(korda53_2tt_module, registers_and_claims_its_controllers)
{
    device::factory::init(ORDIK_BIN_DIR);
    auto d = device::factory::make(L"korda53_2tt");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->descr(), L"КОРДА-53.2ТТ");
    EXPECT_EQ(d->name(), L"КОРДА-53.2ТТ-555-000 0.0");
    EXPECT_EQ(d->raw_mod(), (bytes{0x70, 2, 2, 0x49, 5, 5, 5, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(d->params().avail_types(), 5u);
    EXPECT_TRUE(d->params().is_tcp_avail());

    struct {
        bytes image;
        wchar_t const* module;
    } const cases[] = {
        {{0x70, 2, 1, 0x42}, L"korda53_2tt"}, {{0x70, 2, 2, 0x49, 5}, L"korda53_2tt"},
        {{0x70, 2, 2, 0x4A}, nullptr},        {{0x70, 2, 1}, nullptr},
        {{0x70, 1, 1, 0x42}, nullptr},        {{0x6F, 1, 2, 0x4C}, L"korda53_2ln"},
    };
    for (auto const& c : cases) {
        std::vector<std::wstring> claims;
        for (auto const& p : device::factory::prototypes())
            if (p->is_same(c.image) && (p->class_name() == L"korda53_2tt" || p->class_name() == L"korda53_2ln"))
                claims.push_back(p->class_name());
        if (c.module)
            EXPECT_EQ(claims, std::vector<std::wstring>{c.module}) << int(c.image[0]) << " " << int(c.image[3]);
        else
            EXPECT_TRUE(claims.empty()) << int(c.image[0]) << " " << int(c.image[3]);
    }
    d.reset();
    device::factory::done();
}

TEST(korda53_2tt_device, units_of_the_compact_layout)
{
    korda53_2tt d;
    EXPECT_EQ(d.class_name(), L"korda53_2tt");
    EXPECT_EQ(d.inps().size(), 6u);
    struct {
        unsigned slot, inputs;
    } const slots[] = {{0, 8}, {1, 8}, {2, 8}, {3, 8}, {4, 0}, {5, 0}};
    for (auto const& s : slots)
        EXPECT_EQ(d.inps()[s.slot].size(), s.inputs) << s.slot;
    EXPECT_EQ(d.inps()[3].name(), L"Входной модуль 04");
    EXPECT_EQ(d.inps()[5].name(), L"Входной модуль 12");
    EXPECT_EQ(d.outs().size(), 4u);
    EXPECT_EQ(d.outs()[0].size(), 4u);
    EXPECT_EQ(d.outs()[3].size(), 10u);

    // External modules take their slots from the modification.
    modif m = d.mod();
    m.set_ext_inps(0, ext_input_module_definition::d1);
    m.set_ext_inps(1, ext_input_module_definition::p2);
    d.set_mod(m);
    EXPECT_EQ(d.inps()[4].size(), 12u);
    EXPECT_EQ(d.inps()[5].size(), 8u);
}

TEST(korda53_2tt_device, gates_by_firmware)
{
    struct {
        firmware_version ver;
        bool msch, tcp, mac, modbus_bus;
    } const cases[] = {
        {::korda53_2tt::firmware::v1_01, false, false, false, false},
        {::korda53_2tt::firmware::v1_02, false, false, false, true},
        {::korda53_2tt::firmware::v1_03, true, true, false, true},
        {::korda53_2tt::firmware::v1_06, true, true, false, true},
        {::korda53_2tt::firmware::v1_07, true, true, true, true},
        {::korda53_2tt::firmware::v2_08, true, true, true, true},
    };
    for (auto const& c : cases) {
        korda53_2tt const d = of_version(c.ver);
        EXPECT_EQ(d.is_msch_supported(), c.msch) << c.ver.str();
        EXPECT_EQ(d.is_links_supported(), c.msch) << c.ver.str();
        EXPECT_EQ(d.is_tcp_supported(), c.tcp) << c.ver.str();
        EXPECT_EQ(d.is_mac_supported(), c.mac) << c.ver.str();
        EXPECT_EQ(d.mod().can_ext_modbus(), c.modbus_bus) << c.ver.str();
    }
}

TEST(korda53_2tt_device, document_has_no_external_channels_timers_or_network_parameters)
{
    korda53_2tt d;
    s11n::storage root(nullptr, L"ordik");
    d.save(root);
    std::vector<std::wstring> keys;
    for (auto const& c : root)
        keys.push_back(c.name());
    for (wchar_t const* absent : {L"extern_chans", L"timers", L"net_params"})
        EXPECT_EQ(std::find(keys.begin(), keys.end(), absent), keys.end()) << absent;
    for (wchar_t const* present : {L"modif", L"general", L"inputs", L"outputs", L"calcs", L"regulators", L"trends",
                                   L"cycle", L"ifaces", L"mschs"})
        EXPECT_NE(std::find(keys.begin(), keys.end(), present), keys.end());

    // Saved, loaded and saved again, byte for byte.
    modif m = d.mod();
    m.set_int_inps(1, input_module_definition::tc8);
    m.set_ext_inps(0, ext_input_module_definition::d1);
    d.set_mod(m);
    std::string const text = document(d);
    korda53_2tt back;
    load_document(back, text);
    EXPECT_EQ(document(back), text);
    EXPECT_TRUE(back.mod() == d.mod());
}

TEST(korda53_2tt_device, scheme_list_is_required_from_1_03)
{
    for (firmware_version v : {::korda53_2tt::firmware::v1_02, ::korda53_2tt::firmware::v1_03}) {
        // A list without schemes is written as an empty attribute of the root.
        std::string text = document(of_version(v));
        auto const at = text.find(" mschs=\"\"");
        ASSERT_NE(at, std::string::npos);
        text.erase(at, 9);
        ASSERT_EQ(text.find("mschs"), std::string::npos);
        korda53_2tt d;
        if (v == ::korda53_2tt::firmware::v1_03) {
            EXPECT_THROW(load_document(d, text), unit::load_error);
        } else {
            EXPECT_NO_THROW(load_document(d, text));
        }
    }
}

TEST(korda53_2tt_device, exchanges_skip_what_the_layout_lacks)
{
    for (firmware_version v : {::korda53_2tt::firmware::v1_02, ::korda53_2tt::firmware::v1_08}) {
        korda53_2tt const d = of_version(v);
        memory_controller ctl;
        ctl.mod = d.mod().raw(true);
        recording_hook hook;
        ctl.set_hook(&hook);
        d.write(ctl);
        EXPECT_NE(std::find(hook.log.begin(), hook.log.end(), L"phases 29"), hook.log.end());
        // Nothing of the external channels (93240), timers (80744) or network parameters (95928)
        // of the large layout.
        for (auto const& line : ctl.log) {
            unsigned a = 0, len = 0;
            if (std::sscanf(line.c_str(), "write %u %u", &a, &len) == 2) {
                EXPECT_LT(a, 80000u) << line;
            }
        }
        auto wrote = [&ctl](std::string const& what) {
            return std::find(ctl.log.begin(), ctl.log.end(), what) != ctl.log.end();
        };
        // From 1.03 the scheme count takes byte 6 of the general block and the bar-graph count
        // moves to byte 5.
        bool const schemes = v == ::korda53_2tt::firmware::v1_08;
        EXPECT_EQ(wrote("write 1957 1"), schemes) << v.str();
        EXPECT_TRUE(wrote("write 1958 1")) << v.str();
        EXPECT_TRUE(wrote("write 1959 1")) << v.str();
        EXPECT_TRUE(wrote("write 1960 1")) << v.str();
    }
}

} // namespace device_test
} // namespace k53tt_test

namespace k53tt_test {
namespace device_test {

TEST(korda53_2tt_device, exchanges_in_unit_order)
{
    auto const top_phases = test_doubles::inner_phases;
    for (firmware_version v : {::korda53_2tt::firmware::v1_02, ::korda53_2tt::firmware::v1_03}) {
        korda53_2tt const d = of_version(v);
        std::vector<std::wstring> const names = {
            d.mod().name(),  d.gen().name(),    d.inps().name(),  d.outs().name(),   d.calcs().name(),
            d.regs().name(), d.trends().name(), d.cycle().name(), d.ifaces().name(), d.mschs().name()};
        enum { mod, gen, inps, outs, calcs, regs, trends, cycle, ifaces, mschs };
        bool const schemes = v == ::korda53_2tt::firmware::v1_03;
        auto in_order = [&](std::wstring const& what, std::vector<int> order) {
            if (schemes)
                order.push_back(mschs);
            std::vector<std::wstring> out;
            for (int i : order)
                out.push_back(what + L" - " + names[unsigned(i)]);
            return out;
        };
        memory_controller ctl;
        ctl.mod = d.mod().raw(true);
        recording_hook hook;
        ctl.set_hook(&hook);
        d.write(ctl);
        // The write first compares the modification and takes the controller's trends and cyclogram.
        std::vector<std::wstring> const before = {L"Чтение - " + names[mod], L"Чтение - " + names[trends],
                                                  L"Чтение - " + names[cycle]};
        EXPECT_EQ(top_phases(hook.log),
                  before + in_order(L"Загрузка", {mod, gen, inps, outs, calcs, regs, trends, cycle, ifaces}));
        hook.log.clear();
        korda53_2tt back;
        back.read(ctl);
        EXPECT_EQ(top_phases(hook.log),
                  in_order(L"Чтение", {mod, gen, inps, outs, calcs, regs, trends, cycle, ifaces}));
        EXPECT_NE(std::find(hook.log.begin(), hook.log.end(), L"phases 26"), hook.log.end());
        hook.log.clear();
        d.verify(ctl);
        EXPECT_EQ(top_phases(hook.log),
                  in_order(L"Верификация", {mod, gen, inps, calcs, regs, outs, trends, cycle, ifaces}));
        // Four input slots and the four output modules are present.
        auto const count = std::find_if(hook.log.begin(), hook.log.end(),
                                        [](std::wstring const& l) { return l.rfind(L"phases ", 0) == 0; });
        ASSERT_NE(count, hook.log.end());
        EXPECT_EQ(*count, L"phases 44");
        // Read from a controller below 1.03, the list is a new one with its eight named slots.
        EXPECT_EQ(back.mschs().size(), 0u);
    }
}

} // namespace device_test
} // namespace k53tt_test

namespace k53tt_test {
namespace device_test {

// A new configuration as a user makes it loadable: its calculated channels, enabled without a
// formula, get one or are switched off. The browser test loads this document into the controller
// simulator; only warnings may stand in the way.
TEST(korda53_2tt_device, a_loadable_document_has_no_validation_errors)
{
    korda53_2tt d;
    d.calcs()[0].set_posit(L"Сумма");
    d.calcs()[0].set_formula(calc_formula(L"P1+2,5"));
    for (unsigned i = 1; i < d.calcs().size(); ++i)
        d.calcs()[i].set_enabled(false);
    unit::validator val(d);
    d.validate(val);
    for (auto const& r : val)
        EXPECT_NE(r.type(), unit::validator::record::error)
            << utf16_to_utf8(r.source()->name()) << ": " << utf16_to_utf8(r.descr());
    std::string const text = document(d);
    std::ifstream in(std::string(K53TT_DATA) + "/loadable.oxf", std::ios::binary);
    std::string const reviewed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (text != reviewed) {
        ADD_FAILURE() << "loadable.oxf differs from the reviewed file";
        std::ofstream(std::string(K53TT_DATA) + "/loadable.oxf.new", std::ios::binary) << text;
    }
}

} // namespace device_test
} // namespace k53tt_test

namespace k53tt_test {
namespace device_test {

TEST(korda53_2tt_device, scheme_screens_count_from_1_03)
{
    for (firmware_version v : {::korda53_2tt::firmware::v1_02, ::korda53_2tt::firmware::v1_03}) {
        korda53_2tt d = of_version(v);
        d.mschs().resize(2);
        EXPECT_EQ(display_type_definition::count(d, display_type_definition::mnemos),
                  v == ::korda53_2tt::firmware::v1_03 ? 2u : 0u)
            << utf16_to_utf8(v.str());
    }
}

} // namespace device_test
} // namespace k53tt_test

namespace k53tt_test {
namespace device_test {

// The expansion bus runs Modbus from 1.02 only: below it a bus set to Modbus leaves the boards as
// they are, however often the settings are set (a loop set to PWM beside current outputs keeps
// it); from 1.02 the boards follow the bus once.
TEST(korda53_2tt_device, a_bus_on_modbus_rebuilds_the_boards_only_where_it_runs)
{
    for (firmware_version v : {::korda53_2tt::firmware::v1_01, ::korda53_2tt::firmware::v1_02}) {
        std::string const what = utf16_to_utf8(v.str());
        korda53_2tt d = of_version(v);
        modif m = d.mod();
        m.set_int_outs(3, output_module_definition::current8);
        m.set_ext_inps(0, ext_input_module_definition::d1);
        d.set_mod(m);
        d.regs()[0].set_pwm(true);
        d.inps()[4][0].set_posit(L"PUMP");
        network_settings n = d.gen().net();
        protocol::params bus = n.bus();
        bus.set_type(protocol_type_definition::modbus);
        n.set_bus(bus);
        bool const runs = v == ::korda53_2tt::firmware::v1_02;
        d.set_net(n);
        EXPECT_EQ(d.mod().is_ext_modbus(), runs) << what;
        EXPECT_EQ(d.inps()[4][0].modbus() != nullptr, runs) << what;
        EXPECT_EQ(d.inps()[4][0].posit(), runs ? L"" : L"PUMP") << what;
        EXPECT_EQ(d.regs()[0].is_pwm(), !runs) << what;
        // Set again, the same bus changes nothing more.
        d.regs()[0].set_pwm(true);
        d.inps()[4][0].set_posit(L"PUMP");
        d.set_net(n);
        EXPECT_TRUE(d.regs()[0].is_pwm()) << what;
        EXPECT_EQ(d.inps()[4][0].posit(), L"PUMP") << what;
    }
}

} // namespace device_test
} // namespace k53tt_test
