#pragma once
// The fifteen input module positions and the inputs each module's kind gives.

#include "family53/input.hpp"
#include "family53/modif.hpp"

#include <deque>
#include <memory>
#include <vector>

namespace ORDIK_MODULE_NS::family53 {

class input_module : public unit {
public:
    explicit input_module(unsigned position = 0);
    input_module(input_module const& o);
    input_module& operator=(input_module const& o);
    input_module(input_module&&) noexcept = default;
    input_module& operator=(input_module&&) noexcept = default;
    ~input_module() override;

    // "Входной модуль %02d" with the display number.
    std::wstring name() const override;

    input_module_kind int_type() const { return int_type_; }
    ext_input_module_kind ext_type() const { return ext_type_; }
    ext_etu_module_kind etu_type() const { return etu_type_; }
    void set_int_type(input_module_kind code);
    void set_ext_type(ext_input_module_kind code, bool modbus);
    void set_etu_type(ext_etu_module_kind code, bool modbus);

    bool is_int() const { return num() <= 3; }
    bool is_ext() const { return num() >= 4 && num() <= 11; }
    bool is_etu() const { return num() >= 12 && num() <= 14; }
    bool is_ext_modbus() const { return (is_ext() || is_etu()) && modbus_; }

    unsigned size() const { return unsigned(inputs_.size()); }
    bool empty() const { return inputs_.empty(); }
    input& operator[](unsigned i) { return *inputs_[i]; }
    input const& operator[](unsigned i) const { return *inputs_[i]; }
    // Puts the input into slot i (it takes the slot's numbers).
    void set_input(unsigned i, std::unique_ptr<input> inp);

private:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage&) const override {}
    void do_load(s11n::storage const&) override {}
    void do_validate(validator&) const override {}

    void rebuild();

    input_module_kind int_type_{input_module_definition::none};
    ext_input_module_kind ext_type_{ext_input_module_definition::none};
    ext_etu_module_kind etu_type_{ext_etu_module_definition::none};
    bool modbus_ = false;
    std::deque<std::unique_ptr<input>> inputs_;
};

class input_modules : public unit {
public:
    static constexpr unsigned MODULE_CNT = 15;

    input_modules();

    std::wstring name() const override { return L"Входные модули"; }
    unsigned size() const { return unsigned(modules_.size()); }
    input_module& operator[](unsigned p) { return modules_[p]; }
    input_module const& operator[](unsigned p) const { return modules_[p]; }

    // Rebuilds every module whose kind or Modbus service the modification changes.
    void init(modif const& m);

private:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage&) const override {}
    void do_load(s11n::storage const&) override {}
    void do_validate(validator&) const override {}

    std::vector<input_module> modules_;
};

} // namespace ORDIK_MODULE_NS::family53
