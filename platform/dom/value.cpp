/*
 * Converts, compares and writes out a tagged value held in one variant, where arrays and maps nest
 * further values. The typed getters answer from the stored alternative and fall back to the
 * caller's default; for numbers asked of text they go through from_string, the same reader that
 * turns attribute text into values. Setters change the stored kind when it does not fit, so a
 * plain value becomes an array or map on its first item. The two writers recurse through nested
 * values, one for plain text and one for JSON.
 */
#include "platform/dom/value.hpp"

#include "platform/sys/clamped_int.hpp"
#include "platform/sys/utf8.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace htmlayout {

value value::make_null()
{
    value v;
    v.v_ = null_tag{};
    return v;
}
// Pairs are copied as they come, duplicates included: with two entries for one key, get_item by
// key finds the first, while length counts both.
value value::make_map(map m)
{
    value v;
    map_box box;
    for (auto& [k, x] : m) {
        box.keys.push_back(k);
        box.values.push_back(x);
    }
    v.v_ = std::move(box);
    return v;
}

// Order counts: {a:1,b:2} differs from {b:2,a:1}, as keys and values are compared position by
// position.
bool value::map_box::operator==(const map_box& o) const
{
    return keys == o.keys && values == o.values;
}

// The cases follow the order of the variant's alternatives, so a new alternative in the middle
// shifts them. The index is not the enumerator: an array has index 7 but T_ARRAY is 9.
value::value_type value::type() const
{
    switch (v_.index()) {
    case 0: return T_UNDEFINED;
    case 1: return T_NULL;
    case 2: return T_BOOL;
    case 3: return T_INT;
    case 4: return T_FLOAT;
    case 5: return T_STRING;
    case 6: return T_DATE;
    case 7: return T_ARRAY;
    default: return T_MAP;
    }
}

bool value::get(bool def) const
{
    if (auto p = std::get_if<bool>(&v_))
        return *p;
    if (auto p = std::get_if<int>(&v_))
        return *p != 0;
    return def;
}

// Text counts only when it reads as a whole int: "42" gives 42, but "4.5" parses as a float and
// gives def.
int value::get(int def) const
{
    if (auto p = std::get_if<int>(&v_))
        return *p;
    if (auto p = std::get_if<bool>(&v_))
        return *p ? 1 : 0;
    if (auto p = std::get_if<double>(&v_)) {
        // A number past every int takes the nearest one, so that the field's own range refuses it.
        if (!std::isfinite(*p))
            return def;
        return platform::sys::clamped_int(*p);
    }
    if (auto p = std::get_if<std::wstring>(&v_)) {
        value parsed = from_string(*p);
        if (parsed.is_int())
            return parsed.get(0);
    }
    return def;
}

// A bool is not taken as a number here, unlike in the int getter; it gives def.
double value::get(double def) const
{
    if (auto p = std::get_if<double>(&v_))
        return *p;
    if (auto p = std::get_if<int>(&v_))
        return *p;
    if (auto p = std::get_if<std::wstring>(&v_)) {
        value parsed = from_string(*p);
        if (parsed.is_int() || parsed.is_float())
            return parsed.get(0.0);
    }
    return def;
}

std::wstring value::get(const wchar_t* def) const
{
    if (auto p = std::get_if<std::wstring>(&v_))
        return *p;
    if (is_undefined() || is_null())
        return def ? def : L"";
    return to_string();
}

date_time value::get_date() const
{
    if (auto p = std::get_if<date_time>(&v_))
        return *p;
    return {};
}

int value::length() const
{
    if (auto p = std::get_if<array>(&v_))
        return static_cast<int>(p->size());
    if (auto p = std::get_if<map_box>(&v_))
        return static_cast<int>(p->keys.size());
    return 0;
}

// For a map, n is the insertion position and the result is the value there, not its key.
value value::get_item(int n) const
{
    if (auto p = std::get_if<array>(&v_); p && n >= 0 && n < static_cast<int>(p->size()))
        return (*p)[n];
    if (auto p = std::get_if<map_box>(&v_); p && n >= 0 && n < static_cast<int>(p->keys.size()))
        return p->values[n];
    return {};
}

value value::get_item(const value& key) const
{
    if (auto p = std::get_if<map_box>(&v_))
        for (std::size_t i = 0; i < p->keys.size(); ++i)
            if (p->keys[i] == key)
                return p->values[i];
    return {};
}

// A negative n is ignored. Anything but an array is dropped first, and a gap is filled with
// undefined values: setting item 3 of a one-item array makes its length 4, with 1 and 2 undefined.
void value::set_item(int n, value v)
{
    if (n < 0)
        return;
    if (!std::holds_alternative<array>(v_))
        v_ = array{};
    auto& a = std::get<array>(v_);
    if (n >= static_cast<int>(a.size()))
        a.resize(n + 1);
    a[n] = std::move(v);
}

// Keeps keys and values the same length and replaces in place, so an existing key keeps its
// position. A value that was not a map loses its old content.
void value::set_item(const value& key, value v)
{
    if (!std::holds_alternative<map_box>(v_))
        v_ = map_box{};
    auto& m = std::get<map_box>(v_);
    for (std::size_t i = 0; i < m.keys.size(); ++i)
        if (m.keys[i] == key) {
            m.values[i] = std::move(v);
            return;
        }
    m.keys.push_back(key);
    m.values.push_back(std::move(v));
}

void value::append(value v)
{
    if (!std::holds_alternative<array>(v_))
        v_ = array{};
    std::get<array>(v_).push_back(std::move(v));
}

namespace {
// Fifteen significant digits hide binary rounding, so 0.1 + 0.2 reads "0.3". A whole float loses
// its point: 2.0 gives "2", which from_string reads back as an int.
static std::wstring number_text(double d)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", d);
    return std::wstring(buf, buf + std::char_traits<char>::length(buf));
}
} // namespace

std::wstring value::to_string() const
{
    switch (type()) {
    case T_UNDEFINED: return L"";
    case T_NULL: return L"null";
    case T_BOOL: return std::get<bool>(v_) ? L"true" : L"false";
    case T_INT: return std::to_wstring(std::get<int>(v_));
    case T_FLOAT: return number_text(std::get<double>(v_));
    case T_STRING: return std::get<std::wstring>(v_);
    case T_DATE: {
        auto d = std::get<date_time>(v_);
        wchar_t buf[64];
        std::swprintf(buf, 64, L"%04d-%02d-%02dT%02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute, d.second);
        return buf;
    }
    case T_ARRAY: {
        std::wstring s = L"[";
        auto& a = std::get<array>(v_);
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (i)
                s += L",";
            s += a[i].to_string();
        }
        return s + L"]";
    }
    case T_MAP: {
        std::wstring s = L"{";
        auto& m = std::get<map_box>(v_);
        for (std::size_t i = 0; i < m.keys.size(); ++i) {
            if (i)
                s += L",";
            s += m.keys[i].to_string() + L":" + m.values[i].to_string();
        }
        return s + L"}";
    }
    }
    return L"";
}

namespace {
static std::string json_string(const std::wstring& w)
{
    std::string s = "\"";
    for (char c : platform::sys::wide_to_utf8(w)) {
        switch (c) {
        case '"': s += "\\\""; break;
        case '\\': s += "\\\\"; break;
        case '\n': s += "\\n"; break;
        case '\r': s += "\\r"; break;
        case '\t': s += "\\t"; break;
        default:
            // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative
            // there and be escaped as control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                s += buf;
            } else {
                s += c;
            }
        }
    }
    return s + "\"";
}
} // namespace

std::string value::to_json() const
{
    switch (type()) {
    case T_UNDEFINED:
    case T_NULL: return "null";
    case T_BOOL: return std::get<bool>(v_) ? "true" : "false";
    case T_INT: return std::to_string(std::get<int>(v_));
    case T_FLOAT: {
        double d = std::get<double>(v_);
        // JSON has no notation for infinity or NaN.
        if (!std::isfinite(d))
            return "null";
        return platform::sys::wide_to_utf8(number_text(d));
    }
    case T_STRING:
    case T_DATE: return json_string(to_string());
    case T_ARRAY: {
        std::string s = "[";
        auto& a = std::get<array>(v_);
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (i)
                s += ",";
            s += a[i].to_json();
        }
        return s + "]";
    }
    case T_MAP: {
        std::string s = "{";
        auto& m = std::get<map_box>(v_);
        for (std::size_t i = 0; i < m.keys.size(); ++i) {
            if (i)
                s += ",";
            // JSON keys must be strings, so the key's text form is used; the int key 1 and the
            // text key "1" both write "1".
            s += json_string(m.keys[i].to_string()) + ":" + m.values[i].to_json();
        }
        return s + "}";
    }
    }
    return "null";
}

// Each number parse must use up the whole text, so "42px" stays text. "3000000000" overflows int
// and becomes a float, as does "1e3". Text with a leading space or plus sign, or with a character
// above 127, is returned unchanged.
value value::from_string(const std::wstring& text)
{
    std::string narrow;
    for (wchar_t c : text) {
        if (c > 127)
            return value(text);
        narrow += static_cast<char>(c);
    }
    auto b = narrow.data(), e = narrow.data() + narrow.size();
    if (b != e) {
        int i = 0;
        auto [p, ec] = std::from_chars(b, e, i);
        if (ec == std::errc() && p == e)
            return value(i);
        double d = 0;
        auto [q, ec2] = std::from_chars(b, e, d);
        if (ec2 == std::errc() && q == e)
            return value(d);
    }
    if (narrow == "true")
        return value(true);
    if (narrow == "false")
        return value(false);
    return value(text);
}

// Kinds must match as well as contents: int 1 is not equal to float 1.0, so they are also
// different map keys.
bool value::operator==(const value& other) const
{
    return v_ == other.v_;
}

} // namespace htmlayout
