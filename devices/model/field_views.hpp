#pragma once
// The views of a unit's field entries, declared by units that let tools walk their fields
// (defined in model/fields/views.hpp).

#include <vector>

namespace kit::fields {

template <class U>
struct entry_view;

} // namespace kit::fields
