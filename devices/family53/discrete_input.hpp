#pragma once
// A contact input: the contact sense, the signalling set point and the acknowledgement button.

#include "model/field_views.hpp"
#include "family53/input.hpp"
#include "family53/scaled_input.hpp"

namespace kit::family53 {

class discrete_input : public input {
public:
    // The record of a discrete input.
    static constexpr unsigned RECORD_SIZE = 19;
    static constexpr unsigned LIMIT_VAL_WIDTH = 5;
    // The cause of the record about a button the record cannot hold.
    static constexpr int BUTT_CAUSE = 4104;

    bool is_nz() const { return nz_; }
    void set_nz(bool on) { nz_ = on; }
    limit_kind limit() const { return limit_; }
    void set_limit(limit_kind k) { limit_ = k; }
    std::wstring const& limit_val() const { return limit_val_; }
    void set_limit_val(std::wstring const& text) { limit_val_ = korstr(text); }
    bool is_moto() const { return moto_; }
    void set_moto(bool on) { moto_ = on; }
    // Acknowledgement button 1 to 8 of the external panel; 0 for none.
    unsigned butt() const { return butt_; }
    void set_butt(unsigned v) { butt_ = v; }

protected:
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;
    bool do_eq(input const& o) const override;
    std::unique_ptr<input> do_clone() const override { return std::make_unique<discrete_input>(*this); }
    void do_pack(byte_t* record, unsigned size) const override;
    void do_unpack(byte_t const* record, unsigned size) override;
    // A button forces the alarm bit of the record.
    bool packed_alarm() const override { return is_alarm() || butt_ > 0; }

private:
    static auto const& field_list();

public:
    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<discrete_input>> field_views();

private:
    bool nz_ = false;
    limit_kind limit_{limit_definition::L};
    std::wstring limit_val_;
    bool moto_ = false;
    unsigned butt_ = 0;
};

} // namespace kit::family53
