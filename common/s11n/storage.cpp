#include "s11n/storage.hpp"

#include "message_text.hpp"

#include <charconv>
#include <limits>

namespace s11n {

const wchar_t storage::PATH_DELIM = L'.';

namespace {

// The value as ASCII, or false when it holds anything else.
bool ascii(const std::wstring& text, std::string& out)
{
    out.clear();
    out.reserve(text.size());
    for (wchar_t c : text) {
        if (c <= 0 || c >= 0x80)
            return false;
        out.push_back(static_cast<char>(c));
    }
    return true;
}

// Optional sign and decimal digits; the magnitude within 64 bits.
bool parse_integer(const std::wstring& text, bool& negative, std::uint64_t& magnitude)
{
    std::size_t i = 0;
    negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
        negative = text[i] == L'-';
        ++i;
    }
    if (i == text.size())
        return false;
    magnitude = 0;
    for (; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c < L'0' || c > L'9')
            return false;
        const auto digit = static_cast<std::uint64_t>(c - L'0');
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
            return false;
        magnitude = magnitude * 10 + digit;
    }
    return true;
}

std::wstring widen(const char* begin, const char* end)
{
    return std::wstring(begin, end);
}

} // namespace

storage::no_child::no_child(const storage& node, const std::wstring& name)
    : exception(boost::wformat(common::message_text(25)) % (node.full_name() + PATH_DELIM + name))
    , child_name(node.full_name() + PATH_DELIM + name)
{
}

storage::cast_error::cast_error(const storage& node, const std::wstring& kind)
    : exception(boost::wformat(common::message_text(26)) % node.full_name() % node.value() % kind)
{
}

storage::storage(storage* parent, std::wstring name, std::wstring value)
    : parent_(parent)
    , name_(std::move(name))
    , value_(std::move(value))
{
}

storage::storage(const storage& other)
    : name_(other.name_)
    , value_(other.value_)
    , binary_(other.binary_)
    , children_(other.children_)
{
    adopt_children();
}

storage::storage(storage&& other) noexcept
    : name_(std::move(other.name_))
    , value_(std::move(other.value_))
    , binary_(other.binary_)
    , children_(std::move(other.children_))
{
    other.children_.clear();
    adopt_children();
}

storage& storage::operator=(const storage& other)
{
    if (this != &other) {
        // Copy first: other may live inside this subtree.
        children_type copy(other.children_);
        name_ = other.name_;
        value_ = other.value_;
        binary_ = other.binary_;
        children_ = std::move(copy);
        adopt_children();
    }
    return *this;
}

storage& storage::operator=(storage&& other) noexcept
{
    if (this != &other) {
        children_type taken(std::move(other.children_));
        other.children_.clear();
        name_ = std::move(other.name_);
        value_ = std::move(other.value_);
        binary_ = other.binary_;
        children_ = std::move(taken);
        adopt_children();
    }
    return *this;
}

void storage::adopt_children()
{
    for (storage& child : children_)
        child.parent_ = this;
}

storage& storage::put_child(const std::wstring& name)
{
    return children_.emplace_back(this, name);
}

storage& storage::put_child(std::wstring&& name)
{
    return children_.emplace_back(this, std::move(name));
}

void storage::put(const std::wstring& name, const std::wstring& value, bool force)
{
    if (!value.empty() || force)
        put_child(name).value_ = value;
}

void storage::put(const std::wstring& name, const bytes& value, bool force)
{
    if (value.empty() && !force)
        return;
    storage& child = put_child(name);
    child.value_.assign(value.begin(), value.end());
    child.binary_ = true;
}

storage::iterator storage::find(const std::wstring& name)
{
    for (auto it = children_.begin(); it != children_.end(); ++it)
        if (it->name_ == name)
            return it;
    return children_.end();
}

storage::const_iterator storage::find(const std::wstring& name) const
{
    for (auto it = children_.begin(); it != children_.end(); ++it)
        if (it->name_ == name)
            return it;
    return children_.end();
}

bool storage::find(const std::wstring& name, bool required, const_iterator& out) const
{
    out = find(name);
    if (out != children_.end())
        return true;
    if (required)
        throw no_child(*this, name);
    return false;
}

storage& storage::get_child(const std::wstring& name)
{
    auto it = find(name);
    if (it == children_.end())
        throw no_child(*this, name);
    return *it;
}

const storage& storage::get_child(const std::wstring& name) const
{
    auto it = find(name);
    if (it == children_.end())
        throw no_child(*this, name);
    return *it;
}

std::wstring storage::full_name() const
{
    std::vector<const storage*> chain;
    for (const storage* node = this; node != nullptr; node = node->parent_)
        chain.push_back(node);
    std::wstring out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin())
            out.push_back(PATH_DELIM);
        out += (*it)->name_;
    }
    return out;
}

void storage::get(const_iterator child, bytes& out)
{
    out.resize(child->value_.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<std::uint8_t>(child->value_[i] & 0xFF);
}

std::wstring storage::to_text(bool value)
{
    return value ? L"1" : L"0";
}

std::wstring storage::to_text(long long value)
{
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return widen(buf, r.ptr);
}

std::wstring storage::to_text(unsigned long long value)
{
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return widen(buf, r.ptr);
}

std::wstring storage::to_text(double value, int precision)
{
    // std::to_chars with a precision writes exactly what printf "%.*g" writes in the C locale.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, precision);
    return widen(buf, r.ptr);
}

bool storage::bool_cast(const storage& node)
{
    const std::wstring& t = node.value_;
    if (!t.empty() && (t.back() == L'0' || t.back() == L'1')) {
        const bool result = t.back() == L'1';
        std::size_t i = 0;
        const std::size_t n = t.size() - 1;
        if (n > 0 && (t[0] == L'+' || (t[0] == L'-' && !result)))
            i = 1;
        while (i < n && t[i] == L'0')
            ++i;
        if (i == n)
            return result;
    }
    throw cast_error(node, common::message_text(21));
}

std::int64_t storage::int_cast(const storage& node)
{
    bool negative;
    std::uint64_t magnitude;
    if (parse_integer(node.value_, negative, magnitude)) {
        constexpr auto limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        if (!negative && magnitude <= limit)
            return static_cast<std::int64_t>(magnitude);
        if (negative && magnitude <= limit + 1)
            return static_cast<std::int64_t>(0 - magnitude);
    }
    throw cast_error(node, common::message_text(23));
}

std::uint64_t storage::uint_cast(const storage& node)
{
    bool negative;
    std::uint64_t magnitude;
    if (parse_integer(node.value_, negative, magnitude))
        return negative ? 0 - magnitude : magnitude;
    throw cast_error(node, common::message_text(22));
}

double storage::float_cast(const storage& node)
{
    std::string text;
    if (ascii(node.value_, text) && !text.empty()) {
        if (auto comma = text.find(','); comma != std::string::npos)
            text[comma] = '.';
        const char last = text.back();
        if (last != '+' && last != '-' && last != 'e' && last != 'E') {
            const char* begin = text.data();
            const char* end = begin + text.size();
            bool plus = false;
            if (*begin == '+') {
                plus = true;
                ++begin;
            }
            if (begin != end && !(plus && *begin == '-')) {
                double value = 0;
                auto r = std::from_chars(begin, end, value, std::chars_format::general);
                if (r.ec == std::errc() && r.ptr == end)
                    return value;
            }
        }
    }
    throw cast_error(node, common::message_text(24));
}

} // namespace s11n
