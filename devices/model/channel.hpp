#pragma once
// A reference to any signal of the controller as one number with fixed ranges.

#include <cstdint>
#include <string>

namespace ORDIK_MODULE_NS {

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

    int number() const { return n_; }

    static channel as_inp(int kind, int n);
    static channel as_calc(int n) { return FIRST_CALC + n; }
    static channel as_extrn(int n) { return FIRST_EXTRN + n; }
    static channel as_out(int n) { return FIRST_OUT + n; }
    static channel as_net(int n) { return FIRST_NET + n; }
    static channel as_reg(int n) { return FIRST_REG + n; }
    static channel as_cycl() { return FIRST_STAGE; }
    static channel as_alg(int n) { return FIRST_ALG + n; }

    bool is_out() const { return n_ >= FIRST_OUT && n_ < FIRST_REG; }
    bool is_net() const { return n_ >= FIRST_NET && n_ < FIRST_ALG; }
    bool is_alg() const { return n_ >= FIRST_ALG && n_ < END_ALG; }
    bool is_inp_dscr() const { return n_ >= 10 && n_ <= 17; }
    bool is_inp_butt() const { return n_ >= 8 && n_ <= 9; }
    bool is_inp() const { return n_ >= 0 && n_ < FIRST_CALC; }
    bool is_calc() const { return n_ >= FIRST_CALC && n_ < FIRST_EXTRN; }
    bool is_extrn() const { return n_ >= FIRST_EXTRN && n_ < FIRST_OUT; }

    // Module kind and index of an input number 0-29 (18-29 give the external module's input 0).
    static void inp_place(int n, unsigned& kind, unsigned& index);

    // The name of the number without a device (the second reading from 118 upwards).
    std::wstring global_name() const;
    static std::wstring net_name(int n);

    friend bool operator==(channel a, channel b) { return a.n_ == b.n_; }

private:
    std::int32_t n_;
};

} // namespace ORDIK_MODULE_NS
