/*
 * Turns window messages into calls on the one document the window holds, and answers that
 * document's questions with dialogs. The window is created before its document, and WM_DESTROY
 * releases the document before the base class finishes and the owner is told. While a command or a
 * port arrival is being handled, busy_ is above zero, and closing, other commands and further port
 * notices are turned away. The file-wide active_doc follows WM_ACTIVATE.
 */
#include "app/mdi_frame.hpp"

#include "app/commands.hpp"
#include "app/document_file.hpp"
#include "app/editions.hpp"
#include "app/message_text.hpp"
#include "app/page_frame.hpp"
#include "app/window_dialogs.hpp"

#include "common/error_display.hpp"
#include "common/progress_dlg.hpp"
#include "common/resource.hpp"
#include "common/window_utility.hpp"

#include "platform/sys/utf8.hpp"
#include "platform/win/message_box.hpp"
#include "platform/win/print.hpp"
#include "platform/win/ui.hpp"

namespace win = platform::win;

namespace {

// Not an owner: it is cleared on deactivation, on WM_DESTROY and in the destructor, so it does not
// outlive the window it points to.
mdi_frame* active_doc = nullptr;

// Posted by replace_document to its own window; unlike WM_CLOSE, its handler destroys the window
// without asking about unsaved changes.
constexpr unsigned WM_REPLACED = win::WM_APP + 2;

// Counts a running command of a document for its lifetime.
class busy_guard {
public:
    // A count instead of a flag lets guards nest, and the destructor lowers it even when the
    // command throws.
    explicit busy_guard(int& n) : n_(n) { ++n_; }
    ~busy_guard() { --n_; }
    busy_guard(const busy_guard&) = delete;
    busy_guard& operator=(const busy_guard&) = delete;

private:
    int& n_;
};

} // namespace

mdi_frame* active_document()
{
    return active_doc;
}

mdi_frame::mdi_frame(document_owner& owner) : owner_(owner)
{}

mdi_frame::~mdi_frame()
{
    if (active_doc == this)
        active_doc = nullptr;
    destroy();
}

void mdi_frame::create(std::unique_ptr<device> dev)
{
    // The window must exist first, because the document's constructor receives this object as its
    // user interface and may ask for the parent handle. The name is read here since dev is moved
    // away below.
    create_child(owner_.frame(), dev ? dev->name() : std::wstring());
    try {
        doc_ = std::make_unique<::document>(std::move(dev), *this);
    } catch (...) {
        destroy();
        throw;
    }
    show_page();
}

// The editor's page fills the window; a device without pages shows its name.
void mdi_frame::show_page()
{
    // Inside this class document() is the inherited page accessor, which is why the
    // configuration's class is written ::document.
    if (!document())
        return;
    htmlayout::element body = document()->root().find_first("body");
    if (!body)
        return;
    body.set_attribute("class", L"document");
    if (!doc_->ed().hwnd())
        body.set_html("<h1 class=\"device-name\">" + html_text(doc_->dev().name()) + "</h1>");
}

void mdi_frame::update_ui()
{
    if (!doc_)
        return;
    doc_->update_modified();
    for (const auto& [id, s] : doc_->command_states(&owner_.clipboard())) {
        // During a running command everything shows as disabled, matching command(), which would
        // ignore it.
        owner_.frame().ui_enable(id, s.enabled && !busy());
        owner_.frame().ui_set_check(id, s.checked);
    }
    owner_.frame().set_pane_text(1, doc_->address_pane());
    owner_.frame().set_pane_text(2, doc_->port_pane());
}

void mdi_frame::command(unsigned id)
{
    // A command arriving while another runs is dropped, not queued.
    if (!doc_ || busy())
        return;
    busy_guard guard(busy_);
    ::document& d = *doc_;
    switch (id) {
    case cmd::load:
    case cmd::extract:
    case cmd::verify: d.on_exchange(id); break;
    case cmd::params: d.on_params(); break;
    case cmd::passwords: d.on_passwords(); break;
    case cmd::time: d.on_time(); break;
    case cmd::flash_image: d.on_flash_image(); break;
    case cmd::export_html: d.on_export(); break;
    case cmd::check: d.on_check(); break;
    case cmd::view_mode: d.on_view_mode(); break;
    case cmd::import: d.on_import(); break;
    case cmd::add_item: d.on_add_item(); break;
    case cmd::remove_item: d.on_remove_item(); break;
    case cmd::toggle_plugin_read: d.on_toggle_plugin_read(); break;
    case cmd::metrology: d.on_metrology(); break;
    case cmd::file_save:
    case cmd::file_save_as: d.on_save(id == cmd::file_save_as); break;
    case cmd::file_print: d.on_print(); break;
    case cmd::edit_copy:
        // An empty copy result leaves the earlier clipboard content in place.
        if (auto u = d.copy())
            owner_.clipboard() = std::move(u);
        break;
    case cmd::edit_paste: d.paste(&owner_.clipboard()); break;
    default: break;
    }
}

std::intptr_t mdi_frame::do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam)
{
    switch (msg) {
    case win::WM_CLOSE:
        // busy() is tested first, so no save question appears in the middle of a command. A result
        // of 1 means the window stays open, 0 that it was destroyed.
        if (busy() || (doc_ && !doc_->ask_save()))
            return 1;
        destroy();
        return 0;
    case win::WM_DESTROY: {
        if (active_doc == this)
            active_doc = nullptr;
        // The editor, then the device, while their module is loaded.
        doc_.reset();
        const std::intptr_t r = mdi_child::do_message(msg, wparam, lparam);
        // The owner is told last because it frees this object; the result is already in r, so no
        // member is needed afterwards.
        owner_.document_destroyed(*this);
        return r;
    }
    case win::WM_ACTIVATE:
        if (wparam) {
            active_doc = this;
            // A unit copied in one window is therefore gone once another document window is
            // activated.
            owner_.clipboard().reset();
        } else if (active_doc == this) {
            // Only its own entry is cleared: if window B is activated before A hears of its
            // deactivation, active_doc stays B.
            active_doc = nullptr;
        }
        break;
    // Gives a sender that knows only the window the address of its mdi_frame.
    case win::WM_USER: return reinterpret_cast<std::intptr_t>(this);
    case WM_REPLACED: destroy(); return 0;
    case win::WM_COMMAND: command(win::loword(wparam)); return 0;
    case WM_DEVICECHANGE:
        // lparam must point to the program's own device_broadcast. Removals are ignored, and an
        // arrival during a command is lost.
        if (doc_ && !busy() && wparam == DBT_DEVICEARRIVAL && lparam) {
            const auto* b = reinterpret_cast<const device_broadcast*>(lparam);
            if (b->device_type == DBT_DEVTYP_PORT) {
                busy_guard guard(busy_);
                doc_->on_port_arrival(b->name);
            }
        }
        return 0;
    default: break;
    }
    return mdi_child::do_message(msg, wparam, lparam);
}

void* mdi_frame::editor_parent()
{
    return hwnd();
}

void mdi_frame::set_title(const std::wstring& title)
{
    set_wnd_text(this, title);
}

bool mdi_frame::confirm(const std::wstring& text, const std::wstring& caption)
{
    // The :: is needed: without it the member would hide the free function and call itself.
    return ::confirm(this, text, caption);
}

document_ui::answer mdi_frame::ask_save(const std::wstring& text)
{
    // The user left the program's page, which asked before it let changes go.
    if (owner_.unattended())
        return answer::no;
    switch (win::message_box(this, text, res_string(res_id::str_title), win::MB_YESNOCANCEL | win::MB_ICONWARNING)) {
    case win::IDYES: return answer::yes;
    case win::IDNO: return answer::no;
    // Closing the box without choosing Yes or No counts as cancel.
    default: return answer::cancel;
    }
}

// Beside the others, a document is told apart by its file name, its controller type and its
// window's number.
std::wstring mdi_frame::save_name(const std::wstring& name)
{
    std::vector<win::window_name> names;
    // Stays at the largest value when this window is not listed, for instance while the document's
    // constructor runs and doc_ is still null; the range check below then returns the name
    // unchanged.
    std::size_t self = std::size_t(-1);
    for (win::HWND c : owner_.frame().mdi_children()) {
        auto* other = dynamic_cast<mdi_frame*>(c);
        if (!other || !other->doc_)
            continue;
        // The position counts listed windows only: with three children, the second without a
        // document, the third gets index 1.
        if (other == this)
            self = names.size();
        const ::document& d = *other->doc_;
        const std::wstring file = d.path().empty() ? std::wstring() : wide_path(fs_path(d.path()).filename());
        names.push_back({other == this ? name : d.dev().name(), file, d.dev().descr(), other->number()});
    }
    if (self >= names.size())
        return name;
    return win::distinct_names(names)[self];
}

win::window_name mdi_frame::do_list_name() const
{
    return {text(), {}, doc_ ? doc_->dev().descr() : std::wstring(), number()};
}

void mdi_frame::notify(const std::wstring& text, const std::wstring& caption)
{
    ::notify(this, text, caption);
}

void mdi_frame::show_error(const std::exception& e, unsigned caption_id)
{
    ::show_error(this, e, caption_id);
}

int mdi_frame::show_validator(const unit::validator& v, bool show_continue, bool errors_only,
                              const unit::validator::record*& selected)
{
    // The parent is whichever window is active at the call, which may be a dialog already open,
    // not necessarily this frame.
    return run_validator_dialog(win::get_active_window(), v, show_continue, errors_only, selected);
}

std::optional<std::wstring> mdi_frame::ask_save_path(const std::wstring& initial_name)
{
    return ask_save_file(this, edition_file_filter(), edition_extension(), initial_name);
}

std::unique_ptr<process_hook> mdi_frame::make_progress()
{
    return std::make_unique<progress_dlg>(this);
}

bool mdi_frame::edit_params(protocol::params& p)
{
    return run_params_dialog(win::get_active_window(), p);
}

bool mdi_frame::ask_passwords(device& dev, bool online, device::passwords& out)
{
    return run_password_dialog(win::get_active_window(), dev, online, out);
}

void mdi_frame::show_time(device& dev)
{
    run_time_dialog(win::get_active_window(), dev);
}

bool mdi_frame::ask_usb_target(std::wstring& folder, unsigned short& serial)
{
    return run_usb_export_dialog(win::get_active_window(), folder, serial);
}

std::optional<std::wstring> mdi_frame::ask_open_path(const std::wstring& filter, const std::wstring& ext)
{
    return ask_open_file(this, filter, ext);
}

std::optional<std::wstring> mdi_frame::ask_export_path(const std::wstring& initial_name)
{
    return ask_save_file(this, message_text(msg::html_filter), L".html", initial_name);
}

void mdi_frame::replace_document(std::unique_ptr<device> dev)
{
    // If the new window cannot be made, the exception skips the post and this window keeps its
    // document.
    owner_.open_window(std::move(dev));
    // This window goes once the command that replaced it has returned.
    win::post_message(this, WM_REPLACED);
}

void mdi_frame::print(const std::string& html)
{
    // The exception leaves through command(), whose guard still lowers the busy count.
    if (!win::print_document(this, html))
        throw exception(std::wstring(L"Печать недоступна: окна программы не показаны в браузере"));
}
