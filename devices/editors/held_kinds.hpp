#pragma once
// The kinds an item of a page has held since the page showed it. A kind switched back to takes
// what was typed under it; a kind the item has not held starts from its defaults.

namespace kit {

class held_kinds {
public:
    // The item shown holds this kind alone.
    void reset(unsigned kind) { mask_ = bit(kind); }
    // Whether the item held the kind before; it holds it from now on.
    bool take(unsigned kind)
    {
        const bool was = (mask_ & bit(kind)) != 0;
        mask_ |= bit(kind);
        return was;
    }

private:
    static unsigned bit(unsigned kind) { return kind < 32 ? 1u << kind : 0u; }

    unsigned mask_ = 0;
};

} // namespace kit
