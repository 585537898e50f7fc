#pragma once
// The controller's modification: firmware version and the boards fitted.

#include "common/unit.hpp"

#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

namespace kit {

struct channel_profile;

class modif : public unit {
public:
    // {sign, type, major, minor}; ordered by major, then minor. A module names its own versions; the
    // default is no version (every byte 0), which every version is as new as.
    struct version {
        std::uint8_t sign = 0;
        std::uint8_t type = 0;
        std::uint8_t major = 0;
        std::uint8_t minor = 0;

        constexpr version() = default;
        constexpr version(std::uint8_t maj, std::uint8_t min) : major(maj), minor(min) {}
        constexpr version(std::uint8_t s, std::uint8_t t, std::uint8_t maj, std::uint8_t min)
            : sign(s), type(t), major(maj), minor(min)
        {}

        // All four bytes.
        friend constexpr bool operator==(version const&, version const&) = default;
        // Newer is a higher major number, then a higher minor byte; sign and type take no part.
        friend constexpr bool operator<(version const& a, version const& b)
        {
            return a.major != b.major ? a.major < b.major : a.minor < b.minor;
        }
        // No version: every byte 0.
        constexpr bool is_none() const { return *this == version{}; }

        std::wstring str() const;

        // A controller image of this sign and type with a version not newer than this one.
        bool is_supported(std::vector<unsigned char> const& raw) const;
    };

    struct invalid_sign : exception {
        invalid_sign();
    };
    struct unsupported_version : exception {
        explicit unsupported_version(version const& v);
    };
    struct bad_mod : exception {
        bad_mod();
    };
    struct unsupported_board : exception {
        unsupported_board();
    };
    struct invalid_mod : exception {
        invalid_mod();
    };

    static constexpr unsigned RAW_SIZE = 11;
    static constexpr unsigned INT_INP_MODULE_CNT = 1;
    static constexpr unsigned EXT_INP_MODULES = 1, EXT_INP_MODULE_CNT = 1, EXT_OUT_MODULES = 1, INT_OUT_MODULE_CNT = 1;
    static constexpr unsigned EXT_ETU_CNT = 0, EXT_INP_AMODULE_CNT = 0, EXT_OUT_MODULE_CNT = 0;

    // The modification of the module the model serves (module_profile), or of profile `p`.
    modif();
    explicit modif(channel_profile const& p);

    channel_profile const& profile() const { return *prof_; }

    version const& ver() const { return ver_; }
    void set_ver(version const& v) { ver_ = v; }

    // Board type of internal input board i (an input_module_definition value).
    unsigned int_inps(unsigned) const { return int_inp_; }
    void set_int_inps(unsigned, unsigned type) { int_inp_ = type; }
    bool is_discr_inps() const { return discr_inps_; }
    void set_discr_inps(bool on) { discr_inps_ = on; }
    // A modification of only a version and a board is never intrinsically safe; its image keeps
    // byte 4 at 0 all the same.
    bool is_ex() const;
    void set_ex(bool on) { ex_ = on; }
    // Type of the external module (an ext_input_module_definition value).
    unsigned ext_inp() const { return ext_inp_; }
    void set_ext_inp(unsigned type) { ext_inp_ = type; }

    std::wstring name() const override { return L"Модификация"; }
    // The controller designation: the module's, the board's suffix, "Ex" when intrinsically safe,
    // "-Д" with discrete inputs.
    std::wstring str() const { return do_str(); }
    // The 11-byte identification image.
    std::vector<unsigned char> raw(bool = false) const;

    bool is_same_int(modif const& o) const { return int_inp_ == o.int_inp_ && discr_inps_ == o.discr_inps_; }
    bool is_same_ext(modif const& o) const { return ext_inp_ == o.ext_inp_; }
    bool is_same_ex_safe(modif const& o) const { return is_ex() == o.is_ex(); }
    bool is_same_outs(modif const&) const { return true; }
    // The boards that can carry an expansion-bus module.
    bool ext_k83_support() const { return int_inp_ == 63 || int_inp_ == 64; }

    friend bool operator==(modif const& a, modif const& b);

private:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator&) const override {}
    // The designation of a module whose boards name its controller otherwise.
    virtual std::wstring do_str() const;

    // Sign and type of this family and a version not newer than the newest known.
    void check_max() const;

    channel_profile const* prof_;
    version ver_{};
    unsigned int_inp_ = 0;
    bool discr_inps_ = false;
    bool ex_ = true;
    unsigned ext_inp_ = 0;
};

// The version of the configuration a protocol exchanges, or `own` when it exchanges none.
modif::version exchanged_version(protocol& p, modif::version const& own);

inline std::wstring modif::version::str() const
{
    wchar_t buf[16];
    std::swprintf(buf, 16, L"%d.%02d", int(major), int(minor) - 65);
    return buf;
}

} // namespace kit
