/*
 * Declares one calculated channel and the set of them that is read, written and verified as a
 * unit. A channel holds the settings of its four kinds side by side, and its type decides which of
 * them count when it is compared, packed or validated. The setters store values unchecked;
 * problems show up in validation or when pack refuses them.
 */
#pragma once
// The 16 calculated channels: formula, table, hand-entry and time-function inputs.

#include "model/field_views.hpp"
#include "model/calc_formula.hpp"
#include "model/calc_values.hpp"
#include "model/modif.hpp"
#include "model/scaled_input.hpp"
#include "model/variant_enums.hpp"

namespace kit {

using calc_type = tagged_enum<calc_type_definition>;

class calc_input : public scaled_input {
public:
    // pack places the formula's codes from byte 90 on, so the room for them follows from this
    // size.
    static constexpr unsigned RECORD_SIZE = 576;

    calc_input() = default;

    std::wstring name() const override { return name(num()); }
    static std::wstring name(unsigned number);

    calc_type type() const { return type_; }
    // Changes the kind alone. The formula, table, list and task stay in memory, so switching back
    // finds them unchanged.
    void set_type(calc_type t) { type_ = t; }
    real init_value() const { return init_value_; }
    void set_init_value(real v) { init_value_ = v; }
    unsigned sc_out() const { return sc_out_; }
    // Takes any number, but only zero or nonzero matters: it is packed as one bit and reads back
    // as 0 or 1.
    void set_sc_out(unsigned v) { sc_out_ = v; }
    calc_formula const& formula() const { return formula_; }
    void set_formula(calc_formula const& f) { formula_ = f; }
    calc_table const& table() const { return table_; }
    void set_table(calc_table const& t) { table_ = t; }
    calc_const const& c_const() const { return const_; }
    void set_const(calc_const const& c) { const_ = c; }
    calc_task const& task() const { return task_; }
    void set_task(calc_task const& t) { task_ = t; }
    tagged_enum<precision_definition> precision() const { return precision_; }
    void set_precision(tagged_enum<precision_definition> p) { precision_ = p; }

    // The 576-byte record; the version chooses the formula's byte codes. A point list shorter
    // than its minimum is refused rather than written with a wrapped size.
    void pack(void* buf, unsigned size, modif::version const& ver) const;
    void unpack(void const* buf, unsigned size, modif::version const& ver);

protected:
    bool do_eq(input const& o) const override;
    std::unique_ptr<input> do_clone() const override { return std::make_unique<calc_input>(*this); }
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

private:
    // The return type is deduced, so it can be called only after its definition in the source
    // file. Other code gets at the entries through field_views.
    static auto const& field_list();

public:
    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<calc_input>> field_views();

private:
    calc_type type_;
    real init_value_ = 0.f;
    unsigned sc_out_ = 0;
    calc_formula formula_;
    calc_table table_;
    tagged_enum<precision_definition> precision_;
    calc_const const_;
    calc_task task_;
};

class calc_inputs : public unit {
public:
    static constexpr unsigned MAX_CALC = 16;

    calc_inputs();
    calc_inputs(calc_inputs const& o);
    calc_inputs& operator=(calc_inputs const& o);

    // The channels the module's controller has.
    unsigned size() const;
    // No bounds check: i must be below MAX_CALC. Slots from size() up exist but are not saved or
    // validated.
    calc_input& operator[](unsigned i) { return c_[i]; }
    calc_input const& operator[](unsigned i) const { return c_[i]; }

    std::wstring name() const override { return L"Расчетные каналы"; }
    bool has_hand_inp(bool list_only, bool enabled) const;

    friend bool operator==(calc_inputs const& a, calc_inputs const& b);

private:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    void number();

    // A fixed array, so references to channels stay valid for the life of the set.
    calc_input c_[MAX_CALC];
};

} // namespace kit
