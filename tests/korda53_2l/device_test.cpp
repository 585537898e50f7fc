// The КОРДА-53.2Л device: its identity and document, the versions it takes, the channel numbering
// with the renumbered tail, the phases of its exchanges and the blocks moving at 1.07.
#include "helpers.hpp"

#include "common/text.hpp"
#include "family53/channel.hpp"
#include "kit/exchange_checks.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace k53l_test {
namespace device_test {

namespace {

using in = input_module_definition;
using out = output_module_definition;

// Names come in document order, so the comparison in the identity test fixes the order of the
// units too.
std::vector<std::wstring> child_names(s11n::storage const& node)
{
    std::vector<std::wstring> names;
    for (auto const& c : node)
        names.push_back(c.name());
    return names;
}

// The phase count the device announced.
std::wstring count_of(sim::recording_hook const& h)
{
    // rfind at position 0 matches the beginning of a line only. The first announcement is
    // returned, so the log must be cleared between two exchanges; with none, the result is an
    // empty string.
    auto const at = std::find_if(h.log.begin(), h.log.end(), [](auto const& l) { return l.rfind(L"phases", 0) == 0; });
    return at == h.log.end() ? L"" : *at;
}

} // namespace

TEST(korda53_2l_device, identity_and_document)
{
    korda53_2l d;
    EXPECT_EQ(d.class_name(), L"korda53_2l");
    EXPECT_EQ(d.descr(), L"КОРДА-53.2Л");
    EXPECT_EQ(d.name(), L"КОРДА-53.2Л-555-000 0.0.0.0.0-000-00000-000");
    EXPECT_EQ(d.mod().ver().str(), L"2.07");
    EXPECT_EQ(d.params().avail_types(), 5u);
    EXPECT_TRUE(d.params().is_tcp_avail());
    EXPECT_EQ(d.imp(), nullptr);

    // The units in their order, without regulators; the analog output module only with its board.
    s11n::storage root(nullptr, L"ordik");
    d.save(root);
    std::vector<std::wstring> names = child_names(root);
    // The comparison starts at "modif"; keys that the document holds ahead of it are left out.
    auto const first = std::find(names.begin(), names.end(), L"modif");
    ASSERT_NE(first, names.end());
    EXPECT_EQ(std::vector<std::wstring>(first, names.end()),
              (std::vector<std::wstring>{L"modif", L"general", L"inputs", L"outputs", L"calcs", L"extern_chans",
                                         L"timers", L"trends", L"net_params", L"cycle", L"ifaces", L"mschs"}));
    EXPECT_EQ(d.inps().size(), 15u);
    EXPECT_EQ(d.outs().size(), 9u);
    // One analog module has its place even without a board, but holds no channels. With the board
    // set below it has eight, and the last digit of the name's first group of outputs changes from
    // 0 to 4.
    EXPECT_EQ(d.outs().aout_size(), 1u);
    EXPECT_TRUE(d.outs().aout(0).empty());
    modif m = d.mod();
    m.set_int_outs(3, out::current8);
    d.set_mod(m);
    EXPECT_EQ(d.outs().aout(0).size(), 8u);
    EXPECT_EQ(d.name(), L"КОРДА-53.2Л-555-004 0.0.0.0.0-000-00000-000");

    // A document loads back byte-identical.
    std::string const text = sim::document(d);
    korda53_2l back;
    sim::load_document(back, text);
    EXPECT_EQ(sim::document(back), text);
}

// Versions 1.02 to 1.07 and 2.07, major and minor each held by itself.
TEST(korda53_2l_device, versions_accepted_and_refused)
{
    // The last two bytes of a head are the version: the major number as it is, the minor one plus
    // 65. So 67 is .02, 72 is .07 and 73 is .08. The pair 2, 65 is 2.00, which is accepted
    // although its minor number is below the 02 that 1.02 starts with.
    struct row {
        bytes head;
        bool claimed;
        std::string error;
    } const rows[] = {
        {{110, 1, 1, 67}, true, ""},
        {{110, 1, 1, 72}, true, ""},
        {{110, 1, 2, 72}, true, ""},
        {{110, 1, 2, 65}, true, ""},
        {{110, 1, 2, 73}, false, "Неподдерживаемая версия контроллера 2.08"},
        {{110, 1, 3, 65}, false, "Неподдерживаемая версия контроллера 3.00"},
        {{110, 1, 0, 67}, false, ""},
        {{111, 1, 1, 67}, false, "Несоответствие типа контроллера"},
        {{110, 2, 1, 67}, false, "Несоответствие типа контроллера"},
    };
    korda53_2l const proto;
    for (row const& r : rows) {
        EXPECT_EQ(proto.is_same(r.head), r.claimed) << int(r.head[2]) << "." << int(r.head[3]);
        // For major 0 just the claim is checked. The empty text in that row stands for an error
        // not looked at, not for success.
        if (r.head[2] == 0)
            continue;
        modif w;
        w.set_ver({r.head[0], r.head[1], r.head[2], r.head[3]});
        memory_controller ctl;
        std::string const e = error_of([&] { w.write(ctl); });
        // error_of gives "no error" when nothing was thrown. The first check settles whether there
        // was an error, the second looks for the expected words inside the message, which may hold
        // more than them.
        EXPECT_EQ(e == "no error", r.error.empty()) << e;
        EXPECT_NE(e.find(r.error.empty() ? "no error" : r.error), std::string::npos) << e;
    }
    EXPECT_FALSE(proto.is_same({110, 1, 1}));
    // No Ex boards among the own input boards.
    auto const [first, last] = input_module_definition::all();
    EXPECT_EQ(last - first, 18);
    for (auto p = first; p != last; ++p)
        EXPECT_TRUE(p->value != in::ex_v && p->value != in::ex_vv);
}

TEST(korda53_2l_device, channel_numbering)
{
    korda53_2l d;
    modif m = d.mod();
    m.set_int_outs(3, out::current8);
    d.set_mod(m);
    // The cyclogram channel below still exists, so its existence does not depend on the cyclogram
    // being enabled.
    d.cycle().set_enabled(false);
    // Inputs go sixteen to a module: 3 × 16 + 7 = 55. The tail runs without gaps: outputs end at
    // 474, ten timers take 475 to 484, eight analog outputs 485 to 492, the cyclogram 493 and a
    // hundred algorithms 494 to 593. So 594 is the first number with no channel.
    struct row {
        channel code;
        int number;
        std::wstring name;
        bool exists;
    } const rows[] = {
        {channel::as_inp(3, 7), 55, L"Вход 04.08", true},
        {channel::as_calc(0), 188, L"Расчетный канал Р01", true},
        {channel::as_extrn(127), 339, L"Внешний канал В128", true},
        {channel::as_out(0, 4), 344, L"Выход W1.05", true},
        {channel::as_out(8, 19), 474, L"Выход W9.20", true},
        {channel::as_tmr(9), 484, L"Таймер 10", true},
        {channel::as_aout(0, 0), 485, L"Аналоговый выход V1.01", true},
        {channel::as_aout(0, 7), 492, L"Аналоговый выход V1.08", true},
        {channel::as_cycl(), 493, L"Циклограмма", true},
        {channel::as_alg(0), 494, L"Алг 1", true},
        {channel::as_alg(99), 593, L"Алг РЕЗ", true},
        {channel(594), 594, L"", false},
        {channel(-1), -1, L"нет", false},
    };
    for (row const& r : rows) {
        EXPECT_EQ(r.code.number(), r.number);
        EXPECT_EQ(r.code.global_name(), r.name) << r.number;
        EXPECT_EQ(r.code.is_exists(d), r.exists) << r.number;
    }
    // Without its board the analog outputs do not exist.
    EXPECT_FALSE(channel(485).is_exists(korda53_2l()));
}

TEST(korda53_2l_device, exchange_phases)
{
    for (bool aouts : {false, true}) {
        korda53_2l d = of_version(::korda53_2l::firmware::v1_07, aouts);
        memory_controller ctl;
        // The controller is given the module record of the same device, so the later read meets
        // the boards that were written.
        ctl.mod = d.raw_mod();
        ctl.set_dev(&d);
        sim::recording_hook hook;
        ctl.set_hook(&hook);
        d.write(ctl);
        EXPECT_EQ(count_of(hook), aouts ? L"phases 44" : L"phases 43");
        // Without this, count_of would return the write's announcement again.
        hook.log.clear();
        korda53_2l back;
        back.read(ctl);
        // Reading takes the same number of phases with and without the analog board, while writing
        // grows by one and verifying by two.
        EXPECT_EQ(count_of(hook), L"phases 41");
        hook.log.clear();
        d.verify(ctl);
        // 52, the four occupied input slots, the nine output modules and the analog module's two.
        EXPECT_EQ(count_of(hook), aouts ? L"phases 67" : L"phases 65");
    }
}

// Every block behind the general one lies 36 bytes higher from 1.07.
TEST(korda53_2l_device, blocks_by_gate)
{
    // The last two rows, links and the module's tail, rise by 32 and not 36: the four-byte IP
    // record in front of the links is gone from 1.07, and 36 - 4 = 32.
    struct row {
        char const* what;
        unsigned before, from;
        unsigned len;
    } const rows[] = {
        {"general", 4400, 4400, 0},        {"outputs", 4536, 4572, 2820},     {"analog outputs", 80676, 80712, 16},
        {"timers", 80692, 80728, 40},      {"trend 0", 80732, 80768, 22},     {"calcs", 82892, 82928, 5064},
        {"trend groups", 87956, 87992, 0}, {"bar groups", 88772, 88808, 0},   {"value groups", 89828, 89864, 0},
        {"externals", 91748, 91784, 2688}, {"net params", 94436, 94472, 128}, {"stages", 94564, 94600, 6760},
        {"modif", 113892, 113928, 26},     {"modif tail", 114424, 114456, 2}, {"links", 114376, 114408, 48},
    };
    // The last version before the move, the first one with it and the newest, each with the analog
    // board so that its row has a block to find.
    for (auto v : {::korda53_2l::firmware::v1_06, ::korda53_2l::firmware::v1_07, ::korda53_2l::firmware::v2_07}) {
        korda53_2l d = of_version(v, true);
        memory_controller ctl;
        ctl.mod = d.raw_mod();
        ctl.set_dev(&d);
        d.write(ctl);
        bool const late = v.is_from(::korda53_2l::firmware::v1_07);
        for (row const& r : rows)
            EXPECT_TRUE(wrote_at(ctl.log, late ? r.from : r.before, r.len)) << r.what << " " << utf16_to_utf8(v.str());
        // The general block stays at 4400 and grows from 124 to 160 bytes. Those 36 bytes push the
        // blocks behind it.
        EXPECT_TRUE(wrote_at(ctl.log, 4400, late ? 160 : 124));
        // The controller's IP address has its own record before 1.07.
        EXPECT_EQ(wrote_at(ctl.log, 114372, 4), !late);
        // Cleared so that the search below sees just what read_passwords does.
        ctl.log.clear();
        device::passwords pw;
        d.read_passwords(ctl, pw);
        bool const at = std::any_of(ctl.log.begin(), ctl.log.end(), [&](std::string const& l) {
            // The passwords start right behind the general block: 4400 + 124 = 4524, or 4400 + 160
            // = 4560. The trailing space keeps a longer number with the same first digits from
            // matching.
            return l.rfind("read " + std::to_string(late ? 4560 : 4524) + " ", 0) == 0;
        });
        EXPECT_TRUE(at) << utf16_to_utf8(v.str());
    }
}

} // namespace device_test
} // namespace k53l_test

namespace k53l_test {
namespace device_test {

// Links and the controller's own IP record from 1.04; the Modbus records of external slot 5 one
// byte behind the bus port byte, which moves at 1.07.
TEST(korda53_2l_device, network_and_modbus_records_by_gate)
{
    // The IP record exists for a span of versions, from 1.04 until 1.07, while the links stay once
    // they have come. The Modbus records rise by the same 36 bytes as the block around them:
    // 113921 + 36 = 113957.
    struct row {
        fv version;
        bool links, ip;
        unsigned modbus;
    } const rows[] = {
        {::korda53_2l::firmware::v1_03, false, false, 113921},
        {::korda53_2l::firmware::v1_04, true, true, 113921},
        {::korda53_2l::firmware::v1_06, true, true, 113921},
        {::korda53_2l::firmware::v1_07, true, false, 113957},
    };
    for (row const& r : rows) {
        korda53_2l d = of_version(r.version);
        // The bus settings are changed on copies and handed back step by step, bus to network and
        // network to device, before the board is chosen.
        network_settings n = d.net();
        protocol::params bus = n.bus();
        bus.set_type(protocol_type_definition::modbus);
        n.set_bus(bus);
        d.set_net(n);
        modif m = d.mod();
        m.set_ext_inps(0, ext_input_module_definition::s3);
        d.set_mod(m);
        // Both the bus type and the external board are set by now; without the external Modbus the
        // records sought below would have no reason to be written, so the test stops here.
        ASSERT_TRUE(d.mod().is_ext_modbus()) << utf16_to_utf8(r.version.str());
        memory_controller ctl;
        ctl.mod = d.raw_mod();
        ctl.set_dev(&d);
        d.write(ctl);
        std::string const v = utf16_to_utf8(r.version.str());
        bool const late = r.version.is_from(::korda53_2l::firmware::v1_07);
        // Before 1.04 this checks that no links were written at the place where the early versions
        // keep them.
        EXPECT_EQ(wrote_at(ctl.log, late ? 114408 : 114376, 48), r.links) << v;
        EXPECT_EQ(wrote_at(ctl.log, 114372, 4), r.ip) << v;
        EXPECT_TRUE(wrote_at(ctl.log, r.modbus - 1, 1)) << v;
        EXPECT_TRUE(wrote_at(ctl.log, r.modbus)) << v;
        // Bit 7 of byte 50 in the general block is set with the Modbus bus. That block does not
        // move, so the same offset serves each version.
        EXPECT_NE(ctl.mem[4400 + 50] & 0x80, 0) << v;
    }
}

} // namespace device_test
} // namespace k53l_test
