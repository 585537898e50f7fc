#include "family46/pages/page_profile.hpp"

#include "family46/family_device.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace kit::family46 {

namespace {

// Each module's page profile beside its device profile.
std::pair<family_profile const*, page_profile const*> const module_pages[] = {
    {&korda46t_profile, &korda46t_pages},       {&korda46vt_profile, &korda46vt_pages},
    {&korda_mt_t_profile, &korda_mt_t_pages},   {&korda46lt_profile, &korda46lt_pages},
    {&korda_mt_lt_profile, &korda_mt_lt_pages},
};

} // namespace

page_profile const& pages_of(family_device const& dev)
{
    for (auto const& [device_profile, pages] : module_pages)
        if (device_profile == &dev.family())
            return *pages;
    throw std::logic_error("no page profile for this module");
}

void drop_absent_blocks(page_profile const& pages, htmlayout::element const& root)
{
    for (htmlayout::element block : root.find_all("[needs]")) {
        const std::wstring needs = block.get_attribute("needs");
        const std::string name(needs.begin(), needs.end());
        if (std::find(pages.blocks.begin(), pages.blocks.end(), name) == pages.blocks.end())
            block.destroy();
    }
}

} // namespace kit::family46
