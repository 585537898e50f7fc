#pragma once
// Texts of the shared library, by number (the string table of common).

#include <string>

namespace common {

// The text of id 0..56; "unknown string" for any other id. The reference stays valid while
// the library is loaded.
const std::wstring& message_text(unsigned id);

} // namespace common
