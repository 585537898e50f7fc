#pragma once
// The two input slots of a КОРДА-42 controller: module 0 the internal board, module 1 the
// external slot (the expansion-bus module padded to eight inputs, then four contact inputs).

#include "family42/input.hpp"
#include "family42/modif.hpp"
#include "family42/profile.hpp"

#include <memory>
#include <vector>

namespace kit::family42 {

class input_module : public unit {
public:
    using input_list = std::vector<std::unique_ptr<input>>;

    static constexpr unsigned MAX_INPUTS = 12, MAX_AINPUTS = 8, FIXED_COUNT = 4;

    struct unknown_module : exception {
        explicit unknown_module(int_module t);
    };
    struct unknown_ext_module : exception {
        explicit unknown_ext_module(ext_module t);
    };

    input_module(unsigned number, profile const& prof);
    input_module(input_module const& o);
    input_module& operator=(input_module const& o);

    std::wstring name() const override { return L"Входной модуль"; }

    unsigned size() const { return unsigned(inputs_.size()); }
    bool empty() const { return inputs_.empty(); }
    input const& operator[](unsigned i) const { return *inputs_[i]; }
    input& operator[](unsigned i) { return *inputs_[i]; }

    int_module int_type() const { return int_type_; }
    ext_module ext_type() const { return ext_type_; }
    bool is_int() const { return num() == 0; }
    bool is_ext() const { return num() > 0 && num() != INVALID_NUM; }
    bool can_fixed() const { return num() == 1; }
    // A board of twelve contact inputs.
    bool is_dsc() const { return is_int() ? int_type_.value() == 1 : ext_type_.value() == 1; }
    unsigned addr() const { return prof_->input_modules[num()].addr; }

    input_list make_inputs(int_module t) const;
    input_list make_inputs(ext_module t) const;
    void set_int_type(int_module t);
    void set_ext_type(ext_module t);
    // The empty external slot: eight fillers and the four contact inputs.
    void init_fixed();
    // Module 1 keeps its fixed inputs 9-12 in a tail past its eight slots, where its record has one.
    bool has_tail() const;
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

    // Takes the inputs of a new board: module 1 keeps its four contact inputs.
    void take(input_list fresh);
    void renumber();

    profile const* prof_;
    input_list inputs_;
    int_module int_type_{0u};
    ext_module ext_type_{0u};
};

class input_modules : public unit {
public:
    static constexpr unsigned MODULE_COUNT = 2, MAX_INPUTS = 24, MAX_INT_INPUTS = 12, MAX_EXT_INPUTS = 12,
                              MAX_ANALOG_INPUTS = 16;

    explicit input_modules(profile const& prof);

    std::wstring name() const override { return L"Входные модули"; }
    unsigned size() const { return MODULE_COUNT; }
    input_module const& operator[](unsigned i) const { return modules_[i]; }
    input_module& operator[](unsigned i) { return modules_[i]; }

    // The boards of a modification.
    void init(modif const& m);
    // The active input that counts motor hours (an emulated one's contact part), or null.
    discrete_input const* moto_inp() const;

    friend bool operator==(input_modules const& a, input_modules const& b)
    {
        return a.modules_[0] == b.modules_[0] && a.modules_[1] == b.modules_[1];
    }

private:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    input_module modules_[MODULE_COUNT];
};

} // namespace kit::family42
