#pragma once
// Tagged enumerations: a value bound to a table whose rows carry a stored ASCII tag
// and a shown title.

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include <boost/core/demangle.hpp>

// The tag record of most tables; a table may use its own record that starts with
// the same two members and adds more.
struct default_tag_type {
    const wchar_t* tag;
    const wchar_t* title;
};

template <class V, class T>
struct tagged_enum_entry {
    V value;
    T record;
};

// Ties a definition to its table.
template <class X>
struct tagged_enum_traits {
    using value_type = typename X::value_type;

    static auto all() { return X::all(); }

    // "struct <definition>: out_of_range", the text of every failed lookup.
    static std::string out_of_range_text()
    {
        return "struct " + boost::core::demangle(typeid(X).name()) + ": out_of_range";
    }
};

// True when the two texts are equal ignoring ASCII letter case.
bool tag_equal(std::wstring_view a, const wchar_t* b);

template <class X, class Traits = tagged_enum_traits<X>>
class tagged_enum {
public:
    using definition = X;
    using value_type = typename Traits::value_type;
    using range_type = decltype(Traits::all());
    using entry_type = std::remove_cv_t<std::remove_pointer_t<decltype(std::declval<range_type>().first)>>;
    using tag_type = decltype(std::declval<entry_type>().record);

    // The first row's value.
    tagged_enum() : value_(table().first->value) {}

    // A value missing from the table becomes the first row's value.
    tagged_enum(value_type v) : value_(has(v) ? v : table().first->value) {}

    // A number from a record or a list: the row with that value, or the first row. The number is
    // compared with the rows as a number, never cast to the enumeration first.
    template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, value_type>) explicit tagged_enum(I v)
        : value_(from_number(+v))
    {}

    // With `strict`, a value missing from the table throws std::out_of_range.
    tagged_enum(value_type v, bool strict) : tagged_enum(v)
    {
        if (strict)
            find_tag(v);
    }

    value_type value() const { return value_; }
    operator value_type() const { return value_; }

    const tag_type& record() const { return find_tag(value_); }
    std::wstring tag() const { return find_tag(value_).tag; }
    std::wstring title() const { return find_tag(value_).title; }

    friend bool operator==(const tagged_enum& a, const tagged_enum& b) { return a.value_ == b.value_; }
    friend bool operator==(const tagged_enum& a, value_type b) { return a.value_ == b; }

    // The tag record of `v`; std::out_of_range when the table has no such row.
    static const tag_type& find_tag(value_type v)
    {
        for (auto p = table().first; p != table().second; ++p)
            if (p->value == v)
                return p->record;
        throw std::out_of_range(Traits::out_of_range_text());
    }

    // The value whose tag equals `text` ignoring ASCII case, first row first;
    // std::out_of_range when none does. Titles are never matched.
    static tagged_enum from_tag(const std::wstring& text)
    {
        for (auto p = table().first; p != table().second; ++p)
            if (tag_equal(text, p->record.tag))
                return tagged_enum(p->value);
        throw std::out_of_range(Traits::out_of_range_text());
    }

    // The rows of the table, in their order.
    static const range_type& table()
    {
        static const range_type range = Traits::all();
        return range;
    }

private:
    template <class N>
    static value_type from_number(N n)
    {
        for (auto p = table().first; p != table().second; ++p)
            if (std::cmp_equal(number_of(p->value), n))
                return p->value;
        return table().first->value;
    }

    static auto number_of(value_type v)
    {
        if constexpr (std::is_enum_v<value_type>)
            return +static_cast<std::underlying_type_t<value_type>>(v);
        else
            return +v;
    }

    static bool has(value_type v)
    {
        for (auto p = table().first; p != table().second; ++p)
            if (p->value == v)
                return true;
        return false;
    }

    value_type value_;
};
