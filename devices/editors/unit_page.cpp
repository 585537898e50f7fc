#include "editors/unit_page.hpp"

namespace ORDIK_MODULE_NS {

bool show_panel_or_view(const hl::element& panel, const hl::element& view, bool readonly)
{
    hl::element(panel).set_style_attribute("display", readonly ? L"none" : L"block");
    hl::element(view).set_style_attribute("display", readonly ? L"block" : L"none");
    return !readonly;
}

bool focus_field(const hl::element& e)
{
    if (!e)
        return false;
    hl::element field = e;
    field.set_state(hl::STATE_FOCUS);
    field.update(hl::REDRAW_NOW);
    field.scroll_to_view(true);
    return true;
}

} // namespace ORDIK_MODULE_NS
