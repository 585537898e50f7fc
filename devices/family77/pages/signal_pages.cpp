/*
 * Builds the pages of a signalling controller from shared markup, first removing the optional
 * blocks its profile does not list, then handing the tabs and page makers to make_tab_pages.
 */
#include "family77/pages/signal_pages.hpp"

#include "common/device.hpp"
#include "editors/tab_pages.hpp"

#include <algorithm>
#include <string>

namespace kit::family77 {

std::vector<std::unique_ptr<editor>> make_signal_pages(signal_page_profile const& profile, ::device& dev,
                                                       htmlayout::element const& root)
{
    for (htmlayout::element block : root.find_all("[needs]")) {
        // Narrowed character by character, so block names must be plain ASCII to match.
        const std::wstring needs = block.get_attribute("needs");
        if (std::find(profile.blocks.begin(), profile.blocks.end(), std::string(needs.begin(), needs.end()))
            == profile.blocks.end())
            block.destroy();
    }
    return make_tab_pages(profile.tabs, profile.makers(), dev, root);
}

} // namespace kit::family77
