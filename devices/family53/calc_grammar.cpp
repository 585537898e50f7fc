/*
 * Builds the formula language and the token tables from the module profile, and tells which words
 * a firmware generation lacks. Parsing and tokens are separate: the recognizer accepts a text by
 * the profile's language alone, so a text can parse and still hold a word its generation has no
 * token for, which is what unsupported_in_generation() finds. A function added to one side
 * therefore has to be matched in the other two. Languages and tables are made through caches keyed
 * by the profile.
 */
#include "family53/calc_grammar.hpp"
#include "family53/profile_cache.hpp"

#include <algorithm>
#include <array>

namespace kit::family53 {

namespace {

plain_language make_language()
{
    using arg = plain_argument;
    using k = plain_argument::kind;
    const arg any{k::expression, {}};
    const family_profile& prof = module_profile();
    // The reduced language replaces everything below, so none of the later additions, such as CYR
    // or REG, reach it.
    if (prof.reduced_calc_grammar)
        return reduced_calc_language(prof);
    const code_map& codes = prof.codes;
    // External channels are "b" words where the layout has them.
    const bool externs = prof.ext_chans != 0;
    plain_language l;
    l.references = {
        {L'i', 1, prof.disp_input_modules, true, 1, codes.wide_module_inputs},
        {L'w', 1, prof.output_modules, true, 1, codes.max_module_outputs(prof.output_modules)},
        {L'p', 1, prof.calcs},
    };
    if (externs)
        l.references.push_back({L'b', 1, prof.ext_chans});
    // Regulators by their loops, or by pairs of loops.
    if (prof.calc_loop_words) {
        // With paired loops one "k" stands for two regulators: eight regulators give k1 to k4.
        l.references.push_back({L'k', 1, prof.paired_loops ? prof.regulators / 2 : prof.regulators});
        l.references.push_back({L'z', 1, 8});
    }
    l.before_calls = {{L"lim", {{k::reference, externs ? L"ipb" : L"ip"}, {k::count, {}, 1, 31}}}};
    l.names1 = {L"sin", L"cos", L"log", L"sgn", L"ln", L"sqr", L"exp", L"abs", L"trc", L"int"};
    l.names2 = {L"min", L"max", L"pwr", L"frn", L"eq", L"neq", L"gte", L"lte", L"gt", L"lt", L"frq"};
    l.calls = {
        {L"if", {any, any, any}},
        {L"ovr", {{k::reference, L"i"}, {k::count, {}, 1, 6000}}},
        {L"tbl", {{k::reference, L"p"}, any}},
        {L"rpl", {{k::reference, externs ? L"ipbz" : L"ipz"}, any}},
        {L"tim", {{k::count, {}, 0, 3}}},
    };
    // Position 3 puts CYR after IF, OVR and TBL and before RPL; a change to the first three
    // entries moves it.
    if (prof.calc_cyr)
        l.calls.insert(l.calls.begin() + 3, {L"cyr", {{k::count, {}, 0, 12}}});
    if (prof.calc_loop_words)
        l.calls.push_back({L"reg", {{k::count, {}, 1, 8}}});
    return l;
}

// Appends seven signs and ten digits to the functions, then the tail. After the 28 entries of
// functions_a "(" falls on index 28, "0" on 35 and the first operand on 45, so the place of an
// entry depends on the length of the head.
token_table with_digits(token_table head, const token_table& tail)
{
    for (const wchar_t* t : {L"(", L")", L"+", L"-", L"*", L"/", L","})
        head.emplace_back(t);
    for (wchar_t d = L'0'; d <= L'9'; ++d)
        head.emplace_back(1, d);
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

const token_table functions_a = {L"SIN", L"OVR", L"FRN", L"ABS", L"SQR", L"LN",  L"LIM", L"EXP", L"TRC", L"INT",
                                 L"MAX", L"MIN", L"PWR", L"TBL", L"COS", L"FRQ", L"IF",  L"CYR", L"RPL", L"SGN",
                                 L"EQ",  L"NEQ", L"GTE", L"LTE", L"GT",  L"LT",  L"TIM", L"REG"};

// Without external channels on some layouts the tables hold no "B", without regulators no "K" and "Z".
token_table without_ext(token_table t)
{
    // Erasing closes the gap: in the table of generation a "W" moves from index 48 to 47 once "B"
    // is gone, and what follows it moves too.
    auto drop = [&t](wchar_t const* token) { t.erase(std::remove(t.begin(), t.end(), std::wstring(token)), t.end()); };
    if (!module_profile().calc_ext_token)
        drop(L"B");
    if (!module_profile().calc_loop_words) {
        drop(L"K");
        drop(L"Z");
    }
    return t;
}

// Generations b and e are made from a and d by replacing one entry in place, which leaves the
// other indexes as they were. Generations c and d take the first 14 functions, SIN to TBL, and d
// also lacks "Z".
token_table make_tokens(calc_generation g)
{
    switch (g) {
    case calc_generation::a: return with_digits(functions_a, {L"I", L"P", L"B", L"W", L"K", L"Z", L"."});
    case calc_generation::b: {
        token_table t = make_tokens(calc_generation::a);
        // Index 16 is IF in functions_a, so this generation has LOG in its place.
        t[16] = L"LOG";
        return t;
    }
    case calc_generation::c:
        return with_digits(token_table(functions_a.begin(), functions_a.begin() + 14),
                           {L"I", L"P", L"B", L"W", L"K", L"Z", L"."});
    case calc_generation::d:
        return with_digits(token_table(functions_a.begin(), functions_a.begin() + 14),
                           {L"I", L"P", L"B", L"W", L"K", L"."});
    case calc_generation::e: {
        token_table t = make_tokens(calc_generation::d);
        // Index 1 is OVR, so COS takes its place here; COS itself lies past the 14 functions kept.
        t[1] = L"COS";
        return t;
    }
    }
    return {};
}

const std::vector<std::wstring> before_1_6 = {L"LTE", L"LT",  L"GTE", L"GT",  L"EQ",  L"NEQ", L"CYR",
                                              L"RPL", L"TIM", L"REG", L"FRQ", L"LOG", L"SGN"};

} // namespace

plain_language reduced_calc_language(const family_profile& prof)
{
    using k = plain_argument::kind;
    const plain_argument any{k::expression, {}};
    const code_map& codes = prof.codes;
    plain_language l;
    l.references = {
        {L'i', 1, prof.disp_input_modules, true, 1, codes.wide_module_inputs},
        {L'w', 1, prof.output_modules, true, 1, codes.max_module_outputs(prof.output_modules)},
        {L'p', 1, prof.calcs},
        {L'b', 1, prof.ext_chans},
    };
    // Regulators by pairs of loops, where the formulas know them.
    if (prof.calc_loop_words)
        l.references.push_back({L'k', 1, prof.paired_loops ? prof.regulators / 2 : prof.regulators});
    l.before_calls = {{L"lim", {{k::reference, L"ipb"}, {k::count, {}, 1, 31}}}};
    l.names1 = {L"int", L"trc", L"abs", L"exp", L"sqr", L"ln", L"cos", L"sin"};
    l.names2 = {L"frn", L"pwr", L"max", L"min"};
    l.calls = {{L"tbl", {{k::reference, L"p"}, any}}};
    return l;
}

bool calc_formula_grammar::parse(const std::wstring& text)
{
    return plain_parse(text, language());
}

const plain_language& calc_formula_grammar::language()
{
    static per_profile<plain_language> made;
    return made.get(module_profile(), make_language);
}

const token_table& calc_tokens(calc_generation generation)
{
    using tables_t = std::array<token_table, 5>;
    static per_profile<tables_t> made;
    // The tables stand in the order of the enumerators, because the generation is cast to the
    // index below.
    tables_t const& tables = made.get(module_profile(), [] {
        return tables_t{without_ext(make_tokens(calc_generation::a)), without_ext(make_tokens(calc_generation::b)),
                        without_ext(make_tokens(calc_generation::c)), without_ext(make_tokens(calc_generation::d)),
                        without_ext(make_tokens(calc_generation::e))};
    });
    return tables[static_cast<std::size_t>(generation)];
}

// Follows the differences between the token tables. Generation a lacks only LOG, b lacks IF, and
// the three older ones also lack the whole before_1_6 list. Then d and e lose "Z", e loses OVR,
// and c and d lose COS.
bool unsupported_in_generation(const std::wstring& text, calc_generation g)
{
    using G = calc_generation;
    // Some layouts take OVR only in the two middle generations.
    const bool late_ovr = module_profile().ovr_middle_only && (g == G::a || g == G::b);
    if (g == G::a)
        return contains_any(text, {L"LOG"}) || (late_ovr && contains_any(text, {L"OVR"}));
    if (contains_any(text, {L"IF"}))
        return true;
    if (g == G::b)
        return late_ovr && contains_any(text, {L"OVR"});
    if (contains_any(text, before_1_6))
        return true;
    if (g != G::c && contains_any(text, {L"Z"}))
        return true;
    if (g == G::e)
        return contains_any(text, {L"OVR"});
    return contains_any(text, {L"COS"});
}

} // namespace kit::family53
