#pragma once
// One page of a module's editor window walked: each item of one look, each control shown enabled
// on it used in turn, and what the use gives checked.

#include "kit/navigate_walk.hpp"
#include "kit/page_fixture.hpp"
#include "kit/walk/boxes.hpp"
#include "kit/walk/checks.hpp"
#include "kit/walk/controls.hpp"
#include "kit/walk/document_change.hpp"
#include "kit/walk/kinds.hpp"
#include "kit/walk/rows.hpp"
#include "kit/walk/write_back.hpp"
#include "sim/device_fakes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace page_walk {

template <class Traits>
class page_run {
public:
    using device = typename Traits::device;
    using driver = page_fixture::page_driver<Traits>;

    page_run(const device& start, std::string tab, std::vector<expected_failure> expected)
        : tab_(std::move(tab)), expected_(std::move(expected))
    {
        const auto base = sim::reopened(start);
        saved_ = sim::document(*base);
        type_ = narrow(base->class_name());
        base_errors_ = errors_of(*base);
        base_unit_errors_ = validation_errors::unit_errors_of(*base);
        kept_in_read_ = kept_in_read(*base);
        // A value read back otherwise that a row names is found on its page and control.
        for (const walk_rows::read_otherwise& r : kept_in_read_.rows)
            if (tab_ == r.page)
                expected_.push_back({r.page, r.control, check::read_back, r.reason, r.types, r.later_items});
        // The configuration walked from reads back as itself.
        try {
            sim::memory_controller ctl(base->raw_mod());
            base->write(ctl);
            if (const std::string lost = lost_in_read(*base, ctl, true); !lost.empty())
                found("*", check::read_back, "the configuration walked from: " + lost);
        } catch (const std::exception& x) {
            found("*", check::read_back, std::string("the configuration walked from: ") + x.what());
        }
    }

    // The items of the page and how each looks: the controls shown enabled, and the options each
    // list of them offers.
    struct survey {
        std::vector<std::string> keys;
        std::vector<std::vector<std::string>> looks;
        std::vector<std::vector<std::string>> offers;
        // What kind each item is: its branch of the list (the module its channels are on).
        std::vector<std::vector<std::string>> kinds;
    };
    static survey survey_of(const driver& p, bool shown_only = false)
    {
        survey s;
        // The items of the list: none disabled (a loop edited on its main loop's item); with
        // shown_only none hidden (a slot past its count).
        // Each item's branch of the list (the module its channels are on) is part of its kind.
        std::vector<std::string> branches;
        for (const hl::element& o : offered_items(p.root(), nav_items))
            if (!shown_only || o.get_style_attribute("display") != L"none") {
                s.keys.push_back(narrow(o.get_attribute("value")));
                const hl::element up = o.parent();
                branches.push_back(!up || up.get_element_type() != "option" ? std::string()
                                   : up.has_attribute("value")              ? narrow(up.get_attribute("value"))
                                                                            : narrow(up.child(0).text()));
            }
        if (s.keys.empty()) {
            s.keys.push_back({});
            branches.push_back({});
        }
        for (std::size_t n = 0; n < s.keys.size(); ++n) {
            const std::string& key = s.keys[n];
            select(p, key);
            std::vector<std::string> look, offer, what{"in " + branches[n]};
            // An item the list does not let be chosen shows nothing of its own.
            if (!key.empty() && !p.root().find_first(".nav option[value='" + key + "']").get_state(hl::STATE_CURRENT)) {
                s.looks.push_back({});
                s.offers.push_back({});
                s.kinds.push_back({});
                continue;
            }
            const auto all = controls_of(p.root());
            for (std::size_t i = 0; i < all.size(); ++i) {
                if (!usable(all[i]))
                    continue;
                look.push_back(id_of(all, i));
                const kind_entry& k = entry_of(all[i]);
                if (const hl::element list = k.options ? k.options(all[i]) : hl::element())
                    for (const hl::element& o : offered_items(list, k.items))
                        offer.push_back(look.back() + "=" + narrow(o.get_attribute("value")));
            }
            s.looks.push_back(look);
            s.offers.push_back(offer);
            s.kinds.push_back(what);
        }
        return s;
    }

    // How the page looks on a configuration.
    static survey survey_of(const device& start, const std::string& tab)
    {
        auto dev = sim::reopened(start);
        boxes b;
        driver p(*dev, tab);
        return survey_of(p);
    }

    // With parts 0, as the walk has always gone: the first item of each look (the set of controls
    // shown enabled) that shows a control no item walked before showed, with those controls only.
    //
    // Otherwise every kind of item of every list the page shows is walked. The first item of each
    // look has every use of every control, then the fields typed and kept on coming back and the
    // pastes. Of the later items of a look, the second (the other of a pair), the last, and each
    // that is of a kind no item walked before was have the first use of every control they show,
    // and are reopened with the last; the others are alike an item walked. The later items walked
    // are split over parts 1 to parts - 1 (every (parts - 1)th); part 0 walks the first items and
    // holds the rows to fire. With first_parts above 1 the first items are shared among parts 0 to
    // first_parts - 1 (every first_parts-th), and the later items go to the parts after them.
    void run(unsigned part = 0, unsigned parts = 0, unsigned first_parts = 1)
    {
        const bool hold_rows = rows_all_fire_;
        boxes b;
        kept_window walked, reopening;
        std::vector<std::string> keys;
        std::vector<std::vector<std::string>> looks, kinds;
        {
            const driver& p = fresh(walked, saved_);
            if (part == 0 && modified(p, *walked.dev, saved_))
                found("*", check::change, "the page counts as changed before any edit");
            survey s = survey_of(p, parts > 0);
            keys = std::move(s.keys);
            looks = std::move(s.looks);
            kinds = std::move(s.kinds);
        }
        std::vector<std::size_t> first, later;
        std::set<std::vector<std::string>> seen;
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (!looks[i].empty())
                (seen.insert(looks[i]).second ? first : later).push_back(i);
        if (parts == 0) {
            std::vector<std::size_t> items;
            std::set<std::string> done;
            for (std::size_t i : first)
                if (std::any_of(looks[i].begin(), looks[i].end(), [&](const auto& c) { return !done.contains(c); })) {
                    items.push_back(i);
                    walk_item(walked, keys, i, done, true);
                    reopen_item(walked, reopening, keys, i, done);
                    done.insert(looks[i].begin(), looks[i].end());
                }
            for (std::size_t i = 0; i < keys.size(); ++i)
                if (std::find(items.begin(), items.end(), i) == items.end())
                    alike_.push_back(keys[i]);
            first = items;
        } else {
            later = later_walked(looks, kinds, first, later);
            // A row of later items whose control no later item shows is held by part 0.
            if (part == 0 && hold_rows)
                for (std::size_t r = 0; r < expected_.size(); ++r)
                    if (expected_[r].later_items && applies(expected_[r], tab_, type_)
                        && std::none_of(later.begin(), later.end(),
                                        [&](std::size_t i) { return shows(expected_[r], looks[i]); }))
                        later_held_[r] = false;
            if (part < first_parts) {
                std::vector<std::size_t> mine;
                for (std::size_t n = 0; n < first.size(); ++n)
                    if (n % first_parts == part) {
                        mine.push_back(first[n]);
                        walk_item(walked, keys, first[n], {}, true);
                        reopen_item(walked, reopening, keys, first[n], {});
                    }
                if (hold_rows && first_parts > 1)
                    hold_rows_on(walked, reopening, keys, looks, first, mine, &expected_failure::past_first, true,
                                 part == 0);
            }
        }
        if (part == 0) {
            for (std::size_t i : first)
                typed_kept_on_return(keys, i);
            if (keys.size() > 1)
                pastes(keys, first);
        } else if (part < first_parts) {
            rows_all_fire_ = false;
        } else {
            const unsigned later_part = part - first_parts + 1;
            std::vector<std::size_t> mine;
            for (std::size_t n = 0; n < later.size(); ++n)
                if (parts == 1 || n % (parts - 1) == later_part - 1)
                    mine.push_back(later[n]);
            if (mine.empty())
                GTEST_SKIP() << tab_ << ": no later item falls to part " << part;
            for (std::size_t i : mine) {
                walk_item(walked, keys, i, {}, false);
                reopen_item(walked, reopening, keys, i, {});
            }
            if (hold_rows)
                hold_later_rows(walked, reopening, keys, looks, later, mine);
            later_ = mine.size();
            rows_all_fire_ = false;
        }
        if (part != 0)
            alike_.clear();
        else
            for (std::size_t i = 0; i < keys.size(); ++i)
                if (parts > 0 && !looks[i].empty() && std::find(first.begin(), first.end(), i) == first.end()
                    && std::find(later.begin(), later.end(), i) == later.end())
                    alike_.push_back(keys[i]);
        settle();
    }

    // Under another firmware than the table's own the page may offer less: a row need not fire.
    bool rows_all_fire_ = true;

private:
    std::unique_ptr<device> reopened(const std::string& text) const { return sim::opened<device>(text); }

    // An editor window kept over the items walked: each item starts from a text loaded again into
    // its document and the page refreshed from it, as a window opened on it shows it. A window
    // whose document stays another is built anew.
    struct kept_window {
        std::unique_ptr<device> dev;
        std::unique_ptr<driver> p;
    };
    driver& fresh(kept_window& w, const std::string& text) const
    {
        if (w.p) {
            try {
                w.p->w.ed->commit();
            } catch (const std::exception&) {}
            sim::load_document(*w.dev, text);
            w.p->w.ed->refresh();
            if (sim::document(*w.dev) == text)
                return *w.p;
        }
        w.p.reset();
        w.dev = reopened(text);
        w.p = std::make_unique<driver>(*w.dev, tab_);
        return *w.p;
    }

    // The later items walked: of each look the second item and the last, and the first of each
    // branch of the list no item of its look walked before was on.
    static std::vector<std::size_t> later_walked(const std::vector<std::vector<std::string>>& looks,
                                                 const std::vector<std::vector<std::string>>& kinds,
                                                 const std::vector<std::size_t>& first,
                                                 const std::vector<std::size_t>& later)
    {
        std::set<std::pair<std::vector<std::string>, std::vector<std::string>>> walked;
        for (std::size_t i : first)
            walked.insert({looks[i], kinds[i]});
        std::set<std::vector<std::string>> second;
        std::vector<std::size_t> out;
        for (std::size_t n = 0; n < later.size(); ++n) {
            const std::size_t i = later[n];
            const bool last = std::none_of(later.begin() + std::ptrdiff_t(n) + 1, later.end(),
                                           [&](std::size_t j) { return looks[j] == looks[i]; });
            const bool is_second = second.insert(looks[i]).second;
            if (walked.insert({looks[i], kinds[i]}).second || is_second || last)
                out.push_back(i);
        }
        return out;
    }

    // Whether an item of the look shows the row's control.
    static bool shows(const expected_failure& e, const std::vector<std::string>& look)
    {
        return std::string(e.what) == "*" || std::find(look.begin(), look.end(), e.what) != look.end();
    }

    // The rows of later items this part holds: each whose control the part's items are the first
    // later item to show. Where its finding does not come on the part's own items, the later items
    // of the other parts that show the control are walked for the row alone, until it comes; what
    // else they find is theirs to report.
    void hold_later_rows(kept_window& walked, kept_window& reopening, const std::vector<std::string>& keys,
                         const std::vector<std::vector<std::string>>& looks, const std::vector<std::size_t>& later,
                         const std::vector<std::size_t>& mine)
    {
        hold_rows_on(walked, reopening, keys, looks, later, mine, &expected_failure::later_items, false, false);
    }

    // The rows marked `flag` whose control an item of `items` shows are held by the part walking the
    // first such item (`mine` being its own), as the rows of later items are; one whose control no
    // item shows is held by the part that holds the unshown (and is then stale).
    void hold_rows_on(kept_window& walked, kept_window& reopening, const std::vector<std::string>& keys,
                      const std::vector<std::vector<std::string>>& looks, const std::vector<std::size_t>& items,
                      const std::vector<std::size_t>& mine, bool expected_failure::*flag, bool every_use,
                      bool holds_unshown)
    {
        const auto is_mine = [&](std::size_t i) { return std::find(mine.begin(), mine.end(), i) != mine.end(); };
        for (std::size_t r = 0; r < expected_.size(); ++r) {
            const expected_failure& e = expected_[r];
            if (!(e.*flag) || !applies(e, tab_, type_))
                continue;
            const auto first =
                std::find_if(items.begin(), items.end(), [&](std::size_t i) { return shows(e, looks[i]); });
            if (first == items.end()) {
                if (holds_unshown)
                    later_held_[r] = false;
                continue;
            }
            if (!is_mine(*first))
                continue;
            bool found_it = covered(e);
            for (auto it = first; !found_it && it != items.end(); ++it) {
                if (is_mine(*it) || !shows(e, looks[*it]))
                    continue;
                const std::size_t before = findings_.size();
                walk_item(walked, keys, *it, {}, every_use);
                reopen_item(walked, reopening, keys, *it, {});
                found_it = std::any_of(findings_.begin() + std::ptrdiff_t(before), findings_.end(),
                                       [&](const auto& f) { return covers(e, f); });
                findings_.resize(before);
            }
            later_held_[r] = found_it;
        }
    }

    bool covered(const expected_failure& e) const
    {
        return std::any_of(findings_.begin(), findings_.end(), [&](const auto& f) { return covers(e, f); });
    }

    static void select(const driver& p, const std::string& key)
    {
        if (!key.empty())
            p.view().click(p.root().find_first(".nav option[value='" + key + "']"));
    }

    // The document asks on closing: the page holds edits, or what it would save differs.
    static bool modified(const driver& p, const device& d, const std::string& saved)
    {
        try {
            if (p.w.ed->is_modified())
                return true;
        } catch (const std::exception&) {
            return true;
        }
        return sim::document(d) != saved;
    }

    void found(const std::string& control, check c, const std::string& detail)
    {
        findings_.push_back({control, c, detail});
    }

    // The document after a step writes the image it writes saved and reopened, where validation
    // lets it through (one it refuses is not written); the time the check takes is counted for the
    // walk's line.
    void written_reopened(const device& d, const std::string& id, const std::string& at_what)
    {
        const auto from = std::chrono::steady_clock::now();
        {
            unit::validator v(d);
            d.validate(v);
            if (validation_errors::brings_errors(v, base_errors_)) {
                reopen_time_ += std::chrono::steady_clock::now() - from;
                return;
            }
        }
        // A document that reopens as another is the reopen check's to tell.
        bool other = false;
        if (const std::string parts = reopened_parts(d, nullptr, &other, &reopened_images_); !parts.empty() && !other)
            found(id, check::written_reopened, at_what + ": " + parts);
        reopen_time_ += std::chrono::steady_clock::now() - from;
        ++reopen_checks_;
    }

    static hl::element control_at(const driver& p, std::size_t index, std::string& id)
    {
        return page_walk::control_at(p.root(), index, id);
    }

    static std::wstring shown(const hl::element& e) { return page_walk::shown<Traits>(e); }

    static std::string what(const std::string& key, const use& u)
    {
        return (key.empty() ? "" : "item " + key + ", ") + entry_of(u.k).told(u);
    }

    // The item left for another and the page committed, as a save does; the item shown again.
    static bool leave(const driver& p, const std::vector<std::string>& keys, std::size_t at)
    {
        if (keys.size() > 1)
            select(p, keys[at + 1 < keys.size() ? at + 1 : at - 1]);
        bool done = true;
        try {
            p.w.ed->commit();
        } catch (const std::exception&) {
            done = false;
        }
        // A refusal keeps the item shown, the refused field focused.
        if (done)
            select(p, keys[at]);
        return done;
    }

    static bool focused_on(const driver& p, std::size_t index)
    {
        std::string id;
        const hl::element c = control_at(p, index, id);
        for (const hl::element& f : navigate_walk::focused_fields(p.root()))
            if (c && f.node_id() == c.node_id())
                return true;
        return false;
    }

    // Where the records validation gives the window's document lead: to the control at index of
    // the page, shown focused, or to another unit.
    refusal refused(const driver& p, const device& d, std::size_t index) const
    {
        return refusal_of(d, *p.w.ed, base_errors_,
                          [&] { return p.w.tab(tab_).has_attribute("selected") && focused_on(p, index); });
    }

    // Each control of the item used in turn in one window, each use set back after its checks.
    void walk_item(kept_window& w, const std::vector<std::string>& keys, std::size_t at,
                   const std::set<std::string>& done, bool every_use)
    {
        const std::string& key = keys[at];
        const driver& p = fresh(w, saved_);
        device* const dev = w.dev.get();
        select(p, key);
        std::string before = saved_;
        image before_image = held_image::written(*dev);
        const std::size_t count = controls_of(p.root()).size();
        for (std::size_t index = 0; index < count; ++index) {
            std::string id;
            hl::element e = control_at(p, index, id);
            if (!e || !usable(e) || done.contains(id))
                continue;
            const kind_entry& k = entry_of(e);
            if (k.k == kind::other) {
                unreached_.insert(id + ": no way to type into it");
                continue;
            }
            std::vector<use> list = uses_of<Traits>(e);
            if (list.empty() && k.options)
                unreached_.insert(id + ": no option of its own to choose");
            // A later item uses each control once, with its first use (its reopening takes the last).
            if (!every_use && list.size() > 1)
                list = {list.front()};
            if (const auto emptied = emptying_of<Traits>(e); emptied && every_use)
                list.push_back(*emptied);
            for (const use& u : list) {
                e = control_at(p, index, id);
                if (!e || !usable(e))
                    break;
                ++uses_;
                const held h = hold<Traits>(e);
                if (u.emptied)
                    emptied_use(p, *dev, keys, at, index, u, before);
                else
                    one_use(p, *dev, keys, at, index, u, before, before_image, &u == &list.front());
                e = control_at(p, index, id);
                if (e && usable(e))
                    put_back(p.view(), e, h);
                leave(p, keys, at);
                // Set back as it was, the document writes what it wrote before; and what it
                // writes saved and reopened, whether its text came back or not.
                written_reopened(*dev, id, what(key, u) + ", set back");
                if (std::string now = sim::document(*dev); now != before) {
                    before = std::move(now);
                    if (const written w = write_back(*dev, taken::written); w.failed.empty())
                        before_image = w.held;
                }
            }
        }
    }

    void one_use(const driver& p, device& dev, const std::vector<std::string>& keys, std::size_t at, std::size_t index,
                 const use& u, const std::string& before, const image& before_image, bool greyed_too)
    {
        const std::string at_what = what(keys[at], u);
        std::string id;
        const auto controls = controls_of(p.root());
        std::vector<bool> was;
        for (const auto& c : controls)
            was.push_back(usable(c));
        const hl::element e = control_at(p, index, id);
        const std::wstring before_text = shown(e);
        act(p.view(), e, u);
        if (!entry_of(u.k).shows(shown(e), u, before_text))
            found(id, check::shown, at_what + ": shows \"" + narrow(shown(e)) + "\"");
        if (!modified(p, dev, before))
            found(id, check::change, at_what + ": the document does not count as changed");
        std::vector<std::size_t> greyed;
        const auto after = controls_of(p.root());
        for (std::size_t i = 0; i < after.size() && i < was.size(); ++i)
            if (was[i] && !usable(after[i]) && i != index && kind_of(after[i]) != kind::other)
                greyed.push_back(i);
        if (!leave(p, keys, at)) {
            focus_on_refusal(p, index, id, at_what, check::refusal);
            return;
        }
        if (sim::document(dev) == before) {
            found(id, check::change, at_what + ": the saved document is as before");
            return;
        }
        // Read back, the document saved and reopened is written over the controller too: where
        // the read back fails, its image is compared here.
        const written w = write_back(dev, taken::read_back, true, nullptr, nullptr, &kept_in_read_);
        // Found on the row's control (of one of its items: "ev_type_td#2"), or told on another.
        for (std::size_t r : kept_in_read_.used)
            found(id.starts_with(kept_in_read_.rows[r].control) ? kept_in_read_.rows[r].control : id, check::read_back,
                  at_what + ": " + kept_in_read_.rows[r].node + " reads back otherwise, as its row names");
        kept_in_read_.used.clear();
        if (!w.failed.empty()) {
            written_reopened(dev, id, at_what);
            judge(refused(p, dev, index), id, w.read_failed ? check::read_back : check::verify, check::refusal, at_what,
                  w.failed);
            p.w.show(tab_);
            select(p, keys[at]);
            return;
        }
        if (verify_against(dev, before_image).empty())
            found(id, check::old_verifies, at_what + ": the controller holding the configuration before verifies");
        if (!greyed_too)
            return;
        // An item switched off greys its own name: it keeps its settings for when it is on again.
        for (std::size_t g : greyed) {
            std::string gid;
            if (control_at(p, g, gid) && gid == "pos")
                return;
        }
        for (std::size_t g : greyed)
            greyed_holds(p, dev, keys, at, g, w.held.mem, at_what + " on " + id);
    }

    // A use the controller fails, judged by where the window leads with the records refusing it: to
    // the control, the use is refused as it should be (unless control_answers is false); to another
    // unit, that unit answers for it, told among those refused elsewhere; with no record it is
    // found under the check unrefused, and with one that leads nowhere under unled. True where
    // another unit answers.
    bool judge(const refusal& r, const std::string& id, check unrefused, check unled, const std::string& at_what,
               const std::string& failed, bool control_answers = true)
    {
        if (r.where == lead::other_unit) {
            elsewhere_.insert(id + ": " + at_what + ", refused by \"" + r.first + "\" of " + r.source);
            return true;
        }
        if (!r.any)
            found(id, unrefused, at_what + ": " + failed);
        else if (r.where == lead::nowhere || !control_answers)
            found(id, unled,
                  at_what + ": " + failed + ", refused by \"" + r.first + "\""
                      + (r.where == lead::nowhere ? ", which leads nowhere" : ""));
        return false;
    }

    // The page keeps the item and focuses the field it refused: the control used, or the text its
    // use left unreadable (a slot switched to a formula it does not hold).
    void focus_on_refusal(const driver& p, std::size_t index, const std::string& id, const std::string& at_what,
                          check c)
    {
        if (focused_on(p, index))
            return;
        const auto focused = navigate_walk::focused(p.root());
        if (focused.empty())
            found(id, c, at_what + ": the page refuses to leave the item with no field focused");
        else
            elsewhere_.insert(id + ": " + at_what + ", refused with " + narrow(focused.front()) + " focused");
    }

    // A field emptied and left means no new value: it shows its last one again and the document
    // saves as before, or validation refuses it with a record that leads to it. An empty text the
    // record holds (a name) is a value as any other: it writes and verifies.
    void emptied_use(const driver& p, device& dev, const std::vector<std::string>& keys, std::size_t at,
                     std::size_t index, const use& u, const std::string& before)
    {
        const std::string at_what = what(keys[at], u);
        std::string id;
        hl::element e = control_at(p, index, id);
        const std::wstring was = shown(e);
        act(p.view(), e, u);
        const bool taken_back = shown(e) == was;
        if (!leave(p, keys, at)) {
            focus_on_refusal(p, index, id, at_what, check::emptied);
            return;
        }
        const std::string text = sim::document(dev);
        if (text == before) {
            // An empty text may mean what the text held (an empty name): the document tells.
            e = control_at(p, index, id);
            if (!taken_back && u.k != kind::text && (!e || shown(e) != was))
                found(id, check::emptied,
                      at_what + ": shows \"" + narrow(e ? shown(e) : L"") + "\" while the document keeps \""
                          + narrow(was) + "\"");
            return;
        }
        written_reopened(dev, id, at_what);
        std::string failed = "the saved document changes: " + document_change::change(before, text);
        if (u.k == kind::text && !taken_back) {
            const written w = write_back(dev, taken::verified);
            if (w.failed.empty())
                return;
            failed = w.failed;
        }
        judge(refusal_of(
                  dev, *p.w.ed, base_unit_errors_,
                  [&] { return p.w.tab(tab_).has_attribute("selected") && focused_on(p, index); }, true),
              id, check::emptied, check::emptied, at_what, failed);
        p.w.show(tab_);
        select(p, keys[at]);
    }

    // A value set into a control the edit greyed out changes nothing written.
    void greyed_holds(const driver& p, device& dev, const std::vector<std::string>& keys, std::size_t at, std::size_t g,
                      const std::vector<unsigned char>& written_before, const std::string& at_what)
    {
        std::string gid;
        hl::element e = control_at(p, g, gid);
        if (!e || usable(e))
            return;
        const held h = hold<Traits>(e);
        const kind_entry& k = entry_of(e);
        if (k.ticks) {
            if (h.checked)
                e.set_state(0, hl::STATE_CHECKED);
            else
                e.set_state(hl::STATE_CHECKED);
        } else if (k.options) {
            const hl::element list = k.options(e);
            const auto other = list ? options_to_choose(list, h.value, k.items) : std::vector<hl::value>{};
            if (other.empty())
                return;
            p.view().set_value(e, other.back());
        } else {
            const auto others = uses_of<Traits>(e);
            if (others.empty())
                return;
            p.view().set_value(e, hl::value(others.back().typed));
        }
        const bool left = leave(p, keys, at);
        // What differs only in a part the controller keeps unused verifies all the same: the record
        // keeps the setting for when the part is in use again. What does not verify is lost.
        written w = write_back(dev, taken::written);
        if (w.failed.empty() && left && w.held.mem != written_before) {
            w.failed = verify_against(dev, w.held);
            if (w.failed.empty())
                kept_.insert(gid + " greyed by " + at_what);
        }
        if (!w.failed.empty()) {
            // A setting kept for another unit that reads by it (the kind of a channel out of use,
            // by which an output's term on it is held) is refused with that unit's record, as the
            // same setting in use is.
            // What the greyed control holds is no use of it: a record leading to it does not answer.
            if (judge(refused(p, dev, g), gid, check::greyed, check::greyed, "greyed by " + at_what, w.failed, false)) {
                p.w.show(tab_);
                select(p, keys[at]);
            }
        }
        e = control_at(p, g, gid);
        if (entry_of(e).ticks)
            e.set_state(h.checked ? unsigned(hl::STATE_CHECKED) : 0u, h.checked ? 0u : unsigned(hl::STATE_CHECKED));
        else
            p.view().set_value(e, h.value);
        leave(p, keys, at);
    }

    // One use of each control set on the item, in turn, as far as they stay enabled; the document
    // saved after the item is left reopens with each in its control.
    void reopen_item(kept_window& w, kept_window& reopening, const std::vector<std::string>& keys, std::size_t at,
                     const std::set<std::string>& done)
    {
        std::vector<std::pair<std::size_t, std::wstring>> set;
        std::vector<std::string> ids;
        fresh(w, saved_);
        device* const dev = w.dev.get();
        {
            const driver& p = *w.p;
            select(p, keys[at]);
            const std::size_t count = controls_of(p.root()).size();
            for (std::size_t index = 0; index < count; ++index) {
                std::string id;
                const hl::element e = control_at(p, index, id);
                if (!e || !usable(e) || kind_of(e) == kind::other || done.contains(id))
                    continue;
                const auto list = uses_of<Traits>(e);
                if (list.empty())
                    continue;
                act(p.view(), e, list.back());
                set.emplace_back(index, shown(e));
                ids.push_back(id);
            }
            if (!leave(p, keys, at))
                return;
            for (std::size_t i = 0; i < set.size(); ++i) {
                std::string id;
                set[i].second = shown(control_at(p, set[i].first, id));
            }
        }
        const driver& q = fresh(reopening, sim::document(*dev));
        select(q, keys[at]);
        for (std::size_t i = 0; i < set.size(); ++i) {
            std::string id;
            const hl::element e = control_at(q, set[i].first, id);
            if (!e || shown(e) != set[i].second)
                found(ids[i], check::reopen,
                      (keys[at].empty() ? "" : "item " + keys[at] + ": ") + "the reopened document shows \""
                          + (e ? narrow(shown(e)) : "") + "\" for \"" + narrow(set[i].second) + "\"");
        }
    }

    // On the item each field typed into, then a formula the page cannot read, and the tab left:
    // the page says why and keeps what it refused. Coming back, each field still shows what was
    // typed, and the document counts as changed.
    void typed_kept_on_return(const std::vector<std::string>& keys, std::size_t at)
    {
        const auto& tabs = Traits::tabs();
        const auto away = std::find_if(tabs.begin(), tabs.end(), [&](const auto& t) { return t != tab_; });
        if (away == tabs.end())
            return;
        auto dev = reopened(saved_);
        driver p(*dev, tab_);
        select(p, keys[at]);
        std::vector<std::size_t> fields;
        std::optional<std::size_t> formula;
        const auto all = controls_of(p.root());
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (!usable(all[i]))
                continue;
            const kind k = kind_of(all[i]);
            if (k == kind::formula)
                formula = formula ? formula : i;
            else if ((k == kind::text || k == kind::number) && !uses_of<Traits>(all[i]).empty())
                fields.push_back(i);
        }
        if (fields.empty() || !formula)
            return;
        ++uses_;
        std::vector<std::wstring> typed;
        std::string id, formula_id;
        for (std::size_t f : fields) {
            const hl::element e = control_at(p, f, id);
            if (!e || !usable(e) || uses_of<Traits>(e).empty()) {
                typed.emplace_back();
                continue;
            }
            act(p.view(), e, uses_of<Traits>(e).back());
            typed.push_back(shown(control_at(p, f, id)));
        }
        act(p.view(), control_at(p, *formula, formula_id), {kind::formula, L"Вход I01 и", {}, 0});
        p.w.show(*away);
        p.w.show(tab_);
        const std::string at_what = (keys[at].empty() ? "" : "item " + keys[at] + ": ")
                                    + std::string("its fields typed, ") + "then \"Вход I01 и\" in " + formula_id
                                    + ", the tab left";
        for (std::size_t n = 0; n < fields.size(); ++n) {
            const hl::element e = control_at(p, fields[n], id);
            if (!typed[n].empty() && (!e || shown(e) != typed[n]))
                found(id, check::typed_kept,
                      at_what + ": coming back shows \"" + (e ? narrow(shown(e)) : "") + "\" for \"" + narrow(typed[n])
                          + "\"");
        }
        if (!modified(p, *dev, saved_))
            found("*", check::typed_kept, at_what + ": the document does not count as changed");
    }

    // Items copied onto others of the list: each pasted item verifies where it lands.
    void pastes(const std::vector<std::string>& keys, const std::vector<std::size_t>& items)
    {
        auto dev = reopened(saved_);
        driver p(*dev, tab_);
        std::set<std::pair<std::size_t, std::size_t>> pairs;
        for (std::size_t n = 0; n < items.size(); ++n) {
            const std::size_t from = items[n];
            pairs.insert({from, from + 1 < keys.size() ? from + 1 : from - 1});
            if (items.size() > 1 && items[(n + 1) % items.size()] != from)
                pairs.insert({from, items[(n + 1) % items.size()]});
        }
        for (const auto& [from, to] : pairs) {
            const std::string at_what = "item " + keys[from] + " pasted onto " + keys[to];
            select(p, keys[to]);
            if (!p.w.ed->can_copy())
                return;
            const std::unique_ptr<unit> was = p.w.ed->copy();
            select(p, keys[from]);
            const std::unique_ptr<unit> u = p.w.ed->copy();
            if (!u || !was)
                return;
            select(p, keys[to]);
            if (!p.w.ed->can_paste(*u))
                continue;
            ++uses_;
            p.w.ed->paste(*u);
            if (!leave(p, keys, to)) {
                found("*", check::paste, at_what + ": the page refuses to leave the item");
                continue;
            }
            const auto back = reopened(sim::document(*dev));
            if (const written w = write_back(*back, taken::verified); !w.failed.empty()) {
                // The window's own document validated: its records lead in the window. A paste
                // that leaves another unit unholdable (an output naming the pasted channel) is
                // refused with that unit's record, on its own page.
                judge(refusal_of(*dev, *p.w.ed, base_errors_, [&] { return p.w.tab(tab_).has_attribute("selected"); }),
                      "*", check::paste, check::paste, at_what, w.failed);
            }
            p.w.show(tab_);
            select(p, keys[to]);
            p.w.ed->paste(*was);
            leave(p, keys, to);
        }
    }

    bool expected(const finding& f) const
    {
        return std::any_of(expected_.begin(), expected_.end(),
                           [&](const auto& e) { return applies(e, tab_, type_) && covers(e, f); });
    }

    void settle()
    {
        std::set<std::string> kinds;
        for (const auto& f : findings_) {
            if (expected(f))
                continue;
            if (kinds.insert(f.control + "/" + name_of(f.check)).second)
                ADD_FAILURE() << tab_ << ": " << f.control << " (" << name_of(f.check) << "): " << f.detail;
        }
        row_use rows(expected_.size());
        for (std::size_t i = 0; i < expected_.size(); ++i) {
            const expected_failure& e = expected_[i];
            if (!applies(e, tab_, type_))
                continue;
            // Walked by every item, a row of later items is held by the part of the first later
            // item that shows its control, or by part 0 where none does.
            const auto held = later_held_.find(i);
            if (e.later_items || e.past_first ? held == later_held_.end() : !rows_all_fire_)
                continue;
            rows.applied(i);
            if ((held != later_held_.end() && held->second) || covered(e))
                rows.used(i);
        }
        rows.settle([&](std::size_t i) {
            return std::string("expected failure that no longer fails: ") + expected_[i].where + " " + expected_[i].what
                   + " " + name_of(expected_[i].check) + (expected_[i].later_items ? " on later items" : "")
                   + (expected_[i].past_first ? " past the first part" : "");
        });
        std::string not_reached;
        for (const auto& u : unreached_)
            not_reached += "\n  " + u;
        std::string kept;
        for (const auto& k : kept_)
            kept += "\n  " + k;
        std::string other;
        for (const auto& k : elsewhere_)
            other += "\n  " + k;
        std::string alike;
        for (const auto& k : alike_)
            alike += (alike.empty() ? " " : ", ") + k;
        std::cout << tab_ << ": " << uses_ << " uses (" << later_ << " later items), " << reopen_checks_
                  << " images compared with their saved and reopened documents' in "
                  << std::chrono::duration_cast<std::chrono::milliseconds>(reopen_time_).count() << " ms"
                  << (not_reached.empty() ? "" : ", not reached:" + not_reached)
                  << (alike.empty() ? "" : "\nitems skipped as alike an item walked:" + alike)
                  << (other.empty() ? "" : "\nrefused, leading to another field or unit:" + other)
                  << (kept.empty() ? "" : "\ngreyed controls kept in the record, verifying:" + kept) << "\n";
    }

    std::string tab_, type_;
    std::vector<expected_failure> expected_;
    std::string saved_;
    std::set<std::wstring> base_errors_;
    // The same by their unit and text: a field emptied is refused by its own item's record, which
    // another item's error of the same text («Нет формулы») does not stand for.
    std::set<std::wstring> base_unit_errors_;
    std::vector<finding> findings_;
    std::set<std::string> unreached_, kept_, elsewhere_;
    std::vector<std::string> alike_;
    std::size_t later_ = 0;
    // The rows of later items this part holds, each with whether the later items of other parts
    // walked for it found it.
    std::map<std::size_t, bool> later_held_;
    unsigned uses_ = 0;
    // What the configuration walked from reads back otherwise, which a read after a step may too.
    read_kept kept_in_read_;
    std::chrono::steady_clock::duration reopen_time_{};
    unsigned reopen_checks_ = 0;
    // The last documents checked, each with the image it writes reopened.
    std::vector<std::pair<s11n::storage, written_now>> reopened_images_;
};

} // namespace page_walk
