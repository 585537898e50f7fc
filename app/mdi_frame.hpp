#pragma once
// The window of one open configuration: it owns the document and answers its questions with
// the program's message boxes and dialogs, and runs the document commands the main window
// passes on.

#include "app/document.hpp"
#include "app/document_owner.hpp"

#include "platform/win/frame.hpp"

#include <memory>

class mdi_frame : public platform::win::mdi_child, public document_ui {
public:
    explicit mdi_frame(document_owner& owner);
    ~mdi_frame() override;

    // Creates the window in the main window with the device as its document; throws when the
    // device or its editor is missing (the window is then gone again).
    void create(std::unique_ptr<device> dev);

    ::document& doc() { return *doc_; }
    // A command of the document runs: closing is refused and further commands wait.
    bool busy() const { return busy_ > 0; }
    // Whether the window holds a document with changes not saved.
    bool modified() const { return doc_ && doc_->is_modified(); }

    // The main window's idle update for the active document.
    void update_ui();

    // document_ui
    void* editor_parent() override;
    void set_title(const std::wstring& title) override;
    bool confirm(const std::wstring& text, const std::wstring& caption) override;
    answer ask_save(const std::wstring& text) override;
    std::wstring save_name(const std::wstring& name) override;
    void notify(const std::wstring& text, const std::wstring& caption) override;
    void show_error(const std::exception& e, unsigned caption_id) override;
    int show_validator(const unit::validator& v, bool show_continue, bool errors_only,
                       const unit::validator::record*& selected) override;
    std::optional<std::wstring> ask_save_path(const std::wstring& initial_name) override;
    std::unique_ptr<process_hook> make_progress() override;
    bool edit_params(protocol::params& p) override;
    bool ask_passwords(device& dev, bool online, device::passwords& out) override;
    void show_time(device& dev) override;
    bool ask_usb_target(std::wstring& folder, unsigned short& serial) override;
    std::optional<std::wstring> ask_open_path(const std::wstring& filter, const std::wstring& ext) override;
    std::optional<std::wstring> ask_export_path(const std::wstring& initial_name) override;
    void replace_document(std::unique_ptr<device> dev) override;
    void print(const std::string& html) override;

protected:
    std::intptr_t do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) override;
    platform::win::window_name do_list_name() const override;

private:
    void command(unsigned id);
    void show_page();

    document_owner& owner_;
    std::unique_ptr<::document> doc_;
    int busy_ = 0;
};

// The document window activated last; null while none is active.
mdi_frame* active_document();

// A device that appeared: WM_DEVICECHANGE with the event in wparam and a pointer to the
// broadcast in lparam; a serial port (type 3) carries its name.
inline constexpr unsigned WM_DEVICECHANGE = 0x0219;
inline constexpr unsigned DBT_DEVICEARRIVAL = 0x8000;
inline constexpr unsigned DBT_DEVICEREMOVECOMPLETE = 0x8004;
inline constexpr unsigned DBT_DEVTYP_PORT = 3;
struct device_broadcast {
    unsigned device_type = 0;
    std::wstring name;
};
