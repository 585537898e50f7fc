#pragma once
// The modification of a ЗВМ-12/24 signalling unit: its lamp type and its 12-input boards, its
// designation and its 6-byte identification image.

#include "common/unit.hpp"
#include "zvm/profile.hpp"

#include <string>
#include <vector>

namespace zvm {

using namespace ::kit;
using namespace ::kit::family77;

class zvm_modif : public unit {
public:
    using type_t = unsigned;

    explicit zvm_modif(signal_profile const& p = signal_map) : profile_(&p) {}

    std::wstring name() const override { return L"Модификация"; }

    // 0: 12 lamps, 1: 24 lamps, 2: 12 lamps of the "-Ф" variant.
    type_t lamp_type() const { return lamp_type_; }
    unsigned inp_boards() const { return inp_boards_; }
    // Each refuses a value the unit cannot have with bad_mod and keeps the old one.
    void set_lamp_type(type_t t);
    void set_inp_boards(unsigned n);

    unsigned input_count() const { return inp_boards_ * profile_->board_inputs; }
    unsigned lamp_count() const { return lamp_type_ == 1 ? profile_->large_lamps : profile_->small_lamps; }
    signal_profile const& profile() const { return *profile_; }
    // "ЗВМ-12Б.Ж-1", "ЗВМ-12Б.Ж-2-Ф".
    std::wstring str() const;
    std::vector<unsigned char> raw() const;
    bool is_supported(std::vector<unsigned char> const& raw) const;

    friend bool operator==(zvm_modif const& a, zvm_modif const& b)
    {
        return a.lamp_type_ == b.lamp_type_ && a.inp_boards_ == b.inp_boards_;
    }

private:
    void do_validate(validator&) const override {}
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;

    signal_profile const* profile_;
    type_t lamp_type_ = 0;
    unsigned inp_boards_ = 1;
};

} // namespace zvm
