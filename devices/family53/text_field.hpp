#pragma once
// Texts of controller records in the controller's own 8-bit character set.

#include "common/protocol.hpp"

#include <string>
#include <vector>

namespace ORDIK_MODULE_NS::family53 {

// Texts equal as a record field of `width` bytes keeps them.
inline bool same_field(std::wstring const& a, std::wstring const& b, unsigned width)
{
    if (a == b)
        return true;
    std::vector<char> fa(width), fb(width);
    protocol::encode_str(a, fa.data(), width);
    protocol::encode_str(b, fb.data(), width);
    return fa == fb;
}

} // namespace ORDIK_MODULE_NS::family53
