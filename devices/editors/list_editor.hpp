#pragma once
// The base of a list page: a list of items (".nav") beside a detail panel showing one item, or
// in read-only mode the report of the page's unit in place of both. The page opens on the first
// item of its list. The item shown is written back when another is selected, when the page is
// committed and before navigation (the item opened on only once the user has touched it); a
// refused write keeps the old item selected and shown. A write the commit refuses stops its
// caller (a save, a transfer): it throws, named by the item's line of the list, the item shown as
// typed and the focus in the refused field. A page without content shows only its
// notice ("[name='only_box']"), when it has one.

#include "common/editor.hpp"
#include "platform/dom/event_handler.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

namespace hl = ::htmlayout;

class list_editor : public editor, protected hl::event_handler {
public:
    // Binds below root the panel and the view, and in the panel the list and the name field.
    list_editor(const hl::element& root, std::string_view panel_selector, std::string_view view_selector,
                std::string_view list_selector = ".nav", std::string_view name_selector = "[name='pos']");
    ~list_editor() override;

    void* hwnd() override { return nullptr; }
    void refresh() override;
    void commit() override;
    bool navigate(const unit::validator::record& r) override;

    // The key of the item in the detail panel; undefined while none is shown.
    const hl::value& current_key() const { return current_key_; }
    // The key of the item selected in the list.
    hl::value selected_key() const;
    // The item shown is the one the page opened on and the user has not touched it: leaving the
    // item or committing the page writes nothing, and its differences from the model are no edits.
    bool untouched() const;
    // The user changed the item shown other than through the panel's fields (a paste).
    void touch() { untouched_ = untouched_ && opening_; }
    // The next refresh builds the list with the branches open now (the page stays shown over it).
    void keep_branches();

protected:
    using record = unit::validator::record;

    // The report of the page's unit into the view element.
    virtual void show_report() = 0;
    // Empties the list and appends one option per item (value = key, "active" when enabled).
    virtual void fill_list() = 0;
    virtual bool has_item(const hl::value& key) = 0;
    // Writes the panel into the item; true also when there is no such item. On a failure the
    // page shows the error and returns false, the item unchanged.
    virtual bool apply_item(const hl::value& key) = 0;
    // Shows the item in the panel; on a failure shows the error and returns false.
    virtual bool show_item(const hl::value& key) = 0;
    // When the item exists and applying it succeeds, rewrites its option's text from the model.
    virtual void update_item_option(const hl::value& key) = 0;
    // The key of the record's item on this page; undefined when it is not this page's.
    virtual hl::value record_key(const record& r) = 0;
    // The panel field the record points to; null when none.
    virtual hl::element record_field(const record& r) = 0;
    // The panel field whose text the item's write refused; null when none is known.
    virtual hl::element refused_field() { return {}; }

    // Selection changes of the list; pages call it for the events they leave.
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;
    bool on_focus(hl::element he, hl::element target, unsigned cmd) override;
    // The caption of each group of the list is marked "active" while the group holds an active item.
    void mark_active_groups();
    // Runs f; a failure is shown (show_refusal) and gives false.
    bool run_or_show(const std::function<void()>& f);
    // The error of a write shown on the panel's window, or while the page is committed thrown
    // again as the commit's refusal.
    void show_refusal(const std::exception& e);
    // What a commit does first, also where a page commits on its own: the field the focus is in is
    // left (an emptied formula takes back its text).
    void leave_for_commit();
    // No item is shown any more: nothing is applied until another is selected.
    void forget_current() { current_key_ = hl::value(); }

    hl::element panel_, view_, nav_, pos_;

private:
    class input_watch;

    // The page's fields outside the list, as one text.
    std::wstring fields() const;

    hl::element root_;
    hl::element notice_;
    std::unique_ptr<input_watch> watch_;
    bool untouched_ = false, opening_ = false, committing_ = false;
    std::wstring opened_fields_;
    // The list shows key again and the event stops.
    bool keep_selection();
    // The error e of the item shown's write, as the commit refuses it.
    [[noreturn]] void refuse(const std::exception& e);
    // The key of the list's first item that can be edited, an item of a group before a group that
    // is an item itself; undefined when none.
    hl::value first_item();

    hl::value current_key_;
    // The branches of the list kept open for the next refresh.
    std::vector<std::wstring> left_open_;
};

// A unit pasted into the item at index: a copy of it numbered as that item when it is an Item;
// none for another kind of unit or while no item is shown (index < 0). A copy of a unit drops its
// number, so the number is set on the object returned (one named result, never copied).
template <class Item>
std::optional<Item> pasted_as(const unit& u, int index)
{
    std::optional<Item> shown;
    if (const auto* pasted = dynamic_cast<const Item*>(&u); pasted && index >= 0) {
        shown.emplace(*pasted);
        shown->set_num(unsigned(index));
    }
    return shown;
}

} // namespace kit
