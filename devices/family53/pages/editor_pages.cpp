#include "family53/pages/editor_pages.hpp"

#include "editors/tab_pages.hpp"
#include "family53/family_device.hpp"
#include "family53/pages/calcs_editor.hpp"
#include "family53/pages/cyclogram_editor.hpp"
#include "family53/pages/extern_chans_editor.hpp"
#include "family53/pages/general_editor.hpp"
#include "family53/pages/inputs_editor.hpp"
#include "family53/pages/msch_editor.hpp"
#include "family53/pages/outputs_editor.hpp"
#include "family53/pages/regulators_editor.hpp"
#include "family53/pages/timers_editor.hpp"
#include "family53/pages/trends_editor.hpp"
#include "platform/sys/utf8.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/input_behavior.hpp"
#include "family53/pages/params_editor.hpp"
#include "family53/pages/net_params_editor.hpp"
#include "family53/pages/network_editor.hpp"
#include "family53/pages/ifaces_editor.hpp"

#include <algorithm>
#include <string>

// One include and one line in the table below for each page.

namespace kit::family53 {

namespace {

// Pages that see the device only through its family side.
template <class Page>
std::unique_ptr<editor> make_family_page(::device& dev, const htmlayout::element& root)
{
    return std::make_unique<Page>(family_of(dev), root);
}

// The page editor of each tab that has one, by the tab's root name.
const std::map<std::string_view, page_maker> page_makers = {
    {"params", make_page<params_editor>},
    {"inputs", make_family_page<inputs_editor>},
    {"calcs", make_page<calcs_editor>},
    {"outputs", make_page<outputs_editor>},
    {"exts", make_family_page<extern_chans_editor>},
    {"cycle", make_family_page<cyclogram_editor>},
    {"general", make_page<general_editor>},
    {"net", make_page<net_params_editor>},
    {"network", make_page<network_editor>},
    {"iface", make_page<ifaces_editor>},
    {"msch", make_family_page<msch_editor>},
    {"regs", make_family_page<regulators_editor>},
    {"trends", make_family_page<trends_editor>},
    {"timers", make_family_page<timers_editor>},
};

} // namespace

std::vector<std::unique_ptr<editor>> make_editor_pages(::device& dev, const htmlayout::element& root)
{
    // A number field is marked also for a text its digits cannot hold.
    module_input_behavior().range_only_marking = false;
    auto const& tabs = family_of(dev).profile().editor_tabs;
    // The tabs of units the layout lacks leave the strip, so that headers and pages keep one order.
    for (htmlayout::element header : root.find_all(".tabs > .strip > [panel]")) {
        std::string const name = platform::sys::wide_to_utf8(header.get_attribute("panel"));
        if (std::find(tabs.begin(), tabs.end(), name) != tabs.end())
            continue;
        if (htmlayout::element page = root.find_first(".tabs > div[name='" + name + "']"))
            page.destroy();
        header.destroy();
    }
    return make_tab_pages(tabs, page_makers, dev, root);
}

} // namespace kit::family53
