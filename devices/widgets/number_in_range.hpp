#pragma once
// The whole number a page takes from a number field: only one within the field's range.

#include "platform/dom/element.hpp"

#include <optional>

namespace kit {

// The whole number a field holds within its "minvalue" and "maxvalue"; none for an empty field,
// no number, or one out of range.
std::optional<int> number_in_range(const ::htmlayout::element& field);

} // namespace kit
