#pragma once
// The controller's modification as the channel model needs it: firmware version and boards.

#include <cstdint>
#include <cwchar>
#include <string>

namespace ORDIK_MODULE_NS {

class modif {
public:
    // {sign, type, major, minor}; ordered by major, then minor.
    struct version {
        std::uint8_t sign = 0x56;
        std::uint8_t type = 2;
        std::uint8_t major = 1;
        std::uint8_t minor = 0x46;

        constexpr version() = default;
        constexpr version(std::uint8_t maj, std::uint8_t min) : major(maj), minor(min) {}
        constexpr version(std::uint8_t s, std::uint8_t t, std::uint8_t maj, std::uint8_t min)
            : sign(s), type(t), major(maj), minor(min) {}

        friend constexpr bool operator==(version const&, version const&) = default;
        friend constexpr bool operator<(version const& a, version const& b)
        {
            return a.major != b.major ? a.major < b.major : a.minor < b.minor;
        }

        std::wstring str() const;

        static version const v1_0, v1_1, v1_2, v1_3, v1_4, v1_5;
    };

    static constexpr unsigned SIGN = 86;

    version const& ver() const { return ver_; }
    void set_ver(version const& v) { ver_ = v; }

    // Board type of internal input board i (an input_module_definition value).
    unsigned int_inps(unsigned) const { return int_inp_; }
    void set_int_inps(unsigned, unsigned type) { int_inp_ = type; }
    bool is_discr_inps() const { return discr_inps_; }
    void set_discr_inps(bool on) { discr_inps_ = on; }
    bool is_ex() const { return ex_; }
    void set_ex(bool on) { ex_ = on; }
    // Type of the external module (an ext_input_module_definition value).
    unsigned ext_inp() const { return ext_inp_; }
    void set_ext_inp(unsigned type) { ext_inp_ = type; }

private:
    version ver_{};
    unsigned int_inp_ = 63;
    bool discr_inps_ = false;
    bool ex_ = true;
    unsigned ext_inp_ = 0;
};

inline constexpr modif::version modif::version::v1_0{0x56, 2, 1, 0x41};
inline constexpr modif::version modif::version::v1_1{0x56, 2, 1, 0x42};
inline constexpr modif::version modif::version::v1_2{0x56, 2, 1, 0x43};
inline constexpr modif::version modif::version::v1_3{0x56, 2, 1, 0x44};
inline constexpr modif::version modif::version::v1_4{0x56, 2, 1, 0x45};
inline constexpr modif::version modif::version::v1_5{0x56, 2, 1, 0x46};

inline std::wstring modif::version::str() const
{
    wchar_t buf[16];
    std::swprintf(buf, 16, L"%d.%02d", int(major), int(minor) - 65);
    return buf;
}

} // namespace ORDIK_MODULE_NS
