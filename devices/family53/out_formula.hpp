#pragma once
// The bracket formula of an output slot: two brackets of channel conditions, the words between
// them fixed by the formula kind; their text form and the bit image of the output record (274
// bytes on the large layout, 76 on the compact one).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/exception.hpp"
#include "common/tagged_enum.hpp"
#include "formula/logic_text.hpp"

namespace kit::family53 {

class family_device;

struct formula_type_definition {
    enum value_type : unsigned { a = 0, b = 1, c = 2, d = 3, e = 4 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<const entry*, const entry*> all();
};

// The words of a kind: inside bracket 1, inside bracket 2, between the brackets. A kind above 4
// throws std::invalid_argument.
formula_words formula_operators(unsigned type);

// The condition byte of a channel: bits 0-3 the set points LL, L, H, HH, bit 4 its own state.
inline constexpr std::uint8_t PLAIN_BIT = 0x10;

// How the image walks the device's channels: per input module position its kind code and, per
// input, its channel and whether it takes part by its state (a discrete input) or by its set
// points; the kinds of the external channels (0 analog, 1 discrete, 2 output).
struct formula_layout {
    struct input {
        int channel;
        bool plain;
    };
    struct module {
        unsigned kind = 0;
        std::vector<input> inputs;
    };
    std::array<module, 15> modules;
    std::array<std::uint8_t, 128> extern_kinds{};
    // The external channels' area holds the network parameters, one plain bit at each nibble.
    bool nets = false;
    // The outputs in use one after another, on layouts whose boards change with the firmware; else
    // every output of the code map.
    std::vector<int> outputs;
};

class out_formula {
public:
    static constexpr unsigned BR_COUNT = 2;
    static constexpr unsigned BR_LEN = 558; // channels 0-557
    // The image of the largest layout; the module's layout has `family_profile::formula_image`.
    static constexpr std::size_t IMAGE_SIZE = 274;

    class error : public exception {
    public:
        using exception::exception;
    };

    out_formula() { clear(); }

    tagged_enum<formula_type_definition> type() const { return type_; }
    void set_type(tagged_enum<formula_type_definition> t) { type_ = t; }
    std::vector<std::uint8_t>& operator[](unsigned b) { return brackets_.at(b); }
    const std::vector<std::uint8_t>& operator[](unsigned b) const { return brackets_.at(b); }
    // Both brackets back to BR_LEN zero entries; the kind stays.
    void clear();
    bool empty() const;
    friend bool operator==(const out_formula&, const out_formula&) = default;

    std::wstring str() const;
    // An empty text clears the brackets; any other replaces them by what the text reads with the
    // words of the current kind, or throws `error` and changes nothing.
    void set_str(const std::wstring& text);

    // The bit image: bracket 1 from bit 0, bracket 2 from byte size / 2.
    void pack(std::uint8_t* buffer, std::size_t size, const formula_layout& layout) const;
    void unpack(const std::uint8_t* buffer, std::size_t size, const formula_layout& layout);
    void pack(std::uint8_t* buffer, std::size_t size, const family_device& dev) const;
    void unpack(const std::uint8_t* buffer, std::size_t size, const family_device& dev);

    // A condition of bracket b that the image cannot hold: the channel and the bits its place
    // keeps (the set points, or PLAIN_BIT alone).
    struct lost_condition {
        int channel;
        std::uint8_t held;
    };
    std::vector<lost_condition> lost(unsigned b, const formula_layout& layout) const;

private:
    // Whether the condition of channel c in bracket b reads back from its text as it is.
    bool reads_back(unsigned b, unsigned c) const;

    tagged_enum<formula_type_definition> type_;
    std::array<std::vector<std::uint8_t>, BR_COUNT> brackets_;
};

// The layout of the image for the device's present input modules and external channel kinds.
formula_layout layout_of(const family_device& dev);

} // namespace kit::family53
