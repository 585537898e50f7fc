#pragma once
// A loop whose active coefficient group the controller holds past the second (written so by
// another tool): the read takes the group as the write gives it back and the page shows it, the
// second, and tells the byte; a page shown and left then changes nothing.
#include "kit/walk/document_change.hpp"
#include "kit/walk/held_image.hpp"
#include "sim/device_fakes.hpp"

#include "common/read_check.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace active_group {

template <class Device>
void read_past_the_second()
{
    Device first, second;
    second.regs()[0].set_cgroup_num(1);
    held_image::image const one = held_image::written(first), two = held_image::written(second);
    // The group's byte: where the two writes part.
    auto const parts = held_image::parting(one.mem, two.mem);
    ASSERT_FALSE(parts.empty());
    std::size_t const at = parts.front();
    sim::memory_controller ctl(two.mod), as_written(two.mod);
    ctl.mem = as_written.mem = two.mem;
    ctl.mem[at] = 0xFF;
    Device back, plain;
    checked_read(back, ctl);
    plain.read(as_written);
    std::string const change = document_change::change(sim::document(plain), sim::document(back));
    EXPECT_EQ(change, "") << "the loop's group is read otherwise than the second";
    EXPECT_THAT(ctl.read_notes(), testing::Contains(testing::HasSubstr(L"в контроллере FF, при записи будет 01")));
}

} // namespace active_group
