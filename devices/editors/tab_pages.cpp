/*
 * Builds the page editors of a window by looking up each tab's name in the maker table and handing
 * the maker that tab's root element.
 */
#include "editors/tab_pages.hpp"

#include "editors/blank_page.hpp"

#include <string>

namespace kit {

std::vector<std::unique_ptr<editor>> make_tab_pages(std::span<const std::string_view> tabs,
                                                    const page_maker_table& makers, ::device& dev,
                                                    const htmlayout::element& root)
{
    std::vector<std::unique_ptr<editor>> pages;
    for (const std::string_view name : tabs) {
        const auto it = makers.find(name);
        // The blank page holds the tab's place, so that page i still belongs to tab i.
        if (it == makers.end()) {
            pages.push_back(std::make_unique<blank_page>());
            continue;
        }
        pages.push_back(it->second(dev, root.find_first(".tabs > div[name='" + std::string(name) + "']")));
    }
    return pages;
}

} // namespace kit
