#pragma once
// A reference to one channel of a КОРДА-42 controller: one number whose range in the device's
// numbering tells the kind; a negative number refers to nothing.

#include "common/unit.hpp"
#include "family42/numbering.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace kit::family42 {

class device_model;
class input;
class scaled_input;
class calc_input;
class output;
class cyclogram;

class channel {
public:
    // The family's widest numbering; what a device holds is its profile's `numbering`.
    static constexpr int INPUTS = 0, CALCS = family_numbering.calcs, OUTPUTS = family_numbering.outputs,
                         OUTPUTS1 = family_numbering.outputs1, REGS = family_numbering.regs,
                         CYCLE = family_numbering.cycle, NETS = family_numbering.nets, ALGS = family_numbering.algs,
                         END = family_numbering.end;

    channel(int n = -1, numbering const& num = family_numbering) : n_(n), num_(&num) {}

    static channel as_inp(int n, numbering const& num = family_numbering) { return {n, num}; }
    static channel as_inp(unsigned module, unsigned i, numbering const& num = family_numbering)
    {
        return {int(module) * num.board_inputs + int(i), num};
    }
    static channel as_calc(unsigned i, numbering const& num = family_numbering) { return {num.calcs + int(i), num}; }
    // Output `i` counted over both output modules.
    static channel as_out(unsigned i, numbering const& num = family_numbering) { return {num.outputs + int(i), num}; }
    static channel as_out(unsigned module, unsigned i, numbering const& num = family_numbering)
    {
        return {module == 0 ? num.outputs + int(i) : num.outputs1 + int(module - 1) * 10 + int(i), num};
    }
    static channel as_reg(unsigned i, numbering const& num = family_numbering) { return {num.regs + int(i), num}; }
    static channel as_tmr(unsigned i, numbering const& num = family_numbering) { return {num.timers() + int(i), num}; }
    static channel as_cycl(numbering const& num = family_numbering) { return {num.cycle, num}; }
    static channel as_net(unsigned i, numbering const& num = family_numbering) { return {num.nets + int(i), num}; }
    static channel as_alg(unsigned i, numbering const& num = family_numbering) { return {num.algs + int(i), num}; }
    static channel of(input const& in, numbering const& num = family_numbering);

    int number() const { return n_; }
    numbering const& numbers() const { return *num_; }
    numbering::kind kind() const { return num_->of(n_); }
    // The place of the number within its kind.
    unsigned index() const { return unsigned(n_ - num_->start(kind())); }
    bool is_inp() const { return kind() == numbering::input; }
    bool is_calc() const { return kind() == numbering::calc; }
    bool is_out() const { return kind() == numbering::output || kind() == numbering::output1; }
    bool is_reg() const { return kind() == numbering::reg; }
    bool is_tmr() const { return kind() == numbering::timer; }
    bool is_cycl() const { return kind() == numbering::cycle_kind; }
    bool is_net() const { return kind() == numbering::net; }
    // Within the numbering's algorithm blocks; is_alg(dev) within the device's own.
    bool is_alg() const { return kind() == numbering::alg; }
    bool is_alg(device_model const& dev) const;
    // Module and index of an output number.
    unsigned out_module() const { return n_ < num_->outputs1 ? 0 : 1; }
    unsigned out_index() const { return unsigned(n_ < num_->outputs1 ? n_ - num_->outputs : n_ - num_->outputs1); }

    input const* inp(device_model const& dev) const;
    input* inp(device_model& dev) const;
    calc_input const* calc(device_model const& dev) const;
    calc_input* calc(device_model& dev) const;
    output const* out(device_model const& dev) const;
    output* out(device_model& dev) const;
    cyclogram const* cycl(device_model const& dev) const;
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
    // This number in the numbering of `dev`.
    channel on(device_model const& dev) const;

    int n_;
    numbering const* num_;
};

} // namespace kit::family42
