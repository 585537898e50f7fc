// A universal input's kind changed: what it held for its former kind is written as its document
// keeps it, so the image written is the same before and after a save and reopen.
#include "helpers.hpp"

#include "family42/analog_input.hpp"
#include "kit/kind_change_reopen.hpp"

#include <gtest/gtest.h>

#include <memory>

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

} // namespace kind_change_reopen_test
} // namespace k42_test
