/*
 * Translates a calculated input's formula between its text and the byte codes of a record, and
 * validates it against the device. Packing parses the text into space-separated reverse Polish
 * tokens, looks each one up in a code table and writes constants as floats; unpacking runs the
 * same steps backwards. The table comes from the formula's own operand list when it has one,
 * otherwise from the family list chosen by version, so a record must be read with the version it
 * was packed for. Validation checks the packed form first, then the constants, then each kind of
 * channel reference. The tables are built on first use and shared by all formulas under a mutex.
 */
#include "family42/calc_formula.hpp"

#include "family42/analog_input.hpp"
#include "family42/calc_input.hpp"
#include "family42/channel.hpp"
#include "family42/device_model.hpp"
#include "family42/input_module.hpp"
#include "family42/modif.hpp"
#include "formula/formula_refs.hpp"
#include "formula/formula_tokens.hpp"
#include "formula/rpn_language.hpp"
#include "model/checks.hpp"

#include <boost/format.hpp>
#include "formula/text_fold.hpp"
#include "common/utility.hpp"

#include <algorithm>
#include <bit>
#include <map>
#include <mutex>
#include <charconv>
#include <cwctype>
#include <cstring>
#include <string_view>

namespace kit::family42 {

namespace {

formula_token token_row(std::wstring_view name, unsigned code, unsigned precedence, unsigned operands)
{
    // Zeroing the row first leaves a terminator after the copied name, which the lookups rely on
    // when they compare it as a C string. The copy has no length check, so a name must be shorter
    // than the array; the longest ones made here have three characters, such as I24 or SIN.
    formula_token t{};
    std::copy(name.begin(), name.end(), t.name);
    t.code = std::uint8_t(code);
    t.precedence = std::uint8_t(precedence);
    t.operands = std::uint8_t(operands);
    return t;
}

// The family's operands below firmware 1.1 and from it on, when Z1-Z4 arrived.
constexpr formula_operand family_old[] = {{L'I', 24, 1, numbering::input},
                                          {L'P', 6, 25, numbering::calc},
                                          {L'K', 4, 31, numbering::reg},
                                          {L'W', 18, 35, numbering::output}};
// The four Z codes push W up: code 35 is W1 in the older list and Z1 here, where W1 becomes 39.
// Reading a record with the wrong list therefore yields a different but valid-looking formula.
constexpr formula_operand family_new[] = {{L'I', 24, 1, numbering::input},
                                          {L'P', 6, 25, numbering::calc},
                                          {L'K', 4, 31, numbering::reg},
                                          {L'Z', 4, 35, numbering::none},
                                          {L'W', 18, 39, numbering::output}};

std::vector<formula_token> make_table(std::span<formula_operand const> operands)
{
    std::vector<formula_token> t;
    // Each operand letter unrolls into consecutive codes: P with count 6 and first code 25 gives
    // P1 = 25 up to P6 = 30.
    for (formula_operand const& o : operands)
        for (unsigned i = 1; i <= o.count; ++i)
            t.push_back(token_row(o.letter + std::to_wstring(i), o.first_code + i - 1, 0, 1));
    struct fixed {
        wchar_t const* name;
        unsigned code, precedence, operands;
    };
    // Codes shared by every operand list; they start at 140, above the last family operand code,
    // 56. The closing row has an empty name, so code 0 reads back as no token, just like an
    // unknown code.
    static constexpr fixed rest[] = {
        {L"(", 140, 0, 1},    {L")", 141, 0, 1},    {L"+", 150, 10, 2},   {L"-", 151, 10, 2},   {L"*", 152, 20, 2},
        {L"/", 153, 20, 2},   {L",", 154, 20, 2},   {L"SIN", 160, 30, 1}, {L"COS", 161, 30, 1}, {L"TAN", 162, 30, 1},
        {L"ABS", 163, 30, 1}, {L"SQR", 164, 30, 1}, {L"LN", 165, 30, 1},  {L"LIM", 166, 30, 2}, {L"EXP", 167, 30, 1},
        {L"TRC", 168, 30, 1}, {L"INT", 169, 30, 1}, {L"MAX", 170, 30, 2}, {L"MIN", 171, 30, 2}, {L"", 0, 0, 0},
    };
    for (auto const& f : rest)
        t.push_back(token_row(f.name, f.code, f.precedence, f.operands));
    return t;
}

// The code table of `operands`, built once for each list.
std::vector<formula_token> const& table_of(std::span<formula_operand const> operands)
{
    // The key is the address of the list's first element, not its contents, so a list must stay in
    // place and unchanged while the program runs. The returned reference outlives the lock because
    // map nodes do not move and a filled table is not altered again.
    static std::mutex guard;
    static std::map<formula_operand const*, std::vector<formula_token>> built;
    std::lock_guard const lock(guard);
    auto [it, fresh] = built.try_emplace(operands.data());
    if (fresh)
        it->second = make_table(operands);
    return it->second;
}

std::span<formula_operand const> family_operands(version const& v)
{
    return v < second_tokens ? std::span<formula_operand const>(family_old) : family_new;
}

// The grammar's letters of `operands`; the family's grammar takes Z1-Z4 whatever the firmware.
std::vector<channel_letter> letters_of(std::span<formula_operand const> operands)
{
    if (operands.empty())
        return {std::begin(family_letters), std::end(family_letters)};
    std::vector<channel_letter> out;
    for (formula_operand const& o : operands)
        out.push_back({wchar_t(std::towlower(o.letter)), o.count});
    return out;
}

// Exact, case-sensitive match; the packing code folds its tokens to upper case before calling.
// Codes fit in a byte, so -1 cannot collide with a real one.
int code_in(std::vector<formula_token> const& t, std::wstring const& name)
{
    for (auto const& r : t)
        if (name == r.name)
            return r.code;
    return -1;
}

std::wstring name_in(std::vector<formula_token> const& t, unsigned code)
{
    for (auto const& r : t)
        if (r.code == code)
            return r.name;
    return {};
}

// A whole token as a float, or nothing.
bool to_float(std::wstring const& token, float& out)
{
    // The parser below works on narrow characters and takes a dot as the decimal point whatever
    // the locale. Any character outside ASCII means the token is no number.
    std::string ascii;
    for (wchar_t c : token) {
        if (c > 0x7F)
            return false;
        ascii += char(c);
    }
    // std::from_chars does not accept a leading plus, so it is stepped over here.
    char const* first = ascii.data();
    char const* last = first + ascii.size();
    if (first != last && *first == '+')
        ++first;
    // The whole token must be consumed and the value must fit a float: "2.5" passes, while "2,5",
    // "2.5x" and an empty token do not.
    auto const r = std::from_chars(first, last, out);
    return !ascii.empty() && r.ec == std::errc() && r.ptr == last;
}

} // namespace

token_range formula_tokens(version const& v)
{
    auto const& t = table_of(family_operands(v));
    return {t.data(), t.data() + t.size()};
}

version token_generation(profile const& prof, version const& v)
{
    // Reduces the firmware to one of two table generations by the profile's own gate, so the table
    // can change at a different firmware on different devices.
    return v < prof.calcs.gate ? first_tokens : second_tokens;
}

int token_code(std::wstring const& name, version const& v)
{
    return code_in(table_of(family_operands(v)), name);
}

std::wstring token_name(unsigned code, version const& v)
{
    return name_in(table_of(family_operands(v)), code);
}

std::wstring calc_formula::rpn() const
{
    return calc_formula_grammar::parse(text(), letters_of(tokens_));
}

// An empty or too long formula still counts as readable; what fails is text the grammar rejects or
// a token without a code.
bool calc_formula::reads() const
{
    return status(second_tokens, true) != formula_status_definition::invalid;
}

// Both sides are packed with the newer generation, so the result does not depend on the firmware
// of the device that holds them.
bool operator==(calc_formula const& a, calc_formula const& b)
{
    return same_formula(
        a, a.text(), b, b.text(), [](calc_formula const& f) { return f.reads(); },
        [](calc_formula const& f) { return f.pack(second_tokens); });
}

// An empty result is ambiguous: it stands for an empty formula as well as for one refused in
// strict mode. Use codes() or status() to tell them apart.
std::vector<std::uint8_t> calc_formula::pack(version const& v, bool strict) const
{
    return codes(v, strict).value_or(std::vector<std::uint8_t>());
}

// In strict mode one unknown token refuses the whole formula. Otherwise that token is skipped and
// the rest is packed, so the bytes may describe less than the text says.
std::optional<std::vector<std::uint8_t>> calc_formula::codes(version const& v, bool strict) const
{
    std::wstring const rpn = this->rpn();
    auto const& table = table_of(tokens_.empty() ? family_operands(v) : tokens_);
    std::vector<std::uint8_t> out;
    std::size_t i = 0;
    while (i < rpn.size()) {
        // find() gives npos after the last space, the largest value there is, so min() turns it
        // into the end of the string and the final token is handled like the others.
        std::size_t const end = std::min(rpn.find(L' ', i), rpn.size());
        std::wstring const token = fold_upper(std::wstring_view(rpn).substr(i, end - i));
        i = end + 1;
        if (token.empty())
            continue;
        float value = 0;
        if (int const code = code_in(table, token); code >= 0) {
            out.push_back(std::uint8_t(code));
        } else if (to_float(token, value)) {
            // A constant takes five bytes: the marker, then the float's bits from the lowest byte
            // up. 1.0 has the bits 0x3F800000 and is written as 00 00 80 3F after the marker.
            auto const bits = std::bit_cast<std::uint32_t>(value);
            out.push_back(CONSTANT);
            for (int k = 0; k < 4; ++k)
                out.push_back(std::uint8_t(bits >> (8 * k)));
        } else if (strict) {
            return std::nullopt;
        }
    }
    return out;
}

formula_status calc_formula::status(version const& v, bool strict) const
{
    if (text().empty())
        return formula_status_definition::empty;
    // The text is not empty at this point, so an empty parse result means that the grammar could
    // not read it.
    if (rpn().empty())
        return formula_status_definition::invalid;
    auto const packed = codes(v, strict);
    if (!packed)
        return formula_status_definition::invalid;
    // The limit counts bytes, not tokens, and each constant costs five of them. Zero bytes can
    // come from a lenient pack that skipped every token.
    std::size_t const size = packed->size();
    if (size == 0)
        return formula_status_definition::empty;
    return size > MAX_SIZE ? formula_status_definition::toolong : formula_status_definition::ok;
}

void calc_formula::unpack(std::uint8_t const* data, std::size_t size, version const& v)
{
    auto const& table = table_of(tokens_.empty() ? family_operands(v) : tokens_);
    std::wstring rpn;
    // Bytes without a name in the table are dropped silently, so a record with unknown codes still
    // gives a text, made of the tokens that were recognised.
    for (std::size_t i = 0; i < size; ++i) {
        std::wstring token;
        if (data[i] == CONSTANT) {
            // A constant cut off by the end of the record is no token.
            if (size - i < 5)
                break;
            std::uint32_t bits = 0;
            for (int k = 0; k < 4; ++k)
                bits |= std::uint32_t(data[i + 1 + k]) << (8 * k);
            // Skips the four value bytes; the loop's own increment moves past the marker.
            i += 4;
            // The longest float in this format has a sign, 39 digits, a point and six decimals, 47
            // characters in all, so the buffer suffices and the conversion's error code needs no
            // test.
            char buf[64];
            auto const r =
                std::to_chars(buf, buf + sizeof buf, double(std::bit_cast<float>(bits)), std::chars_format::fixed, 6);
            token.assign(buf, r.ptr);
        } else {
            token = name_in(table, data[i]);
        }
        if (!token.empty())
            rpn += token + L' ';
    }
    // Constants are printed with a dot, and the reverse grammar is handed commas: 2.5 reaches it
    // as 2,500000.
    std::replace(rpn.begin(), rpn.end(), L'.', L',');
    std::wstring text = rpn_formula_grammar::parse(rpn, letters_of(tokens_));
    replace_dots(text);
    set_text(text);
}

std::vector<std::pair<unsigned, unsigned>> formula_input_ranges(unit::validator const& v)
{
    device_model const& dev = model_of(v);
    modif const& m = dev.mod();
    std::vector<std::pair<unsigned, unsigned>> out;
    unsigned const slot1 = m.int_inps(0);
    switch (slot1) {
    case 0: break;
    case 1: out.emplace_back(1, 12); break;
    case 6:
    case 7:
    case 27:
    case 28:
    case 39:
    case 40:
    case 41: out.emplace_back(1, 8); break;
    case 8:
    case 42:
    case 43: out.emplace_back(1, 7); break;
    case 20: out.emplace_back(1, 5); break;
    // The remaining boards start at I2, or at I3 when their second input is switched to analog
    // output. With code 18 and that switch on, the range is 3 to 7.
    default: {
        input_module const& board = dev.inps()[0];
        auto const* second = board.size() > 1 ? dynamic_cast<analog_input const*>(&board[1]) : nullptr;
        unsigned const first = second && second->is_analog_out() ? 3 : 2;
        unsigned const last = slot1 == 30 ? 5 : (slot1 == 18 || slot1 == 46 || slot1 == 47) ? 7 : 8;
        out.emplace_back(first, last);
    }
    }
    if (m.int_inps(1) == 1)
        out.emplace_back(13, 24);
    switch (m.ext_inp()) {
    case 0: break;
    case 1: out.emplace_back(13, 24); break;
    case 3:
    case 8:
    case 52:
    case 53:
    case 54: out.emplace_back(13, 19); break;
    case 4: out.emplace_back(13, 17); break;
    case 42: out.emplace_back(13, 13); break;
    case 44: out.emplace_back(13, 16); break;
    default: out.emplace_back(13, 20);
    }
    // The four contact inputs that follow the external module's eight.
    if (dev.inps()[1].can_fixed())
        out.emplace_back(21, 24);
    return out;
}

// Works on its own copy of the text: each pass finds a reference, checks it and erases it, until
// none is left. The pattern must keep the digits in its third group.
void check_formula_refs(std::wstring text, std::wstring const& pattern, unsigned kind, calc_input const& owner,
                        unit::validator& v)
{
    // Turns a one-based number into a zero-based channel index, by kind: I1 is 0, W1 is 30, P1 is
    // 24 and K1 is 49.
    static constexpr int offsets[] = {-1, 29, 23, 48};
    std::vector<std::pair<unsigned, unsigned>> ranges;
    if (kind == 0)
        ranges = formula_input_ranges(v);
    while (auto r = last_ref(text, pattern)) {
        if (r->end == r->begin)
            break;
        int const m = ref_number(r->groups.size() > 3 ? r->groups[3] : std::wstring());
        // 48 is the largest offset, so a number that would overflow the sum becomes -1 instead.
        channel const c(m > 0x7FFFFFFF - 48 ? -1 : m + offsets[kind]);
        bool const ok = c.check(owner, v, 7, L"Формула: ", unit::validator::record::warning, 0);
        // Looks for the input on the boards once the channel check has passed, so one bad
        // reference is not reported twice.
        if (kind == 0 && ok) {
            bool const present = std::any_of(ranges.begin(), ranges.end(), [m](auto const& range) {
                return unsigned(m) >= range.first && unsigned(m) <= range.second;
            });
            owner.check(v, present, boost::wformat(L"Формула: %s не существует") % c.global_name(), 7);
        }
        text.erase(r->begin, r->end - r->begin);
    }
}

void calc_formula::check_constants(calc_input const& owner, unit::validator& v) const
{
    // A run of digits that does not convert, for example because it exceeds the float range, is
    // reported by its text, as there is no value to check.
    for (std::wstring const& run : formula_numbers(normalize_formula_text(text()))) {
        float value = 0;
        if (to_float(run, value))
            check_digits(value, owner, v, L"Значение константы", 7, unit::validator::record::warning, run);
        else
            owner.check(v, false, boost::wformat(L"Некорректное значение константы %s") % run, 7);
    }
}

// For formulas with their own operand list: channel positions come from the profile's numbering
// instead of fixed offsets, and letters absent from the list are skipped.
void calc_formula::validate_own_refs(calc_input const& owner, unit::validator& v) const
{
    numbering const& num = model_of(v).profile().channels;
    for (wchar_t const letter : std::wstring_view(L"WIPK")) {
        auto const op = std::find_if(tokens_.begin(), tokens_.end(),
                                     [letter](formula_operand const& o) { return o.letter == letter; });
        if (op == tokens_.end())
            continue;
        std::wstring const pattern =
            std::wstring(L".*((") + letter + L"|" + wchar_t(std::towlower(letter)) + L")\\s*([0-9]+)).*";
        std::wstring rest = text();
        while (auto r = last_ref(rest, pattern)) {
            if (r->end == r->begin)
                break;
            int const n = ref_number(r->groups.size() > 3 ? r->groups[3] : std::wstring());
            // Number 1 lands on the first channel of its kind. The sum is done in 64 bits so that
            // a huge number can be recognised and replaced by -1 rather than wrap.
            long long const c = (long long)n + num.start(op->kind) - 1;
            channel(c > 0x7FFFFFFF ? -1 : int(c), num)
                .check(owner, v, 7, L"Формула: ", unit::validator::record::warning, 0);
            rest.erase(r->begin, r->end - r->begin);
        }
    }
}

void calc_formula::validate(calc_input const& owner, unit::validator& v) const
{
    if (!tokens_.empty()) {
        formula_status const s = status(second_tokens);
        // Anything but ok stops here, an empty formula included, so the later checks run on text
        // that parses and packs.
        if (!owner.check(v, s == formula_status_definition::ok, s.title(), 7))
            return;
        check_constants(owner, v);
        validate_own_refs(owner, v);
        return;
    }
    version const ver = token_generation(model_of(v).profile(), model_of(v).mod().ver());
    bool const strict = model_of(v).profile().refuses_missing_tokens;
    formula_status const s = status(ver, strict);
    // The one token an older table lacks is named when it is what makes the formula invalid.
    bool const lacks_z = last_ref(text(), L".*((Z|z)\\s*([0-9]+)).*") && ver < second_tokens;
    // In a strict profile a Z operand on older firmware makes packing fail, so the general title
    // is replaced by the actual cause.
    bool const refused = strict && lacks_z && s == formula_status_definition::invalid;
    if (!owner.check(v, s == formula_status_definition::ok, refused ? L"В этой версии нет Z1-Z4" : s.title(), 7))
        return;
    check_constants(owner, v);
    // Letters listed by the profile are checked against plain number limits, both ends included,
    // with no channel lookup.
    for (operand_range const& r : model_of(v).profile().calc_operands) {
        wchar_t const up = r.letter, low = wchar_t(std::towlower(r.letter));
        std::wstring const pattern = std::wstring(L".*((") + up + L"|" + low + L")\\s*([0-9]+)).*";
        std::wstring rest = text();
        while (auto ref = last_ref(rest, pattern)) {
            if (ref->end == ref->begin)
                break;
            int const n = ref_number(ref->groups.size() > 3 ? ref->groups[3] : std::wstring());
            owner.check(v, n >= int(r.first) && n <= int(r.last),
                        boost::wformat(L"Формула: %c%d не существует") % up % n, 7);
            rest.erase(ref->begin, ref->end - ref->begin);
        }
    }
    check_formula_refs(text(), L".*((W|w)\\s*([0-9]+)).*", 1, owner, v);
    check_formula_refs(text(), L".*((I|i)\\s*([0-9]+)).*", 0, owner, v);
    check_formula_refs(text(), L".*((P|p)\\s*([0-9]+)).*", 2, owner, v);
    check_formula_refs(text(), L".*((K|k)\\s*([0-9]+)).*", 3, owner, v);
    // Reached with a Z operand on older firmware when the profile is lenient: packing skipped the
    // token and the status came out ok, so this check is what reports it.
    owner.check(v, !lacks_z, L"В этой версии нет Z1-Z4", 7);
}

} // namespace kit::family42
