#pragma once
// The cyclogram and its stages.

#include "common/unit.hpp"

#include <vector>

namespace ORDIK_MODULE_NS::family53 {

class cyclogram : public unit {
public:
    static constexpr unsigned STAGE_CNT = 13;

    class stage : public unit {
    public:
        std::wstring name() const override { return L"Этап " + std::to_wstring(num() + 1); }
        friend bool operator==(stage const&, stage const&) { return true; }

    private:
        void do_read(protocol&) override {}
        void do_write(protocol&) const override {}
        void do_verify(protocol&) const override {}
        void do_save(s11n::storage&) const override {}
        void do_load(s11n::storage const&) override {}
        void do_validate(validator&) const override {}
    };

    cyclogram() : stages_(STAGE_CNT) {}

    std::wstring name() const override { return name(0); }
    static std::wstring name(unsigned) { return L"Циклограмма"; }

    bool is_enabled() const { return false; }
    bool is_control() const { return false; }
    bool is_pause() const { return false; }
    unsigned size() const { return unsigned(stages_.size()); }
    stage& operator[](unsigned i) { return stages_[i]; }
    stage const& operator[](unsigned i) const { return stages_[i]; }

private:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage&) const override {}
    void do_load(s11n::storage const&) override {}
    void do_validate(validator&) const override {}

    std::vector<stage> stages_;
};

} // namespace ORDIK_MODULE_NS::family53
