#pragma once
// The input with a measuring scale, four set points and a statistics kind.

#include "model/field_views.hpp"
#include "family53/input.hpp"
#include "model/enums.hpp"
#include "model/scale.hpp"

#include <array>

namespace kit::family53 {

struct limit_definition {
    enum value_type { LL = 0, L = 1, H = 2, HH = 3 };
    static std::pair<tagged_enum_entry<value_type, default_tag_type> const*,
                     tagged_enum_entry<value_type, default_tag_type> const*>
    all();
};

struct stat_definition {
    enum value_type { no = 0, avg = 1, sums = 2, summ = 3, sumh = 4 };
    static std::pair<tagged_enum_entry<value_type, default_tag_type> const*,
                     tagged_enum_entry<value_type, default_tag_type> const*>
    all();
};

using limit_kind = tagged_enum<limit_definition>;
using stat_kind = tagged_enum<stat_definition>;
using ::kit::limit;
using ::kit::scale;

class scaled_input : public input {
public:
    static constexpr unsigned LIMIT_CNT = 4;
    // The record of an input with a scale.
    static constexpr unsigned RECORD_SIZE = 45;

    ::kit::scale const& sc() const { return sc_; }
    void set_sc(::kit::scale const& s) { sc_ = s; }
    ::kit::limit const& lim(limit_definition::value_type k) const { return lims_[k]; }
    void set_lim(limit_definition::value_type k, ::kit::limit const& l) { lims_[k] = l; }
    stat_kind stat() const { return stat_; }
    void set_stat(stat_kind s) { stat_ = s; }

protected:
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    // The checks of the input, the scale and the set points; only for an enabled input.
    void do_validate(validator& v) const override;
    // The scale and every set point, which the record keeps in use or not, are numbers (an
    // error for each that is not).
    bool check_reals_finite(validator& v) const;
    bool do_eq(input const& o) const override;
    void do_pack(byte_t* record, unsigned size) const override;
    void do_unpack(byte_t const* record, unsigned size) override;
    std::vector<std::wstring> do_unheld(byte_t const* record, unsigned size) const override;
    // The scaled part; without `with_scale` bytes 13 to 20 are not read (they hold something else).
    void unpack_scaled(byte_t const* record, unsigned size, bool with_scale);

private:
    static auto const& field_list();

public:
    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<scaled_input>> field_views();

private:
    ::kit::scale sc_;
    std::array<::kit::limit, LIMIT_CNT> lims_{};
    stat_kind stat_;
};

} // namespace kit::family53
