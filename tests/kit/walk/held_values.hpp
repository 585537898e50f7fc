#pragma once
// A configuration shaped to what each unit's record holds: every field a unit's field list names
// set on every item of the unit, a whole number at its record's lowest, a middle or its highest
// value, a choice at a code of its table, a flag on or off, a real number at a step finer than a
// page shows; the items of a list take the values in turn, so that each item holds another. A
// value validation refuses on its item is left as it was. A module's field walk says where its
// units lie: it is given a shaper in place of its run.
#include "kit/field_edits.hpp"
#include "kit/field_edits_known.hpp"
#include "sim/device_fakes.hpp"

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace held_values {

namespace fields = kit::fields;
using fields::entry_kind;

// Which value of its record each field takes on the first item; the next items take the next.
enum class slot : unsigned { lowest, middle, highest };
inline constexpr unsigned slots = 3;

inline char const* name_of(slot s)
{
    return s == slot::lowest ? "lowest" : s == slot::middle ? "middle" : "highest";
}

template <class U>
bool value_for(fields::entry_view<U> const& e, U const& u, unsigned turn, double& out)
{
    double const now = e.number(u);
    switch (e.kind) {
    case entry_kind::flag: out = turn % 2 ? 0 : 1; return true;
    case entry_kind::choice:
        if (e.rows.empty())
            return false;
        out = double(turn % e.rows.size());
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

// Takes the reaches of a module's field walk and sets their fields on `dev`. A value that makes
// the item another kind, or that the unit cannot pack, is left as it was.
template <class Device>
class shaper {
public:
    // `module`: the module's class name, which picks the derived rows of the field walk: a field
    // the page never sets by itself (it follows another or the hardware) keeps its value.
    shaper(Device& dev, slot s, std::string const& module) : dev_(dev), slot_(unsigned(s))
    {
        field_edits::run const of(module, {}, {});
        for (auto const& d : field_edits::derived_fields)
            if (!d.check && (!d.modules || of.mine(d.modules)))
                derived_.push_back(d);
    }

    // What was left as it was, and why.
    std::vector<std::string> left;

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
    bool packs() const
    {
        try {
            sim::memory_controller ctl(dev_.raw_mod());
            dev_.write(ctl);
            return true;
        } catch (std::exception const&) {
            return false;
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
            unsigned const turn = slot_ + i;
            for (auto const& e : r.views)
                if ((!only || &e == only) && !derived(r.name, e))
                    set(e, all, turn);
            if (takes(r, i, all, before) || only)
                continue;
            for (auto const& e : r.views) {
                if (derived(r.name, e))
                    continue;
                U one = *r.get(dev_, i);
                U const was = one;
                if (set(e, one, turn))
                    takes(r, i, one, was);
            }
        }
    }

    template <class U>
    bool derived(std::string const& unit, fields::entry_view<U> const& e) const
    {
        for (auto const& d : derived_)
            if (unit == d.unit && std::string_view(d.field) != "*"
                && field_edits::names(d.field, field_edits::narrow(e.key)))
                return true;
        return false;
    }

    template <class U>
    static bool set(fields::entry_view<U> const& e, U& u, unsigned turn)
    {
        if (!e.number || !e.set_number || (e.kept && !e.kept()))
            return false;
        double v = 0;
        if (!value_for(e, u, turn, v))
            return false;
        e.set_number(u, v);
        return true;
    }

    // Puts the item into the device; true when it stays of its kind and its unit packs it,
    // else puts back the one before.
    template <class U>
    bool takes(field_edits::reach<Device, U> const& r, unsigned i, U const& u, U const& before)
    {
        try {
            auto const errors = errors_of(r, i);
            r.put(dev_, i, u);
            if (r.get(dev_, i) && errors_of(r, i) == errors) {
                sim::memory_controller ctl(dev_.raw_mod());
                ctl.set_dev(&dev_);
                r.keeper(dev_).write(ctl);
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
        std::set<std::wstring> out;
        for (auto const& rec : v)
            if (rec.type() == unit::validator::record::error)
                out.insert(rec.descr());
        return out;
    }

    Device& dev_;
    unsigned slot_;
    std::vector<field_edits::derived_field> derived_;
};

} // namespace held_values
