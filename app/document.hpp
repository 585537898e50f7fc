#pragma once
// One open configuration: its device, its editor page, its file and the commands that work on
// them. The window that shows it supplies the questions, dialogs and progress (document_ui).

#include "app/clipboard.hpp"

#include "common/device.hpp"
#include "common/editor.hpp"
#include "common/process_hook.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>

// What a document asks of the user and of its window.
class document_ui {
public:
    enum class answer { yes, no, cancel };
    // Results of the validation dialog.
    static constexpr int go_to = 1, close = 2, go_on = 5;

    virtual ~document_ui() = default;

    // The parent of the editor page.
    virtual void* editor_parent() = 0;
    virtual void set_title(const std::wstring& title) = 0;
    // Yes/No; an empty caption is the program title.
    virtual bool confirm(const std::wstring& text, const std::wstring& caption) = 0;
    virtual answer ask_save(const std::wstring& text) = 0;
    // The name the save question gives the document: its device's name, with what tells it apart
    // from the other open documents of that name.
    virtual std::wstring save_name(const std::wstring& name) { return name; }
    virtual void notify(const std::wstring& text, const std::wstring& caption) = 0;
    virtual void show_error(const std::exception& e, unsigned caption_id) = 0;
    // The validation dialog; `selected` is the record chosen with "Перейти".
    virtual int show_validator(const unit::validator& v, bool show_continue, bool errors_only,
                               const unit::validator::record*& selected) = 0;
    // The save dialog with the edition's filter; empty when cancelled.
    virtual std::optional<std::wstring> ask_save_path(const std::wstring& initial_name) = 0;
    // A progress window for one exchange.
    virtual std::unique_ptr<process_hook> make_progress() = 0;
    // The exchange-parameter dialog of the edition over p; true on OK.
    virtual bool edit_params(protocol::params& p) = 0;
    // The password dialog: online it reads and writes the controller, offline it only collects
    // the passwords into `out`; true on OK.
    virtual bool ask_passwords(device& dev, bool online, device::passwords& out) = 0;
    virtual void show_time(device& dev) = 0;
    // The USB-export dialog: target folder and serial number; false when cancelled.
    virtual bool ask_usb_target(std::wstring& folder, unsigned short& serial) = 0;
    // An open dialog with a filter ("descr\0*.ext\0") and default extension; empty when cancelled.
    virtual std::optional<std::wstring> ask_open_path(const std::wstring& filter, const std::wstring& ext) = 0;
    // The save dialog of an HTML export; empty when cancelled.
    virtual std::optional<std::wstring> ask_export_path(const std::wstring& initial_name) = 0;
    // A document of the imported device takes this one's place (this one is closed).
    virtual void replace_document(std::unique_ptr<device> dev) = 0;
    // Hands a page laid out for printing to the printer.
    virtual void print(const std::string& html) = 0;
};

class document {
public:
    // Takes the device and makes its editor; a null device or editor throws std::invalid_argument.
    document(std::unique_ptr<device> dev, document_ui& ui);
    ~document();
    document(const document&) = delete;
    document& operator=(const document&) = delete;

    device& dev() { return *dev_; }
    const device& dev() const { return *dev_; }
    editor& ed() { return *editor_; }
    const std::wstring& path() const { return path_; }
    const std::wstring& title() const { return title_; }
    void set_path(const std::wstring& path);

    // Whether closing asks to save. Set once the page holds edits it has not committed, or what
    // a save would write differs from the file last opened or saved, or by a read from the
    // controller; only a save clears it.
    bool is_modified() const { return modified_ || params_edited_; }
    // Looks again, after each event of the page: cheap once set.
    void update_modified();

    // The validation before a transfer, a save or a check; false stops the command.
    bool validate(bool for_transfer, bool for_saving);

    // Saves to the path, or asks for one when it is empty; false when the user cancelled.
    // Failures are thrown; the file, path, title and modified mark then stay as they were.
    bool save(std::wstring path);
    // Save (57603) and save as (57604): validation, then save; errors shown.
    void on_save(bool save_as);
    // The save question before the document's content is lost; true: the caller may go on.
    // With keeps_params, exchange parameters changed alone ask nothing: they stay.
    bool ask_save(bool keeps_params = false);

    // Load (32777), extract (32778), verify (32779).
    void on_exchange(unsigned id);
    // The configuration check (32785).
    void on_check();
    // The text of the question of an exchange command.
    std::wstring exchange_question(unsigned id) const;

    // Editor commands: view mode (32786), add and remove an item (32789, 32790).
    void on_view_mode();
    void on_add_item();
    void on_remove_item();
    // Copy (57634): the unit the page gives with the device type, empty when it gives none.
    clipboard_unit copy();
    // Paste (57637) of the program's clipboard unit, when it was copied from a document of this
    // device type and the page takes it.
    bool can_paste(const clipboard_unit* clipboard);
    void paste(const clipboard_unit* clipboard);

    // Exchange parameters (32780), passwords (32781), time (32782), metrology (40001), the
    // plug-in read mark (32791), a serial port that appeared.
    void on_params();
    void on_passwords();
    void on_time();
    void on_metrology();
    void on_toggle_plugin_read();
    void on_port_arrival(const std::wstring& port);

    // Import (32788) and FLASH image for a USB stick (32783).
    void on_import();
    void on_flash_image();

    // HTML export (32784) into a file, asked for when the name is empty; print (57607).
    void on_export();
    void export_html(std::wstring name);
    void on_print();
    // The page that printing hands on: the report in the page frame, headed by the name.
    std::string print_page() const;

    // Enables and check marks of the commands while this document is active.
    struct command_state {
        bool enabled = true;
        bool checked = false;
        bool operator==(const command_state&) const = default;
    };
    std::map<unsigned, command_state> command_states(const clipboard_unit* clipboard);
    // Status bar panes: the network address, the exchange parameters.
    std::wstring address_pane() const;
    std::wstring port_pane() const;

private:
    void make_editor();
    // The page's edits not yet in the model; a page that does not read holds some.
    bool page_edited();
    // What a save would write against the file last opened or saved.
    bool differs_from_saved() const;
    std::unique_ptr<protocol> open_protocol(process_hook& hook);
    // Runs the edit; exchange parameters it changed are a change closing asks about.
    template <class Edit>
    void watch_params(Edit edit);

    document_ui& ui_;
    std::wstring path_;
    std::wstring title_;
    bool modified_ = false;
    // Exchange parameters changed since the last save (their dialog, the passwords' or time
    // dialog, a FLASH image written).
    bool params_edited_ = false;
    std::unique_ptr<device> dev_;
    // The configuration as the file last opened or saved holds it (less the exchange parameters);
    // empty when the device could not be written.
    std::optional<std::string> saved_;
    std::unique_ptr<editor> editor_;
};
