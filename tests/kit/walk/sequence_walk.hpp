#pragma once
// Edits that reach past the item edited, made in turn in one editor window as a user makes them:
// a scheme added and the first of several deleted («Удалить мнемосхему», «Да»); an item copied
// onto the next of its list and the one it replaced pasted back; a count lowered to its least and
// raised again; a board, a kind or a firmware chosen anew on the first page (a box ticked or
// cleared) and then chosen back, and the first item's kind on the pages of channels. A count raised
// again and a setting chosen back give back what they took: the document saved is the one before,
// and so is the image it writes. After each step every reference the family's rows find names the
// item it named before (the item referred to may move, or be edited in place by the step), or
// validation names the referring item with a record that leads the window to it; the document
// saved and reopened is the same and writes the same image; and a document validation passes writes,
// verifies and reads back equal.

#include "kit/walk/controls.hpp"
#include "kit/walk/document_change.hpp"
#include "kit/walk/expected.hpp"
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

template <class Traits>
class run {
public:
    using device = typename Traits::device;

    run(const device& start, reference_rows::family f, std::vector<expected_failure> expected = {})
        : rows_(std::move(f.rows)),
          paste_tabs_(std::move(f.pastes)),
          channels_(std::move(f.channels)),
          not_references_(std::move(f.not_references)),
          expected_(std::move(expected)),
          expected_use_(expected_.size(), true)
    {
        dev_ = sim::reopened(start);
        module_ = narrow(dev_->class_name());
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
    // calculated channels, outputs and external channels the first item's kind.
    void settings()
    {
        const std::string first(Traits::tabs().front());
        w_->show(first);
        std::vector<std::string> names;
        for (const hl::element& e : page_walk::controls_of(w_->page_root(first))) {
            const auto k = page_walk::kind_of(e);
            if ((k == page_walk::kind::select || k == page_walk::kind::radio || k == page_walk::kind::check)
                && page_walk::usable(e) && e.has_attribute("name"))
                if (const std::string n = narrow(e.get_attribute("name"));
                    std::find(names.begin(), names.end(), n) == names.end())
                    names.push_back(n);
        }
        for (const auto& name : names)
            choose_other(first, {}, name);
        // The inputs' kind is judged between as well; the other kinds, whose references a kind
        // leaves out of use, only once set back.
        for (const char* tab : {"inputs", "calcs", "outputs", "exts"})
            if (has_tab(tab)) {
                const auto keys = keys_of(tab);
                if (!keys.empty())
                    for (const char* name : {"type", "kind", "inp_type"})
                        if (choose_other(tab, keys.front(), name, std::string_view(tab) == "inputs"))
                            break;
            }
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
        expected_use_.settle([&](std::size_t i) {
            const expected_failure& e = expected_[i];
            return module_ + ": a row finds nothing: step \"" + e.where + "\", " + e.what + ": " + name_of(e.check)
                   + " (" + e.reason + ")";
        });
    }

private:
    // The rows whose referring list the document holds and which find no reference to an item
    // there are named: the steps check nothing by them.
    void reached()
    {
        const auto refs = references::read(*dev_, rows_, channels_);
        const s11n::storage root = references::saved(*dev_);
        std::string none;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            const references::row& r = rows_[i];
            const bool finds = std::any_of(refs.begin(), refs.end(), [&](const references::reference& x) {
                return x.row == i && !x.off && !x.target.starts_with("none");
            });
            if (finds || !references::at(root, references::split(r.unit).front().c_str()))
                continue;
            none += std::string("\n  ") + r.unit + ", " + r.field;
            for (const auto& [path, value] : r.when)
                none += std::string(" ") + path + "=" + value;
        }
        if (!none.empty())
            std::cout << module_ << ": rows that find no reference in the configuration walked from:" << none << "\n";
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

    // Another option of the list or the radio buttons of that name chosen (the box of that name
    // ticked or cleared), the page left for another, then the option held chosen again; false when
    // there is no such control or no other option.
    // With `between` off, the state the change leaves is only committed: it is judged once set
    // back.
    bool choose_other(const std::string& tab, const std::string& key, const std::string& name, bool between = true)
    {
        w_->show(tab);
        if (!key.empty())
            select(tab, key);
        std::optional<hl::value> option;
        hl::element radio, was;
        hl::element e;
        for (const hl::element& c : w_->page_root(tab).find_all("[name='" + name + "']")) {
            if (!page_walk::usable(c))
                continue;
            const auto k = page_walk::kind_of(c);
            if (k == page_walk::kind::select && !e) {
                e = c;
                if (const auto options = page_walk::options_to_choose(c, Traits::value(c)); !options.empty())
                    option = options.front();
            } else if (k == page_walk::kind::radio && !radio && !c.get_state(hl::STATE_CHECKED)) {
                radio = c;
            } else if (k == page_walk::kind::check && !radio) {
                // A box ticked or cleared, and back.
                radio = c;
                was = c;
            }
        }
        if (!option && !radio)
            return false;
        const state before = now();
        const std::string doc = sim::document(*dev_);
        const auto image = written_now();
        std::string what;
        const hl::value held = option ? Traits::value(e) : hl::value();
        if (option) {
            what = narrow(held.to_string()) + " → " + narrow(option->to_string());
            w_->view().user_value(e, *option);
        } else {
            for (const hl::element& c : w_->page_root(tab).find_all("[name='" + name + "']"))
                if (!was && c.get_state(hl::STATE_CHECKED))
                    was = c;
            what = "→ "
                   + (radio == was ? std::string(radio.get_state(hl::STATE_CHECKED) ? "cleared" : "ticked")
                                   : narrow(radio.get_attribute("value")));
            w_->view().click(radio);
        }
        const auto& tabs = Traits::tabs();
        const auto away = std::find_if(tabs.begin(), tabs.end(), [&](const auto& t) { return t != tab; });
        const std::string step = tab + (key.empty() ? "" : " item " + key) + ": " + name + " ";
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
        if (option && page_walk::usable(e))
            w_->view().user_value(e, held);
        else if (was && page_walk::usable(was))
            w_->view().click(was);
        else
            return true;
        if (away != tabs.end())
            w_->show(*away);
        check(step + "chosen back", before, match::in_place);
        given_back(step + "chosen back", doc, image);
        return true;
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
        state s{references::read(*dev_, rows_, channels_), {}};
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
            // It referred to nothing by this row before.
            if (b.off)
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
    references::channel_names channels_;
    std::vector<std::pair<const char*, const char*>> not_references_;
    std::vector<expected_failure> expected_;
    std::optional<state> last_;
    // Every row applies to the whole walk.
    walk_rows::row_use expected_use_;
    std::unique_ptr<device> dev_;
    page_walk::boxes boxes_;
    std::unique_ptr<page_fixture::editor_window<Traits>> w_;
    std::string module_;
    // The errors of the configuration started from: validation passes where it gives no others.
    std::set<std::wstring> base_errors_;
    std::size_t steps_ = 0;
    std::vector<finding> found_;
    // What the configuration started from reads back otherwise, which a read after a step may too.
    page_walk::read_kept kept_in_read_;
    std::chrono::steady_clock::duration reopen_time_{};
};

// The steps in turn on the configuration start, the references read by rows; what they found.
template <class Traits>
std::vector<finding> walk(const typename Traits::device& start, const reference_rows::family& f,
                          std::vector<expected_failure> expected = {})
{
    run<Traits> r(start, f, std::move(expected));
    r.schemes();
    r.pastes();
    r.counts();
    r.settings();
    EXPECT_GT(r.steps(), 0u);
    r.settle();
    return r.findings();
}

} // namespace sequence_walk
