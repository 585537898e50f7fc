// A universal input's kind changed: what it held for its former kind is written as its document
// keeps it, so the image written is the same before and after a save and reopen.
#include "helpers.hpp"

#include "family53/analog_input.hpp"
#include "family53/calc_inputs.hpp"
#include "family53/extern_chans.hpp"
#include "family53/output_modules.hpp"
#include "report_helpers.hpp"
#include "kit/kind_change_reopen.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace k53_test {
namespace kind_change_reopen_test {

using A = analog_input_definition;

// The rich configuration with a universal board in the first slot.
korda53_2ln universal()
{
    korda53_2ln d = rich_config();
    modif m = d.mod();
    m.set_int_inps(0, input_module_definition::univ8);
    d.set_mod(m);
    return d;
}

analog_input& first(korda53_2ln& d)
{
    return dynamic_cast<analog_input&>(d.inps()[0][1]);
}

TEST(korda53_2ln_kind_change, each_input_kind_writes_alike_after_a_save_and_reopen)
{
    kind_change_reopen::expect_each_kind_written_alike<A, korda53_2ln>(
        universal,
        [](korda53_2ln& d, A::value_type kind) {
            analog_input& a = first(d);
            a.set_enabled(true);
            a.set_type(analog_input_kind(kind));
            a.set_square(true);
            a.set_oversize(::kit::scale(0.5f, 0.5f));
            a.set_filter(5);
            a.set_hyster(true);
            a.set_break(true);
            a.set_m(3);
            a.set_n(-4);
            if (kind == A::cur)
                a.set_dsc(std::make_unique<discrete_input>());
            return true;
        },
        [](korda53_2ln& d, A::value_type kind) {
            first(d).set_type(analog_input_kind(kind));
            return true;
        },
        "a universal input");
}

// The outputs, calculated channels and external channels the report's configuration sets up, each
// made of every other kind: outputs 0.0 signal, 0.2 discrete with an algorithm, 0.3 block, 0.4 PWM;
// calculated channels 0 formula, 1 task, 2 table; external channels 0 analog, 17 discrete, 127
// output.
TEST(korda53_2ln_kind_change, each_output_calculated_and_external_kind_writes_alike_after_a_save_and_reopen)
{
    auto const made = [] { return report_config(); };
    for (unsigned const i : {0u, 2u, 3u, 4u})
        kind_change_reopen::expect_each_kind_written_alike<out_type_definition, korda53_2ln>(
            made,
            [i](korda53_2ln& d, out_type_definition::value_type t) {
                output& o = d.outs()[0][i];
                if (o.type().value() == t)
                    return false;
                o.set_type(t);
                return true;
            },
            "output 0." + std::to_string(i));
    for (unsigned const i : {0u, 1u, 2u})
        kind_change_reopen::expect_each_kind_written_alike<calc_type_definition, korda53_2ln>(
            made,
            [i](korda53_2ln& d, calc_type_definition::value_type t) {
                calc_input& c = d.calcs()[i];
                if (c.type().value() == t)
                    return false;
                c.set_type(t);
                return true;
            },
            "calculated channel " + std::to_string(i));
    for (unsigned const i : {0u, 17u, 127u})
        kind_change_reopen::expect_each_kind_written_alike<extern_chan_type_definition, korda53_2ln>(
            made,
            [i](korda53_2ln& d, extern_chan_type_definition::value_type t) {
                extern_chan& c = d.exts()[i];
                if (c.type().value() == t)
                    return false;
                c.set_type(t);
                return true;
            },
            "external channel " + std::to_string(i));
}

} // namespace kind_change_reopen_test
} // namespace k53_test
