#pragma once
// The controller's timers.

#include "common/unit.hpp"

#include <vector>

namespace ORDIK_MODULE_NS::family53 {

class timer : public unit {
public:
    std::wstring name() const override { return name(num()); }
    // The name of timer n.
    static std::wstring name(unsigned n) { return L"Таймер " + std::to_wstring(n + 1); }
    bool is_enabled() const { return false; }

private:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage&) const override {}
    void do_load(s11n::storage const&) override {}
    void do_validate(validator&) const override {}
};

class timer_list : public unit {
public:
    static constexpr unsigned TIMER_CNT = 10;

    timer_list() : items_(TIMER_CNT) {}

    std::wstring name() const override { return L"Таймеры"; }
    unsigned size() const { return unsigned(items_.size()); }
    timer& operator[](unsigned i) { return items_[i]; }
    timer const& operator[](unsigned i) const { return items_[i]; }

private:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage&) const override {}
    void do_load(s11n::storage const&) override {}
    void do_validate(validator&) const override {}

    std::vector<timer> items_;
};

} // namespace ORDIK_MODULE_NS::family53
