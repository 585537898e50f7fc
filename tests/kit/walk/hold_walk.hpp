#pragma once
// What a controller may hold, looked at. Configurations shaped to what each unit's record holds,
// at the lowest, middle and highest values in turn (and a module's own: references to targets out
// of use, of another kind, removed or past a count, bytes no page writes) are packed into a
// simulated controller and read into a new document. The document is then looked at: every page
// shown, the first items of its list selected in turn and the first again, each dialog of the
// first three opened and closed with OK untouched, each click raising its dialog. Looking changes
// nothing: no message comes up, the page holds no edit, the document saves the text it saved when
// read, and the text reopens as itself; the document written gives the controller back the bytes
// it held, but for the places a case put there where the read or validation says what the
// document cannot keep. A read that refuses the controller is a finding too.
#include "kit/walk/boxes.hpp"
#include "kit/walk/controls.hpp"
#include "kit/walk/document_change.hpp"
#include "kit/walk/errors.hpp"
#include "kit/walk/held_image.hpp"
#include "kit/walk/held_values.hpp"
#include "kit/walk/rows.hpp"
#include "kit/image_property.hpp"
#include "kit/narrow.hpp"
#include "kit/page_fixture.hpp"
#include "sim/device_fakes.hpp"

#include "common/unit.hpp"
#include "platform/sys/utf8.hpp"
#include "platform/win/ui.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <optional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace hold_walk {

namespace hl = ::htmlayout;
using held_image::image;

using test_text::narrow;

// The checks of the hold walk, each named once: its findings and the rows of the findings a
// module's table knows of name them alike.
enum class check {
    // The read takes the controller.
    read,
    // The document as read, saved and reopened, is itself.
    reopen,
    // The document written gives the controller back the bytes it held.
    bytes_back,
    // The document written is not refused.
    written,
    // Looking brings up no message.
    message,
    // The change test answers.
    change_test,
    // Looking leaves no page holding an edit.
    held_edit,
    // Looking leaves the document as it was.
    document,
    // Each dialog button raises its dialog.
    dialog,
    // The pages commit after looking.
    commit,
    // After looking, the document saves the text it saved when read.
    saved_text,
    // Validation takes each value a record holds that the shaping gives.
    refused,
};

// The check's name in the walk's messages: what failing it means.
inline const char* name_of(check c)
{
    switch (c) {
    case check::read: return "the read refuses the controller";
    case check::reopen: return "the document as read, saved and reopened, is another";
    case check::bytes_back: return "the document gives the controller other bytes";
    case check::written: return "the document is refused";
    case check::message: return "a message came up while looking";
    case check::change_test: return "the change test threw";
    case check::held_edit: return "the page holds an edit, closing asks";
    case check::document: return "the document changed";
    case check::dialog: return "a dialog button raised no dialog";
    case check::commit: return "after looking, the pages refuse to be committed";
    case check::saved_text: return "after looking, the document saves another text";
    case check::refused: return "validation refuses a value the record holds";
    }
    return "?";
}

// What the walk found: the check that failed, where and how; and what it names, where the check
// names something: the bytes that differ, as held_image::places_parted tells them, or the dialog
// button.
struct finding {
    hold_walk::check check;
    std::string detail;
    std::string what = {};

    friend bool operator==(finding const&, finding const&) = default;
};

inline std::string text_of(finding const& f)
{
    return std::string(name_of(f.check)) + (f.detail.empty() ? "" : ": " + f.detail);
}

inline void PrintTo(finding const& f, std::ostream* os)
{
    *os << text_of(f);
}

// A controller the walk reads: its name, the configuration packed into it, then its bytes
// changed where a page never writes them. None of the two: the module's configuration as is.
template <class Device>
struct held_case {
    std::string name;
    std::function<void(Device&)> shape;
    std::function<void(image&, Device const&)> bytes;
};

// The buttons that open a dialog on an item and change nothing until it is closed with OK; those
// that read or write a controller, browse files or change the item are left out, and so is the
// coefficient dialog, which the answers here do not close untouched.
inline constexpr const char* dialog_buttons = "button[name='fedit'], button[name='fedit1'], button[name='fedit2']";

// An item as its list shows it: the first line of its text.
inline std::string label_of(const hl::element& option)
{
    std::string t = narrow(option.text());
    if (auto const cut = t.find("  "); cut != std::string::npos)
        t.resize(cut);
    return t;
}

template <class Traits>
class looker {
public:
    using device = typename Traits::device;

    looker(device& d, std::string saved, std::vector<finding>& found) : d_(d), last_(std::move(saved)), found_(found) {}

    void run()
    {
        page_fixture::editor_window<Traits> w(d_);
        page_walk::boxes a(&w.window(), true);
        answers_ = &a;
        auto const& tabs = Traits::tabs();
        for (std::size_t t = 0; t < tabs.size(); ++t) {
            std::string const tab(tabs[t]);
            if (t) {
                w.show(tab);
                check(w, std::string(tabs[t - 1]), "left for «" + tab + "»");
            }
            const hl::element root = w.page_root(tab);
            std::vector<std::pair<std::string, std::string>> items;
            for (const hl::element& o : page_walk::offered_items(root, page_walk::nav_items))
                items.push_back({narrow(o.get_attribute("value")), label_of(o)});
            // The first items in turn, then the first again: leaving one shows the next over what it
            // left on the page.
            std::vector<std::size_t> order;
            for (std::size_t i = 0; i < std::min(items.size(), shown); ++i)
                order.push_back(i);
            if (items.size() > 1)
                order.push_back(0);
            std::string left = "its first item";
            for (std::size_t k = 0; k < order.size(); ++k) {
                std::size_t const i = order[k];
                w.view().click(w.page_root(tab).find_first(".nav option[value='" + items[i].first + "']"));
                // The dialogs of the first items are opened; the document is compared at those and
                // at the last.
                bool const first = k < opened;
                std::string const dialogs = first ? open_dialogs(w, tab, items[i].second) : "";
                check(w, tab,
                      "left " + left + " for " + items[i].second + (dialogs.empty() ? "" : dialogs + " closed with OK"),
                      first || k + 1 == order.size());
                left = items[i].second;
            }
            if (items.empty())
                if (std::string const dialogs = open_dialogs(w, tab, "the page"); !dialogs.empty())
                    check(w, tab, dialogs + " closed with OK");
        }
        w.show(tabs.front());
        check(w, std::string(tabs.back()), "left for «" + std::string(tabs.front()) + "»");
        // A save after looking commits the pages first.
        try {
            w.ed->commit();
        } catch (std::exception const& x) {
            found_.push_back({hold_walk::check::commit, x.what()});
        }
        answers_ = nullptr;
    }

private:
    // Clicks each dialog button the page shows enabled; each click must raise its dialog.
    std::string open_dialogs(page_fixture::editor_window<Traits> const& w, std::string const& tab,
                             std::string const& item)
    {
        std::string dialogs;
        for (const hl::element& b : w.page_root(tab).find_all(dialog_buttons)) {
            if (!b.enabled() || !b.visible() || b.get_state(hl::STATE_DISABLED))
                continue;
            std::string const name = narrow(b.has_attribute("name") ? b.get_attribute("name") : b.get_attribute("id"));
            unsigned const raised = answers_->dialogs;
            w.view().click(b);
            if (answers_->dialogs == raised)
                found_.push_back({hold_walk::check::dialog, "«" + tab + "», " + item + ": «" + name + "»", name});
            dialogs += (dialogs.empty() ? ", dialog of «" : ", «") + name + "»";
        }
        return dialogs;
    }

    // The items of a list shown, which take every code of a table of up to three times as many
    // rows over the runs, and those whose dialogs are opened.
    static constexpr std::size_t shown = 6;
    static constexpr std::size_t opened = 3;

    void check(page_fixture::editor_window<Traits> const& w, std::string const& tab, std::string const& step,
               bool document = true)
    {
        std::string const at = "«" + tab + "», " + step;
        for (; boxes_ < answers_->texts.size(); ++boxes_)
            found_.push_back({hold_walk::check::message, at + ": " + narrow(answers_->texts[boxes_])});
        bool holds = false;
        try {
            holds = w.ed->is_modified();
        } catch (std::exception const& x) {
            found_.push_back({hold_walk::check::change_test, at + ": " + x.what()});
        }
        if (holds && !holding_) {
            found_.push_back({hold_walk::check::held_edit, at});
            holding_ = true;
        }
        if (!document)
            return;
        std::string now = sim::document(d_);
        if (std::string const c = document_change::change(last_, now); !c.empty()) {
            found_.push_back({hold_walk::check::document, at + ": " + c});
            last_ = std::move(now);
        }
    }

    device& d_;
    std::string last_;
    std::vector<finding>& found_;
    page_walk::boxes* answers_ = nullptr;
    std::size_t boxes_ = 0;
    bool holding_ = false;
};

using validation_errors::errors_of;

// A controller a case makes: its bytes, the validation errors of the configuration packed into it
// and the places the case itself put there (its shape and its bytes over the module's).
struct held_controller {
    image held;
    std::set<std::wstring> errors;
    held_image::places placed;
    // The values the shaping left because validation refuses them.
    std::vector<finding> refused = {};
};

// The values validation refuses, as findings: one for each field and value, naming them as
// "unit/field = value", with the items refused and what validation says on the first; printed by
// field, a count and the first few.
template <class Refusal>
std::vector<finding> refused_findings(std::vector<Refusal> const& refused)
{
    struct value {
        std::string what;
        std::vector<unsigned> items;
        std::string message;
    };
    std::vector<std::pair<std::string, std::vector<value>>> by_field;
    for (auto const& t : refused) {
        std::string const field = t.unit + "/" + t.field;
        auto f = std::find_if(by_field.begin(), by_field.end(), [&](auto const& b) { return b.first == field; });
        if (f == by_field.end())
            f = by_field.insert(by_field.end(), {field, {}});
        std::string const what = field + " = " + held_values::value_text(t.value);
        auto v = std::find_if(f->second.begin(), f->second.end(), [&](value const& x) { return x.what == what; });
        if (v == f->second.end())
            v = f->second.insert(f->second.end(), {what, {}, t.message});
        v->items.push_back(t.item);
    }
    constexpr std::size_t told = 3;
    std::vector<finding> out;
    for (auto const& [field, values] : by_field) {
        std::size_t items = 0;
        for (auto const& v : values)
            items += v.items.size();
        std::cout << "  validation refuses " << items << " values of " << field << ":";
        for (std::size_t k = 0; k < values.size() && k < told; ++k)
            std::cout << (k ? "," : "") << " " << values[k].what.substr(field.size() + 3) << " (" << values[k].message
                      << ")";
        std::cout << (values.size() > told ? ", ..." : "") << "\n";
        for (auto const& v : values) {
            std::string on = "item";
            for (std::size_t k = 0; k < v.items.size(); ++k)
                on += (k ? ", " : " ") + std::to_string(v.items[k]);
            out.push_back({check::refused, v.what + " on " + on + ": " + v.message, v.what});
        }
    }
    return out;
}

// Whether a row of a refused value names the finding's: the row's "unit/field", with " = value"
// or " = low..high" after it where it names values.
inline bool names_refused(std::string const& row, std::string const& found)
{
    constexpr std::string_view is = " = ";
    std::size_t const at = found.rfind(is);
    if (at == std::string::npos)
        return false;
    std::size_t const row_at = row.find(is);
    if (!walk_rows::names(row.substr(0, row_at), found.substr(0, at)))
        return false;
    if (row_at == std::string::npos)
        return true;
    std::string const values = row.substr(row_at + is.size());
    double const v = std::stod(found.substr(at + is.size()));
    std::size_t const dots = values.find("..");
    if (dots == std::string::npos)
        return v == std::stod(values);
    return std::stod(values.substr(0, dots)) <= v && v <= std::stod(values.substr(dots + 2));
}

// Whether the name is that of a run's main case, by the slot its values come from.
inline bool is_run(std::string const& at)
{
    return at == "lowest" || at == "middle" || at == "highest";
}

// Looks at a document read from `held` and says what looking changed: the text it saves, and the
// image it writes against the one it wrote as read (none: that write was refused).
template <class Traits>
void look_after_read(typename Traits::device& d, std::string const& saved, image const& held,
                     std::optional<image> const& as_read, std::vector<finding>& found)
{
    looker<Traits>(d, saved, found).run();
    if (std::string const c = document_change::change(saved, sim::document(d)); !c.empty())
        found.push_back({check::saved_text, c});
    try {
        if (image const now = held_image::written(d, &held); as_read && !(now == *as_read))
            found.push_back({check::bytes_back,
                             "written after looking, otherwise than as read: " + held_image::parted(*as_read, now),
                             held_image::places_parted(*as_read, now)});
    } catch (std::exception const& x) {
        if (as_read)
            found.push_back({check::written, std::string("written after looking: ") + x.what()});
    }
}

// Reads the controller into a new document, looks at it and returns what looking or the document
// changed. Written as read, the document gives back every byte but those the read names: a byte
// whose changed bits a note of the read names, or one the comparison of the read with the write
// tells that the case itself put there (a value the case put the read may take otherwise, and
// says so; one the configuration put comes back). After looking, it gives the bytes it gave as
// read.
template <class Traits>
std::vector<finding> walk(held_controller const& packed)
{
    auto const& held = packed.held;
    using device = typename Traits::device;
    std::vector<finding> found;
    sim::memory_controller ctl(held.mod);
    ctl.mem = held.mem;
    read_record took(ctl);
    auto d = std::make_unique<device>();
    try {
        d->read(took);
    } catch (std::exception const& x) {
        found.push_back({check::read, x.what()});
        return found;
    }
    std::vector<std::wstring> const& notes = took.read_notes();
    std::vector<std::wstring> const told = write_changes(*d, took);
    for (auto const& n : notes)
        std::cout << "  the read says: " << platform::sys::wide_to_utf8(n) << "\n";
    for (auto const& n : told)
        std::cout << "  the read tells: " << platform::sys::wide_to_utf8(n) << "\n";
    std::size_t errors = 0;
    for (auto const& e : errors_of(*d))
        errors += !packed.errors.contains(e);
    if (errors)
        std::cout << "  validation refuses the document read (" << errors << " errors)\n";
    std::string const saved = sim::document(*d);
    if (std::string const c = document_change::change(saved, sim::document(*sim::opened<device>(saved))); !c.empty())
        found.push_back({check::reopen, c});
    std::optional<image> as_read;
    try {
        as_read = held_image::written(*d, &held);
    } catch (std::exception const& x) {
        found.push_back({check::written, std::string("written as read: ") + x.what()});
    }
    if (as_read) {
        held_image::places named{std::vector<bool>(held.mod.size()), std::vector<bool>(held.mem.size())};
        for (std::size_t a = 0; a < held.mem.size() && a < as_read->mem.size(); ++a) {
            unsigned char const turned = held.mem[a] ^ as_read->mem[a];
            read_check_detail::taken_cell const* c = turned ? took.taken(unsigned(a)) : nullptr;
            named.mem[a] = c
                           && ((turned & ~c->named) == 0
                               || (!told.empty() && a < packed.placed.mem.size() && packed.placed.mem[a]));
        }
        if (std::size_t const n = named.count())
            std::cout << "  the bytes outside the " << n << " the read names are compared\n";
        if (std::string const p = held_image::parted(held, *as_read, &named); !p.empty())
            found.push_back(
                {check::bytes_back, "written as read: " + p, held_image::places_parted(held, *as_read, &named)});
    }
    look_after_read<Traits>(*d, saved, held, as_read, found);
    return found;
}

// Looks at a document as it stands and returns what looking changed.
template <class Traits>
std::vector<finding> looked_at(typename Traits::device& d)
{
    std::vector<finding> found;
    std::string const saved = sim::document(d);
    looker<Traits>(d, saved, found).run();
    if (std::string const c = document_change::change(saved, sim::document(d)); !c.empty())
        found.push_back({check::saved_text, c});
    return found;
}

// The controller a case makes of a module's configuration, shaped by the run where given.
template <class Device, class Walk>
held_controller held_by(Device const& base, Walk walk_units, held_case<Device> const& c,
                        std::optional<held_values::run_of> run)
{
    auto d = std::make_unique<Device>(base);
    std::optional<image> unshaped;
    std::vector<finding> refused;
    if (run) {
        unshaped = held_image::written(*d);
        held_values::shaper<Device> sh(*d, *run, narrow(d->class_name()));
        walk_units(sh, base);
        for (auto const& l : sh.left)
            std::cout << "  left as it was, the configuration cannot pack it or its read names it: " << l << "\n";
        refused = refused_findings(sh.refused);
    }
    image const module = held_image::written(*d);
    // A run that shapes nothing walks the configuration as it is.
    if (unshaped) {
        EXPECT_FALSE(module == *unshaped)
            << "the run of " << held_values::name_of(*run) << " shapes no byte of the configuration";
    }
    if (c.shape)
        c.shape(*d);
    image held = held_image::written(*d);
    if (c.bytes)
        c.bytes(held, *d);
    auto placed = held_image::places_of(module, held);
    return {std::move(held), errors_of(*d), std::move(placed), std::move(refused)};
}

// A finding the walk knows of and the reason it stays: where is the controller, as its case names
// it (the main case of a run by the slot its values come from: "lowest", "middle", "highest"), what
// is what the finding names (the bytes that differ, the dialog button; "*": anything). A row of a
// value validation refuses names "unit/field", "unit/field = value" or "unit/field = low..high",
// and applies to the runs only.
using expected_failure = walk_rows::expected_failure<check, finding>;

// Settles what a test's controllers gave against a module's rows: a finding no row names fails,
// and so does a row of a controller the test walked whose finding is gone.
class settler {
public:
    settler(std::string module, std::vector<expected_failure> rows)
        : module_(std::move(module)), rows_(std::move(rows)), use_(rows_.size())
    {}
    settler(settler const&) = delete;
    settler& operator=(settler const&) = delete;
    ~settler()
    {
        use_.settle([&](std::size_t r) {
            std::string const what = std::string_view(rows_[r].what) != "*" ? std::string(", ") + rows_[r].what : "";
            return module_ + ": the row «" + name_of(rows_[r].check) + what + "» (" + rows_[r].reason
                   + ") stands for a finding that is gone";
        });
    }

    // The findings on the controller of the case named, which rows name by `where` (the name itself
    // where none is given).
    void operator()(std::string const& name, std::vector<finding> const& found, std::string const& where = {})
    {
        std::string const at = where.empty() ? name : where;
        std::vector<std::size_t> rows;
        for (std::size_t r = 0; r < rows_.size(); ++r)
            if (walk_rows::on_type(rows_[r].types, module_) && walk_rows::names(rows_[r].where, at)
                && (rows_[r].check != check::refused || is_run(at))) {
                use_.applied(r);
                rows.push_back(r);
            }
        for (auto const& f : found) {
            auto const row = std::find_if(rows.begin(), rows.end(), [&](std::size_t r) {
                if (f.check == check::refused)
                    return rows_[r].check == check::refused && names_refused(rows_[r].what, f.what)
                           && (!rows_[r].when || rows_[r].when(f));
                return walk_rows::covers(rows_[r], f.check, at, f.what, f);
            });
            if (row == rows.end())
                ADD_FAILURE() << module_ << ", controller " << name << ": " << text_of(f)
                              << (f.what.empty() ? "" : "\n  what a row names: " + f.what);
            else {
                use_.used(*row);
                std::cout << "  known (" << rows_[*row].reason << "): " << text_of(f) << "\n";
            }
        }
    }

private:
    std::string module_;
    std::vector<expected_failure> rows_;
    walk_rows::row_use use_;
};

// Reads a controller of the records' own bytes changed into a new document and looks at it: looking
// changes neither the document nor a byte of what it writes. What the read itself tells is the
// property test's to judge; a read that refuses is left to it too (`looked` stays false).
template <class Traits>
std::vector<finding> walk_image(image const& held, bool& looked)
{
    using device = typename Traits::device;
    std::vector<finding> found;
    looked = false;
    std::unique_ptr<device> d;
    try {
        d = std::make_unique<device>();
        sim::memory_controller ctl(held.mod);
        ctl.mem = held.mem;
        checked_read(*d, ctl);
    } catch (std::exception const&) {
        return found;
    }
    looked = true;
    std::string const saved = sim::document(*d);
    if (std::string const c = document_change::change(saved, sim::document(*sim::opened<device>(saved))); !c.empty())
        found.push_back({check::reopen, c});
    std::optional<image> as_read;
    try {
        as_read = held_image::written(*d, &held);
    } catch (std::exception const& x) {
        found.push_back({check::written, std::string("written as read: ") + x.what()});
    }
    look_after_read<Traits>(*d, saved, held, as_read, found);
    return found;
}

// Controllers of the configuration's own image with many of its written bytes changed at once, as
// the property test over images makes them (a byte in `stride`, each change in turn), read and
// looked at until `wanted` of them read.
template <class Traits>
void walk_images(typename Traits::device const& config, std::vector<expected_failure> const& rows, unsigned wanted = 4,
                 unsigned stride = 24)
{
    settler settle(narrow(config.class_name()), rows);
    sim::memory_controller ctl(config.raw_mod());
    config.write(ctl);
    image const base{ctl.mod, ctl.mem};
    std::vector<unsigned> const places = image_property::written_places(ctl.log);
    ASSERT_FALSE(places.empty());
    auto const changes = image_property::changes();
    unsigned read = 0, refused = 0;
    for (unsigned k = 0; k < stride && read < wanted; ++k) {
        auto const& c = changes[k % changes.size()];
        image m = base;
        for (std::size_t i = k; i < places.size(); i += stride)
            m.mem[places[i]] = c(m.mem[places[i]]);
        std::string const name =
            "of the records' bytes " + std::to_string(k) + " mod " + std::to_string(stride) + " set " + c.name;
        bool looked = false;
        auto const found = walk_image<Traits>(m, looked);
        if (!looked) {
            ++refused;
            continue;
        }
        ++read;
        std::cout << "controller " << name << std::endl;
        settle(name, found);
    }
    std::cout << "looked at " << read << " controllers of the records' bytes over " << places.size()
              << " written bytes (" << refused << " refused by the read)\n";
    EXPECT_EQ(read, wanted) << "too few controllers of the records' bytes read";
}

// The main case of one run: every record's values from the run's slot, and every reference.
template <class Traits, class Walk, class Refs>
void walk_run(typename Traits::device const& config, Walk walk_units, Refs const& refs,
              std::vector<expected_failure> const& rows, unsigned r)
{
    using D = typename Traits::device;
    auto const base = std::make_unique<D>(config);
    settler settle(::platform::sys::wide_to_utf8(base->class_name()), rows);
    held_values::run_of const run{r, held_values::slots};
    held_case<D> all{"of every record's " + held_values::name_of(run) + ", and every reference",
                     [&refs](D& d) {
                         for (auto const& c : refs)
                             c.shape(d);
                     },
                     {}};
    std::cout << "controller " << all.name << std::endl;
    settle(all.name, walk<Traits>(held_by<D>(*base, walk_units, all, run)), held_values::slot_of(run));
}

} // namespace hold_walk

// The walk of a module: its page traits, its configuration, its field walk (a callable taking a
// run and a device), the references its controllers may hold (cases of a shape), the bytes no
// page writes (cases of bytes, each a controller of its own) and the findings it knows of (rows).
// Each run of values is a test of its own, so that the runs go side by side.
#define HOLD_WALK_TESTS(suite, Traits, config, walk_units, references, held_bytes, rows)                            \
    TEST(suite, what_each_record_holds_at_its_lowest_values_and_references_no_page_offers_are_kept_when_looked_at)  \
    {                                                                                                               \
        hold_walk::walk_run<Traits>(config, walk_units, references, rows, 0);                                       \
    }                                                                                                               \
    TEST(suite, what_each_record_holds_at_its_middle_values_and_references_no_page_offers_are_kept_when_looked_at)  \
    {                                                                                                               \
        hold_walk::walk_run<Traits>(config, walk_units, references, rows, 1);                                       \
    }                                                                                                               \
    TEST(suite, what_each_record_holds_at_its_highest_values_and_references_no_page_offers_are_kept_when_looked_at) \
    {                                                                                                               \
        hold_walk::walk_run<Traits>(config, walk_units, references, rows, 2);                                       \
    }                                                                                                               \
    TEST(suite, bytes_no_page_writes_are_kept_by_a_document_only_looked_at_or_refused)                              \
    {                                                                                                               \
        using D = typename Traits::device;                                                                          \
        if (std::empty(held_bytes))                                                                                 \
            GTEST_SKIP() << "the module names no bytes that no page writes";                                        \
        auto const base = std::make_unique<D>(config);                                                              \
        hold_walk::settler settle(::platform::sys::wide_to_utf8(base->class_name()), rows);                         \
        for (auto const& c : held_bytes)                                                                            \
            settle(c.name, hold_walk::walk<Traits>(hold_walk::held_by<D>(*base, walk_units, c, std::nullopt)));     \
    }                                                                                                               \
    TEST(suite, controllers_of_the_records_own_bytes_changed_are_kept_when_looked_at)                               \
    {                                                                                                               \
        hold_walk::walk_images<Traits>(config, rows);                                                               \
    }                                                                                                               \
    TEST(suite, a_new_and_a_reopened_document_only_looked_at_are_unchanged)                                         \
    {                                                                                                               \
        using D = typename Traits::device;                                                                          \
        auto fresh = std::make_unique<D>();                                                                         \
        hold_walk::settler settle(::platform::sys::wide_to_utf8(fresh->class_name()), rows);                        \
        settle("none: a new document", hold_walk::looked_at<Traits>(*fresh));                                       \
        settle("none: its configuration reopened", hold_walk::looked_at<Traits>(*sim::reopened<D>(config)));        \
    }
