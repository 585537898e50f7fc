/*
 * Edits a number as text and converts it at the edges: reading gives an int, a float or undefined,
 * and writing formats the value back through the base. Up and Down read the current number, step
 * it, limit it and write it back as a user change.
 */
#pragma once
// A number field.

#include "platform/dom/controls/edit.hpp"

namespace htmlayout::builtin {

class number_control : public edit_control {
public:
    number_control() : edit_control(false, CTL_NUMERIC) {}

protected:
    value do_get_value(view&, node& n) override
    {
        std::wstring t = text(n);
        auto d = number_of(t);
        if (!d)
            return {};
        // "12" comes back as an int, while "12.0" and "1e3" stay floats, as do numbers too large
        // for an int.
        if (t.find_first_of(L".,eE") == std::wstring::npos && std::fabs(*d) < 2147483648.0)
            return value(static_cast<int>(*d));
        return value(*d);
    }

    // An undefined value empties the field.
    void do_set_value(view& v, node& n, const value& val) override
    {
        std::wstring t;
        if (val.is_int() || val.is_bool())
            t = std::to_wstring(val.get(0));
        else if (val.is_float()) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%g", val.get(0.0));
            t = platform::sys::utf8_to_wide(buf);
        } else if (!val.is_undefined())
            t = val.get(L"");
        edit_control::do_set_value(v, n, value(t));
    }

    bool accepts(node& n, wchar_t c) override
    {
        // A filter replaces the default set of digits, sign and separators altogether.
        const std::wstring f = filter(n);
        if (!f.empty())
            return filter_accepts(f, c);
        return std::iswdigit(c) || c == L'-' || c == L'.' || c == L',';
    }

    bool do_key(view& v, node& n, key_params& p) override
    {
        if ((p.cmd & ~SINKING) == KEY_DOWN && (p.key_code == VK_UP || p.key_code == VK_DOWN) && !read_only(n)) {
            auto step = number_of(param(n, "step"));
            // A step that is missing, zero or negative counts as 1.
            double s = step && *step > 0 ? *step : 1;
            auto cur = number_of(text(n));
            double x = (cur ? *cur : 0) + (p.key_code == VK_UP ? s : -s);
            auto lo = number_of(el(n).get_attribute("min"));
            // The min and max attributes win over the minvalue and maxvalue parameters.
            if (!lo)
                lo = number_of(param(n, "minvalue"));
            auto hi = number_of(el(n).get_attribute("max"));
            if (!hi)
                hi = number_of(param(n, "maxvalue"));
            if (lo)
                x = std::max(x, *lo);
            // The upper bound is applied last, so it wins if the two bounds cross.
            if (hi)
                x = std::min(x, *hi);
            remember(n);
            // Whole results are stored as ints, so 2.5 plus 0.5 is written as "3". The limit of
            // 2e9 keeps the cast within int.
            value nv = std::floor(x) == x && std::fabs(x) < 2e9 ? value(static_cast<int>(x)) : value(x);
            do_set_value(v, n, nv);
            v.text_changed(&n, true);
            return true;
        }
        return edit_control::do_key(v, n, p);
    }
};

} // namespace htmlayout::builtin
