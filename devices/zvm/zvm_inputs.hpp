#pragma once
// The discrete inputs of a ЗВМ-12/24 signalling unit, three bytes each with their own two-byte
// delays, and its two network lists: the network parameters of a slave and the external channels
// a master polls, both in one 256-byte block.

#include "common/unit.hpp"
#include "family77/record_list.hpp"
#include "model/field_views.hpp"
#include "zvm/profile.hpp"
#include "model/real.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zvm {

using namespace ::kit;
using namespace ::kit::family77;

// A count of steps of 0.1 s, or of 5 s when coarse.
class delay {
public:
    delay() = default;
    delay(std::uint8_t count, bool coarse) : count_(count), coarse_(coarse) {}
    delay(float value, float scale) { set(value, scale); }

    std::uint8_t count() const { return count_; }
    bool is_coarse() const { return coarse_; }
    real sc() const { return coarse_ ? 5.0f : 0.1f; }
    float val() const;
    // The nearest count of `scale` steps, limited to 0..255.
    void set(float value, float scale);

    void save(s11n::storage& node) const;
    // Both "value" and "scale" are required.
    void load(s11n::storage const& node);

    friend bool operator==(delay const& a, delay const& b);

    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<delay>> field_views();

private:
    friend struct delay_fields;

    std::uint8_t count_ = 0;
    bool coarse_ = false;
};

class zvm_input : public list_entry {
public:
    static constexpr unsigned record_size = map.input_record;

    std::wstring name() const override { return L"Вход " + std::to_wstring(num() + 1); }

    bool is_enabled() const { return enabled_; }
    void set_enabled(bool on) { enabled_ = on; }
    bool is_self() const { return self_; }
    void set_self(bool on) { self_ = on; }
    bool is_nz() const { return nz_; }
    void set_nz(bool on) { nz_ = on; }
    delay const& del_on() const { return del_on_; }
    void set_del_on(delay d) { del_on_ = d; }
    delay const& del_off() const { return del_off_; }
    void set_del_off(delay d) { del_off_ = d; }

    void pack(unsigned char* rec) const;
    void unpack(unsigned char const* rec);

    friend bool operator==(zvm_input const& a, zvm_input const& b);

    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<zvm_input>> field_views();

private:
    friend struct zvm_input_fields;

    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;

    bool enabled_ = true, self_ = false, nz_ = false;
    delay del_on_, del_off_;
};

struct zvm_input_records {
    static constexpr unsigned record_size = zvm_input::record_size;
    static constexpr wchar_t const* tag = L"input";
    static void pack(zvm_input const& in, std::uint8_t* r) { in.pack(r); }
    static void unpack(zvm_input& in, std::uint8_t const* r) { in.unpack(r); }
};

class zvm_inputs : public input_list<zvm_inputs, zvm_input, zvm_input_records> {
public:
    explicit zvm_inputs(signal_profile const& p = signal_map) : input_list(p) {}
};

class zvm_net_input : public list_entry {
public:
    // "Сетевой 1", or "Внешний 1" of a master.
    static std::wstring name(unsigned index, bool master)
    {
        return (master ? L"Внешний " : L"Сетевой ") + std::to_wstring(index + 1);
    }
    std::wstring name() const override { return name(num(), master_mode_); }

    bool is_master_mode() const { return master_mode_; }
    void set_master_mode(bool m) { master_mode_ = m; }
    bool is_enabled() const { return enabled_; }
    void set_enabled(bool on) { enabled_ = on; }
    unsigned devnum() const { return devnum_; }
    void set_devnum(unsigned n) { devnum_ = n; }
    // From 1.
    unsigned devpos() const { return devpos_; }
    void set_devpos(unsigned n) { devpos_ = n; }
    bool is_dsc() const { return dsc_; }
    void set_dsc(bool on) { dsc_ = on; }

    void pack(unsigned char* rec) const;
    void unpack(unsigned char const* rec);

    // The address and the channel count only in the master's list.
    friend bool operator==(zvm_net_input const& a, zvm_net_input const& b);

    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<zvm_net_input>> field_views();

private:
    friend struct zvm_net_input_fields;

    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    bool master_mode_ = false;
    bool enabled_ = false;
    unsigned devnum_ = 0, devpos_ = 0;
    bool dsc_ = false;
};

// The list of the connection mode: 128 network parameters of a slave, none alone, the external
// channels in use of a master.
class zvm_net_inputs : public unit {
public:
    static constexpr unsigned MAX_INPUTS = map.net_inputs;
    static constexpr unsigned record_size = map.net_input_record;

    explicit zvm_net_inputs(signal_profile const& p = signal_map);
    zvm_net_inputs(zvm_net_inputs const& o);
    zvm_net_inputs& operator=(zvm_net_inputs const& o);

    std::wstring name() const override { return zvm_mode_ == 2 ? L"Внешние каналы" : L"Сетевые параметры"; }

    // The value of the connection mode: 0 slave, 1 single, 2 master.
    int zvm_mode() const { return zvm_mode_; }
    void set_zvm_mode(int m) { zvm_mode_ = m; }
    unsigned size() const;
    // The master's list only.
    void resize(unsigned n);
    zvm_net_input& operator[](unsigned i) { return current()[i]; }
    zvm_net_input const& operator[](unsigned i) const { return current()[i]; }

private:
    using list = std::array<zvm_net_input, MAX_INPUTS>;

    void do_validate(validator& v) const override;
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;

    list& current() { return zvm_mode_ == 2 ? master_ : slave_; }
    list const& current() const { return zvm_mode_ == 2 ? master_ : slave_; }
    // What the 256 bytes carry: the slave's list whatever the mode, the master's in mode 2.
    unsigned written_count() const;
    void number();

    signal_profile const* profile_;
    list slave_, master_;
    unsigned master_count_ = 0;
    int zvm_mode_ = 1;
};

} // namespace zvm
