#pragma once
// The orders in which a module's units travel: each a list of the units' storage keys, with the
// names of the family's own steps among them.

#include <span>
#include <string_view>

namespace kit {

using unit_order = std::span<std::wstring_view const>;

struct unit_orders {
    unit_order read, write, verify, save, load, validate;
};

} // namespace kit
