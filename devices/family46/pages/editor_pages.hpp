#pragma once
// The pages of the editor window of a КОРДА-46 configuration, one per tab of the module's page
// profile, in the order of the tab strip.

#include "common/editor.hpp"
#include "family46/pages/page_profile.hpp"
#include "platform/dom/element.hpp"

#include <memory>
#include <vector>

namespace kit::family46 {

class family_device;

// The page editors of a loaded editor document, in tab order.
std::vector<std::unique_ptr<editor>> make_editor_pages(family_device& dev, const htmlayout::element& root);

// The editor window of dev in parent: the module's frame "EDITOR" with the pages of its tabs.
std::unique_ptr<editor> make_device_editor(family_device& dev, void* parent);

} // namespace kit::family46
