#pragma once
// An Ethernet MAC address of the network settings.

#include <array>
#include <string>

class s_mac_address {
public:
    static constexpr unsigned BYTE_CNT = 6;
    static constexpr unsigned MAX_MAC_LEN = 32;

    s_mac_address() = default;
    explicit s_mac_address(const std::array<unsigned char, BYTE_CNT>& bytes) : bytes_(bytes) {}

    std::array<unsigned char, BYTE_CNT> to_bytes() const { return bytes_; }
    // "0-1a-2b-3-ff-10": lower-case hexadecimal without leading zeros.
    std::string to_string() const;
    // Six hexadecimal numbers separated by '-' or by '.'; anything else gives the zero address.
    static s_mac_address from_string(const std::string& text);

    bool operator==(const s_mac_address&) const = default;

private:
    std::array<unsigned char, BYTE_CNT> bytes_{};
};
