#pragma once
// The pages of the editor window of a КОРДА-42 configuration, one per tab, in the order of the
// tab strip.

#include "common/editor.hpp"
#include "editors/device_editor.hpp"
#include "editors/tab_pages.hpp"
#include "platform/dom/element.hpp"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

class device;

namespace kit::family42 {

// A page left while read-only shows the report: it is not written back.
inline constexpr device_editor_switches editor_switches{.commit_readonly = false};

// The page editors of a loaded editor document, in the tab order of the device's profile; a tab
// without a page of its own shows its resource as it is.
std::vector<std::unique_ptr<editor>> make_editor_pages(::device& dev, const htmlayout::element& root);
// The same with the pages a controller type has beyond the family's.
std::vector<std::unique_ptr<editor>> make_editor_pages(::device& dev, const htmlayout::element& root,
                                                       const page_maker_table& own);

} // namespace kit::family42
