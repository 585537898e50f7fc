#pragma once
// The six calculated channels of a КОРДА-42 controller: a formula over other channels or a
// piecewise-linear function of time, with a scale and set points.

#include "family42/analog_input.hpp"
#include "family42/calc_formula.hpp"
#include "family42/profile.hpp"
#include "model/calc_values.hpp"

#include <utility>

namespace kit::family42 {

struct calc_type_definition {
    enum value_type { fml = 0, task = 1 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<entry const*, entry const*> all();
};

using calc_type = tagged_enum<calc_type_definition>;
using calc_task = basic_calc_task<6>;

class calc_input : public scaled_input {
public:
    static constexpr unsigned RECORD_SIZE = 81;

    calc_input() = default;
    // Takes over the settings of `o` but keeps its own place.
    calc_input& operator=(calc_input const& o);
    calc_input(calc_input const&) = default;

    std::wstring name() const override { return name(num()); }
    // "Расчетный канал Р3".
    static std::wstring name(unsigned i);

    calc_type type() const { return type_; }
    void set_type(calc_type t) { type_ = t; }
    real init_value() const { return init_; }
    void set_init_value(real v) { init_ = v; }
    calc_formula const& formula() const { return formula_; }
    void set_formula(std::wstring const& text) { formula_.set_text(text); }
    calc_task const& task() const { return task_; }
    void set_task(calc_task const& t) { task_ = t; }

    // The module's own formula operands (empty: the family's) and whether the channel may be a
    // function of time; a channel keeps them through an assignment.
    void set_language(std::span<formula_operand const> tokens, bool tasks);

    unsigned record_size() const override { return RECORD_SIZE; }
    // The record with the formula in the codes of firmware `v`; `strict` as calc_formula::pack.
    void pack(byte_t* r, version const& v, bool strict = false) const;
    void unpack(byte_t const* r, version const& v);

protected:
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;
    bool do_eq(input const& o) const override;
    std::unique_ptr<input> do_clone() const override { return std::make_unique<calc_input>(*this); }

private:
    static auto const& field_list();
    void check_task_held(validator& v) const;

public:
    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<calc_input>> field_views();

private:
    calc_type type_;
    real init_ = 0.f;
    calc_formula formula_;
    calc_task task_;
    bool tasks_ = true;
};

class calc_inputs : public unit {
public:
    static constexpr unsigned MAX_CALC = 6;

    explicit calc_inputs(profile const& prof);
    calc_inputs(calc_inputs const& o);
    // Each channel takes over the other's settings and keeps its place.
    calc_inputs& operator=(calc_inputs const& o);

    std::wstring name() const override { return L"Расчетные каналы"; }
    // Gives a channel built apart the language and the record of this list's channels.
    void fit(calc_input& c) const;
    unsigned size() const { return prof_->calcs.newer.count; }
    calc_input const& operator[](unsigned i) const { return calcs_[i]; }
    calc_input& operator[](unsigned i) { return calcs_[i]; }

    friend bool operator==(calc_inputs const& a, calc_inputs const& b)
    {
        return std::equal(a.calcs_, a.calcs_ + MAX_CALC, b.calcs_);
    }

private:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    void renumber();

    profile const* prof_;
    calc_input calcs_[MAX_CALC];
};

} // namespace kit::family42
