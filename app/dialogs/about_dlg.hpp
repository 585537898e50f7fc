#pragma once
// The about dialog: the edition's title, the program's version with the maker's notice of
// rights, and the loaded modules with their file versions and descriptions.

#include "common/dialog.hpp"

#include <filesystem>

class about_dlg : public dialog<100, about_dlg> {
public:
    // Adds one row to the module list: file name, file version, description.
    void add_module_row(const std::filesystem::path& path);

protected:
    void on_init() override;
};

// The About command.
void show_about(HWND parent);
