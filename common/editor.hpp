#pragma once
// The base of every editor page that a device hands to the main program.

#include "common/unit.hpp"

#include <memory>

class editor {
public:
    editor() = default;
    editor(const editor&) = delete;
    editor& operator=(const editor&) = delete;
    virtual ~editor() = default;

    bool is_readonly() const { return readonly_; }
    void set_readonly(bool readonly) { readonly_ = readonly; }

    // The editor's window; null for a page that is not a window of its own.
    virtual void* hwnd() = 0;
    // The page holds changes not yet committed to the model.
    virtual bool is_modified() = 0;
    // Shows the model's state (and the read-only state).
    virtual void refresh() = 0;
    // Writes the page's state into the model.
    virtual void commit() = 0;
    virtual bool has_content() const { return true; }
    virtual bool can_copy() = 0;
    virtual std::unique_ptr<unit> copy() = 0;
    // Whether the unit is of the kind this page edits.
    virtual bool can_paste(const unit& u) = 0;
    virtual void paste(const unit& u) = 0;
    // Shows the field a record is about; false when the record is not this page's.
    virtual bool navigate(const unit::validator::record&) { return false; }
    virtual bool can_append_item() const { return false; }
    virtual void append_item() {}
    virtual bool can_remove_item() const { return false; }
    virtual void remove_item() {}
    // While true, commands that edit the document or talk to the controller are disabled.
    virtual bool in_poll_state() const { return false; }

private:
    bool readonly_ = false;
};
