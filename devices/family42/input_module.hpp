#pragma once
// The input boards of a КОРДА-42 family controller, one module per position of the type's input
// layout: each creates the inputs of its board and moves their records as one block.

#include "model/taken_back.hpp"
#include "family42/input.hpp"
#include "family42/input_layout.hpp"
#include "family42/modif.hpp"
#include "family42/profile.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace kit::family42 {

class input_module : public unit {
public:
    using input_list = std::vector<std::unique_ptr<input>>;

    static constexpr unsigned MAX_INPUTS = 12, MAX_AINPUTS = 8, FIXED_COUNT = 4;

    struct unknown_module : exception {
        explicit unknown_module(int_module t);
        unknown_module(std::wstring const& tag, std::wstring const& title);
    };
    struct unknown_ext_module : exception {
        explicit unknown_ext_module(ext_module t);
        unknown_ext_module(std::wstring const& tag, std::wstring const& title);
    };

    // Position `number` of a layout, its records in `image` unless the position places them.
    input_module(unsigned number, input_slot const& slot, area image);
    input_module(input_module const& o);
    input_module& operator=(input_module const& o);

    std::wstring name() const override { return L"Входной модуль"; }

    unsigned size() const { return unsigned(inputs_.size()); }
    bool empty() const { return inputs_.empty(); }
    input const& operator[](unsigned i) const { return *inputs_[i]; }
    // The input of slot i, or null when the slot holds none.
    input const* at(unsigned i) const { return inputs_[i].get(); }
    input& operator[](unsigned i) { return *inputs_[i]; }

    // The board's value in the position's table.
    unsigned kind() const { return kind_; }
    int_module int_type() const { return int_module(kind_); }
    ext_module ext_type() const { return ext_module(kind_); }
    bool is_int() const { return !slot_->boards->external; }
    bool is_ext() const { return slot_->boards->external; }
    // The position keeps its fixed contact inputs in a tail past its eight slots, where its record
    // has one.
    bool can_fixed() const { return slot_->fixed_contacts && image_.size > input::ANALOG_SIZE * MAX_AINPUTS; }
    // A board of contact inputs only.
    bool is_dsc() const;
    // The first input shown, verified and offered: the fixed board without a board of its own
    // shows only its last four.
    unsigned start_idx() const { return slot_->fixed_board && kind_ == 0 ? MAX_AINPUTS : 0; }
    unsigned addr() const { return area_of().addr; }
    input_slot const& slot() const { return *slot_; }
    // The area the module was given.
    area image() const { return image_; }

    input_list make_inputs(unsigned kind) const;
    input_list make_inputs(int_module t) const { return make_inputs(t.value()); }
    input_list make_inputs(ext_module t) const { return make_inputs(t.value()); }
    // A new board: its fresh inputs replace the present ones; the same board changes nothing. A
    // board whose kind comes back while the document is open takes back the inputs it had, unless
    // they were changed meanwhile.
    void set_kind(unsigned kind);
    // A board the modification names: one the position does not take leaves the present board
    // and stays named, for validation to report and a controller's read to refuse.
    void offer_kind(unsigned kind);
    std::optional<unsigned> refused() const { return refused_; }
    void set_int_type(int_module t) { set_kind(t.value()); }
    void set_ext_type(ext_module t) { set_kind(t.value()); }
    // The empty external slot: eight fillers and the four contact inputs.
    void init_fixed();
    void set_input(unsigned i, std::unique_ptr<input> in);

    // Where input `in` lies in the module's block.
    unsigned offset(input const& in) const;

    friend bool operator==(input_module const& a, input_module const& b);

private:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    // Takes the inputs of a new board: a fixed-contacts position keeps its four contact inputs.
    void take(input_list fresh);
    void renumber();
    void give_back(input_module const& was);
    // Where the records of the present board lie.
    area area_of() const;
    void place(input& in) const;

    input_slot const* slot_;
    area image_;
    input_list inputs_;
    unsigned kind_ = 0;
    std::optional<unsigned> refused_;
    // The board as a change of its kind found it and as the change left it.
    std::shared_ptr<taken_back<input_module> const> taken_;
};

class input_modules : public unit {
public:
    static constexpr unsigned MODULE_COUNT = 2, MAX_MODULES = 3, MAX_INPUTS = 24, MAX_INT_INPUTS = 12,
                              MAX_EXT_INPUTS = 12, MAX_ANALOG_INPUTS = 16;

    // The КОРДА-42 positions with the areas of the profile, boards of its default modification.
    explicit input_modules(profile const& prof);
    // The positions of a layout, no boards fitted.
    explicit input_modules(input_layout const& layout);

    std::wstring name() const override { return L"Входные модули"; }
    unsigned size() const { return unsigned(modules_.size()); }
    input_module const& operator[](unsigned i) const { return modules_[i]; }
    input_module& operator[](unsigned i) { return modules_[i]; }

    // The boards of a modification.
    void init(modif const& m);
    // The active input that counts motor hours (an emulated one's contact part), or null.
    discrete_input const* moto_inp() const;

    friend bool operator==(input_modules const& a, input_modules const& b) { return a.modules_ == b.modules_; }

private:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    input_layout const* layout_;
    std::vector<input_module> modules_;
};

} // namespace kit::family42
