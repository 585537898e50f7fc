/*
 * Splits one edit text into groups divided by fixed separators and edits it one group at a time.
 * The "mask" call builds the groups; with none set, the work falls through to the plain edit base.
 * The text is the lasting store: sync reads it into values_, the editing methods change one entry,
 * and show writes the whole text back and selects the current group. Handlers therefore call sync
 * before they touch values_, since the text may have changed in between. Typed and pasted
 * characters both go through put, which decides when to move to the next group.
 */
#pragma once
// A masked field.

#include "platform/dom/controls/edit.hpp"

namespace htmlayout::builtin {

class masked_control : public edit_control {
public:
    masked_control() : edit_control(false, CTL_MASKED) {}

protected:
    // A separator uses only its text; the other fields describe a group that holds a value. A
    // width of 0 means no length limit, and an unset min or max means no such bound was given.
    struct group {
        bool separator = false;
        std::wstring text; // separator text
        bool integer = false;
        int width = 0;
        std::wstring filter;
        bool leading_zero = false;
        std::optional<int> min, max;
    };

    bool do_xcall(view& v, node& n, xcall_params& p) override
    {
        if (p.name == "mask") {
            // The old mask goes first, so a call without an array leaves no groups and turns the
            // field back into a plain edit.
            groups_.clear();
            if (!p.argv.empty() && p.argv[0].is_array()) {
                const value& a = p.argv[0];
                for (int i = 0; i < a.length(); ++i) {
                    value g = a.get_item(i);
                    group gr;
                    // A string item in the array is a separator; other items are read as a
                    // description of a value group.
                    if (g.is_string()) {
                        gr.separator = true;
                        gr.text = g.get(L"");
                    } else {
                        gr.integer = g.get_item(value(std::wstring(L"type"))).get(L"") == L"integer";
                        gr.width = g.get_item(value(std::wstring(L"width"))).get(0);
                        gr.filter = g.get_item(value(std::wstring(L"filter"))).get(L"");
                        gr.leading_zero = g.get_item(value(std::wstring(L"leading-zero"))).get(false);
                        if (value lo = g.get_item(value(std::wstring(L"min"))); lo.is_int())
                            gr.min = lo.get(0);
                        if (value hi = g.get_item(value(std::wstring(L"max"))); hi.is_int())
                            gr.max = hi.get(0);
                        // An integer group without a max gets the largest number its width can
                        // show: width 2 gives 100 - 1 = 99. Widths of 10 and more are left out
                        // because the result would not fit an int.
                        if (!gr.max && gr.integer && gr.width > 0 && gr.width < 10)
                            gr.max = static_cast<int>(std::pow(10, gr.width)) - 1;
                    }
                    groups_.push_back(gr);
                }
            }
            fields_.clear();
            // For the mask number, ".", number this gives fields_ = {0, 2}.
            for (std::size_t i = 0; i < groups_.size(); ++i)
                if (!groups_[i].separator)
                    fields_.push_back(i);
            field_ = typed_ = 0;
            if (!fields_.empty()) {
                // The text already present is cut up by the new mask and written back with its
                // separators in place.
                sync(n);
                show(n, false);
            }
            p.retval = value(true);
            return true;
        }
        return edit_control::do_xcall(v, n, p);
    }

    // Writes the groups out and selects the current one.
    void show(node& n, bool by_user)
    {
        std::wstring t;
        std::size_t k = 0;
        int a = 0, b = 0;
        for (auto& g : groups_) {
            if (g.separator) {
                t += g.text;
                continue;
            }
            // k counts value groups only, so it matches the indexes of values_ and field_.
            std::wstring s = k < values_.size() ? values_[k] : std::wstring();
            // With width 2 a 7 is shown as "07". An empty group stays empty, so that it can be
            // told from zero.
            if (g.integer && g.leading_zero && g.width > 0 && !s.empty() && static_cast<int>(s.size()) < g.width)
                s.insert(0, g.width - s.size(), L'0');
            if (static_cast<int>(k) == field_)
                a = static_cast<int>(t.size()), b = a + static_cast<int>(s.size());
            t += s;
            ++k;
        }
        replace(n, t, by_user);
        // The selection covers exactly the current group; an empty group gives a bare caret at its
        // place.
        anchor_ = a;
        caret_ = b;
    }

    void sync(node& n)
    {
        values_ = pieces(n);
        // Keeps values_[field_] in range for the methods that index it without a check.
        values_.resize(fields_.size());
    }

    // Moves to a group, stopping at the first or last one. Needs at least one value group, because
    // clamp has no valid range without it. Clearing typed_ makes the next character replace the
    // group rather than extend it.
    void go(node& n, int f)
    {
        field_ = std::clamp(f, 0, static_cast<int>(fields_.size()) - 1);
        typed_ = 0;
        stepped_ = false;
        show(n, false);
    }

    // Single way in for edits to the current group. A read-only field or an equal text returns
    // early, so no undo step is stored for nothing.
    void change(node& n, std::wstring s)
    {
        stepped_ = false;
        if (read_only(n) || s == values_[field_])
            return;
        // The undo state has to be taken before show overwrites the text.
        remember(n);
        values_[field_] = std::move(s);
        show(n, true);
    }

    // A filter, if given, decides alone; the digit test for integer groups applies only without
    // one.
    bool fits(const group& g, wchar_t c)
    {
        if (!g.filter.empty())
            return filter_accepts(g.filter, c);
        return !g.integer || std::iswdigit(c);
    }

    // Takes one character into the current group. With width 2 and max 12, a 1 waits because 10 is
    // still possible, and a following 2 gives 12 and moves on. A 5 moves on at once, since 50
    // would be past the max. Needs values_ in step with the text.
    void put(node& n, wchar_t c)
    {
        const group& g = groups_[fields_[field_]];
        // The flag lives for one character only, so it is copied and cleared before anything can
        // return.
        bool stepped = stepped_;
        stepped_ = false;
        if (!fits(g, c)) {
            // A separator right after a full group has already been passed.
            if (stepped)
                return;
            // The next separator's character steps on to the following group.
            std::size_t next = fields_[field_] + 1;
            // Typing "." in the first group of number, ".", number moves to the second one even if
            // the first is not full.
            if (next < groups_.size() && groups_[next].separator && groups_[next].text.find(c) != std::wstring::npos
                && field_ + 1 < static_cast<int>(fields_.size()))
                go(n, field_ + 1);
            return;
        }
        // A group shown with leading zeros goes on from its number, not from its zeros.
        std::wstring held = values_[field_];
        // After a 7 shown as "07", typing 2 must give "72"; without the cut it would be "072" and
        // fail the width test. All zeros are cut down to a single "0".
        if (g.integer && g.leading_zero && !held.empty()) {
            auto digit = held.find_first_not_of(L'0');
            held = digit == std::wstring::npos ? std::wstring(L"0") : held.substr(digit);
        }
        // The first character after entering a group replaces its old content.
        std::wstring s = typed_ == 0 ? std::wstring(1, c) : held + c;
        if (g.integer && g.max) {
            // A value past the top starts the group again with this digit.
            auto x = number_of(s);
            // With max 12, a 5 typed after 1 makes 15, so the group restarts as "5".
            if (x && *x > *g.max) {
                s = std::wstring(1, c);
                typed_ = 0;
            }
        }
        if (g.width > 0 && static_cast<int>(s.size()) > g.width) {
            s = std::wstring(1, c);
            typed_ = 0;
        }
        ++typed_;
        change(n, s);
        bool full = g.width > 0 && static_cast<int>(s.size()) >= g.width;
        if (g.integer && g.max) {
            auto x = number_of(s);
            // One more digit multiplies the number by at least ten, so a group is full once that
            // alone would pass the max.
            full = full || (x && *x * 10 > *g.max);
        }
        if (full) {
            if (field_ + 1 < static_cast<int>(fields_.size())) {
                go(n, field_ + 1);
                // Set after go, which clears it. It lets a separator typed out of habit be
                // swallowed instead of skipping another group.
                stepped_ = true;
            } else {
                // There is no group to move to, so the next character starts this one afresh.
                typed_ = 0;
            }
        }
    }

    // Adds to an integer group and stops at the bounds without wrapping: with max 59, 59 plus 1
    // stays 59. An empty group counts as 0, and 0 is the lower bound when no min is set.
    void step(node& n, int by)
    {
        const group& g = groups_[fields_[field_]];
        if (!g.integer)
            return;
        auto x = number_of(values_[field_]);
        int y = (x ? static_cast<int>(*x) : 0) + by;
        if (g.min)
            y = std::max(y, *g.min);
        else
            y = std::max(y, 0);
        if (g.max)
            y = std::min(y, *g.max);
        typed_ = 0;
        change(n, std::to_wstring(y));
    }

    bool do_key(view& v, node& n, key_params& p) override
    {
        if (fields_.empty())
            return edit_control::do_key(v, n, p);
        unsigned cmd = p.cmd & ~SINKING;
        // Everything below works on values_, so it is refreshed from the text first.
        sync(n);
        if (cmd == KEY_DOWN && !ctrl(p.alt_state)) {
            switch (p.key_code) {
            case VK_LEFT: go(n, field_ - 1); return true;
            case VK_RIGHT: go(n, field_ + 1); return true;
            case VK_HOME: go(n, 0); return true;
            case VK_END: go(n, static_cast<int>(fields_.size()) - 1); return true;
            case VK_UP: step(n, 1); return true;
            case VK_DOWN: step(n, -1); return true;
            case VK_DELETE:
                typed_ = 0;
                change(n, L"");
                return true;
            default: break;
            }
        }
        // Pasting replays the clipboard through put, so "12.30" fills two groups just as typing it
        // would. The key is consumed even when the field is read-only.
        if (cmd == KEY_DOWN && ctrl(p.alt_state) && p.key_code == 'V') {
            if (!read_only(n))
                for (wchar_t c : v.clipboard_text())
                    put(n, c);
            return true;
        }
        if (cmd == KEY_CHAR && !ctrl(p.alt_state)) {
            wchar_t c = static_cast<wchar_t>(p.key_code);
            if (c == 8) {
                std::wstring s = values_[field_];
                // Backspace shortens the group while characters have been typed into it, and
                // otherwise empties it in one go.
                if (typed_ > 0 && !s.empty()) {
                    s.pop_back();
                    --typed_;
                } else
                    s.clear();
                change(n, s);
                return true;
            }
            // Other control characters are not input for a group and are left to the caller.
            if (c < 32)
                return false;
            if (!read_only(n))
                put(n, c);
            return true;
        }
        bool done = edit_control::do_key(v, n, p);
        if (cmd == KEY_DOWN && ctrl(p.alt_state) && p.key_code == 'Z') {
            // The base may have put back an earlier text, so the groups are read again and the
            // current one is selected anew.
            sync(n);
            typed_ = 0;
            show(n, false);
        }
        return done;
    }

    bool do_focus(view& v, node& n, focus_params& p) override
    {
        if (!fields_.empty() && (p.cmd & ~SINKING) == FOCUS_GOT) {
            // Focus starts at the first group with its content selected, ready to be overtyped.
            sync(n);
            go(n, 0);
            return false;
        }
        return edit_control::do_focus(v, n, p);
    }

    bool do_mouse(view& v, node& n, mouse_params& p) override
    {
        if (fields_.empty())
            return edit_control::do_mouse(v, n, p);
        if ((p.cmd & ~SINKING) == MOUSE_DOWN && (p.button_state & MAIN_MOUSE_BUTTON)) {
            sync(n);
            // A press selects the current group again; the pointer position does not choose a
            // group.
            go(n, field_);
        }
        return false;
    }

    // Cuts the text at the separators, giving one entry for each value group. "12.05" with number,
    // ".", number gives "12" and "05". If the separator is absent, the group takes the rest of the
    // text and later ones come out empty.
    std::vector<std::wstring> pieces(node& n)
    {
        std::vector<std::wstring> out;
        std::wstring t = text(n);
        std::size_t pos = 0;
        for (std::size_t i = 0; i < groups_.size(); ++i) {
            if (groups_[i].separator)
                continue;
            // A group runs to the next separator's text.
            std::size_t end = t.size();
            for (std::size_t j = i + 1; j < groups_.size(); ++j)
                if (groups_[j].separator) {
                    auto f = t.find(groups_[j].text, pos);
                    end = f == std::wstring::npos ? t.size() : f;
                    break;
                }
            out.push_back(t.substr(pos, end - pos));
            pos = end;
            // Adjacent separators are passed one by one, and a separator that is not there is
            // skipped without moving pos.
            for (std::size_t j = i + 1; j < groups_.size() && groups_[j].separator; ++j)
                if (t.compare(pos, groups_[j].text.size(), groups_[j].text) == 0)
                    pos += groups_[j].text.size();
        }
        return out;
    }

    // Returns an array with one item for each value group and none for separators. An integer
    // group without a number adds an undefined item, which keeps the later items at their
    // positions.
    value do_get_value(view& v, node& n) override
    {
        if (groups_.empty())
            return edit_control::do_get_value(v, n);
        value out{value::array{}};
        auto ps = pieces(n);
        std::size_t k = 0;
        for (auto& g : groups_) {
            if (g.separator)
                continue;
            std::wstring s = k < ps.size() ? ps[k] : std::wstring();
            ++k;
            if (g.integer) {
                auto d = number_of(s);
                out.append(d ? value(static_cast<int>(*d)) : value());
            } else {
                out.append(value(s));
            }
        }
        return out;
    }

    void do_set_value(view& v, node& n, const value& val) override
    {
        // A value that is not an array is taken as the whole text by the base.
        if (groups_.empty() || !val.is_array()) {
            edit_control::do_set_value(v, n, val);
            return;
        }
        std::wstring t;
        int k = 0;
        for (auto& g : groups_) {
            if (g.separator) {
                t += g.text;
                continue;
            }
            // Array items are matched to value groups only, so the caller passes no entries for
            // separators.
            value item = val.get_item(k++);
            std::wstring s = item.is_int() ? std::to_wstring(item.get(0)) : item.get(L"");
            if (g.leading_zero && g.width > 0 && static_cast<int>(s.size()) < g.width)
                s.insert(0, g.width - s.size(), L'0');
            t += s;
        }
        edit_control::do_set_value(v, n, value(t));
        if (fields_.empty())
            return;
        sync(n);
        go(n, 0);
    }

    // Asks whether some group or separator could take the character, whichever group is current.
    // The stricter test against the current group is in fits.
    bool accepts(node& n, wchar_t c) override
    {
        if (groups_.empty())
            return edit_control::accepts(n, c);
        for (auto& g : groups_) {
            if (g.separator && g.text.find(c) != std::wstring::npos)
                return true;
            if (!g.separator && (g.filter.empty() ? (!g.integer || std::iswdigit(c)) : filter_accepts(g.filter, c)))
                return true;
        }
        return false;
    }

    // Empty means that no mask is set and the base edit behaviour applies.
    std::vector<group> groups_;
    std::vector<std::size_t> fields_;  // the groups that hold values
    std::vector<std::wstring> values_; // their texts
    // Index into fields_ and values_, not into groups_.
    int field_ = 0;
    int typed_ = 0;        // characters typed into the current group
    bool stepped_ = false; // the last character filled a group and moved on
};

} // namespace htmlayout::builtin
