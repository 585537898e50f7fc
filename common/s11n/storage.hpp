#pragma once
// A named tree of texts: the in-memory form of configuration files, INI files and registry keys.

#include "exception.hpp"

#include <concepts>
#include <cstdint>
#include <list>
#include <string>
#include <type_traits>
#include <vector>

template <class X, class Traits>
class tagged_enum;

namespace s11n {

namespace detail {

template <class T>
concept number = std::is_arithmetic_v<T> && !std::is_same_v<T, wchar_t> && !std::is_same_v<T, char8_t>
    && !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t>;

} // namespace detail

class storage {
public:
    using children_type = std::list<storage>;
    using iterator = children_type::iterator;
    using const_iterator = children_type::const_iterator;
    using bytes = std::vector<std::uint8_t>;

    static const wchar_t PATH_DELIM;

    // A required child is missing; child_name is its full name.
    class no_child : public exception {
    public:
        no_child(const storage& node, const std::wstring& name);
        std::wstring child_name;
    };

    // A value text that does not convert to the type asked for.
    class cast_error : public exception {
    public:
        cast_error(const storage& node, const std::wstring& kind);
    };

    storage() = default;
    storage(storage* parent, std::wstring name, std::wstring value = {});
    // A copy or a moved node stands alone at the top (its source's parent may not outlive it);
    // the links inside the copied tree name their new holders.
    storage(const storage& other);
    storage(storage&& other) noexcept;
    // Assignment keeps this node's own place (parent link) in its tree.
    storage& operator=(const storage& other);
    storage& operator=(storage&& other) noexcept;
    ~storage() = default;

    const std::wstring& name() const { return name_; }
    void set_name(std::wstring name) { name_ = std::move(name); }
    const std::wstring& value() const { return value_; }
    void set_value(std::wstring value) { value_ = std::move(value); }
    bool is_binary() const { return binary_; }
    // Marks the value as raw bytes (one per character), as the byte-vector put does.
    void set_binary(bool binary) { binary_ = binary; }
    storage* parent() const { return parent_; }

    iterator begin() { return children_.begin(); }
    iterator end() { return children_.end(); }
    const_iterator begin() const { return children_.begin(); }
    const_iterator end() const { return children_.end(); }
    std::size_t size() const { return children_.size(); }
    bool empty() const { return children_.empty(); }
    // Removes all children; name, value and the binary mark stay.
    void clear() { children_.clear(); }

    // Appends a child (names may repeat); the reference stays valid while more are added.
    storage& put_child(const std::wstring& name);
    storage& put_child(std::wstring&& name);

    // Appends a text child unless the text is empty and force is false.
    void put(const std::wstring& name, const std::wstring& value, bool force = false);
    void put(const std::wstring& name, const wchar_t* value, bool force = false) { put(name, std::wstring(value), force); }
    // Appends a binary child, one character per byte, unless empty and force is false.
    void put(const std::wstring& name, const bytes& value, bool force = false);
    // Appends the text form of a number: decimal integers, bool "1"/"0",
    // float "%.9g", double "%.17g".
    template <detail::number T>
    void put(const std::wstring& name, T value)
    {
        put_child(name).value_ = to_text(value);
    }

    // Appends the tag of a tagged enumeration; std::out_of_range (nothing appended) for a
    // value missing from its table.
    template <class X, class Traits>
    void put(const std::wstring& name, const tagged_enum<X, Traits>& value)
    {
        std::wstring tag = value.tag();
        put_child(name).value_ = std::move(tag);
    }

    iterator find(const std::wstring& name);
    const_iterator find(const std::wstring& name) const;
    // The first child of that name in out; false when there is none (no_child when required).
    bool find(const std::wstring& name, bool required, const_iterator& out) const;
    storage& get_child(const std::wstring& name);
    const storage& get_child(const std::wstring& name) const;

    // Names from the root down to this node, joined by PATH_DELIM.
    std::wstring full_name() const;

    // Reads the first child of that name into out. False (out unchanged) when it is missing,
    // no_child when it is required; cast_error when its text does not convert.
    template <class T>
    bool get(const std::wstring& name, T& out, bool required = false) const
    {
        const_iterator it;
        if (!find(name, required, it))
            return false;
        get(it, out);
        return true;
    }

    // Converts the value of one child.
    static void get(const_iterator child, std::wstring& out) { out = child->value_; }
    static void get(const_iterator child, bytes& out);
    // The row whose tag equals the text ignoring ASCII case; std::out_of_range when none does.
    template <class X, class Traits>
    static void get(const_iterator child, tagged_enum<X, Traits>& out)
    {
        out = tagged_enum<X, Traits>::from_tag(child->value_);
    }
    template <detail::number T>
    static void get(const_iterator child, T& out)
    {
        if constexpr (std::is_same_v<T, bool>)
            out = bool_cast(*child);
        else if constexpr (std::is_floating_point_v<T>)
            out = static_cast<T>(float_cast(*child));
        else if constexpr (std::is_signed_v<T>)
            out = static_cast<T>(int_cast(*child));
        else
            out = static_cast<T>(uint_cast(*child));
    }

    // Text forms of the typed values.
    static std::wstring to_text(bool value);
    static std::wstring to_text(long long value);
    static std::wstring to_text(unsigned long long value);
    static std::wstring to_text(double value, int precision);
    template <detail::number T>
    static std::wstring to_text(T value)
    {
        if constexpr (std::is_same_v<T, bool>)
            return to_text(static_cast<bool>(value));
        else if constexpr (std::is_same_v<T, float>)
            return to_text(static_cast<double>(value), 9);
        else if constexpr (std::is_floating_point_v<T>)
            return to_text(static_cast<double>(value), 17);
        else if constexpr (std::is_signed_v<T>)
            return to_text(static_cast<long long>(value));
        else
            return to_text(static_cast<unsigned long long>(value));
    }

private:
    static bool bool_cast(const storage& node);
    static std::int64_t int_cast(const storage& node);
    static std::uint64_t uint_cast(const storage& node);
    static double float_cast(const storage& node);

    void adopt_children();

    storage* parent_ = nullptr;
    std::wstring name_;
    std::wstring value_;
    bool binary_ = false;
    children_type children_;
};

} // namespace s11n
