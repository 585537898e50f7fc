#pragma once
// What each walk of a module reaches, taken from the data the walk itself goes by, not by running
// it again: the hold walk's shaper and the read-rule probe over the module's field walk, the page
// walk over the controls each item of each page shows, the sequence walk over the first page's
// settings and the fields that name another item. `REACH_LEDGER_TEST` settles it against the
// module's rows.
#include "kit/field_edits.hpp"
#include "kit/page_fixture.hpp"
#include "kit/read_rule_probe.hpp"
#include "kit/walk/boxes.hpp"
#include "kit/walk/controls.hpp"
#include "kit/walk/held_values.hpp"
#include "kit/walk/kinds.hpp"
#include "kit/walk/ledger.hpp"
#include "kit/walk/reference_rows.hpp"
#include "kit/walk/references.hpp"
#include "kit/narrow.hpp"
#include "sim/device_fakes.hpp"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace reach_ledger {

namespace hl = ::htmlayout;
using test_text::narrow;

// Why a walk passes a thing by, as the ledger prints it and the modules' rows name it.
namespace why {
inline constexpr const char* no_item = "the configuration walked holds no item of the unit";
inline constexpr const char* derived = "the field follows another or the hardware: the shaper leaves it to them";
inline constexpr const char* not_kept = "the module's documents do not keep it";
inline constexpr const char* text = "no walk shapes texts yet";
inline constexpr const char* other =
    "a value of a few parts or a unit of its own (times, day sets, arrays, formulas): no walk shapes it yet";
inline constexpr const char* by_hand =
    "packed by hand or a part of a time or an address: its record's ends are unknown to the walks yet";
inline constexpr const char* no_table = "a choice whose table the list does not give";
inline constexpr const char* no_value = "the shaper gives it no value";
inline constexpr const char* untyped = "the page walk has no way to type into it";
inline constexpr const char* no_option = "a list with no option of its own to choose";
inline constexpr const char* one_option =
    "a list of more than four other options: the sequence walk and the page walk sample four spread over it";
inline constexpr const char* names_nothing =
    "no item of the configuration walked names another by it, so no step checks it";
} // namespace why

// The value a run of the hold walk gives, as the ledger prints it.
template <class U>
std::string value_name(kit::fields::entry_view<U> const& e, double v)
{
    using kit::fields::entry_kind;
    switch (e.kind) {
    case entry_kind::flag: return v != 0 ? "on" : "off";
    case entry_kind::choice: return "code " + std::to_string(long(v));
    case entry_kind::whole: return v == e.low ? "low" : v == e.high ? "high" : "middle";
    default: return "shifted";
    }
}

// The units of a module's field walk and every entry of their lists, wanted; what the hold walk's
// shaper sets over its runs on each item, and what the read-rule probe sets on the first item,
// reached. Given to the field walk in place of a shaper.
template <class Device>
class field_reach {
public:
    // `module`: the module's class name, which picks the fields the shaper leaves to others.
    field_reach(ledger& l, Device const& d, std::string const& module)
        : l_(l), d_(d), derived_(held_values::derived_of(module))
    {}

    template <class U>
    void walk(Device const&, field_edits::reach<Device, U> const& r)
    {
        l_.want("unit " + r.name);
        for (auto const& e : r.views)
            l_.want("field " + r.name + "/" + narrow(e.key));
        unsigned const n = r.count(d_);
        unsigned items = 0;
        std::set<std::string> fields, values;
        for (unsigned i = 0; i < n; ++i) {
            U const* u = r.get(d_, i);
            if (!u)
                continue;
            if (!items++)
                probed(r, *u);
            for (auto const& e : r.views) {
                if (held_values::is_derived(derived_, r.name, e))
                    continue;
                for (unsigned run = 0; run < held_values::slots; ++run) {
                    double v = 0;
                    if (!held_values::shaper<Device>::value_of(e, *u, {run, held_values::slots}, i, v))
                        continue;
                    std::string const f = "field " + r.name + "/" + narrow(e.key);
                    fields.insert(f);
                    values.insert(f + " " + value_name(e, v));
                }
            }
        }
        if (!items) {
            l_.passed("unit " + r.name, why::no_item);
            for (auto const& e : r.views)
                l_.passed("field " + r.name + "/" + narrow(e.key), why::no_item);
            return;
        }
        for (auto const& e : r.views)
            if (std::string const f = "field " + r.name + "/" + narrow(e.key); !fields.contains(f))
                l_.passed(f, why_passed(r.name, e));
        l_.add(by_hold, "unit " + r.name);
        for (auto const& f : fields)
            l_.add(by_hold, f);
        for (auto const& v : values)
            l_.add(by_hold, "value " + v.substr(6));
        l_.note(by_hold, r.name + ": " + std::to_string(items) + " items, " + std::to_string(fields.size()) + " of "
                             + std::to_string(r.views.size()) + " fields, " + std::to_string(values.size())
                             + " values");
    }

private:
    // Why the shaper passes the entry by.
    template <class U>
    std::string why_passed(std::string const& unit, kit::fields::entry_view<U> const& e) const
    {
        using kit::fields::entry_kind;
        if (held_values::is_derived(derived_, unit, e))
            return why::derived;
        if (e.kept && !e.kept())
            return why::not_kept;
        if (e.kind == entry_kind::text)
            return why::text;
        if (!e.number || !e.set_number)
            return why::other;
        if (e.kind == entry_kind::whole && !e.placed)
            return why::by_hand;
        if (e.kind == entry_kind::choice && e.rows.empty())
            return why::no_table;
        return why::no_value;
    }

    template <class U>
    void probed(field_edits::reach<Device, U> const& r, U const&)
    {
        unsigned fields = 0;
        for (auto const& e : r.views)
            if (read_rule_probe::prober<Device>::values_of(e).size() > 1) {
                l_.add(by_probe, "field " + r.name + "/" + narrow(e.key));
                ++fields;
            }
        l_.add(by_probe, "unit " + r.name);
        l_.note(by_probe, r.name + ": the first item, " + std::to_string(fields) + " fields");
    }

    ledger& l_;
    Device const& d_;
    std::vector<field_edits::derived_field> derived_;
};

// Every control each item of each page shows, wanted; those the page walk has a use for, reached.
template <class Traits>
void page_reach(ledger& l, typename Traits::device const& start)
{
    for (auto const& tab_name : Traits::tabs()) {
        std::string const tab(tab_name);
        auto const dev = sim::reopened(start);
        page_walk::boxes b;
        page_fixture::page_driver<Traits> p(*dev, tab);
        std::vector<std::string> keys;
        // As the walk goes by every item: none hidden (a slot past its count).
        for (hl::element const& o : page_walk::offered_items(p.root(), page_walk::nav_items))
            if (o.get_style_attribute("display") != L"none")
                keys.push_back(narrow(o.get_attribute("value")));
        if (keys.empty())
            keys.push_back({});
        std::set<std::string> seen, used;
        unsigned uses = 0, items = 0;
        for (auto const& key : keys) {
            if (!key.empty()) {
                hl::element const o = p.root().find_first(".nav option[value='" + key + "']");
                p.view().click(o);
                if (!o.get_state(hl::STATE_CURRENT))
                    continue;
            }
            ++items;
            auto const all = page_walk::controls_of(p.root());
            for (std::size_t i = 0; i < all.size(); ++i) {
                if (!page_walk::usable(all[i]))
                    continue;
                std::string const id = page_walk::id_of(all, i);
                if (!seen.insert(id).second)
                    continue;
                std::string const what = "control «" + tab + "» " + id;
                l.want(what);
                // As the walk goes: a control of no kind it types into, or a list with no option
                // of its own, is passed by.
                page_walk::kind_entry const& k = page_walk::entry_of(all[i]);
                if (k.k == page_walk::kind::other) {
                    l.passed(what, why::untyped);
                    continue;
                }
                auto const list = page_walk::uses_of<Traits>(all[i]);
                if (list.empty() && k.options) {
                    l.passed(what, why::no_option);
                    continue;
                }
                l.add(by_pages, what);
                used.insert(id);
                uses += unsigned(list.size());
                std::string const name = narrow(all[i].get_attribute("name"));
                for (auto const& u : list)
                    if (k.k == page_walk::kind::select)
                        l.add(by_pages, "option «" + tab + "» " + name + "=" + narrow(u.option.to_string()));
                if (k.k == page_walk::kind::radio && !list.empty())
                    l.add(by_pages, "option «" + tab + "» " + name + "=" + narrow(all[i].get_attribute("value")));
                if (k.k == page_walk::kind::check && !list.empty()) {
                    l.add(by_pages, "option «" + tab + "» " + name + "=ticked");
                    l.add(by_pages, "option «" + tab + "» " + name + "=cleared");
                }
            }
        }
        l.note(by_pages, "«" + tab + "»: " + std::to_string(items) + " items, " + std::to_string(used.size()) + " of "
                             + std::to_string(seen.size()) + " controls, " + std::to_string(uses) + " uses");
    }
}

// The counts the sequence walk lowers and raises again, reached; the settings of the first page,
// which it sets to each other option and back: each option wanted, those it chooses reached; and
// the fields that name another item, each wanted,
// reached where a row of the family finds it naming an item in the configuration started from.
template <class Traits>
void sequence_reach(ledger& l, typename Traits::device const& start, reference_rows::family const& f)
{
    auto const dev = sim::reopened(start);
    {
        page_walk::boxes b;
        page_fixture::editor_window<Traits> w(*dev);
        // The counts it lowers to their least and raises again.
        unsigned counts = 0;
        for (auto const& t : Traits::tabs()) {
            std::string const tab(t);
            w.show(tab);
            for (hl::element const& e :
                 w.page_root(tab).find_all("input[name='group_count'], input[type='number'][name='count'], "
                                           "input[type='number'][name='point_cnt'], [name='max_trends'], "
                                           "[name='item_count']"))
                if (page_walk::usable(e)) {
                    l.add(by_sequence, "control «" + tab + "» " + narrow(e.get_attribute("name")));
                    ++counts;
                }
        }
        l.note(by_sequence, std::to_string(counts) + " counts");
        std::string const tab(Traits::tabs().front());
        w.show(tab);
        struct {
            page_fixture::editor_window<Traits>& w;
            std::string tab;
            hl::element root() const { return w.page_root(tab); }
        } const p{w, tab};
        std::set<std::string> names;
        for (hl::element const& e : page_walk::controls_of(p.root())) {
            auto const k = page_walk::kind_of(e);
            if ((k == page_walk::kind::select || k == page_walk::kind::radio || k == page_walk::kind::check)
                && page_walk::usable(e) && e.has_attribute("name"))
                names.insert(narrow(e.get_attribute("name")));
        }
        unsigned options = 0, chosen = 0;
        for (auto const& name : names) {
            std::string const at = "option «" + tab + "» " + name + "=";
            bool select = false, radio = false;
            for (hl::element const& c : p.root().find_all("[name='" + name + "']")) {
                if (!page_walk::usable(c))
                    continue;
                auto const k = page_walk::kind_of(c);
                if (k == page_walk::kind::select && !select) {
                    select = true;
                    hl::value const now = Traits::value(c);
                    for (hl::element const& o : page_walk::offered_items(c)) {
                        std::string const v = narrow(o.get_attribute("value"));
                        if (v != narrow(now.to_string())) {
                            l.want(at + v);
                            l.passed(at + v, why::one_option);
                            ++options;
                        }
                    }
                    for (hl::value const& o : page_walk::options_to_choose(c, now)) {
                        l.add(by_sequence, at + narrow(o.to_string()));
                        ++chosen;
                    }
                } else if (k == page_walk::kind::radio && !c.get_state(hl::STATE_CHECKED)) {
                    radio = true;
                    l.want(at + narrow(c.get_attribute("value")));
                    l.add(by_sequence, at + narrow(c.get_attribute("value")));
                    ++options;
                    ++chosen;
                } else if (k == page_walk::kind::check && !radio) {
                    radio = true;
                    std::string const other = c.get_state(hl::STATE_CHECKED) ? "cleared" : "ticked";
                    l.want(at + other);
                    l.add(by_sequence, at + other);
                    ++options;
                    ++chosen;
                }
            }
        }
        l.note(by_sequence, "«" + tab + "»: " + std::to_string(names.size()) + " settings, " + std::to_string(chosen)
                                + " of " + std::to_string(options) + " other options chosen");
    }
    auto const refs = references::read(*dev, f.rows, f.channels, f.held_channels);
    s11n::storage const root = references::saved(*dev);
    std::set<std::string> fields;
    references::naming_fields(root, {}, fields);
    unsigned found = 0;
    for (std::string const& field : fields) {
        if (std::any_of(f.not_references.begin(), f.not_references.end(),
                        [&](auto const& n) { return field == n.first; }))
            continue;
        l.want("reference " + field);
        l.passed("reference " + field, why::names_nothing);
        for (std::size_t i = 0; i < f.rows.size(); ++i) {
            references::row const& r = f.rows[i];
            bool const its =
                std::string_view(r.field) == "." ? field == r.unit : field == std::string(r.unit) + "/" + r.field;
            if (its && std::any_of(refs.begin(), refs.end(), [&](references::reference const& x) {
                    return x.row == i && !x.off && !x.target.starts_with("none");
                })) {
                l.add(by_sequence, "reference " + field);
                ++found;
                break;
            }
        }
    }
    l.note(by_sequence, std::to_string(found) + " of " + std::to_string(fields.size())
                            + " fields naming another item found naming one");
}

// The ledger of a module: its field walk (a callable taking a walker and a device) on the hold
// walk's configuration, its pages on the page walk's, its first page and references on the
// sequence walk's.
template <class Traits, class Units>
void collect(ledger& l, typename Traits::device const& held, Units units, typename Traits::device const& paged,
             typename Traits::device const& sequenced, reference_rows::family const& f)
{
    {
        field_reach<typename Traits::device> r(l, held, narrow(held.class_name()));
        units(r, held);
    }
    page_reach<Traits>(l, paged);
    sequence_reach<Traits>(l, sequenced, f);
}

template <class Traits, class Units>
void check(typename Traits::device const& held, Units units, typename Traits::device const& paged,
           typename Traits::device const& sequenced, reference_rows::family const& f, std::vector<row> const& rows)
{
    ledger l;
    collect<Traits>(l, held, units, paged, sequenced, f);
    settle(l, narrow(held.class_name()), rows);
}

} // namespace reach_ledger

// The ledger test of a module: what its walks reach against its field lists, its pages' controls,
// its first page's options and its fields that name another item; rows name what no walk reaches.
#define REACH_LEDGER_TEST(suite, Traits, held, units, paged, sequenced, family, rows)            \
    TEST(suite, every_field_control_option_and_reference_is_reached_by_a_walk_or_named_by_a_row) \
    {                                                                                            \
        using D = typename Traits::device;                                                       \
        auto const h = std::make_unique<D>(held);                                                \
        auto const p = std::make_unique<D>(paged);                                               \
        auto const s = std::make_unique<D>(sequenced);                                           \
        reach_ledger::check<Traits>(*h, units, *p, *s, family, rows);                            \
    }
