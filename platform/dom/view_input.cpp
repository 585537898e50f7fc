// Input as the user gives it: mouse, keys, typed text, values from a mirror, drag and drop.

#include "platform/dom/view_parts.hpp"
#include "platform/dom/control.hpp"

#include <algorithm>

namespace htmlayout {

using platform::sys::wide_to_utf8;

// Sends one mouse event and returns whether a handler or a control's default action took it. While
// capture_ is set, the event goes to the capturing element, whatever target lies under the mouse.
// A node outside this view gets nothing and the answer is false.
bool view::mouse(element target, unsigned cmd, point pos, unsigned buttons, unsigned alt)
{
    node* t = capture_ ? capture_.get() : target.get_node();
    if (!t || t->get_view() != this)
        return false;
    input_scope scope(*this);
    // Handlers may take t out of the tree, so a reference is held until the default action has
    // run.
    node_ref keep(t);
    mouse_params p;
    p.target = element(t);
    // pos is relative to the element the mouse is over; the capturing element hears it relative to itself.
    node* over = target.get_node();
    // If no element of this view is under the mouse, pos counts from t itself. With the element
    // under the mouse at left 100, pos.x 5 and the capturing element at left 80, the document x is
    // 105 and the capturing element hears 25.
    const rect from = location(over && over->get_view() == this ? over : t, ROOT_RELATIVE | BORDER_BOX);
    const rect r = location(t, ROOT_RELATIVE | BORDER_BOX);
    p.pos_document = {from.left + pos.x, from.top + pos.y};
    p.pos = {p.pos_document.x - r.left, p.pos_document.y - r.top};
    p.button_state = buttons;
    p.alt_state = alt;
    if (cmd == MOUSE_DOWN) {
        // A press outside the shown popups closes them.
        std::vector<element> close;
        for (auto& pe : popups_)
            if (!inside(t, pe.popup.get()))
                close.push_back(element(pe.popup.get()));
        // The closing is a second pass because hide_popup erases from popups_, which would break
        // the loop over it.
        for (auto& c : close)
            hide_popup(c);
    }
    // Only a move changes the hover, and the old element loses the state before the new one gets
    // it. During a capture the capturing element is the hovered one.
    if (cmd == MOUSE_MOVE && hover_.get() != t) {
        if (hover_)
            set_state(hover_.get(), 0, STATE_HOVER);
        hover_ = node_ref(t);
        set_state(t, STATE_HOVER, 0);
    }
    bool handled = dispatch(t, HANDLE_MOUSE, p, cmd,
                            [](event_handler& h, element he, mouse_params& q) { return h.handle_mouse(he, q); });
    // Focus and the control's own action come only after every asked handler has declined, so a
    // handler that returns true on a press also keeps the focus from moving.
    if (!handled) {
        if (cmd == MOUSE_DOWN && (buttons & MAIN_MOUSE_BUTTON)) {
            for (node* f = t; f; f = f->parent)
                if (is_focusable(f)) {
                    // The nearest focusable element ends the search even when it is disabled, so a
                    // press on a disabled field does not focus something around it.
                    if (!is_disabled(f))
                        focus_to(f, true);
                    break;
                }
        }
        // Handlers got p by reference, so the command is set again before a control reads it.
        handled = run_default(t, [&](control& c, node& n) {
            p.cmd = cmd;
            return c.mouse(*this, n, p);
        });
    }
    return handled;
}

void view::click(element target, point pos, unsigned alt)
{
    input_scope scope(*this);
    mouse(target, MOUSE_DOWN, pos, MAIN_MOUSE_BUTTON, alt);
    mouse(target, MOUSE_UP, pos, MAIN_MOUSE_BUTTON, alt);
}

// The second press arrives as MOUSE_DCLICK in place of MOUSE_DOWN, so the closing of popups and
// the move of focus happen at the first press only.
void view::double_click(element target, point pos, unsigned alt)
{
    input_scope scope(*this);
    click(target, pos, alt);
    mouse(target, MOUSE_DCLICK, pos, MAIN_MOUSE_BUTTON, alt);
    mouse(target, MOUSE_UP, pos, MAIN_MOUSE_BUTTON, alt);
}

void view::context_click(element target, point pos)
{
    input_scope scope(*this);
    mouse(target, MOUSE_DOWN, pos, PROP_MOUSE_BUTTON, 0);
    // The menu is asked for only when nobody took the release. open_context_menu gets document
    // coordinates, so the element's corner is added to pos.
    if (!mouse(target, MOUSE_UP, pos, PROP_MOUSE_BUTTON, 0)) {
        rect r = location(target.get_node(), ROOT_RELATIVE | BORDER_BOX);
        open_context_menu(target.get_node(), {r.left + pos.x, r.top + pos.y});
    }
}

void view::wheel(element target, bool forward, point pos)
{
    // The direction of the wheel travels in the place of the button state.
    mouse(target, MOUSE_WHEEL, pos, forward ? WHEEL_FORWARD : WHEEL_BACK, 0);
}

// Keys go to the focused element, or to the root when nothing has the focus. Handlers come first,
// then the default action of a control, then the view's own use of Escape and Tab.
bool view::key(unsigned cmd, unsigned code, unsigned alt)
{
    node* t = focus_ ? focus_.get() : root_.get();
    if (!t)
        return false;
    input_scope scope(*this);
    node_ref keep(t);
    key_params p;
    p.target = element(t);
    p.key_code = code;
    p.alt_state = alt;
    bool handled = dispatch(t, HANDLE_KEY, p, cmd,
                            [](event_handler& h, element he, key_params& q) { return h.handle_key(he, q); });
    // A handler may have removed the element, and then no control gets the key.
    if (!handled && t->get_view() == this)
        handled = run_default(t, [&](control& c, node& n) {
            p.cmd = cmd;
            return c.key(*this, n, p);
        });
    // Escape nobody took closes the shown popup.
    if (!handled && cmd == KEY_DOWN && code == VK_ESCAPE && !popups_.empty()) {
        hide_popup(element(popups_.back().popup.get()));
        handled = true;
    }
    // Tab comes last, so a control that takes it keeps the focus. Tab with Ctrl is left unhandled.
    if (!handled && cmd == KEY_DOWN && code == VK_TAB && !(alt & CONTROL_KEY_PRESSED)) {
        move_focus(alt & SHIFT_KEY_PRESSED);
        handled = true;
    }
    return handled;
}

namespace {
// Gives the key code for a typed character, or 0 where this table has none. Both cases of a Latin
// letter share one key: 'c' gives 'C', which is 67.
unsigned vk_of(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c;
    if (c >= L'a' && c <= L'z')
        return c - L'a' + L'A';
    if (c >= L'A' && c <= L'Z')
        return c;
    switch (c) {
    case L'-': return VK_OEM_MINUS;
    case L',': return VK_OEM_COMMA;
    case L'.': return VK_OEM_PERIOD;
    case L' ': return VK_SPACE;
    case L'\b': return VK_BACK;
    case L'\t': return VK_TAB;
    case L'\r':
    case L'\n': return VK_RETURN;
    default: return 0;
    }
}
} // namespace

// Key down and the character share one input scope, which ends before key up. Each call of key
// looks up the focus anew, so if key down moves the focus, the character and key up go to the new
// element. A ch of 0 sends no KEY_CHAR.
void view::key_press(unsigned vk, unsigned ch, unsigned alt)
{
    {
        input_scope scope(*this);
        key(KEY_DOWN, vk, alt);
        if (ch)
            key(KEY_CHAR, ch, alt);
    }
    key(KEY_UP, vk, alt);
}

void view::type_text(const std::wstring& text)
{
    for (wchar_t c : text) {
        // Shift is reported for Latin capitals only; other characters go without it. A character
        // with no key code is still sent, with 0 as the key.
        unsigned alt = (c >= L'A' && c <= L'Z') ? unsigned(SHIFT_KEY_PRESSED) : 0u;
        key_press(vk_of(c), static_cast<unsigned>(c), alt);
    }
}

void view::press(unsigned vk, unsigned alt)
{
    // Only Backspace and Ctrl with a Latin letter bring a character here, the letter as its
    // control code: Ctrl+C gives 67 - 65 + 1 = 3. Other keys send just down and up.
    unsigned ch = 0;
    if (vk == VK_BACK)
        ch = 8;
    else if ((alt & CONTROL_KEY_PRESSED) && vk >= 'A' && vk <= 'Z')
        ch = vk - 'A' + 1;
    key_press(vk, ch, alt);
}

// Brings the field to the state the caller gives, then presses the key on it. The focus must come
// first because key sends to the focused element, and the text must precede the selection, whose
// positions refer to that text.
void view::field_key(element field, const std::wstring& text, int sel_start, int sel_end, unsigned vk, unsigned ch,
                     unsigned alt)
{
    node* n = field.get_node();
    if (!n || n->get_view() != this)
        return;
    input_scope scope(*this);
    focus_to(n, false);
    if (field.text() != text)
        field.set_text(text);
    field.xcall("setSelection", {value(sel_start), value(sel_end)});
    key_press(vk, ch, alt);
}

// Stores a value the user has chosen and then tells the handlers, so they already read the new
// value. The event code follows the control type: a slider sends BUTTON_STATE_CHANGED, a list
// SELECT_SELECTION_CHANGED, and an element without a control EDIT_VALUE_CHANGED.
void view::user_value(element he, const value& v)
{
    node* n = he.get_node();
    if (!n || n->get_view() != this)
        return;
    input_scope scope(*this);
    set_value(he, v);
    unsigned type = n->ctl ? n->ctl->type() : CTL_NO;
    unsigned code = EDIT_VALUE_CHANGED;
    if (type == CTL_CHECKBOX || type == CTL_RADIO || type == CTL_SLIDER || type == CTL_MENUBUTTON)
        code = BUTTON_STATE_CHANGED;
    else if (type == CTL_SELECT_SINGLE || type == CTL_SELECT_MULTIPLE || type == CTL_DD_SELECT)
        code = SELECT_SELECTION_CHANGED;
    send_event(he, code, he);
}

// Plays a whole drag as one call and returns whether a drop took place. It is false without a
// draggable source or an accepting target, and when a handler has removed the insertion marker.
bool view::drag(element source, element target, point pos, bool copy)
{
    node* s = source.get_node();
    node* t = target.get_node();
    if (!s || !t || s->get_view() != this || t->get_view() != this)
        return false;
    input_scope scope(*this);
    // The dragged element: the source or its nearest draggable ancestor.
    node* dragged = nullptr;
    std::wstring mode;
    for (node* n = s; n; n = n->parent) {
        const std::wstring* d = n->is_element() ? style_of(n)->find("draggable") : nullptr;
        if (d && !d->empty() && *d != L"none") {
            dragged = n;
            mode = *d;
            break;
        }
    }
    bool result = false;
    // A disabled element is not dragged.
    if (dragged && !is_disabled(dragged)) {
        // The mode only-copy copies whatever the caller asks, copy-move copies on request, and the
        // other modes move.
        bool copying = mode == L"only-copy" || (mode == L"copy-move" && copy);
        node_ref keep_dragged(dragged);
        // The drop target: the nearest element under the point whose accept-drop takes the dragged element.
        node* drop_target = nullptr;
        std::wstring drop_mode;
        for (node* n = t; n; n = n->parent) {
            if (!n->is_element())
                continue;
            auto cs = style_of(n);
            const std::wstring* accept = cs->find("accept-drop");
            if (!accept || accept->rfind(L"selector(", 0) != 0)
                continue;
            // The prefix "selector(" is 9 characters long. In "selector(li.item)" the last bracket
            // is at 16, so 16 - 9 = 7 characters are taken: "li.item".
            std::wstring sel = accept->substr(9, accept->rfind(L')') - 9);
            auto list = selector(wide_to_utf8(sel));
            if (list && list->matches(dragged)) {
                drop_target = n;
                const std::wstring* dm = cs->find("drop");
                drop_mode = dm ? *dm : L"append";
                break;
            }
        }
        // An element must not land in itself or in its own descendant, which would make it its own
        // ancestor.
        if (drop_target && !inside(drop_target, dragged)) {
            node_ref keep_target(drop_target);
            set_state(dragged, STATE_DRAG_SOURCE, 0);
            // With drop:insert a copy stands at the drop position as the marker while the drop is told.
            element marker;
            if (drop_mode == L"insert") {
                marker = element(dragged).clone();
                marker.get_node()->state |= STATE_DROP_MARKER;
                // The marker goes to the end unless the point is over a child of the drop target.
                // Over a child at position 2 with height 20, pos.y 4 inserts at 2 and pos.y 12 at
                // 3.
                std::size_t at = drop_target->children.size();
                node* over = t;
                while (over && over->parent != drop_target)
                    over = over->parent;
                if (over) {
                    at = static_cast<std::size_t>(over->position());
                    rect r = location(over, ROOT_RELATIVE | BORDER_BOX);
                    if (r.height() > 0 && pos.y >= r.height() / 2)
                        ++at;
                }
                insert_children(drop_target, {node_ref(marker.get_node())}, at);
            }
            mouse_params p;
            p.target = target;
            p.pos = pos;
            p.button_state = MAIN_MOUSE_BUTTON;
            p.alt_state = copy ? unsigned(CONTROL_KEY_PRESSED) : 0u;
            p.dragging = element(dragged);
            p.dragging_mode = copying ? DRAGGING_COPY : DRAGGING_MOVE;
            bool handled =
                dispatch(t, HANDLE_MOUSE, p, MOUSE_UP | DRAGGING,
                         [](event_handler& h, element he, mouse_params& q) { return h.handle_mouse(he, q); });
            // Handlers decide by the marker: while it still stands in the drop target the drop
            // counts, whatever they returned. For a copy, the marker itself stays as the new
            // element.
            if (marker) {
                node* m = marker.get_node();
                if (m->parent == drop_target) {
                    set_state(m, 0, STATE_DROP_MARKER);
                    if (!copying && dragged != m) {
                        // A move takes the element itself to the marker's place, so the handlers
                        // and handles that pages hold on it stay valid.
                        int at = m->position();
                        element(m).destroy();
                        // Taking the element out from before the marker moves the later children
                        // up by one. With A, B, C and the marker at 3, moving A gives 2 and the
                        // order B, C, A.
                        if (dragged->parent == drop_target && dragged->position() < at)
                            --at;
                        element(drop_target).insert(element(dragged), static_cast<unsigned>(at));
                    }
                    result = true;
                }
            } else if (!handled) {
                if (drop_mode == L"recycle") {
                    // Recycling destroys the element even if a copy was asked for in copy-move
                    // mode; one that is only-copy stays.
                    if (!copying || mode == L"copy-move")
                        element(dragged).destroy();
                } else if (drop_mode == L"append") {
                    element moved = copying ? element(dragged).clone() : element(dragged);
                    element(drop_target).append(moved);
                }
                result = true;
            } else {
                result = true;
            }
            // After a recycle the element may be out of the view, so the state is cleared only
            // while it belongs here.
            if (dragged->get_view() == this)
                set_state(dragged, 0, STATE_DRAG_SOURCE);
        }
    }
    return result;
}

} // namespace htmlayout
