#include "family77/pages/signal_pages.hpp"

#include "common/device.hpp"
#include "editors/tab_pages.hpp"
#include "family77/pages/ext_chans_editor.hpp"
#include "family77/pages/net_params_editor.hpp"
#include "family77/pages/signal_general_editor.hpp"
#include "family77/pages/signal_inputs_editor.hpp"
#include "family77/pages/signal_params_editor.hpp"

#include <stdexcept>

namespace kit::family77 {

namespace {

const page_maker_table page_makers = {
    {"params", make_page<signal_params_editor>},   {"inputs", make_page<signal_inputs_editor>},
    {"net_params", make_page<net_params_editor>},  {"extern_chans", make_page<ext_chans_editor>},
    {"general", make_page<signal_general_editor>},
};

} // namespace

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
    return make_tab_pages(profile.tabs, profile.makers ? profile.makers() : page_makers, dev, root);
}

} // namespace kit::family77
