// The device: firmware gates, the write guard, passwords, phases and the document.
#include "control_helpers.hpp"
#include "report_helpers.hpp"

#include "common/read_check.hpp"
#include "kit/walk/held_image.hpp"

#include <gmock/gmock.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace k53_test {
namespace device_test {

namespace {

korda53_2ln of_version(firmware_version v)
{
    korda53_2ln d;
    modif m = d.mod();
    m.set_ver(v);
    d.set_mod(m);
    return d;
}

// The units of the device in the order of its write, and the unit that owns each address from
// firmware 1.11; `either` for the Modbus settings and bus port, which the external channels and
// the general settings both exchange.
enum { mod, gen, inps, outs, calcs, exts, regs, timers, trends, nets, cycle, ifaces, mschs, either = -1 };

int owner(unsigned a, unsigned len)
{
    if (len == 1 && a == 4402)
        return trends;
    if (len == 1 && a == 4405)
        return mschs;
    if (len == 1 && a >= 4406 && a <= 4408)
        return ifaces;
    if (len == 1 && a == 4450)
        return cycle;
    struct area {
        unsigned from;
        int unit;
    };
    static area const areas[] = {{0, inps},       {4400, gen},      {4572, outs},    {80744, timers},
                                 {80784, trends}, {82944, calcs},   {89448, ifaces}, {93240, exts},
                                 {95928, nets},   {96056, cycle},   {103128, mschs}, {115696, regs},
                                 {116432, mod},   {116460, either}, {116912, gen},   {0x20000, mschs}};
    int unit = either;
    for (area const& r : areas)
        if (a >= r.from)
            unit = r.unit;
    return unit;
}

// The units in the order their memory accesses of one kind ("read" or "write") come in the log,
// from `from` on; an access that goes back to an earlier unit fails the test.
std::vector<int> unit_order(std::vector<std::string> const& log, std::string const& kind, std::size_t from = 0)
{
    std::vector<int> order;
    for (std::size_t i = from; i < log.size(); ++i) {
        unsigned a = 0, len = 0;
        if (std::sscanf(log[i].c_str(), (kind + " %u %u").c_str(), &a, &len) != 2)
            continue;
        int const u = owner(a, len);
        if (u == either || (!order.empty() && order.back() == u))
            continue;
        EXPECT_TRUE(order.empty() || std::find(order.begin(), order.end(), u) == order.end())
            << log[i] << " after unit " << order.back();
        order.push_back(u);
    }
    return order;
}

} // namespace

TEST(korda53_2ln_device, new_configuration_names_its_default_modification)
{
    korda53_2ln d;
    EXPECT_EQ(d.name(), L"КОРДА-53.2ЛН-555-000 0.0.0.0.0-000-00000-000");
    EXPECT_EQ(d.class_name(), L"korda53_2ln");
    EXPECT_EQ(d.descr(), L"КОРДА-53.2ЛН");
    EXPECT_EQ(d.mod().ver(), ::korda53_2ln::firmware::v2_11);
    EXPECT_EQ(d.params().avail_types(), 5u);
    EXPECT_TRUE(d.params().is_tcp_avail());
    EXPECT_EQ(d.raw_mod(), d.mod().raw(true));
    EXPECT_TRUE(d.is_same({0x6F, 1, 1, 0x46}));
    EXPECT_FALSE(d.is_same({0x56, 2, 1, 0x46}));
    auto copy = d.clone();
    EXPECT_EQ(copy->name(), d.name());
}

TEST(korda53_2ln_module, registers_its_prototype_beside_korda46t)
{
    device::factory::init(ORDIK_BIN_DIR);
    std::vector<std::wstring> offered;
    for (auto const& p : device::factory::prototypes())
        offered.push_back(p->descr());
    EXPECT_NE(std::find(offered.begin(), offered.end(), L"КОРДА-53.2ЛН"), offered.end());
    EXPECT_NE(std::find(offered.begin(), offered.end(), L"КОРДА-46.Т"), offered.end());
    auto d = device::factory::make(L"korda53_2ln");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->name(), L"КОРДА-53.2ЛН-555-000 0.0.0.0.0-000-00000-000");
    // A document of the module opens in a clone of its prototype and saves the same bytes again.
    std::string const text = document(rich_config());
    load_document(*d, text);
    EXPECT_EQ(document(*d), text);
    d.reset();
    device::factory::done();
}

TEST(korda53_2ln_device, firmware_gates)
{
    struct {
        firmware_version ver;
        bool tcp, links, mac, sntp;
    } const cases[] = {
        {::korda53_2ln::firmware::v1_02, false, false, false, false},
        {::korda53_2ln::firmware::v1_03, true, false, false, false},
        {::korda53_2ln::firmware::v1_04, true, true, false, false},
        {::korda53_2ln::firmware::v1_09, true, true, false, false},
        {::korda53_2ln::firmware::v1_10, true, true, true, false},
        {::korda53_2ln::firmware::v1_11, true, true, true, true},
        {firmware_version(2, 0x41), true, true, true, true},
    };
    for (auto const& c : cases) {
        korda53_2ln const d = of_version(c.ver);
        EXPECT_EQ(d.is_tcp_supported(), c.tcp) << c.ver.str();
        EXPECT_EQ(d.is_links_supported(), c.links) << c.ver.str();
        EXPECT_EQ(d.is_mac_supported(), c.mac) << c.ver.str();
        EXPECT_EQ(d.is_sntp_supported(), c.sntp) << c.ver.str();
    }
    for (auto v : {::korda53_2ln::firmware::v1_02, ::korda53_2ln::firmware::v1_03}) {
        korda53_2ln d = of_version(v);
        general g = d.gen();
        g.set_double_msch(true);
        d.set_gen(g);
        EXPECT_EQ(d.is_double_msch(), v == ::korda53_2ln::firmware::v1_03);
    }
}

TEST(korda53_2ln_device, bus_protocol_decides_the_expansion_modbus)
{
    for (auto v : {::korda53_2ln::firmware::v1_00, ::korda53_2ln::firmware::v1_01}) {
        korda53_2ln d = of_version(v);
        modif m = d.mod();
        m.set_ext_inps(0, ext_input_module_definition::p2);
        d.set_mod(m);
        network_settings n = d.net();
        protocol::params bus = n.bus();
        bus.set_type(protocol::params::type_t(2));
        n.set_bus(bus);
        d.set_net(n);
        EXPECT_EQ(d.mod().is_ext_modbus(), v == ::korda53_2ln::firmware::v1_01);
        EXPECT_EQ(d.inps()[4].is_ext_modbus(), v == ::korda53_2ln::firmware::v1_01);
        EXPECT_EQ(d.inps()[4].size(), 8u);

        korda53_2ln back;
        load_document(back, document(d));
        EXPECT_EQ(back.mod().is_ext_modbus(), v == ::korda53_2ln::firmware::v1_01) << "derived again on loading";
        EXPECT_EQ(back.inps()[4].is_ext_modbus(), v == ::korda53_2ln::firmware::v1_01);
    }
}

// A controller whose image names no expansion boards (sixteen 99s) while its general block's bus
// runs КОРБАС is read with the boards of a КОРБАС bus, so that the document opens again as read.
TEST(korda53_2ln_device, a_read_takes_the_expansion_boards_by_the_general_blocks_bus)
{
    korda53_2ln const d;
    ASSERT_FALSE(d.mod().is_ext_modbus());
    memory_controller ctl;
    d.write(ctl);
    ASSERT_GE(ctl.mod.size(), 27u);
    std::fill(ctl.mod.begin() + 11, ctl.mod.begin() + 27, 99);
    korda53_2ln read;
    read.read(ctl);
    EXPECT_FALSE(read.mod().is_ext_modbus());
    EXPECT_EQ(read.inps()[4].size(), 0u);
    korda53_2ln back;
    load_document(back, document(read));
    EXPECT_TRUE(document(back) == document(read));
}

// A controller that reports a bus position by 99, as the Modbus bus reports no module: under a
// КОРБАС bus the read says that the document takes it as no module and writes 0 there; under a
// Modbus bus it says nothing.
TEST(korda53_2ln_device, a_read_names_the_bus_positions_of_99_a_korbus_document_writes_as_0)
{
    const struct {
        const char* what;
        bool modbus;
        unsigned marked; // bus bytes of 99 from the first
        bool said;
    } rows[] = {
        {"every position under КОРБАС", false, 16, true},
        {"one position under КОРБАС", false, 1, true},
        {"every position under Modbus", true, 16, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        korda53_2ln d;
        if (r.modbus) {
            network_settings n = d.net();
            protocol::params bus = n.bus();
            bus.set_type(protocol::params::type_t(2));
            n.set_bus(bus);
            d.set_net(n);
        }
        memory_controller ctl;
        d.write(ctl);
        std::fill_n(ctl.mod.begin() + 11, r.marked, 99);
        korda53_2ln read;
        read.read(ctl);
        const std::wstring note =
            L"Модификация: позиции шины расширения с кодом 99 (нет модуля на шине Modbus) при "
            L"шине КОРБАС считаны как «0 - нет модуля» и записываются с кодом 0";
        EXPECT_EQ(ctl.read_notes(), r.said ? std::vector<std::wstring>{note} : std::vector<std::wstring>{});
        EXPECT_EQ(read.mod().raw(false)[11], 0);
    }
}

TEST(korda53_2ln_device, write_is_refused_for_another_controller)
{
    struct {
        char const* what;
        std::function<void(modif&)> change;
        bool answer;
        std::string error; // empty: no error
        bool written;
    } const cases[] = {
        {"same", [](modif&) {}, false, "", true},
        {"version", [](modif& m) { m.set_ver(::korda53_2ln::firmware::v1_11); }, true, "Версия ПО не совпадает", false},
        {"own inputs", [](modif& m) { m.set_int_inps(2, input_module_definition::tc8); }, true,
         "Конфигурация собственных входных плат не совпадает", false},
        {"own outputs", [](modif& m) { m.set_int_outs(3, output_module_definition::relay5); }, true,
         "Конфигурация собственных выходных плат не совпадает", false},
        {"bus declined", [](modif& m) { m.set_ext_inps(7, ext_input_module_definition::d1); }, false, "", false},
        {"bus accepted", [](modif& m) { m.set_ext_inps(7, ext_input_module_definition::d1); }, true, "", true},
        {"external outputs are not compared", [](modif& m) { m.set_ext_outs(2, ext_output_module_definition::m4); },
         false, "", true},
    };
    for (auto const& c : cases) {
        korda53_2ln const d;
        modif theirs;
        c.change(theirs);
        memory_controller ctl;
        ctl.mod = theirs.raw(true);
        recording_hook hook;
        hook.answer = c.answer;
        ctl.set_hook(&hook);
        std::string error;
        try {
            d.write(ctl);
        } catch (unit::write_error const& e) {
            error = e.what();
        }
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(error.empty(), c.error.empty()) << c.what << ": " << error;
        EXPECT_EQ(ctl.wrote(), c.written) << c.what;
    }
}

TEST(korda53_2ln_device, writes_inside_programming_mode_in_unit_order)
{
    korda53_2ln d = whole_config(::korda53_2ln::firmware::v2_11);
    memory_controller ctl;
    ctl.mod = d.mod().raw(true);
    // Bits of the shared bytes that no unit of this configuration sets.
    ctl.mem[4402] = 0xE3;
    ctl.mem[4450] = 0xE3;
    d.write(ctl);
    auto const on = std::find(ctl.log.begin(), ctl.log.end(), "prog on");
    ASSERT_NE(on, ctl.log.end());
    EXPECT_EQ(ctl.log.back(), "prog off");
    EXPECT_EQ(std::find_if(ctl.log.begin(), on, [](auto const& s) { return s.rfind("write", 0) == 0; }), on)
        << "nothing is written before programming mode";

    EXPECT_EQ(unit_order(ctl.log, "write"),
              (std::vector<int>{mod, gen, inps, outs, calcs, exts, regs, timers, trends, nets, cycle, ifaces, mschs}));

    // The trend list and the cyclogram read their byte back after the general block is written
    // and change only their own bits; the counts of the schemes and groups follow the block.
    auto const block = std::find(ctl.log.begin(), ctl.log.end(), "write 4400 160");
    ASSERT_NE(block, ctl.log.end());
    for (char const* byte : {"4402", "4450"}) {
        auto const read = std::find(block, ctl.log.end(), std::string("read ") + byte + " 1");
        ASSERT_NE(read, ctl.log.end()) << byte;
        EXPECT_NE(std::find(read, ctl.log.end(), std::string("write ") + byte + " 1"), ctl.log.end()) << byte;
    }
    memory_controller alone;
    alone.mod = d.mod().raw(true);
    alone.set_dev(&d);
    d.gen().write(alone);
    for (unsigned i = 0; i < 160; ++i) {
        unsigned const mine = alone.mem[4400 + i], now = ctl.mem[4400 + i];
        switch (i) {
        case 2: EXPECT_EQ(now, (mine & ~0x1C) | 1 << 2) << "48 trends beside the general bits"; break;
        case 5: EXPECT_EQ(now, d.mschs().size()); break;
        case 6: EXPECT_EQ(now, d.ifaces().trend_screens.size()); break;
        case 7: EXPECT_EQ(now, d.ifaces().bar_screens.size()); break;
        case 8: EXPECT_EQ(now, d.ifaces().analog_screens.size()); break;
        case 50: EXPECT_EQ(now, (mine & ~0x1C) | 0x1C) << "enabled, pause and control beside the general bits"; break;
        default: EXPECT_EQ(now, mine) << "block byte " << i;
        }
    }
    EXPECT_EQ(alone.mem[4400 + 2] & 0x1C, 0);
    EXPECT_EQ(alone.mem[4400 + 50] & 0x1C, 0);
}

TEST(korda53_2ln_device, reads_and_verifies_in_unit_order)
{
    // The progress phases of the units inside the device's own, without those nested in them.
    auto top_phases = [](std::vector<std::wstring> const& log) {
        std::vector<std::wstring> units;
        int depth = 0;
        for (auto const& s : log) {
            if (s.rfind(L"phase ", 0) == 0 && depth++ == 1)
                units.push_back(s.substr(6));
            else if (s == L"end phase")
                --depth;
        }
        return units;
    };
    korda53_2ln const d = whole_config(::korda53_2ln::firmware::v2_11);
    memory_controller ctl;
    ctl.mod = d.mod().raw(true);
    d.write(ctl);
    recording_hook hook;
    ctl.set_hook(&hook);
    std::vector<std::wstring> const names = {d.mod().name(),    d.gen().name(),  d.inps().name(),  d.outs().name(),
                                             d.calcs().name(),  d.exts().name(), d.regs().name(),  d.timers().name(),
                                             d.trends().name(), d.nets().name(), d.cycle().name(), d.ifaces().name(),
                                             d.mschs().name()};
    auto in_order = [&](std::wstring const& what, std::vector<int> const& order) {
        std::vector<std::wstring> out;
        for (int i : order)
            out.push_back(what + L" - " + names[unsigned(i)]);
        return out;
    };
    korda53_2ln back;
    back.read(ctl);
    EXPECT_EQ(top_phases(hook.log), in_order(L"Чтение", {mod, gen, inps, outs, calcs, exts, regs, timers, trends, nets,
                                                         cycle, ifaces, mschs}));
    hook.log.clear();
    d.verify(ctl);
    // The output modules come after the timers here.
    EXPECT_EQ(top_phases(hook.log), in_order(L"Верификация", {mod, gen, inps, calcs, exts, regs, timers, outs, trends,
                                                              nets, cycle, ifaces, mschs}));
}

TEST(korda53_2ln_device, phases_of_each_exchange)
{
    korda53_2ln const d;
    memory_controller ctl;
    ctl.mod = d.mod().raw(true);
    recording_hook hook;
    ctl.set_hook(&hook);
    auto phases = [&] {
        return std::count_if(hook.log.begin(), hook.log.end(),
                             [](auto const& s) { return s.rfind(L"phases ", 0) == 0; })
                       == 1
                   ? *std::find_if(hook.log.begin(), hook.log.end(),
                                   [](auto const& s) { return s.rfind(L"phases ", 0) == 0; })
                   : L"?";
    };
    d.write(ctl);
    EXPECT_EQ(phases(), L"phases 46");
    hook.log.clear();
    d.verify(ctl);
    // Own input boards 1-3 and the built-in discrete board; the nine output modules.
    EXPECT_EQ(phases(), L"phases 69");
    hook.log.clear();
    korda53_2ln back;
    back.read(ctl);
    EXPECT_EQ(phases(), L"phases 43");
}

TEST(korda53_2ln_device, changed_trends_and_cyclogram_are_reinitialised)
{
    auto bits = [](bytes const& mask) {
        std::string s;
        for (unsigned i = 0; i < mask.size() * 8; ++i)
            s += (mask[i / 8] >> (i % 8) & 1) ? '1' : '0';
        return s;
    };
    korda53_2ln d;
    memory_controller ctl;
    ctl.mod = d.mod().raw(true);
    d.write(ctl);
    ctl.log.clear();
    ctl.trend_masks.clear();
    d.write(ctl);
    EXPECT_TRUE(ctl.trend_masks.empty()) << "an unchanged configuration";
    EXPECT_EQ(std::count(ctl.log.begin(), ctl.log.end(), "reinit_cyclo"), 0);

    korda53_2ln more = d;
    more.trends().set_count(trend_count_definition::c48);
    more.write(ctl);
    ASSERT_EQ(ctl.trend_masks.size(), 1u);
    EXPECT_EQ(bits(ctl.trend_masks[0]), std::string(48, '1') + std::string(48, '0'));

    ctl.trend_masks.clear();
    d.write(ctl);
    ctl.trend_masks.clear();
    korda53_2ln longer = d;
    longer.trends()[2].set_length(trend_length_definition::d10);
    longer.write(ctl);
    ASSERT_EQ(ctl.trend_masks.size(), 1u);
    EXPECT_EQ(bits(ctl.trend_masks[0]), "00" + std::string(22, '1') + std::string(72, '0'));

    ctl.log.clear();
    korda53_2ln cycled = d;
    cycled.cycle().set_enabled(!d.cycle().is_enabled());
    cycled.write(ctl);
    EXPECT_EQ(std::count(ctl.log.begin(), ctl.log.end(), "reinit_cyclo"), 1);
}

TEST(korda53_2ln_device, passwords_lie_behind_the_general_block)
{
    struct {
        firmware_version ver;
        unsigned addr;
    } const cases[] = {{::korda53_2ln::firmware::v1_10, 4524}, {::korda53_2ln::firmware::v1_11, 4560}};
    for (auto const& c : cases) {
        korda53_2ln const d = of_version(c.ver);
        memory_controller ctl;
        ctl.mod = d.mod().raw(true);
        device::passwords pw(3);
        pw[0] = {L'1', L'2', L'3', L'4', L'5', L'6', L'7', L'8'};
        pw[1] = pw[2] = pw[0];
        d.write_passwords(ctl, pw);
        EXPECT_NE(std::find(ctl.log.begin(), ctl.log.end(), "write " + std::to_string(c.addr) + " 12"), ctl.log.end())
            << c.ver.str();
        EXPECT_EQ(ctl.mem[c.addr], 0x21);
        device::passwords back(3);
        d.read_passwords(ctl, back);
        EXPECT_EQ(back, pw);
        ctl.mod = of_version(::korda53_2ln::firmware::v1_02).mod().raw(true);
        EXPECT_THROW(d.read_passwords(ctl, back), exception) << "another modification is refused";
    }
}

TEST(korda53_2ln_device, document_round_trip)
{
    for (korda53_2ln const& d : {korda53_2ln(), whole_config(), whole_config(::korda53_2ln::firmware::v1_06)}) {
        std::string const first = document(d);
        korda53_2ln back;
        load_document(back, first);
        EXPECT_EQ(document(back), first);
        EXPECT_EQ(back.name(), d.name());
        EXPECT_EQ(differing_units(back, d), std::vector<std::wstring>{}) << d.mod().ver().str();
    }
    s11n::storage root(nullptr, L"ordik");
    whole_config().save(root);
    std::vector<std::wstring> keys;
    for (auto const& child : root)
        keys.push_back(child.name());
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"device", L"params", L"fileversion", L"modif", L"general", L"inputs",
                                               L"outputs", L"calcs", L"extern_chans", L"regulators", L"timers",
                                               L"trends", L"net_params", L"cycle", L"ifaces", L"mschs"}));
}

TEST(korda53_2ln_device, document_without_units_keeps_their_defaults)
{
    std::string text = document(rich_config());
    for (char const* key : {"timers", "inputs", "extern_chans"}) {
        std::string const open = std::string("<") + key + ">", close = std::string("</") + key + ">";
        auto const from = text.find(open), to = text.find(close);
        ASSERT_NE(from, std::string::npos) << key;
        text.erase(from, to + close.size() - from);
    }
    korda53_2ln back;
    EXPECT_NO_THROW(load_document(back, text));
    EXPECT_EQ(back.name(), rich_config().name());
    EXPECT_FALSE(back.exts()[0].is_enabled());
    EXPECT_EQ(back.inps()[1].size(), 8u) << "built from the loaded modification";

    std::string other = document(korda53_2ln());
    auto const at = other.find("korda53_2ln");
    other.replace(at, 11, "korda46t");
    korda53_2ln d;
    EXPECT_THROW(load_document(d, other), unit::load_error);
}

// A switch button whose text the controller holds past what its page keeps: the read takes the
// first 16 letters and tells the bytes the write gives blanks.
TEST(k53_device, a_switch_text_held_past_its_page_reads_cut_and_is_told)
{
    korda53_2ln d;
    general g = d.gen();
    general::button b;
    b.set_enabled(true);
    b.set_tumbler(true);
    b.set_text(std::wstring(16, L'Ж'));
    g.set_butt(1, b);
    d.set_gen(g);
    held_image::image held = held_image::written(d);
    general::button plain = b;
    plain.set_text(L"");
    g.set_butt(1, plain);
    d.set_gen(g);
    held_image::image const none = held_image::written(d);
    auto const parts = held_image::parting(held.mem, none.mem);
    ASSERT_FALSE(parts.empty());
    std::size_t const at = parts.front();
    ASSERT_LT(at + 24, held.mem.size());
    for (std::size_t i = 16; i < 20; ++i)
        held.mem[at + i] = 'A';
    sim::memory_controller ctl(held.mod);
    ctl.mem = held.mem;
    korda53_2ln back;
    checked_read(back, ctl);
    EXPECT_EQ(back.gen().butt(1).text(), std::wstring(16, L'Ж'));
    EXPECT_THAT(ctl.read_notes(), testing::Contains(testing::HasSubstr(L"в контроллере 41, при записи будет 20")));
}

} // namespace device_test
} // namespace k53_test
