#pragma once
// A configuration's own unit of measure that the controller holds after blanks (written so by
// another tool): the read takes it as a page and the file keep it, with no blank before it, and
// tells the bytes a write moves; the document then writes the same bytes before and after a save.
#include "kit/walk/held_image.hpp"
#include "sim/device_fakes.hpp"

#include "common/read_check.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>

namespace own_units {

template <class Device>
void read_after_blanks(unsigned eu)
{
    Device d;
    auto g = d.gen();
    g.set_eu(eu, L"ЖЖЖЖ");
    d.set_gen(g);
    held_image::image const typed = held_image::written(d), none = held_image::written(Device());
    // The unit's bytes: the first place the four letters put where a new document has others.
    auto const parts = held_image::parting(typed.mem, none.mem);
    ASSERT_FALSE(parts.empty());
    std::size_t const at = parts.front();
    ASSERT_LT(at + 4, typed.mem.size());
    held_image::image held = typed;
    for (std::size_t i = 0; i < 3; ++i)
        held.mem[at + i] = 0x20;
    held.mem[at + 3] = '!';
    sim::memory_controller ctl(held.mod);
    ctl.mem = held.mem;
    Device back;
    checked_read(back, ctl);
    EXPECT_EQ(back.gen().eu(eu), L"!");
    EXPECT_THAT(ctl.read_notes(), testing::Contains(testing::HasSubstr(L"в контроллере 20, при записи будет 21")));
    EXPECT_EQ(held_image::written(back, &held), held_image::written(*sim::reopened(back), &held));
}

} // namespace own_units
