// The КОРДА-53.ЛТ 1.00 device: its identity, its document and the modification it follows.
#include "helpers.hpp"

#include "common/text.hpp"
#include "family53/channel.hpp"

#include <gtest/gtest.h>

namespace k53lt_test {
namespace device_test {

namespace {

std::vector<std::wstring> child_names(s11n::storage const& node)
{
    std::vector<std::wstring> names;
    for (auto const& c : node)
        names.push_back(c.name());
    return names;
}

} // namespace

TEST(korda53lt_device, identity)
{
    korda53lt const d;
    EXPECT_EQ(d.class_name(), L"korda53lt");
    EXPECT_EQ(d.descr(), L"КОРДА-53.ЛТ, версия ПО 2.00");
    EXPECT_EQ(d.name(), L"КОРДА-53.ЛТ-555-000 0.0.0.0.0");
    EXPECT_EQ(d.mod().ver().str(), L"1.00");
    EXPECT_EQ(d.raw_mod(), (bytes{0x4D, 1, 1, 65, 5, 5, 5, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(d.params().avail_types(), 5u);
    EXPECT_FALSE(d.is_tcp_supported());
    EXPECT_EQ(d.imp(), nullptr);
    ASSERT_NE(d.exp(), nullptr);
    EXPECT_EQ(d.exp(), korda53lt().exp());
    EXPECT_EQ(d.pass_count(), 3u);
    // The default boards: eight universal inputs in slots 0-2, eight contacts in slot 3, one relay board.
    for (unsigned s = 0; s < 9; ++s)
        EXPECT_EQ(d.inps()[s].size(), s < 4 ? 8u : 0u) << s;
    EXPECT_EQ(d.outs().size(), 3u);
    for (unsigned m = 0; m < 3; ++m)
        EXPECT_EQ(d.outs()[m].size(), 5u) << m;
}

TEST(korda53lt_device, document_keys_and_defaults)
{
    korda53lt const d = rich_config();
    s11n::storage root(nullptr, L"ordik");
    d.save(root);
    std::vector<std::wstring> names = child_names(root);
    auto const first = std::find(names.begin(), names.end(), L"modif");
    ASSERT_NE(first, names.end());
    EXPECT_EQ(std::vector<std::wstring>(first, names.end()),
              (std::vector<std::wstring>{L"modif", L"general", L"inputs", L"outputs", L"calcs", L"extern_chans",
                                         L"trends", L"ifaces"}));
    std::vector<std::wstring> mod = child_names(root.get_child(L"modif"));
    EXPECT_EQ(mod, (std::vector<std::wstring>{L"version", L"int_inps", L"int_inps", L"int_inps", L"int_outs",
                                              L"int_outs", L"int_outs", L"int_outs", L"ext_inps", L"ext_inps",
                                              L"ext_inps", L"ext_inps", L"ext_inps"}));

    std::vector<std::wstring> gen = child_names(root.get_child(L"general"));
    EXPECT_EQ(gen,
              (std::vector<std::wstring>{L"net_params", L"delays_on", L"delays_off", L"ext_eu", L"ext_eu", L"ext_eu",
                                         L"ext_eu", L"ext_eu", L"shift_start", L"shift_len", L"time_wrap",
                                         L"stat_recalc", L"light_level", L"light_delay", L"ack_net", L"time_sync"}));

    // The document reopens equal; children of units this controller has not are ignored.
    std::string const text = sim::document(d);
    korda53lt back;
    sim::load_document(back, text);
    EXPECT_EQ(sim::document(back), text);
    for (wchar_t const* extra : {L"regulators", L"timers", L"net_params", L"cycle", L"mschs"})
        root.put_child(extra).put(L"x", 1u);
    korda53lt again;
    EXPECT_EQ(error_of([&] { again.load(root); }), "no error");
    EXPECT_TRUE(again.outs() == d.outs());

    // Without "modif" the document has the default boards and their modules.
    s11n::storage bare(nullptr, L"ordik");
    korda53lt().save(bare);
    s11n::storage trimmed(nullptr, L"ordik");
    for (auto const& c : bare)
        if (c.name() != L"modif")
            trimmed.put_child(c.name()) = c;
    korda53lt loaded;
    loaded.load(trimmed);
    EXPECT_EQ(loaded.raw_mod(), korda53lt().raw_mod());
    EXPECT_EQ(loaded.inps()[0].size(), 8u);
    EXPECT_TRUE(loaded.outs().aout(0).empty());

    // A general block without "time_sync" keeps 0; the other settings load.
    s11n::storage& g = trimmed.get_child(L"general");
    s11n::storage kept(nullptr, L"general");
    for (auto const& c : g)
        if (c.name() != L"time_sync")
            kept.put_child(c.name()) = c;
    general fresh;
    fresh.load(kept);
    EXPECT_EQ(fresh.time_sync(), 0u);
    EXPECT_EQ(fresh.shift_start(), 72);
    EXPECT_EQ(fresh.shift_len(), 8u);
    EXPECT_EQ(fresh.light_level(), 15u);
    EXPECT_EQ(fresh.light_delay(), 300u);
}

// The analog output module follows board 4: lost with it, fresh when it comes back.
TEST(korda53lt_device, analog_outputs_follow_their_board)
{
    korda53lt d = rich_config();
    ASSERT_EQ(d.outs().aout(0).size(), 8u);
    EXPECT_TRUE(channel(180).aout(d) != nullptr);
    modif m = d.mod();
    m.set_int_outs(3, output_module_definition::none);
    d.set_mod(m);
    EXPECT_TRUE(d.outs().aout(0).empty());
    EXPECT_EQ(channel(180).aout(d), nullptr);
    // Without its board nothing of the module is written.
    memory_controller ctl(d.raw_mod());
    d.write(ctl);
    EXPECT_FALSE(wrote_at(ctl.log, 5136));
    s11n::storage root(nullptr, L"ordik");
    d.save(root);
    EXPECT_EQ(root.get_child(L"outputs").find(L"amodule"), root.get_child(L"outputs").end());
    // Back with its board, the module has fresh outputs.
    m.set_int_outs(3, output_module_definition::current8);
    d.set_mod(m);
    ASSERT_EQ(d.outs().aout(0).size(), 8u);
    EXPECT_FALSE(d.outs().aout(0)[1].is_enabled());
    EXPECT_EQ(d.outs().aout(0)[1].chan(), 0u);
}

} // namespace device_test
} // namespace k53lt_test
