#pragma once
// The calculated channels.

#include "family53/scaled_input.hpp"

#include <vector>

namespace ORDIK_MODULE_NS::family53 {

class calc_input : public scaled_input {
public:
    std::wstring name() const override { return name(num()); }
    // The name of calculated channel n.
    static std::wstring name(unsigned n) { return L"Расчетный канал Р" + std::to_wstring(n + 1); }
};

class calc_inputs : public unit {
public:
    static constexpr unsigned MAX_CALC = 24;

    calc_inputs() : items_(MAX_CALC)
    {
        for (unsigned i = 0; i < MAX_CALC; ++i)
            items_[i].unit::set_num(i);
    }

    std::wstring name() const override { return L"Расчетные каналы"; }
    unsigned size() const { return unsigned(items_.size()); }
    calc_input& operator[](unsigned i) { return items_[i]; }
    calc_input const& operator[](unsigned i) const { return items_[i]; }

private:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage&) const override {}
    void do_load(s11n::storage const&) override {}
    void do_validate(validator&) const override {}

    std::vector<calc_input> items_;
};

} // namespace ORDIK_MODULE_NS::family53
