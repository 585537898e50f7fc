#pragma once
// What a document window asks of the main window that holds it.

#include "app/clipboard.hpp"

#include "common/device.hpp"

#include "platform/win/frame.hpp"

#include <memory>

class mdi_frame;

class document_owner {
public:
    // The frame the document windows are children of.
    platform::win::frame_window& frame() { return do_frame(); }
    // The program-wide clipboard unit.
    clipboard_unit& clipboard() { return do_clipboard(); }
    // A window for the device beside the others; throws when it cannot be made.
    void open_window(std::unique_ptr<device> dev) { do_open_window(std::move(dev)); }
    // A document window was destroyed; the owner frees it.
    void document_destroyed(mdi_frame& doc) { do_document_destroyed(doc); }
    // The program is closing on its own (the page has gone): modified documents are not saved.
    bool unattended() const { return do_unattended(); }

protected:
    document_owner() = default;
    ~document_owner() = default;
    document_owner(const document_owner&) = delete;
    document_owner& operator=(const document_owner&) = delete;

    virtual platform::win::frame_window& do_frame() = 0;
    virtual clipboard_unit& do_clipboard() = 0;
    virtual void do_open_window(std::unique_ptr<device> dev) = 0;
    virtual void do_document_destroyed(mdi_frame& doc) = 0;
    virtual bool do_unattended() const = 0;
};
