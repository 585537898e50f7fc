#pragma once
// A configuration shaped to what each unit's record holds: every field a unit's field list names
// set on every item of the unit, a whole number at its record's lowest, a middle or its highest
// value, a choice at a code of its table, a flag on or off, a real number at a step finer than a
// page shows; the items of a list take the values in turn, so that each item holds another. Over
// three runs of a walk every item takes each of the three whole values and both flag states, and
// the first items of a list together take the first codes of each table. A value validation
// refuses on its item, one its unit cannot pack, and one the read of its record names as taken
// otherwise are left as they were; those validation refuses are told, each with what validation
// says. A module's field walk says where its units lie: it is given a shaper in place of its run.
#include "kit/field_edits.hpp"
#include "kit/field_edits_known.hpp"
#include "kit/walk/errors.hpp"
#include "platform/sys/utf8.hpp"
#include "sim/device_fakes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace held_values {

namespace fields = kit::fields;
using fields::entry_kind;

inline constexpr unsigned slots = 3;

// One of the runs of a walk. In run r, item i takes a whole number at its record's lowest, middle
// or highest value by (r + i) mod 3 and a flag on by (r + i) mod 2; a choice takes code
// (r + runs·i) mod the rows of its table, so that over the runs the items of a list hold the
// codes 0 to runs·items − 1.
struct run_of {
    unsigned run = 0;
    unsigned runs = slots;
};

// The slot a run takes its values from: lowest, middle or highest.
inline std::string slot_of(run_of r)
{
    static char const* const names[slots] = {"lowest", "middle", "highest"};
    return names[r.run % slots];
}

// A value as the walk tells it: a whole number without a point.
inline std::string value_text(double v)
{
    char b[32];
    std::snprintf(b, sizeof b, "%.10g", v);
    return b;
}

inline std::string name_of(run_of r)
{
    return "values from the " + slot_of(r) + ", run " + std::to_string(r.run + 1) + " of " + std::to_string(r.runs);
}

template <class U>
bool value_for(fields::entry_view<U> const& e, U const& u, run_of r, unsigned item, double& out)
{
    double const now = e.number(u);
    unsigned const turn = r.run + item;
    switch (e.kind) {
    case entry_kind::flag: out = turn % 2 ? 0 : 1; return true;
    case entry_kind::choice:
        if (e.rows.empty())
            return false;
        out = double((r.run + r.runs * item) % e.rows.size());
        return true;
    case entry_kind::whole:
        if (!e.placed || e.high < e.low)
            return false;
        switch (turn % slots) {
        case 0: out = e.low; break;
        case 1: out = std::floor((e.low + e.high) / 2); break;
        default: out = e.high; break;
        }
        return true;
    case entry_kind::real: {
        // Binary fractions, which a record of floats holds exactly.
        static constexpr double steps[slots] = {0.0625, 100.53125, -0.0078125};
        out = now + steps[turn % slots];
        return true;
    }
    default: return false;
    }
}

// The derived rows of the module's field walk: a field the page never sets by itself (it follows
// another or the hardware) keeps its value.
inline std::vector<field_edits::derived_field> derived_of(std::string const& module)
{
    std::vector<field_edits::derived_field> out;
    field_edits::run const of(module, {}, {});
    for (auto const& d : field_edits::derived_fields)
        if (!d.check && (!d.modules || of.mine(d.modules)))
            out.push_back(d);
    return out;
}

template <class U>
bool is_derived(std::vector<field_edits::derived_field> const& rows, std::string const& unit,
                fields::entry_view<U> const& e)
{
    for (auto const& d : rows)
        if (unit == d.unit && std::string_view(d.field) != "*"
            && field_edits::names(d.field, field_edits::narrow(e.key)))
            return true;
    return false;
}

// Takes the reaches of a module's field walk and sets their fields on `dev`. A value that makes
// the item another kind, that the unit cannot pack or that its read names as taken otherwise, is
// left as it was.
template <class Device>
class shaper {
public:
    // `module`: the module's class name, which picks the derived rows of the field walk: a field
    // the page never sets by itself (it follows another or the hardware) keeps its value.
    shaper(Device& dev, run_of r, std::string const& module)
        : dev_(dev), run_(r), known_(notes_of(dev)), derived_(derived_of(module))
    {}

    // What was left as it was, and why.
    std::vector<std::string> left;

    // A value left as it was because validation refuses it on its item: the unit, the item, the
    // field, the value and the errors it brings (or takes away).
    struct refusal {
        std::string unit;
        unsigned item = 0;
        std::string field;
        double value = 0;
        std::string message;
    };
    std::vector<refusal> refused;

    // The value the run gives the entry on the item; false where it gives none.
    template <class U>
    static bool value_of(fields::entry_view<U> const& e, U const& u, run_of r, unsigned item, double& v)
    {
        if (!e.number || !e.set_number || (e.kept && !e.kept()))
            return false;
        return value_for(e, u, r, item, v);
    }

    template <class U>
    bool derived(std::string const& unit, fields::entry_view<U> const& e) const
    {
        return is_derived(derived_, unit, e);
    }

    template <class U>
    void walk(Device const&, field_edits::reach<Device, U> const& r)
    {
        auto const before = std::make_unique<Device>(dev_);
        items(r);
        if (packs())
            return;
        // A value this unit holds that the configuration cannot: the fields one at a time.
        dev_ = *before;
        for (auto const& e : r.views) {
            auto const was = std::make_unique<Device>(dev_);
            items(r, &e);
            if (!packs()) {
                dev_ = *was;
                left.push_back(r.name + "/" + field_edits::narrow(e.key));
            }
        }
    }

private:
    // Whether the configuration packs, and a read of what it packs names nothing taken otherwise.
    bool packs() const
    {
        try {
            sim::memory_controller ctl(dev_.raw_mod());
            dev_.write(ctl);
            sim::memory_controller back(ctl.mod);
            back.mem = ctl.mem;
            auto const d = std::make_unique<Device>();
            d->read(back);
            return std::all_of(back.read_notes().begin(), back.read_notes().end(),
                               [&](std::wstring const& n) { return known_.contains(n); });
        } catch (std::exception const&) {
            return false;
        }
    }

    // What a new document read from the configuration as given names: values only the
    // configuration holds, which the shaping leaves to it.
    static std::set<std::wstring> notes_of(Device const& d)
    {
        try {
            sim::memory_controller ctl(d.raw_mod());
            d.write(ctl);
            sim::memory_controller back(ctl.mod);
            back.mem = ctl.mem;
            auto const read = std::make_unique<Device>();
            read->read(back);
            return {back.read_notes().begin(), back.read_notes().end()};
        } catch (std::exception const&) {
            return {};
        }
    }

    // Every field of every item, or only `only`.
    template <class U>
    void items(field_edits::reach<Device, U> const& r, fields::entry_view<U> const* only = nullptr)
    {
        for (unsigned i = 0, n = r.count(dev_); i < n; ++i) {
            U const* now = r.get(dev_, i);
            if (!now)
                continue;
            U const before = *now;
            U all = before;
            for (auto const& e : r.views)
                if ((!only || &e == only) && !derived(r.name, e))
                    set(e, all, run_, i);
            std::string why;
            if (takes(r, i, all, before, only ? &why : nullptr))
                continue;
            if (only) {
                if (!why.empty())
                    tell(r.name, i, *only, all, why);
                continue;
            }
            for (auto const& e : r.views) {
                if (derived(r.name, e))
                    continue;
                U one = *r.get(dev_, i);
                U const was = one;
                if (set(e, one, run_, i) && !takes(r, i, one, was, &why) && !why.empty())
                    tell(r.name, i, e, one, why);
            }
        }
    }

    // Tells a value validation refuses, once for each item and field.
    template <class U>
    void tell(std::string const& name, unsigned i, fields::entry_view<U> const& e, U const& u, std::string const& why)
    {
        std::string const field = field_edits::narrow(e.key);
        for (auto const& t : refused)
            if (t.unit == name && t.item == i && t.field == field)
                return;
        refused.push_back({name, i, field, e.number(u), why});
    }

    // What validation says otherwise than before: the errors it brings, else those it takes away.
    static std::string changed(std::set<std::wstring> const& before, std::set<std::wstring> const& now)
    {
        std::string brought, gone;
        for (auto const& e : now)
            if (!before.contains(e))
                brought += (brought.empty() ? "" : "; ") + platform::sys::wide_to_utf8(e);
        for (auto const& e : before)
            if (!now.contains(e))
                gone += (gone.empty() ? "" : "; ") + platform::sys::wide_to_utf8(e);
        return brought.empty() ? "takes away: " + gone : brought;
    }

    template <class U>
    static bool set(fields::entry_view<U> const& e, U& u, run_of r, unsigned item)
    {
        double v = 0;
        if (!value_of(e, u, r, item, v))
            return false;
        e.set_number(u, v);
        return true;
    }

    // Puts the item into the device; true when it stays of its kind, its unit packs it and the
    // unit read from what it packs names nothing taken otherwise, else puts back the one before.
    // Where validation refuses it, `refusal` is given what validation says (else it is cleared).
    template <class U>
    bool takes(field_edits::reach<Device, U> const& r, unsigned i, U const& u, U const& before,
               std::string* refusal = nullptr)
    {
        if (refusal)
            refusal->clear();
        try {
            auto const errors = errors_of(r, i);
            r.put(dev_, i, u);
            std::optional<std::set<std::wstring>> now;
            if (r.get(dev_, i))
                now = errors_of(r, i);
            if (now && *now != errors && refusal)
                *refusal = changed(errors, *now);
            if (now && *now == errors) {
                sim::memory_controller ctl(dev_.raw_mod());
                ctl.set_dev(&dev_);
                r.keeper(dev_).write(ctl);
                auto const back = std::make_unique<Device>(dev_);
                ctl.set_dev(back.get());
                r.with_keeper(*back, [&](unit& k) { k.read(ctl); });
                if (ctl.read_notes().empty())
                    return true;
            }
        } catch (std::exception const&) {}
        r.put(dev_, i, before);
        return false;
    }

    // The errors validation gives the item: a value it refuses is not one a configuration holds.
    template <class U>
    std::set<std::wstring> errors_of(field_edits::reach<Device, U> const& r, unsigned i) const
    {
        unit::validator v(dev_);
        if (r.owner)
            r.owner(dev_, i).validate(v);
        else if constexpr (std::is_base_of_v<unit, U>)
            r.get(dev_, i)->validate(v);
        return validation_errors::errors_in(v);
    }

    Device& dev_;
    run_of run_;
    std::set<std::wstring> known_;
    std::vector<field_edits::derived_field> derived_;
};

} // namespace held_values
