#pragma once
// The MDI frame: a document with the menu bar, the toolbar, the area of the MDI children and
// the status bar. Elements with a command attribute (menu items, toolbar buttons) send
// WM_COMMAND with that id to the frame when clicked; keys of the accelerator table do the same
// in the frame and in its children. Commands the frame does not handle go to the active child.
// The update-UI states (enabled, checked, text) are pushed to every element of a command.

#include "platform/sys/module.hpp"
#include "platform/win/accelerators.hpp"
#include "platform/win/ui.hpp"
#include "platform/win/window.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::win {

inline constexpr int mdi_client_id = 0xE900;
inline constexpr int first_mdi_child_id = 0xFF00;
inline constexpr int status_bar_id = 59393;
// Notification of a drop-down toolbar button, sent with WM_NOTIFY: wparam is the command id.
inline constexpr unsigned TBN_DROPDOWN = static_cast<unsigned>(-710);
// Bands of the rebar: the menu bar, then the toolbar, numbered in creation order.
inline constexpr unsigned first_band_id = 60160;

// A band of the rebar: its id, whether it starts a new row, its width (0: as wide as its content).
struct rebar_band {
    unsigned id = 0;
    bool new_row = false;
    int width = 0;
    bool operator==(const rebar_band&) const = default;
};

class frame_window;

// What tells a window apart from others that show the same text: the file it holds, its kind and
// its number.
struct window_name {
    std::wstring text;
    std::wstring file;
    std::wstring kind;
    unsigned number = 0;
};

// The texts made distinct: a text shared with another gets " - " and its file name where the files
// differ, then its kind in brackets where the kinds differ, then its number in brackets.
std::vector<std::wstring> distinct_names(const std::vector<window_name>& names);

// A document window inside the frame, with a document of its own.
class mdi_child : public window {
public:
    mdi_child();
    ~mdi_child() override;
    // Created maximised when the active child is maximised, and made active.
    void create_child(frame_window& frame, const std::wstring& title);
    frame_window* frame() const { return frame_; }
    // The window's number among the frame's children, counted from 1 in the order they were made.
    unsigned number() const { return number_; }
    // How the window list names the window beside the others: its text, with its kind.
    window_name list_name() const { return do_list_name(); }
    // What its title bar shows: its text, or as the window list tells it apart from the others.
    std::wstring shown_title() const { return shown_title_.empty() ? text() : shown_title_; }
    // Keys typed in the document of a window inside this one reach the frame's accelerators too.
    void take_keys_of(window& inner);

protected:
    std::intptr_t do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) override;
    virtual window_name do_list_name() const { return {text(), {}, {}, number_}; }

private:
    friend class frame_window;
    class keys;
    void show_title(const std::wstring& title);
    frame_window* frame_ = nullptr;
    unsigned number_ = 0;
    std::wstring shown_title_;
    std::vector<std::unique_ptr<keys>> keys_;
};

class frame_window : public window {
public:
    frame_window();
    ~frame_window() override;

    void create_frame(const std::wstring& title);

    // Menu bar from a MENU resource (HTML: a <menu> of <li> items; items with command ids, popups as
    // nested <menu>); false when it is missing.
    bool set_menu(platform::sys::module_handle module, unsigned id);
    void set_menu_html(std::string_view html);
    htmlayout::element menu_bar();
    // Toolbar from a TOOLBAR resource (HTML: buttons with command ids; a dropdown attribute makes a
    // drop-down button that sends TBN_DROPDOWN).
    bool set_toolbar(platform::sys::module_handle module, unsigned id);
    void set_toolbar_html(std::string_view html);
    htmlayout::element toolbar();
    void set_accelerators(accel_table table) { accel_ = std::move(table); }
    const accel_table& accelerators() const { return accel_; }
    // A key of the frame or a child: true when an accelerator took it (a disabled command's too).
    bool translate_accelerator(unsigned vk, unsigned modifiers);
    // A key pressed in the frame or a child, before its page acts on it: true when it was taken.
    // The frame's filter sees it as WM_KEYDOWN to that window with the key in wparam and the
    // modifier state (htmlayout::CONTROL_KEY_PRESSED ...) in lparam.
    bool pre_translate_key(HWND w, unsigned vk, unsigned modifiers)
    {
        return do_pre_translate({w, WM_KEYDOWN, vk, static_cast<std::intptr_t>(modifiers), {}});
    }

    // The bands of the rebar in index order, with the widths they are shown with.
    std::vector<rebar_band> bands();
    // Moves the band at index FROM to index TO (nothing when either is out of range).
    void move_band(unsigned from, unsigned to);
    // Gives the band at INDEX the id, new-row style and width.
    void set_band(unsigned index, const rebar_band& band);

    // Status bar: pane 0 is the default pane.
    void set_status_panes(unsigned count);
    void set_pane_text(unsigned pane, const std::wstring& text);
    std::wstring pane_text(unsigned pane);
    void set_simple_status(bool simple);
    bool simple_status();

    // Update-UI.
    void ui_enable(unsigned id, bool on);
    void ui_set_check(unsigned id, bool on);
    void ui_set_text(unsigned id, const std::wstring& text);
    bool ui_enabled(unsigned id) const;
    bool ui_checked(unsigned id) const;
    // Pushes the states to the menu items and toolbar buttons.
    void update_ui();

    // Shows a popup menu, no item highlighted, below an element (a toolbar button) or at the
    // frame's top left; it takes the keys of menus while it is open.
    void track_popup_menu(htmlayout::element menu, htmlayout::element anchor = {});

    // MDI.
    std::vector<HWND> mdi_children() const;
    HWND mdi_active() const;
    void mdi_activate(HWND child);
    void mdi_maximize(HWND child);
    void mdi_restore(HWND child);
    void mdi_cascade();
    void mdi_tile(bool horizontal);
    // The area of the children in frame coordinates.
    rect mdi_client_rect() const;

protected:
    std::intptr_t do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) override;
    std::wstring do_get_text() const override;
    // The frame's message filter; by default the accelerators.
    virtual bool do_pre_translate(const message& m)
    {
        return translate_accelerator(static_cast<unsigned>(m.wparam), static_cast<unsigned>(m.lparam));
    }

private:
    friend class mdi_child;
    class events;
    struct ui_state {
        bool enabled = true, checked = false;
        std::optional<std::wstring> text;
    };
    void child_created(mdi_child& c);
    // Alt with the mnemonic of an item of the menu bar, pressed in the frame or a child: opens its menu.
    bool menu_key(unsigned vk, unsigned modifiers);
    void child_destroyed(mdi_child& c);
    void command(unsigned id);
    // The window menu (the one holding "cascade") lists the children, the active one checked.
    void update_window_menu();

    std::unique_ptr<events> events_;
    std::unique_ptr<htmlayout::host> resources_; // pictures of the toolbar
    accel_table accel_;
    std::map<unsigned, ui_state> states_;
    std::vector<mdi_child*> z_order_; // most recently active last
    std::wstring window_menu_;        // what the window menu lists now
    unsigned children_made_ = 0;
};

} // namespace platform::win
