#pragma once
// The validation dialog: the warnings and errors of a validation, with "Перейти" to the field a
// record is about and, where the caller allows it, "Продолжить". It keeps its position, size
// and column widths in the registry.

#include "common/dialog.hpp"
#include "app/dialogs/dialog_support.hpp"

#include "common/unit.hpp"

#include <cstddef>
#include <vector>

class validator_dlg : public dialog<209, validator_dlg> {
public:
    static constexpr int go_on = 5;

    validator_dlg(const unit::validator& records, bool show_continue, bool errors_only)
        : records(records), show_continue(show_continue), errors_only(errors_only)
    {}

    const unit::validator& records;
    const bool show_continue;
    const bool errors_only;
    // The record of each row, as positions in records.
    std::vector<std::size_t> rows;
    // After IDOK: the record chosen.
    std::size_t selected = 0;
    HWND list = nullptr;

    // Puts the selected row's text on the clipboard.
    void copy_selected();

protected:
    void on_init() override;
    void on_ok() override;
    bool can_close() override;
    std::intptr_t do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) override;
};

// Shows the records: 1 with `selected` set to the record chosen ("Перейти"), 5 to go on
// ("Продолжить"), 2 to stop.
int show_validation(HWND parent, const unit::validator& records, bool show_continue, bool errors_only,
                    const unit::validator::record*& selected);
