#pragma once
// The analog (current) outputs of a КОРДА-53 controller: two modules of up to eight outputs, each
// repeating one channel's value.

#include <string>
#include <vector>

#include "common/tagged_enum.hpp"
#include "model/field_views.hpp"
#include "common/unit.hpp"
#include "family53/modif.hpp"

namespace kit::family53 {

class family_device;

class analog_output : public unit {
public:
    analog_output() = default;
    analog_output(const analog_output& other) : unit(other), enabled_(other.enabled_), chan_(other.chan_) {}
    // The numbers stay.
    analog_output& operator=(const analog_output& other)
    {
        enabled_ = other.enabled_;
        chan_ = other.chan_;
        return *this;
    }

    // "Аналоговый выход V%d.%02d" of (module + 1, number + 1).
    static std::wstring name(unsigned module, unsigned number);
    std::wstring name() const override { return name(mod_num_, num()); }

    bool is_enabled() const { return enabled_; }
    void set_enabled(bool v) { enabled_ = v; }
    unsigned chan() const { return chan_; }
    void set_chan(unsigned c) { chan_ = c; }
    unsigned mod_num() const { return mod_num_; }
    unsigned module() const { return mod_num_; }
    void set_num(unsigned module, unsigned number)
    {
        mod_num_ = module;
        unit::set_num(number);
    }

    friend bool operator==(const analog_output& a, const analog_output& b);

    // The output as its record gives it back: a switched-off output keeps no channel.
    analog_output held() const;
    // The record's word: the channel + 1, or 0 for an output switched off.
    unsigned word() const { return enabled_ ? chan_ + 1 : 0; }
    void set_word(unsigned w);

    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<analog_output>> field_views();

private:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage& node) const override;
    void do_load(const s11n::storage& node) override;
    void do_validate(validator& v) const override;

    static auto const& field_list();

    bool enabled_ = false;
    unsigned chan_ = 0;
    unsigned mod_num_ = 0;
};

class analog_output_module : public unit {
public:
    static constexpr unsigned MAX_OUTPUTS = 8;

    analog_output_module() = default;
    analog_output_module(const analog_output_module& other);
    analog_output_module& operator=(const analog_output_module& other);

    std::wstring name() const override;
    tagged_enum<analog_output_module_definition> type() const { return type_; }
    // A new kind re-initialises the module: its size follows the kind, the outputs keep their settings.
    void set_type(tagged_enum<analog_output_module_definition> t);
    unsigned size() const { return size_; }
    bool empty() const { return size_ == 0; }
    analog_output& operator[](unsigned i) { return outputs_[i]; }
    const analog_output& operator[](unsigned i) const { return outputs_[i]; }

    friend bool operator==(const analog_output_module& a, const analog_output_module& b);

private:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(const s11n::storage& node) override;
    void do_validate(validator& v) const override;

    void init();
    unsigned addr(const family_device& dev) const;

    tagged_enum<analog_output_module_definition> type_;
    analog_output outputs_[MAX_OUTPUTS];
    unsigned size_ = 0;
};

} // namespace kit::family53
