// Network settings, links and network parameters: records by firmware, names and documents.
#include "family53/net_params.hpp"
#include "family53/network.hpp"

#include "common/s11n/storage.hpp"
#include "korda53_2ln/profile.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace network_test {

namespace {

using namespace ::kit::family53;
using ::kit::ipv4;
using bytes = std::vector<std::uint8_t>;

// Fills the first and the last of the eight slots and leaves those between empty, so records show
// both ends. The six MAC bytes differ from each other, which makes a misplaced one visible.
link_list two_links()
{
    link_list l;
    l[0].set_ip(ipv4(0x0A000005u));
    l[0].set_addr(3);
    l[7].set_ip(ipv4(0xC0A80102u));
    l[7].set_addr(255);
    l.set_mac_addr(s_mac_address({2, 0x11, 0x22, 0x33, 0x44, 0x55}));
    return l;
}

} // namespace

TEST(link_record, mac_in_the_slots_of_1_10_only)
{
    link_list const l = two_links();
    struct {
        firmware_version ver;
        bool mac_in_slots;
        s_mac_address read_mac;
    } const cases[] = {
        {::korda53_2ln::firmware::v1_09, false, s_mac_address()},
        {::korda53_2ln::firmware::v1_10, true, l.mac_addr()},
        // From 1.11 the general block carries the MAC: reading the links leaves it.
        {::korda53_2ln::firmware::v1_11, false, s_mac_address({9, 9, 9, 9, 9, 9})},
    };
    for (auto const& c : cases) {
        // The 0xAA filling exposes bytes that pack leaves unwritten, where zeros were expected.
        bytes r(link_list::RECORD_SIZE, 0xAA);
        l.pack(r.data(), ::korda53_2ln::profile, c.ver);
        EXPECT_EQ(bytes(r.begin(), r.begin() + 6), (bytes{10, 0, 0, 5, 3, std::uint8_t(c.mac_in_slots ? 2 : 0)}));
        // Slot 7 starts at 7 * 6 = 42. The MAC has six bytes, so the last byte here is 0 at 1.10
        // too.
        EXPECT_EQ(bytes(r.begin() + 42, r.end()), (bytes{192, 168, 1, 2, 255, 0}));
        EXPECT_EQ(r[35], c.mac_in_slots ? 0x55 : 0) << "byte 5 of slot 5";
        link_list back;
        // The nines tell the three outcomes of reading apart: cleared before 1.10, replaced at
        // 1.10 and left alone from 1.11.
        back.set_mac_addr(s_mac_address({9, 9, 9, 9, 9, 9}));
        back.unpack(r.data(), ::korda53_2ln::profile, c.ver);
        EXPECT_EQ(back.mac_addr(), c.read_mac) << c.ver.str();
        EXPECT_TRUE(back[0] == l[0] && back[7] == l[7]);
    }
}

TEST(link_record, names_documents_and_emptiness)
{
    link_list const l = two_links();
    EXPECT_EQ(l[0].name(), L"10.0.0.5 (#3)");
    EXPECT_FALSE(l[0].empty());
    EXPECT_TRUE(l[1].empty());
    ::kit::family53::link z;
    // An IP address alone does not make a link: with address 0 it still counts as empty.
    z.set_ip(ipv4(0x0A000005u));
    z.set_addr(0);
    EXPECT_TRUE(z.empty());

    s11n::storage node;
    l.save(node);
    link_list back;
    back.load(node);
    EXPECT_TRUE(back == l);
    auto it = node.find(L"mac_addr");
    ASSERT_NE(it, node.end());
    // The MAC is saved in hexadecimal without leading zeros, so the byte 0x02 is written as "2".
    EXPECT_EQ(it->value(), L"2-11-22-33-44-55");
}

TEST(network_settings, defaults_and_documents)
{
    network_settings n;
    EXPECT_EQ(n.master().addr(), 1);
    EXPECT_EQ(n.tcp_mask(), ipv4(0xFFFFFF00u));
    // By default the gateway and the SNTP server share one address.
    EXPECT_EQ(n.tcp_gate(), n.sntp_ip());
    EXPECT_EQ(n.time_zone(), 3u);
    EXPECT_EQ(n.mode().value(), network_mode_definition::full);

    n.set_mode(network_mode_definition::simple);
    n.set_time_sync(20);
    n.set_use_sntp(true);
    n.set_time_zone(7);
    n.set_tcp_gate(ipv4(0x0A000001u));
    n.set_links(two_links());
    s11n::storage node;
    n.save(node);
    network_settings back;
    back.load(node);
    EXPECT_TRUE(back == n);

    // Missing keys keep their values; an address that does not parse is 0.0.0.0.
    s11n::storage old;
    old.put(L"tcp_gate", std::wstring(L"10.0.0.300"));
    network_settings kept;
    kept.load(old);
    EXPECT_EQ(kept.tcp_gate(), ipv4());
    EXPECT_FALSE(kept.is_use_sntp());
    EXPECT_EQ(kept.time_zone(), 3u);
}

TEST(net_params, record_and_documents)
{
    net_params list;
    EXPECT_TRUE(list.empty());
    list[0].set_chan(189);
    list[63].set_chan(0x1234);
    bytes r(net_params::RECORD_SIZE, 0xAA);
    // Each parameter packs itself into two bytes, so number i starts at 2 * i and the last one at
    // 126.
    for (unsigned i = 0; i < list.size(); ++i)
        list[i].pack(&r[2 * i], 2);
    EXPECT_EQ(r[0], 189);
    EXPECT_EQ(r[1], 0);
    EXPECT_EQ(r[2], 0);
    // The low byte goes first: 0x1234 is stored as 0x34, 0x12.
    EXPECT_EQ(r[126], 0x34);
    EXPECT_EQ(r[127], 0x12);
    EXPECT_EQ(list[63].name(), L"Сетевой параметр 64");

    s11n::storage node;
    list.save(node);
    net_params back;
    back.load(node);
    EXPECT_TRUE(back == list);
    EXPECT_FALSE(back.empty());
}

} // namespace network_test
