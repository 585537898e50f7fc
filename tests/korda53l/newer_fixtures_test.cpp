// Documents of this module that the КОРДА-53.Л module from firmware 3.00 imports: kept beside that
// module's tests and checked here to be what this module saves.
#include "helpers.hpp"
#include "rich_channels.hpp"

#include "common/text.hpp"
#include "family53/cyclogram.hpp"
#include "family53/general.hpp"
#include "family53/iface_groups.hpp"
#include "family53/net_params.hpp"
#include "family53/timers.hpp"
#include "family53/trends.hpp"

#include <gtest/gtest.h>

namespace k53old_test {
namespace newer_fixtures_test {

namespace {

std::string const newer_data = std::string(ORDIK_TEST_DATA) + "/../../korda53l2/data";

// A panel master (a slave with `slave`) of the version with every unit away from its defaults:
// memory-block outputs, indication on trend, bar-graph and signalling groups, channels in trends,
// timers, network parameters, stages and groups; a configuration its controller takes, without
// validation errors.
korda53l rich_master(std::uint8_t minor, bool slave = false)
{
    korda53l d = mounted(false, slave);
    modif m = d.mod();
    m.set_ver({0x4E, 1, 0, minor});
    d.set_mod(m);
    general g = d.gen();
    g.set_light_level(9);
    g.set_time_sync(30);
    g.set_eu(18, L"т/ч");
    d.set_gen(g);
    d.exts()[2].set_devnum(4);
    d.exts()[2].set_devpos(11);
    add_channels(d);
    // The boards in the order the controller takes them.
    m = d.mod();
    m.set_int_inps(2, input_module_definition::pt7a);
    d.set_mod(m);

    output& lock = d.outs()[0][3];
    lock.set_enabled(true);
    lock.set_type(out_type_definition::block);
    lock.set_memblock(true);
    lock.set_alarm_type(display_type_definition::trends);
    lock.set_alarm_num(1);
    out_formula f;
    f.set_str(L"(Вход 01.10) и (Таймер 4)");
    lock.set_fml(f, 0);
    d.inps()[1][0].set_alarm_type(display_type_definition::bars);
    d.inps()[1][5].set_alarm_type(display_type_definition::values);
    d.calcs()[0].set_alarm_type(display_type_definition::trends);

    timer& t = d.timers()[3];
    t.set_enabled(true);
    t.set_chnum(16);
    trend_list& trends = d.trends();
    trends[0].set_enabled(true);
    trends[0].set_chan(17);
    trends[1].set_enabled(true);
    trends[1].set_chan(188);
    d.nets().set_default_chans(d);

    cyclogram& c = d.cycle();
    c.set_enabled(true);
    cyclogram::stage& s = c[0];
    s.set_enabled(true);
    s.set_pos(L"Пуск");
    s.jumps()[0] = {341, 1};
    c[1].set_enabled(true);
    s.maps()[0].set_chan(342);

    iface_groups& groups = d.ifaces();
    groups.trend_screens.resize(2);
    groups.trend_screens[1][0] = 1;
    groups.trend_screens[1][1] = 2;
    groups.bar_screens.resize(1);
    groups.bar_screens[0][0] = 18;
    groups.bar_screens[0][7] = 189;
    groups.analog_screens.resize(2);
    groups.analog_screens[1][0] = 17;
    groups.analog_screens[1][49] = 342;
    return d;
}

} // namespace

TEST(korda53l_newer_fixtures, documents_the_newer_module_imports_are_this_modules_own)
{
    for (auto [minor, name] :
         {std::pair{std::uint8_t(0x44), "korda53l_1.03.oxf"}, std::pair{std::uint8_t(0x45), "korda53l_1.04.oxf"},
          std::pair{std::uint8_t(0x46), "korda53l_1.05.oxf"}})
        report_checks::expect_reviewed(newer_data, sim::document(rich_master(minor)), name);
    // A slave: its output logic on network parameters.
    report_checks::expect_reviewed(newer_data, sim::document(rich_master(0x46, true)), "korda53l_slave.oxf");
}

TEST(korda53l_newer_fixtures, the_documents_have_no_errors)
{
    for (std::uint8_t minor : {0x44, 0x45, 0x46}) {
        korda53l const d = rich_master(minor);
        unit::validator v(d);
        d.validate(v);
        for (auto const& r : v)
            EXPECT_NE(r.type(), unit::validator::record::error) << int(minor) << " " << utf16_to_utf8(r.descr());
    }
}

} // namespace newer_fixtures_test
} // namespace k53old_test
