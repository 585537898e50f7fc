#pragma once
// The formula of a calculated channel: its text, its judgement for a firmware version, its token
// codes in the controller record and the checks of what it names.

#include <cstdint>
#include <string>
#include <vector>

#include "common/s11n/storage.hpp"
#include "common/unit.hpp"
#include "family53/calc_grammar.hpp"
#include "family53/version.hpp"
#include "formula/formula_status.hpp"
#include "formula/stored_formula.hpp"

namespace kit::family53 {

class calc_input;

// The token generation of a firmware version.
calc_generation generation_of(const firmware_version& version);

// Whether the text names something the firmware lacks.
bool unsupported_in_version(const std::wstring& text, const firmware_version& version);

class calc_formula : public stored_formula {
public:
    static constexpr unsigned MAX_SYMBOLS_COUNT = 159;
    // The cause of every record about a channel's formula: the page leads it to the formula.
    static constexpr int CAUSE = 7;

    calc_formula() = default;
    calc_formula(const std::wstring& text) { set_text(text); }

    // Equal when both pack to the same codes with the tokens of the profile's comparison firmware
    // (and of its second one, where it names one).
    friend bool operator==(const calc_formula& a, const calc_formula& b);

    // `memory` receives the size of the formula's program in the controller. A box controller
    // takes no external channel written with a lower-case "b".
    formula_status status(const firmware_version& version, unsigned& memory, bool box = false) const;
    formula_status status(const firmware_version& version, bool box = false) const;

    std::vector<std::uint8_t> pack(const firmware_version& version) const;
    // The text of controller codes: upper case, ";" between arguments, decimal commas.
    void unpack(const std::uint8_t* bytes, unsigned count, const firmware_version& version);

    // Records about the formula of `channel`, for the device under validation.
    void validate(const calc_input& channel, unit::validator& v) const;

    static std::wstring p_rx();
};

// The constants of a formula: the normalized text without its W, I, P, K and B references, cut
// into runs of digits and ".".
std::vector<std::wstring> formula_numbers(const std::wstring& text);

} // namespace kit::family53
