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
class output;

inline constexpr std::array<std::string_view, 5> tabs = {"params", "inputs", "outputs", "timers", "general"};

// A page left while read-only shows the report; opening the window refreshes every page.
inline constexpr kit::device_editor_switches editor_switches{.commit_readonly = false, .refresh_all = true};

std::vector<std::unique_ptr<editor>> make_editor_pages(::device& dev, const htmlayout::element& root);

// "Входы": every input of the seven boards but the analog outputs, valued base + channel id.
void add_input_options(const htmlayout::element& popup, const korda77& dev, int base,
                       const std::function<bool(const kit::family42::input&)>& filter = {});
// "Выходы": the outputs in use, or those the filter takes, valued base + channel id; all are
// discrete.
void add_output_options(const htmlayout::element& popup, const korda77& dev, int base,
                        const std::function<bool(const output&)>& filter = {});
// "Таймеры": the ten timers, valued by their channel id + 1.
void add_timer_options(const htmlayout::element& popup, const korda77& dev);

// An analog input that drives an analog output.
bool is_output_input(const kit::family42::input& in);
// A contact input, or a current input (or an input/output used as input) that emulates one.
bool is_dsc_channel(const kit::family42::input& in);

} // namespace korda77
