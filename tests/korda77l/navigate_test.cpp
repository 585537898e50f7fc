// Every record of a КОРДА-77.М document's validation leads to the field it names.
#include "kit/navigate_walk.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

namespace k77l_test {
namespace {

std::vector<navigate_walk::step<korda77l>> steps()
{
    return {
        {"switch-on delay of input 3", [](korda77l& d) { d.inps()[2].set_del_on(4); },
         L"Вход 3: задержки включения с номером 5 нет", "inputs", 2, L"del_on"},
        {"switch-off delay of input 12", [](korda77l& d) { d.inps()[11].set_del_off(7); },
         L"Вход 12: задержки отключения с номером 8 нет", "inputs", 11, L"del_off"},
        {"controller's IP address",
         [](korda77l& d) {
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
             d.ext_chans()[127].set_enabled(true);
             d.ext_chans()[127].set_rs(false);
         },
         L"IP-устройство не задано", "extern_chans", 127, L"ip_addr"},
    };
}

class korda77l_navigate : public ::testing::TestWithParam<navigate_walk::part> {};

TEST_P(korda77l_navigate, every_record_leads_to_its_field)
{
    navigate_walk::walk_part<traits>(steps(), GetParam(), [] { return korda77l(); });
}

INSTANTIATE_TEST_SUITE_P(page, korda77l_navigate, ::testing::ValuesIn(navigate_walk::parts<korda77l>(steps())),
                         navigate_walk::part_name);

} // namespace
} // namespace k77l_test
