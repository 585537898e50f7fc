#pragma once
// The names of what a device saves under the document's root, in their order.

#include "common/device.hpp"
#include "common/s11n/storage.hpp"
#include "platform/sys/utf8.hpp"

#include <string>
#include <vector>

inline std::vector<std::string> saved_keys(device const& d)
{
    s11n::storage root(nullptr, L"ordik");
    d.save(root);
    std::vector<std::string> keys;
    for (auto const& c : root)
        keys.push_back(platform::sys::wide_to_utf8(c.name()));
    return keys;
}
