#pragma once
// The new-configuration dialog: the installed controller types in the groups and order of the
// New menu; it keeps its position and size in the registry.

#include "common/dialog.hpp"
#include "app/dialogs/dialog_support.hpp"

#include "common/device.hpp"

class new_config_dlg : public dialog<202, new_config_dlg> {
public:
    explicit new_config_dlg(const device::factory::prototype_list& prototypes) : prototypes(prototypes) {}

    const device::factory::prototype_list& prototypes;
    // After IDOK: the index of the chosen prototype, or -1.
    int selected = -1;
    HWND list = nullptr;

    // Height of an item and of the first item of a group after the first.
    static constexpr int item_height = 16;
    // Height of the list as the dialog's resource lays it out, border included.
    static constexpr int list_height = 214;
    // Room below the last row, above the list's border.
    static constexpr int bottom_room = 4;

protected:
    void on_init() override;
    void on_ok() override;
    std::intptr_t do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) override;

private:
    void update_ok();
    dialogs::list_input input_;
};

// The New command's choice among several prototypes: the index of the prototype to clone, or
// -1 when the user cancelled or chose nothing.
int choose_new_prototype(HWND parent, const device::factory::prototype_list& prototypes);
