#pragma once
// Dialogs made from templates: an HTML resource of type DIALOG named by the dialog's id. Its
// elements that carry a control id (attribute ctl) become controls; <title> is the caption;
// the body's width and height are the size in dialog units. Button clicks, edits and selection
// changes reach the dialog as WM_COMMAND with the control id and a notification code; Enter
// chooses the default button (attribute default, else OK) and Escape or closing gives IDCANCEL.

#include "platform/sys/module.hpp"
#include "platform/win/window.hpp"

#include <memory>
#include <string_view>

namespace platform::win {

class dialog_window : public window {
public:
    dialog_window();
    ~dialog_window() override;

    // Modeless: created, WM_INITDIALOG sent, not shown; false when the template is missing.
    bool create(HWND parent, platform::sys::module_handle module, unsigned id);
    bool create_from_html(HWND parent, std::string_view html, platform::sys::module_handle module = nullptr);
    // Modal: returns the code given to end_dialog, -1 when the template is missing.
    int do_modal(HWND parent, platform::sys::module_handle module, unsigned id);
    // Shows a created dialog and runs its modal loop; the window is destroyed when it ends.
    int run_modal();
    void end_dialog(int code);
    bool ended() const { return ended_; }

    // Resizing: a size grip, the present size as the smallest, and controls that follow the size
    // by their DLSZ flags (given to the page as the attribute anchor="move-x move-y size-x size-y").
    void make_resizable();
    void set_anchor(int control_id, unsigned dlsz_flags);
    bool grip_visible();

protected:
    std::intptr_t do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) override;

private:
    class events;
    void command(htmlayout::element source, unsigned code);
    void default_focus();

    std::unique_ptr<events> events_;
    std::unique_ptr<htmlayout::host> resources_;
    bool ended_ = false;
    int code_ = IDCANCEL;
};

} // namespace platform::win
