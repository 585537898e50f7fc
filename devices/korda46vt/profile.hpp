#pragma once
// The КОРДА-46.ВТ's row: the family's ВТ layout, and pages without regulators on the module's
// own frame.

#include "family46/profile.hpp"

#include <array>
#include <string_view>

namespace korda46vt {

// No regulators tab.
inline constexpr std::array<std::string_view, 12> editor_tabs = {"params",        "inputs",   "calcs",   "outputs",
                                                                 "exts",          "commands", "cycle",   "trends",
                                                                 "trends_groups", "msch",     "network", "general"};

// The module's pages (pages.cpp).
extern kit::family46::page_profile const pages;

inline constexpr kit::family46::family_profile profile{
    .class_name = L"korda46vt",
    .descr = L"КОРДА-46.ВТ",
    .channels = kit::family46::vt_channels(),
    .phases = {.read = 15, .write = 17, .verify = 25},
    .pages = &pages,
};

} // namespace korda46vt
