#pragma once
// The controller's trends.

#include "common/unit.hpp"

#include <vector>

namespace ORDIK_MODULE_NS::family53 {

class trend : public unit {
public:
    std::wstring name() const override { return L"Тренд " + std::to_wstring(num() + 1); }
    // Period and length equal: the trend's memory stays where it is.
    bool is_size_equal(trend const&) const { return true; }
    // Every other setting equal.
    bool is_params_equal(trend const&) const { return true; }

private:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage&) const override {}
    void do_load(s11n::storage const&) override {}
    void do_validate(validator&) const override {}
};

class trend_list : public unit {
public:
    std::wstring name() const override { return L"Тренды"; }
    unsigned size() const { return unsigned(items_.size()); }
    trend& operator[](unsigned i) { return items_[i]; }
    trend const& operator[](unsigned i) const { return items_[i]; }

private:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage&) const override {}
    void do_load(s11n::storage const&) override {}
    void do_validate(validator&) const override {}

    std::vector<trend> items_;
};

} // namespace ORDIK_MODULE_NS::family53
