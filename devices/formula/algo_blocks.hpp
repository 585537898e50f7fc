#pragma once
// The blocks of an output algorithm: a fixed array, of which the first size() are counted (the
// capacity), with the text of the blocks in use. `Block` gives str(k, capacity) and ==.

#include <string>

namespace kit {

template <class Block, unsigned N>
class algo_blocks {
public:
    static constexpr unsigned MAX_BLOCKS = N;

    unsigned size() const { return count_; }
    void resize(unsigned n) { count_ = n > N ? N : n; }
    Block& operator[](unsigned i) { return blocks_[i]; }
    const Block& operator[](unsigned i) const { return blocks_[i]; }

    // Resets the counted blocks.
    void clear()
    {
        for (unsigned k = 0; k < count_; ++k)
            blocks_[k] = Block();
    }

    // Equal capacities and equal counted blocks.
    friend bool operator==(const algo_blocks& a, const algo_blocks& b)
    {
        if (a.count_ != b.count_)
            return false;
        for (unsigned k = 0; k < a.count_; ++k)
            if (!(a.blocks_[k] == b.blocks_[k]))
                return false;
        return true;
    }

    // The texts of all blocks in use, the last "; " cut off.
    std::wstring str() const
    {
        std::wstring text;
        for (unsigned k = 0; k < N; ++k)
            text += blocks_[k].str(k, count_);
        if (!text.empty())
            text.resize(text.size() - 2);
        return text;
    }

protected:
    Block blocks_[N];
    unsigned count_ = N;
};

} // namespace kit
