#pragma once
// The algorithm of an output slot: up to the layout's count of logic blocks (100 at most) of two
// arguments, the last counted block being the result; their text form and their 5-byte records.

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/exception.hpp"
#include "common/tagged_enum.hpp"
#include "formula/algo_blocks.hpp"
#include "formula/algo_type.hpp"

namespace kit::family53 {

// One block of an output algorithm: a kind and two arguments.
struct out_algo_block {
    struct argument {
        std::uint32_t value = 0; // channel number + 1, 0 for none; block k is first_block() + k
        std::uint8_t limits = 0; // bits 0-3: the set points LL, L, H, HH
        bool negated = false;
        friend bool operator==(const argument&, const argument&) = default;

        // The text of the argument in an algorithm of `capacity` blocks.
        std::wstring str(unsigned capacity) const;
    };

    tagged_enum<algo_type_definition> type;
    argument args[2];

    bool in_use() const { return args[0].value != 0 || args[1].value != 0; }
    friend bool operator==(const out_algo_block& a, const out_algo_block& b)
    {
        return a.type == b.type && a.args[0] == b.args[0] && a.args[1] == b.args[1];
    }
    // "Алг 1(... и ...); ", or nothing when the block is not in use.
    std::wstring str(unsigned k, unsigned capacity) const;
};

class family_device;

class out_algo : public algo_blocks<out_algo_block, 100> {
public:
    using block = out_algo_block;
    static constexpr unsigned BLOCK_SIZE = 5;

    // The blocks of the module's layout and the argument value of its first block.
    static unsigned blocks();
    static std::uint32_t first_block();

    class error : public exception {
    public:
        using exception::exception;
    };

    // A channel argument whose record code the layout reads back as a block; `nets`: the device
    // takes network parameters, whose arguments are written in place of the external channels'.
    static bool reads_as_block(std::uint32_t value, bool nets = false);

    // The first size() blocks, 5 bytes each, as far as the buffer holds them; an argument that
    // would read back as a block is refused.
    void pack(std::uint8_t* buffer, std::size_t size, bool nets = false) const;
    // Fresh blocks read from the buffer; the capacity stays.
    void unpack(const std::uint8_t* buffer, std::size_t size, bool nets = false);
    // The image for the device's firmware: on layouts with network parameters of their own, those and
    // the blocks are written lower by the block shift, and below the middle gate every argument in the
    // older numbering.
    void pack(std::uint8_t* buffer, std::size_t size, family_device const& dev) const;
    void unpack(const std::uint8_t* buffer, std::size_t size, family_device const& dev);

    // An empty text resets the blocks below the capacity; any other replaces all blocks by what
    // the text reads, or throws `error` and changes nothing.
    void set_str(const std::wstring& text);
};

} // namespace kit::family53
