#pragma once
// Network values of the general blocks and documents: IPv4 addresses, MAC addresses and port bytes.

#include "model/bytes.hpp"
#include "common/mac_address.hpp"
#include "common/protocol_params.hpp"
#include "common/s11n/storage.hpp"
#include "common/unit.hpp"

#include <boost/asio/ip/address_v4.hpp>

#include <string>

namespace kit {

using ipv4 = boost::asio::ip::address_v4;

// The gateway and time server of a new configuration: 192.168.0.1.
inline ipv4 default_lan()
{
    return ipv4(0xC0A80001u);
}

// Four decimal numbers 0-255 separated by points, leading zeros allowed ("255.255.255.000");
// anything else gives 0.0.0.0.
ipv4 parse_address(std::wstring const& text);

// The child `key` holding the dotted address; read back by parse_address when present.
void put_address(s11n::storage& node, wchar_t const* key, ipv4 a);
void get_address(s11n::storage const& node, wchar_t const* key, ipv4& a);

// The child `key` holding the "%x-%x-..." text of the MAC address; read back when present.
void put_mac(s11n::storage& node, wchar_t const* key, s_mac_address const& m);
void get_mac(s11n::storage const& node, wchar_t const* key, s_mac_address& m);

// A MAC address must be all zero or unicast and locally administered; else the error
// "Недопустимый первый байт MAC-адреса. Попробуйте %s" with the address so mended. Returns the rule.
bool check_mac(s_mac_address const& mac, unit const& owner, unit::validator& v, int cause);

// Four octets, first octet first.
void put_ip(byte_t* b, ipv4 a);
ipv4 get_ip(byte_t const* b);

// A port byte: bit 0 Modbus (when `with_type`), bits 1-4 baud rate, bits 5-6 parity, bit 7 stop bits.
byte_t port_byte(protocol::params const& p, bool with_type = true);
// Baud rate, parity and stop bits of a port byte into `p`.
void port_line_from(protocol::params& p, byte_t b);
// Type, address, rate, parity and stop bits of a port byte, over `p`: the address is the network
// number of the port's protocol, as the block keeps it (one less).
void port_from(protocol::params& p, byte_t b, byte_t netnum_kor, byte_t netnum_mod);

} // namespace kit
