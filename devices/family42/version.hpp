#pragma once
// A КОРДА-42 firmware version as the controller identifies itself.

#include "common/s11n/storage.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace kit::family42 {

// Sign, type, number and letter; ordered by the number alone. Each module names its own.
struct version {
    std::uint8_t sign = 0;
    std::uint8_t type = 0;
    std::uint8_t number = 0;
    std::uint8_t letter = 0;

    constexpr version() = default;
    constexpr version(std::uint8_t n, std::uint8_t l) : number(n), letter(l) {}
    constexpr version(std::uint8_t s, std::uint8_t t, std::uint8_t n, std::uint8_t l)
        : sign(s), type(t), number(n), letter(l)
    {}

    friend constexpr bool operator==(version const&, version const&) = default;
    friend constexpr bool operator<(version const& a, version const& b) { return a.number < b.number; }
    // No version: every byte 0, as a version made without numbers.
    constexpr bool is_none() const { return *this == version{}; }

    std::wstring str() const;
    // A controller image of this sign, type and letter whose number is not above this one's.
    bool is_supported(std::vector<unsigned char> const& raw) const;

    void save(s11n::storage& node) const;
    // The four values are required.
    void load(s11n::storage const& node);
};

// No version at all (every byte 0, as a version left unset): no firmware is below it, so a gate
// at it holds for every version.
inline constexpr version no_version{};

} // namespace kit::family42
