#pragma once
// Reals of the model: kept as floats, compared, packed and printed at a fixed decimal step.

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace kit {

// floor(v / step + 0.5) * step, computed in double from the single-precision operands.
inline float round_to_step(float v, float step)
{
    return static_cast<float>(std::floor(double(v) / double(step) + 0.5) * double(step));
}

// The finest step a page shows a real at.
inline constexpr float shown_step = 0.00001f;

template <typename T, int Digits>
class basic_real {
public:
    // The single-precision reciprocal of 10^Digits.
    static T step()
    {
        T p = 1;
        for (int i = 0; i < Digits; ++i)
            p *= 10;
        return T(1) / p;
    }

    basic_real(T v = 0) : v_(v) {}
    operator T() const { return v_; }
    T value() const { return v_; }
    T rounded() const { return round_to_step(v_, step()); }

    // Number of steps the value stands for; equality compares these counts.
    // Counts past the 64-bit range saturate; NaN counts as the lowest.
    std::int64_t count() const
    {
        T const c = std::floor(v_ / step() + T(0.5));
        if (!(c >= T(-9223372036854775808.0)))
            return INT64_MIN;
        if (c >= T(9223372036854775808.0))
            return INT64_MAX;
        return static_cast<std::int64_t>(c);
    }

    friend bool operator==(basic_real a, basic_real b) { return a.count() == b.count(); }

private:
    T v_;
};

using real = basic_real<float, 5>;

inline float rounded(float v)
{
    return round_to_step(v, real::step());
}

// Equality of two plain floats at the step of the model's reals.
inline bool real_eq(float a, float b)
{
    return real(a) == real(b);
}

// The "%g" form (six significant digits) of a value rounded to the model's step, with a decimal
// comma as the fields show it.
inline std::wstring real_text(float v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(rounded(v)));
    std::wstring text(buf, buf + std::char_traits<char>::length(buf));
    std::replace(text.begin(), text.end(), L'.', L',');
    return text;
}

// The text a document keeps for a real: the "%g" form when it reads back as the same real and
// packs into the same bytes, otherwise the decimal of its count of steps (as equality counts them
// in single precision, or exactly), which saves again as the same text, or at worst nine
// significant digits.
// Its characters go to buf; returns how many.
inline int saved_real_chars(float v, char (&buf)[40])
{
    auto reads_back = [v](char const* text, int n) {
        double back = 0;
        std::from_chars(text, text + n, back);
        return real(float(back)) == real(v)
               && std::bit_cast<std::uint32_t>(rounded(float(back))) == std::bit_cast<std::uint32_t>(rounded(v));
    };
    auto steps = [&buf](std::int64_t c) {
        std::uint64_t const m = c < 0 ? 0 - std::uint64_t(c) : std::uint64_t(c);
        int n = std::snprintf(buf, sizeof buf, "%s%llu.%05llu", c < 0 ? "-" : "", (unsigned long long)(m / 100000),
                              (unsigned long long)(m % 100000));
        while (buf[n - 1] == '0')
            --n;
        if (buf[n - 1] == '.')
            --n;
        return n;
    };
    // std::to_chars with a precision writes what printf "%.*g" writes in the C locale.
    int n = int(std::to_chars(buf, buf + sizeof buf, double(rounded(v)), std::chars_format::general, 6).ptr - buf);
    if (reads_back(buf, n))
        return n;
    n = steps(real(v).count());
    if (reads_back(buf, n))
        return n;
    // Counted in double, as the write rounds; past 2^53 steps no count is exact.
    double const c = std::floor(double(v) / double(real::step()) + 0.5);
    if (std::fabs(c) < 9007199254740992.0) {
        n = steps(std::int64_t(c));
        if (reads_back(buf, n))
            return n;
    }
    return int(std::to_chars(buf, buf + sizeof buf, double(v), std::chars_format::general, 9).ptr - buf);
}

// The same text as a string.
inline std::wstring saved_real_text(float v)
{
    char buf[40];
    return std::wstring(buf, buf + saved_real_chars(v, buf));
}

} // namespace kit
