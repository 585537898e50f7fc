// Every record of a КОРДА-77.М document's validation leads to the field it names.
#include "kit/navigate_walk.hpp"
#include "page_fixture.hpp"

#include <boost/asio/ip/address_v4.hpp>
#include <gtest/gtest.h>

#include <string>

namespace k77l_test {
namespace navigate_test {

namespace {

using boost::asio::ip::make_address_v4;

// The fieldset of the priority, from 1.
std::string prior_group(int p)
{
    // Both the page's fieldsets and nth-child count from 1, so the caller passes the priority as
    // the message names it: index 1 in the model is "Приоритет 2" and prior_group(2). The selector
    // holds while the priority fieldsets come first among their siblings, since nth-child counts
    // siblings of other kinds too.
    return "fieldset[name='prior_group']:nth-child(" + std::to_string(p) + ")";
}

// A row breaks one rule of the configuration and gives the expected message, page, item and field.
// Item indexes count from 0 while messages count from 1, so inps()[2] is "Вход 3". The table is
// built twice, once to make the parts and once inside the test, so it must give the same rows in
// the same order.
std::vector<navigate_walk::step<korda77l>> steps()
{
    // A delay is set by its index and reported from 1: set_del_on(4) is refused as number 5,
    // set_del_off(7) as number 8.
    return {
        {"switch-on delay of input 3", [](korda77l& d) { d.inps()[2].set_del_on(4); },
         L"Вход 3: задержки включения с номером 5 нет", "inputs", 2, L"del_on"},
        {"switch-off delay of input 12", [](korda77l& d) { d.inps()[11].set_del_off(7); },
         L"Вход 12: задержки отключения с номером 8 нет", "inputs", 11, L"del_off"},
        {"controller's IP address",
         [](korda77l& d) {
             // m is a local copy, so the change reaches the configuration only through set_master;
             // the remaining parameters go back as they were.
             protocol::params m = d.gen().master();
             m.set_tcp_host(protocol::params::address());
             d.gen().set_master(m);
         },
         L"Не задан TCP/IP адрес", "general", navigate_walk::any_item, L"ip_addr"},
        {"external channel's address on КОРБАС",
         [](korda77l& d) {
             d.ext_chans()[9].set_enabled(true);
             d.ext_chans()[9].set_devnum(40);
         },
         L"Адрес устройства превышен для КОРБАС", "extern_chans", 9, L"devnum"},
        {"external channel's position on КОРБАС",
         [](korda77l& d) {
             d.ext_chans()[2].set_enabled(true);
             d.ext_chans()[2].kor().set_devpos(300);
         },
         L"Значение поля \"Номер канала в устройстве\"", "extern_chans", 2, L"kor_devpos"},
        {"external channel on an IP device not given",
         [](korda77l& d) {
             // The channel is taken off the serial side while the links stay as constructed, so it
             // has no IP device to refer to.
             d.ext_chans()[127].set_enabled(true);
             d.ext_chans()[127].set_rs(false);
         },
         L"IP-устройство не задано", "extern_chans", 127, L"ip_addr"},
        {"external channel on the third IP device, which is empty",
         [](korda77l& d) {
             ::korda77l::link_list links = d.gen().links();
             // Two links are filled and links[2] is left empty. With some links given, the record
             // has to come from the link the channel names, not from a wholly empty list.
             for (unsigned i : {0u, 1u}) {
                 links[i].set_ip(make_address_v4("10.0.0." + std::to_string(i + 1)));
                 links[i].set_addr(1);
             }
             d.gen().set_links(links);
             d.ext_chans()[5].set_enabled(true);
             d.ext_chans()[5].set_rs(false);
             // The IP devices are numbered on from DEVNUM_IP, so + 2 picks links[2], the third
             // one.
             d.ext_chans()[5].set_ip(::korda77l::ext_channel::DEVNUM_IP + 2);
         },
         L"IP-устройство не задано", "extern_chans", 5, L"ip_addr"},
        {"controller's network number",
         [](korda77l& d) {
             protocol::params m = d.gen().master();
             // 0 lies just below the accepted range of 1 to 31.
             m.set_addr(0);
             d.gen().set_master(m);
         },
         L"Значение сетевого номера должно быть в диапазоне [1 .. 31]", "general", navigate_walk::any_item,
         L"net_number"},
        // The page shows no field of it.
        {"period of the devices' time synchronisation", [](korda77l& d) { d.gen().set_time_sync(76); },
         L"Период синхронизации времени устройств должно быть в диапазоне [0 .. 75]", ""},
        {"disabled input in the second priority's formula of lamp 5",
         [](korda77l& d) {
             // The formula refers to input index 2, "Вход 3", which is switched off here. The
             // priority is enabled as well, since the row is about a formula in use.
             d.inps()[2].set_enabled(false);
             family77::signal_formula f;
             f.set_inp(0, 2, true, 0);
             d.outs()[4].set_fenabled(1, true);
             d.outs()[4].set_fml(1, f);
         },
         L"Приоритет 2: Вход 3 отключен", "outputs", 4, L"formula", "", 0, 2, prior_group(2)},
        {"analog network input without a set point in lamp 1's algorithm",
         [](korda77l& d) {
             d.net_inps()[0].set_type(family77::extern_chan_type_definition::analog);
             family77::signal_algo a;
             a.set_str(L"Алг РЕЗ(Сеть 1 или Вход 1)");
             // The algorithm takes the place of the formula as soon as set_algo is on; the text
             // given to set_alg would otherwise lie beside the formula unused.
             d.outs()[0].set_algo(0, true);
             d.outs()[0].set_alg(0, a);
         },
         L"Приоритет 1: Сетевой 1 типа аналоговый должен быть c уставкой", "outputs", 0, L"formula", "", 0, 2,
         prior_group(1)},
        {"analog external channel without a set point on КОРБАС in lamp 7's algorithm",
         [](korda77l& d) {
             d.ext_chans()[2].kor().set_type(family77::extern_chan_type_definition::analog);
             family77::signal_algo a;
             a.set_str(L"Алг РЕЗ(Внеш 3 или Вход 7)");
             d.outs()[6].set_algo(1, true);
             d.outs()[6].set_alg(1, a);
         },
         L"Приоритет 2: Внешний канал В3 должен быть дискретным или выходом или на шине MODBUS", "outputs", 6,
         L"formula", "", 0, 2, prior_group(2)},
        {"sound output's third priority without a result block",
         [](korda77l& d) {
             // Algoblocks are switched on but no algorithm is given, so the РЕЗ block is absent.
             // Index 12 is the sound output, which follows the twelve lamps.
             d.outs()[12].set_fenabled(2, true);
             d.outs()[12].set_algo(2, true);
         },
         L"В Приоритете 3 не задан алгоблок РЕЗ", "outputs", 12, L"formula", "", 0, 2, prior_group(3)},
    };
}

class korda77l_navigate : public ::testing::TestWithParam<navigate_walk::part> {};

TEST_P(korda77l_navigate, every_record_leads_to_its_field)
{
    // The parameter picks the share of the table that this test walks. The factory constructs a
    // new configuration at each call.
    navigate_walk::walk_part<traits>(steps(), GetParam(), [] { return korda77l(); });
}

// The parts are computed before the tests run, and each becomes a test of its own. GoogleTest
// needs the names from part_name to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(page, korda77l_navigate, ::testing::ValuesIn(navigate_walk::parts<korda77l>(steps())),
                         navigate_walk::part_name);

} // namespace

} // namespace navigate_test
} // namespace k77l_test
