#include "editors/device_editor.hpp"

#include "common/error_display.hpp"
#include "editors/list_editor.hpp"
#include "editors/page_resources.hpp"
#include "platform/sys/resources.hpp"
#include "platform/win/ui.hpp"
#include "widgets/behaviors.hpp"

namespace kit {

namespace win = platform::win;

device_editor::device_editor(win::HWND parent, const page_factory& make_pages, device_editor_switches switches,
                             platform::sys::module_handle resources)
    : event_handler(hl::HANDLE_BEHAVIOR_EVENT), switches_(switches), module_(resources ? resources : this_module())
{
    window_.create(parent, L"", true);
    hl::view* v = window_.document();
    v->set_host(this);
    const auto page = platform::sys::find_resource(module_, "HTML", "EDITOR");
    if (!page.empty())
        v->load_html(std::string_view(reinterpret_cast<const char*>(page.data()), page.size()));
    const hl::element root = v->root();
    hl::element(root).attach_event_handler(&numbers_, hl::HANDLE_FOCUS | hl::HANDLE_BEHAVIOR_EVENT);
    tabs_ = root.find_first(".tabs");
    strip_ = tabs_.find_first(".strip");
    tabs_.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    pages_ = make_pages(root);
    const hl::element selected = tabs_.find_first("[selected]");
    const unsigned first = selected ? selected.index() : 0;
    if (first < pages_.size()) {
        current_ = pages_[first].get();
        current_->refresh();
    }
    window_.show(win::SW_SHOW);
}

device_editor::~device_editor()
{
    current_ = nullptr;
    // Pages hold elements and handlers of the document: they go before it.
    pages_.clear();
    tabs_.detach_event_handler(this);
    strip_ = {};
    tabs_ = {};
    window_.destroy();
}

hl::element device_editor::root() const
{
    hl::view* v = const_cast<win::window&>(window_).document();
    return v ? v->root() : hl::element();
}

namespace {

// A list page's item the user has not touched holds no edits, whatever its fields read back as.
bool edited(editor& page)
{
    const auto* list = dynamic_cast<const list_editor*>(&page);
    return !(list && list->untouched()) && page.is_modified();
}

} // namespace

bool device_editor::is_modified()
{
    if (left_changes_) {
        left_changes_ = false;
        return true;
    }
    return current_ && edited(*current_);
}

void device_editor::refresh()
{
    win::wait_cursor busy;
    for (auto& p : pages_)
        p->set_readonly(is_readonly());
    // The page shown stays shown: its list keeps the branches the user left open.
    if (auto* list = dynamic_cast<list_editor*>(current_))
        list->keep_branches();
    if (switches_.refresh_all) {
        for (auto& p : pages_)
            p->refresh();
    } else if (current_) {
        current_->refresh();
    }
}

void device_editor::commit()
{
    win::wait_cursor busy;
    // The document keeps what it was told; from here on the model holds every change.
    left_changes_ = false;
    if (current_)
        current_->commit();
}

bool device_editor::can_copy()
{
    return current_ && current_->can_copy();
}

std::unique_ptr<unit> device_editor::copy()
{
    return current_ ? current_->copy() : nullptr;
}

bool device_editor::can_paste(const unit& u)
{
    return current_ && current_->can_paste(u);
}

void device_editor::paste(const unit& u)
{
    if (!current_)
        return;
    if (auto* list = dynamic_cast<list_editor*>(current_))
        list->touch();
    current_->paste(u);
}

bool device_editor::navigate(const unit::validator::record& r)
{
    if (!switches_.navigate)
        return false;
    for (auto& p : pages_)
        p->refresh();
    std::size_t target = 0;
    while (target < pages_.size() && !pages_[target]->navigate(r))
        ++target;
    if (target == pages_.size())
        return false;
    hl::element header = strip_.child(static_cast<unsigned>(target));
    if (!header)
        header = tabs_;
    header.post_event(hl::ACTIVATE_CHILD, tabs_);
    win::ui::get().process_messages(&window_);
    return true;
}

bool device_editor::on_event(hl::element, hl::element target, unsigned cmd, std::uintptr_t)
{
    if (cmd != hl::ELEMENT_COLLAPSED && cmd != hl::ELEMENT_EXPANDED)
        return false;
    // Only the headers of this window's strip count: a tab set inside a page is no page.
    if (!strip_ || !(target.parent() == strip_))
        return false;
    const unsigned i = target.index();
    editor* page = i < pages_.size() ? pages_[i].get() : nullptr;
    if (cmd == hl::ELEMENT_COLLAPSED) {
        current_ = nullptr;
        if (page && switches_.commit_on_collapse && (switches_.commit_readonly || !page->is_readonly())) {
            if (switches_.remember_left_changes && edited(*page))
                left_changes_ = true;
            // The page left keeps what it refused, shown again on coming back, and the document
            // counts it as an edit; the user sees why.
            try {
                page->commit();
            } catch (std::exception const& e) {
                left_changes_ = true;
                show_error(&window_, e);
            }
        }
    } else {
        current_ = page;
        if (page)
            page->refresh();
    }
    return false;
}

std::optional<std::string> device_editor::do_load_data(hl::view&, const std::string& url)
{
    return load_page_resource(module_, url);
}

bool device_editor::do_attach_behavior(hl::view&, hl::attach_request& r)
{
    return kit::attach_behavior(r);
}

} // namespace kit
