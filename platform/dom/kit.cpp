/*
 * Gives tab sets, table rows, header cells and access keys their reaction to mouse and keyboard.
 * The choice is kept in the elements themselves, as the selected attribute and state flags, and is
 * read from there again when an event comes in. The tabs handlers lead to select_tab and the grid
 * handlers to set_current_row; these two make the change and raise the events.
 */
#include "platform/dom/kit.hpp"

#include "platform/dom/view.hpp"

#include <cwctype>

namespace htmlayout {

namespace {

element strip_of(element he)
{
    return he.find_first(".strip");
}

// The header (a child of the strip with a panel attribute) that holds target.
element header_of(element he, element target)
{
    element strip = strip_of(he);
    if (!strip)
        return {};
    // Walks up from target, so that a click on something inside a header finds the header; the
    // walk ends at the tab set itself.
    for (element e = target; e && !(e == he); e = e.parent())
        if (e.parent() == strip && e.has_attribute("panel"))
            return e;
    return {};
}

element panel_of(element he, element header)
{
    std::wstring name = header.get_attribute("panel");
    for (unsigned i = 0, n = he.children_count(); i < n; ++i) {
        element c = he.child(i);
        // An empty panel name matches nothing, even a child whose own name is empty.
        if (c.get_attribute("name") == name && !name.empty())
            return c;
    }
    return {};
}

element selected_header(element he)
{
    element strip = strip_of(he);
    for (unsigned i = 0, n = strip.children_count(); i < n; ++i) {
        element c = strip.child(i);
        if (c.has_attribute("selected"))
            return c;
    }
    return {};
}

} // namespace

// Brings the flags in line with the markup: the first header marked selected is taken, else the
// first child of the strip. Unlike select_tab it raises no ELEMENT_EXPANDED or ELEMENT_COLLAPSED.
void tabs::attached(element he)
{
    element strip = strip_of(he);
    element current = selected_header(he);
    if (!current)
        current = strip.child(0);
    for (unsigned i = 0, n = strip.children_count(); i < n; ++i) {
        element h = strip.child(i);
        if (!h.has_attribute("panel"))
            continue;
        element panel = panel_of(he, h);
        if (h == current) {
            h.set_attribute("selected", L"");
            h.set_state(STATE_CURRENT, 0);
            panel.set_state(STATE_EXPANDED | STATE_CURRENT, STATE_COLLAPSED);
        } else {
            h.set_state(0, STATE_CURRENT);
            panel.set_state(STATE_COLLAPSED, STATE_EXPANDED | STATE_CURRENT);
        }
    }
}

// The refusals come before the first change, so on false this method has altered nothing. The two
// events are posted last, when both headers and their panels have the new state.
bool tabs::select_tab(element he, element header)
{
    if (!header || !header.enabled())
        return false;
    element old = selected_header(he);
    if (old == header)
        return false;
    // A locked panel is asked first; it stays when it handles the question.
    if (element shown = panel_of(he, old); shown && shown.has_attribute("locked"))
        if (shown.send_event(FIRST_APPLICATION_EVENT_CODE, he))
            return false;
    if (old) {
        old.remove_attribute("selected");
        old.set_state(0, STATE_CURRENT);
        panel_of(he, old).set_state(STATE_COLLAPSED, STATE_EXPANDED | STATE_CURRENT);
    }
    header.set_attribute("selected", L"");
    header.set_state(STATE_CURRENT, 0);
    panel_of(he, header).set_state(STATE_EXPANDED | STATE_CURRENT, STATE_COLLAPSED);
    if (old)
        old.post_event(ELEMENT_COLLAPSED, he);
    header.post_event(ELEMENT_EXPANDED, he);
    return true;
}

bool tabs::handle_mouse(element he, mouse_params& p)
{
    if (p.cmd != MOUSE_DOWN || !(p.button_state & MAIN_MOUSE_BUTTON))
        return false;
    element header = header_of(he, p.target);
    if (!header)
        return false;
    // The result is not used: a click on a header counts as handled even if that header is
    // disabled or already selected.
    select_tab(he, header);
    // The keyboard goes on from the strip.
    he.set_state(STATE_FOCUS);
    return true;
}

bool tabs::handle_key(element he, key_params& p)
{
    if (p.cmd != KEY_DOWN || !(p.alt_state & CONTROL_KEY_PRESSED) || p.key_code != VK_TAB)
        return false;
    element strip = strip_of(he);
    element cur = selected_header(he);
    unsigned n = strip.children_count();
    if (!n)
        return false;
    unsigned i = cur ? cur.index() : 0;
    bool back = p.alt_state & SHIFT_KEY_PRESSED;
    // Tries the other headers in turn, wrapping round, until one is accepted. With n = 4 and i =
    // 1, k = 1 gives 2 going forward and (1 + 3) % 4 = 0 going back. k stops short of n, so the
    // search does not come back to i.
    for (unsigned k = 1; k < n; ++k) {
        element next = strip.child((i + (back ? n - k : k)) % n);
        if (next.has_attribute("panel") && select_tab(he, next))
            break;
    }
    return true;
}

bool tabs::handle_event(element he, behavior_event_params& p)
{
    if (p.cmd != ACTIVATE_CHILD)
        return false;
    element header = header_of(he, p.target);
    if (!header)
        return false;
    select_tab(he, header);
    return true;
}

// ---- grid ----

namespace {
element row_of(element table, element target)
{
    for (element e = target; e && !(e == table); e = e.parent())
        if (e.get_element_type() == "tr")
            return e;
    return {};
}
} // namespace

void grid::set_current_row(element table, element row, bool by_mouse)
{
    // A row that is already current raises no second TABLE_ROW_CLICK.
    if (!row || row.get_state(STATE_CURRENT))
        return;
    for (auto& r : table.find_all("tr:current"))
        r.set_state(0, STATE_CURRENT);
    row.set_state(STATE_CURRENT, 0);
    row.send_event(TABLE_ROW_CLICK, table, by_mouse ? 1 : 0);
}

bool grid::handle_mouse(element he, mouse_params& p)
{
    if (p.cmd != MOUSE_DOWN || !(p.button_state & MAIN_MOUSE_BUTTON))
        return false;
    element row = row_of(he, p.target);
    // Header rows cannot be chosen; a row with a th anywhere in it counts as one.
    if (!row || row.find_first("th") || row.parent().get_element_type() == "thead")
        return false;
    set_current_row(he, row, true);
    // Reported as not handled even after a row was chosen, unlike the click on a tab header.
    return false;
}

bool grid::handle_key(element he, key_params& p)
{
    if (p.cmd != KEY_DOWN || (p.key_code != VK_UP && p.key_code != VK_DOWN))
        return false;
    // The narrower selector keeps the rows of a thead out; if it finds none, any tr will do.
    auto rows = he.find_all("tbody > tr");
    if (rows.empty())
        rows = he.find_all("tr");
    if (rows.empty())
        return false;
    element cur = he.find_first("tr:current");
    std::size_t i = 0;
    for (; i < rows.size(); ++i)
        if (rows[i] == cur)
            break;
    // Without a current row in the list either arrow starts at the first. At the ends i stays:
    // with three rows, Down at i = 2 changes nothing, yet the key counts as handled.
    if (i == rows.size())
        i = 0;
    else if (p.key_code == VK_UP && i > 0)
        --i;
    else if (p.key_code == VK_DOWN && i + 1 < rows.size())
        ++i;
    set_current_row(he, rows[i], false);
    return true;
}

bool sortable_grid::handle_mouse(element he, mouse_params& p)
{
    if (p.cmd == MOUSE_DOWN && (p.button_state & MAIN_MOUSE_BUTTON)) {
        for (element e = p.target; e && !(e == he); e = e.parent())
            if (e.get_element_type() == "th") {
                e.send_event(TABLE_HEADER_CLICK, he);
                return true;
            }
    }
    return grid::handle_mouse(he, p);
}

bool accesskeys::handle_key(element he, key_params& p)
{
    // The comparison is exact: the key-down with the SINKING flag is answered, a plain KEY_DOWN is
    // not.
    if (p.cmd != (KEY_DOWN | SINKING) || !(p.alt_state & ALT_KEY_PRESSED))
        return false;
    wchar_t c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(p.key_code)));
    for (auto& e : he.find_all("[accesskey]")) {
        std::wstring k = e.get_attribute("accesskey");
        // Both sides are lowered, so key code 83, the S key, matches the accesskey "s" as well as
        // "S". Longer values and disabled elements are passed over, and the first match ends the
        // search.
        if (k.size() == 1 && static_cast<wchar_t>(std::towlower(k[0])) == c && e.enabled()) {
            if (view* v = e.get_view())
                v->click(e);
            return true;
        }
    }
    return false;
}

} // namespace htmlayout
