/*
 * Gives tests a folder on disk, a device factory filled with chosen prototypes, and doubles for
 * the two interfaces through which documents reach a user, a progress hook and a window. A test
 * sets the window's answer fields first; the overrides then return those answers and record what
 * they were given, and the test reads the records afterwards. The factory is shared by the
 * process, so its fixture empties it at both ends of its life.
 */
#pragma once
// What the program's tests share: a folder of their own for files and settings, prototypes
// registered in-process, and a document window that answers as the test tells it.

#include "app_device.hpp"
#include "test_device.hpp"

#include "app/document.hpp"
#include "app/document_file.hpp"

#include <deque>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Prototypes of the given type names registered for the test's lifetime.
struct installed_types {
    // Registers in the order of the list, which matters to a test that picks a prototype by index:
    // index 1 is the second name given.
    explicit installed_types(const std::vector<std::wstring>& types)
    {
        // Types an earlier test left in the factory must not mix with these.
        device::factory::done();
        for (const auto& t : types)
            device::factory::reg(std::make_unique<app_device>(t, L"Описание " + t));
    }
    ~installed_types() { device::factory::done(); }
    // A copy would empty the shared factory at its own end while the first object still counts on
    // its types.
    installed_types(const installed_types&) = delete;
    installed_types& operator=(const installed_types&) = delete;
};

// The settings file registry.xml lies in this folder too, so a test can damage it before the
// program reads it.
struct test_folder : temp_settings {
    std::filesystem::path file(const std::string& name) const { return dir / name; }
    std::wstring wfile(const std::string& name) const { return wide_path(dir / name); }
};

inline std::string read_bytes(const std::filesystem::path& p)
{
    // Binary mode keeps line ends as they are. A file that cannot be opened reads as an empty
    // string, just like an empty one.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Files of the folder named prefix + `random` letters or digits + suffix, as reports are named.
inline std::vector<std::filesystem::path> files_like(const std::filesystem::path& dir, const std::string& prefix,
                                                     const std::string& suffix, std::size_t random = 6)
{
    std::vector<std::filesystem::path> out;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // The exact length keeps prefix and suffix from overlapping and fixes the size of the
        // middle, whose characters are not looked at. Prefix "r_", suffix ".htm" and 6 between
        // them take only names of 2 + 6 + 4 = 12 bytes.
        if (name.size() == prefix.size() + random + suffix.size() && name.starts_with(prefix) && name.ends_with(suffix))
            out.push_back(entry.path());
    }
    // Directory order is unspecified; sorting lets tests compare the result with a fixed list.
    std::sort(out.begin(), out.end());
    return out;
}

inline void write_bytes(const std::filesystem::path& p, const std::string& bytes)
{
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // the function returns. An existing file is replaced.
    std::ofstream(p, std::ios::binary) << bytes;
}

class null_hook : public process_hook {
public:
    bool yield() override { return false; }
    void set_title(const std::wstring&) override {}
    void set_phase_count(unsigned) override {}
    void begin_phase(const std::wstring&) override {}
    void end_phase() override {}
    void set_stage_count(unsigned) override {}
    void begin_stage(const std::wstring&) override {}
    void end_stage() override {}
    // Agrees at once, so an operation that asks goes on without a user.
    bool confirm(const std::wstring&, const std::wstring&) override { return true; }
};

// The window of a document: answers set by the test, everything asked is recorded.
class fake_ui : public document_ui {
public:
    void* editor_parent() override { return nullptr; }
    void set_title(const std::wstring& t) override { title = t; }
    bool confirm(const std::wstring& text, const std::wstring& caption) override
    {
        questions.push_back(text);
        // Captions are shared with notify, while ask_save adds a question without one, so indexes
        // need not match: a confirm followed by a notify leaves one question, one notice and two
        // captions.
        captions.push_back(caption);
        return confirm_answer;
    }
    answer ask_save(const std::wstring& text) override
    {
        questions.push_back(text);
        return save_answer;
    }
    void notify(const std::wstring& text, const std::wstring& caption) override
    {
        notices.push_back(text);
        captions.push_back(caption);
    }
    void show_error(const std::exception& e, unsigned caption_id) override
    {
        errors.push_back(what_text(e));
        error_captions.push_back(caption_id);
    }
    int show_validator(const unit::validator& v, bool show_continue, bool errors_only,
                       const unit::validator::record*& selected) override
    {
        validator_shown = true;
        continue_offered = show_continue;
        only_errors = errors_only;
        // The first record counts as the one the user picked; without records the caller's pointer
        // is left alone. The pointer leads into v and is good only while v keeps that record.
        if (!v.empty())
            selected = &*v.begin();
        return validator_answer;
    }
    std::optional<std::wstring> ask_save_path(const std::wstring& initial) override
    {
        proposed_name = initial;
        ++save_dialogs;
        return save_path;
    }
    std::unique_ptr<process_hook> make_progress() override { return std::make_unique<null_hook>(); }
    bool edit_params(protocol::params& p) override
    {
        ++params_dialogs;
        if (params_answer)
            p = *params_answer;
        return params_answer.has_value();
    }
    bool ask_passwords(device& dev, bool online, device::passwords& out) override
    {
        password_dialogs.push_back(online);
        // Runs before the passwords are copied out, so the callback can still change what this
        // dialog answers. The offline dialog never calls it.
        if (online && in_dialog)
            in_dialog(dev);
        out = passwords;
        return passwords_ok;
    }
    void show_time(device& dev) override
    {
        ++time_dialogs;
        if (in_dialog)
            in_dialog(dev);
    }
    bool ask_usb_target(std::wstring& folder, unsigned short& serial) override
    {
        // Taken before the references are overwritten below, to keep what the dialog was opened
        // with. A cancelled dialog leaves both arguments unchanged.
        usb_initial = {folder, serial};
        if (!usb_answer)
            return false;
        folder = usb_answer->first;
        serial = usb_answer->second;
        return true;
    }
    std::optional<std::wstring> ask_open_path(const std::wstring& filter, const std::wstring& ext) override
    {
        open_filter = filter + L"|" + ext;
        return open_path;
    }
    std::optional<std::wstring> ask_export_path(const std::wstring& initial) override
    {
        proposed_export = initial;
        return export_path;
    }
    void replace_document(std::unique_ptr<device> dev) override { replaced_by = std::move(dev); }
    void print(const std::string& html) override { printed.push_back(html); }

    bool confirm_answer = true;
    answer save_answer = answer::yes;
    int validator_answer = close;
    // Empty until the test sets it, which answers as a cancelled dialog.
    std::optional<std::wstring> save_path;

    std::wstring title;
    std::vector<std::wstring> questions, captions, notices, errors;
    std::vector<unsigned> error_captions;
    bool validator_shown = false, continue_offered = false, only_errors = false;
    std::wstring proposed_name;
    int save_dialogs = 0;

    std::optional<protocol::params> params_answer;
    int params_dialogs = 0;
    device::passwords passwords;
    bool passwords_ok = true;
    std::vector<bool> password_dialogs;
    int time_dialogs = 0;
    // What the user does in the online passwords or time dialog (its «Параметры обмена» button).
    std::function<void(device&)> in_dialog;
    std::optional<std::pair<std::wstring, unsigned short>> usb_answer;
    std::pair<std::wstring, unsigned short> usb_initial;
    std::optional<std::wstring> open_path, export_path;
    std::wstring open_filter, proposed_export;
    std::unique_ptr<device> replaced_by;
    std::vector<std::string> printed;
};

inline app_device& as_app(device& d)
{
    // A cast of a reference throws std::bad_cast for any other kind of device, so a wrong document
    // fails the test instead of giving a null pointer.
    return dynamic_cast<app_device&>(d);
}

// The configuration's number, shown on its page as well.
inline void set_value(document& d, std::int32_t v)
{
    as_app(d.dev()).value = v;
    // The value went straight into the device, past the editor, so the page has to be told to show
    // it.
    d.ed().refresh();
}
