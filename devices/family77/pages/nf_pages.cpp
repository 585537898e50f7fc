/*
 * Ties the shared page code to one kind of device: a checked cast gives the nf_editable side of a
 * device, and a table gives the page maker for each tab name.
 */
#include "family77/pages/nf_pages.hpp"

#include "common/device.hpp"
#include "family77/pages/nf_list_pages.hpp"
#include "family77/pages/nf_settings_pages.hpp"

#include <stdexcept>

namespace kit::family77 {

template <>
nf_editable& host_of<nf_editable>(::device& dev)
{
    if (auto* d = dynamic_cast<nf_editable*>(&dev))
        return *d;
    throw std::logic_error("not a КОРДА-77.НФ valve controller");
}

const page_maker_table& nf_page_makers()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const page_maker_table makers = {
        {"params", make_page<nf_params_editor>},
        {"inputs", make_page<nf_inputs_editor>},
        {"outputs", make_page<nf_outputs_editor>},
        {"general", make_page<nf_general_editor>},
    };
    return makers;
}

} // namespace kit::family77
