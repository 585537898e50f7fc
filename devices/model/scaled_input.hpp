#pragma once
// Inputs that measure a value on a scale, with set points, statistics and hysteresis.

#include "model/field_views.hpp"
#include "model/input.hpp"
#include "model/scale.hpp"

#include <functional>
#include <optional>
#include <vector>

namespace kit {

namespace fields {
struct read_difference;
} // namespace fields

class scaled_input : public input {
public:
    static constexpr unsigned LIMIT_COUNT = 8;

    scale const& sc() const { return sc_; }
    void set_sc(scale const& s) { sc_ = s; }
    limit const& lim(limit_kind k) const { return lim_[k.value()]; }
    void set_lim(limit_kind k, limit const& l) { lim_[k.value()] = l; }
    tagged_enum<stat_definition> stat() const { return stat_; }
    void set_stat(tagged_enum<stat_definition> s) { stat_ = s; }
    bool hyster() const { return hyster_; }
    void set_hyster(bool on) { hyster_ = on; }
    real hyster_value() const { return hyster_value_; }
    void set_hyster_value(real v) { hyster_value_ = v; }
    real zero_value() const { return zero_value_; }
    void set_zero_value(real v) { zero_value_ = v; }
    unsigned speed_down() const { return speed_down_; }
    void set_speed_down(unsigned v) { speed_down_ = v; }
    unsigned speed_up() const { return speed_up_; }
    void set_speed_up(unsigned v) { speed_up_ = v; }

protected:
    bool do_eq(input const& o) const override;
    void do_pack(byte_t* buf, unsigned len) const override;
    void do_unpack(byte_t const* buf, unsigned len) override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;
    // The reals the record keeps, in any mode: false after a record for each that is no number.
    bool check_reals_finite(validator& v) const;
    // What the record cannot hold of this level, where its own checks do not run.
    void check_scaled_held(validator& v) const;
    // The read's notes on the fields of this level that the record read `buf` holds otherwise than
    // the input gives back.
    std::vector<std::wstring> scaled_unheld(byte_t const* buf, unsigned len) const;
    // The read's differences at the accounting setting's place alone, for a unit that compares
    // this level's other places apart: pack(record) packs the whole unit again.
    std::vector<fields::read_difference> accounting_unkept(byte_t const* buf, unsigned len,
                                                           std::function<void(byte_t*)> const& pack) const;

private:
    static auto const& accounting_list();
    static auto const& field_list();

public:
    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<scaled_input>> field_views();

private:
    scale sc_;
    limit lim_[LIMIT_COUNT];
    tagged_enum<stat_definition> stat_;
    real zero_value_ = 0.f;
    bool hyster_ = false;
    real hyster_value_ = 0.f;
    unsigned speed_down_ = 1;
    unsigned speed_up_ = 1;
};

// The set points of a scaled channel checked against its scale, in table order (causes from
// `first_cause` + value) as scaled inputs and external channels both check them.
void check_limits(unit const& owner, unit::validator& v, scale const& sc, limit const* lims, unsigned speed_down,
                  unsigned speed_up, int first_cause, bool span_checks);

// The label of the hysteresis record, which shares its cause with the set point L.
inline constexpr wchar_t hyster_label[] = L"Значение гистерезиса";

// A hysteresis in percent as the records keep it: tenths, rounded, seven bits.
unsigned hyster_tenths(float v);
// A typed hysteresis at the records' step of a tenth, without their seven-bit limit.
float hyster_step(float v);

// The set point a record of `check_limits` is about, read from the caption its text starts with
// ("Уставка LT ..."); none for another record. Its cause is shared with other fields of the page.
std::optional<limit_definition::value_type> set_point_of(unit::validator::record const& r);

} // namespace kit
