#include "common/mac_address.hpp"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>

namespace {

// Reads six numbers the way scanf's "%x" separated by sep does; nullopt when fewer match.
std::optional<std::array<std::uint64_t, 6>> scan(const std::string& text, char sep)
{
    std::array<std::uint64_t, 6> numbers{};
    const char* p = text.data();
    const char* end = p + text.size();
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) {
            if (p == end || *p != sep)
                return std::nullopt;
            ++p;
        }
        while (p != end && std::isspace(static_cast<unsigned char>(*p)))
            ++p;
        bool negative = false;
        if (p != end && (*p == '+' || *p == '-'))
            negative = *p++ == '-';
        if (end - p >= 3 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')
            && std::isxdigit(static_cast<unsigned char>(p[2])))
            p += 2;
        std::uint64_t value = 0;
        auto r = std::from_chars(p, end, value, 16);
        if (r.ptr == p)
            return std::nullopt;
        if (r.ec == std::errc::result_out_of_range)
            value = ~std::uint64_t(0);
        p = r.ptr;
        numbers[i] = negative ? (0 - value) & 0xFFFFFFFF : value;
    }
    return numbers;
}

} // namespace

std::string s_mac_address::to_string() const
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned i = 0; i < BYTE_CNT; ++i) {
        if (i > 0)
            text.push_back('-');
        if (bytes_[i] >= 16)
            text.push_back(digits[bytes_[i] >> 4]);
        text.push_back(digits[bytes_[i] & 15]);
    }
    return text;
}

s_mac_address s_mac_address::from_string(const std::string& text)
{
    auto numbers = scan(text, '-');
    if (!numbers)
        numbers = scan(text, '.');
    s_mac_address mac;
    if (!numbers)
        return mac;
    for (unsigned i = 0; i < BYTE_CNT; ++i) {
        if ((*numbers)[i] > 255)
            return s_mac_address();
        mac.bytes_[i] = static_cast<unsigned char>((*numbers)[i]);
    }
    return mac;
}
