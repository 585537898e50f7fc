#pragma once
// Little-endian fields and bit fields of controller records.

#include "common/exception.hpp"
#include "model/real.hpp"

#include <bit>
#include <cstdint>

namespace kit {

using byte_t = std::uint8_t;

inline void pack_u16(byte_t* p, unsigned v)
{
    p[0] = byte_t(v);
    p[1] = byte_t(v >> 8);
}

inline unsigned unpack_u16(byte_t const* p)
{
    return unsigned(p[0]) | unsigned(p[1]) << 8;
}

inline void pack_u32(byte_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = byte_t(v >> (8 * i));
}

inline std::uint32_t unpack_u32(byte_t const* p)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}

// Reals of a record are finite both ways: a NaN or an infinity is never written to a controller,
// and one read from it (erased or damaged memory) fails the read, since no document holds it.
inline void pack_float(byte_t* p, float v)
{
    if (!std::isfinite(v))
        throw exception(L"Значение не является конечным числом: в контроллер его записать нельзя");
    pack_u32(p, std::bit_cast<std::uint32_t>(v));
}

inline float unpack_float(byte_t const* p)
{
    float const v = std::bit_cast<float>(unpack_u32(p));
    if (!std::isfinite(v))
        throw exception(boost::wformat(L"Запись контроллера содержит не число (байты %02X %02X %02X %02X)")
                        % unsigned(p[0]) % unsigned(p[1]) % unsigned(p[2]) % unsigned(p[3]));
    return v;
}

// A real rounded to the model's step, as an IEEE single.
inline void pack_real(byte_t* p, float v)
{
    pack_float(p, rounded(v));
}

// A real of a unit out of use: a NaN there is what a record never written holds (FF FF FF FF);
// the read keeps it and the write gives it back bit for bit. Anything else as unpack_float and
// pack_real.
inline float unpack_held_float(byte_t const* p, bool in_use)
{
    float const v = std::bit_cast<float>(unpack_u32(p));
    return !in_use && std::isnan(v) ? v : unpack_float(p);
}

inline void pack_held_real(byte_t* p, float v, bool in_use)
{
    if (!in_use && std::isnan(v))
        pack_u32(p, std::bit_cast<std::uint32_t>(v));
    else
        pack_real(p, v);
}

inline void put_bit(byte_t& b, int bit, bool on)
{
    if (on)
        b = byte_t(b | 1u << bit);
    else
        b = byte_t(b & ~(1u << bit));
}

inline bool get_bit(byte_t b, int bit)
{
    return (b >> bit) & 1u;
}

// Writes the low `width` bits of v at bits first..first+width-1, leaving the other bits.
inline void put_bits(byte_t& b, int first, int width, unsigned v)
{
    unsigned const mask = ((1u << width) - 1) << first;
    b = byte_t((b & ~mask) | ((v << first) & mask));
}

inline unsigned get_bits(byte_t b, int first, int width)
{
    return (unsigned(b) >> first) & ((1u << width) - 1);
}

// Tenths of a second kept in an integer field: the fraction is dropped, after the product is
// taken at the model's step so that 0.7 s gives 7 and not 6. Values above `max` give `max`.
inline unsigned tenths(float v, unsigned max)
{
    double const t = std::floor(double(round_to_step(float(double(v) * 10), real::step())));
    return !(t > 0) ? 0u : t >= max ? max : unsigned(t);
}

// m and n correction coefficients: stored as value + 99 within 0..198.
inline byte_t pack_coeff(int v)
{
    return byte_t(v < -99 ? 0 : v > 99 ? 198 : v + 99);
}

} // namespace kit
