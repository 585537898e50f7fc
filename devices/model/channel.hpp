#pragma once
// A reference to any signal of the controller as one number with fixed ranges.

#include "common/unit.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace kit {

class input;
class scaled_input;
class calc_input;
class extern_chan;
class output;
class model_device;
struct channel_profile;

// The record of input I01 named while it works as the analog output.
inline constexpr wchar_t i01_missing_text[] = L"Канал Вход I01 не существует";

class channel {
public:
    // Ranges of the primary reading.
    static constexpr int FIRST_CALC = 30;
    static constexpr int FIRST_EXTRN = 46;
    static constexpr int FIRST_OUT = 54;
    static constexpr int FIRST_REG = 118;
    static constexpr int FIRST_STAGE = 120;
    static constexpr int FIRST_NET = 118;
    static constexpr int FIRST_ALG = 246;
    static constexpr int END_ALG = 286;
    static constexpr int ALG_COUNT = 40;
    static constexpr int STAGE_COUNT = 20;
    static constexpr int REG_COUNT = 2;

    channel(int n = -1) : n_(n) {}
    // From the input's module kind and index; 0 for a module of another kind.
    channel(input const& in);
    channel(calc_input const& c);
    channel(extern_chan const& c);
    channel(output const& o);

    int number() const { return n_; }

    static channel as_inp(int kind, int n);
    // The module's numbering.
    static channel as_calc(int n);
    static channel as_extrn(int n);
    static channel as_out(int n);
    static channel as_net(int n);
    static channel as_reg(int n) { return FIRST_REG + n; }
    static channel as_cycl() { return FIRST_STAGE; }
    static channel as_alg(int n);

    bool is_out() const;
    bool is_net() const;
    bool is_alg() const;
    bool is_inp_dscr() const;
    bool is_inp_butt() const;
    bool is_inp() const;
    bool is_calc() const;
    bool is_extrn() const;

    // Resolution in a device; null outside the range or beyond a module's inputs.
    input const* inp(model_device const& dev) const;
    input* inp(model_device& dev) const;
    calc_input const* calc(model_device const& dev) const;
    calc_input* calc(model_device& dev) const;
    extern_chan const* extrn(model_device const& dev) const;
    extern_chan* extrn(model_device& dev) const;
    output const* out(model_device const& dev) const;
    output* out(model_device& dev) const;
    unit const* reg(model_device const& dev) const;
    unit const* cycl(model_device const& dev) const;
    // The scaled input behind the number: an analog input that is no analog output and carries
    // no discrete input, or a calculated input.
    scaled_input const* scaled(model_device const& dev) const;
    void set_inp(model_device& dev, std::unique_ptr<input> p) const;
    void set_out(model_device& dev, output const& o) const;

    bool is_exists(model_device const& dev) const;
    bool is_enabled(model_device const& dev) const;
    bool is_alarm_off(model_device const& dev) const;
    bool is_ext_out(model_device const& dev) const;
    bool is_dsc(model_device const& dev) const;
    std::wstring name(model_device const& dev) const;

    // Existence, activity, output type and the set points of `mask`; records go to v with
    // `owner` as source. True when every step passed.
    bool check(unit const& owner, unit::validator& v, int cause, std::wstring const& prefix,
               unit::validator::record::type_t type, std::uint16_t mask) const;

    // Module kind and index of an input number 0-29 (18-29 give the external module's input 0
    // unless the module's profile numbers them one by one); with the profile's slot numbers, the
    // slot and index. False for a number that names no input.
    static bool inp_place(int n, unsigned& kind, unsigned& index, channel_profile const& prof);

    // The name of the number without a device (the second reading from 118 upwards).
    std::wstring global_name() const;
    // The name output formulas and algorithms are written with, one their grammars read back: the
    // global name, but an input named by its kind whatever it carries.
    std::wstring operand_name() const;
    static std::wstring net_name(int n);

    friend bool operator==(channel a, channel b) { return a.n_ == b.n_; }

private:
    static std::wstring later_name(int n, channel_profile const& prof);

    std::int32_t n_;
};

} // namespace kit
