#pragma once
// The on/off formula of an output condition: conditions on channel states and set points,
// joined by one operator word, as two bit masks per channel; their text form and the 140-byte
// bit image of the controller record.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/exception.hpp"
#include "common/tagged_enum.hpp"

namespace kit {

struct formula_type_definition {
    enum value_type : unsigned { a = 0, b = 1, c = 2 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<const entry*, const entry*> all();
};

// The words of a formula type: nothing, and the operator word that joins its conditions.
// A type outside the table throws std::invalid_argument.
std::pair<std::wstring, std::wstring> formula_operators(unsigned type);

// Where one channel's operands lie in the first group of the packed image: one bit for a
// discrete channel (its own state), eight for the set points of an analog one.
struct formula_slot {
    int channel;
    unsigned position;
    bool discrete;
};

class out_formula {
public:
    // The geometry of most modules; the module's profile may give more entries and a longer image.
    static constexpr unsigned BR_LEN = 246;
    static constexpr unsigned MAX_LEN = 298;
    static constexpr unsigned NET_COUNT = 128;
    static constexpr unsigned GROUP_BITS = 560;
    static constexpr unsigned PACKED_SIZE = 2 * GROUP_BITS / 8;
    static constexpr std::uint16_t STATE_BIT = 0x100;

    class error : public exception {
    public:
        using exception::exception;
    };

    // Operands used (first) and negated (second): bit 8 the channel's own state, bits 0-7 its
    // set points.
    struct chan {
        std::uint16_t first = 0;
        std::uint16_t second = 0;
        friend bool operator==(const chan&, const chan&) = default;
    };

    out_formula() = default;

    tagged_enum<formula_type_definition> type() const { return type_; }
    void set_type(tagged_enum<formula_type_definition> type) { type_ = type; }
    // The entries of the module's formulas.
    static unsigned size();
    // The bits of each half of the module's image.
    static unsigned group_bits();
    // The entries the module's channels fill: every number below its algorithm blocks.
    static unsigned channel_count();

    // The entry group × size() + id; anything beyond the channels throws std::out_of_range.
    const chan& get_chan(unsigned group, unsigned id) const;
    // Out of range is ignored.
    void set_chan(unsigned group, unsigned id, std::uint16_t first, std::uint16_t second);

    bool empty() const;
    void clear();
    friend bool operator==(const out_formula&, const out_formula&) = default;

    std::wstring str() const;
    // An empty text clears the entries; any other replaces the formula by what the formula
    // grammar reads for this type, or throws `error` and changes nothing.
    void set_str(const std::wstring& text);

    // The bit image by the channel layout; bits beyond the buffer are neither written nor read.
    void pack(std::uint8_t* buffer, std::size_t size, const std::vector<formula_slot>& layout) const;
    void unpack(const std::uint8_t* buffer, std::size_t size, const std::vector<formula_slot>& layout);

private:
    tagged_enum<formula_type_definition> type_;
    chan chans_[MAX_LEN];
};

// The formula of a text for a formula type (0-2). Throws out_formula::error, or
// std::invalid_argument for a type outside the table.
out_formula parse_out_formula(const std::wstring& text, unsigned type);
struct formula_language;
out_formula parse_out_formula(const std::wstring& text, unsigned type, const formula_language& language);

// One input module as the image walks it: its kind (1 buttons, 2 discrete inputs) and, per
// input, its channel and whether it is a discrete operand.
struct formula_module {
    unsigned kind;
    std::vector<std::pair<int, bool>> inputs;
    // Non-zero: input i takes the place 8 × (i mod slots) + i div slots from `first`, sharing the
    // eight-place slots as the one-bit inputs of a discrete external module do.
    unsigned slots = 0;
    unsigned first = 0;
};

// The channel numbers and counts of the kinds after the inputs.
struct formula_places {
    int calc = 30;
    unsigned calcs = 16;
    int extrn = 46;
    int out = 54;
    unsigned outs = 64;
    int net = 118;
};

// The layout of the controller's image: inputs by the module walk (buttons from 64, one bit per
// input of a discrete module, eight for the others), then from 152 eight bits per calculated
// channel, eight per external channel (discrete ones use the first), one bit per output and one
// per network channel: 16, 8 and 64 of them from 152, 280, 344 and 408 by default.
std::vector<formula_slot> formula_layout(const std::vector<formula_module>& modules,
                                         const std::vector<bool>& extern_discrete, const formula_places& places = {});

} // namespace kit
