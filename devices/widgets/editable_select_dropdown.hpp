/*
 * Pairs a behaviour, which the registry finds by name, with the handler it creates for each
 * element. Both name the same event groups, so keep the two lists in step.
 */
#pragma once
// "editable-select-dropdown": registered for pages that name it; it leaves every event to the engine.

#include "platform/dom/event_handler.hpp"

namespace kit {

namespace hl = ::htmlayout;

class editable_select_dropdown : public hl::event_handler {
public:
    editable_select_dropdown()
        : event_handler(hl::HANDLE_MOUSE | hl::HANDLE_KEY | hl::HANDLE_FOCUS | hl::HANDLE_SCROLL
                        | hl::HANDLE_BEHAVIOR_EVENT)
    {}

protected:
    // The handler owns itself: it must come from new, and nothing may touch it after this call.
    void detached(hl::element) override { delete this; }
    bool handle_key(hl::element, hl::key_params&) override { return false; }
};

class editable_select_dropdown_t : public hl::behavior {
public:
    editable_select_dropdown_t()
        : behavior(hl::HANDLE_MOUSE | hl::HANDLE_KEY | hl::HANDLE_FOCUS | hl::HANDLE_SCROLL | hl::HANDLE_BEHAVIOR_EVENT,
                   "editable-select-dropdown")
    {}

protected:
    hl::event_handler* do_create(hl::element) override { return new editable_select_dropdown; }
};

} // namespace kit
