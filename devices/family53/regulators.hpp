#pragma once
// The controller's regulators.

#include "common/unit.hpp"

#include <vector>

namespace ORDIK_MODULE_NS::family53 {

class family_device;

class regulator : public unit {
public:
    std::wstring name() const override { return name(num()); }
    // The name of regulator n.
    static std::wstring name(unsigned n) { return L"Регулятор " + std::to_wstring(n + 1); }
    bool is_enabled() const { return false; }

private:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage&) const override {}
    void do_load(s11n::storage const&) override {}
    void do_validate(validator&) const override {}
};

class regulator_list : public unit {
public:
    static constexpr unsigned REG_CNT = 8;

    regulator_list() : items_(REG_CNT) {}

    std::wstring name() const override { return L"Регуляторы"; }
    unsigned size() const { return unsigned(items_.size()); }
    regulator& operator[](unsigned i) { return items_[i]; }
    regulator const& operator[](unsigned i) const { return items_[i]; }
    // The regulator types the device's modification and bus allow.
    void init_type(family_device const&) {}

private:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage&) const override {}
    void do_load(s11n::storage const&) override {}
    void do_validate(validator&) const override {}

    std::vector<regulator> items_;
};

} // namespace ORDIK_MODULE_NS::family53
