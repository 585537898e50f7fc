#pragma once
// The mimic schemes.

#include "common/unit.hpp"

#include <vector>

namespace ORDIK_MODULE_NS::family53 {

class family_device;

class msch : public unit {
public:
    std::wstring name() const override { return L"Мнемосхема " + std::to_wstring(num() + 1); }

private:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage&) const override {}
    void do_load(s11n::storage const&) override {}
    void do_validate(validator&) const override {}
};

class msch_list : public unit {
public:
    std::wstring name() const override { return L"Мнемосхемы"; }
    // Sets the list up; `fresh` for a new configuration.
    void init(bool) {}
    unsigned size() const { return unsigned(items_.size()); }
    msch& operator[](unsigned i) { return items_[i]; }
    msch const& operator[](unsigned i) const { return items_[i]; }

private:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage&) const override {}
    void do_load(s11n::storage const&) override {}
    void do_validate(validator&) const override {}

    std::vector<msch> items_;
};

// Enlarges every element of the scheme to the size its type needs on the device.
inline void fit_elements(family_device const&, msch&)
{}

} // namespace ORDIK_MODULE_NS::family53
