/*
 * Holds the settings of the controller's discrete and network inputs and ties each kind to a list
 * of one-byte records. An entry packs and unpacks its own byte; a small records struct gives the
 * list template the record size, the document tag and the two conversions; the list itself is
 * built from a signal_profile. Setters store what they are given without a check, and a bad delay
 * index is reported only when signal_input is validated.
 */
#pragma once
// The discrete inputs of a КОРДА-77 group signalling controller, one byte each, and its network
// inputs, set by the upper-level master, one byte each.

#include "family77/record_list.hpp"
#include "family77/signal_enums.hpp"
#include "family77/signal_profile.hpp"
#include "korda77l/profile.hpp"
#include "model/field_views.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace korda77l {

using namespace ::kit;
using namespace ::kit::family77;

class signal_input : public list_entry {
public:
    // num() counts from 0 and the name from 1: entry 0 is "Вход 1".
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
    // No range check here: the record has room for 0 to 3 only, and a larger index stays in the
    // field until do_validate reports it.
    void set_del_on(unsigned i) { del_on_ = i; }
    unsigned del_off() const { return del_off_; }
    void set_del_off(unsigned i) { del_off_ = i; }

    std::uint8_t pack() const;
    void unpack(std::uint8_t b);

    friend bool operator==(signal_input const&, signal_input const&);

    static std::vector<kit::fields::entry_view<signal_input>> field_views();

private:
    friend struct signal_input_fields;

    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    // A new discrete input is enabled and uses the first delay of each list, while a new network
    // input starts disabled.
    bool enabled_ = true, arch_ = false, self_ = false, nz_ = false;
    unsigned del_on_ = 0, del_off_ = 0;
};

// Adapter between the list template and signal_input: both conversions touch only the first byte
// at r.
struct signal_input_records {
    static constexpr unsigned record_size = map.input_record;
    static constexpr wchar_t const* tag = L"input";
    static void pack(signal_input const& in, std::uint8_t* r) { *r = in.pack(); }
    static void unpack(signal_input& in, std::uint8_t const* r) { in.unpack(*r); }
};

class signal_inputs : public input_list<signal_inputs, signal_input, signal_input_records> {
public:
    explicit signal_inputs(signal_profile const& p) : input_list(p) {}
};

class net_input : public list_entry {
public:
    // "Сетевой 1".
    static std::wstring name(unsigned index) { return L"Сетевой " + std::to_wstring(index + 1); }
    std::wstring name() const override { return name(num()); }

    bool is_enabled() const { return enabled_; }
    void set_enabled(bool on) { enabled_ = on; }
    chan_type type() const { return type_; }
    void set_type(chan_type t) { type_ = t; }

    std::uint8_t pack() const;
    void unpack(std::uint8_t b);

    friend bool operator==(net_input const& a, net_input const& b)
    {
        // The type counts for a disabled input too, unlike in signal_input: two disabled network
        // inputs, one analog and one discrete, are different.
        return a.enabled_ == b.enabled_ && a.type_ == b.type_;
    }

    static std::vector<kit::fields::entry_view<net_input>> field_views();

private:
    friend struct net_input_fields;

    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;

    bool enabled_ = false;
    chan_type type_{extern_chan_type_definition::analog};
};

struct net_input_records {
    static constexpr unsigned record_size = map.net_input_record;
    static constexpr wchar_t const* tag = L"net_input";
    static void pack(net_input const& in, std::uint8_t* r) { *r = in.pack(); }
    static void unpack(net_input& in, std::uint8_t const* r) { in.unpack(*r); }
};

// As many as the profile has, always.
class net_inputs : public record_list<net_inputs, net_input, net_input_records, map.max_net_inputs> {
public:
    static constexpr unsigned MAX_INPUTS = max_entries;

    // The address and the number of entries both come from the profile; max_net_inputs of the map
    // is the capacity given to the template.
    explicit net_inputs(signal_profile const& p) : record_list(p.net_inputs_addr, p.net_inputs) {}

    std::wstring name() const override { return L"Сетевые параметры"; }

    // Deliberately empty: the argument is ignored and the count given by the constructor stays.
    void resize(unsigned) {}
};

} // namespace korda77l
