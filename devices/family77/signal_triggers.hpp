#pragma once
// The triggers of a КОРДА-77 group signalling controller's outputs: algorithms of two-argument
// logic blocks whose last block is the result, and formulas of channel terms joined by one
// operator word; their text forms and controller images, laid out by one trigger geometry.

#include "common/exception.hpp"
#include "common/tagged_enum.hpp"
#include "formula/algo_type.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kit::family77 {

// Blocks and their bytes and code width; the entries of a bracket (inputs, network parameters,
// external channels in this order) and the bytes of a packed formula.
struct trigger_geometry {
    unsigned blocks = 50, block_bytes = 4, code_bits = 9;
    unsigned brackets = 1, inputs = 24, nets = 128, exts = 128;
    unsigned image_size = 262;
    // The network entries stand for the external channels in master mode.
    bool shared_ext = false;
    // Terms may be negated; the second half of a formula image holds the negations.
    bool negation = true;
    // The limit words also read in Russian ("на", "нп", "вп", "ва").
    bool russian_limits = true;
    // The set points of a formula group's four bits (masks of `limit_definition`).
    std::array<std::uint8_t, 4> group_limits{2, 4, 1, 8};

    unsigned bracket_len() const { return inputs + nets + exts; }
    // Bits of each half of a formula image: one per input, four per network or external channel.
    unsigned half_bits() const { return inputs + 4 * (nets + exts); }
};

// The signalling controllers' layout: 50 blocks of 9-bit codes; one bracket of 24 inputs, 128
// network parameters and 128 external channels, negation; groups L, H, LL, HH.
inline constexpr trigger_geometry signal_layout_triggers{.blocks = 50,
                                                         .block_bytes = 4,
                                                         .code_bits = 9,
                                                         .brackets = 1,
                                                         .inputs = 24,
                                                         .nets = 128,
                                                         .exts = 128,
                                                         .image_size = 262,
                                                         .shared_ext = false,
                                                         .negation = true,
                                                         .russian_limits = true,
                                                         .group_limits{2, 4, 1, 8}};

// The operator words of a formula type: inside bracket 1, inside bracket 2, between them.
struct trigger_words {
    std::wstring first, second, between;
};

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

    explicit signal_algo(trigger_geometry const& g = signal_layout_triggers);

    trigger_geometry const& geometry() const { return *g_; }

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

// The entries of a formula's brackets and their text and image forms; the type's words come from
// the formula type table of the kind (`basic_formula`).
class formula_core {
public:
    struct chan {
        std::uint8_t first = 0, second = 0;
        friend bool operator==(chan const&, chan const&) = default;
    };

    class error : public exception {
    public:
        using exception::exception;
    };

    // What a formula image's entry is read as: not at all, a set-point group, a discrete term.
    enum class entry_kind { skip, analog, discrete };
    // Of network entry n (ext false) or external channel n, and whether its first bit is set.
    using kind_fn = std::function<entry_kind(unsigned n, bool ext, bool first_bit)>;

    bool is_master_mode() const { return master_; }
    // A change clears every network entry.
    void set_master_mode(bool on);

    // Another bracket, or a number beyond the kind, throws std::invalid_argument
    // ("out_formula::bracket", "out_formula::inpnum", "out_formula::netnum").
    chan inp(unsigned bracket, unsigned n) const;
    chan net(unsigned bracket, unsigned n) const;
    chan ext(unsigned bracket, unsigned n) const;
    void set_inp(unsigned bracket, unsigned n, bool on, std::uint8_t negated = 0);
    void set_net(unsigned bracket, unsigned n, std::uint8_t bits, std::uint8_t negated = 0);
    void set_ext(unsigned bracket, unsigned n, std::uint8_t bits, std::uint8_t negated = 0);

    void clear();
    bool empty() const;

    // "(Вход 1 л не Сеть 3 л Внеш 2LL)", "(Вход 1) л (Вход 1)"; "" without terms.
    std::wstring str() const;
    // An empty text clears the brackets; any other replaces them by what it reads, or throws
    // `error` and changes nothing.
    void set_str(std::wstring const& text);

    std::vector<std::uint8_t> pack() const;
    // Discrete terms and set points share an image bit: `kind` decides. Where given, `dropped` is
    // set when a discrete term's group holds set points too, which the formula cannot keep.
    void unpack(std::uint8_t const* image, kind_fn const& kind, bool* dropped = nullptr);

protected:
    formula_core(trigger_geometry const& g, trigger_words (*words)(unsigned));
    bool same_entries(formula_core const& o) const { return type_ == o.type_ && entries_ == o.entries_; }

    int type_ = 0;

private:
    chan& at(unsigned bracket, unsigned position);
    chan const& at(unsigned bracket, unsigned position) const;

    trigger_geometry const* g_;
    trigger_words (*words_)(unsigned);
    bool master_ = false;
    std::vector<chan> entries_;
};

// A formula whose type is a row of `Types`; `Kind` gives its geometry and the type's words.
template <class Types, class Kind>
class basic_formula : public formula_core {
public:
    using type_t = tagged_enum<Types>;

    explicit basic_formula(trigger_geometry const& g = Kind::geometry()) : formula_core(g, &Kind::words) {}

    tagged_enum<Types> type() const { return tagged_enum<Types>(typename Types::value_type(type_)); }
    void set_type(tagged_enum<Types> t) { type_ = int(t.value()); }

    // The type and the entries; the master flag is not compared.
    friend bool operator==(basic_formula const& a, basic_formula const& b) { return a.same_entries(b); }
};

// The formulas of the signalling controllers' layout: one operator word per type.
struct signal_formula_kind {
    static trigger_geometry const& geometry() { return signal_layout_triggers; }
    static trigger_words words(unsigned type) { return {operator_word(type), L"", L""}; }
};
using signal_formula = basic_formula<formula_type_definition, signal_formula_kind>;

} // namespace kit::family77
