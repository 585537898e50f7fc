/*
 * Keeps a time as three numbers and rewrites the whole field from them after a change. Key and
 * focus handling first parse the text back into parts_, so the numbers follow whatever the field
 * holds. Digits pass through digit, change and show, and group moves through go and show; show
 * writes the text and sets the selection. group_, typed_ and stepped_ carry the typing position
 * from one key to the next.
 */
#pragma once

#include "platform/dom/controls/edit.hpp"

namespace htmlayout::builtin {

// Hours, minutes and seconds, each a group of its own: digits go into the current group,
// the caret steps from group to group, up and down change the current group within its limits.
class time_control : public edit_control {
public:
    time_control() : edit_control(false, CTL_TIME) {}

protected:
    // Highest value of each group, indexed like parts_ and group_.
    static constexpr int limit[3] = {23, 59, 59};

    void do_attached(view& v, node& n) override
    {
        edit_control::do_attached(v, n);
        // An empty field gets a zero time first; then parsing and show bring any initial text to
        // the h:mm:ss form.
        if (text(n).empty())
            replace(n, L"0:00:00", false);
        parts_ = parse(text(n));
        show(n, false);
    }

    // Reads up to three groups split at colons. A missing or unreadable group stays 0 and one that
    // is too large is cut to its limit: "7:75" gives 7, 59, 0.
    static std::array<int, 3> parse(const std::wstring& t)
    {
        std::array<int, 3> out{0, 0, 0};
        // pos may equal the size after a trailing colon, where substr still gives an empty group;
        // past the last group it is size + 1 and ends the loop.
        std::size_t pos = 0;
        for (int g = 0; g < 3 && pos <= t.size(); ++g) {
            std::size_t end = t.find(L':', pos);
            if (end == std::wstring::npos)
                end = t.size();
            auto d = number_of(t.substr(pos, end - pos));
            if (d)
                out[g] = std::clamp(static_cast<int>(*d), 0, limit[g]);
            pos = end + 1;
        }
        return out;
    }

    static std::wstring format(const std::array<int, 3>& p)
    {
        wchar_t buf[32];
        std::swprintf(buf, 32, L"%d:%02d:%02d", p[0], p[1], p[2]);
        return buf;
    }

    // Writes the groups out and selects the current one.
    void show(node& n, bool by_user)
    {
        std::wstring t = format(parts_);
        replace(n, t, by_user);
        // Finds the group by its colons because hours may have one or two digits. For "0:00:00"
        // and group 1, a is 2 and b is 4; the last group has no colon after it and ends at the
        // text's end.
        std::size_t a = 0;
        for (int g = 0; g < group_; ++g)
            a = t.find(L':', a) + 1;
        std::size_t b = t.find(L':', a);
        anchor_ = static_cast<int>(a);
        caret_ = static_cast<int>(b == std::wstring::npos ? t.size() : b);
    }

    // Moving ends any half-typed number, so the next digit starts the new group afresh. Steps
    // beyond the first or last group stay there.
    void go(node& n, int g)
    {
        group_ = std::clamp(g, 0, 2);
        typed_ = 0;
        stepped_ = false;
        show(n, false);
    }

    void change(node& n, int x)
    {
        stepped_ = false;
        if (read_only(n))
            return;
        // Values stop at the limits and do not wrap: up from 59 minutes stays 59 and leaves the
        // hours alone.
        x = std::clamp(x, 0, limit[group_]);
        if (x == parts_[group_])
            return;
        remember(n);
        parts_[group_] = x;
        show(n, true);
    }

    void digit(node& n, int d)
    {
        if (read_only(n))
            return;
        // The first digit replaces the old value and a later one is appended. In the hours 2 gives
        // 2, then 3 gives 23; after 2 a 5 would make 25, which is over 23, so the group becomes 5.
        int x = typed_ == 0 ? d : parts_[group_] * 10 + d;
        if (x > limit[group_])
            x = d;
        ++typed_;
        change(n, x);
        // A group is full after two digits or when no further digit could follow.
        if (typed_ >= 2 || x * 10 > limit[group_]) {
            if (group_ < 2) {
                go(n, group_ + 1);
                // Set after go, because go clears it.
                stepped_ = true;
            } else {
                // The seconds have no next group, so the caret stays and the next digit starts the
                // number again.
                typed_ = 0;
            }
        }
    }

    value do_get_value(view&, node& n) override
    {
        std::wstring t = text(n);
        // A text without digits gives an empty value rather than midnight.
        if (t.find_first_of(L"0123456789") == std::wstring::npos)
            return {};
        auto p = parse(t);
        // The value is a full date and time, so today's local date is filled in around the three
        // groups.
        std::time_t now = std::time(nullptr);
        std::tm tm{};
        localtime_r(&now, &tm);
        return value(date_time{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, p[0], p[1], p[2]});
    }

    void do_set_value(view& v, node& n, const value& val) override
    {
        if (val.is_date()) {
            date_time d = val.get_date();
            parts_ = {std::clamp(d.hour, 0, 23), std::clamp(d.minute, 0, 59), std::clamp(d.second, 0, 59)};
        } else {
            // An undefined value resets to zero; other values go through their text and the same
            // parsing as typed input.
            parts_ = val.is_undefined() ? std::array<int, 3>{0, 0, 0} : parse(val.get(L""));
        }
        edit_control::do_set_value(v, n, value(format(parts_)));
        go(n, 0);
    }

    // Changes made while internal_ is set are ignored; others are parsed again and the caret state
    // goes back to the hours.
    void do_text_set(view& v, node& n) override
    {
        if (internal_)
            return;
        edit_control::do_text_set(v, n);
        parts_ = parse(text(n));
        group_ = 0;
        typed_ = 0;
    }

    bool do_key(view& v, node& n, key_params& p) override
    {
        unsigned cmd = p.cmd & ~SINKING;
        if (cmd == KEY_DOWN && !ctrl(p.alt_state)) {
            // The numbers are read back from the text, so a step starts from what the field shows.
            parts_ = parse(text(n));
            switch (p.key_code) {
            case VK_LEFT: go(n, group_ - 1); return true;
            case VK_RIGHT: go(n, group_ + 1); return true;
            case VK_HOME: go(n, 0); return true;
            case VK_END: go(n, 2); return true;
            case VK_UP:
                typed_ = 0;
                change(n, parts_[group_] + 1);
                return true;
            case VK_DOWN:
                typed_ = 0;
                change(n, parts_[group_] - 1);
                return true;
            case VK_DELETE:
                typed_ = 0;
                change(n, 0);
                return true;
            default: break;
            }
        }
        // Ctrl+V is consumed here and does not reach the base class.
        if (cmd == KEY_DOWN && ctrl(p.alt_state) && p.key_code == 'V')
            return true;
        if (cmd == KEY_CHAR && !ctrl(p.alt_state)) {
            wchar_t c = static_cast<wchar_t>(p.key_code);
            parts_ = parse(text(n));
            // Taken and cleared at once, so the flag covers only the very next character. In
            // "12:30" the 2 already moves to the minutes and the colon is swallowed; in "1:30" the
            // colon itself does the move.
            bool stepped = stepped_;
            stepped_ = false;
            // A separator right after a full group has already been passed.
            if (c >= L'0' && c <= L'9')
                digit(n, c - L'0');
            else if (c == L':' || c == L'.') {
                if (group_ < 2 && !stepped)
                    go(n, group_ + 1);
            } else if (c == 8) {
                // Backspace sets the whole group to 0 instead of removing one digit.
                typed_ = 0;
                change(n, 0);
            } else if (c < 32)
                return false;
            // Other printable characters are swallowed here, so letters never reach the base
            // class.
            return true;
        }
        return edit_control::do_key(v, n, p);
    }

    bool do_focus(view& v, node& n, focus_params& p) override
    {
        if ((p.cmd & ~SINKING) == FOCUS_GOT) {
            parts_ = parse(text(n));
            go(n, 0);
            return false;
        }
        return edit_control::do_focus(v, n, p);
    }

    bool do_mouse(view&, node& n, mouse_params& p) override
    {
        // A press selects the current group again, wherever in the field it falls.
        if ((p.cmd & ~SINKING) == MOUSE_DOWN && (p.button_state & MAIN_MOUSE_BUTTON))
            go(n, group_);
        return false;
    }

    std::array<int, 3> parts_{0, 0, 0};
    int group_ = 0;
    int typed_ = 0;        // digits typed into the current group
    bool stepped_ = false; // the last digit filled a group and moved on
};

} // namespace htmlayout::builtin
