#pragma once
// A text the controller holds in letters its page types otherwise (written so by another tool): the
// read takes it in the letters a page and a write keep, and tells the bytes the write changes.
#include "kit/walk/held_image.hpp"
#include "sim/device_fakes.hpp"

#include "common/read_check.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>

namespace record_letters {

// `set` puts a text into a unit `base` writes, `get` gives it back; the record keeps it in Windows-1251.
template <class Device>
void read_in_page_letters(Device const& base, std::function<void(Device&, std::wstring const&)> const& set,
                          std::function<std::wstring(Device const&)> const& get)
{
    Device d = base;
    set(d, L"ЖЖЖЖ");
    held_image::image const typed = held_image::written(d), none = held_image::written(base);
    auto const parts = held_image::parting(typed.mem, none.mem);
    ASSERT_FALSE(parts.empty());
    std::size_t const at = parts.front();
    ASSERT_LT(at + 4, typed.mem.size());
    held_image::image held = typed;
    // «УТро» in Windows-1251: the last three are letters a page keeps in their Latin twins.
    unsigned char const cyrillic[] = {0xD3, 0xD2, 0xF0, 0xEE};
    for (std::size_t i = 0; i < 4; ++i)
        held.mem[at + i] = cyrillic[i];
    sim::memory_controller ctl(held.mod);
    ctl.mem = held.mem;
    Device back;
    checked_read(back, ctl);
    EXPECT_EQ(get(back), L"УTpo");
    EXPECT_THAT(ctl.read_notes(), testing::Contains(testing::HasSubstr(L"в контроллере D2, при записи будет 54")));
    Device paged = back;
    set(paged, get(back));
    EXPECT_EQ(sim::document(paged), sim::document(back)) << "the page would change the text read";
}

} // namespace record_letters
