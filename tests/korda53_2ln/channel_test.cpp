// Channel numbers: both conversions, lookups in a device, names and the check of a reference.
#include "helpers.hpp"
#include "family53/analog_input.hpp"
#include "family53/channel.hpp"

#include <gtest/gtest.h>

namespace k53_test {
namespace channel_test {

// All kinds share one run of numbers, so each row near a border guards its neighbours. The first
// output module takes 5 numbers (340 to 344), the next three take 10 each (345 to 374) and the
// last five 20 each (375 to 474). as_disp_inp counts modules as they are displayed, from 0: 10 is
// module 11, the same input as as_inp(4, 0).
TEST(channel53, numbers_convert_both_ways)
{
    struct {
        channel made;
        int number;
        std::wstring name;
    } const cases[] = {
        {channel::as_inp(0, 0), 0, L"Вход 01.01"},
        {channel::as_inp(3, 7), 55, L"Вход 04.08"},
        {channel::as_inp(4, 0), 56, L"Вход 11.01"},
        {channel::as_inp(14, 11), 187, L"Вход 33.12"},
        {channel::as_disp_inp(10, 0), 56, L"Вход 11.01"},
        {channel::as_disp_inp(20, 0), 116, L"Вход 21.01"},
        {channel::as_disp_inp(30, 0), 152, L"Вход 31.01"},
        {channel::as_calc(0), 188, L"Расчетный канал Р01"},
        {channel::as_extrn(127), 339, L"Внешний канал В128"},
        {channel::as_out(0, 4), 344, {}},
        {channel::as_out(1, 0), 345, {}},
        {channel::as_out(3, 9), 374, {}},
        {channel::as_out(4, 0), 375, {}},
        {channel::as_out(8, 19), 474, {}},
        {channel::as_tmr(9), 484, {}},
        {channel::as_aout(1, 7), 500, {}},
        {channel::as_reg(7), 508, {}},
        {channel::as_cycl(), 509, {}},
        {channel::as_alg(0), 510, L"Алг 1"},
        {channel::as_alg(99), 609, L"Алг РЕЗ"},
        {channel(-1), -1, L"нет"},
        {channel(610), 610, L""},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(c.made.number(), c.number);
        // An empty name in a row means the name is not checked, except from 610 on, where the
        // empty name is itself the expected result.
        if (!c.name.empty() || c.number >= 610) {
            EXPECT_EQ(c.made.global_name(), c.name) << c.number;
        }
    }
    // Runs over the whole output range, and the two checks after it test the numbers just outside.
    for (int n = 340; n <= 474; ++n)
        EXPECT_TRUE(channel(n).is_out()) << n;
    EXPECT_FALSE(channel(339).is_out());
    EXPECT_FALSE(channel(475).is_out());
    EXPECT_TRUE(channel(510).is_alg());
    EXPECT_FALSE(channel(610).is_alg());
}

// A number can be valid and still lead to no input, because the lookup depends on the boards
// fitted. Existing and enabled are separate: an external channel exists without a device number
// but is enabled only with one.
TEST(channel53, lookups_follow_the_modules_of_the_device)
{
    korda53_2ln d;
    EXPECT_EQ(channel(55).inp(d), &d.inps()[3][7]);
    EXPECT_EQ(channel(56).inp(d), nullptr) << "no external module is fitted";
    EXPECT_EQ(channel(8).inp(d), nullptr) << "an universal board holds 8 inputs";
    EXPECT_FALSE(channel(8).is_exists(d));
    EXPECT_TRUE(channel(339).is_exists(d));
    EXPECT_FALSE(channel(339).is_enabled(d));
    d.exts()[127].set_devnum(3);
    EXPECT_TRUE(channel(339).is_enabled(d));
    EXPECT_EQ(channel(339).name(d), L"Внешний канал В128");
    EXPECT_TRUE(channel(0).scaled(d));
    EXPECT_FALSE(channel(0).is_dsc(d));
    EXPECT_TRUE(channel(48).is_dsc(d));
    // A discrete input has no scale, so callers must expect null here.
    EXPECT_EQ(channel(48).scaled(d), nullptr);
    EXPECT_TRUE(channel(510).is_enabled(d));

    modif m;
    m.set_int_inps(2, input_module_definition::cur9);
    d.set_mod(m);
    // The cast to a reference throws std::bad_cast if the new board did not bring an analog input
    // to this place.
    auto& a = dynamic_cast<analog_input&>(d.inps()[2][1]);
    // With a discrete part the analog input counts as discrete, and its scale is no longer
    // offered.
    a.set_dsc(std::make_unique<discrete_input>());
    channel const c = channel::as_inp(2, 1);
    EXPECT_TRUE(c.is_dsc(d));
    EXPECT_EQ(c.scaled(d), nullptr);
}

// The limits argument is a mask of the limits the caller refers to. With L alone enabled, 0x02
// passes and 0x0F reports LL, H and HH. A discrete input ignores the mask. A warning makes the
// result false just as an error does.
TEST(channel53, check_reports_references)
{
    korda53_2ln d;
    d.inps()[0][0].set_enabled(false);
    auto& a = dynamic_cast<analog_input&>(d.inps()[0][1]);
    a.set_lim(limit_definition::L, limit(true, 1.f));
    struct {
        int number;
        unit::validator::record::type_t type;
        unsigned char limits;
        bool ok;
        std::wstring text;
    } const cases[] = {
        {8, unit::validator::record::warning, 0, false, L"E Канал: Вход 01.09 не существует"},
        {0, unit::validator::record::warning, 0, false, L"W Канал: Вход 01.01 отключен"},
        {509, unit::validator::record::error, 0, false, L"E Канал: Циклограмма отключена"},
        {1, unit::validator::record::error, 0x02, true, L""},
        {1, unit::validator::record::error, 0x0F, false,
         L"E Канал: Вход 01.02 Уставка LL отключена|E Канал: Вход 01.02 Уставка H отключена|"
         L"E Канал: Вход 01.02 Уставка HH отключена"},
        {48, unit::validator::record::error, 0x0F, true, L""},
    };
    for (auto const& c : cases) {
        unit::validator v(d);
        EXPECT_EQ(channel(c.number).check(d.mod(), v, 7, L"Канал: ", c.type, c.limits), c.ok) << c.number;
        std::wstring got;
        for (auto const& r : v) {
            // The check passes on the cause and the source its caller gave, so the record points
            // to the setting that holds the reference.
            EXPECT_EQ(r.cause(), 7);
            EXPECT_EQ(r.source(), &d.mod());
            got += (got.empty() ? L"" : L"|") + std::wstring(r.type() == unit::validator::record::error ? L"E " : L"W ")
                   + r.descr();
        }
        EXPECT_EQ(got, c.text) << c.number;
    }
}

} // namespace channel_test
} // namespace k53_test
