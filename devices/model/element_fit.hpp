#pragma once
// The fit of a scheme element that every family shares: its size, then its place on the face.

#include <utility>

namespace kit {

// Rules gives a family's part: `size(dev, e)` brings an element to its size, `place(dev, e)` is the
// place the face leaves it, and `derived(kind)` whether a kind's size follows from its font, texts
// or channel alone, which a document does not keep.
template <class Rules>
struct element_fit {
    template <class Device, class Element>
    static void element(Device const& dev, Element& e)
    {
        Rules::size(dev, e);
        auto const [left, top] = Rules::place(dev, e);
        e.set_left(left);
        e.set_top(top);
    }
    template <class Device, class Scheme>
    static void elements(Device const& dev, Scheme& scheme)
    {
        for (unsigned i = 0; i < scheme.size(); ++i)
            element(dev, scheme[i]);
    }
    template <class Device, class Scheme>
    static void derived_sizes(Device const& dev, Scheme& scheme)
    {
        for (unsigned i = 0; i < scheme.size(); ++i)
            if (Rules::derived(scheme[i].type().value()))
                Rules::size(dev, scheme[i]);
    }
    template <class Device, class Element>
    static bool on_face(Device const& dev, Element const& e)
    {
        return Rules::place(dev, e) == std::pair<int, int>(e.left(), e.top());
    }
};

} // namespace kit
