#pragma once
// The triggers of a КОРДА-77 output: an algorithm of up to 36 logic blocks or a formula of two
// groups of channel slots, their texts and their controller forms. Both controller forms name
// channels by one map of 215 places whose input part follows the boards fitted, so packing takes
// the device.

#include "common/exception.hpp"
#include "common/tagged_enum.hpp"
#include "family42/out_logic.hpp"
#include "formula/algo_blocks.hpp"
#include "formula/algo_type.hpp"
#include "profile.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace korda77 {

using namespace ::kit;

// The КОРДА-42 formula types; a type of this module's own, so that its texts read with this
// module's grammar.
struct formula_type_definition {
    using base = family42::formula_type_definition;
    using value_type = base::value_type;
    using entry = base::entry;
    static constexpr value_type a = base::a, b = base::b, c = base::c, d = base::d, e = base::e;
    static std::pair<entry const*, entry const*> all() { return base::all(); }
};

using formula_type = tagged_enum<formula_type_definition>;

class korda77;

// One block of an output algorithm: an operation and two arguments.
struct out_algo_block {
    struct argument {
        std::uint32_t channel = 0; // channel id + 1; 0 for none
        std::uint8_t limits = 0;   // bit 0 set point L, bit 1 set point H
        bool invert = false;

        // "0", "не Вход 02↑", "Алг РЕЗ" in an algorithm of `count` blocks.
        std::wstring str(unsigned count) const;
        friend bool operator==(argument const&, argument const&) = default;
    };

    tagged_enum<algo_type_definition> type;
    argument args[2];

    bool in_use() const { return args[0].channel != 0 || args[1].channel != 0; }
    // "Алг 1(Вход 01 и Вход 02); ", or nothing for a block without channels.
    std::wstring str(unsigned k, unsigned count) const;
    friend bool operator==(out_algo_block const& a, out_algo_block const& b)
    {
        return a.type == b.type && a.args[0] == b.args[0] && a.args[1] == b.args[1];
    }
};

class out_algo : public algo_blocks<out_algo_block, map.counts.algo_blocks> {
public:
    using block = out_algo_block;
    static constexpr unsigned BLOCK_SIZE = map.records.algo_block;

    class error : public exception {
    public:
        using exception::exception;
    };

    // The last counted block names no channel.
    bool empty() const { return count_ == 0 || !blocks_[count_ - 1].in_use(); }

    // An empty text resets the counted blocks; any other replaces all blocks by what it reads with
    // the present count, or throws `error` and changes nothing.
    void set_str(std::wstring const& text);

    // The counted blocks, three bytes each, as far as `length` holds them; bits 3-5 of each
    // block's first byte stay.
    void pack(std::uint8_t* buf, std::size_t length, korda77 const& dev) const;
    // Fresh blocks, the counted ones read from the buffer.
    void unpack(std::uint8_t const* buf, std::size_t length, korda77 const& dev);
};

// The algorithm of a text with min(count, 36) blocks counted. Throws out_algo::error.
out_algo parse_out_algo(std::wstring const& text, unsigned count);

// The controller code of an argument and the argument of a code, on the device's boards.
unsigned algo_code(out_algo::block::argument const& a, korda77 const& dev);
out_algo::block::argument algo_argument(unsigned code, korda77 const& dev);

class out_formula {
public:
    static constexpr unsigned BR_COUNT = map.counts.formula_groups, BR_LEN = map.counts.formula_slots,
                              PACKED_SIZE = map.records.formula;
    // Bits of a slot: set point L, set point H, the channel itself.
    static constexpr std::uint8_t LOW = map.formula.low, HIGH = map.formula.high, SELF = map.formula.self;

    class error : public exception {
    public:
        using exception::exception;
    };

    out_formula() : groups_{std::vector<std::uint8_t>(BR_LEN, 0), std::vector<std::uint8_t>(BR_LEN, 0)} {}

    formula_type type() const { return type_; }
    void set_type(formula_type t) { type_ = t; }
    std::vector<std::uint8_t> const& operator[](unsigned g) const { return groups_[g]; }
    std::vector<std::uint8_t>& operator[](unsigned g) { return groups_[g]; }
    void clear();
    bool empty() const;

    // "(Вход 01 и Вход 02↓) или (Выход W01)".
    std::wstring str() const;
    // An empty text clears both groups; any other replaces them by what it reads with the present
    // type, or throws `error` and changes nothing.
    void set_str(std::wstring const& text);

    // Two bit strings of 216 places, group 1 in bytes 0-26, group 2 in bytes 27-53.
    void pack(std::uint8_t* buf, std::size_t length, korda77 const& dev) const;
    void unpack(std::uint8_t const* buf, std::size_t length, korda77 const& dev);

    friend bool operator==(out_formula const& a, out_formula const& b)
    {
        return a.type_ == b.type_ && a.groups_[0] == b.groups_[0] && a.groups_[1] == b.groups_[1];
    }

private:
    formula_type type_;
    std::vector<std::uint8_t> groups_[BR_COUNT];
};

// The formula of a text with the words of `type`. Throws out_formula::error.
out_formula parse_out_formula(std::wstring const& text, formula_type type);

} // namespace korda77
