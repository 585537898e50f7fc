#pragma once
// The КОРДА-42 modification: firmware version and the input modules fitted (two internal slots
// and one module on the expansion bus).

#include "common/unit.hpp"
#include "family42/ext_output_module.hpp"
#include "family42/modules.hpp"
#include "family42/profile.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace kit::family42 {

class modif : public unit {
public:
    using version = family42::version;

    struct invalid_sign : exception {
        invalid_sign();
    };
    struct unsupported_version : exception {
        explicit unsupported_version(version const& v);
    };
    struct bad_mod : exception {
        bad_mod();
    };
    struct invalid_mod : exception {
        invalid_mod();
    };

    static constexpr unsigned RAW_SIZE = 9;
    static constexpr unsigned INT_INP_MODULE_CNT = 2, EXT_INP_MODULE_CNT = 1;
    static constexpr unsigned INT_OUT_MODULE_CNT = 1, EXT_OUT_MODULE_CNT = 1;

    // The newest version its profile knows, and the profile's default boards.
    explicit modif(profile const& prof) : prof_(&prof), ver_(prof.versions.back().ver)
    {
        if (modif_image const* im = prof.image) {
            int_inps_[0] = int_module(im->int_inps[0].initial);
            int_inps_[1] = int_module(im->int_inps[1].initial);
            ext_inp_ = ext_module(im->ext_inps[0].initial);
            ext_inp2_ = ext_module(im->ext_inps[1].initial);
            ext_out_ = ext_out_module(im->ext_out.initial);
        }
    }
    modif(modif const& o)
        : unit(o),
          prof_(o.prof_),
          ver_(o.ver_),
          int_inps_{o.int_inps_[0], o.int_inps_[1]},
          ext_inp_(o.ext_inp_),
          ext_out_(o.ext_out_),
          ext_inp2_(o.ext_inp2_),
          mount_(o.mount_)
    {}
    modif& operator=(modif const& o);

    version const& ver() const { return ver_; }
    void set_ver(version const& v) { ver_ = v; }
    unsigned int_inps(unsigned i) const { return int_inps_[i]; }
    void set_int_inps(unsigned i, unsigned value) { int_inps_[i] = int_module(value); }
    unsigned ext_inp() const { return ext_inp_; }
    void set_ext_inp(unsigned value) { ext_inp_ = ext_module(value); }
    // Both external input modules, where the image names two.
    unsigned ext_inps(unsigned i) const { return i == 0 ? ext_inp_.value() : ext_inp2_.value(); }
    void set_ext_inps(unsigned i, unsigned value) { (i == 0 ? ext_inp_ : ext_inp2_) = ext_module(value); }
    // The mount, a `mount_definition` value; the panel where the image has none.
    unsigned mount() const { return mount_; }
    void set_mount(unsigned value) { mount_ = family42::mount(value); }
    // The external output module, 0 where the profile names none.
    unsigned ext_out() const { return ext_out_; }
    void set_ext_out(unsigned value) { ext_out_ = ext_out_module(value); }
    // The version's text as this controller type shows it.
    std::wstring ver_str() const;

    bool is_same_int(modif const& o) const { return int_inps_[0] == o.int_inps_[0] && int_inps_[1] == o.int_inps_[1]; }
    bool is_same_ext(modif const& o) const { return ext_inp_ == o.ext_inp_ && ext_inp2_ == o.ext_inp2_; }
    friend bool operator==(modif const& a, modif const& b)
    {
        return a.ver_ == b.ver_ && a.is_same_int(b) && a.is_same_ext(b) && a.ext_out_ == b.ext_out_
               && a.mount_ == b.mount_;
    }

    // A controller image of this version's sign, type and letter whose number is not above this
    // one's, the mount bit of the type byte aside.
    bool supports(std::vector<unsigned char> raw) const;

    std::wstring name() const override { return L"Модификация"; }
    // The designation: the profile's pattern with the boards' tags.
    std::wstring str() const;
    // The 9-byte identification image.
    std::vector<unsigned char> raw() const;

private:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    // This family's sign, type and letter, and no newer number than this module knows.
    void check_max() const;
    // The boards of an image the profile describes, and their storage.
    std::vector<unsigned char> image_raw() const;
    void read_image(protocol& p, std::vector<unsigned char> r);
    void save_image(s11n::storage& node) const;
    void load_image(s11n::storage const& node);

    profile const* prof_;
    version ver_{};
    int_module int_inps_[2] = {int_module(30u), int_module(0u)};
    ext_module ext_inp_{0u};
    ext_out_module ext_out_{0u};
    ext_module ext_inp2_{0u};
    family42::mount mount_{0u};
};

// The text a controller type shows for a version.
std::wstring version_text(profile const& prof, version const& v);

// Board codes of the image: a table value as a code and a sub-kind, and back.
struct board_code {
    unsigned code, sub;
    friend bool operator==(board_code const&, board_code const&) = default;
};
board_code pack_int(unsigned value);
unsigned unpack_int(board_code c);
board_code pack_ext(unsigned value);
unsigned unpack_ext(board_code c);

} // namespace kit::family42
