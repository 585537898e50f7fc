#pragma once
// A tree view: items with texts and values under parents, expanded or collapsed, one selected.
// The element holds <li> items, each with a .toggle, a .caption and, once it has children, a
// <ul> of them. A click on the toggle or a double click on the caption expands or collapses
// (TVN_ITEMEXPANDING, a non-zero answer refuses, then TVN_ITEMEXPANDED); a click on the
// caption selects (TVN_SELCHANGING, a non-zero answer refuses, then TVN_SELCHANGED, also when
// code selects); a double click is NM_DBLCLK. Keys (after TVN_KEYDOWN): Up and Down through
// the shown items, Left collapses or goes to the parent, Right expands or goes to the first child.

#include "platform/dom/event_handler.hpp"
#include "platform/win/control.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::win {

inline constexpr tree_item TVI_ROOT = 0xFFFF0000, TVI_FIRST = 0xFFFF0001, TVI_LAST = 0xFFFF0002;

class tree_view : public control_window {
public:
    tree_view();
    ~tree_view() override;

    // Under parent (TVI_ROOT or 0: at the top), after the sibling given, or TVI_FIRST or TVI_LAST.
    // Returns the new item, 0 on failure.
    tree_item insert_item(const std::wstring& text, tree_item parent = TVI_ROOT, tree_item after = TVI_LAST,
                          std::intptr_t data = 0);
    // The item and everything under it; TVN_DELETEITEM for each.
    bool delete_item(tree_item item);
    bool delete_all_items();
    int count() const { return static_cast<int>(items_.size()); }

    std::wstring get_item_text(tree_item item) const;
    bool set_item_text(tree_item item, const std::wstring& text);
    std::intptr_t get_item_data(tree_item item) const;
    bool set_item_data(tree_item item, std::intptr_t data);

    tree_item get_root_item() const;
    tree_item get_child_item(tree_item item) const;
    tree_item get_next_sibling(tree_item item) const;
    tree_item get_prev_sibling(tree_item item) const;
    tree_item get_parent_item(tree_item item) const;
    std::vector<tree_item> children_of(tree_item item) const;

    tree_item get_selected_item() const { return selected_; }
    // 0 clears the selection; false when refused or not an item.
    bool select_item(tree_item item, unsigned action = TVC_UNKNOWN);
    // TVE_EXPAND, TVE_COLLAPSE or TVE_TOGGLE; by code nothing is notified.
    bool expand(tree_item item, unsigned action = TVE_EXPAND);
    unsigned get_item_state(tree_item item, unsigned mask) const;

protected:
    std::intptr_t do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam) override;
    std::wstring do_get_text() const override { return {}; }
    void do_set_text(const std::wstring&) override {}

private:
    class events;
    struct entry {
        std::wstring text;
        std::intptr_t data = 0;
        tree_item parent = 0;
        std::vector<tree_item> children;
        bool expanded = false;
        htmlayout::element li;
    };
    const entry* find(tree_item item) const;
    entry* find(tree_item item);
    std::vector<tree_item>& siblings(tree_item parent);
    void show(tree_item item);
    void erase(tree_item item);
    tree_item item_of(htmlayout::element target) const;
    std::vector<tree_item> shown_items() const;
    bool user_expand(tree_item item, unsigned action);
    bool key_down(unsigned vk, unsigned alt);

    std::map<tree_item, entry> items_;
    std::vector<tree_item> top_;
    tree_item selected_ = 0;
    tree_item next_ = 1;
    std::unique_ptr<events> events_;
};

} // namespace platform::win
