// Markup from data and selectors built from it: parsing never fails badly and the result stays inert.
#include "platform/dom/view.hpp"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    htmlayout::view v;
    v.load_html("<html><body><div class=view></div><table><tbody id=rows></tbody></table></body></html>");
    htmlayout::element view = v.root().find_first(".view");
    view.set_html(text);
    // The same text also goes in as table content, so the markup is parsed under two different
    // parents before the tree is checked.
    v.root().find_first("#rows").set_html(text, htmlayout::SIH_APPEND_AFTER_LAST);
    for (auto& e : v.root().find_all("*")) {
        if (e.get_element_type() == "script")
            std::abort();
        // An event handler is told by its prefix alone: rfind from position 0 matches names that
        // start with "on", such as onclick.
        for (unsigned i = 0; i < e.get_attribute_count(); ++i)
            if (e.get_attribute_name(i).rfind("on", 0) == 0)
                std::abort();
    }
    // The results are ignored, since these calls only have to return, even when the text is no
    // valid selector.
    v.root().get_html();
    v.root().find_all(text);
    view.test(text);
    v.load_html(text);
    return 0;
}
