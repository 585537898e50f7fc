#pragma once
// The page editors of an editor window, one per tab, each made by the maker its tab's root name
// has in a family's table; a tab without one shows its resource as it is.

#include "common/editor.hpp"
#include "platform/dom/element.hpp"

#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

class device;

namespace kit {

using page_maker = std::unique_ptr<editor> (*)(::device&, const htmlayout::element&);
using page_maker_table = std::map<std::string_view, page_maker>;

template <class Page>
std::unique_ptr<editor> make_page(::device& dev, const htmlayout::element& root)
{
    return std::make_unique<Page>(dev, root);
}

// One page per tab root name ("div[name=...]" under ".tabs"), in the order given.
std::vector<std::unique_ptr<editor>> make_tab_pages(std::span<const std::string_view> tabs,
                                                    const page_maker_table& makers, ::device& dev,
                                                    const htmlayout::element& root);

} // namespace kit
