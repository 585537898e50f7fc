/*
 * Builds the densely filled configuration that the tests of this module start from, for whichever
 * modification the caller passes. Inputs follow a pattern computed from their index, outputs are
 * copied from a fixed table, and the general settings are edited on a copy and stored at the end.
 * The modification is set first because the numbers of inputs and outputs depend on it. Expected
 * bytes and texts in the tests rest on these values, so a change here reaches them too.
 */
#include "helpers.hpp"

namespace nf_test {

namespace {

using ost = ::korda77nf::out_single_term_definition;
using ovp = ::korda77nf::out_valve_pos_definition;

// Rows are filled by position, and neighbours share a type, so two swapped numbers would still
// compile.
struct output_row {
    bool enabled, invers, closed;
    ::korda77nf::out_single_term_definition::value_type term;
    ::korda77nf::input_ref term_open, term_close, error, local_open, local_close, local_stop;
    // When set, auto_chan takes the place of auto_close in the record; row 2 therefore gives 14
    // and leaves auto_close at 0.
    bool single_chan;
    ::korda77nf::input_ref auto_chan, auto_open, auto_close;
    bool chan_inv, open_inv, close_inv, squeez_open, squeez_close;
    // Takes one byte in the output's record, so values must stay within 255.
    unsigned delay_alarm;
};

// Inputs 3, 6, 9 ... are disabled; every reference of an enabled output names an enabled input.
constexpr output_row output_rows[] = {
    {true, true, true, ost::both, 1, 2, 4, 5, 7, 8, false, 0, 10, 11, false, true, false, true, false, 30},
    {true, false, false, ost::opened, 13, 0, 16, 17, 19, 20, true, 14, 22, 0, true, false, false, false, false, 0},
    {true, false, true, ost::closed, 0, 22, 23, 28, 29, 31, false, 0, 25, 26, false, true, true, false, false, 200},
    {false, true, false, ost::both, 33, 36, 1, 2, 4, 5, false, 0, 7, 8, false, false, true, false, false, 7},
    {true, false, false, ost::both, 32, 34, 35, 0, 0, 0, false, 0, 0, 0, false, false, false, false, true, 1},
    {false, false, false, ost::both, 0, 0, 0, 0, 0, 0, false, 0, 0, 0, false, false, false, false, false, 1},
};

} // namespace

korda77nf rich_config(modif const& mod)
{
    korda77nf d;
    d.set_mod(mod);
    bool const squeeze = mod.ver() >= version::v1_9;
    for (unsigned i = 0; i < d.inps().size(); ++i) {
        input& in = d.inps()[i];
        in.set_enabled(i % 3 != 2);
        in.set_nz(i % 2 == 1);
        // Indexes count from 0: input 2 has i = 1 and so takes switch-on delay 2 and switch-off
        // delay 3, which are 30 s and 2.5 s below.
        in.set_del_on(i % 4);
        in.set_del_off((i + 1) % 4);
    }
    for (unsigned i = 0; i < d.outs().size(); ++i) {
        // The table has six rows, the upper limit for the number of outputs.
        output_row const& r = output_rows[i];
        output& o = d.outs()[i];
        o.set_enabled(r.enabled);
        o.set_invers(r.invers);
        o.set_valve_pos(r.closed ? ovp::closed : ovp::opened);
        o.set_single_term(r.term);
        o.set_term_open(r.term_open);
        o.set_term_close(r.term_close);
        o.set_error(r.error);
        o.set_local_open(r.local_open);
        o.set_local_close(r.local_close);
        o.set_local_stop(r.local_stop);
        o.set_auto_single_chan(r.single_chan);
        o.set_auto_chan(r.auto_chan);
        o.set_auto_open(r.auto_open);
        o.set_auto_close(r.auto_close);
        o.set_auto_chan_inv(r.chan_inv);
        o.set_auto_open_inv(r.open_inv);
        o.set_auto_close_inv(r.close_inv);
        // Firmware before 1.9 has no bit for the flag, so a set one would be lost in a write and a
        // read.
        o.set_squeez_open(squeeze && r.squeez_open);
        o.set_squeez_close(squeeze && r.squeez_close);
        o.set_delay_alarm(r.delay_alarm);
    }
    general g = d.gen();
    delays on, off;
    on[1] = basic_delay<delay_traits>(30.f);
    off[2] = basic_delay<delay_traits>(2.5f);
    // The longest delay a byte can hold: 255 steps of 5 s.
    off[3] = basic_delay<delay_traits>(1275.f);
    g.set_delays_on(on);
    g.set_delays_off(off);
    g.set_sound_time(20);
    g.set_sound(::korda77nf::sound_type_definition::impulse05);
    g.set_mode_chan(::korda77nf::work_mode_definition::local, 7);
    g.set_mode_chan(::korda77nf::work_mode_definition::dist, 8);
    g.set_mode_chan(::korda77nf::work_mode_definition::automatic, 10);
    g.set_mode_change_enabled(true);
    g.set_prev_valves(true);
    g.set_as_korda83(true);
    g.set_korda83_num(5);
    protocol::params net = g.net_params();
    net.set_addr(21);
    net.set_type(protocol_type_definition::modbus);
    net.set_baud(protocol_baud_definition::b19200);
    net.set_parity(protocol_parity_definition::even);
    net.set_stopbits(protocol_stopbits_definition::two);
    g.set_net_params(net);
    d.set_gen(g);
    return d;
}

} // namespace nf_test
