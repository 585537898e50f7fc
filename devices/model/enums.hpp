#pragma once
// Tagged enumerations of the model: table helpers and their storage under a key.

#include "common/s11n/storage.hpp"
#include "common/tagged_enum.hpp"

#include <cstddef>
#include <span>
#include <string>
#include <utility>

namespace kit {

template <class V, class T, std::size_t N>
std::pair<tagged_enum_entry<V, T> const*, tagged_enum_entry<V, T> const*> table_range(
    tagged_enum_entry<V, T> const (&rows)[N])
{
    return {rows, rows + N};
}

// The rows a module's profile holds.
template <class E>
std::pair<E const*, E const*> table_range(std::span<E const> rows)
{
    return {rows.data(), rows.data() + rows.size()};
}

// The child `key` holding the tag of the value; a value outside its table throws.
template <class X>
void put_enum(s11n::storage& node, std::wstring_view key, tagged_enum<X> const& e)
{
    node.put(key, e);
}

// The value whose tag the child `key` holds (case ignored); an unknown tag throws cast_error.
template <class X>
bool get_enum(s11n::storage const& node, std::wstring_view key, tagged_enum<X>& e, bool required = false)
{
    return node.get(key, e, required);
}

// The value checked against its table before it goes into a record.
template <class X>
unsigned checked(tagged_enum<X> const& e)
{
    tagged_enum<X>::find_tag(e.value());
    return unsigned(e.value());
}

} // namespace kit
