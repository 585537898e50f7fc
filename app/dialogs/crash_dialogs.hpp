#pragma once
// The dialogs of a crash report: the report dialog (the program failed and closes; send the
// report or not) and the contents dialog (the report's files, each shown as text or hex dump).

#include "common/dialog.hpp"
#include "app/crash_report.hpp"
#include "app/dialogs/dialog_support.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

class document;

namespace crashrpt {

class report_dlg : public dialog<101, report_dlg> {
public:
    // active: the document of the active configuration window, null when none.
    explicit report_dlg(report& r, ::document* active = nullptr) : rep(r), active(active) {}

    report& rep;
    ::document* active;

protected:
    void on_init() override;
    std::intptr_t do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) override;

private:
    void show_details();
    void include_config();
};

class report_details_dlg : public dialog<102, report_details_dlg> {
public:
    explicit report_details_dlg(report& r) : rep(r) {}

    report& rep;

    // Shows the file of a row in the content field.
    void show_file(int row);

protected:
    void on_init() override;
    std::intptr_t do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) override;

private:
    std::wstring row_path(int row) const;
};

// Text: at most five bytes 0x00-0x08 and 0x0E-0x1F.
bool is_text(const unsigned char* bytes, std::size_t n);
// 16 bytes a line: offset, four little-endian words, the bytes as characters, CR LF.
std::string hex_dump(const unsigned char* bytes, std::size_t n);

// The document of the active configuration window, asked when a report is shown; set by the
// main window (empty: there is none).
extern std::function<::document*()> active_document;

// The report dialog for a written report; on "send" the archive is made and mailed, or, when
// there is no support address or the mail fails, offered for saving under a path the user
// chooses (choose_save_path gets the archive's file name; by default the save dialog asks).
// Returns the dialog's code.
int show_report(report& r,
                const std::function<std::optional<std::wstring>(const std::wstring&)>& choose_save_path = {});

} // namespace crashrpt
