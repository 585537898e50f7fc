// The older КОРДА-53.ТТ device: its identity and document, the channel numbering, the checks
// before a write and the trend reinitialisation mask.
#include "helpers.hpp"

#include "family53/channel.hpp"
#include "family53/trends.hpp"

#include <gtest/gtest.h>

namespace k53tt_test {
namespace device_test {

namespace {

// Takes the direct children only, in the node's own order and with duplicates kept, so a
// comparison of the result also checks the order of the sections. A node without children gives an
// empty list.
std::vector<std::wstring> child_names(s11n::storage const& node)
{
    std::vector<std::wstring> names;
    for (auto const& c : node)
        names.push_back(c.name());
    return names;
}

} // namespace

TEST(korda53tt_device, identity_and_document)
{
    korda53tt d;
    EXPECT_EQ(d.class_name(), L"korda53tt");
    EXPECT_EQ(d.descr(), L"КОРДА-53.ТТ, версия ПО 1.00");
    EXPECT_EQ(d.name(), L"КОРДА-53.ТТ-555-000 0.0");
    EXPECT_EQ(d.mod().ver().str(), L"1.00");
    // Bytes 2 and 3 are the version: 1 and 65 read as 1.00, the minor being counted from 65. The
    // write checks further down change single bytes of this same block.
    EXPECT_EQ(d.raw_mod(), (bytes{80, 2, 1, 65, 5, 5, 5, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(d.params().avail_types(), 5u);
    EXPECT_FALSE(d.params().is_tcp_avail());
    EXPECT_EQ(d.imp(), nullptr);
    EXPECT_TRUE(d.has_time());

    s11n::storage root(nullptr, L"ordik");
    d.save(root);
    std::vector<std::wstring> names = child_names(root);
    // Children before "modif" are not compared. From there to the end the names and their order
    // must match exactly, so a section added after "ifaces" fails too.
    auto const first = std::find(names.begin(), names.end(), L"modif");
    ASSERT_NE(first, names.end());
    EXPECT_EQ(std::vector<std::wstring>(first, names.end()),
              (std::vector<std::wstring>{L"modif", L"general", L"inputs", L"outputs", L"calcs", L"regulators",
                                         L"trends", L"cycle", L"ifaces"}));

    // A rich document loads back equal and byte-identical.
    korda53tt const rich = rich_config();
    std::string const text = sim::document(rich);
    // The document as this module writes it, which the later КОРДА-53.ТТ imports (its tests read it).
    expect_reviewed(text, "rich.oxf");
    // Loading starts from a default device, so a setting of the rich configuration that the
    // document fails to carry shows up as a difference when it is saved again.
    korda53tt back;
    sim::load_document(back, text);
    EXPECT_EQ(sim::document(back), text);
    EXPECT_TRUE(back.mod() == rich.mod());
    EXPECT_TRUE(back.regs()[0] == rich.regs()[0]);

    // Without "regulators" the loops keep the kind the boards give them: PWM without current outputs.
    s11n::storage bare(nullptr, L"ordik");
    korda53tt plain;
    plain.save(bare);
    // Renaming keeps the node in the document but hides it from a lookup by name, so the load has
    // to cope both with a lacking section and with one it does not know.
    bare.get_child(L"regulators").set_name(L"unknown");
    korda53tt loaded;
    loaded.load(bare);
    EXPECT_TRUE(loaded.regs()[0].is_pwm());
    EXPECT_TRUE(loaded.regs()[7].is_pwm());
}

// The kinds of channel share one run of numbers, and the rows sit near the joins. Calculated
// channel 23 is 103, so the first is 80; regulator loop 1 is 155, so loop 0 is 154 and eight loops
// end at 161, just before the cyclogram at 162. Changing the size of one kind shifts the kinds
// after it.
TEST(korda53tt_device, channel_numbers_at_their_edges)
{
    korda53tt const d = rich_config();
    struct row {
        channel code;
        int number;
        std::wstring name;
    } const rows[] = {
        {channel::as_inp(3, 7), 55, L"Вход 04.08"},
        {channel::as_inp(4, 0), 56, L"Вход 11.01"},
        {channel::as_calc(23), 103, L"Расчетный канал Р24"},
        {channel::as_out(0, 3), 107, L"Выход W1.04"},
        {channel::as_out(3, 9), 137, L"Выход W4.10"},
        {channel::as_aout(0, 0), 138, L""},
        {channel::as_reg(1), 155, L"Регулятор 1 Внешний контур"},
        {channel::as_cycl(), 162, L""},
        {channel::as_alg(0), 163, L"Алг 1"},
        {channel::as_alg(29), 192, L"Алг РЕЗ"},
        {channel(193), 193, L""},
        {channel(-1), -1, L"нет"},
    };
    for (row const& r : rows) {
        EXPECT_EQ(r.code.number(), r.number);
        // An empty name in a row up to 192 means the name is not checked; above 192 it is the
        // expected result. The -1 row has a name and is compared like the others.
        if (!r.name.empty() || r.number > 192) {
            EXPECT_EQ(r.code.global_name(), r.name) << r.number;
        }
    }
    // Lookup by bare number must reach the right kind of object, and the first number past the
    // last algorithm must give null.
    EXPECT_NE(channel(138).aout(d), nullptr);
    EXPECT_NE(channel(162).cycl(d), nullptr);
    EXPECT_EQ(channel(193).inp(d), nullptr);
}

// Before a write the controller's version and own boards must match; a differing expansion bus
// only asks, and declining writes nothing.
TEST(korda53tt_device, modification_checks_before_a_write)
{
    // The rows change one byte of the matching reply: 2 for the version, 5 for an input board, 8
    // for an output board, 11 for the expansion bus. The refused rows answer yes, which shows that
    // consent does not override them. The last two rows differ only in the answer, and declining
    // ends without an error.
    struct row {
        bytes reply;
        std::string error;
        bool answer, written;
    } const rows[] = {
        {{80, 2, 1, 65, 5, 5, 5, 1, 0, 0, 0, 0, 0}, "no error", true, true},
        {{80, 2, 0, 65, 5, 5, 5, 1, 0, 0, 0, 0, 0}, "Версия ПО не совпадает", true, false},
        {{80, 2, 1, 65, 5, 2, 5, 1, 0, 0, 0, 0, 0}, "Конфигурация собственных входных плат не совпадает", true, false},
        {{80, 2, 1, 65, 5, 5, 5, 1, 3, 0, 0, 0, 0}, "Конфигурация собственных выходных плат не совпадает", true, false},
        {{80, 2, 1, 65, 5, 5, 5, 1, 0, 0, 0, 1, 0}, "no error", true, true},
        {{80, 2, 1, 65, 5, 5, 5, 1, 0, 0, 0, 1, 0}, "no error", false, false},
    };
    for (row const& r : rows) {
        korda53tt const d;
        memory_controller ctl(r.reply);
        sim::recording_hook hook;
        hook.answer = r.answer;
        ctl.set_hook(&hook);
        std::string const e = error_of([&] { d.write(ctl); });
        EXPECT_NE(e.find(r.error), std::string::npos) << e;
        EXPECT_EQ(wrote_at(ctl.log, 1952), r.written) << r.error << " " << r.answer;
    }
}

// The mask has 12 bytes with one bit per trend, so 24 trends fill 24 / 8 = 3 bytes and 48 fill 6.
// It covers the count after the change, and a new length for one trend marks all 24.
TEST(korda53tt_device, trend_reinitialisation_mask)
{
    struct row {
        const char* what;
        unsigned before, after;
        bool change_length;
        bytes mask;
    } const rows[] = {
        {"fewer trends", 48, 24, false, bytes{0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"same trends", 24, 24, false, {}},
        {"count changed", 24, 48, false, bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0}},
        {"first length", 24, 24, true, bytes{0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (row const& r : rows) {
        korda53tt d;
        // The reply is the device's own modification, so the checks before a write pass and the
        // write gets as far as the trends.
        memory_controller ctl(d.raw_mod());
        ctl.set_dev(&d);
        d.trends().set_count(r.before == 24 ? trend_count_definition::c24 : trend_count_definition::c48);
        // Puts the earlier trend settings into the controller's memory, which gives the full write
        // below something to differ from.
        d.trends().write(ctl);
        d.trends().set_count(r.after == 24 ? trend_count_definition::c24 : trend_count_definition::c48);
        if (r.change_length) {
            trend t = d.trends()[0];
            // The row works only while the second entry of the length list differs from the
            // default length; otherwise nothing would change.
            t.set_length(trend_length_definition::all().first[1].value);
            d.trends()[0] = t;
        }
        // Drops whatever the preparing write recorded, so that only masks from the full write are
        // counted.
        ctl.trend_masks.clear();
        d.write(ctl);
        // An empty expected mask means that no mask is sent at all, not that one of zeros is sent.
        if (r.mask.empty())
            EXPECT_TRUE(ctl.trend_masks.empty()) << r.what;
        else {
            ASSERT_EQ(ctl.trend_masks.size(), 1u) << r.what;
            EXPECT_EQ(ctl.trend_masks[0], r.mask) << r.what;
        }
    }
}

} // namespace device_test
} // namespace k53tt_test
