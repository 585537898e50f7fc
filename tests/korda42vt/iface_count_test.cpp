// A screen group held past the count in memory (a count lowered and not yet raised again) is no
// group of the document: the write gives its slot as a new group, as the saved document reopened does.
#include "helpers.hpp"

#include "kit/walk/write_back.hpp"

#include <gtest/gtest.h>

namespace k42vt_test {
namespace iface_count_test {

TEST(korda42vt_ifaces, a_group_past_the_count_held_in_memory_writes_as_a_new_one)
{
    korda42vt d;
    d.ifaces().resize(6);
    d.ifaces()[5].set_pos(L"1234");
    d.ifaces().resize(2);
    auto const reopened = sim::reopened(d);
    EXPECT_EQ(page_walk::write_back(d, page_walk::taken::written).held.mem,
              page_walk::write_back(*reopened, page_walk::taken::written).held.mem);
}

} // namespace iface_count_test
} // namespace k42vt_test
