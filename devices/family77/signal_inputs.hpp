/*
 * Keeps the discrete and the network inputs in two lists of fixed storage, each with a count of
 * the entries in use. An entry packs itself into one byte and unpacks from it, while its own read,
 * write and verify do nothing: exchange with the controller belongs to the list, which overrides
 * all three. Saving and loading exist at both levels. Entries are reached by zero-based index and
 * shown to the user from 1.
 */
#pragma once
// The discrete inputs of a КОРДА-77 group signalling controller, one byte each, and its network
// inputs, set by the upper-level master, one byte each.

#include "common/unit.hpp"
#include "family77/signal_enums.hpp"
#include "family77/signal_profile.hpp"

#include <array>
#include <string>

namespace kit::family77 {

// Starts enabled with the other flags off and both delay indexes 0, whereas a net_input starts
// disabled.
class signal_input : public unit {
public:
    std::wstring name() const override { return L"Вход " + std::to_wstring(num() + 1); }

    bool is_enabled() const { return enabled_; }
    void set_enabled(bool on) { enabled_ = on; }
    bool is_arch() const { return arch_; }
    void set_arch(bool on) { arch_ = on; }
    bool is_self() const { return self_; }
    void set_self(bool on) { self_ = on; }
    bool is_nz() const { return nz_; }
    void set_nz(bool on) { nz_ = on; }
    // Indexes 0-3 of the switch-on and switch-off delays of the communication settings.
    unsigned del_on() const { return del_on_; }
    // Stored without a range check, so the caller keeps the index within 0-3.
    void set_del_on(unsigned i) { del_on_ = i; }
    unsigned del_off() const { return del_off_; }
    void set_del_off(unsigned i) { del_off_ = i; }

    std::uint8_t pack() const;
    void unpack(std::uint8_t b);

    friend bool operator==(signal_input const&, signal_input const&);

private:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    bool enabled_ = true, arch_ = false, self_ = false, nz_ = false;
    unsigned del_on_ = 0, del_off_ = 0;
};

class signal_inputs : public unit {
public:
    static constexpr unsigned MAX_INPUTS = 24;

    explicit signal_inputs(signal_profile const& p = korda77l);
    signal_inputs(signal_inputs const& o);
    signal_inputs& operator=(signal_inputs const& o);

    std::wstring name() const override { return L"Входы"; }

    unsigned size() const { return count_; }
    void resize(unsigned n);
    // No bounds check: i must be below MAX_INPUTS, and below size() to reach an input in use. The
    // array does not move on a resize, so a reference stays good for as long as the list lives.
    signal_input& operator[](unsigned i) { return inputs_[i]; }
    signal_input const& operator[](unsigned i) const { return inputs_[i]; }

private:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    // Held by pointer, not copied: the profile must outlive the list.
    signal_profile const* profile_;
    std::array<signal_input, MAX_INPUTS> inputs_;
    unsigned count_ = 0;
};

class net_input : public unit {
public:
    std::wstring name() const override { return L"Сетевой " + std::to_wstring(num() + 1); }

    bool is_enabled() const { return enabled_; }
    void set_enabled(bool on) { enabled_ = on; }
    chan_type type() const { return type_; }
    void set_type(chan_type t) { type_ = t; }

    std::uint8_t pack() const;
    void unpack(std::uint8_t b);

    friend bool operator==(net_input const& a, net_input const& b)
    {
        // num() is left out, so inputs in different places with the same settings compare equal.
        return a.enabled_ == b.enabled_ && a.type_ == b.type_;
    }

private:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_validate(validator&) const override {}
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;

    bool enabled_ = false;
    // Analog until set; signal_operands offers set points for an analog input alone.
    chan_type type_{extern_chan_type_definition::analog};
};

class net_inputs : public unit {
public:
    static constexpr unsigned MAX_INPUTS = 128;

    explicit net_inputs(signal_profile const& p = korda77l);
    net_inputs(net_inputs const& o);
    net_inputs& operator=(net_inputs const& o);

    std::wstring name() const override { return L"Сетевые параметры"; }

    unsigned size() const { return count_; }
    // Does nothing: a resize leaves the count as it is, unlike that of signal_inputs.
    void resize(unsigned) {}
    net_input& operator[](unsigned i) { return inputs_[i]; }
    net_input const& operator[](unsigned i) const { return inputs_[i]; }

private:
    void do_validate(validator&) const override {}
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;

    void number();

    signal_profile const* profile_;
    std::array<net_input, MAX_INPUTS> inputs_;
    // Has no initialiser here, unlike the count of signal_inputs, so a constructor has to set it
    // before size() is used.
    unsigned count_;
};

} // namespace kit::family77
