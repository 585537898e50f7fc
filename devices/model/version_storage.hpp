#pragma once
// A modification's version in documents: the four bytes as the children "sign", "type", "verpo"
// and "modpo", each required on loading.

#include "common/s11n/storage.hpp"
#include "model/modif.hpp"

#include <cstdint>

namespace kit {

inline void save_version(s11n::storage& node, modif::version const& v)
{
    node.put(L"sign", unsigned(v.sign));
    node.put(L"type", unsigned(v.type));
    node.put(L"verpo", unsigned(v.major));
    node.put(L"modpo", unsigned(v.minor));
}

inline modif::version load_version(s11n::storage const& node)
{
    unsigned sign = 0, type = 0, major = 0, minor = 0;
    node.get(L"sign", sign, true);
    node.get(L"type", type, true);
    node.get(L"verpo", major, true);
    node.get(L"modpo", minor, true);
    return modif::version(std::uint8_t(sign), std::uint8_t(type), std::uint8_t(major), std::uint8_t(minor));
}

} // namespace kit
