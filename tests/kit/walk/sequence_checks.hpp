#pragma once
// What the sequence walk checks and finds, and the rows a module's walk is settled by.

#include "kit/walk/expected.hpp"
#include "kit/walk/references.hpp"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

namespace sequence_walk {

// The checks of the sequence walk, each named once: its findings name them, and the self-tests
// read them.
enum class check {
    // The pages commit after the step.
    commit,
    // A reference the step changes, but for one kept by decision, gets a record of validation.
    reference_named,
    // That record leads the window to the referring item.
    record_leads,
    // The document saved and reopened is itself.
    reopen,
    // A document validation passes, but for a step failing by decision, writes, verifies and reads
    // back equal.
    controller,
    // Each field that names another item is read by a row.
    field_read,
    // A count raised again or a setting chosen back gives back the document before, and the image
    // written before.
    set_back,
    // After each step the document writes the image it writes saved and reopened.
    written_reopened,
    // Each row of the family finds a reference in the configuration walked from, but for those
    // the module names empty by design.
    row_finds,
};

// The check's name in the walk's messages: what failing it means.
inline const char* name_of(check c)
{
    switch (c) {
    case check::commit: return "the pages refuse to be committed";
    case check::reference_named: return "validation does not name the reference changed";
    case check::record_leads: return "the record leads nowhere";
    case check::reopen: return "saved and reopened, the document is another";
    case check::controller: return "validation passes, the controller fails";
    case check::field_read: return "a field names another item and no row reads it";
    case check::set_back: return "set back, the document is not the one before";
    case check::written_reopened: return "saved and reopened, the document writes another image";
    case check::row_finds: return "a row finds no reference in the configuration walked from, so no step checks it";
    }
    return "?";
}

// What the walk found: the check that failed, the step it failed on (empty: the configuration
// walked from) and how; what it names: the referring item and the field ("outputs/output 3/fml"),
// the field no row reads, how far the controller took the configuration ("verify", "read back") or
// the element and attribute where the document set back parts; and of a reference,
// what it was before the step and is now.
struct finding {
    sequence_walk::check check;
    std::string step;
    std::string detail;
    std::string what = {};
    references::reference was = {}, now = {};
};

// A finding the module gives by decision, with the reason it stays: where is the step as the walk
// names it, what is what the finding names; `when`, where given, is asked of the finding, which
// holds the reference before the step and after it.
using expected_failure = walk_rows::expected_failure<check, finding>;

// A row of the family that finds no reference in the configuration a module is walked from, by
// design: the row as the walk names it (its unit, its field and its conditions:
// "inputs/module/input, analog_out_chan enabled=1"), and why.
struct empty_row {
    const char* row;
    const char* reason;
};

// How the references after a step are matched with those before it.
enum class match {
    // The referring items stay where they are; an item referred to that the step edits keeps its
    // number.
    in_place,
    // As in place, and the item the step pastes onto is left out: it refers as its source does.
    pasted,
    // The step moves items: a referring item is known by its saved text without the field.
    moved,
};

// The numbers of the inputs a formula's text names («Вход 3»).
inline std::set<int> inputs_named(const std::string& formula)
{
    std::set<int> out;
    const std::string term = "Вход ";
    for (auto at = formula.find(term); at != std::string::npos; at = formula.find(term, at + 1))
        if (const int n = std::atoi(formula.c_str() + at + term.size()); n > 0)
            out.insert(n);
    return out;
}

// Conditions of rows on formulas: the formula after names fewer inputs, each one the formula
// before named (the terms on inputs gone are dropped);
inline bool terms_dropped(const finding& f)
{
    const auto before = inputs_named(f.was.identity), after = inputs_named(f.now.identity);
    return after.size() < before.size() && std::includes(before.begin(), before.end(), after.begin(), after.end());
}

// the formula after names the inputs from the first on, each once (built anew over the inputs
// there are);
inline bool over_inputs_from_first(const finding& f)
{
    const auto after = inputs_named(f.now.identity);
    return !after.empty() && *after.begin() == 1 && *after.rbegin() == int(after.size());
}

// the formula after names the input of the item's own number only (an item's default formula).
inline bool own_input_only(const finding& f)
{
    return inputs_named(f.now.identity) == std::set<int>{f.now.number};
}

} // namespace sequence_walk
