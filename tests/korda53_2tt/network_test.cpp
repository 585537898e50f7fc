// Validation of the network settings on the compact layout: the layout has no clock
// synchronisation, so its causes run one lower than the large layout's.
#include "validation_helpers.hpp"

#include "family53/general.hpp"
#include "family53/network.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace k53tt_test {
namespace network_test {

using ::kit::ipv4;

TEST(korda53_2tt_network, validation_texts_and_causes_by_firmware)
{
    using change = std::function<void(network_settings&, protocol::params&)>;
    auto host = [](ipv4 a) {
        return [a](network_settings& n, protocol::params&) {
            protocol::params m = n.master();
            m.set_tcp_host(a);
            n.set_master(m);
        };
    };
    auto net_addr = [](unsigned char a) {
        return [a](network_settings& n, protocol::params&) {
            protocol::params m = n.master();
            m.set_addr(a);
            n.set_master(m);
        };
    };
    auto mac = [](std::array<unsigned char, 6> b) {
        return [b](network_settings& n, protocol::params&) {
            link_list l = n.links();
            l.set_mac_addr(s_mac_address(b));
            n.set_links(l);
        };
    };
    auto no_mask_gate_sntp = [](network_settings& n, protocol::params&) {
        n.set_tcp_mask(ipv4());
        n.set_tcp_gate(ipv4());
        n.set_use_sntp(true);
        n.set_sntp_ip(ipv4());
    };
    // The large layout's period of clock synchronisation is no field here.
    auto long_sync = [](network_settings& n, protocol::params&) { n.set_time_sync(7); };
    std::wstring const range_31 = L"Значение сетевого номера должно быть в диапазоне [1 .. 31]";
    std::wstring const mac_text = L"Недопустимый первый байт MAC-адреса. Попробуйте 2-0-0-0-0-1";
    struct {
        firmware_version ver;
        change how;
        std::vector<record> want;
    } const cases[] = {
        {::korda53_2tt::firmware::v2_08, [](network_settings&, protocol::params&) {}, {}},
        {::korda53_2tt::firmware::v2_08, long_sync, {}},
        {::korda53_2tt::firmware::v1_02, host(ipv4()), {}},
        {::korda53_2tt::firmware::v1_03, host(ipv4()), {{W, L"Не задан TCP/IP адрес", 2}}},
        {::korda53_2tt::firmware::v1_07, no_mask_gate_sntp, {}},
        {::korda53_2tt::firmware::v1_08,
         no_mask_gate_sntp,
         {{W, L"Не задана маска", 4}, {W, L"Не задан шлюз", 5}, {W, L"Не задан sntp сервер", 6}}},
        {::korda53_2tt::firmware::v1_08, net_addr(0), {{E, range_31, 1}}},
        {::korda53_2tt::firmware::v1_08, net_addr(32), {{E, range_31, 1}}},
        {::korda53_2tt::firmware::v1_08, net_addr(1), {}},
        {::korda53_2tt::firmware::v1_08, net_addr(31), {}},
        {::korda53_2tt::firmware::v1_07, mac({1, 0, 0, 0, 0, 1}), {{E, mac_text, 3}}},
        {::korda53_2tt::firmware::v1_06, mac({1, 0, 0, 0, 0, 1}), {}},
        {::korda53_2tt::firmware::v2_08, mac({2, 0, 0, 0, 0, 1}), {}},
        {::korda53_2tt::firmware::v2_08, mac({6, 0, 0, 0, 0, 1}), {}},
        {::korda53_2tt::firmware::v2_08,
         [](network_settings&, protocol::params& own) {
             own.set_use_tcp(true);
             own.set_tcp_host(ipv4(0x0A000001u));
         },
         {{W, L"Изменяется IP-адрес контроллера", 2}}},
    };
    for (auto const& c : cases) {
        korda53_2tt d = of_version(c.ver);
        network_settings n = d.gen().net();
        protocol::params own = d.params();
        c.how(n, own);
        d.set_net(n);
        d.set_params(own);
        EXPECT_EQ(validate(d.gen().net(), d), c.want) << utf16_to_utf8(c.ver.str());
    }
}

} // namespace network_test
} // namespace k53tt_test
