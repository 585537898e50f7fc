#pragma once
// The views of a unit's field entries, declared by units that let tools walk their fields
// (defined in model/fields/views.hpp), and the reals a member keeps itself, shown to the unit that
// checks them (model/fields/reals.hpp).

#include <functional>
#include <vector>

namespace kit::fields {

template <class U>
struct entry_view;

struct caption;
using real_fn = std::function<void(float, caption const&)>;

} // namespace kit::fields
