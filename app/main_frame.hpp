#pragma once
// The program's main window: menu bar, toolbar, status bar and one window per open
// configuration. It builds the New menu of the installed controller types, keeps the recent
// documents and its own layout in the registry, opens documents, and passes the commands it
// does not handle to the active document.

#include "app/document_owner.hpp"
#include "app/mdi_frame.hpp"

#include "common/device.hpp"
#include "common/s11n/storage.hpp"
#include "common/unit.hpp"

#include "platform/sys/port_watcher.hpp"
#include "platform/win/frame.hpp"
#include "platform/win/recent_documents.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class main_frame : public platform::win::frame_window, public document_owner {
public:
    main_frame();
    ~main_frame() override;

    // Creates and shows the window (the saved layout restored).
    void create();

    // The "Создать" popup and the recent-document popup of the menu bar shown now.
    void build_new_menu();
    void set_mru_menu();

    // The document of the command line; errors are shown and the program goes on.
    void open_command_line(std::wstring path);
    // What the edition opens at start without a command line.
    void start_variant();

    // A window for the device, maximised when it is the first; throws when it cannot be made.
    mdi_frame* create_document_window(std::unique_ptr<device> dev);
    // Opens the file (asked for when the path is empty; the path taken is written back);
    // null when the file dialog was cancelled; failures are thrown.
    mdi_frame* open_document(std::wstring& path);

    // Closes every document; false when one refused.
    bool close_all();
    void save_layout();
    void restore_layout();
    // Error boxes for the problems with the settings file met since the last call.
    void report_settings_problems();

    // The idle update of commands, panes and the menu of the active document.
    bool on_idle();
    // The message filter: Ctrl keys go first to a focused text field of the page, then the
    // accelerators; true when the key was taken.
    bool pre_translate_message(const platform::win::message& m);

    // The program-wide clipboard unit, dropped whenever a document is activated.
    clipboard_unit& clipboard() { return clipboard_; }
    platform::win::recent_document_list& recent() { return recent_; }
    void write_recent();
    std::vector<mdi_frame*> documents() const;
    mdi_frame* active() const;

    // The help file beside the program; empty when the edition has none.
    std::wstring help_path() const;

    // Where help goes (the screen's viewer); nothing happens while unset.
    std::function<void(const std::wstring& path)> show_help;
    // Told whenever it changes whether some document has changes not saved.
    std::function<void(bool modified)> modified_changed;

    // The user has gone (the page was closed): the window closes as soon as no question and no
    // command of a document is under way, letting unsaved changes go, and the program ends
    // with code 0. Posted, so it never runs inside a command.
    void close_unattended();
    // Expires when the window object is destroyed.
    std::weak_ptr<bool> lifetime() const { return alive_; }

    // A document window that was destroyed is freed by the main window.
    void document_destroyed(mdi_frame& doc);

    // Serial ports appearing in (and leaving) the folder become WM_DEVICECHANGE notices of this
    // window (the device folder of the serial ports at start); false when it cannot be watched
    // (no notices then).
    bool watch_ports(const std::filesystem::path& folder);

protected:
    std::intptr_t do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) override;
    bool do_pre_translate(const platform::win::message& m) override { return pre_translate_message(m); }

    // The dialogs the main window shows, replaceable by tests.
    virtual std::optional<std::wstring> do_ask_open_path();
    // The new-configuration dialog: IDOK with the chosen prototype index (-1: none), or IDCANCEL.
    virtual int do_new_config(int& selected);
    virtual void do_about();

    // document_owner
    platform::win::frame_window& do_frame() override { return *this; }
    clipboard_unit& do_clipboard() override { return clipboard_; }
    void do_open_window(std::unique_ptr<device> dev) override { create_document_window(std::move(dev)); }
    void do_document_destroyed(mdi_frame& doc) override { document_destroyed(doc); }
    bool do_unattended() const override { return unattended_; }

private:
    void on_create();
    void on_close();
    void on_unattended();
    void on_new(unsigned id);
    void on_open();
    void on_mru(unsigned id);
    void on_help();
    void on_toolbar_dropdown(unsigned id);
    bool handle_command(unsigned id);
    void show_bar(const char* selector, bool shown);
    bool bar_shown(const char* selector);
    void show_menu_of_active();
    void restore_bands(const s11n::storage& tree);
    void reap();

    platform::win::recent_document_list recent_;
    std::vector<std::unique_ptr<mdi_frame>> documents_;
    clipboard_unit clipboard_;
    std::unique_ptr<platform::sys::port_watcher> ports_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    unsigned menu_id_ = 0;
    int idle_cookie_ = 0;
    bool reap_posted_ = false;
    bool in_page_ = false; // a key is with the page's field
    bool unattended_ = false;
    bool modified_ = false; // as last told to modified_changed
};
