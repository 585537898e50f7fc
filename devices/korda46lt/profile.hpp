#pragma once
// The КОРДА-46.ЛТ's row: the family's ЛТ layouts of the channels and the pages.

#include "family46/profile.hpp"

namespace korda46lt {

// The module's pages (pages.cpp): the ЛТ layout.
extern kit::family46::page_profile const pages;

inline constexpr kit::family46::family_profile profile{
    .class_name = L"korda46lt",
    .descr = L"КОРДА-46.ЛТ",
    .channels = kit::family46::lt_channels(),
    .phases = {.read = 13, .write = 15, .verify = 23},
    .has_commands = false,
    .has_cyclogram = false,
    .report = kit::family46::korda46lt_report,
    .pages = &pages,
};

} // namespace korda46lt
