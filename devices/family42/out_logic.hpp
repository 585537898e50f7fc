#pragma once
// The switching conditions of a КОРДА-42 output as stored: an algorithm of up to 24 logic blocks
// or an on/off formula of two groups of channels, their texts and their controller records.
// Channel codes in both depend on the boards fitted, so packing takes the device.

#include "common/exception.hpp"
#include "common/tagged_enum.hpp"
#include "formula/algo_type.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kit {
class word_table;
}

namespace kit::family42 {

class device_model;
struct output_layout;

class out_algo {
public:
    // Blocks of the older layouts at most; CAPACITY those any layout holds.
    static constexpr unsigned MAX_BLOCKS = 22, CAPACITY = 24;
    static constexpr unsigned BLOCK_SIZE = 3;

    class error : public exception {
    public:
        using exception::exception;
    };

    struct operand {
        int code = 0;          // channel number + 1; 0 for none
        std::uint8_t mask = 0; // bit 0 low set point, bit 1 high set point
        bool negated = false;
        friend bool operator==(operand const&, operand const&) = default;
    };

    struct block {
        tagged_enum<algo_type_definition> type;
        operand ops[2];
        friend bool operator==(block const& a, block const& b)
        {
            return a.type == b.type && a.ops[0] == b.ops[0] && a.ops[1] == b.ops[1];
        }
    };

    unsigned size() const { return size_; }
    void resize(unsigned n) { size_ = n < CAPACITY ? n : CAPACITY; }
    // The controller type whose words its text reads and prints: lamps, numbered outputs and
    // blocks of that layout; none for a condition of no output yet, which holds no text.
    output_layout const* words() const { return words_; }
    void set_words(output_layout const* l) { words_ = l; }
    block const& operator[](unsigned j) const { return blocks_[j]; }
    block& operator[](unsigned j) { return blocks_[j]; }
    // The result block names nothing (an algorithm of no blocks too).
    bool empty() const;

    // Throws std::logic_error for blocks of a condition of no output.
    std::wstring str() const;
    // The operand's text in this algorithm.
    std::wstring str(operand const& op) const;
    // An empty text resets the blocks in use; any other replaces the whole algorithm by what it
    // reads, or throws `error` and changes nothing (std::logic_error without words).
    void set_str(std::wstring const& text);

    // Blocks 0..size-1, three bytes each, as far as `length` holds them.
    void pack(std::uint8_t* buf, std::size_t length, device_model const& dev) const;
    void unpack(std::uint8_t const* buf, std::size_t length, device_model const& dev);

    friend bool operator==(out_algo const& a, out_algo const& b);

private:
    // Whether the operand, in block j, reads back from its text as it is.
    bool reads_back(unsigned j, operand const& op) const;

    block blocks_[CAPACITY];
    unsigned size_ = MAX_BLOCKS;
    output_layout const* words_ = nullptr;
};

// The algorithm of a text: blocks at their numbers, default blocks elsewhere, `size` (at most
// the layout's blocks) blocks in use. Throws out_algo::error.
out_algo parse_out_algo(std::wstring const& text, unsigned size, output_layout const& words);
// The same, also reading blocks past `size` up to the layout's: the text a document keeps for an
// output whose change of kind left blocks beyond the count.
out_algo parse_kept_out_algo(std::wstring const& text, unsigned size, output_layout const& words);

// The controller code of an operand and back.
unsigned algo_code(out_algo::operand const& op, device_model const& dev);
out_algo::operand algo_operand(unsigned code, device_model const& dev);

// The set point words of the output texts: L for the low set point (0), H for the high one (1).
word_table limit_symbols();

struct formula_type_definition {
    enum value_type { a = 0, b = 1, c = 2, d = 3, e = 4 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<entry const*, entry const*> all();
};

using formula_type = tagged_enum<formula_type_definition>;

// The words of a formula type: between the groups, inside group 1 and inside group 2.
struct formula_operators {
    explicit formula_operators(unsigned type);
    std::wstring join, group1, group2;
};

class out_formula {
public:
    static constexpr unsigned BR_COUNT = 2;
    // Channels of a group in the family's numbering; a layout's are its numbering's up to the
    // algorithm blocks.
    static constexpr unsigned CHANNELS = 118;
    // The longest bracket group; the profile's layout says how long a controller's are.
    static constexpr unsigned GROUP_BYTES = 20;
    // Bits of a channel's byte.
    static constexpr std::uint8_t LOW = 0x01, HIGH = 0x02, SELF = 0x10;

    class error : public exception {
    public:
        using exception::exception;
    };

    out_formula() : groups_{std::vector<std::uint8_t>(CHANNELS, 0), std::vector<std::uint8_t>(CHANNELS, 0)} {}

    formula_type type() const { return type_; }
    void set_type(formula_type t) { type_ = t; }
    // As out_algo's; the groups take the layout's channels, keeping what they hold.
    output_layout const* words() const { return words_; }
    void set_words(output_layout const* l);
    std::vector<std::uint8_t> const& operator[](unsigned g) const { return groups_[g]; }
    std::vector<std::uint8_t>& operator[](unsigned g) { return groups_[g]; }
    void clear();
    bool empty() const;

    // Throws std::logic_error for channels of a condition of no output.
    std::wstring str() const;
    // An empty text clears both groups; any other replaces them by what it reads, or throws
    // `error` and changes nothing (std::logic_error without words).
    void set_str(std::wstring const& text);

    // Group 1 from byte 0, group 2 right after it, each of the layout's group size.
    void pack(std::uint8_t* buf, std::size_t length, device_model const& dev) const;
    void unpack(std::uint8_t const* buf, std::size_t length, device_model const& dev);
    // The channels of group `g` that the record holds, each with the flags it has no bit for.
    std::vector<std::pair<unsigned, std::uint8_t>> unheld(unsigned g, device_model const& dev) const;

    friend bool operator==(out_formula const& a, out_formula const& b)
    {
        return a.type_ == b.type_ && a.groups_[0] == b.groups_[0] && a.groups_[1] == b.groups_[1];
    }

private:
    formula_type type_;
    std::vector<std::uint8_t> groups_[BR_COUNT];
    output_layout const* words_ = nullptr;
};

// The formula of a text with the words of `type`. Throws out_formula::error, and
// std::invalid_argument for a type without words.
out_formula parse_out_formula(std::wstring const& text, formula_type type, output_layout const& words);

// The words of a condition; one of no output has none: std::logic_error.
output_layout const& words_of(output_layout const* words);
// The name an output text gives channel `ch` with the words of `words`.
std::wstring text_name(int ch, output_layout const& words);

} // namespace kit::family42
