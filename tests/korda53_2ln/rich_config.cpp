/*
 * Fills a module set for the given firmware, installs it in a default device and moves inputs and
 * external channels off their defaults. The modules go in first because the input types that the
 * code casts to depend on them. Then add_rich_settings adds the general, network, timer, trend and
 * group settings to the same device. The device is returned by value, so a test can change its own
 * without touching another's.
 */
#include "helpers.hpp"
#include "family53/analog_input.hpp"
#include "family53/pulse_input.hpp"

namespace k53_test {

korda53_2ln rich_config(firmware_version const& v)
{
    using in = input_module_definition;
    using ext = ext_input_module_definition;
    modif m;
    m.set_ver(v);
    m.set_int_inps(0, in::pt7a);
    m.set_int_inps(1, in::pulse8);
    m.set_int_inps(2, in::dd16);
    m.set_int_outs(1, output_module_definition::relay10);
    m.set_ext_inps(0, ext::s3);
    m.set_ext_inps(1, ext::dt6);
    m.set_ext_inps(5, ext::d1);
    m.set_ext_etu(0, ext_etu_module_definition::fitted);
    m.set_ext_outs(0, ext_output_module_definition::m2);
    korda53_2ln d;
    d.set_mod(m);

    // The casts are to references, so a module type that no longer matches its slot throws
    // std::bad_cast at once instead of leaving settings on the wrong input.
    auto& cur = dynamic_cast<analog_input&>(d.inps()[0][0]);
    cur.set_posit(L"Ток");
    cur.set_curr_calibr(curr_calibr_definition::m4_20);
    cur.set_oversize(scale(0.5f, 1.f));
    cur.set_sc(scale(-10.f, 250.5f));
    cur.set_lim(limit_definition::L, limit(true, 5.25f));
    cur.set_lim(limit_definition::HH, limit(true, 200.f));
    cur.set_stat(stat_definition::sumh);
    cur.set_square(true);
    auto& contact = dynamic_cast<analog_input&>(d.inps()[0][1]);
    contact.set_dsc(std::make_unique<discrete_input>());
    contact.dsc()->set_limit_val(L"ON");
    contact.dsc()->set_butt(2);
    auto& tc = dynamic_cast<analog_input&>(d.inps()[0][5]);
    tc.set_tp_calibr(tp_calibr_definition::K);
    tc.set_sc(scale(0.f, 1200.f));
    tc.set_m(-12);
    tc.set_n(33);
    tc.set_hyster(true);
    tc.set_hyster_value(1.5f);
    tc.set_arch(true);
    tc.set_led(3);
    auto& pulse = dynamic_cast<pulse_input&>(d.inps()[1][2]);
    pulse.set_freq(50.5f);
    pulse.set_total(true);
    pulse.set_lim(1000);
    pulse.set_clear_chan(346);
    pulse.set_filter(4);
    auto& moto = dynamic_cast<discrete_input&>(d.inps()[2][12]);
    moto.set_moto(true);
    moto.set_nz(true);
    moto.set_posit(L"Мотор");
    d.inps()[3][7].set_enabled(false);
    d.inps()[4][6].set_del_on(3);
    dynamic_cast<discrete_input&>(d.inps()[5][7]).set_butt(8);
    d.inps()[9][11].set_self(true);
    d.inps()[12][0].set_eu(7);

    d.exts()[0].set_devnum(1);
    d.exts()[0].set_devpos(3);
    d.exts()[0].set_pos(L"Давл");
    d.exts()[0].set_sc(scale(0.f, 1.6f));
    d.exts()[17].set_devnum(30);
    d.exts()[17].set_type(extern_chan_type_definition::discrete);
    d.exts()[17].set_inv(true);
    // From firmware 1.04 on, 263 = 256 + 7 names the last of the eight IP links; older versions
    // have no links and get a plain device number.
    d.exts()[127].set_devnum(v.is_from(::korda53_2ln::firmware::v1_04) ? 263 : 22);
    d.exts()[127].set_type(extern_chan_type_definition::output);
    add_rich_settings(d);
    return d;
}

} // namespace k53_test
