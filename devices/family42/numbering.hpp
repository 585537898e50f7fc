#pragma once
// Where each kind of channel starts in the one number that names a channel of a КОРДА-42
// controller: inputs from 0, then calculated channels, the outputs of output modules 0 and 1,
// regulators, timers, the cyclogram, network channels and algorithm blocks, `end` closing the last.

namespace kit::family42 {

struct numbering {
    enum kind { input, calc, output, output1, reg, timer, cycle_kind, net, alg, none };

    int board_inputs = 12;
    int calcs = 24, outputs = 30, outputs1 = 39, regs = 49, cycle = 53, nets = 54, algs = 118, end = 140;
    // Timers take the last numbers before the cyclogram's; the regulators those before them.
    int timer_count = 0;
    // Outputs 2-9 of output module 1 are signal lamps.
    bool lamps = true;

    constexpr int timers() const { return cycle - timer_count; }
    constexpr unsigned alg_count() const { return unsigned(end - algs); }

    // The first number of each kind, in kind order, and `end`.
    constexpr int start(kind k) const
    {
        int const s[] = {0, calcs, outputs, outputs1, regs, timers(), cycle, nets, algs, end};
        return s[k];
    }
    // The kind of `n`, counting algorithm blocks up to `end`; none for a negative number or one past it.
    constexpr kind of(int n) const
    {
        for (int k = input; k < none; ++k)
            if (n >= start(kind(k)) && n < start(kind(k + 1)))
                return kind(k);
        return none;
    }
};

// The numbering of the older modules, the widest among them.
inline constexpr numbering family_numbering{};

// Channel `n` of numbering `from` in numbering `to`, kind for kind; a number in no range of `from`,
// or past what the same kind holds in `to`, stays as it is.
constexpr int renumber(int n, numbering const& from, numbering const& to)
{
    numbering::kind const k = from.of(n);
    if (k == numbering::none)
        return n;
    int const i = n - from.start(k);
    return i < to.start(numbering::kind(k + 1)) - to.start(k) ? to.start(k) + i : n;
}

} // namespace kit::family42
