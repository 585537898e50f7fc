// An output's type changed: what it held for its former type is written as its document keeps it,
// so the image written is the same before and after a save and reopen.
#include "helpers.hpp"

#include "kit/kind_change_reopen.hpp"

#include <gtest/gtest.h>

namespace k77_test {
namespace kind_change_reopen_test {

using T = out_type_definition;

TEST(korda77_kind_change, each_output_type_writes_alike_after_a_save_and_reopen)
{
    korda77 const rich = rich_config();
    for (unsigned i = 0; i < rich.outs().size(); ++i) {
        SCOPED_TRACE(i);
        kind_change_reopen::expect_each_kind_written_alike<T, korda77>([] { return rich_config(); },
                                                                       [i](korda77& d, T::value_type type) {
                                                                           d.outs()[i].set_type(out_type(type));
                                                                           return true;
                                                                       },
                                                                       [i](korda77& d, T::value_type type) {
                                                                           d.outs()[i].set_type(out_type(type));
                                                                           return true;
                                                                       },
                                                                       "an output");
    }
}

} // namespace kind_change_reopen_test
} // namespace k77_test
