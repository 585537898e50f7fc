#pragma once
// Stock behaviours of the kit that modules register under their names: tabs, grid,
// sortable grid, access keys.

#include "platform/dom/event_handler.hpp"

namespace htmlayout {

// "tabs": `.strip` holds headers with a `panel` attribute; the panels are children named by it.
// A header chosen by the mouse (which gives the tab set the focus), by Ctrl+Tab and Ctrl+Shift+Tab
// inside the tab set, or by ACTIVATE_CHILD becomes `selected` and current, its panel
// expanded; ELEMENT_COLLAPSED is posted to the old header and ELEMENT_EXPANDED to the new one.
// Leaving a panel that carries "locked" first sends it FIRST_APPLICATION_EVENT_CODE; handled keeps it.
class tabs : public behavior {
public:
    tabs() : behavior(HANDLE_MOUSE | HANDLE_KEY | HANDLE_FOCUS | HANDLE_BEHAVIOR_EVENT | HANDLE_METHOD_CALL, "tabs") {}

    // Selects a header of the tabs element he; false when it cannot be selected.
    static bool select_tab(element he, element header);

protected:
    void attached(element he) override;
    bool handle_mouse(element he, mouse_params& p) override;
    bool handle_key(element he, key_params& p) override;
    bool handle_event(element he, behavior_event_params& p) override;
};

// "grid": rows of a table are chosen by the mouse and the arrow keys (current row, TABLE_ROW_CLICK).
class grid : public behavior {
public:
    grid() : behavior(HANDLE_MOUSE | HANDLE_KEY | HANDLE_FOCUS, "grid") {}
    explicit grid(const char* name) : behavior(HANDLE_MOUSE | HANDLE_KEY | HANDLE_FOCUS, name) {}

protected:
    bool handle_mouse(element he, mouse_params& p) override;
    bool handle_key(element he, key_params& p) override;
    void set_current_row(element table, element row, bool by_mouse);
};

// "sortable-grid": a grid whose header clicks are reported (TABLE_HEADER_CLICK).
class sortable_grid : public grid {
public:
    sortable_grid() : grid("sortable-grid") {}

protected:
    bool handle_mouse(element he, mouse_params& p) override;
};

// "accesskeys": Alt with a letter clicks the element whose accesskey is that letter.
class accesskeys : public behavior {
public:
    accesskeys() : behavior(HANDLE_KEY, "accesskeys") {}

protected:
    bool handle_key(element he, key_params& p) override;
};

} // namespace htmlayout
