#pragma once
// The КОРДА-77 modification: firmware, mount and case, the own input boards, the modules on the
// expansion bus and the output modules inside and outside the case.

#include "common/unit.hpp"
#include "family42/modules.hpp"
#include "profile.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace korda77 {

using namespace ::kit;
using family42::module_rows;

// The input modules of the expansion bus; 701-703 and 801-803 the variants of 7 and 8.
struct ext_input_module_definition {
    using value_type = unsigned;
    static module_rows all();
    static module_rows dsc();
};

struct output_module_tag {
    wchar_t const* tag;
    wchar_t const* title;
    wchar_t const* shrt;
    unsigned count; // outputs of the module
};

using module_row = tagged_enum_entry<unsigned, output_module_tag>;

struct output_module_definition {
    using value_type = unsigned;
    static std::pair<module_row const*, module_row const*> all();
};

struct ext_output_module_definition {
    using value_type = unsigned;
    static std::pair<module_row const*, module_row const*> all();
};

struct case_type_definition {
    enum value_type : unsigned { large = 0, small = 1 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<entry const*, entry const*> all();
};

struct mount_type_definition {
    enum value_type : unsigned { board = 0, box = 1 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<entry const*, entry const*> all();
};

using ext_inp_module = tagged_enum<ext_input_module_definition>;
using out_module = tagged_enum<output_module_definition>;
using ext_out_module = tagged_enum<ext_output_module_definition>;
using case_type = tagged_enum<case_type_definition>;
using mount_type = tagged_enum<mount_type_definition>;

class modif : public unit {
public:
    // The version form and the versions the module serves are the row's (profile.hpp).
    using version = ::korda77::version;

    static constexpr unsigned RAW_SIZE = map.records.modif, WRITTEN = map.records.modif_written,
                              ADDR = map.memory.modif;
    static constexpr unsigned INP_MODULE_CNT = map.counts.boards, INT_INP_MODULE_CNT = map.counts.own_boards,
                              EXT_INP_MODULE_CNT = map.counts.bus_boards;
    static constexpr unsigned INT_OUT_MODULE_CNT = map.counts.int_out_modules,
                              EXT_OUT_MODULE_CNT = map.counts.ext_out_modules, MAX_SELF_K83_CNT = map.counts.self_k83;

    // Of the row's last version.
    modif();

    std::wstring name() const override { return L"Модификация"; }

    version const& ver() const { return ver_; }
    void set_ver(version const& v) { ver_ = v; }
    mount_type mount() const { return mount_; }
    void set_mount(mount_type m) { mount_ = m; }
    case_type case_kind() const { return case_; }
    void set_case_kind(case_type c) { case_ = c; }
    unsigned ex_boards() const { return ex_boards_; }
    void set_ex_boards(unsigned n) { ex_boards_ = n; }
    unsigned us_boards() const { return us_boards_; }
    void set_us_boards(unsigned n) { us_boards_ = n; }
    unsigned int_dsc() const { return int_dsc_; }
    void set_int_dsc(unsigned n) { int_dsc_ = n; }
    // Own input boards of every kind.
    unsigned own_boards() const { return ex_boards_ + us_boards_ + int_dsc_; }
    unsigned ext_inp(unsigned i) const { return ext_inp_[i]; }
    void set_ext_inp(unsigned i, unsigned value) { ext_inp_[i] = ext_inp_module(value); }
    unsigned int_out(unsigned i) const { return int_out_[i]; }
    void set_int_out(unsigned i, unsigned value) { int_out_[i] = out_module(value); }
    unsigned ext_out(unsigned i) const { return ext_out_[i]; }
    void set_ext_out(unsigned i, unsigned value) { ext_out_[i] = ext_out_module(value); }

    bool is_same_int(modif const& o) const;
    bool is_same_ext(modif const& o) const;
    friend bool operator==(modif const& a, modif const& b);

    // Outputs of the first n output modules, own modules first; all of them for ~0u.
    unsigned outputs_count(unsigned n) const;
    // The outputs up to the first module past 45 outputs, or 0 when they never pass it.
    unsigned warn_count() const;

    // "КОРДА-77.20-000".
    std::wstring str() const;
    // The 19-byte identification image.
    std::vector<unsigned char> raw() const;

    // The controller's version must be one this module knows.
    void check_max() const;

private:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    version ver_;
    mount_type mount_;
    case_type case_;
    unsigned ex_boards_ = 2, us_boards_ = 0, int_dsc_ = 0;
    ext_inp_module ext_inp_[EXT_INP_MODULE_CNT] = {ext_inp_module(0u), ext_inp_module(0u), ext_inp_module(0u)};
    out_module int_out_[INT_OUT_MODULE_CNT] = {out_module(1u), out_module(0u), out_module(0u), out_module(0u)};
    ext_out_module ext_out_[EXT_OUT_MODULE_CNT] = {ext_out_module(0u), ext_out_module(0u), ext_out_module(0u),
                                                   ext_out_module(0u)};
};

} // namespace korda77
