/*
 * Builds a dialog window from an HTML template and turns what happens in its document into
 * WM_COMMAND messages. Creation loads the page, sizes and places the window, makes a control for
 * each element with a ctl attribute, and then sends WM_INITDIALOG. From there, page events are
 * posted rather than sent, so the dialog handles them after the page's handler has returned. A
 * modal run continues until end_dialog() sets the shared flag and result code, and then destroys
 * the window.
 */
#include "platform/win/dialog.hpp"

#include "platform/dom/event_handler.hpp"
#include "platform/sys/resources.hpp"
#include "platform/sys/utf8.hpp"
#include "platform/win/control.hpp"
#include "platform/win/module_resources.hpp"
#include "platform/win/ui.hpp"

#include <algorithm>
#include <cctype>
#include <typeinfo>

namespace platform::win {

using elem = htmlayout::element;

// Control events of the document turned into WM_COMMAND for the dialog.
class dialog_window::events : public htmlayout::event_handler {
public:
    explicit events(dialog_window& d) : dlg_(d) {}

protected:
    bool on_event(elem, elem target, unsigned cmd, std::uintptr_t) override
    {
        // An event travels down to its target and back up; skipping the way down keeps one click
        // from giving two commands.
        if (cmd & htmlayout::SINKING)
            return false;
        // The HANDLED flag is masked off, so an event that another handler has already marked
        // still becomes a command.
        switch (cmd & ~htmlayout::HANDLED) {
        case htmlayout::BUTTON_CLICK:
        case htmlayout::HYPERLINK_CLICK: dlg_.command(target, BN_CLICKED); break;
        case htmlayout::EDIT_VALUE_CHANGED: dlg_.command(target, EN_CHANGE); break;
        case htmlayout::SELECT_SELECTION_CHANGED: dlg_.command(target, CBN_SELCHANGE); break;
        default: break;
        }
        return false;
    }
    bool on_key(elem, elem target, unsigned cmd, unsigned code, unsigned) override
    {
        if (cmd != htmlayout::KEY_DOWN)
            return false;
        if (code == htmlayout::VK_ESCAPE) {
            post_message(&dlg_, WM_COMMAND, make_wparam(IDCANCEL, BN_CLICKED),
                         reinterpret_cast<std::intptr_t>(dlg_.item(IDCANCEL)));
            return true;
        }
        if (code == htmlayout::VK_RETURN) {
            // Enter on a button is left to that button, and in a text area it belongs to the text;
            // neither chooses the default button.
            const unsigned type = target.get_ctl_type();
            if (type == htmlayout::CTL_BUTTON || type == htmlayout::CTL_TEXTAREA)
                return false;
            elem def = dlg_.element().find_first("[default]");
            int id = def ? def.get_attribute_int("ctl", IDOK) : IDOK;
            HWND item = dlg_.item(id);
            // A disabled default button swallows Enter. When no control has the id, the command is
            // still posted, with a null control.
            if (item && !item->enabled())
                return true;
            post_message(&dlg_, WM_COMMAND, make_wparam(static_cast<unsigned>(id), BN_CLICKED),
                         reinterpret_cast<std::intptr_t>(item));
            return true;
        }
        return false;
    }

private:
    dialog_window& dlg_;
};

dialog_window::dialog_window() = default;

dialog_window::~dialog_window()
{
    // Destroyed here, while events_ and resources_ still exist and this class's overrides can
    // still be reached.
    destroy();
}

bool dialog_window::create(HWND parent, platform::sys::module_handle module, unsigned id)
{
    auto bytes = platform::sys::find_resource(module, "DIALOG", std::to_string(id));
    if (bytes.empty())
        return false;
    return create_from_html(parent, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                            module);
}

bool dialog_window::create_from_html(HWND parent, std::string_view html, platform::sys::module_handle module)
{
    if (is_created())
        return false;
    // Both are reset so that the same object can be created again after an earlier run. Until
    // end_dialog() gives another code, the result is IDCANCEL.
    ended_ = false;
    code_ = IDCANCEL;
    window::create(nullptr);
    // A dialog is a top-level window owned by its parent's top-level window.
    if (is_window(parent))
        set_owner(parent->top_level());
    htmlayout::view* v = document();
    // Set as host before the page loads, so that the page's resources can be looked up in the
    // module during loading. The member keeps the host alive for as long as the view uses it.
    resources_ = std::make_unique<module_resources>(module);
    v->set_host(resources_.get());
    if (!v->load_html(html)) {
        destroy();
        return false;
    }
    elem root = v->root();
    if (elem title = root.find_first("title"))
        set_text(title.text());
    elem body = root.find_first("body");
    const int du_x = body.get_attribute_int("width", 200), du_y = body.get_attribute_int("height", 100);
    // Dialog units become pixels by fixed ratios in whole numbers: 200 by 100 units give 300 by
    // 162, the half pixel being dropped.
    const int w = du_x * 3 / 2, h = du_y * 13 / 8;
    rect r{0, 0, w, h};
    if (HWND o = owner(); is_window(o)) {
        const rect p = o->window_rect();
        // Centred over the owner: a 300 wide dialog over an owner 800 wide starts 250 to the right
        // of the owner's left edge. A dialog without an owner stays at 0, 0.
        r = {p.left + (p.width() - w) / 2, p.top + (p.height() - h) / 2, 0, 0};
        r.right = r.left + w;
        r.bottom = r.top + h;
    }
    move(r);
    bool common = false;
    for (elem e : root.find_all("[ctl]")) {
        // A link is a command button of the dialog; it opens nothing itself.
        if (e.get_element_type() == "a" && !e.has_attribute("href")) {
            e.set_attribute("href", L"#");
            e.update(htmlayout::RESET_STYLE_THIS);
        }
        auto c = make_control_window(e);
        const control_window& made = *c;
        // typeid on a reference gives the class the object really has, so one control of a derived
        // class is enough to bring in the shared styles.
        common = common || typeid(made) != typeid(control_window);
        c->create_control(this, e.get_attribute_int("ctl"), e);
        adopt(std::move(c));
    }
    // A page that already carries the style block, as a page built with these rules may, does not
    // get it twice.
    if (common && !root.find_first("style.common-controls")) {
        elem css = elem::create("style");
        body.insert(css, 0);
        css.set_attribute("class", L"common-controls");
        css.set_text(platform::sys::utf8_to_wide(common_controls_css));
    }
    events_ = std::make_unique<events>(*this);
    root.attach_event_handler(events_.get(), htmlayout::HANDLE_BEHAVIOR_EVENT | htmlayout::HANDLE_KEY);
    // A nonzero answer asks for the default focus. An override that sets the focus itself returns
    // 0 so that its choice stays.
    if (send(WM_INITDIALOG, 0, 0))
        default_focus();
    return true;
}

void dialog_window::default_focus()
{
    for (HWND c : children()) {
        elem e = c->element();
        const unsigned type = e.get_ctl_type();
        // Plain text and hyperlinks are passed over; the first enabled and visible control of
        // another type, in child order, gets the focus.
        if (c->enabled() && c->visible() && type != htmlayout::CTL_NO && type != htmlayout::CTL_UNKNOWN
            && type != htmlayout::CTL_HYPERLINK) {
            ui::get().set_focus(c);
            return;
        }
    }
}

int dialog_window::do_modal(HWND parent, platform::sys::module_handle module, unsigned id)
{
    if (!create(parent, module, id))
        return -1;
    return run_modal();
}

int dialog_window::run_modal()
{
    if (!is_created())
        return -1;
    show(SW_SHOW);
    HWND before = ui::get().active_window();
    ui::get().run_modal(*this, ended_);
    // The result code is a member of this object, so it can still be returned after the window is
    // gone.
    destroy();
    if (is_window(before))
        ui::get().activate(before);
    return code_;
}

void dialog_window::end_dialog(int code)
{
    // Only records the result. run_modal() destroys the window once its loop has ended; a modeless
    // dialog stays until its owner destroys it.
    code_ = code;
    ended_ = true;
}

void dialog_window::command(elem source, unsigned code)
{
    // The event may come from an element inside the control, such as a span in a button, so the
    // search climbs to the element that carries the id.
    elem ctl = source.select_parent("[ctl]");
    if (!ctl)
        return;
    const int id = ctl.get_attribute_int("ctl");
    HWND item = this->item(id);
    if (!item || !item->enabled())
        return;
    post_message(this, WM_COMMAND, make_wparam(static_cast<unsigned>(id), code), reinterpret_cast<std::intptr_t>(item));
}

void dialog_window::make_resizable()
{
    elem body = element().find_first("body");
    if (!body || body.find_first("div.size-grip"))
        return;
    body.set_attribute("resizable", L"");
    elem grip = elem::create("div");
    body.append(grip);
    grip.set_attribute("class", L"size-grip");
    // A window that is already maximized gets no WM_SIZE for it later, so the grip starts hidden;
    // do_message() shows it on restore.
    if (get_placement().show_cmd == SW_SHOWMAXIMIZED)
        grip.set_attribute("hidden", L"");
    set_min_size(window_rect().width(), window_rect().height());
}

void dialog_window::set_anchor(int control_id, unsigned flags)
{
    HWND c = item(control_id);
    if (!c)
        return;
    std::wstring a;
    // The names are joined by single spaces in this fixed order: DLSZ_MOVE_X with DLSZ_SIZE_Y
    // gives "move-x size-y". Flags of 0 give an empty string, and the attribute is then cleared
    // with a null value.
    for (auto [bit, name] : {std::pair{DLSZ_MOVE_X, L"move-x"}, std::pair{DLSZ_MOVE_Y, L"move-y"},
                             std::pair{DLSZ_SIZE_X, L"size-x"}, std::pair{DLSZ_SIZE_Y, L"size-y"}})
        if (flags & bit)
            a += (a.empty() ? L"" : L" ") + std::wstring(name);
    c->element().set_attribute("anchor", a.empty() ? nullptr : a.c_str());
}

bool dialog_window::grip_visible()
{
    elem grip = element().find_first("div.size-grip");
    return grip && !grip.has_attribute("hidden");
}

std::intptr_t dialog_window::do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam)
{
    // Minimizing is left out, so the grip keeps its state through it. The message still goes on to
    // the base class below.
    if (msg == WM_SIZE && (wparam == SIZE_MAXIMIZED || wparam == SIZE_RESTORED))
        if (elem grip = element().find_first("div.size-grip"))
            grip.set_attribute("hidden", wparam == SIZE_MAXIMIZED ? L"" : nullptr);
    if (msg == WM_CLOSE) {
        // Closing takes the same path as the Cancel button, so the dialog's own WM_COMMAND
        // handling decides what happens. Returning here keeps the base class from acting on
        // WM_CLOSE as well.
        send(WM_COMMAND, make_wparam(IDCANCEL, BN_CLICKED), 0);
        return 0;
    }
    if (msg == WM_INITDIALOG)
        return 1;
    return window::do_message(msg, wparam, lparam);
}

} // namespace platform::win
