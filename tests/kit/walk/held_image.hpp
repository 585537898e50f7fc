#pragma once
// What a simulated controller holds, as a configuration packs it; a new document read from it;
// and where two images part.
#include "sim/device_fakes.hpp"

#include "common/read_check.hpp"

#include "platform/sys/utf8.hpp"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace held_image {

using bytes = std::vector<unsigned char>;

struct image {
    bytes mod, mem;

    bool operator==(image const&) const = default;
};

// The controller after the configuration is written to it; over `under` where given.
template <class Device>
image written(Device const& d, image const* under = nullptr)
{
    sim::memory_controller ctl(under ? under->mod : d.raw_mod());
    if (under)
        ctl.mem = under->mem;
    d.write(ctl);
    return {std::move(ctl.mod), std::move(ctl.mem)};
}

// The controllers that configurations write over one image, one after another: the memory is
// taken once, not for each write.
class writes_over {
public:
    explicit writes_over(image const& under) : under_(under), ctl_(under.mod) {}

    // The controller after the configuration is written over the image, until the next write.
    template <class Device>
    image const& written(Device const& d)
    {
        ctl_.mem = under_.mem;
        ctl_.mod = under_.mod;
        ctl_.log.clear();
        ctl_.trend_masks.clear();
        d.write(ctl_);
        std::swap(ctl_.mem, now_.mem);
        std::swap(ctl_.mod, now_.mod);
        return now_;
    }

private:
    image const& under_;
    sim::memory_controller ctl_;
    image now_;
};

// A new document read from the controller as the program reads one; what the read says it took
// otherwise than held, or the next write would change, is shown.
template <class Device>
std::unique_ptr<Device> read_from(image const& held, std::vector<std::wstring>* notes = nullptr)
{
    sim::memory_controller ctl(held.mod);
    ctl.mem = held.mem;
    auto d = std::make_unique<Device>();
    checked_read(*d, ctl);
    for (auto const& n : ctl.read_notes()) {
        std::cout << "  the read says: " << platform::sys::wide_to_utf8(n) << "\n";
        if (notes)
            notes->push_back(n);
    }
    return d;
}

// The places where two byte strings differ.
inline std::vector<std::size_t> parting(bytes const& a, bytes const& b)
{
    std::vector<std::size_t> out;
    // Most images compared are the same: compared whole first.
    if (a == b)
        return out;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i)
        if (i >= a.size() || i >= b.size() || a[i] != b[i])
            out.push_back(i);
    return out;
}

// Places of an image: of the modification and of the memory.
struct places {
    std::vector<bool> mod, mem;

    std::size_t count() const
    {
        return std::size_t(std::count(mod.begin(), mod.end(), true) + std::count(mem.begin(), mem.end(), true));
    }
};

// The places where two images differ.
inline places places_of(image const& a, image const& b)
{
    auto one = [](bytes const& x, bytes const& y) {
        std::vector<bool> out(std::max(x.size(), y.size()));
        for (std::size_t i : parting(x, y))
            out[i] = true;
        return out;
    };
    return {one(a.mod, b.mod), one(a.mem, b.mem)};
}

// The first places where the second image parts from the first, as "mem 0x1234: 05 → 01", empty
// where they are the same; outside the places `excused` where given.
inline std::string parted(image const& held, image const& now, places const* excused = nullptr, std::size_t shown = 4)
{
    std::string out;
    auto one = [&](char const* what, bytes const& a, bytes const& b, std::vector<bool> const* skip) {
        auto at = parting(a, b);
        if (skip)
            std::erase_if(at, [skip](std::size_t i) { return i < skip->size() && (*skip)[i]; });
        if (at.empty())
            return;
        out += std::string(out.empty() ? "" : "; ") + what + ": " + std::to_string(at.size()) + " bytes differ";
        for (std::size_t k = 0; k < at.size() && k < shown; ++k) {
            char buf[64];
            std::snprintf(buf, sizeof buf, ", 0x%zX: %02X → %02X", at[k], at[k] < a.size() ? a[at[k]] : 0u,
                          at[k] < b.size() ? b[at[k]] : 0u);
            out += buf;
        }
    };
    one("modification", held.mod, now.mod, excused ? &excused->mod : nullptr);
    one("memory", held.mem, now.mem, excused ? &excused->mem : nullptr);
    return out;
}

// Every place where the second image parts from the first, outside the places `excused` where
// given: each run of places changed alike, neighbours or a step apart, as "memory 0x12-0x34: 05 →
// 01" or "memory 0x12-0x34 by 2: 05 → 01", the runs separated by ", "; empty where they are the
// same.
inline std::string places_parted(image const& held, image const& now, places const* excused = nullptr)
{
    std::string out;
    auto one = [&](char const* what, bytes const& a, bytes const& b, std::vector<bool> const* skip) {
        auto at = parting(a, b);
        if (skip)
            std::erase_if(at, [skip](std::size_t i) { return i < skip->size() && (*skip)[i]; });
        auto const was = [&](std::size_t i) { return i < a.size() ? unsigned(a[i]) : 0u; };
        auto const is = [&](std::size_t i) { return i < b.size() ? unsigned(b[i]) : 0u; };
        auto const alike = [&](std::size_t i, std::size_t j) { return was(i) == was(j) && is(i) == is(j); };
        for (std::size_t k = 0; k < at.size();) {
            std::size_t e = k;
            std::size_t const step = k + 1 < at.size() ? at[k + 1] - at[k] : 1;
            while (e + 1 < at.size() && at[e + 1] - at[e] == step && alike(at[e + 1], at[k]))
                ++e;
            // A step apart, a run is one of three places or more.
            if (step > 1 && e < k + 2)
                e = k;
            char buf[96];
            if (e == k)
                std::snprintf(buf, sizeof buf, "%s 0x%zX: %02X → %02X", what, at[k], was(at[k]), is(at[k]));
            else if (step == 1)
                std::snprintf(buf, sizeof buf, "%s 0x%zX-0x%zX: %02X → %02X", what, at[k], at[e], was(at[k]),
                              is(at[k]));
            else
                std::snprintf(buf, sizeof buf, "%s 0x%zX-0x%zX by %zu: %02X → %02X", what, at[k], at[e], step,
                              was(at[k]), is(at[k]));
            out += std::string(out.empty() ? "" : ", ") + buf;
            k = e + 1;
        }
    };
    one("modification", held.mod, now.mod, excused ? &excused->mod : nullptr);
    one("memory", held.mem, now.mem, excused ? &excused->mem : nullptr);
    return out;
}

} // namespace held_image
