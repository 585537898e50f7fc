#include "korda77nf/nf_pages.hpp"
#include "korda77nf/kit_names.hpp"

#include "common/device.hpp"
#include "korda77nf/nf_list_pages.hpp"
#include "korda77nf/nf_settings_pages.hpp"

#include <stdexcept>

template <>
korda77nf::nf_editable& kit::family77::host_of<korda77nf::nf_editable>(::device& dev)
{
    if (auto* d = dynamic_cast<korda77nf::nf_editable*>(&dev))
        return *d;
    throw std::logic_error("not a КОРДА-77.НФ valve controller");
}

namespace korda77nf {

const page_maker_table& nf_page_makers()
{
    static const page_maker_table makers = {
        {"params", make_page<nf_params_editor>},
        {"inputs", make_page<nf_inputs_editor>},
        {"outputs", make_page<nf_outputs_editor>},
        {"general", make_page<nf_general_editor>},
    };
    return makers;
}

} // namespace korda77nf
