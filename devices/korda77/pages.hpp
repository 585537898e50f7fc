#pragma once
// The pages of the editor window of a КОРДА-77 configuration, one per tab, and the channel lists
// they share.

#include "common/editor.hpp"
#include "editors/device_editor.hpp"
#include "platform/dom/element.hpp"

#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace kit::family42 {
class input;
}

namespace korda77 {

class korda77;

inline constexpr std::array<std::string_view, 5> tabs = {"params", "inputs", "outputs", "timers", "general"};

// A page left while read-only shows the report; opening the window refreshes every page.
inline constexpr kit::device_editor_switches editor_switches{.commit_readonly = false, .refresh_all = true};

std::vector<std::unique_ptr<editor>> make_editor_pages(::device& dev, const htmlayout::element& root);

// "Входы": every input of the seven boards but the analog outputs, valued base + channel id.
void add_input_options(const htmlayout::element& popup, const korda77& dev, int base,
                       const std::function<bool(const kit::family42::input&)>& filter = {});

} // namespace korda77
