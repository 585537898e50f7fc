#pragma once
// A read of a controller holding chosen bytes: each row plants bytes into what a configuration
// writes, and the read's notes must name them; the controller as written reads with no note.
#include "kit/walk/held_image.hpp"

#include "platform/sys/utf8.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace read_rows {

using held_image::bytes;

inline std::string shown(std::vector<std::wstring> const& notes)
{
    std::string out;
    for (auto const& n : notes)
        out += platform::sys::wide_to_utf8(n) + "\n";
    return out;
}

// The first byte of the controller that `change` moves in what `d` writes; none where the
// controller keeps nothing of it.
template <class Device, class Change>
std::optional<unsigned> moved(Device const& d, Change change)
{
    Device other = d;
    change(other);
    auto const at = held_image::parting(held_image::written(d).mem, held_image::written(other).mem);
    return at.empty() ? std::nullopt : std::optional<unsigned>(unsigned(at.front()));
}

template <class Device, class Change>
unsigned moved_at(Device const& d, Change change)
{
    auto const at = moved(d, change);
    EXPECT_TRUE(at);
    return at.value_or(0);
}

// One controller: the configuration, and the bytes planted into what it writes.
struct plant {
    char const* what;
    std::function<void(bytes&)> put;
    // What one note of the read says, in parts.
    std::vector<std::wstring> named;
};

// `kept`: the notes the configuration's own controller reads with, of what the document keeps that
// the controller does not; none of them tells a byte.
template <class Device>
void expect_named(Device const& d, std::vector<plant> const& rows, std::size_t kept = 0)
{
    {
        std::vector<std::wstring> notes;
        held_image::read_from<Device>(held_image::written(d), &notes);
        EXPECT_EQ(notes.size(), kept) << "a controller this program wrote\n" << shown(notes);
        EXPECT_THAT(notes, testing::Each(testing::Not(testing::HasSubstr(L"при записи будет"))))
            << "a controller this program wrote";
    }
    for (auto const& r : rows) {
        held_image::image held = held_image::written(d);
        r.put(held.mem);
        std::vector<std::wstring> notes;
        held_image::read_from<Device>(held, &notes);
        std::vector<testing::Matcher<std::wstring const&>> parts;
        for (auto const& n : r.named)
            parts.push_back(testing::HasSubstr(n));
        EXPECT_THAT(notes, testing::Contains(testing::AllOfArray(parts))) << r.what << "\n" << shown(notes);
    }
}

} // namespace read_rows
