#pragma once
// What the walks of a module reached, against what the module has: every unit of its field walk,
// every entry of their field lists, every control its pages show, every option of its first page's
// settings and every field that names another item. Each walk adds what it reached; the ledger
// prints it, and fails for each thing no walk reached that no row names with its reason, and for
// each row that names nothing left unreached.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace reach_ledger {

// The walks, as the ledger names them.
inline constexpr const char* by_hold = "hold walk";
inline constexpr const char* by_probe = "read-rule probe";
inline constexpr const char* by_pages = "page walk";
inline constexpr const char* by_sequence = "sequence walk";

// A thing is named by its class and where it is: "unit <name>", "field <unit>/<key>", "control
// «<tab>» <id>", "option «<tab>» <name>=<value>", "reference <path>".
class ledger {
public:
    // A thing the module has, which some walk must reach.
    void want(std::string what) { wanted_.insert(std::move(what)); }

    // What a walk reached: a thing, or a value, item or step it only prints.
    void add(std::string const& walk, std::string what) { reached_[walk].insert(std::move(what)); }

    // Why a walk passes a thing by, where the walk can tell; the first reason given stays.
    void passed(std::string const& what, std::string why) { why_.try_emplace(what, std::move(why)); }

    std::string why(std::string const& what) const
    {
        auto const w = why_.find(what);
        return w == why_.end() ? std::string() : w->second;
    }

    // A line of what a walk reached, printed as given (counts per unit).
    void note(std::string const& walk, std::string line) { notes_[walk].push_back(std::move(line)); }

    bool reached(std::string const& what) const
    {
        return std::any_of(reached_.begin(), reached_.end(), [&](auto const& w) { return w.second.contains(what); });
    }

    std::set<std::string> const& wanted() const { return wanted_; }

    std::vector<std::string> unreached() const
    {
        std::vector<std::string> out;
        for (auto const& w : wanted_)
            if (!reached(w))
                out.push_back(w);
        return out;
    }

    // Per walk: how many things of each class it reached, and its lines.
    void print(std::ostream& os) const
    {
        std::set<std::string> walks;
        for (auto const& [w, _] : reached_)
            walks.insert(w);
        for (auto const& [w, _] : notes_)
            walks.insert(w);
        for (auto const& w : walks) {
            std::map<std::string, unsigned> classes;
            if (auto const r = reached_.find(w); r != reached_.end())
                for (auto const& t : r->second)
                    ++classes[t.substr(0, t.find(' '))];
            os << w << " reached:";
            for (auto const& [c, n] : classes)
                os << " " << n << " " << c;
            os << "\n";
            if (auto const n = notes_.find(w); n != notes_.end())
                for (auto const& line : n->second)
                    os << "  " << line << "\n";
        }
    }

private:
    std::set<std::string> wanted_;
    std::map<std::string, std::set<std::string>> reached_;
    std::map<std::string, std::vector<std::string>> notes_;
    std::map<std::string, std::string> why_;
};

// A thing no walk reaches, named with the reason: the thing's name, or the start of the names of
// several ending in '*' ("field general/eu/*").
struct row {
    const char* what;
    const char* reason;
};

// Rows of one reason, each naming one thing or several.
struct rows_for {
    const char* reason;
    std::vector<const char*> what;
};

inline std::vector<row> rows_of(std::vector<rows_for> const& groups)
{
    std::vector<row> out;
    for (auto const& g : groups)
        for (const char* w : g.what)
            out.push_back({w, g.reason});
    return out;
}

// A module's rows: the lists it shares with other modules of its family, then its own.
inline std::vector<row> rows_of(std::vector<std::vector<rows_for> const*> const& shared,
                                std::vector<rows_for> const& own)
{
    std::vector<row> out;
    for (auto const* groups : shared) {
        auto const some = rows_of(*groups);
        out.insert(out.end(), some.begin(), some.end());
    }
    auto const mine = rows_of(own);
    out.insert(out.end(), mine.begin(), mine.end());
    return out;
}

inline bool names(row const& r, std::string const& what)
{
    std::string_view const w(r.what);
    if (w.ends_with('*'))
        return std::string_view(what).starts_with(w.substr(0, w.size() - 1));
    return what == w;
}

// Prints what was reached and what no walk reached; fails for each thing no row names and for
// each row that names nothing unreached.
inline void settle(ledger const& l, std::string const& module, std::vector<row> const& rows)
{
    std::cout << module << ": " << l.wanted().size() << " things the walks must reach\n";
    l.print(std::cout);
    std::vector<bool> used(rows.size());
    std::vector<std::string> excused;
    for (auto const& u : l.unreached()) {
        auto const r = std::find_if(rows.begin(), rows.end(), [&](row const& x) { return names(x, u); });
        if (r == rows.end()) {
            std::string const why = l.why(u);
            ADD_FAILURE() << module << ": no walk reaches " << u << (why.empty() ? "" : " (" + why + ")");
            continue;
        }
        used[std::size_t(r - rows.begin())] = true;
        excused.push_back(u + " (" + r->reason + ")");
    }
    if (!excused.empty()) {
        std::cout << "unreached, named by a row: " << excused.size() << "\n";
        for (auto const& e : excused)
            std::cout << "  " << e << "\n";
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!used[i])
            ADD_FAILURE() << module << ": the row «" << rows[i].what << "» (" << rows[i].reason
                          << ") names nothing no walk reaches";
}

} // namespace reach_ledger
