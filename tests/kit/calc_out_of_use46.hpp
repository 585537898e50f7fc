/*
 * Drives one calculated channel that stays disabled through two tables of edits, on a device type
 * the caller supplies as a template argument. In the first table the errors validation files
 * against that channel must equal an exact list. In the second there must be none, and the device
 * is then written to a simulated controller, its record bytes are compared, and a second device
 * reads them back. Each case edits its own copy of the fresh device, so no case sees another's
 * edit.
 */
#pragma once
// A calculated channel out of use of the КОРДА-46 family and КОРДА-77.ЛМ is written all the same,
// as an external channel is: validation refuses what its record cannot hold, and what it holds is
// written as the document has it and read back so. The rate windows keep their minutes less one in bytes 75 and 76; a task keeps
// its start channel in bytes 88-89 (twelve bits) and a point's hours, minutes and seconds in a byte
// each from byte 96.

#include "sim/device_fakes.hpp"

#include "common/unit.hpp"
#include "model/calc_input.hpp"
#include "model/extern_chan.hpp"
#include "model/model_device.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace calc_out_of_use46 {

using refusals = std::vector<std::pair<std::wstring, int>>;

// Records are matched by the address of their source, so `c` has to be the element inside `d`; a
// copy of the channel would give an empty list.
template <class D>
refusals refusals_of(D const& d, kit::calc_input const& c)
{
    ::unit::validator v(d);
    d.calcs().validate(v);
    refusals out;
    for (auto const& r : v)
        if (r.source() == &c && r.type() == ::unit::validator::record::error)
            out.emplace_back(r.descr(), r.cause());
    return out;
}

inline bool has_tasks()
{
    auto const rows = kit::calc_type_definition::all();
    for (auto p = rows.first; p != rows.second; ++p)
        if (p->value == kit::calc_type_definition::task)
            return true;
    return false;
}

// Has to match the validator's wording character for character: label Старт with 4096, 0 and 4095
// ends in "(4096) должно быть в диапазоне [0 .. 4095]".
inline std::wstring range_text(wchar_t const* label, long long value, long long low, long long high)
{
    return L"Значение поля \"" + std::wstring(label) + L"\" (" + std::to_wstring(value) + L") должно быть в диапазоне ["
           + std::to_wstring(low) + L" .. " + std::to_wstring(high) + L"]";
}

template <class D>
void expect_out_of_use_refused_or_held(D const& fresh)
{
    using lim = kit::limit_definition;
    using edit = std::function<void(kit::calc_input&)>;
    auto rate = [](lim::value_type k, unsigned minutes) {
        // Captured by value, because the edit runs after the factory's parameters are gone.
        return [k, minutes](kit::calc_input& c) {
            c.set_lim(kit::limit_kind(k), kit::limit(true, 1.f));
            (k == lim::LS ? c.set_speed_down(minutes) : c.set_speed_up(minutes));
        };
    };
    auto task = [](unsigned start, long hour) {
        return [start, hour](kit::calc_input& c) {
            c.set_type(kit::calc_type(kit::calc_type_definition::task));
            // A copy: the new size, start and hour reach the channel only through set_task.
            kit::calc_task t = c.task();
            t.resize(kit::calc_task::MIN_POINTS);
            t.set_start(start);
            t[0].time = {hour, 0, 0};
            c.set_task(t);
        };
    };
    struct refused_case {
        char const* what;
        edit change;
        refusals records;
        bool tasks = false;
    };
    // Each value lies just outside its field: 257 minutes less one is 256 and 0 less one is
    // negative, neither fitting a byte, while 4096 needs a thirteenth bit.
    std::vector<refused_case> const refused = {
        {"V- of 0 minutes", rate(lim::LS, 0), {{range_text(L"Скорость снижения", 0, 1, 256), 6}}},
        {"V+ of 0 minutes", rate(lim::HS, 0), {{range_text(L"Скорость роста", 0, 1, 256), 7}}},
        {"V- of 257 minutes", rate(lim::LS, 257), {{range_text(L"Скорость снижения", 257, 1, 256), 6}}},
        {"a task's start past twelve bits", task(4096, 1), {{range_text(L"Старт", 4096, 0, 4095), 17}}, true},
        {"a task's hours past their byte",
         task(0, 256),
         {{range_text(L"Время 1-й точки (часы)", 256, 0, 255), 378}},
         true},
    };
    for (auto const& c : refused) {
        if (c.tasks && !has_tasks())
            continue;
        SCOPED_TRACE(c.what);
        D d = fresh;
        c.change(d.calcs()[0]);
        // The edit must not have enabled the channel. A failure here returns from the whole
        // function, so the later cases do not run.
        ASSERT_FALSE(d.calcs()[0].is_enabled());
        EXPECT_EQ(refusals_of(d, d.calcs()[0]), c.records);
    }

    // An external channel keeps its rate windows in the same bytes.
    if (fresh.exts().size() != 0) {
        D d = fresh;
        kit::extern_chan& e = d.exts()[0];
        e.set_self_lim(true);
        e.set_lim(kit::limit_kind(lim::LS), kit::limit(true, 1.f));
        e.set_speed_down(0);
        ASSERT_FALSE(e.is_enabled());
        ::unit::validator v(d);
        d.exts().validate(v);
        refusals got;
        // The same filter as in refusals_of, which accepts only calculated channels.
        for (auto const& r : v)
            if (r.source() == &e && r.type() == ::unit::validator::record::error)
                got.emplace_back(r.descr(), r.cause());
        EXPECT_EQ(got, (refusals{{range_text(L"Скорость снижения", 0, 1, 256), 6}})) << "an external channel";
    }

    struct held_case {
        char const* what;
        edit change;
        std::vector<std::pair<unsigned, unsigned>> bytes; // index in the record, value
        bool tasks = false;
    };
    // The start 4095 is 0x0FFF, stored low byte first: 0xFF in byte 88 and 0x0F in byte 89.
    std::vector<held_case> const held = {
        {"V- of 256 minutes", rate(lim::LS, 256), {{75, 255}}},
        {"V+ of 2 minutes", rate(lim::HS, 2), {{76, 1}}},
        {"a task's last start and hours the controller does not run",
         task(4095, 255),
         {{88, 0xFF}, {89, 0x0F}, {96, 255}},
         true},
    };
    for (auto const& c : held) {
        if (c.tasks && !has_tasks())
            continue;
        SCOPED_TRACE(c.what);
        D d = fresh;
        c.change(d.calcs()[0]);
        EXPECT_EQ(refusals_of(d, d.calcs()[0]), refusals{});
        sim::memory_controller ctl(d.raw_mod());
        ctl.set_dev(&d);
        d.calcs().write(ctl);
        kit::model_device const& model = d;
        // The block's address depends on the firmware generation; adding the index alone suffices
        // because the edited channel is the first.
        unsigned const at = model.profile().calcs.addr(model.is_new_firmware());
        for (auto [i, v] : c.bytes)
            EXPECT_EQ(unsigned(ctl.mem[at + i]), v) << "byte " << i;
        // Starts from the fresh device, not the edited one, so the edited values can come only
        // from the controller's memory.
        D back = fresh;
        ctl.set_dev(&back);
        back.calcs().read(ctl);
        // The controller is declared before `back` and outlives it, so the pointer is cleared.
        ctl.set_dev(nullptr);
        kit::calc_input const& got = back.calcs()[0];
        kit::calc_input const& want = d.calcs()[0];
        // All four fields are compared in every case, so those the edit left alone must survive
        // the exchange too.
        EXPECT_EQ(got.speed_down(), want.speed_down());
        EXPECT_EQ(got.speed_up(), want.speed_up());
        EXPECT_EQ(got.task().start(), want.task().start());
        EXPECT_EQ(got.task()[0].time.hour, want.task()[0].time.hour);
    }
}

} // namespace calc_out_of_use46
