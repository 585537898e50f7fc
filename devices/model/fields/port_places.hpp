#pragma once
// A port's parameters (its number, its line) as places of a record (of the port or of the settings
// that hold it): `to` gives the byte the port
// is kept in, `from` reads the port from it. Each place packs and names its own bits of that byte,
// so the parts of one byte, listed one after another, pack it whole; each part reads the whole byte.

#include "model/bytes.hpp"
#include "model/fields/codecs.hpp"
#include "model/fields/record_places.hpp"
#include "common/protocol_params.hpp"

namespace kit::fields {

template <class To, class From>
struct port_place {
    static constexpr bool placed = true;
    unsigned at;
    int first;
    int width;
    To to;
    From from;
    // Parts no note names: packed and read only.
    bool named = true;

    std::optional<read_place> place() const
    {
        return named ? std::optional(read_place{at, first, width}) : std::nullopt;
    }
    template <class M>
    void pack(byte_t* r, M const& p) const
    {
        put_bits(r[at], first, width, get_bits((unsigned char)(to(p)), first, width));
    }
    template <class M>
    void unpack(byte_t const* r, M& p) const
    {
        from(r[at], p);
    }
};

// Bits first..first+width-1 of byte `at`.
template <class To, class From>
port_place<To, From> port_bits(unsigned at, int first, int width, To to, From from, bool named = true)
{
    return {at, first, width, to, from, named};
}

// The whole byte `at`.
template <class To, class From>
port_place<To, From> port_whole(unsigned at, To to, From from)
{
    return {at, 0, 8, to, from, true};
}

// A port's line byte `at` as the entries of a unit's list: the speed and the parity named by their
// captions, the bits beside them packed and read only.
template <class U, class M, class To, class From>
auto port_line(M U::*ptr, unsigned at, To to, From from, wchar_t const* speed, wchar_t const* parity)
{
    return std::tuple(placed_only(ptr, port_bits(at, 0, 1, to, from, false)),
                      placed_only(ptr, port_bits(at, 1, 4, to, from), speed),
                      placed_only(ptr, port_bits(at, 5, 2, to, from), parity),
                      placed_only(ptr, port_bits(at, 7, 1, to, from, false)));
}

} // namespace kit::fields
