#pragma once
// A scheme element's size the controller held apart from the one its look gives.

#include "model/fields/nodes.hpp"
#include "common/s11n/storage.hpp"

namespace kit::fields {

// Saved beside the element while held; a document without it fits the look's size.
template <class E, class W, class H>
auto size_held_apart(bool E::*held, W E::*width, H E::*height)
{
    return by_hand(
        [=](E const& e, s11n::storage& node) {
            if (e.*held) {
                node.put(L"held_width", e.*width);
                node.put(L"held_height", e.*height);
            }
        },
        [=](E& e, s11n::storage const& node) {
            e.*held = node.get(L"held_width", e.*width);
            node.get(L"held_height", e.*height);
        });
}

} // namespace kit::fields
