#pragma once
// What the page tests of the small КОРДА-46 layouts (КОРДА-46.ЛТ, КОРДА-МТ.ЛТ) share: the scheme
// list's limit, and a new trend's name as the controller keeps it.

#include "kit/page_fixture.hpp"
#include "model/general.hpp"
#include "sim/device_fakes.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pages46lt {

// The add button stops at 4 schemes, or 2 large ones.
template <class Traits>
void expect_schemes_stop_at_four_or_two_large(typename Traits::device const& configured)
{
    for (bool large : {false, true}) {
        SCOPED_TRACE(large);
        typename Traits::device d = configured;
        ::kit::general g = d.gen();
        g.set_double_msch(large);
        d.set_gen(g);
        page_fixture::page_driver<Traits> p(d, "msch");
        htmlayout::element const add = p.find("[name='add_msch_butt']");
        ASSERT_TRUE(add);
        for (int i = 0; i < 5; ++i)
            p.click(add);
        p.w.ed->commit();
        EXPECT_EQ(d.mschs().size(), large ? 2u : 4u);
    }
}

// A new trend is named "Тренд n" as the controller keeps it: its character set sends the Cyrillic
// letters shaped like Latin ones as those Latin letters, so the page shows what a read gives back.
// The trends lie at `trends` for the device's firmware; the name field is bytes 12-27.
template <class Traits>
void expect_a_new_trend_named_as_the_controller_keeps_it(unsigned trends)
{
    using device = typename Traits::device;
    using bytes = std::vector<unsigned char>;
    device dev;
    std::wstring const stored = L"Tpe\u043D\u0434 1";
    EXPECT_EQ(dev.trends()[0].pos(), stored);
    sim::memory_controller ctl(dev.mod().raw());
    dev.write(ctl);
    // "T", "p", "e" and then "нд" in the controller's code page.
    EXPECT_EQ(bytes(ctl.mem.begin() + trends + 12, ctl.mem.begin() + trends + 19),
              (bytes{'T', 'p', 'e', 0xED, 0xE4, ' ', '1'}));
    device back;
    back.read(ctl);
    EXPECT_EQ(back.trends()[0].pos(), stored);
    page_fixture::page_driver<Traits> p(dev, "trends");
    p.select(0);
    EXPECT_EQ(p.text("pos"), stored);
    EXPECT_EQ(p.option(0).text(), L"Тренд 1 - " + stored);
}

} // namespace pages46lt
