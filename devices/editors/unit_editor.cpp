/*
 * Ties the "enabled" check box of a detail panel to the other fields and to the entry in the
 * navigation list. A click on the box comes in through on_event() and runs the same set_enabled()
 * that the page calls itself. Showing a unit leaves the box alone, so the page sets it separately.
 */
#include "editors/unit_editor.hpp"

#include "widgets/number_field.hpp"

namespace kit {

// Each search starts from an element found before it, so the members must stay declared in this
// order.
unit_editor::unit_editor(const hl::element& root, const wchar_t* enabled_title)
    : event_handler(hl::HANDLE_BEHAVIOR_EVENT),
      nav_(root.find_first(".nav")),
      panel_(root.find_first(".editor")),
      block_(panel_.find_first("[name='unit']")),
      caption_(block_.find_first(".caption")),
      enabled_(block_.find_first("[name='enabled']"))
{
    if (enabled_title)
        enabled_.set_attribute("title", enabled_title);
    enabled_.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
}

unit_editor::~unit_editor()
{
    enabled_.detach_event_handler(this);
}

void unit_editor::set_unit(const unit* u)
{
    // Not owned: the unit has to outlive its stay here.
    unit_ = u;
    panel_.set_style_attribute("display", u ? L"block" : L"none");
    if (u)
        caption_.set_value(hl::value(u->name()));
}

bool unit_editor::is_enabled() const
{
    return unit_ && control_value(enabled_).get(0) != 0;
}

void unit_editor::set_enabled(bool enabled, bool mark)
{
    enabled_.set_value(hl::value(enabled));
    for (unsigned i = 0, n = panel_.children_count(); i < n; ++i) {
        hl::element c = panel_.child(i);
        // The block holds the box itself; disabled with the rest, it could not be switched on
        // again.
        if (c == block_)
            continue;
        if (enabled)
            c.set_state(0, hl::STATE_DISABLED);
        else
            c.set_state(hl::STATE_DISABLED);
    }
    // The type field sits in the skipped block and opens only if its own "enabled" attribute is
    // nonzero.
    if (hl::element type = block_.find_first("[name='type']")) {
        if (enabled && type.get_attribute_value("enabled").get(0) != 0)
            type.set_state(0, hl::STATE_DISABLED);
        else
            type.set_state(hl::STATE_DISABLED);
    }
    if (!mark)
        return;
    hl::element option = nav_.find_first("option:current");
    if (!option)
        return;
    option.set_attribute("active", enabled ? L"" : nullptr);
    hl::element group = option.parent();
    // Runs after the entry's own mark is set, since the search for active entries must see the new
    // state.
    if (group && !(group == nav_) && group.get_element_type() == "option" && group.children_count() > 0)
        group.child(0).set_attribute("active", group.find_first("option[active]") ? L"" : nullptr);
}

void unit_editor::set_locked(bool locked)
{
    if (locked)
        enabled_.set_state(hl::STATE_DISABLED);
    else
        enabled_.set_state(0, hl::STATE_DISABLED);
}

bool unit_editor::on_event(hl::element, hl::element target, unsigned cmd, std::uintptr_t)
{
    if (cmd == hl::BUTTON_CLICK && target == enabled_)
        set_enabled(is_enabled());
    return false;
}

} // namespace kit
