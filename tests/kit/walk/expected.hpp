#pragma once
// The findings a walk knows of, one kind of row for every walk, and the rule each walk's table is
// settled by: a row that applied to what was walked and found nothing is stale, and fails.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace walk_rows {

// A finding a walk knows of, with the reason it stays: where the walk found it (a page, a
// controller, a step or a unit, as the walk names it), what there (a control, the bytes that
// differ, the reference or the field; "*": anything) and the check it fails. On the types named
// (separated by blanks; none: every type the walk runs on); where `when` is given, only on the
// findings it holds for.
template <class Check, class Finding>
struct expected_failure {
    const char* where;
    const char* what;
    Check check;
    const char* reason;
    const char* types = "";
    // Of a walk that walks a list's items in parts: the finding comes on later items only, walked
    // by every item (the first items need not show it, and the later items that show the control
    // must); or on first items a page shares out past its first part (the part that walks the
    // first of them showing the control holds the row).
    bool later_items = false;
    bool past_first = false;
    bool (*when)(const Finding&) = nullptr;
};

// Whether a name of a row's path names that of a found one: the same, or a list's name standing
// for each numbered item of it ("output" for "output 3").
inline bool names_item(std::string_view name, std::string_view found)
{
    if (name == found)
        return true;
    if (found.size() <= name.size() + 1 || !found.starts_with(name) || found[name.size()] != ' ')
        return false;
    found.remove_prefix(name.size() + 1);
    return std::all_of(found.begin(), found.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether a row's part names what the walk found: "*" stands for anything, and in a path for one
// name of it, or for the rest of it at its end ("element/*", "limits/*/value"); a list's name for
// each of its items; else the same.
inline bool names(std::string const& part, std::string const& found)
{
    if (part == "*")
        return true;
    std::size_t f = 0, k = 0;
    while (f < part.size()) {
        std::size_t const fe = std::min(part.find('/', f), part.size());
        std::string const name = part.substr(f, fe - f);
        if (name == "*" && fe == part.size())
            return k < found.size();
        if (k >= found.size())
            return false;
        std::size_t const ke = std::min(found.find('/', k), found.size());
        if (name != "*" && !names_item(name, std::string_view(found).substr(k, ke - k)))
            return false;
        f = fe + 1;
        k = ke + 1;
    }
    return k > found.size();
}

// Whether the row's types name the type.
inline bool on_type(const char* types, std::string const& type)
{
    std::string const all = std::string(" ") + types + " ";
    return all == "  " || all.find(" " + type + " ") != std::string::npos;
}

// Whether the row stands for a finding of the check, found where and what.
template <class Check, class Finding>
bool covers(expected_failure<Check, Finding> const& e, Check c, std::string const& where, std::string const& what,
            Finding const& f)
{
    return c == e.check && names(e.where, where) && names(e.what, what) && (!e.when || e.when(f));
}

// The rows of a walk's table as the walk settles them: a row that applied to what was walked and
// stood for no finding is stale, and fails.
class row_use {
public:
    // With all_apply every row applies, whatever was walked.
    explicit row_use(std::size_t rows, bool all_apply = false) : applied_(rows, all_apply), used_(rows) {}

    void applied(std::size_t r) { applied_[r] = true; }
    void used(std::size_t r) { used_[r] = true; }

    // Fails each stale row, told by tell(r).
    template <class Tell>
    void settle(Tell tell) const
    {
        for (std::size_t r = 0; r < applied_.size(); ++r)
            if (applied_[r] && !used_[r])
                ADD_FAILURE() << tell(r);
    }

private:
    std::vector<bool> applied_, used_;
};

// A value a read back gives otherwise than the document holds that stays for its reason: the
// node (its names from the top, without places), the value the document holds there and the one
// read back, on the types named (class names separated by blanks). Every walk's read back passes
// over it; the page walk finds it on the page and control named (on later items only, where
// `later_items`), where a row that finds nothing fails.
struct read_otherwise {
    const char* node;
    // None: any value at the node whose read writes the same bytes.
    const char* before;
    const char* after;
    const char* reason;
    const char* types;
    const char* page;
    const char* control;
    bool later_items = false;
};

// The values read back otherwise that the controllers' records cannot tell apart.
namespace read_why {
inline constexpr const char* event_point_without_output =
    "an event point without an output writes the first output's code: the record has none for no output, "
    "validation warns «В точке %d не задан выход», and the read gives the first output";
inline constexpr const char* scale_under_discrete_texts =
    "a discrete channel's texts and alarm kind lie over bytes of the scale's upper value, which the channel does "
    "not use: the read gives the value the bytes left make, which writes the same bytes";
inline constexpr const char* discrete_cause_flag =
    "the record holds no flag for a discrete cause: the read takes it from the cause, which no longer switches on "
    "a channel";
} // namespace read_why

inline const std::vector<read_otherwise> read_otherwise_rows = {
    {"cycle/stage/point/out_num", "0", "54", read_why::event_point_without_output, "korda46t korda46vt korda_mt_t",
     "cycle", "ev_type_td"},
    {"cycle/stage/point/out_num", "0", "122", read_why::event_point_without_output, "korda77lm", "cycle", "ev_type_td"},
    // Any value: what the bytes left make hangs on the channel's texts.
    {"extern_chans/extern_chan/scale/high", nullptr, nullptr, read_why::scale_under_discrete_texts, "korda77lm", "exts",
     "mod_chan_type", true},
    {"commands/command/discr", "1", "0", read_why::discrete_cause_flag, "korda46t", "commands", "cause_type", true},
    {"commands/command/discr", "1", "0", read_why::discrete_cause_flag, "korda46vt korda_mt_t", "commands",
     "cause_type"},
};

} // namespace walk_rows
