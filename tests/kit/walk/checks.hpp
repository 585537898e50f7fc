#pragma once
// The checks of the page walk, each named once: the walk's findings and the tables of the
// failures it knows of name them alike.

#include <string>

namespace page_walk {

enum class check {
    // A new document read from the controller is the document.
    read_back,
    // A use counts as an edit at once, and the document saved after it differs.
    change,
    // The control shows what was typed or chosen.
    shown,
    // The configuration written to a controller verifies there.
    verify,
    // A refusal leads to the control refused.
    refusal,
    // The configuration fails against the controller holding the one before.
    old_verifies,
    // A field emptied and left takes back its value, or is refused.
    emptied,
    // A control greyed out changes nothing written.
    greyed,
    // The document saved reopens with each use in its control.
    reopen,
    // Coming back to a tab left on a refusal, the fields still show what was typed.
    typed_kept,
    // An item copied onto another of its list verifies where it lands.
    paste,
    // After each step the document writes the image it writes saved and reopened.
    written_reopened,
};

// The check's name in the walk's messages.
inline const char* name_of(check c)
{
    switch (c) {
    case check::read_back: return "read back";
    case check::change: return "change";
    case check::shown: return "shown";
    case check::verify: return "verify";
    case check::refusal: return "refusal";
    case check::old_verifies: return "old verifies";
    case check::emptied: return "emptied";
    case check::greyed: return "greyed";
    case check::reopen: return "reopen";
    case check::typed_kept: return "typed kept";
    case check::paste: return "paste";
    case check::written_reopened: return "written reopened";
    }
    return "?";
}

// What the walk found: the control ("*": the page), the check that failed and how.
struct finding {
    std::string control;
    page_walk::check check;
    std::string detail;
};

} // namespace page_walk
