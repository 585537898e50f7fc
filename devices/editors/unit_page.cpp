/*
 * Switches a page between editing and its read-only report, and brings the field of a validation
 * cause to the user.
 */
#include "editors/unit_page.hpp"

namespace kit {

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

bool focus_field_of(int cause, std::initializer_list<hl::element> fields)
{
    // Causes count from 0: with two fields, cause 2 gives false. A null field in the list gives
    // false too.
    if (cause < 0 || std::size_t(cause) >= fields.size())
        return false;
    return focus_field(*(fields.begin() + cause));
}

} // namespace kit
