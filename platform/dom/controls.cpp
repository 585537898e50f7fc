// Built-in behaviours by name: edits, numbers, buttons, check boxes, radios, lists, dropdowns,
// popup selectors, menus, links, sliders, time and masked edits, frame sets.

#include "platform/dom/control.hpp"
#include "platform/dom/controls/border_drag.hpp"
#include "platform/dom/controls/button.hpp"
#include "platform/dom/controls/check.hpp"
#include "platform/dom/controls/column_resizer.hpp"
#include "platform/dom/controls/dropdown.hpp"
#include "platform/dom/controls/edit.hpp"
#include "platform/dom/controls/frame_set.hpp"
#include "platform/dom/controls/hyperlink.hpp"
#include "platform/dom/controls/inert.hpp"
#include "platform/dom/controls/masked.hpp"
#include "platform/dom/controls/menu.hpp"
#include "platform/dom/controls/number.hpp"
#include "platform/dom/controls/popup_selector.hpp"
#include "platform/dom/controls/radio.hpp"
#include "platform/dom/controls/select.hpp"
#include "platform/dom/controls/slider.hpp"
#include "platform/dom/controls/time.hpp"

namespace htmlayout {

// Names are compared exactly, so "Edit" finds nothing where "edit" does. Each match makes a new
// object that the caller owns. Controls such as edit_control keep their caret and undo steps as
// members, so one object can serve only one element. The node is read for the list names alone;
// the other branches go by the name.
std::unique_ptr<control> make_control(const std::string& name, node& n)
{
    using namespace builtin;
    // The type passed here does more than label the control: CTL_PASSWORD makes edit_control keep
    // its text off the clipboard.
    if (name == "edit" || name == "password")
        return std::make_unique<edit_control>(false, name == "edit" ? CTL_EDIT : CTL_PASSWORD);
    // The true argument makes the field multi-line, so Enter inserts a line break and pasted line
    // breaks stay in.
    if (name == "textarea" || name == "plaintext")
        return std::make_unique<edit_control>(true, CTL_TEXTAREA);
    if (name == "number" || name == "integer" || name == "decimal")
        return std::make_unique<number_control>();
    if (name == "time")
        return std::make_unique<time_control>();
    if (name == "masked" || name == "masked-edit")
        return std::make_unique<masked_control>();
    if (name == "button")
        return std::make_unique<button_control>();
    // It acts like a button but refuses the focus; clicks still activate it.
    if (name == "clickable")
        return std::make_unique<button_control>(false);
    if (name == "check" || name == "checkbox")
        return std::make_unique<check_control>();
    if (name == "radio")
        return std::make_unique<radio_control>();
    if (name == "hyperlink")
        return std::make_unique<hyperlink_control>();
    if (name == "select" || name == "select-multiple" || name == "select-checkmarks" || name == "tree") {
        // The attribute is looked at once, when the control is made. A "select" with
        // multiple="checks" gets the same flag as "select-checkmarks", while any other value of
        // "multiple" passes false.
        const std::wstring* m = n.find_attribute("multiple");
        return std::make_unique<select_control>(name == "select-checkmarks" || (m && *m == L"checks"));
    }
    if (name == "dropdown" || name == "select-dropdown")
        return std::make_unique<dropdown_control>();
    if (name == "popup-selector")
        return std::make_unique<popup_selector_control>();
    if (name == "menu" || name == "popup-menu")
        return std::make_unique<menu_control>();
    if (name == "slider" || name == "hslider" || name == "vslider")
        return std::make_unique<slider_control>();
    if (name == "frame-set")
        return std::make_unique<frame_set_control>();
    if (name == "column-resizer")
        return std::make_unique<column_resizer_control>();
    if (name == "htmlarea")
        return std::make_unique<inert_control>(CTL_UNKNOWN);
    // An unknown name is a normal result, so the caller must check for null before using the
    // control.
    return nullptr;
}

} // namespace htmlayout
