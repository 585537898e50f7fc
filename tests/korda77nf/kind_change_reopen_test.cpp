// A valve's terminal switch mode or a work mode of the general settings changed: what an output
// held for the former setting is written as its document keeps it, so the image written is the
// same before and after a save and reopen, under every firmware.
#include "helpers.hpp"

#include "kit/kind_change_reopen.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nf_test {
namespace kind_change_reopen_test {

using T = out_single_term_definition;
using M = work_mode_definition;
using S = scen_type_definition;

std::vector<modif> const& firmwares()
{
    static std::vector<modif> const all{modif_of(version::v1_4, 2, 1, true), modif_of(version::v1_6, 2, 1, false),
                                        modif_of(version::v1_9, 2, 1, true)};
    return all;
}

std::string under(modif const& m)
{
    return " under firmware " + std::to_string(int(m.ver().modpo));
}

// Each output of the rich configuration made of each terminal switch mode with the alarm delay
// and, where the firmware and its alarm input let it, the squeeze ticks set, and changed to each
// other mode.
TEST(korda77nf_kind_change, each_terminal_switch_mode_writes_alike_after_a_save_and_reopen)
{
    for (modif const& m : firmwares())
        for (unsigned i = 0; i < rich_config(m).outs().size(); ++i)
            kind_change_reopen::expect_each_kind_written_alike<T, korda77nf>(
                [m] { return rich_config(m); },
                [i, squeeze = m.ver() >= version::v1_9](korda77nf& d, T::value_type t) {
                    output& o = d.outs()[i];
                    o.set_single_term(t);
                    o.set_squeez_open(squeeze && o.error() != 0);
                    o.set_squeez_close(squeeze && o.error() != 0);
                    o.set_delay_alarm(5);
                    return true;
                },
                [i](korda77nf& d, T::value_type t) {
                    d.outs()[i].set_single_term(t);
                    return true;
                },
                "output " + std::to_string(i + 1) + under(m));
}

// Each work mode switched over and the scenario changed: the outputs' control inputs the record
// carries follow them.
TEST(korda77nf_kind_change, each_work_mode_and_scenario_writes_alike_after_a_save_and_reopen)
{
    for (modif const& m : firmwares()) {
        kind_change_reopen::expect_each_kind_written_alike<M, korda77nf>([m] { return rich_config(m); },
                                                                         [](korda77nf& d, M::value_type mode) {
                                                                             general g = d.gen();
                                                                             g.set_mode(mode, !g.is_mode(mode));
                                                                             d.set_gen(g);
                                                                             return true;
                                                                         },
                                                                         "a work mode switched over" + under(m));
        kind_change_reopen::expect_each_kind_written_alike<S, korda77nf>([m] { return rich_config(m); },
                                                                         [](korda77nf& d, S::value_type s) {
                                                                             general g = d.gen();
                                                                             if (g.scen().value() == s)
                                                                                 return false;
                                                                             g.set_scen(s);
                                                                             d.set_gen(g);
                                                                             return true;
                                                                         },
                                                                         "the scenario" + under(m));
    }
}

} // namespace kind_change_reopen_test
} // namespace nf_test
