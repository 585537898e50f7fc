#pragma once
// The page of a tab that holds no fields yet: it shows its resource and changes nothing.

#include "common/editor.hpp"

namespace kit {

class blank_page : public editor {
public:
    void* hwnd() override { return nullptr; }
    bool is_modified() override { return false; }
    void refresh() override {}
    void commit() override {}
    bool can_copy() override { return false; }
    std::unique_ptr<unit> copy() override { return nullptr; }
    bool can_paste(const unit&) override { return false; }
    void paste(const unit&) override {}
};

} // namespace kit
