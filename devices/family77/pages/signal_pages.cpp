#include "family77/pages/signal_pages.hpp"

#include "common/device.hpp"
#include "editors/tab_pages.hpp"
#include "family77/pages/ext_chans_editor.hpp"
#include "family77/pages/net_params_editor.hpp"
#include "family77/pages/signal_general_editor.hpp"
#include "family77/pages/signal_inputs_editor.hpp"
#include "family77/pages/signal_outputs_page.hpp"
#include "family77/pages/signal_params_editor.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace kit::family77 {

namespace {

const page_maker_table page_makers = {
    {"params", make_page<signal_params_editor>},   {"inputs", make_page<signal_inputs_editor>},
    {"net_params", make_page<net_params_editor>},  {"extern_chans", make_page<ext_chans_editor>},
    {"general", make_page<signal_general_editor>},
};

} // namespace

signal_outputs& signal_editable::outs()
{
    throw std::logic_error("no outputs in this signalling controller");
}

signal_editable& editable_of(::device& dev)
{
    if (auto* d = dynamic_cast<signal_editable*>(&dev))
        return *d;
    throw std::logic_error("not a signalling controller of the КОРДА-77 group");
}

template <>
signal_editable& host_of<signal_editable>(::device& dev)
{
    return editable_of(dev);
}

std::vector<std::unique_ptr<editor>> make_signal_pages(signal_page_profile const& profile, ::device& dev,
                                                       htmlayout::element const& root)
{
    for (htmlayout::element block : root.find_all("[needs]")) {
        const std::wstring needs = block.get_attribute("needs");
        if (std::find(profile.blocks.begin(), profile.blocks.end(), std::string(needs.begin(), needs.end()))
            == profile.blocks.end())
            block.destroy();
    }
    if (profile.makers)
        return make_tab_pages(profile.tabs, profile.makers(), dev, root);
    auto pages = make_tab_pages(profile.tabs, page_makers, dev, root);
    // The outputs page takes its variant from the profile.
    for (std::size_t i = 0; i < profile.tabs.size(); ++i)
        if (profile.tabs[i] == "outputs")
            pages[i] = std::make_unique<lamps_editor>(
                root.find_first(".tabs > div[name='outputs']"), make_outputs_model(dev, profile.outputs),
                lamps_page_rules{.snap_left_times = false, .named_refusals = true});
    return pages;
}

} // namespace kit::family77
