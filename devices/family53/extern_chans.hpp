#pragma once
// External channels: values the controller reads from other devices on its bus or network links.

#include "model/scale.hpp"
#include "common/unit.hpp"

#include <vector>

namespace ORDIK_MODULE_NS::family53 {

struct extern_chan_type_definition {
    enum value_type { analog = 0, discrete = 1, output = 2 };
    static std::pair<tagged_enum_entry<value_type, default_tag_type> const*,
                     tagged_enum_entry<value_type, default_tag_type> const*>
    all();
};

using extern_chan_type = tagged_enum<extern_chan_type_definition>;

class extern_chan : public unit {
public:
    std::wstring name() const override { return name(num()); }
    // "Внешний канал В" and the channel's number from 1.
    static std::wstring name(unsigned n) { return L"Внешний канал В" + std::to_wstring(n + 1); }

    unsigned devnum() const { return devnum_; }
    void set_devnum(unsigned v) { devnum_ = v; }
    extern_chan_type type() const { return type_; }
    void set_type(extern_chan_type t) { type_ = t; }
    bool is_enabled() const { return devnum_ != 0; }
    bool is_dsc() const { return !(type_ == extern_chan_type_definition::analog); }

private:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage&) const override {}
    void do_load(s11n::storage const&) override {}
    void do_validate(validator&) const override {}

    unsigned devnum_ = 0;
    extern_chan_type type_;
};

class extern_chans : public unit {
public:
    static constexpr unsigned CHAN_CNT = 128;

    extern_chans();

    std::wstring name() const override { return L"Внешние каналы"; }
    unsigned size() const { return unsigned(chans_.size()); }
    extern_chan& operator[](unsigned i) { return chans_[i]; }
    extern_chan const& operator[](unsigned i) const { return chans_[i]; }

private:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage&) const override {}
    void do_load(s11n::storage const&) override {}
    void do_validate(validator&) const override {}

    std::vector<extern_chan> chans_;
};

} // namespace ORDIK_MODULE_NS::family53
