/*
 * Handles typing, selection, clipboard and undo for a text field whose text lives in the element,
 * while the control holds only offsets into it. User edits take a snapshot, set the new caret and
 * then write through replace(), which also tells the view. Offsets can run past the end when the
 * text shrinks or the caret moves, so methods clamp them before cutting text. The internal_ flag
 * separates the field's own writes from text set by other code, which resets the caret and undo
 * steps. Losing the focus can put an earlier value back, depending on the element's classes.
 */
#pragma once
// An edit field: one line or many, its text, caret, selection and clipboard.

#include "platform/dom/controls/support.hpp"

#include <utility>

namespace htmlayout::builtin {

class edit_control : public control {
public:
    explicit edit_control(bool multiline, unsigned type = CTL_EDIT) : multiline_(multiline), type_(type) {}

protected:
    unsigned do_type() const override { return type_; }

    void do_attached(view&, node& n) override
    {
        if (n.find_attribute("readonly"))
            n.state |= STATE_READONLY;
        // The "value" attribute fills only an input that has no text yet, so existing content wins
        // over it.
        if (const std::wstring* v = n.find_attribute("value"); v && text(n).empty() && n.tag == "input") {
            internal_ = true;
            el(n).set_text(*v);
            internal_ = false;
        }
        caret_ = anchor_ = static_cast<int>(text(n).size());
        // The text is read again because the "value" attribute may just have filled it.
        if (text(n).empty())
            n.state |= STATE_EMPTY;
    }

    value do_get_value(view&, node& n) override { return value(text(n)); }

    void do_set_value(view&, node& n, const value& v) override
    {
        // Passing false keeps this from counting as typing: the view is not told and "oldvalue"
        // stays. Undo steps are cleared, so the user cannot step back past a value set by code.
        replace(n, v.is_undefined() ? std::wstring() : v.get(L""), false);
        undo_.clear();
        caret_ = anchor_ = static_cast<int>(text(n).size());
    }

    void do_text_set(view&, node& n) override
    {
        // Without this return, the field's own write would throw away the undo step just taken and
        // move the caret to the end.
        if (internal_)
            return;
        caret_ = anchor_ = static_cast<int>(text(n).size());
        undo_.clear();
    }

    bool do_key(view& v, node& n, key_params& p) override
    {
        unsigned cmd = p.cmd & ~SINKING;
        std::wstring t = text(n);
        clamp(t);
        if (cmd == KEY_DOWN) {
            unsigned k = p.key_code;
            bool sel = shift(p.alt_state);
            switch (k) {
            case VK_LEFT: move(caret_ - 1, sel); return true;
            case VK_RIGHT: move(caret_ + 1, sel); return true;
            case VK_HOME: move(0, sel); return true;
            case VK_END: move(static_cast<int>(t.size()), sel); return true;
            case VK_DELETE:
                if (read_only(n))
                    return true;
                if (anchor_ != caret_)
                    erase_selection(v, n);
                else if (caret_ < static_cast<int>(t.size())) {
                    // With nothing selected, Delete first selects the character after the caret
                    // and then erases it like any selection. The snapshot is taken after that, so
                    // undo brings the character back selected.
                    anchor_ = caret_ + 1;
                    erase_selection(v, n);
                }
                return true;
            default: break;
            }
            // Ctrl with Shift is left unhandled here, and Ctrl+Insert copies like Ctrl+C.
            if (ctrl(p.alt_state) && !shift(p.alt_state))
                return command(v, n, k == VK_INSERT ? 'C' : k);
            return false;
        }
        if (cmd == KEY_CHAR) {
            wchar_t c = static_cast<wchar_t>(p.key_code);
            if (c == 8) {
                if (read_only(n))
                    return true;
                // Backspace selects the character before the caret; at offset 0 the selection
                // stays empty and erase_selection() does nothing.
                if (anchor_ == caret_ && caret_ > 0)
                    anchor_ = caret_ - 1;
                erase_selection(v, n);
                return true;
            }
            if ((c == L'\r' || c == L'\n') && multiline_) {
                insert(v, n, L"\n");
                return true;
            }
            // Ctrl shortcuts were dealt with on key down, so their characters must not be typed as
            // text.
            if (c < 32 || ctrl(p.alt_state))
                return false;
            // A refused character still counts as handled, so it goes no further.
            if (!accepts(n, c))
                return true;
            insert(v, n, std::wstring(1, c));
            return true;
        }
        return false;
    }

    bool do_mouse(view&, node& n, mouse_params& p) override
    {
        if ((p.cmd & ~SINKING) == MOUSE_DOWN && (p.button_state & MAIN_MOUSE_BUTTON) && holds(n, p.target)) {
            // Without layout a click puts the caret at the end. Clicks in the field's popups
            // (its context menu) leave the caret and selection alone.
            caret_ = anchor_ = static_cast<int>(text(n).size());
        }
        return false;
    }

    bool do_focus(view&, node& n, focus_params& p) override
    {
        unsigned cmd = p.cmd & ~SINKING;
        element e(&n);
        std::wstring cls = e.get_attribute("class");
        auto has_class = [&](const wchar_t* c) {
            // Spaces around both strings make whole words match, so "save_old2" is not taken for
            // "save_old".
            std::wstring w = L" " + cls + L" ";
            return w.find(std::wstring(L" ") + c + L" ") != std::wstring::npos;
        };
        // A missing limit becomes -1e300 or 1e300, so range tests need no special case. The result
        // tells only whether a minimum was given.
        auto limits = [&](double& lo, double& hi) {
            auto a = number_of(param(n, "minvalue"));
            if (!a)
                a = number_of(param(n, "min"));
            auto b = number_of(param(n, "maxvalue"));
            if (!b)
                b = number_of(param(n, "max"));
            lo = a ? *a : -1e300;
            hi = b ? *b : 1e300;
            return a.has_value();
        };
        if (has_class(L"nempty") || has_class(L"save_old") || has_class(L"save_old2")) {
            // The text at entry is the value to fall back to; remember_in_range() moves it forward
            // while the user types.
            if (cmd == FOCUS_GOT)
                e.set_attribute("oldvalue", text(n));
            if (cmd == FOCUS_LOST) {
                std::wstring t = text(n);
                std::wstring old = e.get_attribute("oldvalue");
                double lo, hi;
                bool has_min = limits(lo, hi);
                auto num = number_of(t);
                bool restore = t.empty();
                if (has_class(L"save_old"))
                    restore = restore || !num || *num < lo || *num > hi;
                // A number typed within the range has already been stored as "oldvalue", so it
                // equals old and stays. Other changed text is put back.
                if (has_class(L"save_old2"))
                    restore = restore || t != old;
                if (restore) {
                    std::wstring back = old;
                    auto o = number_of(old);
                    // The old value may itself be out of range. With a minimum of 1, a maximum of
                    // 10 and an old value of "0", an emptied field gets "1".
                    if (has_class(L"save_old") && has_min && (!o || *o < lo || *o > hi))
                        back = param(n, "minvalue").empty() ? param(n, "min") : param(n, "minvalue");
                    replace(n, back, false);
                }
            }
        }
        // Focus that comes from the keyboard or code selects the whole text, so typing replaces
        // it; a mouse click keeps the caret it placed.
        if (cmd == FOCUS_GOT && !p.by_mouse_click)
            select_all(n);
        return false;
    }

    // The items of the field's own plain-text menu do what their keys do.
    bool do_event(view& v, node& n, behavior_event_params& p) override
    {
        // Only a click whose source is this field counts, so a menu opened for another element is
        // ignored.
        if (p.cmd != MENU_ITEM_CLICK || p.source.get_node() != &n)
            return false;
        static constexpr std::pair<const wchar_t*, unsigned> items[] = {{L"richtext:undo", 'Z'},
                                                                        {L"richtext:cut", 'X'},
                                                                        {L"richtext:copy", 'C'},
                                                                        {L"richtext:paste", 'V'},
                                                                        {L"richtext:selectall", 'A'}};
        const std::wstring name = p.target.get_attribute("command");
        for (const auto& [item, key] : items)
            if (name == item)
                return command(v, n, key);
        return false;
    }

    // Ctrl with A, C, X, V or Z.
    bool command(view& v, node& n, unsigned key)
    {
        switch (key) {
        case 'A': select_all(n); return true;
        case 'C':
            // An empty selection leaves the clipboard as it was; a password never goes there.
            if (!selection(n).empty() && !password(n))
                v.set_clipboard_text(selection(n));
            return true;
        case 'X':
            if (read_only(n) || selection(n).empty() || password(n))
                return true;
            // The copy must come before the erase, which empties the selection.
            v.set_clipboard_text(selection(n));
            erase_selection(v, n);
            return true;
        case 'V': paste(v, n, v.clipboard_text()); return true;
        case 'Z': undo(v, n); return true;
        default: return false;
        }
    }

    bool do_xcall(view& v, node& n, xcall_params& p) override
    {
        std::wstring t = text(n);
        // Clamping here keeps selectionStart and selectionEnd within the present text.
        clamp(t);
        const std::string& name = p.name;
        if (name == "selectionStart") {
            p.retval = value(std::min(anchor_, caret_));
            return true;
        }
        if (name == "selectionEnd") {
            p.retval = value(std::max(anchor_, caret_));
            return true;
        }
        if (name == "selectionText") {
            p.retval = value(selection(n));
            return true;
        }
        if (name == "setSelection") {
            int a = p.argv.size() > 0 ? p.argv[0].get(0) : 0;
            // One argument gives an empty selection at that offset. The first is the anchor and
            // the second the caret, so (5, 2) is valid on a long enough text and selectionStart
            // then returns 2.
            int b = p.argv.size() > 1 ? p.argv[1].get(a) : a;
            int len = static_cast<int>(t.size());
            anchor_ = std::clamp(a, 0, len);
            caret_ = std::clamp(b, 0, len);
            p.retval = value(true);
            return true;
        }
        if (name == "insertText") {
            // Passing false lets code insert into a read-only field. The maximum length still
            // applies, but accepts() is not asked, and the result is true even when nothing went
            // in.
            insert(v, n, p.argv.empty() ? std::wstring() : p.argv[0].get(L""), false);
            p.retval = value(true);
            return true;
        }
        if (name == "undo") {
            p.retval = value(undo(v, n));
            return true;
        }
        if (name == "selectAll") {
            select_all(n);
            p.retval = value(true);
            return true;
        }
        if (name == "canUndo") {
            p.retval = value(!undo_.empty());
            return true;
        }
        return false;
    }

    // Whether a typed character may go in.
    virtual bool accepts(node& n, wchar_t c) { return filter_accepts(filter(n), c); }

    // The characters the field takes: its attribute "filter", else its style's "-filter".
    std::wstring filter(node& n)
    {
        const std::wstring* own = n.find_attribute("filter");
        // The attribute replaces the style's filter as a whole; the two are not merged.
        return own ? *own : el(n).get_style_attribute("-filter");
    }

    std::wstring text(node& n) { return el(n).text(); }

    static bool holds(node& n, const element& target)
    {
        for (node* q = target.get_node(); q; q = q->parent)
            if (q == &n)
                return true;
        return false;
    }

    bool password(node& n)
    {
        const std::wstring* type = n.find_attribute("type");
        // Either sign is enough, so an element with type="password" is protected even when its
        // control was made as a plain edit.
        return type_ == CTL_PASSWORD || (type && *type == L"password");
    }

    bool read_only(node& n) { return (n.state & STATE_READONLY) || n.find_attribute("readonly") || is_disabled(&n); }

    int max_length(node& n)
    {
        auto m = number_of(param(n, "maxlength"));
        // -1 means no limit, which also covers a zero or negative maxlength.
        return m && *m > 0 ? static_cast<int>(*m) : -1;
    }

    void clamp(const std::wstring& t)
    {
        int len = static_cast<int>(t.size());
        caret_ = std::clamp(caret_, 0, len);
        anchor_ = std::clamp(anchor_, 0, len);
    }

    void move(int to, bool extend)
    {
        // Only the lower end is held here. Right at the end of "abc" gives 4, and the next clamp()
        // brings it back to 3.
        caret_ = std::max(0, to);
        if (!extend)
            anchor_ = caret_;
    }

    void select_all(node& n)
    {
        anchor_ = 0;
        caret_ = static_cast<int>(text(n).size());
    }

    std::wstring selection(node& n)
    {
        std::wstring t = text(n);
        clamp(t);
        int a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
        return t.substr(a, b - a);
    }

    void replace(node& n, const std::wstring& t, bool by_user)
    {
        internal_ = true;
        // Equal text is not written, so the view hears only of real changes.
        if (t != text(n)) {
            el(n).set_text(t);
            // The remembered value is updated before the view is told, so whatever reacts to the
            // change finds "oldvalue" current.
            if (by_user)
                remember_in_range(n, t);
            if (view* v = n.get_view(); v && by_user)
                v->text_changed(&n, true);
        }
        internal_ = false;
    }

    // Fields that put their old value back keep every value typed within their range.
    void remember_in_range(node& n, const std::wstring& t)
    {
        std::wstring cls = L" " + el(n).get_attribute("class") + L" ";
        if (cls.find(L" save_old ") == std::wstring::npos && cls.find(L" save_old2 ") == std::wstring::npos)
            return;
        auto x = number_of(t);
        // Text that is no number, such as a half-typed one, leaves the last good value in place.
        // With a range of 1 to 10, typing "50" stores "5" and then keeps it.
        if (!x)
            return;
        auto lo = number_of(param(n, "minvalue"));
        if (!lo)
            lo = number_of(param(n, "min"));
        auto hi = number_of(param(n, "maxvalue"));
        if (!hi)
            hi = number_of(param(n, "max"));
        if ((lo && *x < *lo) || (hi && *x > *hi))
            return;
        el(n).set_attribute("oldvalue", t);
    }

    void remember(node& n)
    {
        // This must run before the text is written, since it reads the element. Beyond 100 steps
        // the oldest is dropped.
        undo_.push_back({text(n), anchor_, caret_});
        if (undo_.size() > 100)
            undo_.erase(undo_.begin());
    }

    void erase_selection(view&, node& n)
    {
        std::wstring t = text(n);
        clamp(t);
        int a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
        if (a == b)
            return;
        remember(n);
        t.erase(a, b - a);
        // Both ends move to the start of the gap before replace() notifies the view, so the caret
        // already fits the new text.
        anchor_ = caret_ = a;
        replace(n, t, true);
    }

    // What goes in for s in place of the selection: without the line breaks of a one-line field
    // and cut to the field's maximum length; nullopt when nothing would change.
    std::optional<std::wstring> fitted(node& n, std::wstring s)
    {
        if (!multiline_)
            std::erase_if(s, [](wchar_t c) { return c == L'\r' || c == L'\n'; });
        std::wstring t = text(n);
        clamp(t);
        int a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
        int limit = max_length(n);
        if (limit >= 0) {
            // Selected text counts as room because it is about to go. With a limit of 5 and two of
            // the four characters in "abcd" selected, room is 5 - (4 - 2) = 3, so "wxyz" is cut to
            // "wxy".
            int room = limit - (static_cast<int>(t.size()) - (b - a));
            if (room <= 0)
                return std::nullopt;
            if (static_cast<int>(s.size()) > room)
                s.resize(room);
        }
        // Empty text still counts as a change when something is selected, because it removes the
        // selection.
        if (s.empty() && a == b)
            return std::nullopt;
        return s;
    }

    void insert(view&, node& n, std::wstring s, bool by_user = true)
    {
        if (read_only(n) && by_user)
            return;
        std::optional<std::wstring> in = fitted(n, std::move(s));
        if (!in)
            return;
        std::wstring t = text(n);
        clamp(t);
        int a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
        remember(n);
        t.replace(a, b - a, *in);
        // The caret lands after the new text: "wxy" put in at offset 1 leaves it at 4.
        anchor_ = caret_ = a + static_cast<int>(in->size());
        replace(n, t, true);
    }

    // Pasted text: line breaks of a one-line field and other control characters are dropped.
    // The field's behaviours are asked "textOffered" with the text first: false refuses it, a text
    // goes in in its place (a number field takes a paste as its keys typed). Text with a character
    // the field refuses to take is not pasted at all.
    void paste(view& v, node& n, std::wstring s)
    {
        if (read_only(n))
            return;
        // A multi-line field keeps "\n" and tabs but loses "\r", so "a\r\nb" becomes "a\nb" there
        // and "ab" in a one-line field.
        std::erase_if(s, [&](wchar_t c) { return c < 32 && !(multiline_ && (c == L'\n' || c == L'\t')); });
        if (s.empty())
            return;
        xcall_params offer("textOffered", {value(s)});
        v.call_method(el(n), offer);
        if (offer.retval.is_bool() && !offer.retval.get(true))
            return;
        if (offer.retval.is_string())
            s = offer.retval.get(L"");
        // This checks the text after any replacement by a behaviour, so that text must pass the
        // filter too. Line breaks and tabs of a multi-line field are exempt.
        for (wchar_t c : s)
            if (!(multiline_ && (c == L'\n' || c == L'\t')) && !accepts(n, c))
                return;
        if (!s.empty() && fitted(n, s))
            insert(v, n, s);
    }

    bool undo(view&, node& n)
    {
        if (undo_.empty())
            return false;
        // The step is copied out before pop_back() destroys it. No snapshot is taken of the text
        // being replaced, so an undo cannot itself be undone.
        snapshot s = undo_.back();
        undo_.pop_back();
        anchor_ = s.anchor;
        caret_ = s.caret;
        replace(n, s.text, true);
        return true;
    }

    // The text and both selection ends as they stood before an edit, so undo restores the
    // selection along with the text.
    struct snapshot {
        std::wstring text;
        int anchor, caret;
    };
    bool multiline_;
    unsigned type_;
    // anchor_ is the end that stays put while Shift extends the selection, and caret_ the end that
    // moves. Either may be the smaller, and equal values mean nothing is selected.
    int anchor_ = 0, caret_ = 0;
    std::vector<snapshot> undo_;
    bool internal_ = false;
};

} // namespace htmlayout::builtin
