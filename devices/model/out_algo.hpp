#pragma once
// The algorithm of an output condition: up to 40 logic blocks of two arguments each, their
// 7-byte controller records and their text form.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "common/exception.hpp"
#include "common/tagged_enum.hpp"
#include "formula/algo_blocks.hpp"
#include "formula/algo_type.hpp"

namespace kit {

// One block of an output algorithm: a kind and two arguments.
struct out_algo_block {
    struct argument {
        std::uint32_t channel = 0; // channel number + 1; 0 for none
        std::uint8_t limits = 0;   // bit k: set point k
        bool inverted = false;

        // The text of the argument in an algorithm of `count` blocks.
        std::wstring str(unsigned count) const;
        friend bool operator==(const argument&, const argument&) = default;
    };

    tagged_enum<algo_type_definition> type;
    argument args[2];

    // "Алг РЕЗ" for the last of `count` blocks, else "Алг " and k + 1.
    static std::wstring name(unsigned k, unsigned count);
    // "Алг 1(... или ...); ", or nothing when neither argument names a channel.
    std::wstring str(unsigned k, unsigned count) const;
    friend bool operator==(const out_algo_block& a, const out_algo_block& b);
};

class out_algo : public algo_blocks<out_algo_block, 40> {
public:
    using block = out_algo_block;
    static constexpr unsigned NET_COUNT = 128;
    static constexpr unsigned BLOCK_SIZE = 7; // bytes of one block's record

    class error : public exception {
    public:
        using exception::exception;
    };

    out_algo() = default;

    // The counted blocks, 7 bytes each, as far as the buffer holds them. Packing keeps bits 3-5
    // of each block's first byte.
    void pack(std::uint8_t* buffer, std::size_t size) const;
    void unpack(const std::uint8_t* buffer, std::size_t size);

    // An empty text resets the counted blocks; any other replaces the whole algorithm by what
    // the algorithm grammar reads, or throws `error` and changes nothing.
    void set_str(const std::wstring& text);
};

// The algorithm of a text: blocks read at their numbers, default blocks elsewhere, `count`
// (at most 40) blocks counted; a block may lie beyond the count. Throws out_algo::error.
out_algo parse_out_algo(const std::wstring& text, unsigned count);
struct algo_language;
out_algo parse_out_algo(const std::wstring& text, unsigned count, const algo_language& language);

// "[H HH]": the captions of the set points whose bits are set; nothing for no bits.
std::wstring limits_text(std::uint8_t mask);

} // namespace kit
