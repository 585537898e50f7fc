#pragma once
// The controller's modification: firmware version, the kind of board in every slot and whether the
// expansion bus runs Modbus.

#include "family53/profile.hpp"
#include "model/enums.hpp"
#include "common/unit.hpp"

#include <array>
#include <string>
#include <vector>

namespace kit::family53 {

// A board kind's stored tag, the title of selection lists and the abbreviation shown beside inputs.
struct board_tag_type {
    wchar_t const* tag;
    wchar_t const* title;
    wchar_t const* shrt;
};

template <class V>
using board_rows = std::pair<tagged_enum_entry<V, board_tag_type> const*, tagged_enum_entry<V, board_tag_type> const*>;

// Own input boards.
struct input_module_definition {
    enum value_type {
        none = 0,
        dd16 = 1,
        tc8 = 2,
        rtd3 = 3,
        rtd4 = 4,
        univ8 = 5,
        pt7 = 7,
        pt7a = 8,
        pt7b = 9,
        pt7c = 10,
        st8 = 11,
        st8a = 12,
        st8b = 13,
        st8c = 14,
        cur9 = 15,
        cur9n = 20,
        pulse8 = 21,
        ex_v = 81,
        ex_vv = 82,
        contact8 = 99
    };
    static board_rows<value_type> all();
};

// Own output boards; code 6 carries the tag "5" and code 5 the tag "9б".
struct output_module_definition {
    enum value_type { none = 0, relay5 = 1, relay2_triac8 = 2, relay10 = 3, current8 = 4, t9b = 5, transistor10 = 6 };
    static board_rows<value_type> all();
};

// External input modules; `dsc` are the kinds that positions 6-8 take.
struct ext_input_module_definition {
    enum value_type {
        none = 0,
        d1 = 1,
        p2 = 2,
        s3 = 3,
        s4 = 4,
        dt6 = 6,
        pt7 = 7,
        pt7a = 8,
        pt7b = 9,
        pt7c = 10,
        st8 = 11,
        st8a = 12,
        st8b = 13,
        st8c = 14,
        ta9 = 15,
        pn4 = 44,
        pn8 = 48
    };
    static board_rows<value_type> all();
    static board_rows<value_type> dsc();
};

struct ext_output_module_definition {
    enum value_type { none = 0, m1 = 1, m2 = 2, m3 = 3, m4 = 4, m5 = 5, m6 = 6 };
    static board_rows<value_type> all();
};

struct ext_etu_module_definition {
    enum value_type { none = 0, fitted = 1 };
    static board_rows<value_type> all();
};

struct analog_output_module_definition {
    enum value_type { none = 0, v = 1, vv = 2, v8 = 3 };
    static board_rows<value_type> all();
    // The analog outputs of a module of that kind.
    static unsigned count(value_type code);
};

using input_module_kind = tagged_enum<input_module_definition>;
using output_module_kind = tagged_enum<output_module_definition>;
using ext_input_module_kind = tagged_enum<ext_input_module_definition>;
using ext_output_module_kind = tagged_enum<ext_output_module_definition>;
using ext_etu_module_kind = tagged_enum<ext_etu_module_definition>;
using analog_output_module_kind = tagged_enum<analog_output_module_definition>;

class modif : public unit {
public:
    using version = firmware_version;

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

    // The most slots of a layout; a profile names how many of them its controllers have.
    static constexpr unsigned INT_INP_MODULE_CNT = 3;
    static constexpr unsigned INT_OUT_MODULE_CNT = 4;
    static constexpr unsigned EXT_INP_MODULE_CNT = 8;
    static constexpr unsigned EXT_INP_AMODULE_CNT = 5;
    static constexpr unsigned EXT_OUT_MODULE_CNT = 5;
    static constexpr unsigned EXT_ETU_CNT = 3;
    // The controller's reply image of the large layout.
    static constexpr unsigned IMAGE_SIZE = 30;

    explicit modif(family_profile const& profile = module_profile());

    std::wstring name() const override { return L"Модификация"; }

    version const& ver() const { return ver_; }
    void set_ver(version const& v) { ver_ = v; }
    // The box variant of the controller, on the layouts that have one.
    bool box() const { return box_; }
    void set_box(bool on) { box_ = profile_->box_variant && on; }
    // The version as the controller's display shows it.
    std::wstring ver_str() const;
    // A reply image of this configuration's sign and type (without the box bit) not newer than it.
    bool is_supported(std::vector<unsigned char> const& raw) const;
    input_module_kind int_inps(unsigned i) const { return int_inps_[i]; }
    void set_int_inps(unsigned i, input_module_kind k) { int_inps_[i] = k; }
    output_module_kind int_outs(unsigned i) const { return int_outs_[i]; }
    void set_int_outs(unsigned i, output_module_kind k) { int_outs_[i] = k; }
    ext_input_module_kind ext_inps(unsigned i) const { return ext_inps_[i]; }
    void set_ext_inps(unsigned i, ext_input_module_kind k) { ext_inps_[i] = k; }
    ext_output_module_kind ext_outs(unsigned i) const { return ext_outs_[i]; }
    void set_ext_outs(unsigned i, ext_output_module_kind k) { ext_outs_[i] = k; }
    ext_etu_module_kind ext_etu(unsigned i) const { return ext_etu_[i]; }
    void set_ext_etu(unsigned i, ext_etu_module_kind k) { ext_etu_[i] = k; }

    // The slots of the profile's layout.
    unsigned ext_inp_count() const { return profile_->ext_input_modules; }
    unsigned ext_out_count() const { return profile_->ext_output_modules; }
    unsigned etu_count() const { return profile_->etu_modules; }
    // The reply image, and the memory record behind the version.
    unsigned image_size() const { return profile_->modif_image; }
    unsigned record_size() const { return profile_->modif_image - 4; }

    // The expansion bus may run Modbus from its firmware gate.
    bool can_ext_modbus() const;
    bool is_ext_modbus() const { return can_ext_modbus() && ext_modbus_; }
    void set_ext_modbus(bool on) { ext_modbus_ = can_ext_modbus() && on; }
    // The bus bytes of the last read that held 99, the Modbus bus's no module; the configuration
    // keeps each as 0.
    unsigned read_absent_marks() const { return absent_marks_; }

    bool is_same_int(modif const& o) const { return int_inps_ == o.int_inps_; }
    bool is_same_outs(modif const& o) const { return int_outs_ == o.int_outs_; }
    bool is_same_ext(modif const& o) const { return ext_inps_ == o.ext_inps_; }
    // Own output board 3 is a board of 8 current inputs.
    bool is_t9a_used() const { return int_outs_[2] == output_module_definition::t9b; }

    // Version, box variant and every board; the Modbus flag takes no part.
    friend bool operator==(modif const& a, modif const& b);

    // The image of the layout's size: the reply order, or the memory-record order after the version.
    std::vector<unsigned char> raw(bool reply_order) const;
    // The designation: the module's prefix, the boards and the version ("<prefix>-555-000 0.0.0.0.0-000-00000-000"
    // for a new configuration of the large layout).
    std::wstring str() const;

    // Sign and type of the family and a version not newer than the newest one.
    void check_max() const;
    // The boards follow one another as the controller requires.
    bool check_modules_order() const;
    // Passive current channels of the own boards, and whether they stay within 16.
    unsigned powered_inputs() const;
    bool check_powered_inputs() const { return powered_inputs() <= 16; }

private:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    family_profile const* profile_;
    version ver_;
    std::array<input_module_kind, INT_INP_MODULE_CNT> int_inps_;
    std::array<output_module_kind, INT_OUT_MODULE_CNT> int_outs_;
    std::array<ext_input_module_kind, EXT_INP_MODULE_CNT> ext_inps_;
    std::array<ext_output_module_kind, EXT_OUT_MODULE_CNT> ext_outs_;
    std::array<ext_etu_module_kind, EXT_ETU_CNT> ext_etu_;
    bool ext_modbus_ = false;
    bool box_ = false;
    unsigned absent_marks_ = 0;
};

// The version of the configuration a protocol serves, or `own` when it serves none of this family.
firmware_version served_version(protocol& p, firmware_version const& own);

} // namespace kit::family53
