/*
 * Converts a calculated input's formula between text and controller codes, and validates it
 * against the device. The firmware version selects a generation, and the generation selects the
 * token table for both packing and unpacking. References are found by regular expressions, from
 * the end of the text backwards, and erased as they are found. Validation first requires an ok
 * status, so the later passes over constants, references and table arguments see only text that
 * parses.
 */
#include "family53/calc_formula.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <boost/format.hpp>

#include "family53/calc_inputs.hpp"
#include "family53/channel.hpp"
#include "family53/family_device.hpp"
#include "family53/input_modules.hpp"
#include "family53/output_modules.hpp"
#include "model/checks.hpp"
#include "formula/formula_refs.hpp"
#include "formula/text_fold.hpp"

namespace kit::family53 {

namespace {

using record = unit::validator::record;

constexpr int FORMULA_FIELD = calc_formula::CAUSE;

// The letters after which the controller form keeps a module's point.
constexpr wchar_t DOTTED[] = L"IW";

// In these patterns group 1 is the whole reference, group 2 its letter, group 3 the first number
// and group 4, for W and I, the second. The greedy leading .* makes a match land on the last
// reference in the text.
const std::wstring w_rx = L".*((W|w)\\s*([0-9]+)\\s*\\.\\s*([0-9]+)).*";
const std::wstring i_rx = L".*((I|i)\\s*([0-9]+)\\s*\\.\\s*([0-9]+)).*";
const std::wstring k_rx = L".*((K|k)\\s*([0-9]+)).*";
const std::wstring b_rx = L".*((B|b)\\s*([0-9]+)).*";

std::wstring tbl_rx()
{
    // The P pattern is embedded after four groups of this one, so its number moves from group 3 to
    // group 7. Group 1 covers the text from "tbl" through the semicolon.
    return (boost::wformat(L".*((T|t)(B|b)(L|l)\\s*\\(%s;).*") % calc_formula::p_rx()).str();
}

// The index a reference number names (number − 1).
unsigned ref_index(const std::wstring& digits)
{
    return static_cast<unsigned>(ref_number(digits)) - 1;
}

bool to_float(const std::wstring& run, float& value)
{
    const std::string narrow(run.begin(), run.end()); // digits and points only
    const char* last = narrow.data() + narrow.size();
    auto [end, error] = std::from_chars(narrow.data(), last, value);
    // The whole run must be consumed: "1.2.3" stops at the second point and fails. A value too
    // large for a float fails too.
    return error == std::errc() && end == last && std::isfinite(value);
}

// Every reference the pattern finds, from the last in the text to the first.
std::vector<found_ref> refs_of(std::wstring text, const std::wstring& pattern)
{
    std::vector<found_ref> refs;
    while (auto r = last_ref(text, pattern)) {
        // An empty match would erase nothing and be found again forever.
        if (r->end == r->begin)
            break;
        text.erase(r->begin, r->end - r->begin);
        refs.push_back(std::move(*r));
    }
    return refs;
}

// The place of output reference W m.n among the 135 output channels.
int output_position(int m, int n)
{
    // The first module takes 5 places, modules 2 to 4 take 10 each from place 5, and later ones 20
    // each from place 35. W3.04 is 5 + 10 * 1 + 3 = 18.
    if (m <= 1)
        return n - 1;
    if (m <= 4)
        return 5 + 10 * (m - 2) + (n - 1);
    return 35 + 20 * (m - 5) + (n - 1);
}

void check_ref(const channel& c, const calc_input& owner, unit::validator& v)
{
    c.check(owner, v, FORMULA_FIELD, L"Формула: ", record::warning, 0);
}

// Input n of the module shown as m exists in the device.
bool names_input(const family_device& dev, int m, int n)
{
    const int wide = static_cast<int>(channel::codes().wide_input_modules);
    // Shown numbers 1 to wide are the wide modules and 11 onwards the rest; numbers between give
    // -1. With two wide modules, 1 is slot 0, 11 is slot 2 and 5 names nothing.
    const int slot = m >= 1 && m <= wide ? m - 1 : m >= 11 ? m - 11 + wide : -1;
    if (slot < 0 || slot >= static_cast<int>(dev.inps().size()))
        return false;
    return n >= 1 && n <= static_cast<int>(dev.inps()[static_cast<unsigned>(slot)].size());
}

void check_input_ref(const found_ref& r, const calc_input& owner, unit::validator& v)
{
    const int m = ref_number(r.groups[3]), n = ref_number(r.groups[4]);
    if (module_profile().shown_input_refs && !names_input(family_of(v.dev()), m, n)) {
        v.check(false, boost::wformat(L"Формула: Вход %02d.%02d не существует") % m % n, &owner, FORMULA_FIELD,
                record::error);
        return;
    }
    check_ref(channel::as_disp_inp(ref_index(r.groups[3]), ref_index(r.groups[4])), owner, v);
}

void check_outputs(const std::wstring& text, const calc_input& owner, unit::validator& v)
{
    const auto& dev = family_of(v.dev());
    for (const auto& r : refs_of(text, w_rx)) {
        const int m = ref_number(r.groups[3]), n = ref_number(r.groups[4]);
        const long long position = output_position(m, n);
        if (position >= 0 && position < 135) {
            // Turns the place back into a device module d and an output s in it: 18 gives d = 1 +
            // 13 / 10 = 2 and s = 3. Comparing that output's own numbers with the reference
            // catches a number that runs past its module: W2.11 has place 15, which lands on d =
            // 2, s = 0.
            const auto p = static_cast<unsigned>(position);
            const unsigned d = p < 5 ? 0 : p < 35 ? 1 + (p - 5) / 10 : 4 + (p - 35) / 20;
            const unsigned s = p < 5 ? p : p < 35 ? (p - 5) % 10 : (p - 35) % 20;
            const auto& module = dev.outs()[d];
            if (d < 9 && module.size() > s
                && (module[s].mod_num() != static_cast<unsigned>(m - 1)
                    || module[s].num() != static_cast<unsigned>(n - 1))) {
                v.check(false, boost::wformat(L"%s не существует") % output::name(m - 1, n - 1), &owner, FORMULA_FIELD,
                        record::error);
                continue;
            }
        }
        check_ref(channel::as_out(static_cast<unsigned>(m - 1), static_cast<unsigned>(n - 1)), owner, v);
    }
}

// A lower-case "b", blanks and a digit.
bool lower_b_reference(const std::wstring& text)
{
    for (auto p = text.find(L'b'); p != std::wstring::npos; p = text.find(L'b', p + 1)) {
        // "b3" and "b 3" count, while the b of "tbl" does not, as a letter follows it.
        auto q = text.find_first_not_of(L" \t\n\r\f\v", p + 1);
        if (q != std::wstring::npos && text[q] >= L'0' && text[q] <= L'9')
            return true;
    }
    return false;
}

} // namespace

calc_generation generation_of(const firmware_version& v)
{
    auto const& gates = module_profile().calc_gates;
    calc_generation const newest_first[] = {calc_generation::a, calc_generation::b, calc_generation::c,
                                            calc_generation::d};
    // The gates run from the newest down, and the first one the version reaches decides; a new
    // version would reach the older gates as well. There must be no more than four gates, the
    // length of newest_first.
    for (std::size_t i = 0; i < gates.size(); ++i)
        if (v.is_from(gates[i]))
            return newest_first[i];
    return calc_generation::e;
}

bool unsupported_in_version(const std::wstring& text, const firmware_version& version)
{
    return unsupported_in_generation(text, generation_of(version));
}

namespace {

// A formula's text as its codes would hold it, save what lies outside their table: blanks go.
std::wstring plain_text(const std::wstring& text)
{
    std::wstring out = normalize_formula_text(text);
    out.erase(std::remove_if(out.begin(), out.end(), [](wchar_t c) { return is_space(c); }), out.end());
    return out;
}

} // namespace

// Formulas that parse compare by their codes; a text that does not parse by itself, as the codes
// would drop what lies outside their table.
bool operator==(const calc_formula& a, const calc_formula& b)
{
    if (a.text_ == b.text_)
        return true;
    if (!calc_formula_grammar::parse(a.text_) || !calc_formula_grammar::parse(b.text_))
        return plain_text(a.text_) == plain_text(b.text_);
    family_profile const& prof = module_profile();
    firmware_version const& v = prof.calc_compare;
    firmware_version const& also = prof.calc_compare_also;
    // Token tables differ by generation, so where the profile names a second version the codes
    // must agree under both.
    return a.pack(v) == b.pack(v) && (also.is_none() || a.pack(also) == b.pack(also));
}

formula_status calc_formula::status(const firmware_version& version, unsigned& memory, bool box) const
{
    // Set before any return, so the caller gets the memory figure for an invalid formula too.
    memory = formula_memory(text_, PLAIN_MAX_DEPTH);
    if (!calc_formula_grammar::parse(text_) || unsupported_in_version(text_, version)
        || (box && lower_b_reference(text_)))
        return formula_status_definition::invalid;
    const auto codes = pack(version);
    if (codes.empty())
        return formula_status_definition::empty;
    // The code count and the memory estimate are held to the same limit separately; exceeding
    // either one makes the formula too long.
    if (codes.size() > MAX_SYMBOLS_COUNT || memory > MAX_SYMBOLS_COUNT)
        return formula_status_definition::toolong;
    return formula_status_definition::ok;
}

formula_status calc_formula::status(const firmware_version& version, bool box) const
{
    unsigned memory = 0;
    return status(version, memory, box);
}

std::vector<std::uint8_t> calc_formula::pack(const firmware_version& version) const
{
    return pack_tokens(text_, calc_tokens(generation_of(version)));
}

void calc_formula::unpack(const std::uint8_t* bytes, unsigned count, const firmware_version& version)
{
    // The version must be of the same generation as the one the codes were packed for, or they are
    // looked up in another table.
    text_ = unpack_tokens(bytes, count, calc_tokens(generation_of(version)), DOTTED);
}

std::wstring calc_formula::p_rx()
{
    return L".*((P|p)\\s*([0-9]+)).*";
}

std::vector<std::wstring> formula_numbers(const std::wstring& text)
{
    std::wstring t = normalize_formula_text(text);
    // References go first, so that their digits are not taken for constants: "W1.02+3.5" leaves
    // only 3.5.
    for (const auto& rx : {w_rx, i_rx, calc_formula::p_rx(), k_rx, b_rx})
        t = erase_refs(t, rx);
    return number_runs(t);
}

void calc_formula::validate(const calc_input& owner, unit::validator& v) const
{
    const auto& dev = family_of(v.dev());
    const formula_status st = status(dev.ver(), dev.mod().box());
    if (!v.check(st == formula_status_definition::ok, st.title(), &owner, FORMULA_FIELD, record::error))
        return;

    for (const auto& run : formula_numbers(text_)) {
        float value = 0;
        // A constant that does not convert has no value to test, so its digits check is skipped.
        if (!v.check(to_float(run, value), boost::wformat(L"Некорректное значение константы %s") % run, &owner,
                     FORMULA_FIELD, record::error))
            continue;
        check_digits(value, owner, v, L"Значение константы", FORMULA_FIELD, record::warning, run);
    }

    check_outputs(text_, owner, v);
    for (const auto& r : refs_of(text_, i_rx))
        check_input_ref(r, owner, v);
    for (const auto& r : refs_of(text_, p_rx()))
        check_ref(channel::as_calc(ref_index(r.groups[3])), owner, v);

    // Table references: the first argument of "tbl" must be a table, every other calculated
    // channel must not.
    auto check_kind = [&](int n, bool table) {
        const channel c = channel::as_calc(static_cast<unsigned>(n - 1));
        c.check(owner, v, FORMULA_FIELD, L"", record::warning, 0);
        // Out-of-range numbers get the channel check above but must stop here, before n - 1 is
        // used as an index.
        if (n < 1 || n > static_cast<int>(calc_inputs::count()))
            return;
        const calc_input& target = dev.calcs()[static_cast<unsigned>(n - 1)];
        const bool is_table = target.type() == calc_type_definition::tbl;
        if (table)
            v.check(is_table, boost::wformat(L"%s должен быть табличным") % target.name(), &owner, FORMULA_FIELD,
                    record::error);
        else
            v.check(!is_table, boost::wformat(L"%s должен быть не табличным") % target.name(), &owner, FORMULA_FIELD,
                    record::error);
    };
    // Table calls are erased from a copy as they are checked, so the P references left over are
    // those that must not be tables. In "tbl(P3;P5)+P1", P3 must be a table, then P1 and P5 must
    // not be.
    std::wstring rest = text_;
    while (auto r = last_ref(rest, tbl_rx())) {
        check_kind(ref_number(r->groups[7]), true);
        rest.erase(r->begin, r->end - r->begin);
    }
    for (const auto& r : refs_of(rest, p_rx()))
        check_kind(ref_number(r.groups[3]), false);

    // K n names loop n - 1, or the internal loop 2(n - 1) where the loops pair up.
    const unsigned loops_per_k = module_profile().paired_loops ? 2 : 1;
    // K3 checks loop 2, or loop 4 where the loops are paired.
    for (const auto& r : refs_of(text_, k_rx))
        check_ref(channel::as_reg(loops_per_k * ref_index(r.groups[3])), owner, v);
    for (const auto& r : refs_of(text_, b_rx))
        check_ref(channel::as_extrn(ref_index(r.groups[3])), owner, v);

    std::size_t frq = 0;
    // Folding the case first makes "FRQ" and "frq" count alike, and two uses anywhere in the
    // formula are an error.
    const std::wstring lower = fold_lower(text_);
    for (auto p = lower.find(L"frq"); p != std::wstring::npos; p = lower.find(L"frq", p + 3))
        ++frq;
    v.check(frq < 2, L"Функция FRQ может использоваться в формуле только один раз", &owner, FORMULA_FIELD,
            record::error);
}

} // namespace kit::family53
