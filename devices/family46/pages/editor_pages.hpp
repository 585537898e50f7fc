#pragma once
// The pages of the editor window of a КОРДА-46 configuration, one per tab, in the order of the
// tab strip.

#include "common/editor.hpp"
#include "platform/dom/element.hpp"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace kit::family46 {
class family_device;

// The root names of the pages ("div[name=...]"), in tab order; the first page finds its fields
// in the whole document.
inline constexpr std::array<std::string_view, 13> editor_tabs = {
    "params", "inputs", "calcs",         "outputs", "exts",    "regs",   "commands",
    "cycle",  "trends", "trends_groups", "msch",    "network", "general"};

// The page editors of a loaded editor document, in tab order.
std::vector<std::unique_ptr<editor>> make_editor_pages(family_device& dev, const htmlayout::element& root);

} // namespace kit::family46
