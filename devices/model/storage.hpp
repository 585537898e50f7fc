#pragma once
// Model values in storage trees: reals in their rounded six-digit form.

#include "model/real.hpp"
#include "s11n/storage.hpp"

namespace ORDIK_MODULE_NS {

// Appends a child holding the real rounded to the model's step, printed as "%g".
inline void put_real(s11n::storage& node, std::wstring const& key, float v) { node.put(key, real_text(v), true); }

} // namespace ORDIK_MODULE_NS
