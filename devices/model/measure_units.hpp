#pragma once
// Units of measure the controllers know by number: 0..16 are fixed, from 17 a configuration's own.

#include <string>

namespace kit {

inline constexpr unsigned FIXED_EU_COUNT = 17;

// The fixed unit i (an empty text for 0, none); std::invalid_argument "eu idx" for i >= 17.
std::wstring const& fixed_eu(unsigned i);

// A configuration's own unit as a document keeps it, typed, loaded or read: in the controller's
// letters and with no blank before it (a page takes none, and the file keeps none).
std::wstring own_eu(std::wstring const& text);

} // namespace kit
