#pragma once
// A КОРДА-42 trend list read from a controller, with what only the configuration holds taken from
// the document: whether the display limits are written, and the limits when they are not.

#include "family42/trends.hpp"
#include "sim/device_fakes.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace test_doubles {

inline kit::family42::trend_list as_held(kit::family42::trend_list read, kit::family42::trend_list const& doc)
{
    for (unsigned i = 0; i < read.size() && i < doc.size(); ++i) {
        read[i].set_use_on_write(doc[i].use_on_write());
        if (!doc[i].use_on_write())
            read[i].set_disp_sc(doc[i].disp_sc());
    }
    return read;
}

// The trend notes of a read.
inline std::vector<std::wstring> trend_notes(sim::memory_controller const& ctl)
{
    std::vector<std::wstring> out;
    for (auto const& n : ctl.read_notes())
        if (n.starts_with(L"Тренд"))
            out.push_back(n);
    return out;
}

// Trend 2 has its display limits written by a load, trend 3 not, on a controller of the module
// whose trend records start at `at`, 27 bytes apart, the limits in bytes 21 and 22. Read into a
// new configuration, what the controller holds comes back and what it has no place for is named;
// read into the configuration written, it comes back whole; and written again, the controller
// keeps what it holds.
template <class Device>
void expect_display_limits_come_back_or_are_named(unsigned at)
{
    using kit::scale;
    auto const d = std::make_unique<Device>();
    auto& t = d->trends();
    t[1].set_enabled(true);
    t[1].set_use_on_write(true);
    t[1].set_disp_sc(scale(10.f, 90.f));
    t[2].set_enabled(true);
    t[2].set_disp_sc(scale(20.f, 80.f));
    sim::memory_controller ctl(d->raw_mod());
    d->write(ctl);
    EXPECT_EQ(ctl.mem[at + 27 + 21], 10);
    EXPECT_EQ(ctl.mem[at + 27 + 22], 90);
    EXPECT_EQ(ctl.mem[at + 54 + 21], 0) << "not written";
    EXPECT_EQ(ctl.mem[at + 54 + 22], 0) << "not written";
    auto const held = ctl.mem;

    auto const fresh = std::make_unique<Device>();
    sim::memory_controller one(ctl.mod);
    one.mem = held;
    fresh->read(one);
    EXPECT_EQ(fresh->trends()[1].disp_sc(), scale(10.f, 90.f));
    EXPECT_FALSE(fresh->trends()[1].use_on_write());
    EXPECT_EQ(fresh->trends()[2].disp_sc(), Device().trends()[2].disp_sc()) << "the new configuration's own";
    std::wstring const unheld =
        L"Тренд 3: пределы индикации, которые не передаются при загрузке, контроллер не "
        L"хранит: они взяты из конфигурации";
    EXPECT_EQ(trend_notes(one),
              (std::vector<std::wstring>{
                  L"Тренд 2: флаг «Использовать при загрузке» контроллер не хранит, он считан снятым: пределы "
                  L"индикации, считанные из контроллера, при записи переданы не будут",
                  unheld}));

    auto const again = std::make_unique<Device>(*d);
    sim::memory_controller two(ctl.mod);
    two.mem = held;
    again->read(two);
    EXPECT_TRUE(again->trends()[1].use_on_write());
    EXPECT_EQ(again->trends()[1].disp_sc(), scale(10.f, 90.f));
    EXPECT_EQ(again->trends()[2].disp_sc(), scale(20.f, 80.f));
    EXPECT_EQ(again->trends(), d->trends());
    EXPECT_EQ(trend_notes(two), std::vector<std::wstring>{unheld});

    fresh->write(one);
    EXPECT_EQ(std::vector<unsigned char>(one.mem.begin() + at, one.mem.begin() + at + 3 * 27),
              std::vector<unsigned char>(held.begin() + at, held.begin() + at + 3 * 27))
        << "the controller keeps its limits";
}

} // namespace test_doubles
