#pragma once
// The 64 network parameters: the channels a controller offers on the network as numbers 1-64.

#include "model/bytes.hpp"
#include "model/field_views.hpp"
#include "model/numbered_items.hpp"
#include "common/unit.hpp"

#include <string>
#include <vector>

namespace kit::family53 {

class family_device;

class net_param : public unit {
public:
    static constexpr unsigned RECORD_SIZE = 2;

    std::wstring name() const override { return L"Сетевой параметр " + std::to_wstring(num() + 1); }

    // Channel number + 1; 0 none.
    unsigned chan() const { return chan_; }
    void set_chan(unsigned v) { chan_ = v; }

    void pack(void* record, unsigned len) const;
    void unpack(void const* record, unsigned len);

    friend bool operator==(net_param const& a, net_param const& b);

    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<net_param>> field_views();

protected:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

private:
    static auto const& field_list();

    unsigned chan_ = 0;
};

class net_params : public unit {
public:
    static constexpr unsigned MAX_PARAMS = 64;
    static constexpr unsigned RECORD_SIZE = net_param::RECORD_SIZE * MAX_PARAMS;

    std::wstring name() const override { return L"Сетевые параметры"; }

    unsigned size() const { return MAX_PARAMS; }
    net_param& operator[](unsigned i) { return items_[i]; }
    net_param const& operator[](unsigned i) const { return items_[i]; }
    // Every channel 0.
    bool empty() const;

    // Parameters 1-63 in runs of the device's calculated inputs, inputs and outputs, each only
    // where its channel exists; parameter 64 stays.
    void set_default_chans(family_device const& dev);

    friend bool operator==(net_params const& a, net_params const& b) { return a.items_ == b.items_; }

protected:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

private:
    numbered_items<net_param, MAX_PARAMS> items_;
};

} // namespace kit::family53
