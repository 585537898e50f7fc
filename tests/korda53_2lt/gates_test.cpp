// КОРДА-53.2ЛТ's gates of major number 0 hold from their own version: none is taken for the gate every
// version passes, and none for no version at all.
#include "korda53_2lt.hpp"

#include <gtest/gtest.h>

namespace gates_test {

namespace {

using namespace ::kit::family53;
namespace v = ::korda53_2lt::firmware;

TEST(lt_gates, a_gate_of_major_0_is_not_every_version)
{
    for (firmware_version const& g : {v::v1_0, v::v1_1, v::v1_3, v::v1_7})
        EXPECT_FALSE(g.is_every()) << g.str();
    EXPECT_TRUE(every_version.is_every());
    EXPECT_FALSE(never_version.is_every());
}

TEST(lt_gates, no_version_is_the_one_of_sign_0)
{
    EXPECT_TRUE(no_version.is_none());
    for (firmware_version const& f : ::korda53_2lt::firmware_versions)
        EXPECT_FALSE(f.is_none()) << f.str();
    EXPECT_FALSE(::korda53_2lt::profile.calc_compare_also.is_none());
}

} // namespace

} // namespace gates_test
