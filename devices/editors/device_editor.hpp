#pragma once
// The editor window of a whole configuration: a child window of the document window showing
// the module's page "EDITOR" (a strip of tabs, one page per tab) and one page editor per tab.
// The document window sees only the editor interface, forwarded to the page of the shown tab.

#include "common/editor.hpp"
#include "platform/dom/event_handler.hpp"
#include "platform/dom/view.hpp"
#include "platform/sys/module.hpp"
#include "platform/win/window.hpp"
#include "widgets/number_field.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace kit {

namespace hl = ::htmlayout;

// Where the editor windows of the modules differ.
struct device_editor_switches {
    // Leaving a tab commits its page.
    bool commit_on_collapse = true;
    // Leaving a tab also commits a page that is read-only.
    bool commit_readonly = true;
    // A refresh of the window refreshes every page, not only the shown one.
    bool refresh_all = false;
    // Validation records are handed to the pages; off, navigate answers false.
    bool navigate = true;
    // A page left with changes leaves the window modified until that is asked once.
    bool remember_left_changes = false;
};

class device_editor : public editor, private hl::event_handler, private hl::host {
public:
    // The page editors of the loaded document, in tab order; each binds its elements below root.
    using page_factory = std::function<std::vector<std::unique_ptr<editor>>(hl::element root)>;

    // Loads resource "EDITOR" of module resources into a child window of parent and makes the
    // pages; the tab marked "selected" (the first when none is) is shown and its page refreshed.
    device_editor(platform::win::HWND parent, const page_factory& make_pages, device_editor_switches switches = {},
                  platform::sys::module_handle resources = nullptr);
    ~device_editor() override;

    void* hwnd() override { return &window_; }
    bool is_modified() override;
    void refresh() override;
    void commit() override;
    bool can_copy() override;
    std::unique_ptr<unit> copy() override;
    bool can_paste(const unit& u) override;
    void paste(const unit& u) override;
    // Refreshes every page, selects the tab of the first page that takes the record and
    // returns once that tab is shown; false when no page takes it.
    bool navigate(const unit::validator::record& r) override;

    hl::element root() const;
    // The page of the shown tab; null when none is.
    editor* current_page() const { return current_; }
    const std::vector<std::unique_ptr<editor>>& pages() const { return pages_; }

private:
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;
    std::optional<std::string> do_load_data(hl::view& v, const std::string& url) override;
    bool do_attach_behavior(hl::view& v, hl::attach_request& r) override;

    device_editor_switches switches_;
    platform::sys::module_handle module_;
    emptied_numbers numbers_;
    platform::win::window window_;
    std::vector<std::unique_ptr<editor>> pages_;
    editor* current_ = nullptr;
    hl::element tabs_, strip_;
    bool left_changes_ = false;
};

} // namespace kit
