// A universal input's kind changed: what it held for its former kind is written as its document
// keeps it, so the image written is the same before and after a save and reopen.
#include "helpers.hpp"

#include "family42/analog_input.hpp"
#include "family42/calc_input.hpp"
#include "family42/outputs.hpp"
#include "kit/kind_change_reopen.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace k42_test {
namespace kind_change_reopen_test {

using A = analog_input_definition;

analog_input& first(korda42ntm& d)
{
    return dynamic_cast<analog_input&>(d.inps()[0][2]);
}

TEST(korda42ntm_kind_change, each_input_kind_writes_alike_after_a_save_and_reopen)
{
    kind_change_reopen::expect_each_kind_written_alike<A, korda42ntm>(
        [] { return korda42ntm(); },
        [](korda42ntm& d, A::value_type kind) {
            analog_input& a = first(d);
            if (!a.is_uni())
                return false;
            a.set_enabled(true);
            a.set_type(analog_type(kind));
            a.set_square(true);
            a.set_break(true);
            a.set_m(3);
            a.set_n(-4);
            if (kind == A::cur)
                a.set_dsc(std::make_unique<discrete_input>());
            return true;
        },
        [](korda42ntm& d, A::value_type kind) {
            first(d).set_type(analog_type(kind));
            return true;
        },
        "a universal input");
}

// The outputs and calculated channels the rich configuration sets up, each made of every other
// kind: outputs 0.0 discrete, 0.3 PWM, 0.4 block and 1.5 a lamp; calculated channel 0, a formula (a
// task made a formula has none, which validation refuses).
TEST(korda42ntm_kind_change, each_output_and_calculated_kind_writes_alike_after_a_save_and_reopen)
{
    struct place {
        unsigned module, i;
    };
    for (place const at : {place{0, 0}, place{0, 3}, place{0, 4}, place{1, 5}})
        kind_change_reopen::expect_each_kind_written_alike<out_type_definition, korda42ntm>(
            rich_config,
            [at](korda42ntm& d, out_type_definition::value_type t) {
                output& o = d.outs()[at.module][at.i];
                if (o.type().value() == t)
                    return false;
                o.set_type(t);
                return true;
            },
            "output " + std::to_string(at.module) + "." + std::to_string(at.i));
    kind_change_reopen::expect_each_kind_written_alike<calc_type_definition, korda42ntm>(
        rich_config,
        [](korda42ntm& d, calc_type_definition::value_type t) {
            calc_input& c = d.calcs()[0];
            if (c.type().value() == t)
                return false;
            c.set_type(t);
            return true;
        },
        "calculated channel 0");
}

} // namespace kind_change_reopen_test
} // namespace k42_test
