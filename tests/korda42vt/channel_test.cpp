// The channel numbers of both types: makers, kinds and names against the controllers' numbering,
// lookups in a configuration and the validation of references to timers and the cyclogram.
#include "helpers.hpp"

#include "family42/channel.hpp"
#include "family42/cyclogram.hpp"
#include "family42/general.hpp"
#include "family42/input_module.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace k42vt_test {
namespace channel_test {

namespace {

// The device is a temporary, so the reference holds only because the profile does not live inside
// it; the same goes for the other type below.
numbering const& vtm_numbers()
{
    return korda42vtm().profile().channels;
}

numbering const& vt_numbers()
{
    return korda42vt().profile().channels;
}

// Records of one reference check made on behalf of the first timer.
template <class Device>
std::vector<std::string> check_records(Device const& d, int n)
{
    // The channel is made from the bare number, so it is resolved in the numbering of d. Each
    // record becomes "type text @cause", where the cause is the 1 passed to the check.
    unit::validator v(d);
    channel(n).check(d.timers()[0], v, 1, L"T: ", unit::validator::record::warning, 0);
    std::vector<std::string> out;
    for (auto const& r : v)
        out.push_back(std::to_string(r.type()) + " " + platform::sys::wide_to_utf8(r.descr()) + " @"
                      + std::to_string(r.cause()));
    return out;
}

} // namespace

TEST(korda42vt_channel, makers_in_the_controllers_numbering)
{
    // An input is board * 12 + index: 2 * 12 + 11 = 35. The first output board takes 9 numbers
    // from 42, so the second starts at 51, and as_out(9) and as_out(1, 0) are the same channel.
    numbering const& n = vt_numbers();
    struct {
        channel c;
        int number;
    } const cases[] = {
        {channel::as_inp(2, 11, n), 35}, {channel::as_inp(1, 0, n), 12}, {channel::as_calc(0, n), 36},
        {channel::as_calc(5, n), 41},    {channel::as_out(0, 0, n), 42}, {channel::as_out(0, 8, n), 50},
        {channel::as_out(9, n), 51},     {channel::as_out(1, 0, n), 51}, {channel::as_out(1, 3, n), 54},
        {channel::as_out(1, 9, n), 60},  {channel::as_tmr(0, n), 61},    {channel::as_tmr(9, n), 70},
        {channel::as_cycl(n), 71},       {channel::as_net(0, n), 72},    {channel::as_net(63, n), 135},
        {channel::as_alg(0, n), 136},    {channel::as_alg(23, n), 159},
    };
    for (auto const& c : cases)
        EXPECT_EQ(c.c.number(), c.number);
}

TEST(korda42vt_channel, kinds_and_global_names)
{
    // The types differ only at 53 to 60, lamps in one and outputs W11 to W18 in the other. Number
    // 50 is Выход ЗВ, which stands between W08 and W09, so from 51 on the W number no longer
    // follows the channel number by the same step.
    struct {
        int n;
        wchar_t const* vtm;
        wchar_t const* vt; // null: as the КОРДА-42.ВТМ
    } const cases[] = {
        {-1, L"нет", nullptr},
        {0, L"Вход 01", nullptr},
        {12, L"Вход 13", nullptr},
        {35, L"Вход 36", nullptr},
        {36, L"Расчетный канал Р1", nullptr},
        {41, L"Расчетный канал Р6", nullptr},
        {42, L"Выход W01", nullptr},
        {49, L"Выход W08", nullptr},
        {50, L"Выход ЗВ", nullptr},
        {51, L"Выход W09", nullptr},
        {52, L"Выход W10", nullptr},
        {53, L"Лампа 01", L"Выход W11"},
        {60, L"Лампа 08", L"Выход W18"},
        {61, L"Таймер 1", nullptr},
        {70, L"Таймер 10", nullptr},
        {71, L"Циклограмма", nullptr},
        {72, L"Сетевой 1", nullptr},
        {135, L"Сетевой 64", nullptr},
        {136, L"Алг 1", nullptr},
        {158, L"Алг 23", nullptr},
        {159, L"Алг РЕЗ", nullptr},
        {160, L"", nullptr},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(channel(c.n, vtm_numbers()).global_name(), c.vtm) << c.n;
        EXPECT_EQ(channel(c.n, vt_numbers()).global_name(), c.vt ? c.vt : c.vtm) << c.n;
    }
    // The range goes past both ends, so -1, 160 and 161 are shown to be of no kind. Between them
    // each number belongs to exactly one kind, with no gaps from 0 to 159.
    for (int n = -1; n <= 161; ++n) {
        channel const c(n, vt_numbers());
        EXPECT_EQ(c.is_inp(), n >= 0 && n <= 35) << n;
        EXPECT_EQ(c.is_calc(), n >= 36 && n <= 41) << n;
        EXPECT_EQ(c.is_out(), n >= 42 && n <= 60) << n;
        EXPECT_EQ(c.is_tmr(), n >= 61 && n <= 70) << n;
        EXPECT_EQ(c.is_cycl(), n == 71) << n;
        EXPECT_EQ(c.is_net(), n >= 72 && n <= 135) << n;
        EXPECT_EQ(c.is_alg(), n >= 136 && n <= 159) << n;
        EXPECT_FALSE(c.is_reg()) << n;
    }
    // 54 - 42 = 12 is past the 9 places of the first output board, which leaves index 3 on the
    // second.
    EXPECT_EQ(channel(54, vt_numbers()).out_module(), 1u);
    EXPECT_EQ(channel(54, vt_numbers()).out_index(), 3u);
}

// Numbers resolved against a configuration take the device's numbering, whatever the channel was
// made with.
TEST(korda42vt_channel, lookups_in_a_configuration)
{
    korda42vtm d;
    EXPECT_EQ(channel(159).name(d), L"Алг РЕЗ");
    EXPECT_EQ(channel(61).name(d), L"Таймер 1");
    EXPECT_EQ(channel(71).name(d), L"Циклограмма");
    EXPECT_EQ(channel(160).name(d), L"");
    // The ends of the timers and of the algorithm blocks, the cyclogram and the first network
    // channel; none has to be enabled to exist.
    for (int n : {61, 70, 71, 72, 136, 159})
        EXPECT_TRUE(channel(n).is_exists(d)) << n;
    EXPECT_FALSE(channel(160).is_exists(d));
    // A timer is never discrete, an output always is.
    EXPECT_FALSE(channel(61).is_dsc(d));
    EXPECT_TRUE(channel(42).is_dsc(d));
    EXPECT_TRUE(channel(71).is_dsc(d));
    EXPECT_FALSE(channel(136).is_dsc(d));

    // An input past its board's count names nothing, and handing one there drops it.
    input_module const& board = d.inps()[0];
    // The numbering keeps 12 numbers for a board that carries fewer inputs. This is why a number
    // can be an input by kind and still have no input behind it.
    ASSERT_LT(board.size(), 12u);
    channel const past = channel::as_inp(0, board.size(), d.profile().channels);
    EXPECT_EQ(past.inp(d), nullptr);
    EXPECT_FALSE(past.is_exists(d));
    korda42vtm const before = d;
    // Number 40 is calculated channel Р5 and not an input, so setting an input there must leave
    // the boards as they were.
    channel(40).set_inp(d, nullptr);
    EXPECT_TRUE(d.inps() == before.inps());
}

TEST(korda42vt_channel, references_to_timers_and_the_cyclogram)
{
    korda42vt d;
    // A reference to something switched off gets the severity the caller asked for, here a
    // warning, printed as 0.
    EXPECT_EQ(check_records(d, 61), std::vector<std::string>{"0 T: Таймер 1 отключен @1"});
    d.timers()[0].set_enabled(true);
    EXPECT_TRUE(check_records(d, 61).empty());
    EXPECT_TRUE(channel(61).is_enabled(d));

    d.cycle().set_enabled(false);
    EXPECT_EQ(check_records(d, 71), std::vector<std::string>{"0 T: Циклограмма отключена @1"});
    // A missing channel is recorded as type 1 although a warning was asked for. Number 160 has no
    // name, which leaves two spaces after the colon.
    EXPECT_EQ(check_records(d, 160), std::vector<std::string>{"1 T:  не существует @1"});

    korda42vtm m;
    // With channels counted from zero, the board's size is the number of the first place without
    // an input. That place still has a name in the numbering, so the record can give it.
    unsigned const count = m.inps()[0].size();
    EXPECT_EQ(check_records(m, int(count)),
              std::vector<std::string>{"1 T: " + platform::sys::wide_to_utf8(channel(int(count)).global_name())
                                       + " не существует @1"});
}

// A configuration validates its timers and interface groups after the modification and before the
// general settings, each record on the field that holds the reference.
TEST(korda42vt_channel, timers_and_groups_in_the_validation)
{
    korda42vt d;
    d.timers()[0].set_enabled(true);
    // The timer counts channels from zero, so 62 is timer 2. The interface group below counts from
    // one: 72 there is channel 71 and 161 is channel 160.
    d.timers()[0].set_chnum(62); // timer 2, off
    d.cycle().set_enabled(false);
    d.ifaces().resize(1);
    d.ifaces()[0][0] = 0;
    d.ifaces()[0][2] = 72;  // the cyclogram
    d.ifaces()[0][3] = 161; // past algorithm block 24
    general g = d.gen();
    protocol::params n = g.net_params();
    // Address 0 gives the general settings something to report, so that their place in the order
    // can be seen.
    n.set_addr(0);
    g.set_net_params(n);
    d.set_gen(g);
    unit::validator v(d);
    d.validate(v);
    std::vector<std::string> got;
    for (auto const& r : v) {
        // Sources are told apart by address, so the device must not be changed between the
        // validation and this loop.
        std::string const source = r.source() == &d.timers()[0]   ? "timer 1"
                                   : r.source() == &d.ifaces()[0] ? "group 1"
                                   : r.source() == &d.gen()       ? "general"
                                                                  : "other";
        got.push_back(source + ": " + std::to_string(r.type()) + " " + std::to_string(r.cause()) + " "
                      + platform::sys::wide_to_utf8(r.descr()));
    }
    ASSERT_GE(got.size(), 4u);
    // The causes of the group's records are its indexes counted from one: index 2 gives 3 and
    // index 3 gives 4. The entry 0 at index 0 names no channel and brings no record.
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 3),
              (std::vector<std::string>{"timer 1: 0 1 Таймер 2 отключен", "group 1: 0 3 Циклограмма отключена",
                                        "group 1: 1 4  не существует"}));
    // Only the source of the last record is compared, so its text and any records between the
    // first three and it are left open.
    EXPECT_EQ(got.back().substr(0, 8), "general:");
}

} // namespace channel_test
} // namespace k42vt_test
