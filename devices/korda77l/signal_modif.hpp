#pragma once
// The modification of a КОРДА-77 group signalling controller: its lamp type and the input modules
// of each kind, its designation and its 7-byte identification image.

#include "common/unit.hpp"
#include "family77/signal_profile.hpp"
#include "model/field_views.hpp"

#include <string>
#include <vector>

namespace korda77l {

using namespace ::kit;
using namespace ::kit::family77;

class signal_modif : public unit {
public:
    using type_t = unsigned;

    explicit signal_modif(signal_profile const& p) : profile_(&p) {}

    std::wstring name() const override { return L"Модификация"; }

    type_t lamp_type() const { return lamp_type_; }
    unsigned ex_boards() const { return ex_boards_; }
    unsigned us_boards() const { return us_boards_; }
    // Each refuses a value the controller cannot have with bad_mod and keeps the old one.
    void set_lamp_type(type_t t);
    void set_ex_boards(unsigned n);
    void set_us_boards(unsigned n);
    // bad_mod when the modules in all are more than the controller holds.
    void check_total() const;

    unsigned lamp_count() const;
    signal_profile const& profile() const { return *profile_; }
    // The input modules the controller holds in all.
    unsigned max_boards_total() const { return profile_->max_boards_total; }
    // Not limited to the input slots.
    unsigned input_count() const { return (ex_boards_ + us_boards_) * profile_->board_inputs; }
    bool can_ext_modbus() const { return true; }
    // "КОРДА-77.М-12-10".
    std::wstring str() const;
    std::vector<unsigned char> raw() const;
    bool is_supported(std::vector<unsigned char> const& raw) const;

    // Each count up to 2, as the page's lists offer, and the lamp type 0 or 1; the record is
    // read and checked by hand.
    static std::vector<kit::fields::entry_view<signal_modif>> field_views();

    friend bool operator==(signal_modif const& a, signal_modif const& b)
    {
        return a.lamp_type_ == b.lamp_type_ && a.ex_boards_ == b.ex_boards_ && a.us_boards_ == b.us_boards_;
    }

private:
    friend struct signal_modif_fields;

    void do_validate(validator& v) const override;
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;

    signal_profile const* profile_;
    type_t lamp_type_ = 0;
    unsigned ex_boards_ = 1;
    unsigned us_boards_ = 0;
};

} // namespace korda77l
