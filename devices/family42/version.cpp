#include "family42/version.hpp"

#include <cwchar>

namespace kit::family42 {

std::wstring version::str() const
{
    wchar_t buf[16];
    std::swprintf(buf, 16, L"%d.%02d", int(number), int(letter) - 65);
    return buf;
}

bool version::is_supported(std::vector<unsigned char> const& raw) const
{
    return raw.size() >= 4 && raw[0] == sign && raw[1] == type && raw[3] == letter && raw[2] <= number;
}

void version::save(s11n::storage& node) const
{
    node.put(L"sign", unsigned(sign));
    node.put(L"type", unsigned(type));
    node.put(L"verpo", unsigned(number));
    node.put(L"modpo", unsigned(letter));
}

void version::load(s11n::storage const& node)
{
    long long s = 0, t = 0, n = 0, l = 0;
    node.get(L"sign", s, true);
    node.get(L"type", t, true);
    node.get(L"verpo", n, true);
    node.get(L"modpo", l, true);
    *this = version(std::uint8_t(s), std::uint8_t(t), std::uint8_t(n), std::uint8_t(l));
}

} // namespace kit::family42
