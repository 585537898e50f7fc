#include "app/main_frame.hpp"

#include "app/commands.hpp"
#include "app/dialogs/crash_dialogs.hpp"
#include "app/document_file.hpp"
#include "app/editions.hpp"
#include "common/importer.hpp"
#include "app/message_text.hpp"
#include "app/prototypes.hpp"
#include "app/window_dialogs.hpp"

#include "common/error_display.hpp"
#include "common/load_notes.hpp"
#include "common/progress_dlg.hpp"
#include "common/resource.hpp"
#include "common/s11n/registry.hpp"
#include "common/window_utility.hpp"

#include "platform/dom/htmlayout_api.hpp"
#include "platform/sys/module.hpp"
#include "platform/sys/registry.hpp"
#include "platform/sys/serial_port.hpp"
#include "platform/sys/utf8.hpp"
#include "platform/win/ui.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace win = platform::win;
using elem = htmlayout::element;

namespace {

constexpr unsigned WM_REAP = win::WM_APP + 1;
constexpr unsigned WM_HELP = 0x0053;
constexpr unsigned WM_UNATTENDED = win::WM_APP + 2;
constexpr std::uintptr_t unattended_timer = 0x7A01;
constexpr unsigned unattended_retry_ms = 500;
// While documents are open and none holds changes, the idle work runs at least this often, so
// a change is noticed (and the page told) even when no further input comes.
constexpr std::uintptr_t modified_timer = 0x7A02;
constexpr unsigned modified_poll_ms = 600;

// Band values of the layout: index << 24, new row 0x10000, width in the low 16 bits.
constexpr unsigned long band_value(unsigned index, bool new_row, unsigned width)
{
    return (static_cast<unsigned long>(index) << 24) | (new_row ? 0x10000ul : 0ul) | (width & 0xFFFF);
}

std::optional<platform::sys::reg_key> app_key()
{
    return platform::sys::reg_key::open(platform::sys::reg_root::current_user, s11n::registry::app_reg_key());
}

// The command prompt of the string table: status text before "\n", tooltip after it.
std::wstring tooltip(unsigned id)
{
    std::wstring s;
    try {
        s = res_string(id);
    } catch (const std::exception&) {
        return {};
    }
    const auto nl = s.find(L'\n');
    return nl == std::wstring::npos ? s : s.substr(nl + 1);
}

} // namespace

main_frame::main_frame() = default;

main_frame::~main_frame()
{
    *alive_ = false;
    ports_.reset();
    crashrpt::active_document = nullptr;
    if (idle_cookie_)
        win::ui::get().remove_handler(idle_cookie_);
    if (is_created())
        destroy();
    documents_.clear();
}

void main_frame::create()
{
    create_frame(res_string(res_id::str_title));
    // A crash report may take the active configuration along.
    crashrpt::active_document = [this]() -> ::document* {
        mdi_frame* a = active();
        return a ? &a->doc() : nullptr;
    };
    on_create();
}

void main_frame::on_create()
{
    // Menu bar, toolbar and keys.
    set_menu(nullptr, res_id::main_frame);
    menu_id_ = res_id::main_frame;
    set_toolbar(nullptr, devices::is_skel_only() ? res_id::toolbar_skel : res_id::main_frame);
    const std::size_t prototypes = device::factory::prototypes().size();
    for (elem b : toolbar().find_all("[command]")) {
        const unsigned id = static_cast<unsigned>(b.get_attribute_int("command"));
        const std::wstring tip = tooltip(id);
        b.set_attribute("title", tip);
        if (b.find_first("img"))
            b.set_attribute("class", L"picture");
        else if (b.text().empty())
            b.set_text(tip);
        if (id == cmd::file_open || (id == cmd::file_new && prototypes > 1))
            b.set_attribute("dropdown", L"");
    }
    win::accel_table keys;
    keys.load(nullptr, std::to_string(res_id::main_frame));
    // F1 is no accelerator of the table: it asks for help (WM_HELP) wherever it is pressed.
    if (const auto f1 = win::accel_table::parse_key("F1"))
        keys.add(f1->first, f1->second, cmd::help);
    set_accelerators(std::move(keys));

    // Status bar: the default pane, the address and the exchange parameters.
    set_status_panes(3);
    set_pane_text(0, res_string(57345));
    set_pane_text(1, {});
    set_pane_text(2, {});

    build_new_menu();
    try {
        if (auto key = app_key())
            recent_.read(*key);
    } catch (const std::exception&) {
        // An unreadable list starts empty.
    }
    set_mru_menu();
    idle_cookie_ = win::ui::get().add_idle_handler([this] { return on_idle(); });
    watch_ports(platform::sys::device_folder());
    restore_layout();
}

bool main_frame::watch_ports(const std::filesystem::path& folder)
{
    ports_.reset();
    try {
        ports_ = std::make_unique<platform::sys::port_watcher>(
            win::ui::get().io(), folder,
            [this, alive = std::weak_ptr<bool>(alive_)](platform::sys::port_watcher::change c,
                                                        const std::string& name) {
                // Sent from the queue, in order with the window's other messages.
                win::ui::get().post_input(nullptr, [this, alive, c, name] {
                    if (alive.expired() || !is_created())
                        return;
                    device_broadcast b;
                    b.device_type = DBT_DEVTYP_PORT;
                    b.name = platform::sys::utf8_to_wide(name);
                    send(WM_DEVICECHANGE,
                         c == platform::sys::port_watcher::change::arrival ? DBT_DEVICEARRIVAL
                                                                           : DBT_DEVICEREMOVECOMPLETE,
                         reinterpret_cast<std::intptr_t>(&b));
                });
            });
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void main_frame::build_new_menu()
{
    const auto& prototypes = device::factory::prototypes();
    const std::size_t n = prototypes.size();
    elem bar = menu_bar();
    elem first_popup = bar.find_first("li > menu");
    elem new_item = first_popup ? first_popup.find_first("li") : elem();
    if (n == 0) {
        for (unsigned id : {cmd::file_new, cmd::new_first, cmd::file_open})
            ui_enable(id, false);
        update_ui();
        return;
    }
    if (!new_item)
        return;
    if (n == 1) {
        elem item = elem::create("li", message_text(msg::new_item));
        first_popup.insert(item, new_item.index());
        item.set_attribute("command", std::to_wstring(cmd::file_new));
        new_item.destroy();
        update_ui();
        return;
    }
    elem popup = new_item.find_first("menu");
    if (!popup)
        return;
    popup.clear();
    bool first = true;
    for (const auto& group : group_prototypes(prototypes)) {
        if (!first)
            popup.append(elem::create("hr"));
        first = false;
        for (int k : group) {
            elem item = elem::create("li", prototypes[static_cast<std::size_t>(k)]->descr());
            popup.append(item);
            item.set_attribute("command", std::to_wstring(cmd::new_first + static_cast<unsigned>(k)));
        }
    }
    update_ui();
}

void main_frame::set_mru_menu()
{
    elem popup = menu_bar().find_first("menu.mru");
    recent_.update_menu(popup, !device::factory::prototypes().empty());
    update_ui();
}

void main_frame::write_recent()
{
    try {
        recent_.write(
            platform::sys::reg_key::create(platform::sys::reg_root::current_user, s11n::registry::app_reg_key()));
    } catch (const std::exception&) {
        // The list stays in memory; the next change tries again.
    }
    set_mru_menu();
}

std::vector<mdi_frame*> main_frame::documents() const
{
    std::vector<mdi_frame*> out;
    for (const auto& d : documents_)
        if (d->is_created())
            out.push_back(d.get());
    return out;
}

mdi_frame* main_frame::active() const
{
    return dynamic_cast<mdi_frame*>(mdi_active());
}

mdi_frame* main_frame::create_document_window(std::unique_ptr<device> dev)
{
    win::wait_cursor wait;
    const bool first = active() == nullptr;
    documents_.push_back(std::make_unique<mdi_frame>(*this));
    mdi_frame* doc = documents_.back().get();
    try {
        doc->create(std::move(dev));
    } catch (...) {
        documents_.pop_back();
        show_menu_of_active();
        throw;
    }
    if (first)
        mdi_maximize(doc);
    show_menu_of_active();
    return doc;
}

void main_frame::document_destroyed(mdi_frame&)
{
    if (!is_created())
        return;
    // The menu of the window that is active now comes with the close, not at the next idle time.
    show_menu_of_active();
    if (!reap_posted_) {
        reap_posted_ = true;
        win::post_message(this, WM_REAP);
    }
}

void main_frame::reap()
{
    reap_posted_ = false;
    std::erase_if(documents_, [](const auto& d) { return !d->is_created(); });
}

mdi_frame* main_frame::open_document(std::wstring& path)
{
    if (path.empty()) {
        auto chosen = do_ask_open_path();
        if (!chosen)
            return nullptr;
        path = *chosen;
        if (path.empty())
            throw exception(message_text(msg::no_file_name));
    }
    strip_quotes(path);
    win::wait_cursor wait;
    std::unique_ptr<progress_dlg> progress;
    opened_document opened;
    if (kind_of(path) == file_kind::xml) {
        opened.dev = read_xml_document(path, &opened.load_notes);
        opened.path = path;
    } else {
        progress = std::make_unique<progress_dlg>(this);
        opened = read_document(path, *progress);
        progress.reset();
    }
    mdi_frame* doc = create_document_window(std::move(opened.dev));
    doc->doc().set_path(opened.path);
    if (!opened.notes.empty())
        doc->notify(read_notes_text(opened.notes), res_string(res_id::str_title));
    if (!opened.load_notes.empty())
        doc->notify(load_notes_text(opened.load_notes), res_string(res_id::str_title));
    return doc;
}

void main_frame::open_command_line(std::wstring path)
{
    if (path.empty())
        return;
    try {
        if (open_document(path)) {
            recent_.add(path);
            write_recent();
        }
    } catch (const std::exception& e) {
        ::show_error(this, e);
    }
}

void main_frame::start_variant()
{
    const ::start_variant v = edition_start_variant();
    if (v.caption_message)
        set_wnd_text(this, message_text(*v.caption_message));
    if (!v.new_type.empty()) {
        auto dev = device::factory::make(v.new_type);
        if (!dev)
            throw device::unknown_device(v.new_type);
        mdi_maximize(create_document_window(std::move(dev)));
    }
}

void main_frame::on_new(unsigned id)
{
    const auto& prototypes = device::factory::prototypes();
    int index = -1;
    if (id == cmd::file_new) {
        if (prototypes.size() == 1)
            index = 0;
        else if (do_new_config(index) == win::IDCANCEL)
            return;
    } else {
        index = static_cast<int>(id - cmd::new_first);
    }
    if (index >= 0 && static_cast<std::size_t>(index) < prototypes.size())
        create_document_window(prototypes[static_cast<std::size_t>(index)]->clone());
}

void main_frame::on_open()
{
    try {
        std::wstring path;
        if (open_document(path)) {
            recent_.add(path);
            write_recent();
        }
    } catch (const std::system_error& e) {
        ::show_error(nullptr, e);
    }
}

void main_frame::on_mru(unsigned id)
{
    std::wstring path = recent_.path(id);
    if (path.empty()) {
        recent_.remove(id);
        write_recent();
        return;
    }
    try {
        if (open_document(path))
            recent_.move_to_top(id);
    } catch (const std::exception& e) {
        recent_.remove(id);
        write_recent();
        ::show_error(this, e);
        return;
    }
    write_recent();
}

std::wstring main_frame::help_path() const
{
    const std::wstring file = help_file();
    if (file.empty())
        return {};
    const auto folder = std::filesystem::path(platform::sys::executable_path()).parent_path();
    return wide_path(folder.empty() ? std::filesystem::path(platform::sys::wide_to_utf8(file))
                                    : folder / platform::sys::wide_to_utf8(file));
}

void main_frame::on_help()
{
    const std::wstring path = help_path();
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(fs_path(path), ec))
        return;
    if (show_help)
        show_help(path);
}

void main_frame::on_toolbar_dropdown(unsigned id)
{
    elem bar = menu_bar();
    elem popup;
    if (id == cmd::file_new)
        popup = bar.find_first("li > menu > li > menu");
    else if (id == cmd::file_open)
        popup = bar.find_first("menu.mru");
    else
        return;
    track_popup_menu(popup, toolbar().find_first("[command='" + std::to_string(id) + "']"));
}

bool main_frame::close_all()
{
    for (;;) {
        mdi_frame* doc = active();
        if (!doc)
            return true;
        if (doc->send(win::WM_CLOSE) != 0)
            return false;
        if (active() == doc)
            return false;
    }
}

void main_frame::close_unattended()
{
    win::post_message(this, WM_UNATTENDED);
}

void main_frame::on_unattended()
{
    win::ui& u = win::ui::get();
    u.kill_timer(this, unattended_timer);
    const auto docs = documents();
    const bool busy = std::any_of(docs.begin(), docs.end(), [](mdi_frame* d) { return d->busy(); });
    if (HWND modal = u.modal_window(); modal || busy) {
        // A question waits (it is cancelled where it can be) or a command runs: look again later.
        if (modal)
            win::post_message(modal, win::WM_CLOSE);
        u.set_timer(this, unattended_timer, unattended_retry_ms);
        return;
    }
    unattended_ = true;
    on_close();
    if (win::is_window(this))
        unattended_ = false;
}

void main_frame::on_close()
{
    const bool all = close_all();
    save_layout();
    clipboard_.reset();
    if (all)
        destroy();
}

bool main_frame::bar_shown(const char* selector)
{
    elem e = element().find_first(selector);
    return e && !e.has_attribute("hidden");
}

void main_frame::show_bar(const char* selector, bool shown)
{
    if (elem e = element().find_first(selector))
        e.set_attribute("hidden", shown ? nullptr : L"");
}

void main_frame::save_layout()
{
    s11n::storage tree(nullptr, L"ordik");
    const auto all = bands();
    for (unsigned i = 0; i < all.size(); ++i)
        tree.put(std::to_wstring(all[i].id), static_cast<unsigned long long>(band_value(
                                                 i, all[i].new_row, static_cast<unsigned>(std::max(0, all[i].width)))));
    const win::placement p = get_placement();
    s11n::storage& w = tree.put_child(L"MainWindow");
    w.put(L"show", static_cast<unsigned long long>(p.show_cmd));
    w.put(L"left", static_cast<long long>(p.normal.left));
    w.put(L"top", static_cast<long long>(p.normal.top));
    w.put(L"right", static_cast<long long>(p.normal.right));
    w.put(L"bottom", static_cast<long long>(p.normal.bottom));
    tree.put(L"ToolBar", bar_shown("div.toolbar"));
    tree.put(L"StatusBar", bar_shown("div.statusbar"));
    try {
        s11n::registry::write(s11n::registry::app_reg_key(), tree);
    } catch (const std::exception&) {
        // Told below, once in the run, like every other failure of the settings file.
    }
    report_settings_problems();
}

void main_frame::report_settings_problems()
{
    for (const std::wstring& text : platform::sys::take_settings_problems())
        ::show_error(this, text.c_str());
}

void main_frame::restore_layout()
{
    int show_cmd = win::SW_SHOWNORMAL;
    try {
        if (s11n::registry::exists(s11n::registry::app_reg_key())) {
            s11n::storage tree;
            s11n::registry::read(s11n::registry::app_reg_key(), tree);
            restore_bands(tree);
            auto main = tree.find(L"MainWindow");
            if (main != tree.end()) {
                long long left = 0, top = 0, right = 0, bottom = 0;
                unsigned long long show = 0;
                main->get(L"show", show);
                show_cmd = show == win::SW_SHOWMAXIMIZED ? win::SW_SHOWMAXIMIZED : win::SW_SHOW;
                main->get(L"left", left);
                main->get(L"top", top);
                main->get(L"right", right);
                main->get(L"bottom", bottom);
                win::placement p;
                p.show_cmd = show_cmd;
                p.normal = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                            static_cast<int>(bottom)};
                if (p.normal.width() > 0 && p.normal.height() > 0)
                    set_placement(p);
            }
            bool toolbar = true, status = true;
            tree.get(L"ToolBar", toolbar);
            show_bar("div.toolbar", toolbar);
            tree.get(L"StatusBar", status);
            show_bar("div.statusbar", status);
        }
    } catch (const std::exception&) {
        // A damaged layout shows the window as far as it was read.
    }
    show(show_cmd);
}

void main_frame::restore_bands(const s11n::storage& tree)
{
    const unsigned count = static_cast<unsigned>(bands().size());
    for (unsigned i = 0; i < count; ++i) {
        const unsigned id = res_id::band_first + i;
        // A band the layout does not name stays where it is.
        unsigned long long value = 0;
        if (!tree.get(std::to_wstring(id), value))
            continue;
        const unsigned index = static_cast<unsigned>((value >> 24) & 0xFF);
        if (index >= count)
            continue;
        const auto now = bands();
        const auto at = std::find_if(now.begin(), now.end(), [id](const auto& b) { return b.id == id; });
        if (at != now.end() && static_cast<unsigned>(at - now.begin()) != index)
            move_band(static_cast<unsigned>(at - now.begin()), index);
        set_band(index, {id, ((value >> 16) & 0xFF) != 0, static_cast<int>(value & 0xFFFF)});
    }
}

void main_frame::show_menu_of_active()
{
    const unsigned wanted = active() ? document_resource_id() : res_id::main_frame;
    if (wanted == menu_id_)
        return;
    set_menu(nullptr, wanted);
    menu_id_ = wanted;
    build_new_menu();
    set_mru_menu();
}

bool main_frame::on_idle()
{
    if (!is_created())
        return false;
    report_settings_problems();
    show_menu_of_active();
    ui_set_check(cmd::view_toolbar, bar_shown("div.toolbar"));
    ui_set_check(cmd::view_status_bar, bar_shown("div.statusbar"));
    mdi_frame* doc = active();
    for (unsigned id : {cmd::file_save, cmd::file_save_as, cmd::file_print, cmd::edit_copy, cmd::edit_paste,
                        cmd::view_mode, cmd::toggle_plugin_read, cmd::params, cmd::extract, cmd::load, cmd::verify,
                        cmd::passwords, cmd::time, cmd::check})
        ui_enable(id, doc != nullptr);
    ui_enable(cmd::help, !help_file().empty());
    set_simple_status(doc == nullptr);
    if (doc)
        doc->update_ui();
    else {
        set_pane_text(1, {});
        set_pane_text(2, {});
    }
    update_ui();
    const auto docs = documents();
    const bool modified = std::any_of(docs.begin(), docs.end(), [](mdi_frame* d) { return d->modified(); });
    if (modified != modified_ && modified_changed) {
        modified_ = modified;
        modified_changed(modified);
    }
    if (modified_changed && !modified && !docs.empty())
        win::ui::get().set_timer(this, modified_timer, modified_poll_ms);
    else
        win::ui::get().kill_timer(this, modified_timer);
    return false;
}

bool main_frame::pre_translate_message(const win::message& m)
{
    if (in_page_)
        return false;
    if (m.msg == win::WM_KEYDOWN && (m.lparam & htmlayout::CONTROL_KEY_PRESSED) && win::is_window(m.hwnd)) {
        htmlayout::view* v = m.hwnd->document();
        elem focus = v ? htmlayout::HTMLayoutGetFocusElement(*v) : elem();
        if (focus) {
            switch (htmlayout::HTMLayoutControlGetType(focus)) {
            case htmlayout::CTL_NO:
            case htmlayout::CTL_EDIT:
            case htmlayout::CTL_NUMERIC:
            case htmlayout::CTL_HTMLAREA:
            case htmlayout::CTL_CURRENCY: {
                bool handled = false;
                {
                    in_page_ = true;
                    struct reset {
                        bool& flag;
                        ~reset() { flag = false; }
                    } guard{in_page_};
                    handled = htmlayout::HTMLayoutProcND(*v, m.msg, m.wparam, m.lparam);
                }
                if (handled)
                    return true;
                // The page has seen the key: it does not get it again, the accelerators may take it.
                translate_accelerator(static_cast<unsigned>(m.wparam), static_cast<unsigned>(m.lparam));
                return true;
            }
            default: break;
            }
        }
    }
    return translate_accelerator(static_cast<unsigned>(m.wparam), static_cast<unsigned>(m.lparam));
}

bool main_frame::handle_command(unsigned id)
{
    const std::size_t n = device::factory::prototypes().size();
    if (id == cmd::file_new || (id >= cmd::new_first && id <= cmd::new_first + n))
        on_new(id);
    else if (id == cmd::file_open)
        on_open();
    else if (id >= cmd::mru_first && id <= cmd::mru_last)
        on_mru(id);
    else if (id == cmd::help)
        on_help();
    else if (id == cmd::close_all)
        close_all();
    else if (id == cmd::window_arrange)
        ;
    else if (id == cmd::window_cascade)
        mdi_cascade();
    else if (id == cmd::window_tile_horz)
        mdi_tile(true);
    else if (id == cmd::app_about)
        do_about();
    else if (id == cmd::app_exit)
        win::post_message(this, win::WM_CLOSE);
    else if (id == cmd::view_toolbar)
        show_bar("div.toolbar", !bar_shown("div.toolbar"));
    else if (id == cmd::view_status_bar)
        show_bar("div.statusbar", !bar_shown("div.statusbar"));
    else
        return false;
    return true;
}

std::intptr_t main_frame::do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam)
{
    try {
        switch (msg) {
        case win::WM_CLOSE: on_close(); return 0;
        case win::WM_DESTROY:
            win::ui::get().kill_timer(this, unattended_timer);
            win::ui::get().kill_timer(this, modified_timer);
            win::ui::get().post_quit(unattended_ ? 0 : 1);
            break;
        case WM_UNATTENDED: on_unattended(); return 0;
        case win::WM_TIMER:
            if (wparam == unattended_timer) {
                on_unattended();
                return 0;
            }
            if (wparam == modified_timer)
                return 0; // the idle work that follows looks at the documents
            break;
        case WM_REAP: reap(); return 0;
        case WM_HELP: on_help(); return 0;
        case win::WM_NOTIFY:
            if (static_cast<unsigned>(lparam) == win::TBN_DROPDOWN) {
                on_toolbar_dropdown(static_cast<unsigned>(wparam));
                return 0;
            }
            break;
        case win::WM_COMMAND:
            if (handle_command(win::loword(wparam)))
                return 0;
            break;
        case WM_DEVICECHANGE:
            if (mdi_frame* doc = active())
                return doc->send(msg, wparam, lparam);
            return 0;
        default: break;
        }
        return frame_window::do_message(msg, wparam, lparam);
    } catch (const std::exception& e) {
        ::show_error(this, e);
        return 0;
    }
}

std::optional<std::wstring> main_frame::do_ask_open_path()
{
    return ask_open_file(this, open_file_filter(importer::find_importers(L"")), edition_extension());
}

int main_frame::do_new_config(int& selected)
{
    return run_new_config_dialog(this, selected);
}

void main_frame::do_about()
{
    run_about_dialog(this);
}
