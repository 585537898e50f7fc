// КОРДА-53.ЛТ and КОРДА-53.2ЛТ: the document, the blocks of the three address sets, the general
// block in both lengths, the channel numbering of older firmware in records and documents, and the
// output records with their operand codes.
#include "helpers.hpp"
#include "kit/bus_protocol.hpp"

#include "family53/analog_input.hpp"
#include "family53/channel.hpp"
#include "family53/iface_groups.hpp"
#include "family53/modbus_chan.hpp"
#include "family53/msch_list.hpp"
#include "family53/trends.hpp"

#include <gtest/gtest.h>

namespace lt_test {
namespace device_test {

namespace {

std::vector<std::wstring> child_names(s11n::storage const& node)
{
    std::vector<std::wstring> names;
    for (auto const& c : node)
        names.push_back(c.name());
    return names;
}

bool has_child(s11n::storage const& node, wchar_t const* name)
{
    return node.find(name) != node.end();
}

// Which address set a version takes: 0 below the wide-outputs gate, 1 from it, 2 from the long block.
unsigned set_of(fv v)
{
    return v.is_from(gates.long_block) ? 2 : v.is_from(gates.wide) ? 1 : 0;
}

} // namespace

TEST(lt_device, identity_and_document)
{
    device_t d;
    EXPECT_EQ(d.class_name(), module_class);
    EXPECT_EQ(d.descr(), module_descr);
    EXPECT_EQ(d.name(), std::wstring(module_descr) + L"-555-000 0.0.0.0.0");
    EXPECT_TRUE(d.mod().ver() == of(gates.newest));
    EXPECT_EQ(d.raw_mod(),
              (bytes{module_sign, 1, gates.newest.major, gates.newest.minor, 5, 5, 5, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(d.params().avail_types(), 5u);
    EXPECT_TRUE(d.is_tcp_supported());

    s11n::storage root(nullptr, L"ordik");
    d.save(root);
    std::vector<std::wstring> names = child_names(root);
    auto const first = std::find(names.begin(), names.end(), L"modif");
    ASSERT_NE(first, names.end());
    EXPECT_EQ(std::vector<std::wstring>(first, names.end()),
              (std::vector<std::wstring>{L"modif", L"general", L"inputs", L"outputs", L"calcs", L"extern_chans",
                                         L"trends", L"ifaces", L"mschs"}));
    s11n::storage const& gen = root.get_child(L"general");
    for (wchar_t const* gone : {L"button", L"blocks", L"blocks_confirm", L"reg_setup", L"net_mode"})
        EXPECT_FALSE(has_child(gen, gone)) << utf16_to_utf8(gone);
    for (wchar_t const* kept : {L"shift_start", L"stat_recalc", L"ack_net", L"time_sync", L"sound_chan_"})
        EXPECT_TRUE(has_child(gen, kept)) << utf16_to_utf8(kept);
    EXPECT_EQ(root.get_child(L"modif").find(L"ext_outs"), root.get_child(L"modif").end());
    // An output keeps its one program.
    s11n::storage const& output = root.get_child(L"outputs").get_child(L"module").get_child(L"output");
    EXPECT_TRUE(has_child(output, L"formula1"));
    EXPECT_FALSE(has_child(output, L"formula2"));

    // Children of the family's units this controller has not load without error.
    for (wchar_t const* extra : {L"regulators", L"timers", L"net_params", L"cycle"})
        root.put_child(extra).put(L"x", 1u);
    device_t back;
    EXPECT_EQ(error_of([&] { back.load(root); }), "no error");
}

// A rich configuration at one version of each address set: saved, reopened and saved again alike.
TEST(lt_device, documents_reopen_equal)
{
    for (fv v : address_sets()) {
        std::string const text = sim::document(rich_config(v));
        device_t back;
        sim::load_document(back, text);
        EXPECT_EQ(sim::document(back), text) << vs(v);
        EXPECT_EQ(back.trends()[1].chan(), 179u) << vs(v);
        EXPECT_EQ(back.ifaces().analog_screens[2][1], 200u) << vs(v);
    }
}

TEST(lt_device, features_by_version)
{
    struct row {
        fv v;
        bool tcp, links, mac;
    } const rows[] = {
        {gates.first, gates.tcp == gates.first, gates.links == gates.first, false},
        {gates.links, true, true, false},
        {gates.mac, true, true, true},
        {gates.newest, true, true, true},
    };
    for (row const& r : rows) {
        device_t d = of_version(r.v);
        EXPECT_EQ(d.is_tcp_supported(), r.tcp) << vs(r.v);
        EXPECT_EQ(d.is_links_supported(), r.links) << vs(r.v);
        EXPECT_EQ(d.is_mac_supported(), r.mac) << vs(r.v);
        general g = d.gen();
        g.set_double_msch(true);
        d.set_gen(g);
        EXPECT_EQ(d.is_double_msch(), r.v.is_from(gates.tcp)) << vs(r.v);
    }
}

// Three boards of five outputs below the wide-outputs gate, four of 5, 10, 10 and 10 from it; the
// outputs out of use keep their settings.
TEST(lt_device, boards_by_version)
{
    device_t d = of_version(gates.wide);
    d.outs()[1][7].set_posit(L"Восьмой");
    std::wstring const eighth = d.outs()[1][7].posit();
    d.outs()[3][0].set_enabled(true);
    modif m = d.mod();
    m.set_ver(of(gates.trend_elements));
    d.set_mod(m);
    ASSERT_EQ(d.outs().size(), 3u);
    EXPECT_EQ(d.outs()[1].size(), 5u);
    EXPECT_EQ(channel(174).out(d), nullptr);
    EXPECT_NE(channel(179).out(d), nullptr);
    m.set_ver(of(gates.wide));
    d.set_mod(m);
    ASSERT_EQ(d.outs().size(), 4u);
    EXPECT_EQ(d.outs()[1].size(), 10u);
    EXPECT_EQ(d.outs()[1][7].posit(), eighth);
    EXPECT_TRUE(d.outs()[3][0].is_enabled());
}

// Numbers, names and both conversions of the older numbering.
TEST(lt_device, channel_numbers)
{
    device_t d = of_version(gates.newest);
    struct named {
        int number;
        wchar_t const* name;
    } const names[] = {
        {47, L"Вход 03.16"},
        {48, L"Вход 04.01"},
        {56, L"Вход 11.01"},
        {115, L"Вход 15.12"},
        {116, L"Расчетный канал Р01"},
        {140, L"Внешний канал В1"},
        {163, L"Внешний канал В24"},
        {168, L"Выход W1.05"},
        {169, L"Выход W2.01"},
        {198, L"Выход W4.10"},
        {199, L"Аналоговый выход V1.01"},
        {207, L"Сетевой 1"},
        {270, L"Сетевой 64"},
        {271, L"Алг 1"},
        {293, L"Алг 23"},
        {294, L"Алг РЕЗ"},
        {295, L""},
        {-1, L"нет"},
    };
    for (named const& n : names)
        EXPECT_EQ(utf16_to_utf8(channel(n.number).global_name()), utf16_to_utf8(n.name)) << n.number;
    EXPECT_EQ(channel::as_out(0, 5).number(), 169);
    EXPECT_EQ(channel::as_out(1, 0).number(), 169);
    EXPECT_TRUE(channel(207).is_exists(d));
    EXPECT_TRUE(channel(294).is_enabled(d));
    EXPECT_FALSE(channel(294).is_dsc(d));

    // In memory the numbers of the configuration; towards an older controller its own.
    device_t old = of_version(gates.trend_elements);
    struct coded {
        unsigned chan, code;
    } const codes[] = {{0, 0},     {163, 163}, {164, 164}, {168, 168}, {169, 169}, {173, 173}, {179, 174},
                       {182, 177}, {183, 178}, {199, 179}, {206, 186}, {207, 187}, {271, 251}, {294, 274}};
    for (coded const& c : codes) {
        EXPECT_EQ(to_old_chan(c.chan, old), c.code) << c.chan;
        EXPECT_EQ(from_old_chan(c.code, old), c.chan) << c.code;
        EXPECT_EQ(to_old_chan(c.chan, d), c.chan) << c.chan;
        EXPECT_EQ(from_old_chan(c.chan, d), c.chan) << c.chan;
    }
    // An output out of use below the gate has no code, and nothing reads back as another channel.
    for (unsigned out_of_use : {174u, 178u, 189u, 198u}) {
        EXPECT_EQ(to_old_chan(out_of_use, old), no_old_code) << out_of_use;
        EXPECT_EQ(from_old_chan(no_old_code, old), no_old_code);
    }
}

// A document below the wide-outputs gate holds the older numbers; the configuration its own.
TEST(lt_device, document_numbering_below_the_gate)
{
    for (fv v : {gates.trend_elements, gates.wide}) {
        device_t d = rich_config(v);
        d.trends()[2].set_chan(189); // an output out of use below the gate
        s11n::storage root(nullptr, L"ordik");
        d.save(root);
        bool const old = !v.is_from(gates.wide);
        auto const& trends = root.get_child(L"trends");
        std::vector<std::wstring> chans;
        for (auto const& t : trends)
            if (t.name() == L"trend")
                chans.push_back(t.get_child(L"chan").value());
        ASSERT_GE(chans.size(), 48u);
        EXPECT_EQ(chans[1], old ? L"174" : L"179") << vs(v);
        EXPECT_EQ(chans[47], old ? L"179" : L"199") << vs(v);
        EXPECT_EQ(chans[2], old ? std::to_wstring(no_old_code) : L"189") << vs(v);
        EXPECT_EQ(d.trends()[1].chan(), 179u);

        device_t back;
        back.load(root);
        EXPECT_EQ(back.trends()[1].chan(), 179u) << vs(v);
        EXPECT_EQ(back.trends()[47].chan(), 199u) << vs(v);
        EXPECT_EQ(back.ifaces().analog_screens[2][0], 183u) << vs(v);
        EXPECT_EQ(back.ifaces().analog_screens[2][2], 0u) << vs(v);
        EXPECT_EQ(back.ifaces().bar_screens[0][11], 117u) << vs(v);
        EXPECT_EQ(back.mschs()[1][1].chan(), 182u) << vs(v);
        EXPECT_TRUE(back.trends() == d.trends() || old) << vs(v);
        // The output out of use is no other channel: validation names it missing.
        EXPECT_EQ(back.trends()[2].chan(), old ? no_old_code : 189u) << vs(v);
    }
}

// Below the gate the outputs of a board taken away stay in the configuration, so a reference to one
// keeps its older code: saved and reopened, with the board fitted again it names that output again.
TEST(lt_device, a_reference_to_an_output_of_a_board_taken_away_outlives_the_document)
{
    device_t d = rich_config(gates.trend_elements);
    unsigned const first_of_third = unsigned(channel::as_out(2, 0).number());
    ASSERT_NE(channel(int(first_of_third)).out(d), nullptr);
    d.trends()[0].set_chan(first_of_third);
    d.ifaces().analog_screens[0][0] = first_of_third + 1;
    d.ifaces().bar_screens[0][0] = first_of_third + 1;
    d.mschs()[1][1].set_chan(first_of_third);
    modif m = d.mod();
    output_module_kind const board = m.int_outs(2);
    m.set_int_outs(2, output_module_definition::none);
    d.set_mod(m);

    s11n::storage root(nullptr, L"ordik");
    d.save(root);
    device_t back;
    back.load(root);
    modif again = back.mod();
    again.set_int_outs(2, board);
    back.set_mod(again);
    EXPECT_NE(channel(int(first_of_third)).out(back), nullptr);
    EXPECT_EQ(back.trends()[0].chan(), first_of_third);
    EXPECT_EQ(back.ifaces().analog_screens[0][0], first_of_third + 1);
    EXPECT_EQ(back.ifaces().bar_screens[0][0], first_of_third + 1);
    EXPECT_EQ(back.mschs()[1][1].chan(), first_of_third);
}

// Every block at its address in the three sets, with its length.
TEST(lt_device, blocks_by_address_set)
{
    struct row {
        char const* what;
        unsigned at[3];
        unsigned len[3];
    } const rows[] = {
        {"general", {3032, 3032, 3032}, {50, 50, 88}},
        {"board 1", {3096, 3096, 3132}, {680, 700, 700}},
        {"board 2", {3776, 3796, 3832}, {680, 1400, 1400}},
        {"board 3", {4456, 5196, 5232}, {680, 1400, 1400}},
        {"analog outputs", {5136, 7996, 8032}, {16, 16, 16}},
        {"first trend", {5152, 8012, 8048}, {22, 22, 22}},
        {"calculated channels", {0x1C90, 0x27BC, 0x27E0}, {4992, 4992, 4992}},
        {"trend groups", {12304, 15164, 15200}, {544, 544, 544}},
        {"bar-graph groups", {12848, 15708, 15744}, {704, 704, 704}},
        {"signalling groups", {13552, 16412, 16448}, {960, 960, 960}},
        {"external channels", {14512, 17372, 17408}, {504, 504, 504}},
        {"schemes", {0x3AA8, 0x45D4, 0x45F8}, {2 * 1571, 2 * 1571, 2 * 1571}},
        {"board codes", {27584, 30444, 30480}, {12, 12, 12}},
        {"zero word", {27812, 30672, 30704}, {2, 2, 2}},
        {"links", {27764, 30624, 30656}, {48, 48, 48}},
        {"scheme count", {3037, 3037, 3037}, {1, 1, 1}},
        {"group counts", {3038, 3039, 3040}, {1, 1, 1}},
    };
    for (fv v : address_sets()) {
        device_t d = rich_config(v);
        memory_controller ctl;
        write_into(d, ctl);
        unsigned const s = set_of(of(v));
        for (row const& r : rows)
            EXPECT_TRUE(wrote_at(ctl.log, r.at[s], r.len[s])) << r.what << " " << vs(v) << " " << r.at[s];
        EXPECT_EQ(wrote_at(ctl.log, 6632, 1400), s == 2) << vs(v);
        EXPECT_EQ(wrote_at(ctl.log, 6596, 1400), s == 1) << vs(v);
        // The controller's address ahead of the links on the short block only.
        EXPECT_EQ(wrote_at(ctl.log, s == 0 ? 27760 : 30620, 4), s != 2) << vs(v);
        EXPECT_FALSE(wrote_at(ctl.log, 30620, 4) && s == 0);

        ctl.log.clear();
        device::passwords pw;
        d.read_passwords(ctl, pw);
        std::string const head = "read " + std::to_string(s == 2 ? 3120 : 3082) + " ";
        EXPECT_TRUE(std::any_of(ctl.log.begin(), ctl.log.end(), [&](std::string const& l) {
            return l.rfind(head, 0) == 0;
        })) << vs(v);
    }
}

// Phases: read n + 23, write n + 24 + a, verify 31 + n + 2a + i + o.
TEST(lt_device, phase_counts)
{
    for (fv v : {gates.trend_elements, gates.newest}) {
        device_t d = rich_config(v);
        unsigned const n = d.outs().size();
        sim::recording_hook hook;
        memory_controller ctl;
        ctl.mod = d.raw_mod();
        ctl.set_hook(&hook);
        d.write(ctl);
        auto phases = [&hook] {
            auto it = std::find_if(hook.log.begin(), hook.log.end(),
                                   [](std::wstring const& l) { return l.rfind(L"phases ", 0) == 0; });
            return it == hook.log.end() ? std::wstring() : *it;
        };
        EXPECT_EQ(phases(), L"phases " + std::to_wstring(n + 24 + 1)) << vs(v);
        hook.log.clear();
        device_t back = of_version(v);
        back.read(ctl);
        EXPECT_EQ(phases(), L"phases " + std::to_wstring(n + 23)) << vs(v);
        hook.log.clear();
        d.verify(ctl);
        unsigned inputs = 0, boards = 0;
        for (unsigned i = 0; i < d.inps().size(); ++i)
            inputs += d.inps()[i].empty() ? 0 : 1;
        for (unsigned i = 0; i < n; ++i)
            boards += d.outs()[i].empty() ? 0 : 1;
        EXPECT_EQ(phases(), L"phases " + std::to_wstring(31 + n + 2 + inputs + boards)) << vs(v);
    }
}

// The general block's bytes in both lengths.
TEST(lt_device, general_block_bytes)
{
    for (fv v : address_sets()) {
        device_t d = rich_config(v);
        memory_controller ctl;
        write_into(d, ctl);
        bool const long_block = set_of(of(v)) == 2;
        bytes const b = test_doubles::mem(ctl, 3032, 88);
        EXPECT_EQ(b[0], 6) << vs(v);
        EXPECT_EQ(b[2] & 0xE3, 0xC0) << vs(v); // 12 hours, summer time, no blocking bits
        EXPECT_EQ(b[3], 24) << vs(v);
        EXPECT_EQ(b[4], long_block ? 9 : 0x29) << vs(v);
        EXPECT_EQ(b[48], 78) << vs(v);
        EXPECT_EQ(b[49], 0x37) << vs(v);
        if (long_block) {
            EXPECT_EQ(b[50], 0x03);
            EXPECT_EQ(b[51], 0);
            EXPECT_EQ(bytes(b.begin() + 52, b.begin() + 60), (bytes{49, 0, 6, 5, 10, 0, 0, 7}));
            EXPECT_EQ(bytes(b.begin() + 60, b.begin() + 72), (bytes{255, 255, 0, 0, 10, 0, 0, 1, 10, 0, 0, 2}));
            EXPECT_EQ(bytes(b.begin() + 72, b.begin() + 78), (bytes{2, 0x53, 0, 0, 0, 9}));
        } else {
            // Up to the output boards at 3096.
            EXPECT_TRUE(std::all_of(b.begin() + 50, b.begin() + 64, [](auto x) { return x == 0; })) << vs(v);
        }
        device_t back = of_version(v);
        back.read(ctl);
        EXPECT_EQ(back.gen().light_level(), 9u) << vs(v);
        EXPECT_TRUE(back.gen().is_real_measure()) << vs(v);
        EXPECT_TRUE(back.gen().is_stat_recalc()) << vs(v);
        EXPECT_EQ(back.gen().shift_len(), 12u) << vs(v);
        EXPECT_EQ(back.net().time_sync(), 15u) << vs(v);
        EXPECT_TRUE(back.net().is_ack()) << vs(v);
        EXPECT_EQ(back.gen().sound_chan(), long_block ? 170u : 0u) << vs(v);
        EXPECT_EQ(back.net().time_zone(), long_block ? 5u : 3u) << vs(v);
        EXPECT_EQ(back.net().master().tcp_host(), ipv4(0x0A000007u)) << vs(v);
        if (long_block) {
            EXPECT_TRUE(back.gen() == d.gen());
        }
    }
}

// A Modbus lower bus: the flag in byte 4 of the short block, in byte 50 of the long one, and the port
// byte before the block.
TEST(lt_device, lower_bus_port)
{
    for (fv v : address_sets()) {
        device_t d = of_version(v);
        general g = d.gen();
        network_settings n = g.net();
        protocol::params bus = n.bus();
        bus.set_type(protocol_type_definition::modbus);
        bus.set_baud(protocol_baud_definition::b19200);
        bus.set_parity(protocol_parity_definition::even);
        n.set_bus(bus);
        g.set_net(n);
        d.set_gen(g);
        memory_controller ctl;
        write_into(d, ctl);
        unsigned const s = set_of(of(v));
        unsigned const port = s == 0 ? 27596 : s == 1 ? 30456 : 30492;
        EXPECT_EQ(test_doubles::mem(ctl, port, 1), bytes{3 << 1 | 1 << 5}) << vs(v);
        bytes const b = test_doubles::mem(ctl, 3032, 88);
        EXPECT_EQ(s == 2 ? b[50] & 0x80 : b[4] & 0x80, 0x80) << vs(v);
        device_t back = of_version(v);
        back.read(ctl);
        EXPECT_EQ(back.net().bus().type().value(), 2u) << vs(v);
        // The expansion boards follow the bus the general block holds, as a load of the document does.
        device_t loaded = of_version(v);
        sim::load_document(loaded, sim::document(d));
        EXPECT_EQ(back.mod().is_ext_modbus(), loaded.mod().is_ext_modbus()) << vs(v);
        EXPECT_TRUE(back.net().bus() == d.net().bus()) << vs(v);
    }
}

// The output record: 136 bytes below the wide-outputs gate and 140 from it, the algorithm's operands
// in the controller's numbering and the formula's brackets over the outputs in use.
TEST(lt_device, output_records_and_operands)
{
    for (fv v : {gates.trend_elements, gates.mac}) {
        device_t d = rich_config(v);
        memory_controller ctl;
        write_into(d, ctl);
        bool const old = !of(v).is_from(gates.wide);
        unsigned const rec = old ? 136 : 140;
        bytes const sig = test_doubles::mem(ctl, 3096, rec);
        EXPECT_EQ(sig[9] >> 6, 1) << vs(v); // formula type b
        EXPECT_EQ(sig[10] & 0x04, 0) << vs(v);
        EXPECT_EQ(sig[11] & 0x02, 0x02) << vs(v);
        EXPECT_EQ(sig[15], 2 | 1 << 3) << vs(v);
        EXPECT_EQ(sig[16], 1 << 2) << vs(v);    // input 1, H
        EXPECT_EQ(sig[16 + 53], 0xF0) << vs(v); // discrete external channel 18, four bits
        unsigned const half = old ? 60 : 62, bit = old ? 456 + 13 : 456 + 18;
        EXPECT_EQ(sig[16 + half + bit / 8], 1 << (bit % 8)) << vs(v); // output 3.04 in bracket 2

        bytes const alg = test_doubles::mem(ctl, old ? 3096 + 5 * 136 : 3096 + 5 * 140, rec);
        EXPECT_EQ(alg[10] & 0x04, 0x04) << vs(v);
        auto code = [&](unsigned block, unsigned arg) {
            unsigned const at = 16 + 5 * block + 1 + 2 * arg;
            return unsigned(alg[at] | (alg[at + 1] & 0x0F) << 8);
        };
        EXPECT_EQ(code(0, 0), 1u) << vs(v);
        EXPECT_EQ(alg[16 + 2] >> 4, 8) << vs(v); // HH
        EXPECT_EQ(code(0, 1), old ? 178u : 183u) << vs(v);
        EXPECT_EQ(alg[16] & 0x80, 0x80) << vs(v);
        EXPECT_EQ(code(1, 0), old ? 180u : 200u) << vs(v);
        EXPECT_EQ(code(1, 1), old ? 244u : 264u) << vs(v);
        EXPECT_EQ(code(23, 0), old ? 245u : 265u) << vs(v);
        EXPECT_TRUE(std::all_of(alg.begin() + 16 + 120, alg.end(), [](auto x) { return x == 0; })) << vs(v);

        device_t back = of_version(v);
        back.read(ctl);
        EXPECT_TRUE(back.outs() == d.outs()) << vs(v);
        EXPECT_EQ(back.outs()[1][0].alg(0)[0].args[1].value, 183u) << vs(v);
        EXPECT_EQ(back.outs()[1][0].alg(0)[1].args[0].value, 208u) << vs(v);
    }
}

// An algorithm operand on an output out of use below the gate is written as none and is an error.
TEST(lt_device, operand_without_older_code)
{
    device_t d = of_version(gates.trend_elements);
    output& o = d.outs()[0][1];
    o.set_enabled(true);
    out_algo a = o.alg(0);
    a[23].args[0] = {190, 0, false}; // output 4.01
    o.set_alg(a, 0);
    o.set_algo(true, 0);
    memory_controller ctl;
    write_into(d, ctl);
    bytes const r = test_doubles::mem(ctl, 3096 + 136, 136);
    EXPECT_EQ(r[16 + 5 * 23 + 1], 0);
    EXPECT_EQ(r[16 + 5 * 23 + 2], 0);
    unit::validator v(d);
    d.validate(v);
    bool const named = std::any_of(v.begin(), v.end(), [](auto const& rec) {
        return rec.type() == unit::validator::record::error
               && rec.descr().find(L"Выход W4.01 не существует") != std::wstring::npos;
    });
    EXPECT_TRUE(named);
}

// Trends, signalling cells and scheme elements in the controller's numbering below the gate.
TEST(lt_device, group_and_scheme_records)
{
    for (fv v : {gates.trend_elements, gates.mac}) {
        device_t d = rich_config(v);
        memory_controller ctl;
        write_into(d, ctl);
        unsigned const s = set_of(of(v));
        bool const old = s == 0;
        bytes const trend = test_doubles::mem(ctl, (old ? 5152 : 8012) + 30, 4);
        EXPECT_EQ(trend[2] | trend[3] << 8, old ? 174 : 179) << vs(v);
        bytes const group = test_doubles::mem(ctl, (old ? 13552 : 16412) + 2 * 120, 120);
        EXPECT_EQ(group[20] | group[21] << 8, old ? 178 : 183) << vs(v);
        EXPECT_EQ(group[22] | group[23] << 8, old ? 180 : 200) << vs(v);
        EXPECT_EQ(group[19] & 1, 1) << vs(v);
        bytes const bars = test_doubles::mem(ctl, old ? 12848 : 15708, 44);
        EXPECT_EQ(bars[20 + 22] | bars[20 + 23] << 8, 117) << vs(v);
        bytes const scheme = test_doubles::mem(ctl, (old ? 0x3AA8 : 0x45D4) + 1571, 1571);
        unsigned const icon = 21 + 31;
        EXPECT_EQ(scheme[icon] | scheme[icon + 1] << 8, old ? 177 : 182) << vs(v);
        unsigned const window = 21 + 5 * 31;
        EXPECT_EQ(scheme[window + 2], msch_element_definition::trend) << vs(v);
        EXPECT_EQ(scheme[window + 16 + 0] | scheme[window + 17] << 8, old ? 175 : 180) << vs(v);
        EXPECT_EQ(scheme[window + 20] | scheme[window + 21] << 8, old ? 180 : 200) << vs(v);

        device_t back = of_version(v);
        back.read(ctl);
        EXPECT_TRUE(back.trends()[1].chan() == 179u) << vs(v);
        EXPECT_TRUE(back.ifaces() == d.ifaces()) << vs(v);
        EXPECT_TRUE(back.mschs() == d.mschs()) << vs(v);
    }
}

// A formula's input reference names a module as the pages show it (1-4, 11-15) and an input it has;
// any other names nothing, never another range's channel, and a module above 15 does not parse.
TEST(lt_device, formula_references_to_no_input)
{
    struct row {
        const wchar_t* formula;
        const wchar_t* error; // null: the reference resolves
    } const rows[] = {
        {L"i1.1+1", nullptr},
        {L"i11.1+1", nullptr},
        {L"i5.1+1", L"Формула: Вход 05.01 не существует"},
        {L"i10.1+1", L"Формула: Вход 10.01 не существует"},
        {L"i12.1+1", L"Формула: Вход 12.01 не существует"},
        {L"i16.1+1", L"Ошибка в формуле"},
        {L"i20.1+1", L"Ошибка в формуле"},
    };
    for (row const& r : rows) {
        device_t d = rich_config(gates.newest);
        calc_input& c = d.calcs()[4];
        c.set_enabled(true);
        c.set_formula(calc_formula(r.formula));
        unit::validator v(d);
        d.validate(v);
        std::vector<std::wstring> errors;
        for (auto const& rec : v)
            if (rec.source() == &c && rec.type() == unit::validator::record::error)
                errors.push_back(rec.descr());
        if (!r.error) {
            EXPECT_TRUE(errors.empty()) << utf16_to_utf8(r.formula) << ": " << utf16_to_utf8(errors.at(0));
            continue;
        }
        ASSERT_EQ(errors.size(), 1u) << utf16_to_utf8(r.formula);
        EXPECT_NE(errors[0].find(r.error), std::wstring::npos) << utf16_to_utf8(errors[0]);
    }
}

// A thermal input below absolute zero with too long a filter: КОРДА-53.ЛТ checks the filter first,
// КОРДА-53.2ЛТ the scale first.
TEST(lt_device, filter_and_absolute_zero_in_order)
{
    device_t d = of_version(gates.newest);
    auto& a = dynamic_cast<analog_input&>(d.inps()[0][0]);
    a.set_type(analog_input_definition::tp);
    a.set_sc(::kit::scale(-300.f, 1300.f));
    a.set_filter(30);
    unit::validator v(d);
    a.validate(v);
    std::vector<int> causes;
    for (auto const& rec : v)
        if (rec.descr().find(L"абсолютный нуль") != std::wstring::npos
            || rec.descr().find(L"Время фильтрации") != std::wstring::npos)
            causes.push_back(rec.cause());
    EXPECT_EQ(causes, (filter_before_zero ? std::vector<int>{10, 1} : std::vector<int>{1, 10}));
}

// Below the MAC-in-links gate the controller keeps no MAC address: a read leaves the document's.
TEST(lt_device, read_below_the_mac_gate_keeps_the_mac)
{
    s_mac_address const mac({2, 0x53, 0, 0, 0, 9});
    for (fv v : {gates.links, gates.wide, gates.mac, gates.newest}) {
        device_t d = rich_config(v);
        memory_controller ctl;
        write_into(d, ctl);
        device_t back = d;
        network_settings n = back.net();
        link_list links = n.links();
        links.set_mac_addr(s_mac_address({2, 1, 1, 1, 1, 1}));
        n.set_links(links);
        back.set_net(n);
        back.read(ctl);
        bool const read = v.is_from(gates.mac);
        EXPECT_TRUE(back.net().links().mac_addr() == (read ? mac : s_mac_address({2, 1, 1, 1, 1, 1}))) << vs(v);
    }
}

// An algorithm's arguments are checked under cause 3, which the outputs page leads to the program.
TEST(lt_device, algorithm_argument_records)
{
    device_t d = of_version(gates.newest);
    output& o = d.outs()[0][1];
    o.set_enabled(true);
    out_algo a = o.alg(0);
    a[23].args[0] = {141, 0, false}; // external channel В1, out of use
    o.set_alg(a, 0);
    o.set_algo(true, 0);
    unit::validator v(d);
    d.validate(v);
    std::vector<int> causes;
    for (auto const& rec : v)
        if (rec.source() == &o && rec.descr().find(L"Алгоблок") != std::wstring::npos)
            causes.push_back(rec.cause());
    EXPECT_EQ(causes, std::vector<int>{3});
}

// The Modbus channel records of an expansion module in slot 6 (the third on the bus): one block of
// 4 bytes an input at base + 65, the base moving with the wide outputs and again with the long
// block; the newer form (the network link in byte 0, the byte order in bits 3-4 and the network type
// in bit 7 of byte 1, the register in bytes 2-3).
TEST(lt_device, modbus_records_of_an_expansion_module)
{
    struct row {
        fv ver;
        unsigned at;
    } const rows[] = {{gates.trend_elements, 27661}, {gates.mac, 30521}, {gates.long_block, 30557}};
    for (row const& r : rows) {
        device_t d = of_version(r.ver);
        modif m = d.mod();
        m.set_ext_inps(2, ext_input_module_definition::s3);
        d.set_mod(m);
        set_bus_protocol(d, protocol_type_definition::modbus);
        ASSERT_TRUE(d.mod().is_ext_modbus()) << vs(r.ver);
        ASSERT_NE(d.inps()[6][1].modbus(), nullptr) << vs(r.ver);
        modbus_chan& c = *d.inps()[6][1].modbus();
        c.set_net_type(modbus_chan::ethernet);
        c.set_net_link(3);
        c.set_byteorder(tagged_enum<protocol_byteorder_definition>(2u));
        c.set_addr(0x1234);
        memory_controller ctl;
        write_into(d, ctl);
        // The second input's record follows the first's; bits 0-1 of byte 1 are its address space.
        bytes const rec = test_doubles::mem(ctl, r.at + 4, 4);
        EXPECT_EQ(rec[0], 3) << vs(r.ver);
        EXPECT_EQ(rec[1] & 0x98, 0x80 | 0x10) << vs(r.ver);
        EXPECT_EQ(bytes(rec.begin() + 2, rec.end()), (bytes{0x34, 0x12})) << vs(r.ver);
        device_t back = of_version(r.ver);
        back.set_mod(d.mod());
        back.set_net(d.net());
        ctl.set_dev(&back);
        back.inps().read(ctl);
        ASSERT_NE(back.inps()[6][1].modbus(), nullptr) << vs(r.ver);
        modbus_chan const& b = *back.inps()[6][1].modbus();
        EXPECT_EQ(b.net_type(), modbus_chan::ethernet) << vs(r.ver);
        EXPECT_EQ(b.net_link(), 3u) << vs(r.ver);
        EXPECT_EQ(b.byteorder().value(), 2u) << vs(r.ver);
        EXPECT_EQ(b.addr(), 0x1234u) << vs(r.ver);
    }
}

} // namespace device_test
} // namespace lt_test
