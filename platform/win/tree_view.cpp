#include "platform/win/tree_view.hpp"

#include <algorithm>

namespace platform::win {

using elem = htmlayout::element;

class tree_view::events : public htmlayout::event_handler {
public:
    explicit events(tree_view& t) : event_handler(htmlayout::HANDLE_MOUSE | htmlayout::HANDLE_KEY), t_(t) {}

protected:
    bool on_mouse(elem, elem target, unsigned cmd, htmlayout::point, unsigned buttons, unsigned) override
    {
        if ((cmd & htmlayout::SINKING) || !(buttons & htmlayout::MAIN_MOUSE_BUTTON) || !t_.enabled())
            return false;
        const tree_item item = t_.item_of(target);
        if (!item)
            return false;
        if (cmd == htmlayout::MOUSE_DOWN) {
            if (target.select_parent(".toggle", 1))
                t_.user_expand(item, TVE_TOGGLE);
            else
                t_.select_item(item, TVC_BYMOUSE);
            return false; // the tree takes the focus
        }
        if (cmd == htmlayout::MOUSE_DCLICK && target.select_parent(".caption", 1)) {
            nmhdr n;
            t_.notify_parent(n, NM_DBLCLK);
            if (t_.find(item))
                t_.user_expand(item, TVE_TOGGLE);
            return true;
        }
        return false;
    }
    bool on_key(elem, elem, unsigned cmd, unsigned code, unsigned alt) override
    {
        return cmd == htmlayout::KEY_DOWN && t_.enabled() && t_.key_down(code, alt);
    }

private:
    tree_view& t_;
};

tree_view::tree_view() = default;

tree_view::~tree_view()
{
    destroy();
}

std::intptr_t tree_view::do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam)
{
    if (msg == WM_CREATE) {
        elem e = element();
        e.clear();
        if (!e.has_attribute("tabindex"))
            e.set_attribute("tabindex", L"0");
        events_ = std::make_unique<events>(*this);
        e.attach_event_handler(events_.get(), events_->subscription());
    } else if (msg == WM_DESTROY) {
        events_.reset();
    }
    return control_window::do_message(msg, wparam, lparam);
}

const tree_view::entry* tree_view::find(tree_item item) const
{
    auto it = items_.find(item);
    return it == items_.end() ? nullptr : &it->second;
}

tree_view::entry* tree_view::find(tree_item item)
{
    auto it = items_.find(item);
    return it == items_.end() ? nullptr : &it->second;
}

std::vector<tree_item>& tree_view::siblings(tree_item parent)
{
    entry* p = find(parent);
    return p ? p->children : top_;
}

tree_item tree_view::insert_item(const std::wstring& text, tree_item parent, tree_item after, std::intptr_t data)
{
    if (!is_created())
        return 0;
    if (parent == TVI_ROOT)
        parent = 0;
    if (parent && !find(parent))
        return 0;
    auto& list = siblings(parent);
    std::size_t at = list.size();
    if (after == TVI_FIRST)
        at = 0;
    else if (after != TVI_LAST) {
        auto it = std::find(list.begin(), list.end(), after);
        if (it == list.end())
            return 0;
        at = static_cast<std::size_t>(it - list.begin()) + 1;
    }
    const tree_item id = next_++;
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), id);

    elem box = element();
    if (parent) {
        entry* p = find(parent);
        box = {};
        for (unsigned i = 0; i < p->li.children_count(); ++i)
            if (p->li.child(i).get_element_type() == "ul")
                box = p->li.child(i);
        if (!box) {
            box = elem::create("ul");
            p->li.append(box);
        }
    }
    elem li = elem::create("li");
    box.insert(li, static_cast<unsigned>(at));
    elem toggle = elem::create("span");
    li.append(toggle);
    toggle.set_attribute("class", L"toggle");
    elem caption = elem::create("span", text);
    li.append(caption);
    caption.set_attribute("class", L"caption");
    items_[id] = entry{text, data, parent, {}, false, li};
    show(id);
    if (parent)
        show(parent);
    return id;
}

void tree_view::show(tree_item item)
{
    entry* e = find(item);
    if (!e)
        return;
    unsigned set = 0, clear = htmlayout::STATE_EXPANDED | htmlayout::STATE_COLLAPSED | htmlayout::STATE_CURRENT;
    if (!e->children.empty())
        set |= e->expanded ? htmlayout::STATE_EXPANDED : htmlayout::STATE_COLLAPSED;
    if (selected_ == item)
        set |= htmlayout::STATE_CURRENT;
    e->li.set_state(set, clear & ~set);
}

void tree_view::erase(tree_item item)
{
    entry* e = find(item);
    if (!e)
        return;
    for (tree_item c : std::vector<tree_item>(e->children))
        erase(c);
    nmtreeview n;
    n.old_item = {item, 0, e->data};
    notify_parent(n.hdr, TVN_DELETEITEM);
    e = find(item);
    if (!e)
        return;
    if (selected_ == item)
        selected_ = 0;
    auto& list = siblings(e->parent);
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
    e->li.destroy();
    items_.erase(item);
}

bool tree_view::delete_item(tree_item item)
{
    if (item == TVI_ROOT)
        return delete_all_items();
    entry* e = find(item);
    if (!e)
        return false;
    const tree_item parent = e->parent;
    erase(item);
    if (entry* p = find(parent); p && p->children.empty()) {
        p->expanded = false;
        for (unsigned i = 0; i < p->li.children_count(); ++i)
            if (p->li.child(i).get_element_type() == "ul")
                p->li.child(i).destroy();
        show(parent);
    }
    return true;
}

bool tree_view::delete_all_items()
{
    for (tree_item t : std::vector<tree_item>(top_))
        erase(t);
    return true;
}

std::wstring tree_view::get_item_text(tree_item item) const
{
    const entry* e = find(item);
    return e ? e->text : std::wstring();
}

bool tree_view::set_item_text(tree_item item, const std::wstring& text)
{
    entry* e = find(item);
    if (!e)
        return false;
    e->text = text;
    e->li.find_first(".caption").set_text(text);
    return true;
}

std::intptr_t tree_view::get_item_data(tree_item item) const
{
    const entry* e = find(item);
    return e ? e->data : 0;
}

bool tree_view::set_item_data(tree_item item, std::intptr_t data)
{
    entry* e = find(item);
    if (!e)
        return false;
    e->data = data;
    return true;
}

tree_item tree_view::get_root_item() const
{
    return top_.empty() ? 0 : top_.front();
}

tree_item tree_view::get_child_item(tree_item item) const
{
    if (item == TVI_ROOT || item == 0)
        return get_root_item();
    const entry* e = find(item);
    return e && !e->children.empty() ? e->children.front() : 0;
}

std::vector<tree_item> tree_view::children_of(tree_item item) const
{
    if (item == TVI_ROOT || item == 0)
        return top_;
    const entry* e = find(item);
    return e ? e->children : std::vector<tree_item>();
}

tree_item tree_view::get_next_sibling(tree_item item) const
{
    const entry* e = find(item);
    if (!e)
        return 0;
    const auto list = children_of(e->parent);
    auto it = std::find(list.begin(), list.end(), item);
    return it + 1 < list.end() ? *(it + 1) : 0;
}

tree_item tree_view::get_prev_sibling(tree_item item) const
{
    const entry* e = find(item);
    if (!e)
        return 0;
    const auto list = children_of(e->parent);
    auto it = std::find(list.begin(), list.end(), item);
    return it != list.begin() && it != list.end() ? *(it - 1) : 0;
}

tree_item tree_view::get_parent_item(tree_item item) const
{
    const entry* e = find(item);
    return e ? e->parent : 0;
}

bool tree_view::select_item(tree_item item, unsigned action)
{
    if (item && !find(item))
        return false;
    if (item == selected_)
        return true;
    const tree_item old = selected_;
    nmtreeview n;
    n.action = action;
    n.old_item = {old, old ? unsigned(TVIS_SELECTED) : 0u, get_item_data(old)};
    n.new_item = {item, 0, get_item_data(item)};
    if (notify_parent(n.hdr, TVN_SELCHANGING) != 0)
        return false;
    if (item && !find(item))
        return false;
    selected_ = item;
    show(old);
    // The selected item is shown: its ancestors open.
    for (tree_item p = get_parent_item(item); p; p = get_parent_item(p))
        if (entry* e = find(p); e && !e->expanded) {
            e->expanded = true;
            show(p);
        }
    show(item);
    nmtreeview done = n;
    done.new_item.state = item ? unsigned(TVIS_SELECTED) : 0u;
    notify_parent(done.hdr, TVN_SELCHANGED);
    return true;
}

bool tree_view::expand(tree_item item, unsigned action)
{
    entry* e = find(item);
    if (!e)
        return false;
    bool open = e->expanded;
    switch (action & 3) {
    case TVE_EXPAND: open = true; break;
    case TVE_COLLAPSE: open = false; break;
    case TVE_TOGGLE: open = !open; break;
    default: return false;
    }
    if (e->children.empty())
        return false;
    e->expanded = open;
    show(item);
    return true;
}

bool tree_view::user_expand(tree_item item, unsigned action)
{
    entry* e = find(item);
    if (!e || e->children.empty())
        return false;
    const bool open = action == TVE_TOGGLE ? !e->expanded : action == TVE_EXPAND;
    if (open == e->expanded)
        return false;
    nmtreeview n;
    n.action = open ? TVE_EXPAND : TVE_COLLAPSE;
    n.new_item = {item, e->expanded ? unsigned(TVIS_EXPANDED) : 0u, e->data};
    if (notify_parent(n.hdr, TVN_ITEMEXPANDING) != 0 || !find(item))
        return false;
    expand(item, n.action);
    nmtreeview done = n;
    done.new_item.state = open ? unsigned(TVIS_EXPANDED) : 0u;
    notify_parent(done.hdr, TVN_ITEMEXPANDED);
    return true;
}

unsigned tree_view::get_item_state(tree_item item, unsigned mask) const
{
    const entry* e = find(item);
    if (!e)
        return 0;
    return ((selected_ == item ? unsigned(TVIS_SELECTED) : 0u) | (e->expanded ? unsigned(TVIS_EXPANDED) : 0u)) & mask;
}

tree_item tree_view::item_of(elem target) const
{
    for (elem e = target; e; e = e.parent()) {
        if (e.get_element_type() != "li")
            continue;
        for (const auto& [id, entry] : items_)
            if (entry.li == e)
                return id;
        return 0;
    }
    return 0;
}

std::vector<tree_item> tree_view::shown_items() const
{
    std::vector<tree_item> out;
    auto walk = [&](auto& self, const std::vector<tree_item>& list) -> void {
        for (tree_item t : list) {
            out.push_back(t);
            const entry* e = find(t);
            if (e->expanded)
                self(self, e->children);
        }
    };
    walk(walk, top_);
    return out;
}

bool tree_view::key_down(unsigned vk, unsigned alt)
{
    nmkeydown n;
    n.vkey = vk;
    n.flags = ((alt & htmlayout::ALT_KEY_PRESSED) ? 1u : 0u) | ((alt & htmlayout::CONTROL_KEY_PRESSED) ? 2u : 0u)
              | ((alt & htmlayout::SHIFT_KEY_PRESSED) ? 4u : 0u);
    notify_parent(n.hdr, TVN_KEYDOWN);
    if (!is_created())
        return false;
    const auto shown = shown_items();
    if (shown.empty())
        return false;
    auto at = std::find(shown.begin(), shown.end(), selected_);
    const entry* cur = find(selected_);
    switch (vk) {
    case htmlayout::VK_UP:
        select_item(at == shown.end() ? shown.front() : at == shown.begin() ? *at : *(at - 1), TVC_BYKEYBOARD);
        return true;
    case htmlayout::VK_DOWN:
        select_item(at == shown.end() ? shown.front() : at + 1 == shown.end() ? *at : *(at + 1), TVC_BYKEYBOARD);
        return true;
    case htmlayout::VK_HOME: select_item(shown.front(), TVC_BYKEYBOARD); return true;
    case htmlayout::VK_END: select_item(shown.back(), TVC_BYKEYBOARD); return true;
    case htmlayout::VK_LEFT:
        if (!cur)
            return true;
        if (cur->expanded)
            user_expand(selected_, TVE_COLLAPSE);
        else if (cur->parent)
            select_item(cur->parent, TVC_BYKEYBOARD);
        return true;
    case htmlayout::VK_RIGHT:
        if (!cur || cur->children.empty())
            return true;
        if (!cur->expanded)
            user_expand(selected_, TVE_EXPAND);
        else
            select_item(cur->children.front(), TVC_BYKEYBOARD);
        return true;
    default: return false;
    }
}

} // namespace platform::win
