#pragma once
// File open and save dialogs and the folder dialog: modal dialogs that list the folders of the
// computer as the program reads them. Only a folder that can be read is listed or entered; a
// typed name is a plain file name of the folder shown (a name with "/" or "\", "." or ".." is
// refused), so the path returned is always an entry of a folder the user went into. The
// dialog opens nothing itself and never changes the program's current folder.

#include "platform/win/dialog.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::win {

// One pair of a filter: a description and its patterns ("*.png;*.bmp").
struct file_filter {
    std::wstring description;
    std::vector<std::wstring> patterns;
};

// The common form of a filter: description and pattern texts each ended by a NUL, the list
// ended by an empty text or by the end of the string. A description without patterns is dropped.
std::vector<file_filter> parse_filter(std::wstring_view filter);
// Whether a file name matches one of the patterns ('*' any run, '?' one character, Latin
// letters without regard to case; "*.*" and "*" match every name).
bool matches_filter(const file_filter& filter, std::wstring_view name);

struct folder_entry {
    std::wstring name;
    bool folder = false;
    std::uintmax_t size = 0;
};

// What the file and folder dialogs share: the folder shown and its listing.
class file_browser : public dialog_window {
public:
    enum class kind { open, save, folder };
    explicit file_browser(kind k);

    // The folder shown first; by default the initial name's folder, else the current folder.
    void set_initial_folder(const std::filesystem::path& folder) { initial_folder_ = folder; }
    void set_title(const std::wstring& title) { title_ = title; }
    int do_modal(HWND parent = nullptr);

    // The folder shown (an absolute path without links) and what is listed of it.
    const std::filesystem::path& folder() const { return folder_; }
    const std::vector<folder_entry>& listing() const { return listing_; }
    // Goes into a folder; false with a message to the user when it cannot be read.
    bool open_folder(const std::filesystem::path& folder);

protected:
    // The entries of a folder, without hidden ones; nullopt when it cannot be read.
    std::optional<std::vector<folder_entry>> list(const std::filesystem::path& folder) { return do_list(folder); }
    virtual std::optional<std::vector<folder_entry>> do_list(const std::filesystem::path& folder);
    virtual bool do_show_entry(const folder_entry& e) const { return e.folder; }
    virtual void do_ok() = 0;
    virtual void do_entry_selected(const folder_entry&) {}
    virtual void do_filter_changed() {}
    virtual void do_setup() {}

    std::intptr_t do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) override;
    void refresh();
    void warn(const std::wstring& text);
    const folder_entry* selected_entry() const;
    std::filesystem::path start_folder(const std::filesystem::path& wanted) const;

    kind kind_;
    std::wstring title_, hint_;
    std::filesystem::path initial_folder_, folder_;
    std::vector<folder_entry> listing_; // what the list shows, in row order

private:
    std::string page() const;
};

// GetOpenFileName / GetSaveFileName: default extension with or without its dot, the initial
// name (it may carry a folder), OFN_* options and the filter in its common form.
class file_dialog : public file_browser {
public:
    file_dialog(bool open, std::wstring default_ext = {}, std::wstring file_name = {},
                unsigned flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, std::wstring filter = {});

    // After IDOK: the chosen file.
    const std::filesystem::path& path() const { return path_; }
    std::wstring file_path() const;
    // The filter chosen, from 1 as the common dialogs count.
    int filter_index() const { return filter_ + 1; }
    void set_filter_index(int index) { filter_ = index - 1; }
    // What OK does with a typed name: true when the dialog ends with it.
    bool choose(const std::wstring& typed);

protected:
    bool do_show_entry(const folder_entry& e) const override;
    void do_ok() override;
    void do_entry_selected(const folder_entry& e) override;
    void do_filter_changed() override;
    void do_setup() override;

private:
    bool open_;
    std::wstring default_ext_, file_name_;
    unsigned flags_;
    std::vector<file_filter> filters_;
    int filter_ = 0;
    std::filesystem::path path_;
};

// SHBrowseForFolder: file-system folders only; the title is shown above the list.
class folder_dialog : public file_browser {
public:
    explicit folder_dialog(std::wstring title = {}, unsigned flags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE);
    // After IDOK: the chosen folder.
    const std::filesystem::path& path() const { return path_; }
    std::wstring folder_path() const;

protected:
    void do_ok() override;

private:
    std::filesystem::path path_;
};

// Ids of the dialogs' controls.
enum : int {
    file_dlg_folder_text = 1088,
    file_dlg_up = 1089,
    file_dlg_home = 1090,
    file_dlg_list = 1120,
    file_dlg_types = 1136,
    file_dlg_name = 1152,
    file_dlg_title = 1091,
};

} // namespace platform::win
