// The network mode changed on the rich configuration of each mode: what the former mode held is
// written as the document keeps it, so the image written is the same before and after a save and
// reopen.
#include "helpers.hpp"

#include "kit/kind_change_reopen.hpp"

#include <gtest/gtest.h>

namespace zvm_test {
namespace kind_change_reopen_test {

using M = net_mode_definition;

TEST(zvm_kind_change, each_network_mode_writes_alike_after_a_save_and_reopen)
{
    kind_change_reopen::expect_each_kind_written_alike<M, zvm2>([] { return zvm2(); },
                                                                [](zvm2& d, M::value_type mode) {
                                                                    d = rich_config(net_mode(mode));
                                                                    return true;
                                                                },
                                                                [](zvm2& d, M::value_type mode) {
                                                                    d.set_mode(net_mode(mode));
                                                                    return true;
                                                                },
                                                                "the network mode");
}

} // namespace kind_change_reopen_test
} // namespace zvm_test
