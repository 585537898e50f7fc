#pragma once
// The kinds each item of a page has held since the page first showed it, while the page lives. A
// kind switched back to takes what was typed under it; a kind the item has not held starts from
// its defaults.

#include <map>

namespace kit {

class held_kinds {
public:
    // The item is shown holding this kind; the kinds it held when shown before stay held.
    void show(int item, unsigned kind)
    {
        item_ = item;
        masks_[item] |= bit(kind);
    }
    // The item shown holds this kind alone (a unit pasted onto it).
    void reset(int item, unsigned kind)
    {
        item_ = item;
        masks_[item] = bit(kind);
    }
    // Whether the item shown held the kind before; it holds it from now on.
    bool take(unsigned kind)
    {
        unsigned& mask = masks_[item_];
        const bool was = (mask & bit(kind)) != 0;
        mask |= bit(kind);
        return was;
    }

private:
    static unsigned bit(unsigned kind) { return kind < 32 ? 1u << kind : 0u; }

    std::map<int, unsigned> masks_;
    int item_ = -1;
};

} // namespace kit
