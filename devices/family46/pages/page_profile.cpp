/*
 * Finds the page profile that a device's family points at, throwing where none is set, and removes
 * from page markup the blocks whose name that profile does not list.
 */
#include "family46/pages/page_profile.hpp"

#include "family46/family_device.hpp"

#include <algorithm>
#include <stdexcept>

namespace kit::family46 {

page_profile const& pages_of(family_device const& dev)
{
    if (!dev.family().pages)
        throw std::logic_error("no page profile for this module");
    return *dev.family().pages;
}

void drop_absent_blocks(page_profile const& pages, htmlayout::element const& root)
{
    for (htmlayout::element block : root.find_all("[needs]")) {
        const std::wstring needs = block.get_attribute("needs");
        // Each wide character is narrowed singly, so block names must be ASCII.
        const std::string name(needs.begin(), needs.end());
        if (std::find(pages.blocks.begin(), pages.blocks.end(), name) == pages.blocks.end())
            block.destroy();
    }
}

} // namespace kit::family46
