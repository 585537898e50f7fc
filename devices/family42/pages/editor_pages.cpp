/*
 * Creates the page editors for the tabs listed in the device's profile, looking up each maker by
 * the tab's root name. One overload uses the table below alone, the other lets the caller add or
 * replace makers.
 */
#include "family42/pages/editor_pages.hpp"

#include "editors/tab_pages.hpp"
#include "family42/device_model.hpp"
#include "family42/profile.hpp"
#include "family42/pages/calcs_editor.hpp"
#include "family42/pages/cyclogram_editor.hpp"
#include "family42/pages/general_editor.hpp"
#include "family42/pages/inputs_editor.hpp"
#include "family42/pages/outputs_editor.hpp"
#include "family42/pages/params_editor.hpp"
#include "family42/pages/regulators_editor.hpp"
#include "family42/pages/trends_editor.hpp"

// One include and one line in the table below for each page.

namespace kit::family42 {

namespace {

// The page editor of each tab that has one, by the tab's root name.
const std::map<std::string_view, page_maker> page_makers = {
    {"params", make_page<params_editor>},   {"inputs", make_page<inputs_editor>},
    {"calcs", make_page<calcs_editor>},     {"general", make_page<general_editor>},
    {"outputs", make_page<outputs_editor>}, {"regs", make_page<regulators_editor>},
    {"trends", make_page<trends_editor>},   {"cycle", make_page<cyclogram_editor>},
};

} // namespace

// The profile's tabs decide which pages are asked for; the table only says how to make them.
std::vector<std::unique_ptr<editor>> make_editor_pages(::device& dev, const htmlayout::element& root)
{
    return make_tab_pages(model_of(dev).profile().tabs, page_makers, dev, root);
}

std::vector<std::unique_ptr<editor>> make_editor_pages(::device& dev, const htmlayout::element& root,
                                                       const page_maker_table& own)
{
    // The caller's makers go in first because insert leaves existing keys alone: an own entry for
    // "inputs" wins over the common one, and names the caller leaves out are filled from the
    // common table.
    page_maker_table makers = own;
    makers.insert(page_makers.begin(), page_makers.end());
    return make_tab_pages(model_of(dev).profile().tabs, makers, dev, root);
}

} // namespace kit::family42
