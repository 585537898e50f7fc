/*
 * Builds one densely filled configuration and returns it by value. The module is set first, then
 * the general settings, and then loops fill the inputs, network inputs, external channels and
 * outputs. Nested settings are taken as copies, changed and handed back through their setters, so
 * a change without its setter would be lost. Values come from remainders of the index, which makes
 * neighbouring items differ yet stay repeatable; modbus_bus picks which half of an external
 * channel is filled and how long the formulas are.
 */
#include "helpers.hpp"

#include <boost/asio/ip/address_v4.hpp>

namespace k77l_test {

korda77l rich_config(modif const& m, bool modbus_bus)
{
    using boost::asio::ip::make_address_v4;
    korda77l d;
    d.set_mod(m);

    general& g = d.gen();
    delays on = g.delays_on(), off = g.delays_off();
    on[0] = {7, false};
    on[3] = {200, true};
    off[1] = {1, true};
    off[2] = {255, false};
    g.set_delays_on(on);
    g.set_delays_off(off);
    protocol::params master = g.master();
    master.set_type(protocol_type_definition::modbus);
    master.set_addr(5);
    master.set_baud(protocol_baud_definition::b19200);
    master.set_parity(protocol_parity_definition::even);
    master.set_stopbits(protocol_stopbits_definition::two);
    master.set_tcp_host(make_address_v4("192.168.1.2"));
    g.set_master(master);
    protocol::params bus = g.bus();
    bus.set_type(modbus_bus ? protocol_type_definition::modbus : protocol_type_definition::korbus);
    bus.set_baud(protocol_baud_definition::b115200);
    bus.set_parity(protocol_parity_definition::odd);
    g.set_bus(bus);
    g.set_ack(true);
    g.set_time_sync(30);
    ::korda77l::link_list links = g.links();
    links[0].set_ip(make_address_v4("10.0.0.7"));
    links[0].set_addr(3);
    links[2].set_ip(make_address_v4("10.0.0.9"));
    links[2].set_addr(255);
    g.set_links(links);

    for (unsigned i = 0; i < d.inps().size(); ++i) {
        auto& in = d.inps()[i];
        // Inputs 4, 9, 14 and so on stay off. The two delays run as the digits of a base-4 number:
        // input 6 gets 2 for on and 1 for off, so sixteen inputs in a row pass through each pair.
        in.set_enabled(i % 5 != 4);
        in.set_arch(i % 2 == 0);
        in.set_self(i % 3 == 0);
        in.set_nz(i % 4 == 1);
        in.set_del_on(i % 4);
        in.set_del_off((i / 4) % 4);
    }
    for (unsigned i = 0; i < d.net_inps().size(); i += 3) {
        d.net_inps()[i].set_enabled(i % 2 == 0);
        // Index 3 gives type 1, index 6 type 2 and index 9 type 0 again. Index 3 is network input
        // 4, which the formulas below name without a set point, so its type must stay discrete.
        d.net_inps()[i].set_type(family77::extern_chan_type_definition::value_type(i % 3 == 0 ? (i / 3) % 3 : 0));
    }
    // Only what the bus protocol's layout carries, so that a read gives the document back.
    for (unsigned i = 0; i < d.ext_chans().size(); i += 5) {
        auto& c = d.ext_chans()[i];
        c.set_enabled(true);
        c.set_arch(i % 2 == 1);
        // Set before the number, since is_rs() then decides which kind of number follows. The
        // offsets 0 and 2 are the indexes of the two links filled above.
        c.set_rs(i % 3 != 0);
        if (c.is_rs())
            c.set_devnum(i % 31);
        else
            c.set_ip(::korda77l::ext_channel::DEVNUM_IP + (i % 2 == 0 ? 0 : 2));
        if (modbus_bus) {
            c.mod().set_egt(family77::extern_group_type_definition::value_type(i % 2));
            c.mod().set_addr(0x1000 + i);
            c.mod().set_group_scan_disabled(i % 4 == 0);
        } else {
            c.kor().set_devpos(1 + i * 2);
            c.kor().set_type(family77::extern_chan_type_definition::value_type(i % 3));
        }
    }
    // Algorithms and formulas over every kind of channel, delays on both scales.
    using ::korda77l::signal_output;
    auto& outs = d.outs();
    for (unsigned i = 0; i < outs.size(); ++i) {
        signal_output& o = outs[i];
        o.set_enabled(i % 7 != 3);
        for (unsigned p = 0; p < signal_output::MAX_PRIORS; ++p) {
            // Numbers the priorities through all outputs: output 2, priority 1 gives 7, hence
            // alarm 3, colour 1, an on delay of 49 and an algorithm.
            unsigned const k = i * 3 + p;
            o.set_fenabled(p, k % 4 != 1);
            o.set_arch(p, k % 2 == 0);
            o.set_alarm(p, family77::alarm_type_definition::value_type(k % 4));
            o.set_kvit(p, family77::kvit_type_definition::value_type(k % 5));
            o.set_color(p, family77::lamp_color_definition::value_type(k % 3));
            o.set_del_on(p, signal_output::delay(std::uint8_t(k * 7 % 256), k % 3 == 0));
            o.set_del_off(p, signal_output::delay(std::uint8_t(k * 11 % 256), false));
            o.set_algo(p, k % 3 == 1);
            family77::signal_algo a;
            // The remainders keep the numbers within 1 to 128 and 1 to 24, beyond which the text
            // would be refused.
            a.set_str(L"Алг 1(Вход 1 и не Сеть " + std::to_wstring(k % 128 + 1) + L"LL); Алг 2(Внеш 6 HH л Алг 1); "
                      L"Алг РЕЗ(не Алг 2 т Вход " + std::to_wstring(k % 24 + 1) + L")");
            o.set_alg(p, a);
            family77::signal_formula f;
            // The type and the operator word come from the same k % 3, and the type is set before
            // the text: a formula refuses an operator of another type.
            f.set_type(family77::formula_type_definition::value_type(k % 3));
            std::wstring const w = family77::operator_word(k % 3);
            // Network input 4 is discrete and external channel 11 too; channel 16 is analog on КОРБАС,
            // whose set points Modbus does not carry.
            std::wstring text = L"(Вход " + std::to_wstring(k % 12 + 1) + L" " + w + L" не Сеть 4 " + w + L" Сеть 7LL "
                                + w + L" Внеш 11";
            if (!modbus_bus)
                text += L" " + w + L" не Внеш 16L " + w + L" Внеш 16HH";
            f.set_str(text + L")");
            o.set_fml(p, f);
        }
    }
    return d;
}

} // namespace k77l_test
