#pragma once
// The formula of a КОРДА-42 calculated input: its judgement and the controller's codes, which
// depend on the firmware (Z1-Z4 arrived with 1.01).

#include "family42/profile.hpp"
#include "family42/version.hpp"
#include "model/calc_formula.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <optional>
#include <vector>

namespace kit::family42 {

class calc_input;

// One row of a controller code table.
struct formula_token {
    wchar_t name[4];
    std::uint8_t code, precedence, operands, zero;
};

using token_range = std::pair<formula_token const*, formula_token const*>;

// The family's two code tables by the firmware number they start at: the first, and the second
// that adds Z1-Z4 and moves the later codes. token_generation() gives one of them.
inline constexpr version first_tokens{}, second_tokens{1, 0};

// The code table of a firmware version, the empty row last.
token_range formula_tokens(version const& v);
// The code of the first row named `name` exactly, or -1.
int token_code(std::wstring const& name, version const& v);
// The name of the first row with `code`, or an empty text.
std::wstring token_name(unsigned code, version const& v);
// The version whose token table a controller of `prof` at firmware `v` uses: the family's
// first table below the profile's gate, else its second.
version token_generation(profile const& prof, version const& v);

class calc_formula {
public:
    // Bytes the controller keeps for a formula.
    static constexpr std::size_t MAX_SIZE = 30;
    // The byte before a constant's four bytes.
    static constexpr std::uint8_t CONSTANT = 100;

    calc_formula() = default;
    explicit calc_formula(std::wstring const& text) : text_(text) {}

    // Records about the formula's constants: of a channel out of use too, whose record is written.
    void check_constants(calc_input const& owner, unit::validator& v) const;

    std::wstring const& text() const { return text_.text(); }
    void set_text(std::wstring const& text) { text_.set_text(text); }
    // The operands of a module's own language (profile::calc_tokens), which then serve every
    // firmware; empty: the family's tables of the version given.
    std::span<formula_operand const> tokens() const { return tokens_; }
    void set_tokens(std::span<formula_operand const> tokens) { tokens_ = tokens; }

    // `strict`: a token that the table of `v` lacks makes the formula invalid; else it is dropped.
    formula_status status(version const& v, bool strict = false) const;
    // The reverse Polish codes; an invalid formula packs to nothing.
    std::vector<std::uint8_t> pack(version const& v, bool strict = false) const;
    // The text of `size` bytes of codes; empty when they make no formula.
    void unpack(std::uint8_t const* data, std::size_t size, version const& v);

    // Records about the formula of `owner` for the device under validation: its judgement, its
    // constants and the channels it names.
    void validate(calc_input const& owner, unit::validator& v) const;

    void save(s11n::storage& node) const { text_.save(node); }
    void load(s11n::storage const& node) { text_.load(node); }

    friend bool operator==(calc_formula const& a, calc_formula const& b);

private:
    // The codes; nothing when `strict` and a token has none.
    std::optional<std::vector<std::uint8_t>> codes(version const& v, bool strict) const;
    // The reverse Polish text in the formula's own letters.
    std::wstring rpn() const;
    // Whether the text is a formula whose every token has a code.
    bool reads() const;
    // The records of the module's own language about the channels a valid formula names.
    void validate_own_refs(calc_input const& owner, unit::validator& v) const;

    ::kit::calc_formula text_;
    std::span<formula_operand const> tokens_;
};

// Inclusive ranges of the input numbers (from 1) the device's boards have.
std::vector<std::pair<unsigned, unsigned>> formula_input_ranges(unit::validator const& v);
// The references of one letter that `pattern` finds, checked as channels of `kind` (0 inputs,
// 1 outputs, 2 calculated inputs, 3 regulators) on behalf of `owner`.
void check_formula_refs(std::wstring text, std::wstring const& pattern, unsigned kind, calc_input const& owner,
                        unit::validator& v);

} // namespace kit::family42
