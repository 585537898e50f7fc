#pragma once
// The pages of the editor window of a КОРДА-53 configuration, one per tab, in the order of the
// tab strip.

#include "common/editor.hpp"
#include "family53/profile.hpp"
#include "editors/device_editor.hpp"
#include "platform/dom/element.hpp"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

class device;

namespace kit::family53 {

// The tabs of the large layout, in tab order; a device shows those of its profile.
inline constexpr auto const& editor_tabs = large_editor_tabs;

// A page left while read-only shows the report: it is not written back.
inline constexpr device_editor_switches editor_switches{.commit_readonly = false};

// The page editors of a loaded editor document, in tab order; a tab without a page of its own
// shows its resource as it is.
std::vector<std::unique_ptr<editor>> make_editor_pages(::device& dev, const htmlayout::element& root);

// The module's tooltips on what the document under `root` holds now, over those the pages set; a page
// calls it again, `within` the part it builds later.
void set_module_titles(const page_profile& p, const htmlayout::element& root,
                       const htmlayout::element& within = htmlayout::element());

} // namespace kit::family53
