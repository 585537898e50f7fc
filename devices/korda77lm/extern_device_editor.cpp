/*
 * Carries the external devices between the configuration and the page's fields. A click or a
 * selection only has the fields update their states; nothing is stored here.
 */
#include "korda77lm/extern_device_editor.hpp"
#include "korda77lm/kit_names.hpp"

namespace korda77lm {

extern_device_editor::extern_device_editor(::device& dev, hl::element const& root,
                                           extern_device_page_profile const& profile)
    : unit_settings_editor(root), dev_(dev), profile_(profile), fields_(panel_)
{
    set_readonly(false);
    for (hl::element e : fields_.listened())
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
}

extern_device_editor::~extern_device_editor()
{
    // The elements hold a pointer to this editor, so the same set that was attached is released.
    for (hl::element e : fields_.listened())
        e.detach_event_handler(this);
}

extern_devices extern_device_editor::read() const
{
    // Whatever the fields do not write keeps its stored value.
    extern_devices d = stored();
    fields_.read(d);
    return d;
}

void extern_device_editor::show(extern_devices const& d)
{
    fields_.show(d);
}

bool extern_device_editor::on_event(hl::element, hl::element, unsigned cmd, std::uintptr_t)
{
    if (cmd != hl::BUTTON_CLICK && cmd != hl::SELECT_SELECTION_CHANGED)
        return false;
    fields_.update_states();
    return true;
}

} // namespace korda77lm
