// КОРДА-42 channel numbers: kinds, names, lookups and the validation of references.
#include "helpers.hpp"

#include "family42/analog_input.hpp"
#include "family42/channel.hpp"

#include <gtest/gtest.h>

namespace k42_test {
namespace channel_test {

namespace {

// Records of one reference check made on behalf of the first calculated channel.
std::vector<std::string> check_records(korda42ntm const& d, channel c, std::uint16_t limits,
                                       unit::validator::record::type_t type = unit::validator::record::warning)
{
    unit::validator v(d);
    // The channel arrives as a plain zero-based number and converts to the channel type. The 7
    // does not show in the result: each string holds the record type, 0 for a warning and 1 for an
    // error, and then the text with its prefix.
    c.check(d.calcs()[0], v, 7, L"P: ", type, limits);
    std::vector<std::string> out;
    for (auto const& r : v)
        out.push_back(std::to_string(r.type()) + " " + platform_text(r.descr()));
    return out;
}

} // namespace

TEST(channel42, numbers_and_names)
{
    // Numbers run on from zero through all the kinds, and outputs start at 30. The second output
    // group starts at 39, so as_out(9) and as_out(1, 0) meet there and as_out(1, 9) gives 39 + 9 =
    // 48.
    EXPECT_EQ(channel::as_out(9).number(), 39);
    EXPECT_EQ(channel::as_out(0, 8).number(), 38);
    EXPECT_EQ(channel::as_out(1, 0).number(), 39);
    EXPECT_EQ(channel::as_out(1, 9).number(), 48);
    EXPECT_EQ(channel::as_inp(1, 3).number(), 15);
    EXPECT_EQ(channel::as_calc(5).number(), 29);
    EXPECT_EQ(channel::as_reg(3).number(), 52);
    EXPECT_EQ(channel::as_cycl().number(), 53);
    EXPECT_EQ(channel::as_net(63).number(), 117);
    EXPECT_EQ(channel::as_alg(21).number(), 139);

    // The rows sit on the borders between kinds, where a shifted base would show first. Global
    // names need no device; -1 has a name of its own, while 140, one past the last channel, has an
    // empty one.
    struct {
        int n;
        wchar_t const* name;
    } const cases[] = {
        {-1, L"нет"},
        {0, L"Вход 01"},
        {13, L"Вход 14"},
        {24, L"Расчетный канал Р1"},
        {29, L"Расчетный канал Р6"},
        {30, L"Выход W01"},
        {38, L"Выход ЗВ"},
        {39, L"Выход W09"},
        {40, L"Выход W10"},
        {41, L"Лампа 01"},
        {48, L"Лампа 08"},
        {49, L"Регулятор 1"},
        {53, L"Циклограмма"},
        {54, L"Сетевой 1"},
        {117, L"Сетевой 64"},
        {118, L"Алг 1"},
        {138, L"Алг 21"},
        {139, L"Алг РЕЗ"},
        {140, L""},
    };
    for (auto const& c : cases)
        EXPECT_EQ(channel(c.n).global_name(), c.name) << c.n;
}

TEST(channel42, lookups_in_a_device)
{
    korda42ntm d;
    // Input 2 is switched on and input 1 is left alone, so the table below has an enabled and a
    // disabled input of the same group.
    d.inps()[0][2].set_enabled(true);
    struct {
        int n;
        bool exists, enabled, dsc;
        wchar_t const* name;
    } const cases[] = {
        {0, true, true, false, L"Аналоговый выход 01"},
        {1, true, false, false, L"Вход 02"},
        {2, true, true, false, L"Вход 03"},
        {7, false, false, false, L""},
        {12, true, true, true, L"Вход 13"},
        {23, true, true, true, L"Вход 24"},
        {24, true, false, false, L"Расчетный канал Р1"},
        {53, true, false, true, L"Циклограмма"},
        {60, true, true, true, L"Сетевой 7"},
        {139, true, true, false, L"Алг РЕЗ"},
        {140, false, false, false, L""},
        {-1, false, false, false, L""},
    };
    for (auto const& c : cases) {
        channel const ch(c.n);
        EXPECT_EQ(ch.is_exists(d), c.exists) << c.n;
        EXPECT_EQ(ch.is_enabled(d), c.enabled) << c.n;
        EXPECT_EQ(ch.is_dsc(d), c.dsc) << c.n;
        EXPECT_EQ(ch.name(d), c.name) << c.n;
    }
    // The device has no input 7, so name(d) is empty above, yet the global name still tells which
    // input the number means.
    EXPECT_EQ(channel(7).global_name(), L"Вход 08");
    EXPECT_EQ(channel(2).scaled(d), &static_cast<scaled_input const&>(d.inps()[0][2]));
    // Not every existing input has a scale: channels 0 and 12 exist but give null, so a caller has
    // to test the pointer.
    EXPECT_EQ(channel(0).scaled(d), nullptr);
    EXPECT_EQ(channel(12).scaled(d), nullptr);
    EXPECT_EQ(channel(25).scaled(d), &d.calcs()[1]);

    channel(3).set_inp(d, std::make_unique<discrete_input>());
    EXPECT_TRUE(d.inps()[0][3].is_dsc(true));
    // The new input takes the number of the place it is put in.
    EXPECT_EQ(d.inps()[0][3].num(), 3u);
    // Channel 8 has no place in this device; setting it must not make the group grow.
    channel(8).set_inp(d, std::make_unique<discrete_input>());
    EXPECT_EQ(d.inps()[0].size(), 5u);
}

TEST(channel42, reference_checks)
{
    korda42ntm d;
    auto& a = static_cast<analog_input&>(d.inps()[0][2]);
    a.set_enabled(true);
    d.calcs()[1].set_enabled(true);
    using strings = std::vector<std::string>;
    // A missing channel is an error even though the caller asked for a warning; the requested type
    // applies to a disabled one, as the next lines show.
    EXPECT_EQ(check_records(d, 7, 0), strings{"1 P: Вход 08 не существует"});
    EXPECT_EQ(check_records(d, 3, 0), strings{"0 P: Вход 04 отключен"});
    EXPECT_EQ(check_records(d, 3, 0, unit::validator::record::error), strings{"1 P: Вход 04 отключен"});
    EXPECT_EQ(check_records(d, 53, 0), strings{"0 P: Циклограмма отключена"});
    // Channel 0 has no scaled input behind it, so asking for limits adds no records.
    EXPECT_EQ(check_records(d, 0, 0x0F), strings{});
    EXPECT_EQ(check_records(d, 2, 0x05),
              (strings{"0 P: Вход 03 Уставка LL отключена", "0 P: Вход 03 Уставка L отключена"}));
    // With LL switched on, the same mask 0x05 reports L alone.
    a.set_lim(limit_definition::LL, ::korda42ntm::limit(true, 1.f));
    EXPECT_EQ(check_records(d, 2, 0x05), strings{"0 P: Вход 03 Уставка L отключена"});
    EXPECT_EQ(check_records(d, 25, 0x08), strings{"0 P: Расчетный канал Р2 Уставка HH отключена"});
    EXPECT_EQ(check_records(d, 60, 0x0F), strings{});
}

} // namespace channel_test
} // namespace k42_test
