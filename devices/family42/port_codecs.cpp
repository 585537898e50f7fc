/*
 * Converts the input delays and the port settings to and from their packed record bytes. Each pack
 * function has an unpack counterpart using the same offsets and bit positions, so a layout change
 * must be made in both.
 */
#include "family42/port_codecs.hpp"

#include "model/bytes.hpp"
#include "model/enums.hpp"

namespace kit::family42 {

std::vector<unsigned char> pack_delays(delays const& on, delays const& off, unsigned size)
{
    // size must be at least 9, since byte 8 takes the flags; bytes beyond it stay zero.
    std::vector<unsigned char> d(size, 0);
    for (unsigned i = 0; i < delays::MAX_DELAYS; ++i) {
        d[i] = on[i].count();
        d[4 + i] = off[i].count();
        put_bit(d[8], int(i), on[i].is_coarse());
        put_bit(d[8], int(4 + i), off[i].is_coarse());
    }
    return d;
}

void unpack_delays(std::vector<unsigned char> const& d, delays& on, delays& off)
{
    for (unsigned i = 0; i < delays::MAX_DELAYS; ++i) {
        on[i] = basic_delay<delay_traits>(d[i], get_bit(d[8], int(i)));
        off[i] = basic_delay<delay_traits>(d[4 + i], get_bit(d[8], int(4 + i)));
    }
}

unsigned char pack_port(protocol::params const& p)
{
    unsigned char b = 0;
    put_bit(b, 0, p.type() == protocol_type_definition::modbus);
    // Modbus with baud number 3, parity 2 and stop bits 1 packs as 1 + 6 + 64 + 128 = 199.
    put_bits(b, 1, 4, checked(p.baud()));
    put_bits(b, 5, 2, checked(p.parity()));
    put_bits(b, 7, 1, checked(p.stopbits()));
    return b;
}

void unpack_port(unsigned char b, protocol::params& p)
{
    p.set_type(get_bit(b, 0) ? protocol_type_definition::modbus : protocol_type_definition::korbus);
    p.set_baud(protocol::params::baud_t(get_bits(b, 1, 4)));
    p.set_parity(protocol::params::parity_t(get_bits(b, 5, 2)));
    p.set_stopbits(protocol::params::stopbits_t(get_bits(b, 7, 1)));
}

} // namespace kit::family42
