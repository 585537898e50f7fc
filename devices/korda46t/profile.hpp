#pragma once
// The КОРДА-46.Т's row: the model's canonical layout, the family's phases and the full pages.

#include "family46/profile.hpp"
#include "model/canonical_channels.hpp"

namespace korda46t {

// The module's pages (pages.cpp).
extern kit::family46::page_profile const pages;

inline constexpr kit::family46::family_profile profile{
    .class_name = L"korda46t",
    .descr = L"КОРДА-46.Т",
    .channels = kit::canonical_channels,
    .phases = {.read = 15, .write = 17, .verify = 25},
    .pages = &pages,
};

} // namespace korda46t
