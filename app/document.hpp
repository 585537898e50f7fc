#pragma once
// One open configuration: its device, its editor page, its file and the commands that work on
// them. The window that shows it supplies the questions, dialogs and progress (document_ui).

#include "device.hpp"
#include "editor.hpp"
#include "process_hook.hpp"
#include "timestamp.hpp"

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
    virtual void notify(const std::wstring& text, const std::wstring& caption) = 0;
    virtual void show_error(const std::exception& e, unsigned caption_id) = 0;
    // The validation dialog; `selected` is the record chosen with "Перейти".
    virtual int show_validator(const unit::validator& v, bool show_continue, bool errors_only,
                               const unit::validator::record*& selected) = 0;
    // The save dialog with the edition's filter; empty when cancelled.
    virtual std::optional<std::wstring> ask_save_path(const std::wstring& initial_name) = 0;
    // A progress window for one exchange.
    virtual std::unique_ptr<process_hook> make_progress() = 0;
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

    // Latched: set by polling the editor (at most every 500 ms) or by an extraction.
    bool is_modified() const { return modified_; }
    void poll_modified(const timestamp& now);

    // The validation before a transfer, a save or a check; false stops the command.
    bool validate(bool for_transfer, bool for_saving);

    // Saves to the path, or asks for one when it is empty; false when the user cancelled.
    // Failures are thrown; the file, path, title and modified mark then stay as they were.
    bool save(std::wstring path);
    // Save (57603) and save as (57604): validation, then save; errors shown.
    void on_save(bool save_as);
    // The save question before the document's content is lost; true: the caller may go on.
    bool ask_save();

    // Load (32777), extract (32778), verify (32779).
    void on_exchange(unsigned id);
    // The configuration check (32785).
    void on_check();
    // The text of the question of an exchange command.
    std::wstring exchange_question(unsigned id) const;

private:
    void make_editor();

    document_ui& ui_;
    std::wstring path_;
    std::wstring title_;
    bool modified_ = false;
    std::optional<timestamp> last_poll_;
    std::unique_ptr<device> dev_;
    std::unique_ptr<editor> editor_;
};
