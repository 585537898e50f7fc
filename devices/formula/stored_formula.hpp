#pragma once
// The text of a calculated-channel formula as documents keep it: only what the controller's
// character set can carry.

#include <string>

#include "common/s11n/storage.hpp"

namespace kit {

class stored_formula {
public:
    const std::wstring& text() const { return text_; }
    // Keeps the text as the controller's character set can show it.
    void set_text(const std::wstring& text);

    // The text is the node's value; a node with an empty value may hold it in "raw_text".
    void save(s11n::storage& node) const;
    void load(const s11n::storage& node);

protected:
    std::wstring text_;
};

} // namespace kit
