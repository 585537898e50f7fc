#pragma once
// The formula of a calculated channel: the text the user typed, its judgement, its byte codes
// for the controller record and the checks of the channels and constants it names.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/exception.hpp"
#include "common/s11n/storage.hpp"
#include "common/tagged_enum.hpp"
#include "common/unit.hpp"
#include "formula/calc_language.hpp"
#include "formula/formula_status.hpp"
#include "formula/stored_formula.hpp"
#include "formula/formula_tokens.hpp"
#include "model/modif.hpp"

namespace kit {

class calc_input;

class calc_formula : public stored_formula {
public:
    static constexpr unsigned MAX_SYMBOLS_COUNT = 159;

    class syntax_error : public exception {
    public:
        using exception::exception;
    };

    calc_formula() = default;
    calc_formula(const std::wstring& text);

    const std::wstring& last_error_info() const { return last_error_info_; }

    // Equal when both pack to the same bytes.
    friend bool operator==(const calc_formula& a, const calc_formula& b);

    // `memory` always receives the packed size of the reverse Polish form; `message` is written
    // only for "invalid".
    formula_status status(const modif::version& version, unsigned& memory, std::wstring& message) const;

    std::vector<std::uint8_t> pack(const modif::version& version) const;
    void unpack(const std::uint8_t* data, std::size_t size, const modif::version& version);

    // Records about the formula of `owner` for the device under validation: its status, its
    // constants, the channels it names and the kinds of the calculated channels it reads.
    void validate(const calc_input& owner, unit::validator& v) const;

    // Keyword → (description, argument count), in keyword order.
    static std::map<std::wstring, std::pair<std::wstring, unsigned>> formulas_info(const modif::version& version);

    // The pattern of a calculated-channel reference; group 3 holds its number.
    static std::wstring p_rx();

private:
    std::wstring last_error_info_;
};

// The formula language of the module the kit serves (module_profile).
const calc_language& module_calc_language();

// The byte code of a token of the language, or -1.
int formula_token_index(const std::wstring& token, const calc_language& language);

// Byte codes of a text: normalized, then walked taking the longest token (3, 2, 1 characters)
// at each position; characters that begin no token are skipped.
std::vector<std::uint8_t> pack_formula(const std::wstring& text, const calc_language& language);

// The text of byte codes: codes outside the table vanish; ',' → ';' and '.' → ','.
std::wstring unpack_formula(const std::uint8_t* data, std::size_t size, const calc_language& language);

class calc_formula_syntax;

// The judgement of a formula text with the given memory figure of its reverse Polish form.
formula_status check_formula_text(const std::wstring& text, unsigned memory, std::wstring& message,
                                  const calc_language& language = full_calc_language());
formula_status check_formula_text(const std::wstring& text, unsigned memory, std::wstring& message,
                                  const calc_formula_syntax& syntax, const calc_language& language);

// A reference found in a formula text: where it stands (letter, blanks and number) and its number.
struct formula_reference {
    std::size_t begin = 0, end = 0;
    std::uint32_t number = 0; // saturated at 2^32 − 1
};

// The last reference with this letter (either case) followed by blanks and digits.
bool find_last_reference(const std::wstring& text, wchar_t upper, wchar_t lower, formula_reference& found);

// The constants of a formula: the runs of digits and '.' of the normalized text once every
// channel reference has been erased.
std::vector<std::wstring> formula_numbers(const std::wstring& text,
                                          const calc_language& language = full_calc_language());

// A channel reference as validation checks it: its letter, its number and the channel it names.
struct formula_channel_ref {
    wchar_t letter;
    std::uint32_t number;
    int channel;
};

// The references of a formula in the order validation checks them: letter by letter, and for
// each letter from the end of the text towards its start. "sw" pairs are erased first so that
// "sw0" and "sw1" name no output.
std::vector<formula_channel_ref> formula_channel_refs(const std::wstring& text,
                                                      const calc_language& language = full_calc_language());

// A calculated-channel reference and whether the channel must be a table (the first argument of
// a call of "tbl") or must not be one (any other).
struct formula_table_ref {
    std::uint32_t number;
    bool table;
};

// The "tbl" arguments from the last call to the first, then the other calculated-channel
// references from the end of the text towards its start.
std::vector<formula_table_ref> formula_table_refs(const std::wstring& text);

} // namespace kit
