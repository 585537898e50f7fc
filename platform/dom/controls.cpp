// Built-in behaviours: edits, numbers, buttons, check boxes, radios, lists, dropdowns,
// popup selectors, menus, links, sliders, time and masked edits.

#include "platform/dom/control.hpp"
#include "platform/dom/node.hpp"
#include "platform/dom/selector.hpp"
#include "platform/dom/view.hpp"
#include "platform/sys/utf8.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <cwctype>
#include <optional>

namespace htmlayout {

using platform::sys::wide_to_utf8;

namespace {

element el(node& n) { return element(&n); }

bool ctrl(unsigned alt) { return alt & CONTROL_KEY_PRESSED; }
bool shift(unsigned alt) { return alt & SHIFT_KEY_PRESSED; }

// Attribute first, then the style attribute with a leading "-".
std::wstring param(node& n, const char* name) {
    element e(&n);
    if (e.has_attribute(name)) return e.get_attribute(name);
    return e.get_style_attribute((std::string("-") + name).c_str());
}

std::optional<double> number_of(const std::wstring& s) {
    if (s.empty()) return std::nullopt;
    std::string t = wide_to_utf8(s);
    for (auto& c : t)
        if (c == ',') c = '.';
    char* end = nullptr;
    double d = std::strtod(t.c_str(), &end);
    if (end == t.c_str()) return std::nullopt;
    while (*end == ' ') ++end;
    if (*end) return std::nullopt;
    return d;
}

// "0~9A~Fa~f,-": characters and ranges a field takes.
bool filter_accepts(const std::wstring& filter, wchar_t c) {
    if (filter.empty()) return true;
    for (std::size_t i = 0; i < filter.size(); ++i) {
        if (i + 2 < filter.size() && filter[i + 1] == L'~') {
            if (c >= filter[i] && c <= filter[i + 2]) return true;
            i += 2;
        } else if (filter[i] == c) {
            return true;
        }
    }
    return false;
}

bool is_option(const node* n) { return n->is_element() && n->tag == "option"; }

void all_options(node* n, std::vector<node*>& out) {
    for (auto& c : n->children) {
        if (!c->is_element()) continue;
        if (is_option(c.get())) out.push_back(c.get());
        all_options(c.get(), out);
    }
}

node* option_of(node* target, node* list) {
    for (node* p = target; p && p != list; p = p->parent)
        if (is_option(p)) return p;
    return nullptr;
}

value option_value(node* o) {
    if (const std::wstring* v = o->find_attribute("value")) return value::from_string(*v);
    return value(element(o).text());
}

bool same_value(const value& a, const value& b) {
    if (a == b) return true;
    return a.to_string() == b.to_string();
}

// ---- edit ----

class edit_control : public control {
public:
    explicit edit_control(bool multiline, unsigned type = CTL_EDIT) : multiline_(multiline), type_(type) {}

protected:
    unsigned do_type() const override { return type_; }

    void do_attached(view&, node& n) override {
        if (n.find_attribute("readonly")) n.state |= STATE_READONLY;
        if (const std::wstring* v = n.find_attribute("value"); v && text(n).empty() && n.tag == "input") {
            internal_ = true;
            el(n).set_text(*v);
            internal_ = false;
        }
        caret_ = anchor_ = static_cast<int>(text(n).size());
        if (text(n).empty()) n.state |= STATE_EMPTY;
    }

    value do_get_value(view&, node& n) override { return value(text(n)); }

    void do_set_value(view&, node& n, const value& v) override {
        replace(n, v.is_undefined() ? std::wstring() : v.get(L""), false);
        undo_.clear();
        caret_ = anchor_ = static_cast<int>(text(n).size());
    }

    void do_text_set(view&, node& n) override {
        if (internal_) return;
        caret_ = anchor_ = static_cast<int>(text(n).size());
        undo_.clear();
    }

    bool do_key(view& v, node& n, key_params& p) override {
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
                if (read_only(n)) return true;
                if (anchor_ != caret_) erase_selection(v, n);
                else if (caret_ < static_cast<int>(t.size())) {
                    anchor_ = caret_ + 1;
                    erase_selection(v, n);
                }
                return true;
            default: break;
            }
            if (ctrl(p.alt_state) && !shift(p.alt_state)) {
                switch (k) {
                case 'A': select_all(n); return true;
                case 'C':
                case VK_INSERT:
                    // An empty selection leaves the clipboard as it was; a password never goes there.
                    if (!selection(n).empty() && !password(n)) v.set_clipboard_text(selection(n));
                    return true;
                case 'X':
                    if (read_only(n) || selection(n).empty() || password(n)) return true;
                    v.set_clipboard_text(selection(n));
                    erase_selection(v, n);
                    return true;
                case 'V': paste(v, n, v.clipboard_text()); return true;
                case 'Z': undo(v, n); return true;
                default: break;
                }
            }
            return false;
        }
        if (cmd == KEY_CHAR) {
            wchar_t c = static_cast<wchar_t>(p.key_code);
            if (c == 8) {
                if (read_only(n)) return true;
                if (anchor_ == caret_ && caret_ > 0) anchor_ = caret_ - 1;
                erase_selection(v, n);
                return true;
            }
            if ((c == L'\r' || c == L'\n') && multiline_) {
                insert(v, n, L"\n");
                return true;
            }
            if (c < 32 || ctrl(p.alt_state)) return false;
            if (!accepts(n, c)) return true;
            insert(v, n, std::wstring(1, c));
            return true;
        }
        return false;
    }

    bool do_mouse(view&, node& n, mouse_params& p) override {
        if ((p.cmd & ~SINKING) == MOUSE_DOWN && (p.button_state & MAIN_MOUSE_BUTTON)) {
            // Without layout a click puts the caret at the end.
            caret_ = anchor_ = static_cast<int>(text(n).size());
        }
        return false;
    }

    bool do_focus(view&, node& n, focus_params& p) override {
        unsigned cmd = p.cmd & ~SINKING;
        element e(&n);
        std::wstring cls = e.get_attribute("class");
        auto has_class = [&](const wchar_t* c) {
            std::wstring w = L" " + cls + L" ";
            return w.find(std::wstring(L" ") + c + L" ") != std::wstring::npos;
        };
        auto limits = [&](double& lo, double& hi) {
            auto a = number_of(param(n, "minvalue"));
            if (!a) a = number_of(param(n, "min"));
            auto b = number_of(param(n, "maxvalue"));
            if (!b) b = number_of(param(n, "max"));
            lo = a ? *a : -1e300;
            hi = b ? *b : 1e300;
            return a.has_value();
        };
        if (has_class(L"nempty") || has_class(L"save_old") || has_class(L"save_old2")) {
            if (cmd == FOCUS_GOT) e.set_attribute("oldvalue", text(n));
            if (cmd == FOCUS_LOST) {
                std::wstring t = text(n);
                std::wstring old = e.get_attribute("oldvalue");
                double lo, hi;
                bool has_min = limits(lo, hi);
                auto num = number_of(t);
                bool restore = t.empty();
                if (has_class(L"save_old")) restore = restore || !num || *num < lo || *num > hi;
                if (has_class(L"save_old2")) restore = restore || t != old;
                if (restore) {
                    std::wstring back = old;
                    auto o = number_of(old);
                    if (has_class(L"save_old") && has_min && (!o || *o < lo || *o > hi)) back = param(n, "minvalue").empty() ? param(n, "min") : param(n, "minvalue");
                    replace(n, back, false);
                }
            }
        }
        if (cmd == FOCUS_GOT && !p.by_mouse_click) select_all(n);
        return false;
    }

    bool do_xcall(view& v, node& n, xcall_params& p) override {
        std::wstring t = text(n);
        clamp(t);
        const std::string& name = p.name;
        if (name == "selectionStart") { p.retval = value(std::min(anchor_, caret_)); return true; }
        if (name == "selectionEnd") { p.retval = value(std::max(anchor_, caret_)); return true; }
        if (name == "selectionText") { p.retval = value(selection(n)); return true; }
        if (name == "setSelection") {
            int a = p.argv.size() > 0 ? p.argv[0].get(0) : 0;
            int b = p.argv.size() > 1 ? p.argv[1].get(a) : a;
            int len = static_cast<int>(t.size());
            anchor_ = std::clamp(a, 0, len);
            caret_ = std::clamp(b, 0, len);
            p.retval = value(true);
            return true;
        }
        if (name == "insertText") {
            insert(v, n, p.argv.empty() ? std::wstring() : p.argv[0].get(L""), false);
            p.retval = value(true);
            return true;
        }
        if (name == "undo") { p.retval = value(undo(v, n)); return true; }
        if (name == "selectAll") { select_all(n); p.retval = value(true); return true; }
        if (name == "canUndo") { p.retval = value(!undo_.empty()); return true; }
        return false;
    }

    // Whether a typed character may go in.
    virtual bool accepts(node& n, wchar_t c) {
        return filter_accepts(el(n).get_style_attribute("-filter"), c);
    }

    std::wstring text(node& n) { return el(n).text(); }

    bool password(node& n) {
        const std::wstring* type = n.find_attribute("type");
        return type_ == CTL_PASSWORD || (type && *type == L"password");
    }

    bool read_only(node& n) { return (n.state & STATE_READONLY) || n.find_attribute("readonly") || is_disabled(&n); }

    int max_length(node& n) {
        auto m = number_of(param(n, "maxlength"));
        return m && *m > 0 ? static_cast<int>(*m) : -1;
    }

    void clamp(const std::wstring& t) {
        int len = static_cast<int>(t.size());
        caret_ = std::clamp(caret_, 0, len);
        anchor_ = std::clamp(anchor_, 0, len);
    }

    void move(int to, bool extend) {
        caret_ = std::max(0, to);
        if (!extend) anchor_ = caret_;
    }

    void select_all(node& n) {
        anchor_ = 0;
        caret_ = static_cast<int>(text(n).size());
    }

    std::wstring selection(node& n) {
        std::wstring t = text(n);
        clamp(t);
        int a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
        return t.substr(a, b - a);
    }

    void replace(node& n, const std::wstring& t, bool by_user) {
        internal_ = true;
        if (t != text(n)) {
            el(n).set_text(t);
            if (by_user) remember_in_range(n, t);
            if (view* v = n.get_view(); v && by_user) v->text_changed(&n, true);
        }
        internal_ = false;
    }

    // Fields that put their old value back keep every value typed within their range.
    void remember_in_range(node& n, const std::wstring& t) {
        std::wstring cls = L" " + el(n).get_attribute("class") + L" ";
        if (cls.find(L" save_old ") == std::wstring::npos && cls.find(L" save_old2 ") == std::wstring::npos) return;
        auto x = number_of(t);
        if (!x) return;
        auto lo = number_of(param(n, "minvalue"));
        if (!lo) lo = number_of(param(n, "min"));
        auto hi = number_of(param(n, "maxvalue"));
        if (!hi) hi = number_of(param(n, "max"));
        if ((lo && *x < *lo) || (hi && *x > *hi)) return;
        el(n).set_attribute("oldvalue", t);
    }

    void remember(node& n) {
        undo_.push_back({text(n), anchor_, caret_});
        if (undo_.size() > 100) undo_.erase(undo_.begin());
    }

    void erase_selection(view&, node& n) {
        std::wstring t = text(n);
        clamp(t);
        int a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
        if (a == b) return;
        remember(n);
        t.erase(a, b - a);
        anchor_ = caret_ = a;
        replace(n, t, true);
    }

    void insert(view&, node& n, std::wstring s, bool by_user = true) {
        if (read_only(n) && by_user) return;
        if (!multiline_) std::erase_if(s, [](wchar_t c) { return c == L'\r' || c == L'\n'; });
        std::wstring t = text(n);
        clamp(t);
        int a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
        int limit = max_length(n);
        if (limit >= 0) {
            int room = limit - (static_cast<int>(t.size()) - (b - a));
            if (room <= 0) return;
            if (static_cast<int>(s.size()) > room) s.resize(room);
        }
        if (s.empty() && a == b) return;
        remember(n);
        t.replace(a, b - a, s);
        anchor_ = caret_ = a + static_cast<int>(s.size());
        replace(n, t, true);
    }

    // Pasted text: line breaks of a one-line field and other control characters are dropped;
    // text with a character the field refuses to take is not pasted at all.
    void paste(view& v, node& n, std::wstring s) {
        if (read_only(n)) return;
        std::erase_if(s, [&](wchar_t c) { return c < 32 && !(multiline_ && (c == L'\n' || c == L'\t')); });
        for (wchar_t c : s)
            if (!(multiline_ && (c == L'\n' || c == L'\t')) && !accepts(n, c)) return;
        if (!s.empty()) insert(v, n, s);
    }

    bool undo(view&, node& n) {
        if (undo_.empty()) return false;
        snapshot s = undo_.back();
        undo_.pop_back();
        anchor_ = s.anchor;
        caret_ = s.caret;
        replace(n, s.text, true);
        return true;
    }

    struct snapshot {
        std::wstring text;
        int anchor, caret;
    };
    bool multiline_;
    unsigned type_;
    int anchor_ = 0, caret_ = 0;
    std::vector<snapshot> undo_;
    bool internal_ = false;
};

// ---- number ----

class number_control : public edit_control {
public:
    number_control() : edit_control(false, CTL_NUMERIC) {}

protected:
    value do_get_value(view&, node& n) override {
        std::wstring t = text(n);
        auto d = number_of(t);
        if (!d) return {};
        if (t.find_first_of(L".,eE") == std::wstring::npos && std::fabs(*d) < 2147483648.0) return value(static_cast<int>(*d));
        return value(*d);
    }

    void do_set_value(view& v, node& n, const value& val) override {
        std::wstring t;
        if (val.is_int() || val.is_bool()) t = std::to_wstring(val.get(0));
        else if (val.is_float()) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%g", val.get(0.0));
            t = platform::sys::utf8_to_wide(buf);
        } else if (!val.is_undefined()) t = val.get(L"");
        edit_control::do_set_value(v, n, value(t));
    }

    bool accepts(node& n, wchar_t c) override {
        std::wstring f = el(n).get_style_attribute("-filter");
        if (!f.empty()) return filter_accepts(f, c);
        return std::iswdigit(c) || c == L'-' || c == L'.' || c == L',';
    }

    bool do_key(view& v, node& n, key_params& p) override {
        if ((p.cmd & ~SINKING) == KEY_DOWN && (p.key_code == VK_UP || p.key_code == VK_DOWN) && !read_only(n)) {
            auto step = number_of(param(n, "step"));
            double s = step && *step > 0 ? *step : 1;
            auto cur = number_of(text(n));
            double x = (cur ? *cur : 0) + (p.key_code == VK_UP ? s : -s);
            auto lo = number_of(el(n).get_attribute("min"));
            if (!lo) lo = number_of(param(n, "minvalue"));
            auto hi = number_of(el(n).get_attribute("max"));
            if (!hi) hi = number_of(param(n, "maxvalue"));
            if (lo) x = std::max(x, *lo);
            if (hi) x = std::min(x, *hi);
            remember(n);
            value nv = std::floor(x) == x && std::fabs(x) < 2e9 ? value(static_cast<int>(x)) : value(x);
            do_set_value(v, n, nv);
            v.text_changed(&n, true);
            return true;
        }
        return edit_control::do_key(v, n, p);
    }
};

// ---- time ----

// Hours, minutes and seconds, each a group of its own: digits go into the current group,
// the caret steps from group to group, up and down change the current group within its limits.
class time_control : public edit_control {
public:
    time_control() : edit_control(false, CTL_TIME) {}

protected:
    static constexpr int limit[3] = {23, 59, 59};

    void do_attached(view& v, node& n) override {
        edit_control::do_attached(v, n);
        if (text(n).empty()) replace(n, L"0:00:00", false);
        parts_ = parse(text(n));
        show(n, false);
    }

    static std::array<int, 3> parse(const std::wstring& t) {
        std::array<int, 3> out{0, 0, 0};
        std::size_t pos = 0;
        for (int g = 0; g < 3 && pos <= t.size(); ++g) {
            std::size_t end = t.find(L':', pos);
            if (end == std::wstring::npos) end = t.size();
            auto d = number_of(t.substr(pos, end - pos));
            if (d) out[g] = std::clamp(static_cast<int>(*d), 0, limit[g]);
            pos = end + 1;
        }
        return out;
    }

    static std::wstring format(const std::array<int, 3>& p) {
        wchar_t buf[32];
        std::swprintf(buf, 32, L"%d:%02d:%02d", p[0], p[1], p[2]);
        return buf;
    }

    // Writes the groups out and selects the current one.
    void show(node& n, bool by_user) {
        std::wstring t = format(parts_);
        replace(n, t, by_user);
        std::size_t a = 0;
        for (int g = 0; g < group_; ++g) a = t.find(L':', a) + 1;
        std::size_t b = t.find(L':', a);
        anchor_ = static_cast<int>(a);
        caret_ = static_cast<int>(b == std::wstring::npos ? t.size() : b);
    }

    void go(node& n, int g) {
        group_ = std::clamp(g, 0, 2);
        typed_ = 0;
        stepped_ = false;
        show(n, false);
    }

    void change(node& n, int x) {
        stepped_ = false;
        if (read_only(n)) return;
        x = std::clamp(x, 0, limit[group_]);
        if (x == parts_[group_]) return;
        remember(n);
        parts_[group_] = x;
        show(n, true);
    }

    void digit(node& n, int d) {
        if (read_only(n)) return;
        int x = typed_ == 0 ? d : parts_[group_] * 10 + d;
        if (x > limit[group_]) x = d;
        ++typed_;
        change(n, x);
        // A group is full after two digits or when no further digit could follow.
        if (typed_ >= 2 || x * 10 > limit[group_]) {
            if (group_ < 2) {
                go(n, group_ + 1);
                stepped_ = true;
            } else {
                typed_ = 0;
            }
        }
    }

    value do_get_value(view&, node& n) override {
        std::wstring t = text(n);
        if (t.find_first_of(L"0123456789") == std::wstring::npos) return {};
        auto p = parse(t);
        std::time_t now = std::time(nullptr);
        std::tm tm{};
        localtime_r(&now, &tm);
        return value(date_time{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, p[0], p[1], p[2]});
    }

    void do_set_value(view& v, node& n, const value& val) override {
        if (val.is_date()) {
            date_time d = val.get_date();
            parts_ = {std::clamp(d.hour, 0, 23), std::clamp(d.minute, 0, 59), std::clamp(d.second, 0, 59)};
        } else {
            parts_ = val.is_undefined() ? std::array<int, 3>{0, 0, 0} : parse(val.get(L""));
        }
        edit_control::do_set_value(v, n, value(format(parts_)));
        go(n, 0);
    }

    void do_text_set(view& v, node& n) override {
        if (internal_) return;
        edit_control::do_text_set(v, n);
        parts_ = parse(text(n));
        group_ = 0;
        typed_ = 0;
    }

    bool do_key(view& v, node& n, key_params& p) override {
        unsigned cmd = p.cmd & ~SINKING;
        if (cmd == KEY_DOWN && !ctrl(p.alt_state)) {
            parts_ = parse(text(n));
            switch (p.key_code) {
            case VK_LEFT: go(n, group_ - 1); return true;
            case VK_RIGHT: go(n, group_ + 1); return true;
            case VK_HOME: go(n, 0); return true;
            case VK_END: go(n, 2); return true;
            case VK_UP: typed_ = 0; change(n, parts_[group_] + 1); return true;
            case VK_DOWN: typed_ = 0; change(n, parts_[group_] - 1); return true;
            case VK_DELETE: typed_ = 0; change(n, 0); return true;
            default: break;
            }
        }
        if (cmd == KEY_DOWN && ctrl(p.alt_state) && p.key_code == 'V') return true;
        if (cmd == KEY_CHAR && !ctrl(p.alt_state)) {
            wchar_t c = static_cast<wchar_t>(p.key_code);
            parts_ = parse(text(n));
            bool stepped = stepped_;
            stepped_ = false;
            // A separator right after a full group has already been passed.
            if (c >= L'0' && c <= L'9') digit(n, c - L'0');
            else if (c == L':' || c == L'.') { if (group_ < 2 && !stepped) go(n, group_ + 1); }
            else if (c == 8) { typed_ = 0; change(n, 0); }
            else if (c < 32) return false;
            return true;
        }
        return edit_control::do_key(v, n, p);
    }

    bool do_focus(view& v, node& n, focus_params& p) override {
        if ((p.cmd & ~SINKING) == FOCUS_GOT) {
            parts_ = parse(text(n));
            go(n, 0);
            return false;
        }
        return edit_control::do_focus(v, n, p);
    }

    bool do_mouse(view&, node& n, mouse_params& p) override {
        if ((p.cmd & ~SINKING) == MOUSE_DOWN && (p.button_state & MAIN_MOUSE_BUTTON)) go(n, group_);
        return false;
    }

    std::array<int, 3> parts_{0, 0, 0};
    int group_ = 0;
    int typed_ = 0;   // digits typed into the current group
    bool stepped_ = false;   // the last digit filled a group and moved on
};

// ---- masked edit ----

class masked_control : public edit_control {
public:
    masked_control() : edit_control(false, CTL_MASKED) {}

protected:
    struct group {
        bool separator = false;
        std::wstring text;      // separator text
        bool integer = false;
        int width = 0;
        std::wstring filter;
        bool leading_zero = false;
        std::optional<int> min, max;
    };

    bool do_xcall(view& v, node& n, xcall_params& p) override {
        if (p.name == "mask") {
            groups_.clear();
            if (!p.argv.empty() && p.argv[0].is_array()) {
                const value& a = p.argv[0];
                for (int i = 0; i < a.length(); ++i) {
                    value g = a.get_item(i);
                    group gr;
                    if (g.is_string()) {
                        gr.separator = true;
                        gr.text = g.get(L"");
                    } else {
                        gr.integer = g.get_item(value(std::wstring(L"type"))).get(L"") == L"integer";
                        gr.width = g.get_item(value(std::wstring(L"width"))).get(0);
                        gr.filter = g.get_item(value(std::wstring(L"filter"))).get(L"");
                        gr.leading_zero = g.get_item(value(std::wstring(L"leading-zero"))).get(false);
                        if (value lo = g.get_item(value(std::wstring(L"min"))); lo.is_int()) gr.min = lo.get(0);
                        if (value hi = g.get_item(value(std::wstring(L"max"))); hi.is_int()) gr.max = hi.get(0);
                        if (!gr.max && gr.integer && gr.width > 0 && gr.width < 10) gr.max = static_cast<int>(std::pow(10, gr.width)) - 1;
                    }
                    groups_.push_back(gr);
                }
            }
            fields_.clear();
            for (std::size_t i = 0; i < groups_.size(); ++i)
                if (!groups_[i].separator) fields_.push_back(i);
            field_ = typed_ = 0;
            if (!fields_.empty()) {
                sync(n);
                show(n, false);
            }
            p.retval = value(true);
            return true;
        }
        return edit_control::do_xcall(v, n, p);
    }

    // Writes the groups out and selects the current one.
    void show(node& n, bool by_user) {
        std::wstring t;
        std::size_t k = 0;
        int a = 0, b = 0;
        for (auto& g : groups_) {
            if (g.separator) { t += g.text; continue; }
            std::wstring s = k < values_.size() ? values_[k] : std::wstring();
            if (g.integer && g.leading_zero && g.width > 0 && !s.empty() && static_cast<int>(s.size()) < g.width) s.insert(0, g.width - s.size(), L'0');
            if (static_cast<int>(k) == field_) a = static_cast<int>(t.size()), b = a + static_cast<int>(s.size());
            t += s;
            ++k;
        }
        replace(n, t, by_user);
        anchor_ = a;
        caret_ = b;
    }

    void sync(node& n) {
        values_ = pieces(n);
        values_.resize(fields_.size());
    }

    void go(node& n, int f) {
        field_ = std::clamp(f, 0, static_cast<int>(fields_.size()) - 1);
        typed_ = 0;
        stepped_ = false;
        show(n, false);
    }

    void change(node& n, std::wstring s) {
        stepped_ = false;
        if (read_only(n) || s == values_[field_]) return;
        remember(n);
        values_[field_] = std::move(s);
        show(n, true);
    }

    bool fits(const group& g, wchar_t c) {
        if (!g.filter.empty()) return filter_accepts(g.filter, c);
        return !g.integer || std::iswdigit(c);
    }

    void put(node& n, wchar_t c) {
        const group& g = groups_[fields_[field_]];
        bool stepped = stepped_;
        stepped_ = false;
        if (!fits(g, c)) {
            // A separator right after a full group has already been passed.
            if (stepped) return;
            // The next separator's character steps on to the following group.
            std::size_t next = fields_[field_] + 1;
            if (next < groups_.size() && groups_[next].separator && groups_[next].text.find(c) != std::wstring::npos &&
                field_ + 1 < static_cast<int>(fields_.size()))
                go(n, field_ + 1);
            return;
        }
        std::wstring s = typed_ == 0 ? std::wstring(1, c) : values_[field_] + c;
        if (g.integer && g.max) {
            // A value past the top starts the group again with this digit.
            auto x = number_of(s);
            if (x && *x > *g.max) { s = std::wstring(1, c); typed_ = 0; }
        }
        if (g.width > 0 && static_cast<int>(s.size()) > g.width) { s = std::wstring(1, c); typed_ = 0; }
        ++typed_;
        change(n, s);
        bool full = g.width > 0 && static_cast<int>(s.size()) >= g.width;
        if (g.integer && g.max) {
            auto x = number_of(s);
            full = full || (x && *x * 10 > *g.max);
        }
        if (full) {
            if (field_ + 1 < static_cast<int>(fields_.size())) {
                go(n, field_ + 1);
                stepped_ = true;
            } else {
                typed_ = 0;
            }
        }
    }

    void step(node& n, int by) {
        const group& g = groups_[fields_[field_]];
        if (!g.integer) return;
        auto x = number_of(values_[field_]);
        int y = (x ? static_cast<int>(*x) : 0) + by;
        if (g.min) y = std::max(y, *g.min);
        else y = std::max(y, 0);
        if (g.max) y = std::min(y, *g.max);
        typed_ = 0;
        change(n, std::to_wstring(y));
    }

    bool do_key(view& v, node& n, key_params& p) override {
        if (fields_.empty()) return edit_control::do_key(v, n, p);
        unsigned cmd = p.cmd & ~SINKING;
        sync(n);
        if (cmd == KEY_DOWN && !ctrl(p.alt_state)) {
            switch (p.key_code) {
            case VK_LEFT: go(n, field_ - 1); return true;
            case VK_RIGHT: go(n, field_ + 1); return true;
            case VK_HOME: go(n, 0); return true;
            case VK_END: go(n, static_cast<int>(fields_.size()) - 1); return true;
            case VK_UP: step(n, 1); return true;
            case VK_DOWN: step(n, -1); return true;
            case VK_DELETE: typed_ = 0; change(n, L""); return true;
            default: break;
            }
        }
        if (cmd == KEY_DOWN && ctrl(p.alt_state) && p.key_code == 'V') {
            if (!read_only(n))
                for (wchar_t c : v.clipboard_text()) put(n, c);
            return true;
        }
        if (cmd == KEY_CHAR && !ctrl(p.alt_state)) {
            wchar_t c = static_cast<wchar_t>(p.key_code);
            if (c == 8) {
                std::wstring s = values_[field_];
                if (typed_ > 0 && !s.empty()) { s.pop_back(); --typed_; }
                else s.clear();
                change(n, s);
                return true;
            }
            if (c < 32) return false;
            if (!read_only(n)) put(n, c);
            return true;
        }
        bool done = edit_control::do_key(v, n, p);
        if (cmd == KEY_DOWN && ctrl(p.alt_state) && p.key_code == 'Z') { sync(n); typed_ = 0; show(n, false); }
        return done;
    }

    bool do_focus(view& v, node& n, focus_params& p) override {
        if (!fields_.empty() && (p.cmd & ~SINKING) == FOCUS_GOT) {
            sync(n);
            go(n, 0);
            return false;
        }
        return edit_control::do_focus(v, n, p);
    }

    bool do_mouse(view& v, node& n, mouse_params& p) override {
        if (fields_.empty()) return edit_control::do_mouse(v, n, p);
        if ((p.cmd & ~SINKING) == MOUSE_DOWN && (p.button_state & MAIN_MOUSE_BUTTON)) {
            sync(n);
            go(n, field_);
        }
        return false;
    }

    std::vector<std::wstring> pieces(node& n) {
        std::vector<std::wstring> out;
        std::wstring t = text(n);
        std::size_t pos = 0;
        for (std::size_t i = 0; i < groups_.size(); ++i) {
            if (groups_[i].separator) continue;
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
            for (std::size_t j = i + 1; j < groups_.size() && groups_[j].separator; ++j)
                if (t.compare(pos, groups_[j].text.size(), groups_[j].text) == 0) pos += groups_[j].text.size();
        }
        return out;
    }

    value do_get_value(view& v, node& n) override {
        if (groups_.empty()) return edit_control::do_get_value(v, n);
        value out{value::array{}};
        auto ps = pieces(n);
        std::size_t k = 0;
        for (auto& g : groups_) {
            if (g.separator) continue;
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

    void do_set_value(view& v, node& n, const value& val) override {
        if (groups_.empty() || !val.is_array()) {
            edit_control::do_set_value(v, n, val);
            return;
        }
        std::wstring t;
        int k = 0;
        for (auto& g : groups_) {
            if (g.separator) { t += g.text; continue; }
            value item = val.get_item(k++);
            std::wstring s = item.is_int() ? std::to_wstring(item.get(0)) : item.get(L"");
            if (g.leading_zero && g.width > 0 && static_cast<int>(s.size()) < g.width) s.insert(0, g.width - s.size(), L'0');
            t += s;
        }
        edit_control::do_set_value(v, n, value(t));
        if (fields_.empty()) return;
        sync(n);
        go(n, 0);
    }

    bool accepts(node& n, wchar_t c) override {
        if (groups_.empty()) return edit_control::accepts(n, c);
        for (auto& g : groups_) {
            if (g.separator && g.text.find(c) != std::wstring::npos) return true;
            if (!g.separator && (g.filter.empty() ? (!g.integer || std::iswdigit(c)) : filter_accepts(g.filter, c))) return true;
        }
        return false;
    }

    std::vector<group> groups_;
    std::vector<std::size_t> fields_;    // the groups that hold values
    std::vector<std::wstring> values_;   // their texts
    int field_ = 0;
    int typed_ = 0;   // characters typed into the current group
    bool stepped_ = false;   // the last character filled a group and moved on
};

// ---- buttons ----

class button_control : public control {
public:
    explicit button_control(bool focusable = true) : focusable_(focusable) {}

protected:
    unsigned do_type() const override { return CTL_BUTTON; }
    bool do_focusable() const override { return focusable_; }

    bool do_mouse(view& v, node& n, mouse_params& p) override {
        unsigned cmd = p.cmd & ~SINKING;
        if (!(p.button_state & MAIN_MOUSE_BUTTON) || is_disabled(&n)) return false;
        if (cmd == MOUSE_DOWN) {
            v.set_state(&n, STATE_PRESSED, 0);
            return true;
        }
        if (cmd == MOUSE_UP) {
            v.set_state(&n, 0, STATE_PRESSED);
            activate(v, n);
            return true;
        }
        return false;
    }

    bool do_key(view& v, node& n, key_params& p) override {
        if ((p.cmd & ~SINKING) == KEY_DOWN && (p.key_code == VK_SPACE || p.key_code == VK_RETURN) && !is_disabled(&n)) {
            activate(v, n);
            return true;
        }
        return false;
    }

    virtual void activate(view& v, node& n) { v.send_event(el(n), BUTTON_CLICK, el(n)); }

    bool focusable_;
};

class check_control : public button_control {
protected:
    unsigned do_type() const override { return CTL_CHECKBOX; }
    void do_attached(view&, node& n) override {
        if (n.find_attribute("checked")) n.state |= STATE_CHECKED;
    }
    value do_get_value(view&, node& n) override { return value((n.state & STATE_CHECKED) != 0); }
    void do_set_value(view& v, node& n, const value& val) override {
        bool on = val.is_string() ? !val.get(L"").empty() && val.get(L"") != L"0" && val.get(L"") != L"false" : val.get(false);
        if (on) v.set_state(&n, STATE_CHECKED, 0);
        else v.set_state(&n, 0, STATE_CHECKED);
    }
    void activate(view& v, node& n) override {
        node_ref keep(&n);
        if (n.state & STATE_CHECKED) v.set_state(&n, 0, STATE_CHECKED);
        else v.set_state(&n, STATE_CHECKED, 0);
        v.journal(change_kind::value, &n);
        v.send_event(el(n), BUTTON_STATE_CHANGED, el(n));
        v.send_event(el(n), BUTTON_CLICK, el(n));
    }
};

class radio_control : public check_control {
protected:
    unsigned do_type() const override { return CTL_RADIO; }

    static node* scope(node& n) {
        for (node* p = n.parent; p; p = p->parent)
            if (p->tag == "tr" || p->tag == "form" || !p->parent) return p;
        return n.root();
    }

    void activate(view& v, node& n) override {
        if (n.state & STATE_CHECKED) {
            v.send_event(el(n), BUTTON_CLICK, el(n));
            return;
        }
        node_ref keep(&n);
        const std::wstring* name = n.find_attribute("name");
        if (name) {
            std::vector<node*> others;
            std::function<void(node*)> walk = [&](node* p) {
                for (auto& c : p->children) {
                    node* k = c.get();
                    if (k != &n && k->ctl && k->ctl->type() == CTL_RADIO) {
                        const std::wstring* kn = k->find_attribute("name");
                        if (kn && *kn == *name) others.push_back(k);
                    }
                    walk(k);
                }
            };
            walk(scope(n));
            for (node* o : others)
                if (o->state & STATE_CHECKED) {
                    v.set_state(o, 0, STATE_CHECKED);
                    v.journal(change_kind::value, o);
                }
        }
        v.set_state(&n, STATE_CHECKED, 0);
        v.journal(change_kind::value, &n);
        v.send_event(el(n), BUTTON_STATE_CHANGED, el(n));
        v.send_event(el(n), BUTTON_CLICK, el(n));
    }
};

class hyperlink_control : public button_control {
protected:
    unsigned do_type() const override { return CTL_HYPERLINK; }
    void activate(view& v, node& n) override { v.send_event(el(n), HYPERLINK_CLICK, el(n)); }
};

// ---- lists ----

class select_control : public control {
public:
    explicit select_control(bool checks) : checks_(checks) {}

protected:
    unsigned do_type() const override { return checks_ ? CTL_SELECT_MULTIPLE : CTL_SELECT_SINGLE; }

    void do_attached(view&, node& n) override {
        std::vector<node*> opts;
        all_options(&n, opts);
        for (node* o : opts) {
            if (o->find_attribute("selected")) o->state |= checks_ ? STATE_CHECKED : STATE_CURRENT;
            bool has_kids = std::any_of(o->children.begin(), o->children.end(), [](auto& c) { return is_option(c.get()); });
            if (has_kids && !(o->state & (STATE_EXPANDED | STATE_COLLAPSED)))
                o->state |= o->find_attribute("expanded") ? STATE_EXPANDED : STATE_COLLAPSED;
        }
    }

    node* current(node& n) {
        std::vector<node*> opts;
        all_options(&n, opts);
        for (node* o : opts)
            if (o->state & STATE_CURRENT) return o;
        return nullptr;
    }

    value do_get_value(view&, node& n) override {
        if (checks_) {
            value out{value::array{}};
            std::vector<node*> opts;
            all_options(&n, opts);
            for (node* o : opts)
                if (o->state & STATE_CHECKED) out.append(option_value(o));
            return out;
        }
        node* c = current(n);
        return c ? option_value(c) : value();
    }

    void do_set_value(view& v, node& n, const value& val) override {
        std::vector<node*> opts;
        all_options(&n, opts);
        if (checks_) {
            for (node* o : opts) {
                bool on = false;
                for (int i = 0; i < val.length(); ++i)
                    if (same_value(option_value(o), val.get_item(i))) on = true;
                if (on) v.set_state(o, STATE_CHECKED, 0);
                else v.set_state(o, 0, STATE_CHECKED);
            }
            return;
        }
        node* found = nullptr;
        if (!val.is_undefined() && !(val.is_int() && val.get(0) == -1 && !has_value(opts, val)))
            for (node* o : opts)
                if (same_value(option_value(o), val)) { found = o; break; }
        select(v, n, found);
    }

    static bool has_value(const std::vector<node*>& opts, const value& val) {
        return std::any_of(opts.begin(), opts.end(), [&](node* o) { return same_value(option_value(o), val); });
    }

    virtual void select(view& v, node& n, node* o) {
        std::vector<node*> opts;
        all_options(&n, opts);
        for (node* x : opts)
            if (x != o && (x->state & STATE_CURRENT)) v.set_state(x, 0, STATE_CURRENT);
        if (o) v.set_state(o, STATE_CURRENT, 0);
        v.journal(change_kind::value, &n);
    }

    bool do_mouse(view& v, node& n, mouse_params& p) override {
        unsigned cmd = p.cmd & ~SINKING;
        if (cmd != MOUSE_DOWN || !(p.button_state & MAIN_MOUSE_BUTTON) || is_disabled(&n)) return false;
        node* o = option_of(p.target.get_node(), &n);
        if (!o || is_disabled(o)) return false;
        choose(v, n, o, true);
        return true;
    }

    void choose(view& v, node& n, node* o, bool toggle_tree) {
        node_ref keep(o);
        bool has_kids = std::any_of(o->children.begin(), o->children.end(), [](auto& c) { return is_option(c.get()); });
        if (checks_) {
            if (o->state & STATE_CHECKED) v.set_state(o, 0, STATE_CHECKED);
            else v.set_state(o, STATE_CHECKED, 0);
            v.journal(change_kind::value, &n);
            v.send_event(el(n), SELECT_STATE_CHANGED, element(o));
            v.send_event(el(n), SELECT_SELECTION_CHANGED, element(o));
            return;
        }
        if (has_kids && toggle_tree) {
            bool expanded = o->state & STATE_EXPANDED;
            v.set_state(o, expanded ? STATE_COLLAPSED : STATE_EXPANDED, expanded ? STATE_EXPANDED : STATE_COLLAPSED);
            v.post_event(element(o), expanded ? ELEMENT_COLLAPSED : ELEMENT_EXPANDED, el(n));
        }
        if (current(n) == o) return;
        select(v, n, o);
        v.send_event(el(n), SELECT_SELECTION_CHANGED, element(o));
    }

    bool do_key(view& v, node& n, key_params& p) override {
        if ((p.cmd & ~SINKING) != KEY_DOWN || checks_) return false;
        if (p.key_code != VK_UP && p.key_code != VK_DOWN && p.key_code != VK_HOME && p.key_code != VK_END) return false;
        std::vector<node*> opts, shown;
        all_options(&n, opts);
        for (node* o : opts) {
            bool hidden = is_disabled(o);
            for (node* a = o->parent; a && a != &n; a = a->parent)
                if (is_option(a) && !(a->state & STATE_EXPANDED)) hidden = true;
            if (!hidden) shown.push_back(o);
        }
        if (shown.empty()) return true;
        auto it = std::find(shown.begin(), shown.end(), current(n));
        node* next;
        if (p.key_code == VK_HOME) next = shown.front();
        else if (p.key_code == VK_END) next = shown.back();
        else if (it == shown.end()) next = shown.front();
        else if (p.key_code == VK_UP) next = it == shown.begin() ? *it : *(it - 1);
        else next = it + 1 == shown.end() ? *it : *(it + 1);
        choose(v, n, next, false);
        return true;
    }

    bool checks_;
};

// A dropdown: caption shows the chosen option; the options live in a popup child.
class dropdown_control : public select_control {
public:
    dropdown_control() : select_control(false) {}

protected:
    unsigned do_type() const override { return CTL_DD_SELECT; }

    static node* child_tag(node& n, const char* tag) {
        for (auto& c : n.children)
            if (c->is_element() && c->tag == tag) return c.get();
        return nullptr;
    }

    void do_attached(view& v, node& n) override {
        select_control::do_attached(v, n);
        if (!child_tag(n, "caption")) el(n).insert(element::create("caption"), 0);
        show_caption(n);
    }

    void show_caption(node& n) {
        node* cap = child_tag(n, "caption");
        if (!cap) return;
        node* c = current(n);
        std::wstring t = c ? element(c).text() : el(n).get_attribute("novalue");
        if (!el(n).has_attribute("editable") || c) element(cap).set_text(t);
    }

    void select(view& v, node& n, node* o) override {
        select_control::select(v, n, o);
        show_caption(n);
    }

    value do_get_value(view& v, node& n) override {
        value val = select_control::do_get_value(v, n);
        if (val.is_undefined() && el(n).has_attribute("editable"))
            if (node* cap = child_tag(n, "caption")) return value(element(cap).text());
        return val;
    }

    void do_set_value(view& v, node& n, const value& val) override {
        select_control::do_set_value(v, n, val);
        if (!current(n) && el(n).has_attribute("editable"))
            if (node* cap = child_tag(n, "caption")) element(cap).set_text(val.get(L""));
    }

    // An editable dropdown takes typed text into its caption, within its maxlength.
    bool do_key(view& v, node& n, key_params& p) override {
        if (!el(n).has_attribute("editable") || (p.cmd & ~SINKING) != KEY_CHAR || is_disabled(&n))
            return select_control::do_key(v, n, p);
        node* cap = child_tag(n, "caption");
        if (!cap) return false;
        std::wstring t = element(cap).text();
        wchar_t c = static_cast<wchar_t>(p.key_code);
        if (c == 8) {
            if (!t.empty()) t.pop_back();
        } else if (c >= 32 && !ctrl(p.alt_state)) {
            auto limit = number_of(el(n).get_attribute("maxlength"));
            if (limit && static_cast<double>(t.size()) >= *limit) return true;
            t += c;
        } else {
            return false;
        }
        select_control::select(v, n, nullptr);
        element(cap).set_text(t);
        v.send_event(el(n), EDIT_VALUE_CHANGED, el(n));
        return true;
    }

    bool do_mouse(view& v, node& n, mouse_params& p) override {
        unsigned cmd = p.cmd & ~SINKING;
        if (!(p.button_state & MAIN_MOUSE_BUTTON) || is_disabled(&n)) return false;
        node* popup = child_tag(n, "popup");
        node* o = option_of(p.target.get_node(), &n);
        if (cmd == MOUSE_UP && o) {
            if (is_disabled(o)) return true;
            if (popup) v.hide_popup(element(popup));
            choose(v, n, o, false);
            return true;
        }
        if (cmd == MOUSE_DOWN && !o) {
            if (popup) {
                if (popup->state & STATE_POPUP) v.hide_popup(element(popup));
                else el(*popup).show_popup(el(n));
            }
            return true;
        }
        return cmd == MOUSE_DOWN;
    }
};

// ---- popups and menus ----

bool is_menu_item(view& v, node* n) {
    if (!n->is_element()) return false;
    if (n->tag == "li" || n->tag == "option") return true;
    const std::wstring* role = v.style_of(n)->find("role");
    return role && *role == L"menu-item";
}

class menu_control : public control {
protected:
    unsigned do_type() const override { return CTL_MENU; }
    bool do_focusable() const override { return false; }

    bool do_mouse(view& v, node& n, mouse_params& p) override {
        unsigned cmd = p.cmd & ~SINKING;
        if (cmd != MOUSE_UP || !(p.button_state & MAIN_MOUSE_BUTTON)) return false;
        node* item = nullptr;
        for (node* q = p.target.get_node(); q && q != &n; q = q->parent)
            if (is_menu_item(v, q)) { item = q; break; }
        if (!item || is_disabled(item) || item->find_attribute("disabled")) return true;
        node_ref keep(item);
        element owner = v.popup_owner(el(n));
        v.send_event(element(item), MENU_ITEM_CLICK, owner ? owner : el(n));
        if (n.state & STATE_POPUP) v.hide_popup(el(n));
        return true;
    }
};

// A cell that opens a shared menu and keeps the chosen item's value and caption.
class popup_selector_control : public control {
protected:
    unsigned do_type() const override { return CTL_MENUBUTTON; }

    element menu_of(view& v, node& n) {
        std::wstring sel = el(n).get_attribute("menu");
        return sel.empty() ? element() : v.root().find_first(sel);
    }

    static void show(node& n, node* item) {
        element e(&n);
        element target = e.find_first("caption");
        if (!target) target = e;
        bool colors = (L" " + e.get_attribute("class") + L" ").find(L" colors ") != std::wstring::npos;
        if (colors) target.set_html(element(item).get_html(false));
        else target.set_text(element(item).text());
    }

    value do_get_value(view&, node& n) override { return el(n).get_attribute_value("value"); }

    void do_set_value(view& v, node& n, const value& val) override {
        std::wstring s = val.to_string();
        el(n).set_attribute("value", s);
        element menu = menu_of(v, n);
        element item = menu.find_first("[value='" + wide_to_utf8(s) + "']");
        if (item) show(n, item.get_node());
    }

    bool do_mouse(view& v, node& n, mouse_params& p) override {
        unsigned cmd = p.cmd & ~SINKING;
        if (cmd != MOUSE_DOWN || !(p.button_state & MAIN_MOUSE_BUTTON) || is_disabled(&n)) return false;
        element menu = menu_of(v, n);
        if (!menu) return false;
        if (menu.get_state(STATE_POPUP)) v.hide_popup(menu);
        menu.show_popup(el(n));
        return true;
    }

    bool do_event(view& v, node& n, behavior_event_params& p) override {
        if ((p.cmd & ~SINKING) != MENU_ITEM_CLICK || p.source.get_node() != &n) return false;
        node* item = p.target.get_node();
        if (!item) return false;
        node_ref keep(&n);
        el(n).set_attribute("value", element(item).get_attribute("value"));
        show(n, item);
        v.journal(change_kind::value, &n);
        element menu = menu_of(v, n);
        if (menu.get_state(STATE_POPUP)) v.hide_popup(menu);
        v.send_event(el(n), BUTTON_STATE_CHANGED, el(n));
        return true;
    }
};

// ---- slider ----

class slider_control : public control {
protected:
    unsigned do_type() const override { return CTL_SLIDER; }

    void do_attached(view& v, node& n) override { show_buddy(v, n); }

    int get(node& n) {
        auto x = number_of(el(n).get_attribute("value"));
        return x ? static_cast<int>(*x) : limit(n, "min", 0);
    }
    int limit(node& n, const char* name, int def) {
        auto x = number_of(el(n).get_attribute(name));
        return x ? static_cast<int>(*x) : def;
    }

    void show_buddy(view& v, node& n) {
        std::wstring buddy = el(n).get_attribute("buddy");
        if (buddy.empty()) return;
        element b = v.root().find_first(L"#" + buddy);
        if (b) b.set_text(std::to_wstring(get(n)));
    }

    value do_get_value(view&, node& n) override { return value(get(n)); }

    void do_set_value(view& v, node& n, const value& val) override {
        int x = std::clamp(val.get(0), limit(n, "min", 0), std::max(limit(n, "min", 0), limit(n, "max", 100)));
        el(n).set_attribute("value", std::to_wstring(x));
        show_buddy(v, n);
    }

    bool do_key(view& v, node& n, key_params& p) override {
        if ((p.cmd & ~SINKING) != KEY_DOWN) return false;
        int step = std::max(1, limit(n, "step", 1));
        int d = p.key_code == VK_RIGHT || p.key_code == VK_UP ? step : p.key_code == VK_LEFT || p.key_code == VK_DOWN ? -step : 0;
        if (!d) return false;
        move(v, n, get(n) + d);
        return true;
    }

    bool do_mouse(view& v, node& n, mouse_params& p) override {
        unsigned cmd = p.cmd & ~SINKING;
        if (cmd == MOUSE_WHEEL) {
            move(v, n, get(n) + (p.button_state == WHEEL_BACK ? -1 : 1) * std::max(1, limit(n, "step", 1)));
            return true;
        }
        if ((cmd == MOUSE_DOWN || cmd == MOUSE_MOVE) && (p.button_state & MAIN_MOUSE_BUTTON)) {
            rect r = v.location(&n, ROOT_RELATIVE | BORDER_BOX);
            if (r.width() <= 0) return false;
            int lo = limit(n, "min", 0), hi = limit(n, "max", 100);
            move(v, n, lo + (hi - lo) * std::clamp(p.pos.x, 0, r.width()) / r.width());
            return true;
        }
        return false;
    }

    void move(view& v, node& n, int x) {
        int before = get(n);
        do_set_value(v, n, value(x));
        if (get(n) == before) return;
        v.journal(change_kind::value, &n);
        v.send_event(el(n), BUTTON_STATE_CHANGED, el(n));
    }
};

class inert_control : public control {
public:
    explicit inert_control(unsigned type) : type_(type) {}

protected:
    unsigned do_type() const override { return type_; }
    bool do_focusable() const override { return false; }
    unsigned type_;
};

// ---- frame-set and column resizer ----

// A drag that moves one border: the sizes of the two sides at the press and where the press was.
class border_drag : public control {
protected:
    bool do_focusable() const override { return false; }

    static int size_of(view& v, node* n, bool vertical) {
        rect r = v.location(n, SELF_RELATIVE | BORDER_BOX);
        return vertical ? r.height() : r.width();
    }

    static void set_size(node* n, bool vertical, int px) {
        std::wstring t = std::to_wstring(px) + L"px";
        element(n).set_style_attribute(vertical ? "height" : "width", t.c_str());
    }

    // The element (or its ancestor) that is a child of the control's element.
    static node* child_of(node& owner, node* t) {
        for (; t && t->parent; t = t->parent)
            if (t->parent == &owner) return t;
        return nullptr;
    }

    bool do_mouse(view& v, node& n, mouse_params& p) override {
        unsigned cmd = p.cmd & ~SINKING;
        int at = vertical_ ? p.pos_document.y : p.pos_document.x;
        if (cmd == MOUSE_DOWN && (p.button_state & MAIN_MOUSE_BUTTON)) {
            if (!grab(v, n, p)) return false;
            start_ = at;
            v.set_capture(p.target);
            return true;
        }
        if (!first_) return false;
        if (cmd == MOUSE_MOVE && (p.button_state & MAIN_MOUSE_BUTTON)) {
            drag(at - start_);
            return true;
        }
        if (cmd == MOUSE_UP) {
            drag(at - start_);
            v.release_capture();
            first_ = second_ = {};
            return true;
        }
        return false;
    }

    void drag(int delta) {
        node* a = first_.get();
        if (!a) return;
        node* b = second_.get();
        delta = std::max(delta, -size_a_);
        if (b) delta = std::min(delta, size_b_);
        set_size(a, vertical_, size_a_ + delta);
        if (b) set_size(b, vertical_, size_b_ - delta);
    }

    // Picks the sides of the border under the press; false when the press is on no border.
    virtual bool grab(view& v, node& n, mouse_params& p) = 0;

    node_ref first_, second_;
    int size_a_ = 0, size_b_ = 0, start_ = 0;
    bool vertical_ = false;
};

// Panes side by side; a splitter between two of them, or the gap where they meet, moves their border.
class frame_set_control : public border_drag {
protected:
    unsigned do_type() const override { return CTL_FRAMESET; }

    static bool is_splitter(const node* c) { return c->tag == "splitter"; }

    bool grab(view& v, node& n, mouse_params& p) override {
        vertical_ = n.find_attribute("rows") || element(&n).get_style_attribute("flow") == L"vertical";
        std::vector<node*> kids;
        for (auto& c : n.children)
            if (c->is_element()) kids.push_back(c.get());
        node* hit = child_of(n, p.target.get_node());
        node* before = nullptr;
        node* after = nullptr;
        if (hit && is_splitter(hit)) {
            auto it = std::find(kids.begin(), kids.end(), hit);
            for (auto b = it; b != kids.begin();)
                if (!is_splitter(*--b)) { before = *b; break; }
            for (auto a = it + 1; a < kids.end(); ++a)
                if (!is_splitter(*a)) { after = *a; break; }
        } else if (p.target.get_node() == &n) {
            // A press on the frame-set itself: the border nearest to it, within a few pixels.
            int at = vertical_ ? p.pos.y : p.pos.x, edge = 0;
            for (std::size_t i = 0; i + 1 < kids.size(); ++i) {
                edge += size_of(v, kids[i], vertical_);
                if (std::abs(at - edge) <= 3 && !is_splitter(kids[i]) && !is_splitter(kids[i + 1])) {
                    before = kids[i];
                    after = kids[i + 1];
                    break;
                }
            }
        }
        if (!before || !after) return false;
        first_ = node_ref(before);
        second_ = node_ref(after);
        size_a_ = size_of(v, before, vertical_);
        size_b_ = size_of(v, after, vertical_);
        return true;
    }
};

// A press near the right edge of a cell of a table's first row widens or narrows that column.
class column_resizer_control : public border_drag {
protected:
    unsigned do_type() const override { return CTL_UNKNOWN; }

    bool grab(view& v, node& n, mouse_params& p) override {
        node* cell = p.target.get_node();
        while (cell && cell != &n && cell->tag != "td" && cell->tag != "th") cell = cell->parent;
        if (!cell || cell == &n || !cell->parent) return false;
        // Only the first row of the table holds the column widths.
        node* row = cell->parent;
        node* first_row = nullptr;
        for_each_row(&n, first_row);
        if (row != first_row) return false;
        int width = size_of(v, cell, false);
        if (p.target.get_node() != cell || p.pos.x < width - 4 || p.pos.x > width) return false;
        vertical_ = false;
        first_ = node_ref(cell);
        second_ = {};
        size_a_ = width;
        return true;
    }

    static void for_each_row(node* n, node*& first) {
        for (auto& c : n->children) {
            if (first) return;
            if (!c->is_element()) continue;
            if (c->tag == "tr") first = c.get();
            else if (c->tag == "thead" || c->tag == "tbody") for_each_row(c.get(), first);
        }
    }
};

} // namespace

std::unique_ptr<control> make_control(const std::string& name, node& n) {
    if (name == "edit" || name == "password") return std::make_unique<edit_control>(false, name == "edit" ? CTL_EDIT : CTL_PASSWORD);
    if (name == "textarea" || name == "plaintext") return std::make_unique<edit_control>(true, CTL_TEXTAREA);
    if (name == "number" || name == "integer" || name == "decimal") return std::make_unique<number_control>();
    if (name == "time") return std::make_unique<time_control>();
    if (name == "masked" || name == "masked-edit") return std::make_unique<masked_control>();
    if (name == "button") return std::make_unique<button_control>();
    if (name == "clickable") return std::make_unique<button_control>(false);
    if (name == "check" || name == "checkbox") return std::make_unique<check_control>();
    if (name == "radio") return std::make_unique<radio_control>();
    if (name == "hyperlink") return std::make_unique<hyperlink_control>();
    if (name == "select" || name == "select-multiple" || name == "select-checkmarks" || name == "tree") {
        const std::wstring* m = n.find_attribute("multiple");
        return std::make_unique<select_control>(name == "select-checkmarks" || (m && *m == L"checks"));
    }
    if (name == "dropdown" || name == "select-dropdown") return std::make_unique<dropdown_control>();
    if (name == "popup-selector") return std::make_unique<popup_selector_control>();
    if (name == "menu" || name == "popup-menu") return std::make_unique<menu_control>();
    if (name == "slider" || name == "hslider" || name == "vslider") return std::make_unique<slider_control>();
    if (name == "frame-set") return std::make_unique<frame_set_control>();
    if (name == "column-resizer") return std::make_unique<column_resizer_control>();
    if (name == "htmlarea") return std::make_unique<inert_control>(CTL_UNKNOWN);
    return nullptr;
}

} // namespace htmlayout
