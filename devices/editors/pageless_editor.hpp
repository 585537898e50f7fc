#pragma once
// The editor of a device whose pages are not part of the build yet: the document shows no pages,
// and every command works on the model as it is.

#include "common/editor.hpp"

#include <memory>

namespace kit {

class pageless_editor : public editor {
public:
    void* hwnd() override { return nullptr; }
    bool is_modified() override { return false; }
    void refresh() override {}
    void commit() override {}
    bool has_content() const override { return false; }
    bool can_copy() override { return false; }
    std::unique_ptr<unit> copy() override { return nullptr; }
    bool can_paste(unit const&) override { return false; }
    void paste(unit const&) override {}
};

} // namespace kit
