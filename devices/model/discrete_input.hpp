#pragma once
// Two-state inputs: discrete board contacts, NAMUR inputs, buttons and carried current-loop signals.

#include "model/field_views.hpp"
#include "model/input.hpp"
#include "model/variant_enums.hpp"
#include "model/scale.hpp"

namespace kit {

struct sensor_type_definition {
    enum value_type { elect, namur };
    static std::pair<tagged_enum_entry<value_type, default_tag_type> const*,
                     tagged_enum_entry<value_type, default_tag_type> const*>
    all();
};

// 0 ordinary discrete input, 1 button, 2 NAMUR input.
using discr_input_type = unsigned;

class discrete_input : public input {
public:
    explicit discrete_input(discr_input_type dtype = 0);

    discr_input_type dtype() const { return dtype_; }
    bool is_nz() const { return nz_; }
    void set_nz(bool on) { nz_ = on; }
    limit_kind limit() const { return limit_; }
    void set_limit(limit_kind k) { limit_ = k; }
    std::wstring const& limit_val() const { return limit_val_; }
    void set_limit_val(std::wstring const& s) { limit_val_ = korstr(s); }
    bool is_moto() const { return moto_; }
    void set_moto(bool on) { moto_ = on; }
    tagged_enum<ack_type_definition> butt() const { return butt_; }
    // An input that acknowledges is off the alarm: its record sets the alarm bit for the button.
    void set_butt(tagged_enum<ack_type_definition> b)
    {
        butt_ = b;
        if (acknowledges())
            set_alarm(true);
    }
    bool acknowledges() const { return butt_.value() != ack_type_definition::none; }
    tagged_enum<sensor_type_definition> sensor_type() const { return sensor_type_; }
    void set_sensor_type(tagged_enum<sensor_type_definition> t) { sensor_type_ = t; }
    std::wstring const& on_text() const { return on_text_; }
    void set_on_text(std::wstring const& s) { on_text_ = korstr(s); }
    std::wstring const& off_text() const { return off_text_; }
    void set_off_text(std::wstring const& s) { off_text_ = korstr(s); }
    bool is_tumbler() const { return tumbler_; }
    void set_tumbler(bool on) { tumbler_ = on; }

protected:
    bool alarm_in_record() const override { return is_alarm() || acknowledges(); }
    bool do_eq(input const& o) const override;
    std::unique_ptr<input> do_clone() const override { return std::make_unique<discrete_input>(*this); }
    void do_pack(byte_t* buf, unsigned len) const override;
    void do_unpack(byte_t const* buf, unsigned len) override;
    std::vector<std::wstring> do_unheld(byte_t const* buf, unsigned len) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

private:
    static auto const& field_list();

public:
    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<discrete_input>> field_views();

private:
    discr_input_type dtype_;
    // The kind the input's place was made with: a document may say another, which no record keeps.
    discr_input_type made_;
    bool nz_ = false;
    limit_kind limit_{limit_definition::L};
    std::wstring limit_val_;
    bool moto_ = false;
    tagged_enum<ack_type_definition> butt_;
    tagged_enum<sensor_type_definition> sensor_type_;
    std::wstring on_text_;
    std::wstring off_text_;
    bool tumbler_ = false;
};

} // namespace kit
