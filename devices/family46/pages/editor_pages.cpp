/*
 * Builds the page editors of a configuration window and the window that holds them. The table maps
 * a tab's root name to a maker function, and make_tab_pages gets that table with the tabs of the
 * module's profile. The window receives a callback that makes the pages from a document root, so
 * the pages are built from the root handed to it.
 */
#include "family46/pages/editor_pages.hpp"

#include "editors/device_editor.hpp"
#include "editors/tab_pages.hpp"
#include "editors/unit_editor.hpp"
#include "family46/pages/calcs_editor.hpp"
#include "family46/pages/commands_editor.hpp"
#include "family46/pages/extern_chans_editor.hpp"
#include "family46/pages/general_editor.hpp"
#include "family46/pages/inputs_editor.hpp"
#include "family46/family_device.hpp"
#include "family46/pages/msch_editor.hpp"
#include "family46/pages/network_editor.hpp"
#include "family46/pages/outputs_editor.hpp"
#include "family46/pages/params_editor.hpp"
#include "family46/pages/regulators_editor.hpp"
#include "family46/pages/stage_editor.hpp"
#include "family46/pages/trends_editor.hpp"
#include "family46/pages/trends_groups_editor.hpp"
#include "widgets/behaviors.hpp"

namespace kit::family46 {

namespace {

template <class Page>
std::unique_ptr<editor> make_family_page(::device& dev, const htmlayout::element& root)
{
    // The cast is unchecked: dev must really be a family_device, which holds because
    // make_editor_pages passes one in.
    return std::make_unique<Page>(static_cast<family_device&>(dev), root);
}

// The parameters page finds its fields in the whole document.
std::unique_ptr<editor> make_params_page(::device& dev, const htmlayout::element& root)
{
    return std::make_unique<params_editor>(static_cast<family_device&>(dev), root.root());
}

// The page editor of each tab that has one, by the tab's root name.
const page_maker_table page_makers = {
    {"params", make_params_page},
    {"inputs", make_family_page<inputs_editor>},
    {"calcs", make_family_page<calcs_editor>},
    {"outputs", make_family_page<outputs_editor>},
    {"exts", make_family_page<extern_chans_editor>},
    {"regs", make_family_page<regulators_editor>},
    {"commands", make_family_page<commands_editor>},
    {"cycle", make_family_page<stage_editor>},
    {"trends", make_family_page<trends_editor>},
    {"trends_groups", make_family_page<trends_groups_editor>},
    {"msch", make_family_page<msch_editor>},
    {"network", make_family_page<network_editor>},
    {"general", make_family_page<general_editor>},
};

} // namespace

std::vector<std::unique_ptr<editor>> make_editor_pages(family_device& dev, const htmlayout::element& root)
{
    page_profile const& pages = pages_of(dev);
    // Runs before any page is made, so the page constructors look up their elements in the
    // document as the profile leaves it.
    drop_absent_blocks(pages, root);
    if (pages.number_fields_keep_text)
        for (const htmlayout::element& field : root.find_all("[type='number']"))
            attach_input_behavior(field);
    auto made = make_tab_pages(pages.tabs, page_makers, dev, root);
    // The unit panels that kept the family's tooltip of their enable box take the module's.
    if (pages.unit_enabled_title)
        for (htmlayout::element box : root.find_all("[name='unit'] [name='enabled']"))
            if (box.get_attribute("title") == unit_editor::default_title)
                box.set_attribute("title", pages.unit_enabled_title);
    return made;
}

std::unique_ptr<editor> make_device_editor(family_device& dev, void* parent)
{
    // parent must point to a platform::win::window, since the cast from void* checks nothing. The
    // lambda holds dev by reference, so the device has to outlive every call of it.
    return std::make_unique<device_editor>(
        static_cast<platform::win::window*>(parent),
        [&dev](const htmlayout::element& root) { return make_editor_pages(dev, root); }, pages_of(dev).editor);
}

} // namespace kit::family46
