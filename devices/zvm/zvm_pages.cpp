#include "zvm/zvm_pages.hpp"
#include "zvm/kit_names.hpp"

#include "common/device.hpp"
#include "zvm/zvm_list_pages.hpp"
#include "zvm/zvm_outputs_page.hpp"
#include "zvm/zvm_settings_pages.hpp"
#include "platform/sys/utf8.hpp"
#include "widgets/number_field.hpp"

#include <memory>
#include <stdexcept>

template <>
zvm::zvm_editable& kit::family77::host_of<zvm::zvm_editable>(::device& dev)
{
    if (auto* d = dynamic_cast<zvm::zvm_editable*>(&dev))
        return *d;
    throw std::logic_error("not a ЗВМ-12/24 signalling unit");
}

namespace zvm {

namespace {

// The firmware field with the unit's one version.
std::unique_ptr<editor> make_params_page(::device& dev, htmlayout::element const& root)
{
    if (htmlayout::element version = root.find_first("[name='firmware']")) {
        version.find_first("popup").set_html("<option value=\"0\" selected>" + platform::sys::wide_to_utf8(firmware)
                                             + "</option>");
        set_control_value(version, htmlayout::value(0));
    }
    return std::make_unique<zvm_params_editor>(dev, root);
}

} // namespace

const page_maker_table& zvm_page_makers()
{
    static const page_maker_table makers = {
        {"params", make_params_page},
        {"inputs", make_page<zvm_inputs_editor>},
        {"outputs", make_zvm_outputs_page},
        {"net_params", make_page<zvm_net_params_editor>},
        {"extern_chans", make_page<zvm_ext_chans_editor>},
        {"general", make_page<zvm_general_editor>},
    };
    return makers;
}

} // namespace zvm
