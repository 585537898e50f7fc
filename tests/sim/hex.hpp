#pragma once
// Bytes as the simulator programs read and print them: two hexadecimal digits a byte.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

inline std::string hex_text(const std::vector<unsigned char>& b)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : b) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Throws std::invalid_argument for an odd length or a character that is not a digit.
inline std::vector<unsigned char> hex_bytes(std::string_view text)
{
    const auto digit = [&](char c) {
        if (c >= '0' && c <= '9')
            return static_cast<unsigned char>(c - '0');
        if (c >= 'a' && c <= 'f')
            return static_cast<unsigned char>(c - 'a' + 10);
        if (c >= 'A' && c <= 'F')
            return static_cast<unsigned char>(c - 'A' + 10);
        throw std::invalid_argument("bad hex: " + std::string(text));
    };
    if (text.size() % 2)
        throw std::invalid_argument("odd hex length");
    std::vector<unsigned char> out;
    for (std::size_t i = 0; i < text.size(); i += 2)
        out.push_back(static_cast<unsigned char>(digit(text[i]) << 4 | digit(text[i + 1])));
    return out;
}

} // namespace sim
