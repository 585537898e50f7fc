// Mouse capture, popups and context menus.

#include "platform/dom/view_parts.hpp"
#include "platform/dom/html.hpp"

#include <algorithm>

namespace htmlayout {

using platform::sys::wide_to_utf8;

// Finds a menu for the target, lets handlers replace it and shows it; true means a menu was shown.
bool view::open_context_menu(node* target, point pos)
{
    if (!target)
        return false;
    // The element whose style names a menu; without one the request still goes out from the
    // target, so that handlers can give a menu of their own.
    node* owner = target;
    element menu;
    // The nearest element with a usable context-menu ends the search, even if its menu then cannot
    // be found.
    for (node* n = target; n; n = n->parent) {
        if (!n->is_element())
            continue;
        const std::wstring* cm = style_of(n)->find("context-menu");
        if (!cm || cm->empty() || *cm == L"none")
            continue;
        owner = n;
        std::wstring v = *cm;
        if (v.rfind(L"url(", 0) == 0) {
            // The 4 is the length of "url(". A quoted name loses its first and last character, so
            // "m.htm" in quotes, 7 characters, becomes 5.
            std::wstring url = v.substr(4, v.rfind(L')') - 4);
            if (!url.empty() && (url.front() == L'"' || url.front() == L'\''))
                url = url.substr(1, url.size() - 2);
            menu = load_menu(url);
        } else if (v.rfind(L"selector(", 0) == 0) {
            menu = root().find_first(v.substr(9, v.rfind(L')') - 9));
        }
        break;
    }
    behavior_event_params p;
    p.target = element(target);
    p.source = menu;
    p.reason = 0;
    dispatch(owner, HANDLE_BEHAVIOR_EVENT, p, CONTEXT_MENU_REQUEST,
             [](event_handler& h, element he, behavior_event_params& q) { return h.handle_event(he, q); });
    // Handlers may have put another menu into p.source or cleared it, so it is read back whatever
    // they returned.
    menu = p.source;
    if (!menu || menu.get_node() == target)
        return false;
    // Setup goes out before the menu is shown, so handlers can still fill it.
    send_event(menu, CONTEXT_MENU_SETUP, element(owner));
    show_popup(menu, element(owner), pos, 0);
    return true;
}

// A menu is loaded once per address and appended to the body. The stored one serves again only
// while it is in this view; after its removal the data is loaded anew.
element view::load_menu(const std::wstring& url)
{
    if (auto it = menus_.find(url); it != menus_.end() && it->second->get_view() == this)
        return element(it->second.get());
    auto data = load_data(wide_to_utf8(url));
    if (!data || !root_)
        return {};
    element body = root().find_first("body");
    if (!body)
        body = root();
    auto nodes = parse_fragment(*data, "div");
    node* menu = nullptr;
    for (auto& n : nodes) {
        if (n->is_element() && n->tag == "menu") {
            menu = n.get();
            break;
        }
        for_each_node(n.get(), [&](node* m) {
            if (!menu && m->is_element() && m->tag == "menu")
                menu = m;
        });
        if (menu)
            break;
    }
    if (!menu)
        return {};
    element m(menu);
    body.append(m);
    menus_[url] = node_ref(menu);
    return m;
}

void view::set_capture(element he)
{
    if (he && he.get_node()->get_view() == this)
        capture_ = node_ref(he.get_node());
}
void view::release_capture()
{
    capture_ = {};
}
element view::capture() const
{
    return element(capture_.get());
}

void view::show_popup(element popup, element anchor, point pos, unsigned /*placement*/)
{
    node* p = popup.get_node();
    if (!p || p->get_view() != this)
        return;
    input_scope scope(*this);
    // Hiding first keeps each popup in popups_ at most once and puts the newest at the back, where
    // popup() and the Escape key look. Showing a popup again thus sends POPUP_DISMISSED before
    // POPUP_READY.
    hide_popup(popup);
    popups_.push_back({node_ref(p), node_ref(anchor.get_node()), pos});
    set_state(p, STATE_POPUP, 0);
    if (anchor)
        set_state(anchor.get_node(), STATE_OWNS_POPUP, 0);
    journal(change_kind::popup, p);
    send_event(popup, POPUP_READY, anchor);
}

void view::hide_popup(element popup)
{
    node* p = popup.get_node();
    auto it = std::find_if(popups_.begin(), popups_.end(), [&](auto& e) { return e.popup.get() == p; });
    if (it == popups_.end())
        return;
    input_scope scope(*this);
    // The anchor is needed after the erase, so the entry is copied. It leaves the list before the
    // event is sent, so a handler that hides the same popup again finds nothing to do.
    popup_entry e = *it;
    popups_.erase(it);
    set_state(p, 0, STATE_POPUP);
    if (e.anchor)
        set_state(e.anchor.get(), 0, STATE_OWNS_POPUP);
    journal(change_kind::popup, p);
    send_event(popup, POPUP_DISMISSED, element(e.anchor.get()));
}

void view::hide_popups()
{
    // The list is looked at afresh each time, because handlers of the dismissal may show or hide
    // other popups.
    while (!popups_.empty())
        hide_popup(element(popups_.back().popup.get()));
}

element view::popup() const
{
    return popups_.empty() ? element() : element(popups_.back().popup.get());
}

element view::popup_owner(element popup) const
{
    for (auto& e : popups_)
        if (e.popup.get() == popup.get_node())
            return element(e.anchor.get());
    return {};
}

} // namespace htmlayout
