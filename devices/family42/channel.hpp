#pragma once
// A reference to one channel of a КОРДА-42 controller: one number whose range tells the kind.
//   0-23 inputs (module × 12 + input), 24-29 calculated inputs, 30-38 and 39-48 the outputs of
//   output modules 0 and 1, 49-52 regulators, 53 the cyclogram, 54-117 network channels,
//   118-139 blocks of an output algorithm; a negative number refers to nothing.

#include "common/unit.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace kit::family42 {

class device_model;
class input;
class scaled_input;
class calc_input;
class output;

class channel {
public:
    // The family's widest numbering; what a device holds is its profile's `numbering`.
    static constexpr int INPUTS = 0, CALCS = 24, OUTPUTS = 30, OUTPUTS1 = 39, REGS = 49, CYCLE = 53, NETS = 54,
                         ALGS = 118, END = 140;

    channel(int n = -1) : n_(n) {}

    static channel as_inp(int n) { return n; }
    static channel as_inp(unsigned module, unsigned i) { return int(module * 12 + i); }
    static channel as_calc(unsigned i) { return CALCS + int(i); }
    static channel as_out(unsigned i) { return OUTPUTS + int(i); }
    static channel as_out(unsigned module, unsigned i)
    {
        return module == 0 ? OUTPUTS + int(i) : int(module * 10 + i + 29);
    }
    static channel as_reg(unsigned i) { return REGS + int(i); }
    static channel as_cycl() { return CYCLE; }
    static channel as_net(unsigned i) { return NETS + int(i); }
    static channel as_alg(unsigned i) { return ALGS + int(i); }
    static channel of(input const& in);

    int number() const { return n_; }
    bool is_inp() const { return n_ >= INPUTS && n_ < CALCS; }
    bool is_calc() const { return n_ >= CALCS && n_ < OUTPUTS; }
    bool is_out() const { return n_ >= OUTPUTS && n_ < REGS; }
    bool is_reg() const { return n_ >= REGS && n_ < CYCLE; }
    bool is_cycl() const { return n_ == CYCLE; }
    bool is_net() const { return n_ >= NETS && n_ < ALGS; }
    // Within the widest range of the family; is_alg(dev) within the device's own.
    bool is_alg() const { return n_ >= ALGS && n_ < END; }
    bool is_alg(device_model const& dev) const;
    // Module and index of an output number.
    unsigned out_module() const { return n_ < OUTPUTS1 ? 0 : 1; }
    unsigned out_index() const { return unsigned(n_ < OUTPUTS1 ? n_ - OUTPUTS : n_ - OUTPUTS1); }

    input const* inp(device_model const& dev) const;
    input* inp(device_model& dev) const;
    calc_input const* calc(device_model const& dev) const;
    calc_input* calc(device_model& dev) const;
    output const* out(device_model const& dev) const;
    output* out(device_model& dev) const;
    // The analog part of a channel that carries an analog value.
    scaled_input const* scaled(device_model const& dev) const;

    bool is_exists(device_model const& dev) const;
    bool is_enabled(device_model const& dev) const;
    bool is_dsc(device_model const& dev) const;

    // Takes `in` into the slot of this number, or drops it when there is none.
    void set_inp(device_model& dev, std::unique_ptr<input> in) const;
    // Assigns `o` to the output of this number, when there is one.
    void set_out(device_model& dev, output const& o) const;

    std::wstring global_name() const;
    std::wstring name(device_model const& dev) const;
    static std::wstring net_name(unsigned i);
    // "Алг 3", and "Алг РЕЗ" for the last block of an algorithm of `size` blocks.
    static std::wstring block_name(unsigned j, unsigned size);

    // Validates the reference that `owner` holds at field `field`; `limits` are the set points
    // (bit per set-point value) the reference needs.
    bool check(unit const& owner, unit::validator& v, int field, std::wstring const& prefix,
               unit::validator::record::type_t type, std::uint16_t limits) const;

    friend bool operator==(channel a, channel b) { return a.n_ == b.n_; }

private:
    int n_;
};

} // namespace kit::family42
