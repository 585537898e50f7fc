// A universal input's kind changed: what it held for its former kind is written as its document
// keeps it, so the image written is the same before and after a save and reopen.
#include "helpers.hpp"

#include "family53/analog_input.hpp"
#include "kit/kind_change_reopen.hpp"

#include <gtest/gtest.h>

#include <memory>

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

} // namespace kind_change_reopen_test
} // namespace k53_test
