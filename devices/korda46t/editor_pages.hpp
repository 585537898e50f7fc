#pragma once
// The pages of the КОРДА-46.Т editor window, one per tab, in the order of the tab strip.

#include "common/editor.hpp"
#include "platform/dom/element.hpp"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace korda46t {
class korda46t;

// The root names of the pages ("div[name=...]"), in tab order; the first page finds its fields
// in the whole document.
inline constexpr std::array<std::string_view, 13> editor_tabs = {
    "params", "inputs", "calcs",         "outputs", "exts",    "regs",   "commands",
    "cycle",  "trends", "trends_groups", "msch",    "network", "general"};

// The page editors of a loaded editor document, in tab order.
std::vector<std::unique_ptr<editor>> make_editor_pages(korda46t& dev, const htmlayout::element& root);

} // namespace korda46t
