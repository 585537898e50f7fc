#pragma once
// The triggers of a КОРДА-77 group signalling controller's outputs: algorithms of two-argument
// logic blocks whose last block is the result, and formulas of channel terms joined by one
// operator word; their text forms and controller images, laid out by one trigger geometry.

#include "common/exception.hpp"
#include "common/tagged_enum.hpp"
#include "formula/algo_type.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace kit::family77 {

class signal_host;

// Blocks and their bytes and code width; the entries of a bracket (inputs, network parameters,
// external channels in this order) and the bytes of a packed formula.
struct trigger_geometry {
    unsigned blocks = 50, block_bytes = 4, code_bits = 9;
    unsigned brackets = 1, inputs = 24, nets = 128, exts = 128;
    unsigned image_size = 262;

    unsigned bracket_len() const { return inputs + nets + exts; }
    // Bits of each half of a formula image: one per input, four per network or external channel.
    unsigned half_bits() const { return inputs + 4 * (nets + exts); }
};

inline constexpr trigger_geometry korda77l_triggers{};

// The formula types and the word that joins the terms of a bracket.
struct formula_type_definition {
    enum value_type { a = 0, b = 1, c = 2 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<entry const*, entry const*> all();
};

// "л", "и" or "к"; std::invalid_argument ("formula_operators type") for any other type.
std::wstring operator_word(unsigned type);

struct algo_arg_definition {
    enum value_type { none = 0, input = 1, net = 2, ext = 3, block = 4 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<entry const*, entry const*> all();
};

class signal_algo {
public:
    struct argument {
        tagged_enum<algo_arg_definition> kind;
        unsigned number = 0; // zero-based
        std::uint8_t limits = 0;
        bool inverted = false;

        std::wstring str(unsigned blocks) const;
        friend bool operator==(argument const&, argument const&) = default;
    };
    struct block {
        tagged_enum<algo_type_definition> type;
        argument args[2];

        bool empty() const { return args[0].kind.value() == 0 && args[1].kind.value() == 0; }
        friend bool operator==(block const& a, block const& b)
        {
            return a.type == b.type && a.args[0] == b.args[0] && a.args[1] == b.args[1];
        }
    };

    class error : public exception {
    public:
        using exception::exception;
    };

    explicit signal_algo(trigger_geometry const& g = korda77l_triggers);

    unsigned size() const { return unsigned(blocks_.size()); }
    block& operator[](unsigned i) { return blocks_[i]; }
    block const& operator[](unsigned i) const { return blocks_[i]; }
    void clear();

    bool is_master_mode() const { return master_; }
    // A change resets both arguments of every block that uses a network or external channel.
    void set_master_mode(bool on);

    // "Алг 1" .. "Алг 49", "Алг РЕЗ" for the last block.
    std::wstring block_name(unsigned i) const;
    // "Алг 1(Вход 1 и не Сеть 5LL); Алг РЕЗ(Алг 1 или Внеш 3)"; "" without blocks.
    std::wstring str() const;
    // An empty text empties the blocks; any other replaces them by what it reads, or throws
    // `error` and changes nothing.
    void set_str(std::wstring const& text);

    // The blocks' bytes; a limit has room for the four set points only.
    void pack(std::uint8_t* image) const;
    void unpack(std::uint8_t const* image);

    friend bool operator==(signal_algo const& a, signal_algo const& b) { return a.blocks_ == b.blocks_; }

private:
    unsigned code(argument const& a) const;
    argument argument_of(unsigned code) const;

    trigger_geometry const* g_;
    std::vector<block> blocks_;
    bool master_ = false;
};

class signal_formula {
public:
    struct chan {
        std::uint8_t first = 0, second = 0;
        friend bool operator==(chan const&, chan const&) = default;
    };

    class error : public exception {
    public:
        using exception::exception;
    };

    explicit signal_formula(trigger_geometry const& g = korda77l_triggers);

    tagged_enum<formula_type_definition> type() const { return type_; }
    void set_type(tagged_enum<formula_type_definition> t) { type_ = t; }
    bool is_master_mode() const { return master_; }
    // A change clears every network entry.
    void set_master_mode(bool on);

    // Entries of bracket 0; another bracket, or a number beyond the kind, throws
    // std::invalid_argument ("out_formula::bracket", "out_formula::inpnum", "out_formula::netnum").
    chan inp(unsigned bracket, unsigned n) const;
    chan net(unsigned bracket, unsigned n) const;
    chan ext(unsigned bracket, unsigned n) const;
    void set_inp(unsigned bracket, unsigned n, bool on, std::uint8_t negated);
    void set_net(unsigned bracket, unsigned n, std::uint8_t bits, std::uint8_t negated);
    void set_ext(unsigned bracket, unsigned n, std::uint8_t bits, std::uint8_t negated);

    void clear();
    bool empty() const;

    // "(Вход 1 л не Сеть 3 л Внеш 2LL)"; "" without terms.
    std::wstring str() const;
    void set_str(std::wstring const& text);

    std::vector<std::uint8_t> pack() const;
    // Discrete terms and set points share an image bit: the channel types of `host` decide.
    void unpack(std::uint8_t const* image, signal_host const& host);

    friend bool operator==(signal_formula const& a, signal_formula const& b)
    {
        return a.type_ == b.type_ && a.entries_ == b.entries_;
    }

private:
    chan& at(unsigned bracket, unsigned position);
    chan const& at(unsigned bracket, unsigned position) const;

    trigger_geometry const* g_;
    tagged_enum<formula_type_definition> type_;
    bool master_ = false;
    std::vector<chan> entries_;
};

} // namespace kit::family77
