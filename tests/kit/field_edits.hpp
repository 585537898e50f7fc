#pragma once
// Every field a unit's field list names, edited one at a time on a module's configuration: the
// edit is a change, the document keeps it, and a value validation lets through comes back from
// the controller as it was written and verifies. A module's test gives its device, a
// configuration that uses its units, and where each kind of unit lies in the device.
#include "model/fields.hpp"
#include "model/fields/views.hpp"
#include "sim/device_fakes.hpp"

#include "common/s11n/storage.hpp"
#include "common/unit.hpp"
#include "platform/sys/utf8.hpp"

#include "kit/narrow.hpp"
#include "kit/walk/expected.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace field_edits {

namespace fields = kit::fields;
using fields::entry_kind;

// The checks of the field-edit walk, each named once: its findings and the rows of the failures it
// knows of name them alike.
enum class check {
    // The edited unit differs from the original.
    change,
    // The document saved reopens with the edit.
    document,
    // The edited configuration writes and verifies.
    verify,
    // The unit read from its record is the edited one.
    read_back,
    // The edited document does not verify against a controller holding the record before the edit.
    old_controller,
    // Each key the document keeps is walked by an entry or named by a derived row.
    saved_key,
};

// The check's name in the walk's messages.
inline char const* name_of(check c)
{
    switch (c) {
    case check::change: return "change";
    case check::document: return "document";
    case check::verify: return "verify";
    case check::read_back: return "read back";
    case check::old_controller: return "old controller";
    case check::saved_key: return "saved key";
    }
    return "?";
}

// An entry the page never sets by itself (it follows other fields or the hardware), or a key the
// unit's document keeps that no entry walks, and why. With `check` old_controller, an entry the
// page sets whose edit that check cannot see, and why; with document, an entry the load takes
// otherwise on the list's first item alone. `modules` as in a known failure; none: every module.
struct derived_field {
    char const* unit;
    char const* field;
    char const* reason;
    std::optional<field_edits::check> check = std::nullopt;
    char const* modules = nullptr;
};

// Whether a derived row's field names the key: "*" stands for one name of the path, or for the
// rest of it at its end ("element/*", "limits/*/value", "*" for every key).
using walk_rows::names;

struct finding {
    std::string unit;
    std::string field;
    field_edits::check check;
    std::string detail;
};

// A failure the test knows of and expects, until the field is mended: the unit, the field ("*":
// every field of the unit, or one name of its path, "dsc/*"), the check and the reason; `types`
// lists the modules it fails on, separated by blanks.
using expected_failure = walk_rows::expected_failure<check, finding>;

// Where one kind of unit lies in a device: the items of that kind (null where an item is of
// another kind), how to put an edited copy back, and the unit that keeps them in documents and
// exchanges them with the controller.
template <class Device, class U>
struct reach {
    std::string name;
    std::function<unsigned(Device const&)> count;
    std::function<U const*(Device const&, unsigned)> get;
    std::function<void(Device&, unsigned, U const&)> put;
    std::function<unit const&(Device const&)> keeper;
    // Runs fn on the keeper in place, for loading and reading into it.
    std::function<void(Device&, std::function<void(unit&)> const&)> with_keeper;
    std::vector<fields::entry_view<U>> views = fields::views_as<U>(U::field_views());
    // The item as a read gives it back, given the device as read, where the controller sets what
    // its record does not say or the read keeps the device's own (none: as the unit's own held()).
    std::function<U(Device const&, unsigned, U const&)> held_by;
    // The unit that validates the item where another does it (a scheme its elements, an input
    // its Modbus entry; none: the item itself).
    std::function<unit const&(Device const&, unsigned)> owner;
};

// The general settings of a device that takes them whole (set_gen) or edits them in place (gen()).
template <class Device, class G>
reach<Device, G> general_of()
{
    reach<Device, G> g;
    g.name = "general";
    g.count = [](Device const&) { return 1u; };
    g.get = [](Device const& d, unsigned) { return &d.gen(); };
    g.keeper = [](Device const& d) -> unit const& { return d.gen(); };
    if constexpr (requires(Device & d, G const& u) { d.set_gen(u); }) {
        g.put = [](Device& d, unsigned, G const& u) { d.set_gen(u); };
        g.with_keeper = [](Device& d, std::function<void(unit&)> const& fn) {
            G u = d.gen();
            fn(u);
            d.set_gen(u);
        };
    } else {
        g.put = [](Device& d, unsigned, G const& u) { d.gen() = u; };
        g.with_keeper = [](Device& d, std::function<void(unit&)> const& fn) { fn(d.gen()); };
    }
    return g;
}

// The contact inputs that current inputs carry, `per` places a board: carrier(d, i) gives the
// analog input at place i that carries one, or null.
template <class Device, class Analog, class Discrete, class Carrier>
reach<Device, Discrete> carried_inputs(unsigned per, Carrier carrier)
{
    reach<Device, Discrete> c;
    c.name = "carried contact input";
    c.count = [per](Device const& d) { return unsigned(d.inps().size()) * per; };
    c.get = [carrier](Device const& d, unsigned i) -> Discrete const* {
        auto const* a = carrier(d, i);
        return a ? a->dsc() : nullptr;
    };
    c.put = [carrier, per](Device& d, unsigned i, Discrete const& u) {
        auto a = std::make_unique<Analog>(*carrier(d, i));
        a->set_dsc(std::make_unique<Discrete>(u));
        d.inps()[i / per].set_input(i % per, std::move(a));
    };
    c.keeper = [](Device const& d) -> unit const& { return d.inps(); };
    c.with_keeper = [](Device& d, std::function<void(unit&)> const& fn) { fn(d.inps()); };
    return c;
}

// What the walk did, for the summary.
struct tally {
    unsigned entries = 0;
    unsigned values = 0;
    std::vector<std::string> unreached;
    // The entries no item of the configuration lets count.
    std::vector<std::string> no_item;
    // Values on items out of use, which verification passes over.
    unsigned passed_over = 0;
};

using test_text::narrow;

// The other values the page can give an entry holding `now`.
template <class U>
std::vector<double> other_numbers(fields::entry_view<U> const& e, double now)
{
    std::vector<double> out;
    switch (e.kind) {
    case entry_kind::flag: out.push_back(now != 0 ? 0 : 1); break;
    case entry_kind::choice:
        for (std::size_t i = 0; i < e.rows.size(); ++i)
            if (double(i) != now)
                out.push_back(double(i));
        break;
    case entry_kind::whole: {
        out.push_back(now - 1 >= e.low ? now - 1 : now + 1);
        auto also = [&](double v) {
            if (v != now && std::ranges::find(out, v) == out.end())
                out.push_back(v);
        };
        // The ends the record holds, and 0, which an emptied field reads as.
        if (e.placed && e.high <= 65535)
            also(e.high);
        if (e.placed) {
            also(e.low);
            if (e.low > 0)
                also(0);
        }
        break;
    }
    case entry_kind::real:
        out.push_back(now + 1);
        out.push_back(now + 0.25);
        break;
    default: break;
    }
    return out;
}

// The other texts the page can give a text entry: those it names where it must read (a formula),
// else digits, which every controller's character set holds.
template <class U>
std::vector<std::wstring> other_texts(fields::entry_view<U> const& e, U const& u)
{
    if (e.texts)
        return e.texts(u);
    return {e.words(u) == L"12" ? L"13" : L"12"};
}

inline bool same_number(double a, double b)
{
    return std::fabs(a - b) <= 1e-4 * std::max(1.0, std::fabs(b));
}

inline std::string shown(double v)
{
    std::ostringstream s;
    s << v;
    return s.str();
}

template <class Device, class U>
class walker {
public:
    walker(Device const& base, reach<Device, U> const& r, std::vector<derived_field> const& derived,
           std::vector<finding>& found, tally& t)
        : base_(base), r_(r), derived_(derived), found_(found), t_(t)
    {
        // The rest of the configuration in the controller, as a unit's read may consult it.
        // (Devices live on the heap: they are large for the stack of a sanitized build.)
        auto const d = std::make_unique<Device>(base_);
        ctrl_.set_dev(d.get());
        d->write(ctrl_);
        ctrl_.set_dev(nullptr);
        written_ = ctrl_.mem;
    }

    void run()
    {
        for (auto const& e : r_.views) {
            if (char const* why = derived_by(e)) {
                t_.unreached.push_back(r_.name + "/" + narrow(e.key) + ": " + why);
                continue;
            }
            if (e.kind == entry_kind::other) {
                t_.unreached.push_back(r_.name + "/" + narrow(e.key) + ": kept by hand");
                continue;
            }
            if (e.kept && !e.kept()) {
                t_.unreached.push_back(r_.name + "/" + narrow(e.key) + ": not kept by this module");
                continue;
            }
            auto const bases = bases_for(e);
            if (bases.empty()) {
                t_.unreached.push_back(r_.name + "/" + narrow(e.key) + ": no item where it counts");
                t_.no_item.push_back(narrow(e.key));
                continue;
            }
            ++t_.entries;
            for (auto const& b : bases)
                walk_entry(e, b->first, b->second);
            if (char const* why = unseen(e, check::old_controller))
                t_.unreached.push_back(r_.name + "/" + narrow(e.key) + ": not seen by verification: " + why);
        }
    }

private:
    using view = fields::entry_view<U>;

    // The reason of the derived row that names the entry, if one does (a row for every key, "*",
    // names the saved keys no entry walks).
    char const* derived_by(view const& e) const
    {
        for (auto const& d : derived_)
            if (!d.check && r_.name == d.unit && std::string_view(d.field) != "*" && names(d.field, narrow(e.key)))
                return d.reason;
        return nullptr;
    }

    // Why the check cannot see an edit of the entry, or null.
    char const* unseen(view const& e, field_edits::check c) const
    {
        for (auto const& d : derived_)
            if (d.check == c && r_.name == d.unit && narrow(e.key) == d.field)
                return d.reason;
        return nullptr;
    }

    bool counts(view const& e, U const& u) const { return !e.counts || e.counts(u); }

    // The items of the list, by index.
    std::vector<unsigned> items() const
    {
        std::vector<unsigned> out;
        for (unsigned i = 0, n = r_.count(base_); i < n; ++i)
            if (r_.get(base_, i))
                out.push_back(i);
        return out;
    }

    using based = std::unique_ptr<std::pair<Device, unsigned>>;

    // The items an entry is walked on: the first, a middle and the last of the list, each where
    // the entry counts there or is made to, else the nearest item where it counts; and items of
    // both parities, as neighbouring items may keep different records.
    std::vector<based> bases_for(view const& e) const
    {
        std::vector<based> out;
        auto const all = items();
        if (all.empty())
            return out;
        std::vector<unsigned> where;
        for (unsigned i : all)
            if (counts(e, *r_.get(base_, i)))
                where.push_back(i);
        std::set<unsigned> taken;
        // The item switched on, and, with steps, changed in one or two other fields.
        auto take = [&](unsigned at, bool steps) {
            if (taken.count(at))
                return true;
            based b = made_to_count(e, at, steps);
            if (!b)
                return false;
            taken.insert(at);
            out.push_back(std::move(b));
            return true;
        };
        auto nearest = [&](unsigned at, auto keep) -> std::optional<unsigned> {
            std::optional<unsigned> best;
            for (unsigned i : where)
                if (!taken.count(i) && keep(i)
                    && (!best || (i > at ? i - at : at - i) < (*best > at ? *best - at : at - *best)))
                    best = i;
            return best;
        };
        auto any = [](unsigned) { return true; };
        for (unsigned at : {all.front(), all[all.size() / 2], all.back()})
            if (!take(at, false)) {
                auto const n = nearest(at, any);
                if (!(n && take(*n, false)))
                    take(at, true);
            }
        if (taken.empty())
            return out;
        bool even = false, odd = false;
        for (unsigned i : taken)
            (i % 2 ? odd : even) = true;
        if (even != odd) {
            unsigned const parity = even ? 1 : 0;
            auto const other = [parity](unsigned i) { return i % 2 == parity; };
            auto const n = nearest(*taken.begin(), other);
            if (!(n && take(*n, false)))
                if (auto it = std::ranges::find_if(all, other); it != all.end())
                    take(*it, true);
        }
        return out;
    }

    // Item `at` switched on, where the entry counts in equality there, or, with steps, made to by
    // changing one or two other fields of it.
    based made_to_count(view const& e, unsigned at, bool with_steps) const
    {
        // The page edits the fields of a unit that is switched on.
        U start = *r_.get(base_, at);
        for (auto const& o : r_.views)
            if (&o != &e && o.kind == entry_kind::flag && (o.key == L"enabled" || o.key == L"is_enabled")
                && o.number(start) == 0)
                o.set_number(start, 1);
        auto try_with = [&](U const& u) -> based {
            if (!counts(e, u))
                return nullptr;
            auto d = std::make_unique<std::pair<Device, unsigned>>(base_, at);
            r_.put(d->first, at, u);
            // Not where the change makes the item another kind, nor one validation refuses.
            if (!r_.get(d->first, at))
                return nullptr;
            auto const before = errors_of(base_, at);
            for (auto const& err : errors_of(d->first, at))
                if (!before.count(err))
                    return nullptr;
            return d;
        };
        std::vector<std::pair<view const*, double>> steps;
        // Only fields the page changes on this item (a board's input keeps the board's type).
        for (auto const& o : r_.views)
            if (&o != &e && (o.kind == entry_kind::flag || o.kind == entry_kind::choice) && !derived_by(o)
                && counts(o, start))
                for (double v : other_numbers(o, o.number(start)))
                    steps.push_back({&o, v});
        if (auto d = try_with(start))
            return d;
        // As it is, where switched on validation refuses it.
        if (auto d = try_with(*r_.get(base_, at)))
            return d;
        if (!with_steps)
            return nullptr;
        for (auto const& [o, v] : steps) {
            U u = start;
            o->set_number(u, v);
            if (auto d = try_with(u))
                return d;
        }
        for (auto const& [o, v] : steps)
            for (auto const& [o2, v2] : steps) {
                if (o2 == o)
                    continue;
                U u = start;
                o->set_number(u, v);
                o2->set_number(u, v2);
                if (auto d = try_with(u))
                    return d;
            }
        return nullptr;
    }

    void fail(view const& e, field_edits::check c, std::string const& detail)
    {
        found_.push_back({r_.name, narrow(e.key), c, detail});
    }

    void walk_entry(view const& e, Device& b, unsigned i)
    {
        U const& orig = *r_.get(b, i);
        // The controller holding the configuration before the edit.
        ctrl_.mem = written_;
        ctrl_.set_dev(&b);
        try {
            r_.keeper(b).write(ctrl_);
            old_ = ctrl_.mem;
        } catch (std::exception const&) {
            old_.clear();
        }
        ctrl_.set_dev(nullptr);
        if (e.kind == entry_kind::text) {
            for (std::wstring const& v : other_texts(e, orig))
                one_value(
                    e, b, i, [&](U& u) { e.set_words(u, v); }, [&](U const& u) { return e.words(u) == v; },
                    "\"" + narrow(v) + "\"");
            return;
        }
        for (double v : other_numbers(e, e.number(orig)))
            one_value(
                e, b, i, [&](U& u) { e.set_number(u, v); }, [&](U const& u) { return same_number(e.number(u), v); },
                shown(v));
    }

    // The errors validation gives the item, by text and cause.
    std::set<std::pair<std::wstring, int>> errors_of(Device const& d, unsigned i) const
    {
        unit::validator v(d);
        if (r_.owner)
            r_.owner(d, i).validate(v);
        else if constexpr (std::is_base_of_v<unit, U>)
            r_.get(d, i)->validate(v);
        std::set<std::pair<std::wstring, int>> out;
        for (auto const& rec : v)
            if (rec.type() == unit::validator::record::error)
                out.insert({rec.descr(), rec.cause()});
        return out;
    }

    template <class Set, class Holds>
    void one_value(view const& e, Device const& b, unsigned i, Set set, Holds holds, std::string const& value)
    {
        U edited = *r_.get(b, i);
        set(edited);
        if (!holds(edited))
            return;
        auto const ed_at = std::make_unique<Device>(b);
        Device& ed = *ed_at;
        r_.put(ed, i, edited);
        // An edit that makes the item another kind (an input an output channel, say) is walked with
        // that kind, and a field gated off by its own edit is not walked there.
        U const* const now = r_.get(ed, i);
        if (!now || !counts(e, *now))
            return;
        U const& mine = *now;
        std::string const at = " (item " + std::to_string(i + 1) + ", value " + value + ")";

        // Only values validation lets through: an error the item did not have refuses the value.
        auto const before = errors_of(b, i);
        for (auto const& err : errors_of(ed, i))
            if (!before.count(err))
                return;
        ++t_.values;

        // An edit is a change.
        if (*r_.get(b, i) == mine)
            fail(e, check::change, "the edited unit equals the original" + at);

        // The document keeps it.
        {
            s11n::storage node(nullptr, L"unit");
            r_.keeper(ed).save(node);
            auto const back = std::make_unique<Device>(b);
            try {
                r_.with_keeper(*back, [&](unit& k) { k.load(node); });
                U const* got = r_.get(*back, i);
                if ((!got || !holds(*got) || !(*got == mine)) && !(i == 0 && unseen(e, check::document)))
                    fail(e, check::document, "the reopened document does not hold the edit" + at);
            } catch (std::exception const& x) {
                fail(e, check::document, std::string("the document does not reopen: ") + x.what() + at);
            }
        }

        // The controller gives the value back as it was written.
        ctrl_.mem = old_.empty() ? written_ : old_;
        ctrl_.log.clear();
        ctrl_.set_dev(&ed);
        try {
            r_.keeper(ed).write(ctrl_);
        } catch (std::exception const& x) {
            fail(e, check::verify, std::string("the write failed: ") + x.what() + at);
            return;
        }
        bool const record_holds = !old_.empty() && ctrl_.mem != old_;
        try {
            r_.keeper(ed).verify(ctrl_);
        } catch (std::exception const& x) {
            fail(e, check::verify, x.what() + at);
        }
        // Read over the original where the list places the field in the record, else over the edit,
        // as what the record does not hold stays as the document has it.
        auto const rd_at = std::make_unique<Device>(e.placed ? b : ed);
        Device& rd = *rd_at;
        ctrl_.set_dev(&rd);
        r_.with_keeper(rd, [&](unit& k) { k.read(ctrl_); });
        ctrl_.set_dev(nullptr);
        U const want = r_.held_by ? r_.held_by(rd, i, held(mine)) : held(mine);
        U const* got = r_.get(rd, i);
        // Compared as the record keeps it: a read may keep the document's own letters where the
        // record holds them alike.
        if (!got || !(held(*got) == want))
            fail(e, check::read_back, "the unit read from its record differs" + at);

        // Where the record holds the edit, a controller still holding the configuration before it
        // fails verification of the edited document.
        // Verification passes over an item out of use before and after the edit.
        bool passed_over = false;
        if constexpr (requires { mine.is_enabled(); })
            passed_over = !mine.is_enabled() && !r_.get(b, i)->is_enabled();
        if (passed_over && record_holds)
            ++t_.passed_over;
        if (record_holds && !passed_over && !unseen(e, check::old_controller)) {
            ctrl_.mem = old_;
            ctrl_.set_dev(&ed);
            bool seen = false;
            try {
                r_.keeper(ed).verify(ctrl_);
            } catch (std::exception const&) {
                seen = true;
            }
            ctrl_.set_dev(nullptr);
            if (!seen)
                fail(e, check::old_controller, "the edited document verifies against the record before the edit" + at);
        }
    }

    // The unit as its record gives it back, where the unit says.
    static U held(U const& u)
    {
        if constexpr (requires { u.held(); })
            return u.held();
        else
            return u;
    }

    Device const& base_;
    reach<Device, U> const& r_;
    std::vector<derived_field> const& derived_;
    std::vector<finding>& found_;
    tally& t_;
    sim::memory_controller ctrl_{base_.raw_mod()};
    std::vector<unsigned char> written_;
    std::vector<unsigned char> old_;
};

} // namespace field_edits

#include "kit/field_keys.hpp"

namespace field_edits {

// Walks every reach over the configuration and sets the findings against the known failures of
// this module: each finding must be known, and each known failure must still be found.
class run {
public:
    run(std::string module, std::vector<expected_failure> const& known, std::vector<derived_field> const& derived)
        : module_(std::move(module))
    {
        for (auto const& k : known)
            if (mine(k.types) && std::none_of(known_.begin(), known_.end(), [&](expected_failure const& e) {
                    return std::string_view(e.where) == k.where && std::string_view(e.what) == k.what
                           && e.check == k.check;
                }))
                known_.push_back(k);
        for (auto const& d : derived)
            if (!d.modules || mine(d.modules))
                derived_.push_back(d);
    }

    // Whether a list of modules and groups names this module.
    bool mine(char const* modules) const
    {
        std::istringstream mods(modules);
        for (std::string m; mods >> m;)
            if (m == module_ || in_group(m))
                return true;
        return false;
    }

    // A group of modules: M46 for the КОРДА-46 family's, K53 for the КОРДА-53 family's, K42 for the
    // КОРДА-42 family's.
    bool in_group(std::string const& g) const
    {
        static std::map<std::string, std::set<std::string>> const groups = {
            {"M46", {"korda46t", "korda46vt", "korda46lt", "korda_mt_t", "korda_mt_lt"}},
            {"K53",
             {"korda53_2l", "korda53_2ln", "korda53_2lt", "korda53_2tt", "korda53l", "korda53l2", "korda53lt",
              "korda53lt2", "korda53tt", "korda53tt2"}},
            {"K42", {"korda42ntm", "korda42t", "korda42tt", "korda42vt", "korda42vtm"}},
        };
        auto const it = groups.find(g);
        return it != groups.end() && it->second.count(module_);
    }

    template <class Device, class U>
    void walk(Device const& base, reach<Device, U> const& r)
    {
        tally t;
        walker<Device, U>(base, r, derived_, found_, t).run();
        std::cout << module_ << " " << r.name << ": " << t.entries << " fields, " << t.values
                  << " values through the document and the controller\n";
        for (auto const& u : t.unreached)
            std::cout << "  not walked: " << u << "\n";
        if (t.passed_over)
            std::cout << "  not verified against the record before the edit: " << t.passed_over
                      << " values on items out of use\n";
        ++walks_[r.name];
        for (auto const& k : t.no_item)
            ++no_item_[{r.name, k}];
        walk_keys(module_, base, r, derived_, found_);
    }

    // A finding of a walk the module makes of its own, settled with the rest.
    void add(finding f) { found_.push_back(std::move(f)); }

    void settle() const
    {
        // Every row applies: the walks reach every field of the module.
        walk_rows::row_use rows(known_.size(), true);
        std::set<std::tuple<std::string, std::string, check>> told;
        for (auto const& f : found_) {
            auto const key = std::tuple{f.unit, f.field, f.check};
            // The row of the field itself, else one whose "*" stands for it.
            auto row = std::find_if(known_.begin(), known_.end(), [&](expected_failure const& k) {
                return f.unit == k.where && f.field == k.what && f.check == k.check;
            });
            if (row == known_.end())
                row = std::find_if(known_.begin(), known_.end(), [&](expected_failure const& k) {
                    return walk_rows::covers(k, f.check, f.unit, f.field, f);
                });
            if (row != known_.end())
                rows.used(std::size_t(row - known_.begin()));
            else if (told.insert(key).second) {
                // The row to add, with the check as the enumeration spells it.
                std::string spelled = name_of(f.check);
                std::replace(spelled.begin(), spelled.end(), ' ', '_');
                ADD_FAILURE() << module_ << ": " << f.unit << "/" << f.field << " [" << name_of(f.check)
                              << "]: " << f.detail << "\n  unknown: {\"" << f.unit << "\", \"" << f.field
                              << "\", check::" << spelled << ", \"\", \"" << module_ << "\"},";
            }
        }
        rows.settle([&](std::size_t r) {
            expected_failure const& k = known_[r];
            return module_ + ": " + k.where + "/" + k.what + " [" + name_of(k.check)
                   + "] no longer fails: take it out of the known failures";
        });
        // Every kind of item the module has is walked in some configuration, or a derived row says
        // why the module holds none.
        for (auto const& [key, n] : no_item_)
            if (n == walks_.at(key.first))
                ADD_FAILURE() << module_ << ": " << key.first << "/" << key.second
                              << " counts on no item of any walked configuration: give one an item where it "
                                 "counts, or a derived row why the module cannot hold one";
    }

private:
    std::string module_;
    std::vector<derived_field> derived_;
    std::vector<expected_failure> known_;
    std::vector<finding> found_;
    // Walks of each unit, and of them those where an entry counted on no item.
    std::map<std::string, unsigned> walks_;
    std::map<std::pair<std::string, std::string>, unsigned> no_item_;
};

} // namespace field_edits
