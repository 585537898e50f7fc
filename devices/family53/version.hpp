#pragma once
// A КОРДА-53 firmware version: {sign, type, major, minor byte}, the minor byte stored with 65 added.
// A default one is no version (every byte 0); a gate names only the major and minor bytes.

#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

namespace kit::family53 {

struct firmware_version {
    std::uint8_t sign = 0;
    std::uint8_t type = 0;
    std::uint8_t major = 0;
    std::uint8_t minor = 0;

    constexpr firmware_version() = default;
    // A gate: of no sign or type, which a gate never compares.
    constexpr firmware_version(std::uint8_t maj, std::uint8_t min) : major(maj), minor(min) {}
    constexpr firmware_version(std::uint8_t s, std::uint8_t t, std::uint8_t maj, std::uint8_t min)
        : sign(s), type(t), major(maj), minor(min)
    {}

    // All four bytes.
    friend constexpr bool operator==(firmware_version const&, firmware_version const&) = default;
    // Newer is a higher major number, then a higher minor byte; sign and type take no part.
    friend constexpr bool operator<(firmware_version const& a, firmware_version const& b)
    {
        return a.major != b.major ? a.major < b.major : a.minor < b.minor;
    }
    // This version or a newer one.
    constexpr bool is_from(firmware_version const& gate) const { return !(*this < gate); }
    // The gate every version passes (every_version: 0.00, of a type no controller has).
    constexpr bool is_every() const { return major == 0 && minor == 0 && !is_none(); }
    // No version at all (no_version: every byte 0).
    constexpr bool is_none() const { return sign == 0 && type == 0 && major == 0 && minor == 0; }

    // "%d.%02d" of the major number and the minor byte less 65: "2.11".
    std::wstring str() const
    {
        wchar_t buf[16];
        std::swprintf(buf, 16, L"%d.%02d", int(major), int(minor) - 65);
        return buf;
    }

    // An image of this sign and type whose version is not newer than this one.
    bool is_supported(std::vector<unsigned char> const& image) const
    {
        if (image.size() < 4 || image[0] != sign || image[1] != type)
            return false;
        return !(*this < firmware_version(image[0], image[1], image[2], image[3]));
    }

    // The gates the family's layouts and pages share, by major number and minor byte alone.
    static firmware_version const v1_0, v1_1, v1_2, v1_3, v1_4, v1_5, v1_6, v1_7, v1_8, v1_9, v1_11, v3_2;
};

inline constexpr firmware_version firmware_version::v1_0{1, 0x41};
inline constexpr firmware_version firmware_version::v1_1{1, 0x42};
inline constexpr firmware_version firmware_version::v1_2{1, 0x43};
inline constexpr firmware_version firmware_version::v1_3{1, 0x44};
inline constexpr firmware_version firmware_version::v1_4{1, 0x45};
inline constexpr firmware_version firmware_version::v1_5{1, 0x46};
inline constexpr firmware_version firmware_version::v1_6{1, 0x47};
inline constexpr firmware_version firmware_version::v1_7{1, 0x48};
inline constexpr firmware_version firmware_version::v1_8{1, 0x49};
inline constexpr firmware_version firmware_version::v1_9{1, 0x4A};
inline constexpr firmware_version firmware_version::v1_11{1, 0x4C};
inline constexpr firmware_version firmware_version::v3_2{3, 0x43};

// A gate every version passes: the feature holds on every firmware. Its type 0xFF, which no
// controller has, keeps it apart from no version.
inline constexpr firmware_version every_version{0, 0xFF, 0, 0};
// A gate no controller reaches: the feature is never on.
inline constexpr firmware_version never_version{0xFF, 0xFF};
// No version at all (every byte 0, as a default one): nothing lies below it, and a second version
// it names is none.
inline constexpr firmware_version no_version{};

} // namespace kit::family53
