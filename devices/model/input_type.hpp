#pragma once
// What the measuring inputs share about their type: the texts of a type change refused and of an
// operation of another type, the unit a new input of its type starts with, and the part an input
// keeps under a child of its document.

#include "common/s11n/storage.hpp"
#include "common/tagged_enum.hpp"

#include <boost/format.hpp>

#include <memory>
#include <optional>

namespace kit {

// An input that is not universal asked to change its type to `to`.
template <class Input, class Type>
boost::wformat not_universal_text(Input const& in, Type const& to)
{
    return boost::wformat(L"Вход %s не универсальный. Невозможно сменить тип \"%s\" на тип \"%s\"") % in.name()
           % in.type().title() % to.title();
}

// An operation of type `needed` asked of an input of another type.
template <class Input, class Type>
boost::wformat wrong_type_text(Input const& in, Type const& needed)
{
    return boost::wformat(L"Вход %s имеет тип \"%s\" Операция для типа \"%s\" не поддерживается.") % in.name()
           % in.type().title() % needed.title();
}

// The unit a new input of type t starts with: 1 for the thermal types, 0 for the current and the
// pneumatic one; none for the others.
template <class Definition>
std::optional<unsigned> default_eu(tagged_enum<Definition> const& t)
{
    switch (t.value()) {
    case Definition::tp:
    case Definition::tr3:
    case Definition::tr4: return 1;
    case Definition::cur:
    case Definition::pn: return 0;
    default: return std::nullopt;
    }
}

// The part kept under the child key, numbered as its input; none when the child is missing.
template <class Part>
std::unique_ptr<Part> load_part(s11n::storage const& node, wchar_t const* key, unsigned mod, unsigned num)
{
    auto it = node.find(key);
    if (it == node.end())
        return nullptr;
    auto part = std::make_unique<Part>();
    part->set_num(mod, num);
    part->load(*it);
    return part;
}

} // namespace kit
