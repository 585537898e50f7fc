#pragma once
// Edits that reach past the item edited, made in turn in one editor window as a user makes them:
// a scheme added and the first of several deleted («Удалить мнемосхему», «Да»); an item copied
// onto the next of its list and the one it replaced pasted back; a count lowered to its least and
// raised again; a board, a kind or a firmware chosen anew on the first page, each option in turn (a
// long list's sampled; a box ticked or cleared), and then chosen back, and so each kind of the
// items on the pages of channels. A count raised
// again and a setting chosen back give back what they took: the document saved is the one before,
// and so is the image it writes. After each step every reference the family's rows find names the
// item it named before (the item referred to may move, or be edited in place by the step), or
// validation names the referring item with a record that leads the window to it; the document
// saved and reopened is the same and writes the same image; and a document validation passes writes,
// verifies and reads back equal.

#include "kit/walk/controls.hpp"
#include "kit/walk/document_change.hpp"
#include "kit/walk/expected.hpp"
#include "kit/walk/sequence_checks.hpp"
#include "kit/walk/sequence_open.hpp"
#include "kit/walk/held_image.hpp"
#include "kit/walk/write_back.hpp"
#include "widgets/number_field.hpp"
#include "kit/page_fixture.hpp"
#include "kit/page_walk.hpp"
#include "kit/walk/reference_rows.hpp"
#include "sim/device_fakes.hpp"

#include "common/unit.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace sequence_walk {

namespace hl = ::htmlayout;
using references::narrow;

template <class Traits>
class run {
public:
    using device = typename Traits::device;

    // A row that finds no reference where the walk starts fails unless `empty` names it.
    run(const device& start, reference_rows::family f, std::vector<expected_failure> expected = {},
        std::vector<empty_row> empty = {})
        : rows_(std::move(f.rows)),
          paste_tabs_(std::move(f.pastes)),
          channels_(std::move(f.channels)),
          held_channels_(std::move(f.held_channels)),
          not_references_(std::move(f.not_references)),
          expected_(std::move(expected)),
          expected_use_(expected_.size(), true),
          empty_(std::move(empty))
    {
        dev_ = sim::reopened(start);
        module_ = narrow(dev_->class_name());
        for (const expected_failure& e : sequence_open::rows_of(module_))
            expected_.push_back(e);
        expected_use_ = walk_rows::row_use(expected_.size(), true);
        reached();
        w_ = std::make_unique<page_fixture::editor_window<Traits>>(*dev_);
        base_errors_ = validation_errors::errors_of(*dev_);
        kept_in_read_ = page_walk::kept_in_read(*dev_);
    }

    // «Добавить мнемосхему», then the first of the schemes deleted.
    void schemes()
    {
        if (!has_tab("msch"))
            return;
        const hl::element root = w_->page_root("msch");
        const hl::element add = root.find_first("[name='add_msch_butt']"),
                          del = root.find_first("[name='del_msch_butt']");
        if (!add || !del)
            return;
        w_->show("msch");
        {
            const state before = now();
            w_->view().click(add);
            check("«Добавить мнемосхему»", before, match::in_place);
        }
        const hl::element first = root.find_first(".nav option[value='1000']");
        if (!first || !root.find_first(".nav option[value='2000']"))
            return;
        const state before = now();
        w_->view().click(first);
        w_->view().click(del);
        check("scheme 1 deleted («Удалить мнемосхему», «Да»)", before, match::moved);
    }

    // On the pages named, the first item copied onto the second, then the second pasted back.
    void pastes()
    {
        for (const char* tab : paste_tabs_) {
            const std::string t(tab);
            if (!has_tab(t))
                continue;
            w_->show(t);
            const auto keys = keys_of(t);
            if (keys.size() < 2)
                continue;
            select(t, keys[1]);
            if (!w_->ed->can_copy())
                continue;
            const std::unique_ptr<unit> was = w_->ed->copy();
            select(t, keys[0]);
            const std::unique_ptr<unit> u = w_->ed->copy();
            select(t, keys[1]);
            if (!u || !was || !w_->ed->can_paste(*u))
                continue;
            state before = now();
            w_->ed->paste(*u);
            select(t, keys[0]);
            check(t + ": item " + keys[0] + " copied and pasted onto " + keys[1], before, match::pasted);
            before = now();
            w_->show(t);
            select(t, keys[1]);
            w_->ed->paste(*was);
            select(t, keys[0]);
            check(t + ": item " + keys[1] + " pasted back", before, match::pasted);
        }
    }

    // A count field of a page lowered to its least, then raised to what it held.
    void counts()
    {
        for (const auto& tab : Traits::tabs()) {
            const std::string t(tab);
            w_->show(t);
            const hl::element root = w_->page_root(t);
            for (hl::element e : root.find_all("input[name='group_count'], input[type='number'][name='count'], "
                                               "input[type='number'][name='point_cnt']")) {
                w_->show(t);
                if (!page_walk::usable(e))
                    continue;
                const auto lo = kit::field_param(e, "minvalue");
                const std::wstring held = e.text();
                const std::wstring least = lo ? *lo : L"0";
                if (held == least || held.empty())
                    continue;
                const std::string name = narrow(e.get_attribute("name"));
                const state start = now();
                const std::string doc = sim::document(*dev_);
                const auto image = written_now();
                type(e, least);
                check(t + ": " + name + " lowered from " + narrow(held) + " to " + narrow(least), start,
                      match::in_place);
                w_->show(t);
                type(e, held);
                check(t + ": " + name + " raised again to " + narrow(held), start, match::in_place);
                given_back(t + ": " + name + " raised again to " + narrow(held), doc, image);
            }
            // A count chosen from a list: its first option, then the one it held.
            for (hl::element e : root.find_all("[name='max_trends'], [name='item_count']")) {
                w_->show(t);
                if (!page_walk::usable(e) || page_walk::kind_of(e) != page_walk::kind::select)
                    continue;
                const hl::value held = Traits::value(e);
                const hl::element first = e.find_first("option");
                if (!first || !first.has_attribute("value"))
                    continue;
                const hl::value least = hl::value::from_string(first.get_attribute("value"));
                if (least.to_string() == held.to_string())
                    continue;
                const std::string name = narrow(e.get_attribute("name"));
                const state start = now();
                const std::string doc = sim::document(*dev_);
                const auto image = written_now();
                w_->view().user_value(e, least);
                check(
                    t + ": " + name + " lowered from " + narrow(held.to_string()) + " to " + narrow(least.to_string()),
                    start, match::in_place);
                w_->show(t);
                w_->view().user_value(e, held);
                check(t + ": " + name + " raised again to " + narrow(held.to_string()), start, match::in_place);
                given_back(t + ": " + name + " raised again to " + narrow(held.to_string()), doc, image);
            }
        }
    }

    // On the first page each of the lists, buttons and boxes of the device's make-up (boards,
    // kinds, firmware) set to another option, the page left, then set back; on the pages of inputs,
    // calculated channels, outputs and external channels the kind of an item of each kind.
    void settings()
    {
        const std::string first(Traits::tabs().front());
        w_->show(first);
        std::vector<control> names;
        for (const hl::element& e : page_walk::controls_of(w_->page_root(first))) {
            const auto k = page_walk::kind_of(e);
            if ((k == page_walk::kind::select || k == page_walk::kind::radio || k == page_walk::kind::check)
                && page_walk::usable(e))
                if (const auto c = control_named(e, w_->page_root(first));
                    c && std::none_of(names.begin(), names.end(), [&](const control& n) {
                        return n.selector == c->selector;
                    }))
                    names.push_back(*c);
        }
        for (const auto& c : names)
            choose_other(first, {}, c, true, true);
        // The inputs' kind is judged between as well; the other kinds, whose references a kind
        // leaves out of use, only once set back.
        for (const char* tab : {"inputs", "calcs", "outputs", "exts"})
            if (has_tab(tab))
                for (const char* name : {"type", "kind", "inp_type"})
                    if (kinds_chosen(tab, by_name(name), std::string_view(tab) == "inputs"))
                        break;
    }

    // What the steps were.
    std::size_t steps() const { return steps_; }
    std::vector<finding> const& findings() const { return found_; }

    // Each row of a finding by decision stands for one.
    void settle() const
    {
        std::cout << module_ << ": " << steps_ << " steps, their images compared with their saved and reopened "
                  << "documents' in " << std::chrono::duration_cast<std::chrono::milliseconds>(reopen_time_).count()
                  << " ms\n";
        std::cout << module_ << ": settings set to other options and back:";
        for (const auto& [setting, options] : reach_) {
            std::cout << "\n  " << setting << ":";
            for (const auto& o : options)
                std::cout << " " << o;
        }
        std::cout << "\n";
        expected_use_.settle([&](std::size_t i) {
            const expected_failure& e = expected_[i];
            return module_ + ": a row finds nothing: step \"" + e.where + "\", " + e.what + ": " + name_of(e.check)
                   + " (" + e.reason + ")";
        });
    }

private:
    // A row whose referring items the document holds and which finds no reference to an item there
    // checks nothing at any step: it fails, unless the module names it empty by design.
    void reached()
    {
        const auto refs = references::read(*dev_, rows_, channels_, held_channels_);
        const s11n::storage root = references::saved(*dev_);
        const std::vector<empty_row>& named = empty_;
        std::vector<bool> empty_used(named.size());
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            const references::row& r = rows_[i];
            const bool finds = std::any_of(refs.begin(), refs.end(), [&](const references::reference& x) {
                return x.row == i && !x.off && !x.target.starts_with("none");
            });
            if (finds || references::items_at(root, r.unit).empty())
                continue;
            std::string line = std::string(r.unit) + ", " + r.field;
            for (const auto& [path, value] : r.when)
                line += std::string(" ") + path + "=" + value;
            const auto it = std::find_if(named.begin(), named.end(), [&](const empty_row& e) { return line == e.row; });
            if (it != named.end())
                empty_used[std::size_t(it - named.begin())] = true;
            else
                report({sequence_walk::check::row_finds, "", line, line});
        }
        for (std::size_t i = 0; i < named.size(); ++i)
            if (!empty_used[i])
                ADD_FAILURE() << module_ << ": a row named empty by design finds a reference, or is no row of the "
                              << "family: " << named[i].row << " (" << named[i].reason << ")";
        // Each field that names another item has a row.
        std::set<std::string> fields;
        references::naming_fields(root, {}, fields);
        for (const std::string& f : fields) {
            const bool rowed = std::any_of(rows_.begin(), rows_.end(), [&](const references::row& r) {
                return std::string_view(r.field) == "." ? f == r.unit : f == std::string(r.unit) + "/" + r.field;
            });
            const bool not_one = std::any_of(not_references_.begin(), not_references_.end(),
                                             [&](const auto& n) { return f == n.first; });
            if (!rowed && !not_one)
                report({sequence_walk::check::field_read, "", f, f});
        }
    }

    struct state {
        std::vector<references::reference> refs;
        // What validation says: a record names a reference's change only when it is new.
        std::set<std::wstring> records;
    };

    bool has_tab(std::string_view t) const
    {
        const auto& tabs = Traits::tabs();
        return std::find(tabs.begin(), tabs.end(), t) != tabs.end();
    }

    std::vector<std::string> keys_of(const std::string& tab) const
    {
        std::vector<std::string> out;
        for (const hl::element& o : page_walk::offered_items(w_->page_root(tab), page_walk::nav_items))
            out.push_back(narrow(o.get_attribute("value")));
        return out;
    }

    void select(const std::string& tab, const std::string& key) const
    {
        if (const hl::element o = w_->page_root(tab).find_first(".nav option[value='" + key + "']"))
            w_->view().click(o);
    }

    void type(const hl::element& e, const std::wstring& text) const
    {
        hl::view& v = w_->view();
        v.set_focus(e);
        e.xcall("selectAll", {hl::value(true)});
        v.type_text(text);
        v.press(hl::VK_TAB);
    }

    // The control of that name a user can set on the page: its list, its radio buttons or its box;
    // the options it offers besides the one it holds (a long list's sampled as the page walk
    // samples it, each radio button not checked, the box flipped). None where there is no such
    // control or no other option.
    struct setting {
        page_walk::kind k = page_walk::kind::other;
        hl::value held;
        // Each option by its name; of a list, its value too.
        std::vector<std::string> others;
        std::vector<hl::value> values;
    };

    // A control as the walk names it in its steps, and as it finds it on the page.
    struct control {
        std::string label, selector;
    };

    static control by_name(const std::string& name) { return {name, "[name='" + name + "']"}; }

    // A control by its name; one without a name by its id, or as the one of its kind in a named
    // group of the page (root) ("[name='ext_k83'] widget"); none where nothing names it.
    static std::optional<control> control_named(const hl::element& e, const hl::element& root)
    {
        if (e.has_attribute("name"))
            return by_name(narrow(e.get_attribute("name")));
        if (e.has_attribute("id")) {
            const std::string id = narrow(e.get_attribute("id"));
            return control{id, "#" + id};
        }
        if (const hl::element group = e.select_parent("[name]"); group && group != root) {
            const std::string name = narrow(group.get_attribute("name"));
            return control{name, "[name='" + name + "'] " + e.get_element_type()};
        }
        return std::nullopt;
    }

    setting setting_of(const std::string& tab, const control& name) const
    {
        setting s;
        for (const hl::element& c : w_->page_root(tab).find_all(name.selector)) {
            if (!page_walk::usable(c))
                continue;
            const auto k = page_walk::kind_of(c);
            if (k == page_walk::kind::select && s.k == page_walk::kind::other) {
                s.k = k;
                s.held = Traits::value(c);
                for (const hl::value& o : page_walk::options_to_choose(c, s.held)) {
                    s.others.push_back(narrow(o.to_string()));
                    s.values.push_back(o);
                }
            } else if (k == page_walk::kind::radio
                       && (s.k == page_walk::kind::other || s.k == page_walk::kind::radio)) {
                s.k = k;
                if (!c.get_state(hl::STATE_CHECKED))
                    s.others.push_back(narrow(c.get_attribute("value")));
            } else if (k == page_walk::kind::check && s.k == page_walk::kind::other) {
                s.k = k;
                s.others.push_back(c.get_state(hl::STATE_CHECKED) ? "cleared" : "ticked");
            }
        }
        return s;
    }

    // The usable control of that name and kind; of radio buttons the one of that value (or, with
    // none given, the one checked).
    hl::element control_of(const std::string& tab, const control& name, page_walk::kind k,
                           const std::string& value = {}) const
    {
        for (const hl::element& c : w_->page_root(tab).find_all(name.selector))
            if (page_walk::usable(c) && page_walk::kind_of(c) == k
                && (k != page_walk::kind::radio
                    || (value.empty() ? c.get_state(hl::STATE_CHECKED) : narrow(c.get_attribute("value")) == value)))
                return c;
        return {};
    }

    // Each other option of the list or the radio buttons of that name chosen in turn (the box of
    // that name ticked or cleared), the page left for another, then the option held chosen again;
    // with `every` off, only the first. False when there is no such control or no other option.
    // With `between` off, the state the change leaves is only committed: it is judged once set
    // back.
    bool choose_other(const std::string& tab, const std::string& key, const control& name, bool between = true,
                      bool every = false)
    {
        w_->show(tab);
        if (!key.empty())
            select(tab, key);
        const setting s = setting_of(tab, name);
        if (s.others.empty())
            return false;
        std::string held;
        if (s.k == page_walk::kind::radio)
            if (const hl::element was = control_of(tab, name, s.k))
                held = narrow(was.get_attribute("value"));
        reach_.push_back({tab + (key.empty() ? "" : " item " + key) + ": " + name.label, {}});
        auto& reached = reach_.back().second;
        for (std::size_t i = 0; i < s.others.size() && (every || i == 0); ++i) {
            choose(tab, key, name, s, held, i, between);
            reached.push_back(s.others[i]);
        }
        return true;
    }

    // Of each kind the items of a page hold, the first item of it set to each other kind in turn
    // and back: what a kind takes hangs on the kind it leaves. False where no item has the control.
    bool kinds_chosen(const std::string& tab, const control& name, bool between)
    {
        std::set<std::string> kinds;
        bool chosen = false;
        for (const std::string& key : keys_of(tab)) {
            w_->show(tab);
            select(tab, key);
            const setting s = setting_of(tab, name);
            if (s.others.empty())
                continue;
            std::string kind = narrow(s.held.to_string());
            for (const std::string& o : s.others)
                kind += "|" + o;
            if (kinds.insert(kind).second)
                chosen = choose_other(tab, key, name, between, true) || chosen;
        }
        return chosen;
    }

    // One option chosen, judged, and the one held chosen back.
    void choose(const std::string& tab, const std::string& key, const control& name, const setting& s,
                const std::string& held, std::size_t option, bool between)
    {
        const std::string& other = s.others[option];
        w_->show(tab);
        if (!key.empty())
            select(tab, key);
        const hl::element e = control_of(tab, name, s.k, s.k == page_walk::kind::radio ? other : std::string());
        if (!e)
            return;
        const state before = now();
        const std::string doc = sim::document(*dev_);
        const auto image = written_now();
        std::string what;
        if (s.k == page_walk::kind::select) {
            what = narrow(s.held.to_string()) + " → " + other;
            w_->view().user_value(e, s.values[option]);
        } else {
            what = "→ " + other;
            w_->view().click(e);
        }
        const auto& tabs = Traits::tabs();
        const auto away = std::find_if(tabs.begin(), tabs.end(), [&](const auto& t) { return t != tab; });
        const std::string step = tab + (key.empty() ? "" : " item " + key) + ": " + name.label + " ";
        if (away != tabs.end())
            w_->show(*away);
        if (between)
            check(step + what, before, match::in_place);
        else
            committed(step + what);
        // Chosen back: what the change took away comes back.
        w_->show(tab);
        if (!key.empty())
            select(tab, key);
        if (s.k == page_walk::kind::select) {
            const hl::element back = control_of(tab, name, s.k);
            if (!back)
                return;
            w_->view().user_value(back, s.held);
        } else {
            const hl::element back =
                s.k == page_walk::kind::check ? control_of(tab, name, s.k) : control_of(tab, name, s.k, held);
            if (!back || (s.k == page_walk::kind::radio && held.empty()))
                return;
            w_->view().click(back);
        }
        if (away != tabs.end())
            w_->show(*away);
        // Each option has its own step set back, which a row of the step to the option does not name.
        const std::string back = step + what + ", chosen back";
        check(back, before, match::in_place);
        given_back(back, doc, image);
    }

    // The image the document writes now; none where the write refuses it.
    std::optional<held_image::image> written_now() const
    {
        try {
            return held_image::written(*dev_);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }

    // The pages committed after the step, nothing else judged.
    void committed(const std::string& step)
    {
        ++steps_;
        last_.reset();
        try {
            w_->ed->commit();
        } catch (const std::exception& x) {
            report({sequence_walk::check::commit, step, x.what()});
        }
    }

    // Set back, a setting gives back what it took: the document saved is the one before it, and so
    // is the image it writes (`image`, where it wrote one before).
    void given_back(const std::string& step, const std::string& before, const std::optional<held_image::image>& image)
    {
        const std::string after = sim::document(*dev_);
        if (after == before) {
            if (image)
                image_given_back(step, *image);
            return;
        }
        // The line where the texts part, from a little before the place.
        const auto line_at = [](const std::string& text, std::size_t at) {
            const std::size_t from = text.rfind('\n', at == 0 ? 0 : at - 1), to = text.find('\n', at);
            std::size_t begin = from == std::string::npos ? 0 : from + 1;
            if (at > begin + 60)
                begin = std::max(begin, text.rfind(' ', at - 40) + 1);
            return brief(text.substr(begin, to == std::string::npos ? std::string::npos : to - begin));
        };
        const std::size_t at =
            std::size_t(std::mismatch(before.begin(), before.end(), after.begin(), after.end()).first - before.begin());
        report({sequence_walk::check::set_back, step,
                "\"" + line_at(before, at) + "\", now \"" + line_at(after, at) + "\"", parting_of(before, after)});
    }

    // The document saved as before, the image it writes is the one before too: nothing the setting
    // took stays out of the document yet goes on to the controller.
    void image_given_back(const std::string& step, const held_image::image& before)
    {
        std::string parted;
        try {
            parted = held_image::parted(before, held_image::written(*dev_));
        } catch (const std::exception& x) {
            parted = std::string("the write fails: ") + x.what();
        }
        if (parted.empty())
            return;
        report({sequence_walk::check::set_back, step,
                "the document is the one before, the image written is not: " + parted});
    }

    // Where two documents part: the path of the first element that differs from the document's
    // root, each element's place among its siblings left out, and its attribute that differs
    // ("<root>/links/link/next").
    static std::string parting_of(const std::string& before, const std::string& after)
    {
        const auto d = document_change::differences(before, after);
        if (d.empty())
            return {};
        std::string out;
        for (std::size_t at = 0; at < d.front().path.size();) {
            const std::size_t end = std::min(d.front().path.find('/', at), d.front().path.size());
            std::string name = d.front().path.substr(at, end - at);
            if (const auto open = name.find('['); open != std::string::npos)
                name.resize(open);
            out += (out.empty() ? "" : "/") + name;
            at = end + 1;
        }
        if (!d.front().attribute.empty())
            out += "/" + d.front().attribute;
        return out;
    }

    // The state after the last step, or read afresh before the first.
    state now()
    {
        if (!last_) {
            unit::validator v(*dev_);
            dev_->validate(v);
            last_ = state_of(v);
        }
        return *last_;
    }

    state state_of(const unit::validator& v) const
    {
        state s{references::read(*dev_, rows_, channels_, held_channels_), {}};
        for (const auto& r : v)
            s.records.insert(r.descr());
        return s;
    }

    static std::string brief(const std::string& identity)
    {
        return identity.size() > 160 ? identity.substr(0, 160) + "…" : identity;
    }

    void check(const std::string& step, const state& before, match how)
    {
        ++steps_;
        SCOPED_TRACE(module_ + ", " + step);
        try {
            w_->ed->commit();
        } catch (const std::exception& x) {
            report({sequence_walk::check::commit, step, x.what()});
            last_.reset();
            return;
        }
        unit::validator v(*dev_);
        dev_->validate(v);
        const state after = state_of(v);
        last_ = after;
        // The references after the step, by what matches them with those before: one row's.
        std::map<std::string, std::vector<const references::reference*>> found;
        const auto key_of = [&](const references::reference& r) {
            return (how == match::moved ? r.key : r.unit) + "|" + r.field + "|" + std::to_string(r.row);
        };
        for (const auto& r : after.refs)
            found[key_of(r)].push_back(&r);
        std::map<std::string, std::size_t> taken;
        for (const auto& b : before.refs) {
            const std::string k = key_of(b);
            auto& list = found[k];
            std::size_t& n = taken[k];
            // The referring item went with the step (deleted with its scheme, or past a count
            // lowered).
            if (n >= list.size())
                continue;
            const references::reference& a = *list[n++];
            // It referred to nothing by this row before, or named no item and goes out of use.
            if (b.off || (b.target.starts_with("none") && a.off))
                continue;
            if (!a.off && a.identity == b.identity && a.target.starts_with("none") == b.target.starts_with("none"))
                continue;
            if (how == match::pasted && a.text != b.text)
                continue;
            // A channel keeps its number whatever moves: the same number and name is the same
            // channel, whatever the step changed in it.
            if (!a.off && (how != match::moved || a.target.starts_with("channel ")) && a.value == b.value
                && a.target == b.target)
                continue;
            const unit::validator::record* named = nullptr;
            for (const auto& r : v)
                if (!before.records.contains(r.descr()) && references::names(r, a)) {
                    named = &r;
                    break;
                }
            if (!named) {
                report({sequence_walk::check::reference_named, step,
                        a.unit + ", field " + a.field + ": referred to " + b.target + " \"" + brief(b.identity)
                            + "\", now to " + a.target + " \"" + brief(a.identity) + "\"",
                        a.unit + "/" + a.field, b, a});
                continue;
            }
            if (!w_->ed->navigate(*named))
                report({sequence_walk::check::record_leads, step,
                        a.unit + ", field " + a.field + ": the record \"" + narrow(named->descr()) + "\"",
                        a.unit + "/" + a.field, b, a});
        }
        const std::string doc = sim::document(*dev_);
        if (sim::document(*sim::opened<device>(doc)) != doc)
            report({sequence_walk::check::reopen, step, ""});
        // A document validation refuses is not written.
        if (!validation_errors::brings_errors(v, base_errors_)) {
            const auto from = std::chrono::steady_clock::now();
            // A document that reopens as another is told above.
            bool other = false;
            if (const std::string parts = page_walk::reopened_parts(*dev_, nullptr, &other); !parts.empty() && !other)
                report({sequence_walk::check::written_reopened, step, parts});
            reopen_time_ += std::chrono::steady_clock::now() - from;
        }
        if (!validation_errors::brings_errors(v, base_errors_))
            if (const auto w =
                    page_walk::write_back(*dev_, page_walk::taken::read_back, true, nullptr, nullptr, &kept_in_read_);
                !w.failed.empty())
                report({sequence_walk::check::controller, step, w.failed, w.read_failed ? "read back" : "verify"});
    }

    // A finding a row stands for is known; any other fails the test at once, told with the module
    // and the step.
    void report(finding f)
    {
        for (std::size_t i = 0; i < expected_.size(); ++i)
            if (walk_rows::covers(expected_[i], f.check, f.step, f.what, f)) {
                expected_use_.used(i);
                return;
            }
        std::string at = module_;
        if (!f.step.empty())
            at += ", step \"" + f.step + "\"";
        ADD_FAILURE() << at << ": " << name_of(f.check) << (f.detail.empty() ? "" : ": " + f.detail);
        found_.push_back(std::move(f));
    }

    std::vector<references::row> rows_;
    std::vector<const char*> paste_tabs_;
    references::channel_names channels_, held_channels_;
    std::vector<std::pair<const char*, const char*>> not_references_;
    std::vector<expected_failure> expected_;
    std::optional<state> last_;
    // Every row applies to the whole walk.
    walk_rows::row_use expected_use_;
    std::vector<empty_row> empty_;
    std::unique_ptr<device> dev_;
    page_walk::boxes boxes_;
    std::unique_ptr<page_fixture::editor_window<Traits>> w_;
    std::string module_;
    // The errors of the configuration started from: validation passes where it gives no others.
    std::set<std::wstring> base_errors_;
    std::size_t steps_ = 0;
    // The settings set, each with the options it was set to.
    std::vector<std::pair<std::string, std::vector<std::string>>> reach_;
    std::vector<finding> found_;
    // What the configuration started from reads back otherwise, which a read after a step may too.
    page_walk::read_kept kept_in_read_;
    std::chrono::steady_clock::duration reopen_time_{};
};

// The steps in turn on the configuration start, the references read by rows; what they found.
template <class Traits>
std::vector<finding> walk(const typename Traits::device& start, const reference_rows::family& f,
                          std::vector<expected_failure> expected = {}, std::vector<empty_row> empty = {})
{
    run<Traits> r(start, f, std::move(expected), std::move(empty));
    r.schemes();
    r.pastes();
    r.counts();
    r.settings();
    EXPECT_GT(r.steps(), 0u);
    r.settle();
    return r.findings();
}

} // namespace sequence_walk
