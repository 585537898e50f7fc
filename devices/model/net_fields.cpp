/*
 * Converts network values between their typed form, document text and bytes, and checks MAC
 * addresses. The document getters change their target only when the key is present. Port bytes
 * have one writer and two readers: port_from takes the type and address, then leaves the line
 * settings to port_line_from.
 */
#include "model/net_fields.hpp"

#include "model/control_enums.hpp"
#include "common/text.hpp"

#include <boost/format.hpp>

namespace kit {

ipv4 parse_address(std::wstring const& text)
{
    ipv4::bytes_type bytes{};
    std::size_t i = 0;
    for (unsigned k = 0; k < 4; ++k) {
        if (k > 0 && (i >= text.size() || text[i++] != L'.'))
            return {};
        unsigned value = 0, digits = 0;
        // Up to four digits are read so that a fourth is noticed and refused; the limit also keeps
        // value at 9999 or less, so it cannot overflow.
        for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9' && digits < 4; ++i, ++digits)
            value = value * 10 + unsigned(text[i] - L'0');
        if (digits == 0 || digits > 3 || value > 255)
            return {};
        bytes[k] = static_cast<unsigned char>(value);
    }
    return i == text.size() ? ipv4(bytes) : ipv4();
}

void put_address(s11n::storage& node, wchar_t const* key, ipv4 a)
{
    node.put(key, utf8_to_utf16(a.to_string()), true);
}

void get_address(s11n::storage const& node, wchar_t const* key, ipv4& a)
{
    std::wstring text;
    if (node.get(key, text))
        a = parse_address(text);
}

void put_mac(s11n::storage& node, wchar_t const* key, s_mac_address const& m)
{
    node.put(key, utf8_to_utf16(m.to_string()), true);
}

void get_mac(s11n::storage const& node, wchar_t const* key, s_mac_address& m)
{
    std::wstring text;
    if (node.get(key, text))
        m = s_mac_address::from_string(utf16_to_utf8(text));
}

bool check_mac(s_mac_address const& mac, unit const& owner, unit::validator& v, int cause)
{
    auto bytes = mac.to_bytes();
    // Bit 0 of the first byte marks multicast, bit 1 a locally administered address.
    if (mac == s_mac_address() || ((bytes[0] & 1) == 0 && (bytes[0] & 2) != 0))
        return true;
    // The suggestion changes just these two bits: 0x01 becomes 0x02, 0x10 becomes 0x12.
    bytes[0] = std::uint8_t((bytes[0] & ~1u) | 2u);
    return owner.check(v, false,
                       boost::wformat(L"Недопустимый первый байт MAC-адреса. Попробуйте %s")
                           % utf8_to_utf16(s_mac_address(bytes).to_string()),
                       cause);
}

void put_ip(byte_t* b, ipv4 a)
{
    auto const bytes = a.to_bytes();
    for (unsigned i = 0; i < 4; ++i)
        b[i] = bytes[i];
}

ipv4 get_ip(byte_t const* b)
{
    return ipv4(ipv4::bytes_type{b[0], b[1], b[2], b[3]});
}

byte_t port_byte(protocol::params const& p, bool with_type)
{
    // Modbus with its type, baud value 3, parity value 1 and nonzero stop bits give 0x01 + 0x06 +
    // 0x20 + 0x80 = 0xA7.
    return byte_t((with_type && p.type().value() == protocol_type_definition::modbus ? 1u : 0u)
                  | (unsigned(p.baud().value()) & 15u) << 1 | (unsigned(p.parity().value()) & 3u) << 5
                  | (p.stopbits().value() != 0 ? 0x80u : 0u));
}

void port_line_from(protocol::params& p, byte_t b)
{
    p.set_baud(enum_of<protocol_baud_definition>(get_bits(b, 1, 4)));
    p.set_parity(enum_of<protocol_parity_definition>(get_bits(b, 5, 2)));
    p.set_stopbits(enum_of<protocol_stopbits_definition>(unsigned(get_bit(b, 7))));
}

void port_from(protocol::params& p, byte_t b, byte_t netnum_kor, byte_t netnum_mod)
{
    bool const modbus = get_bit(b, 0);
    p.set_type(modbus ? protocol_type_definition::modbus : protocol_type_definition::korbus);
    p.set_addr(static_cast<unsigned char>((modbus ? netnum_mod : netnum_kor) + 1));
    port_line_from(p, b);
}

} // namespace kit
