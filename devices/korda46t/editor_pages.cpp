#include "korda46t/editor_pages.hpp"

#include "editors/blank_page.hpp"
#include "korda46t/korda46t.hpp"

namespace ORDIK_MODULE_NS {

std::vector<std::unique_ptr<editor>> make_editor_pages(korda46t&, const htmlayout::element&)
{
    // The pages' fields come with their editors; until then each tab shows its page as it is.
    std::vector<std::unique_ptr<editor>> pages;
    for (std::size_t i = 0; i < editor_tabs.size(); ++i)
        pages.push_back(std::make_unique<blank_page>());
    return pages;
}

} // namespace ORDIK_MODULE_NS
