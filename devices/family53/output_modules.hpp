#pragma once
// The discrete output modules and the analog output modules.

#include "common/unit.hpp"

#include <vector>

namespace ORDIK_MODULE_NS::family53 {

class family_device;

class output : public unit {
public:
    static constexpr unsigned PWM = 4;

    std::wstring name() const override { return name(module_, num()); }
    // The name of output `index` of output module `module`.
    static std::wstring name(unsigned module, unsigned index)
    {
        return L"Выход " + std::to_wstring(module + 1) + L"." + std::to_wstring(index + 1);
    }
    unsigned module() const { return module_; }
    bool is_enabled() const { return false; }
    // The output type code (out_type_definition); PWM is 4.
    unsigned type() const { return 0; }
    // Blocks of algorithm i.
    unsigned alg_size(unsigned) const { return 0; }

private:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage&) const override {}
    void do_load(s11n::storage const&) override {}
    void do_validate(validator&) const override {}

    unsigned module_ = 0;
};

class output_module : public unit {
public:
    std::wstring name() const override { return L"Выходной модуль " + std::to_wstring(num() + 1); }
    unsigned size() const { return unsigned(items_.size()); }
    bool empty() const { return items_.empty(); }
    output& operator[](unsigned i) { return items_[i]; }
    output const& operator[](unsigned i) const { return items_[i]; }

private:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage&) const override {}
    void do_load(s11n::storage const&) override {}
    void do_validate(validator&) const override {}

    std::vector<output> items_;
};

class analog_output : public unit {
public:
    std::wstring name() const override { return name(module_, num()); }
    static std::wstring name(unsigned module, unsigned index)
    {
        return L"Аналоговый выход " + std::to_wstring(module + 1) + L"." + std::to_wstring(index + 1);
    }
    unsigned module() const { return module_; }
    bool is_enabled() const { return false; }

private:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage&) const override {}
    void do_load(s11n::storage const&) override {}
    void do_validate(validator&) const override {}

    unsigned module_ = 0;
};

class analog_output_module : public unit {
public:
    std::wstring name() const override { return L"Модуль аналоговых выходов " + std::to_wstring(num() + 1); }
    unsigned size() const { return unsigned(items_.size()); }
    bool empty() const { return items_.empty(); }
    analog_output& operator[](unsigned i) { return items_[i]; }
    analog_output const& operator[](unsigned i) const { return items_[i]; }

private:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage&) const override {}
    void do_load(s11n::storage const&) override {}
    void do_validate(validator&) const override {}

    std::vector<analog_output> items_;
};

class output_modules : public unit {
public:
    static constexpr unsigned MODULE_CNT = 9;
    static constexpr unsigned AOUT_MODULE_CNT = 2;

    output_modules() : modules_(MODULE_CNT), aouts_(AOUT_MODULE_CNT) {}

    std::wstring name() const override { return L"Выходные модули"; }
    unsigned size() const { return unsigned(modules_.size()); }
    output_module& operator[](unsigned i) { return modules_[i]; }
    output_module const& operator[](unsigned i) const { return modules_[i]; }
    unsigned aout_size() const { return unsigned(aouts_.size()); }
    analog_output_module& aout(unsigned i) { return aouts_[i]; }
    analog_output_module const& aout(unsigned i) const { return aouts_[i]; }

    // Rebuilds the modules from the device's modification and bus.
    void init(family_device const&) {}

private:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage&) const override {}
    void do_load(s11n::storage const&) override {}
    void do_validate(validator&) const override {}

    std::vector<output_module> modules_;
    std::vector<analog_output_module> aouts_;
};

} // namespace ORDIK_MODULE_NS::family53
