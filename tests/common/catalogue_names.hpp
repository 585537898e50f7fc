#pragma once
// Checks that the names of a message catalogue cover its string table exactly and name the
// right texts.

#include "platform/sys/module.hpp"
#include "platform/sys/resources.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// `text` is the catalogue's lookup by number; `Id` its enumeration of names, ending in `count`.
template <class Id>
void expect_names_cover(const std::wstring& (*text)(unsigned), const std::vector<std::pair<Id, const wchar_t*>>& named)
{
    const auto module = platform::sys::module_of(reinterpret_cast<const void*>(text));
    const unsigned count = static_cast<unsigned>(Id::count);
    for (unsigned id = 0; id < count; ++id)
        EXPECT_TRUE(platform::sys::find_string(module, id)) << id;
    EXPECT_FALSE(platform::sys::find_string(module, count)) << "a text without a name";
    for (const auto& [id, expected] : named)
        EXPECT_EQ(text(static_cast<unsigned>(id)), expected) << static_cast<unsigned>(id);
}
