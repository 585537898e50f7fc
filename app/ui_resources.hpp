#pragma once
// Menu, accelerator and toolbar templates of the program's resources, named by their id:
// res/menu (HTML menus of the window system), res/accel ("<keys><TAB><id>" lines), res/toolbar
// (the window system's HTML: buttons with command ids, span.separator between groups).

#include <string>
#include <vector>

struct menu_item {
    enum kind_t { item, separator, popup };
    kind_t kind = item;
    unsigned id = 0;
    std::wstring text;
    bool disabled = false;
    std::vector<menu_item> children; // of a popup
};

// The menu bar's popups; std::runtime_error when the menu is missing.
std::vector<menu_item> load_menu(unsigned id);

struct accelerator {
    std::wstring keys; // "Ctrl+N", "Shift+F6", "F8"
    unsigned id = 0;
};
std::vector<accelerator> load_accelerators(unsigned id);

struct toolbar_template {
    unsigned width = 0, height = 0; // image size
    std::vector<unsigned> buttons;  // command ids in order, 0 for a separator
};
toolbar_template load_toolbar(unsigned id);

// Every command id of a menu, depth first.
std::vector<unsigned> menu_ids(const std::vector<menu_item>& menu);
