#pragma once
// A module's editor window driven by a sequence of user actions read from bytes: items chosen,
// fields focused, keys and chords pressed, text typed and pasted, controls clicked, options
// chosen, tabs switched, the page committed, and inside the dialogs and message boxes that come
// up, each answered either way. The window is built once; each input starts from the
// configuration loaded afresh into it. Along the sequence a commit that changes the document was
// counted as a change by the window, and the document after it writes the image it writes saved
// and reopened; after it nothing a handler threw has escaped, the document
// saved and reopened is itself, and a document validation lets through (but for the errors of the
// configuration started from) writes to a controller, verifies there and reads back as itself:
// the document, the document read back and the document saved and reopened each write the bytes
// the controller held. A unit validation refuses is put back as the configuration started from
// holds it, and the rest of the document is judged so.
//

#include "kit/page_checks.hpp"
#include "kit/page_fixture.hpp"
#include "kit/walk/boxes.hpp"
#include "kit/walk/controls.hpp"
#include "kit/walk/document_change.hpp"
#include "kit/walk/kinds.hpp"
#include "kit/walk/write_back.hpp"
#include "sim/device_fakes.hpp"
#include "sim/server.hpp"

#include "common/s11n/storage.hpp"
#include "common/s11n/xml.hpp"
#include "common/unit.hpp"
#include "platform/sys/utf8.hpp"
#include "platform/win/ui.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace page_fuzz {

namespace hl = ::htmlayout;

// The bytes of an input read front to back; past the end every read is 0.
class reader {
public:
    reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool more() const { return at_ < size_; }
    unsigned byte() { return at_ < size_ ? data_[at_++] : 0; }
    // One of n (n > 0).
    std::size_t pick(std::size_t n) { return n ? byte() % n : 0; }
    // A length byte, then as many bytes as UTF-8.
    std::wstring text()
    {
        const std::size_t n = byte() % 48;
        std::string s;
        for (std::size_t i = 0; i < n && more(); ++i)
            s += char(byte());
        return platform::sys::utf8_to_wide(s);
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// What the actions type and paste: digits past every field's range, signs, both separators,
// Cyrillic and Latin letters.
inline const std::vector<std::wstring>& pastes()
{
    static const std::vector<std::wstring> texts = {L"12345678901",
                                                    L"99999999999999999999",
                                                    L"-1",
                                                    L"-2147483649",
                                                    L"4294967296",
                                                    L"65536",
                                                    L"1,5",
                                                    L"2.5",
                                                    L"-0,0001",
                                                    L"1e308",
                                                    L"0",
                                                    L"",
                                                    L"  ",
                                                    L"абвгдеёжзий",
                                                    L"Вход Ф01",
                                                    L"°С",
                                                    L"(",
                                                    L"1;2",
                                                    L"ABCDEFabcdef",
                                                    L"255.255.255.256"};
    return texts;
}
inline constexpr wchar_t typed_keys[] = L"0123456789-+,.eEаяZz :#";

enum class op {
    item,   // an item of the page's list clicked
    focus,  // a control given the focus, as by Tab
    point,  // a control clicked at a point (a drawing's element chosen)
    plan,   // the page's drawing clicked at a point (its keys then move and size what is chosen)
    type,   // a character typed
    key,    // a key without a character, with Shift and Ctrl
    chord,  // Ctrl with A, C, V, X or Z
    paste,  // a text put on the clipboard and pasted
    click,  // a control clicked
    choose, // an option of a list chosen
    tab,    // another tab shown
    commit, // the page committed, as a save does
    list,   // the page's list focused (its copy, paste and Delete keys)
    count
};

// ORDIK_PAGE_FUZZ_TRACE set: each action told on the standard error, to read a kept input by.
inline bool tracing()
{
    static const bool on = std::getenv("ORDIK_PAGE_FUZZ_TRACE") != nullptr;
    return on;
}

inline void trace(const std::string& what)
{
    if (tracing())
        std::fprintf(stderr, "  %s\n", what.c_str());
}

// The checks of the page fuzzer, each named once: what it stops with names one, and the
// self-tests read it.
enum class check {
    // No handler's exception escapes an action.
    escaped,
    // A commit that changes the document is counted by the window.
    counted,
    // The document the window saves reopens as itself.
    reopen,
    // A document validation lets through verifies at the controller.
    controller,
    // The configuration started from reopens as itself.
    start,
    // A file another tool wrote that validation lets through verifies at the controller.
    file,
    // After each commit that changes the document, it writes the image it writes saved and
    // reopened.
    written_reopened,
};

// The check's name in what the fuzzer stops with: what failing it means.
inline const char* name_of(check c)
{
    switch (c) {
    case check::escaped: return "an exception escaped a handler";
    case check::counted: return "a commit changed the document, and the window counted no change";
    case check::reopen: return "the document saved reopens as another";
    case check::controller: return "a document validation lets through fails at the controller";
    case check::start: return "the configuration started from reopens as another";
    case check::file: return "a file opened and let through by validation fails at the controller";
    case check::written_reopened: return "saved and reopened, the document writes another image";
    }
    return "?";
}

// A check failed, and how.
struct fault {
    page_fuzz::check check;
    std::string detail;
};

[[noreturn]] inline void fail(const fault& f)
{
    std::fprintf(stderr, "page fuzz: %s: %s\n", name_of(f.check), f.detail.c_str());
    std::fflush(stderr);
    std::abort();
}

// What an action lands on: the editor's page, or a dialog come up over it.
struct place {
    hl::view& view;
    hl::element root;
    bool page;
};

// A node of a document's tree, beside the node in the same place of the tree started from (none
// where the trees part above it).
using tree_place = std::pair<s11n::storage*, const s11n::storage*>;

// The children of a node and of the node beside it, where it has the same name.
struct children_of {
    std::vector<s11n::storage*> here;
    std::vector<const s11n::storage*> there;

    explicit children_of(tree_place at)
    {
        for (s11n::storage& c : *at.first)
            here.push_back(&c);
        if (at.second && at.second->name_view() == at.first->name_view())
            for (const s11n::storage& c : *at.second)
                there.push_back(&c);
    }
    // Whether the children from k on, n of them, stand beside children of the same names.
    bool beside(std::size_t k, std::size_t n) const
    {
        if (k + n > there.size())
            return false;
        for (std::size_t j = k; j < k + n; ++j)
            if (here[j]->name_view() != there[j]->name_view())
                return false;
        return true;
    }
};

// A run of children that holds what a unit saves: the nodes above it, the one holding it last,
// and where it starts.
struct unit_run {
    std::vector<tree_place> above;
    std::size_t from = 0;
};

inline void runs_of(tree_place at, const std::vector<const s11n::storage*>& form, std::vector<tree_place>& above,
                    std::vector<unit_run>& out)
{
    above.push_back(at);
    const children_of c(at);
    const std::size_t n = form.size();
    for (std::size_t k = 0; k < c.here.size(); ++k) {
        if (k + n <= c.here.size()
            && std::equal(form.begin(), form.end(), c.here.begin() + std::ptrdiff_t(k),
                          [](const s11n::storage* a, const s11n::storage* b) { return sim::same_tree(*a, *b); })) {
            out.push_back({above, k});
            k += n - 1;
            continue;
        }
        if (!c.here[k]->empty())
            runs_of({c.here[k], k < c.there.size() ? c.there[k] : nullptr}, form, above, out);
    }
    above.pop_back();
}

// Puts back in `now`, as `start` holds it, each run of children that holds what a unit saves
// (`form`) and differs from the run beside it. Where none differs, the unit as the start holds it
// is refused for what lies around it: the nearest node above it whose own values (its children
// without children) differ from the start's has those put back. Whether anything was. A unit is
// known by what it saves: another unit that saves the same in another place is put back with it.
inline bool put_back_unit(s11n::storage& now, const s11n::storage& start, const std::vector<const s11n::storage*>& form)
{
    if (form.empty())
        return false;
    std::vector<tree_place> above;
    std::vector<unit_run> runs;
    runs_of({&now, &start}, form, above, runs);
    bool any = false;
    for (const unit_run& r : runs) {
        const children_of c(r.above.back());
        if (!c.beside(r.from, form.size()))
            continue;
        bool differs = false;
        for (std::size_t j = r.from; j < r.from + form.size(); ++j)
            differs = differs || !sim::same_tree(*c.here[j], *c.there[j]);
        if (differs) {
            for (std::size_t j = r.from; j < r.from + form.size(); ++j)
                *c.here[j] = *c.there[j];
            any = true;
        }
    }
    if (any)
        return true;
    for (const unit_run& r : runs)
        for (auto level = r.above.rbegin(); level != r.above.rend(); ++level) {
            const children_of c(*level);
            bool put = false;
            for (std::size_t j = 0; j < c.here.size(); ++j)
                if (c.beside(j, 1) && c.here[j]->empty() && c.there[j]->empty()
                    && !sim::same_tree(*c.here[j], *c.there[j])) {
                    *c.here[j] = *c.there[j];
                    put = true;
                }
            if (put) {
                any = true;
                break;
            }
        }
    return any;
}

// A document with the units validation refuses, beside the errors of the one started from, put back
// as the one started from holds them, until validation lets it through: the other units' edits are
// judged still.
template <class Device>
struct put_back {
    // The document with the units put back, and its tree; none where nothing was refused.
    std::unique_ptr<Device> doc;
    s11n::storage tree;
    // The units put back, by name.
    std::string units;
    // The error that stays, where one does, with its unit: of no unit, of one whose place is not
    // found or holds as the start does all around, or one left after a few rounds.
    std::string stays;
};

template <class Device>
put_back<Device> refused_put_back(const Device& d, const s11n::storage& tree, const s11n::storage& start,
                                  const std::set<std::wstring>& base)
{
    put_back<Device> out;
    // The document validated in the round, where it is not d.
    std::unique_ptr<Device> held;
    const Device* now = &d;
    for (unsigned round = 0;; ++round) {
        unit::validator v(*now);
        now->validate(v);
        std::vector<const unit*> refused;
        for (const auto& r : v)
            if (r.type() == unit::validator::record::error && !base.contains(r.descr())) {
                if (out.stays.empty())
                    out.stays = platform::sys::wide_to_utf8(r.descr())
                                + (r.source() ? " (" + platform::sys::wide_to_utf8(r.source()->name()) + ")"
                                              : std::string(" (of no unit)"));
                if (std::find(refused.begin(), refused.end(), r.source()) == refused.end())
                    refused.push_back(r.source());
            }
        if (refused.empty()) {
            out.doc = std::move(held);
            return out;
        }
        if (round == 6)
            return out;
        if (round == 0)
            out.tree = tree;
        for (const unit* u : refused) {
            s11n::storage form(nullptr, L"unit");
            try {
                if (u)
                    u->save(form);
            } catch (const std::exception&) {
                return out;
            }
            std::vector<const s11n::storage*> children;
            for (const s11n::storage& c : form)
                children.push_back(&c);
            if (!put_back_unit(out.tree, start, children))
                return out;
            out.units += (out.units.empty() ? "" : ", ") + platform::sys::wide_to_utf8(u->name());
        }
        auto next = std::make_unique<Device>();
        try {
            next->load(out.tree);
        } catch (const std::exception& x) {
            out.stays += std::string("; put back, the document does not open: ") + x.what();
            return out;
        }
        held = std::move(next);
        now = held.get();
        out.stays.clear();
    }
}

// How many inputs of a run left a document to judge, and how many of them validation refused:
// whole, in units put back, or (in the file mode) but for a part of the numbers written, which is
// judged; and how many came past the search's time; told when the run ends.
struct tally {
    const char* what;
    std::size_t inputs = 0, refused = 0, put_back = 0, in_part = 0, late = 0;
    // The images written compared with those of the documents saved and reopened, and their time.
    std::size_t reopened = 0;
    std::chrono::steady_clock::duration reopen_time{};

    explicit tally(const char* w) : what(w)
    {
        told() = this;
        static const bool once = std::atexit(tell) == 0;
        (void)once;
    }
    ~tally()
    {
        if (told() == this)
            told() = nullptr;
    }
    tally(const tally&) = delete;
    tally& operator=(const tally&) = delete;

private:
    static tally*& told()
    {
        static tally* t = nullptr;
        return t;
    }
    static void tell()
    {
        if (const tally* t = told(); t && (t->inputs || t->late))
            std::fprintf(
                stderr,
                "page fuzz: %zu %s judged; validation refused %zu whole, %zu in units put back, %zu judged "
                "in part; %zu past the search's time not run; %zu images compared with their saved and "
                "reopened documents' in %lld ms\n",
                t->inputs, t->what, t->refused, t->put_back, t->in_part, t->late, t->reopened,
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(t->reopen_time).count()));
    }
};

// The editor window of a configuration, built once, and the inputs run in it one by one.
template <class Traits>
class session {
public:
    using device = typename Traits::device;
    using window = page_fixture::editor_window<Traits>;

    // The errors of the configuration started from are its own: a sequence is judged by the
    // errors it brings.
    // The window's exchanges go to a simulated controller, never to a port of the machine.
    explicit session(std::string start)
        : start_(std::move(start)), cookie_(platform::win::ui::get().add_idle_handler([this] { return step(); }))
    {
        on_simulator();
        build();
        start_tree_ = sim::tree(*dev_);
        start_errors_ = page_walk::errors_of(*dev_);
        kept_in_read_ = page_walk::kept_in_read(*dev_);
        if (const std::string again = sim::text(start_tree_); again != start_)
            start_fault_ = fault{page_fuzz::check::start, document_change::change(start_, again)};
        else
            start_fault_ = fault_of(start_tree_);
    }
    ~session() { platform::win::ui::get().remove_handler(cookie_); }
    session(const session&) = delete;
    session& operator=(const session&) = delete;

    void one(reader in)
    {
        in_ = reader(nullptr, 0);
        fresh();
        in_ = in;
        const auto& tabs = Traits::tabs();
        tab_ = std::string(tabs[in_.pick(tabs.size())]);
        committing("showing the tab", [&] { w_->show(tab_); });
        tab_ = shown_tab();
        for (unsigned n = 0; n < 256 && in_.more(); ++n)
            act(page(), op(in_.pick(std::size_t(op::count))));
        // A refusal keeps the refused item in the page; what the document holds is checked.
        trace("the last commit");
        committing("the last commit", [&] {
            try {
                w_->ed->commit();
            } catch (const std::exception&) {}
        });
        check();
    }

private:
    // The text started from, read once, with its exchange parameters, and nothing else, set to
    // the simulated controller's: what the text holds otherwise is judged as it stands.
    void on_simulator()
    {
        std::istringstream in(start_);
        s11n::xml::read(in, start_doc_);
        const auto d = std::make_unique<device>();
        d->load(start_doc_);
        page_checks::use_simulator(*d, srv_);
        ctl_.set_mod(d->raw_mod());
        if (const auto at = start_doc_.find(L"params"); at != start_doc_.end()) {
            at->clear();
            d->params().save(*at);
            start_ = sim::text(start_doc_);
        }
    }

    void build()
    {
        w_.reset();
        dev_ = std::make_unique<device>();
        dev_->load(start_doc_);
        w_ = std::make_unique<window>(*dev_);
    }

    // The configuration loaded again into the window's document, the first tab shown and its page
    // refreshed from it, as a window opened on it shows it; the others refresh when shown. A window
    // whose document stays another after that is built anew.
    void fresh()
    {
        roots_.clear();
        // A menu an input left open would take the next input's keys.
        w_->view().hide_popups();
        w_->show(Traits::tabs().front());
        try {
            w_->ed->commit();
        } catch (const std::exception&) {}
        w_->view().set_clipboard_text(std::wstring());
        last_.reset();
        modified_ = false;
        // A document loads over what the device held and keeps what its file leaves out, and a
        // device keeps what no save writes: every input starts from a device made afresh, as one
        // opened from the file does.
        *dev_ = device();
        dev_->load(start_doc_);
        w_->ed->refresh();
        imaged_ = start_tree_;
        if (s11n::storage now = sim::tree(*dev_); sim::same_tree(now, start_tree_)) {
            last_ = std::move(now);
        } else {
            build();
            roots_.clear();
        }
    }

    // The tab the window shows: a click on a shut tab leaves the one shown before, whose page the
    // actions then go on with, as the user's would.
    std::string shown_tab() const
    {
        for (const auto& t : Traits::tabs())
            if (w_->tab(t).has_attribute("selected"))
                return std::string(t);
        return tab_;
    }

    // The tab's page, looked up once an input: the pages stay while the window does.
    place page()
    {
        auto [at, added] = roots_.try_emplace(tab_);
        if (added)
            at->second = w_->page_root(tab_);
        return {w_->view(), at->second, true};
    }

    template <class F>
    void guarded(const std::string& what, F f, const hl::element& on = {})
    {
        if (tracing())
            trace(std::string(depth_ * 2, ' ') + what + " on «" + tab_ + "»"
                  + (on ? " at " + describe(on) : std::string()));
        try {
            f();
        } catch (const std::exception& x) {
            fail({page_fuzz::check::escaped, what + " on «" + tab_ + "»: " + x.what()});
        }
    }

    // Whether the window counts a change of the document, as the program asks it before closing.
    bool counted() const
    {
        try {
            return w_->ed->is_modified();
        } catch (const std::exception&) {
            return true;
        }
    }

    // f commits the page: a change it brings to the document the window counted before. The
    // window counts what the page reports and a document that differs from the one saved (here
    // the one started from), as the program's document does; as there, a change once counted
    // stays counted until the document is saved. The document after it, when taken, is kept for
    // the check at the end.
    template <class F>
    void committing(const std::string& what, F f)
    {
        if (modified_ || counted()) {
            modified_ = true;
            guarded(what, f);
            last_.reset();
            written_reopened(what);
            return;
        }
        s11n::storage before = last_ ? std::move(*last_) : sim::tree(*dev_);
        if (!sim::same_tree(before, start_tree_)) {
            modified_ = true;
            guarded(what, f);
            last_.reset();
            written_reopened(what);
            return;
        }
        guarded(what, f);
        last_ = sim::tree(*dev_);
        if (!sim::same_tree(*last_, before))
            fail({page_fuzz::check::counted,
                  what + " on «" + tab_ + "»: " + document_change::change(sim::text(before), sim::text(*last_))});
        written_reopened(what);
    }

    // The document after a commit that changed it writes the image it writes saved and reopened,
    // where validation lets it through (one it refuses is not written).
    void written_reopened(const std::string& what)
    {
        const auto from = std::chrono::steady_clock::now();
        s11n::storage now = last_ ? *last_ : sim::tree(*dev_);
        if (sim::same_tree(now, imaged_))
            return;
        unit::validator v(*dev_);
        dev_->validate(v);
        if (validation_errors::brings_errors(v, start_errors_)) {
            tally_.reopen_time += std::chrono::steady_clock::now() - from;
            return;
        }
        ++tally_.reopened;
        bool other = false;
        if (const std::string parts = page_walk::reopened_parts(*dev_, &now, &other); !parts.empty())
            fail({other ? page_fuzz::check::reopen : page_fuzz::check::written_reopened,
                  (other ? "saved after " : "") + what + " on «" + tab_ + "»: " + parts});
        imaged_ = std::move(now);
        tally_.reopen_time += std::chrono::steady_clock::now() - from;
    }

    static std::string describe(const hl::element& e)
    {
        std::string s = e.get_element_type();
        for (const char* a : {"name", "type", "value"})
            if (e.has_attribute(a))
                s += std::string(" ") + a + "=" + platform::sys::wide_to_utf8(e.get_attribute(a));
        return s;
    }

    // What the page or dialog offers to the mouse and keys: its fields and lists, buttons, drawings
    // and the cells of its tables, in the list or outside it.
    static std::vector<hl::element> controls(const place& p)
    {
        static const std::string selector =
            std::string(page_walk::control_selector) + ", button, widget.plan, widget.toolbar, td[name]";
        // Whether each element looked at so far is shown, it and all above it: the controls of a
        // page share most of what lies above them.
        std::map<std::uint64_t, bool> shown;
        std::vector<hl::element> up;
        const auto visible = [&](hl::element e) {
            up.clear();
            bool on = true;
            for (; e; e = e.parent()) {
                if (const auto at = shown.find(e.node_id()); e.node_id() && at != shown.end()) {
                    on = at->second;
                    break;
                }
                up.push_back(e);
            }
            for (auto it = up.rbegin(); it != up.rend(); ++it) {
                on = on && it->get_style_attribute("display") != L"none"
                     && it->get_style_attribute("visibility") != L"hidden";
                if (it->node_id())
                    shown[it->node_id()] = on;
            }
            return on;
        };
        std::vector<hl::element> out;
        for (const hl::element& e : p.root.find_all(selector))
            if (e.enabled() && visible(e) && !e.get_state(hl::STATE_DISABLED) && !e.has_attribute("readonly"))
                out.push_back(e);
        return out;
    }

    void act(const place& p, op o)
    {
        if (o != op::commit)
            last_.reset();
        hl::view& v = p.view;
        const hl::element& root = p.root;
        switch (o) {
        case op::item: {
            const auto items = root.find_all(".nav option");
            if (!items.empty()) {
                const hl::element item = items[in_.pick(items.size())];
                guarded(
                    "choosing an item", [&] { v.click(item); }, item);
            }
            break;
        }
        case op::focus: {
            const auto all = controls(p);
            if (!all.empty()) {
                const hl::element e = all[in_.pick(all.size())];
                guarded(
                    "the focus", [&] { v.set_focus(e); }, e);
            }
            break;
        }
        case op::point: {
            const auto all = controls(p);
            const hl::element e = all.empty() ? root : all[in_.pick(all.size())];
            const hl::point at{int(in_.byte()) * 3, int(in_.byte()) * 2};
            guarded(
                "a click at a point", [&] { v.click(e, at); }, e);
            break;
        }
        case op::plan: {
            const hl::point at{int(in_.byte()) * 3, int(in_.byte()) * 2};
            if (const hl::element plan = root.find_first("widget.plan"))
                guarded(
                    "a click on the drawing at " + std::to_string(at.x) + ", " + std::to_string(at.y),
                    [&] {
                        v.set_focus(plan, true);
                        v.click(plan, at);
                    },
                    plan);
            break;
        }
        case op::type: {
            const wchar_t c = typed_keys[in_.pick(std::size(typed_keys) - 1)];
            guarded("the key " + platform::sys::wide_to_utf8(std::wstring(1, c)),
                    [&] { v.type_text(std::wstring(1, c)); });
            break;
        }
        case op::key: {
            static constexpr unsigned keys[] = {hl::VK_BACK,  hl::VK_DELETE, hl::VK_TAB,   hl::VK_LEFT,
                                                hl::VK_RIGHT, hl::VK_UP,     hl::VK_DOWN,  hl::VK_HOME,
                                                hl::VK_END,   hl::VK_RETURN, hl::VK_SPACE, hl::VK_INSERT};
            static constexpr unsigned mods[] = {0, hl::SHIFT_KEY_PRESSED, hl::CONTROL_KEY_PRESSED,
                                                hl::CONTROL_KEY_PRESSED | hl::SHIFT_KEY_PRESSED};
            const unsigned k = keys[in_.pick(std::size(keys))];
            const unsigned m = mods[in_.pick(std::size(mods))];
            guarded("the key " + std::to_string(k) + " with " + std::to_string(m), [&] { v.press(k, m); });
            break;
        }
        case op::chord: {
            static constexpr unsigned letters[] = {'A', 'C', 'V', 'X', 'Z'};
            const unsigned k = letters[in_.pick(std::size(letters))];
            guarded("Ctrl+" + std::string(1, char(k)), [&] { v.press(k, hl::CONTROL_KEY_PRESSED); });
            break;
        }
        case op::paste: {
            const std::size_t i = in_.pick(pastes().size() + 1);
            const std::wstring t = i < pastes().size() ? pastes()[i] : in_.text();
            guarded("a paste of \"" + platform::sys::wide_to_utf8(t) + "\"", [&] {
                v.set_clipboard_text(t);
                v.press('V', hl::CONTROL_KEY_PRESSED);
            });
            break;
        }
        case op::click: {
            const auto all = controls(p);
            if (!all.empty()) {
                const hl::element e = all[in_.pick(all.size())];
                guarded(
                    "a click", [&] { v.click(e); }, e);
            }
            break;
        }
        case op::choose: {
            std::vector<hl::element> lists;
            for (const hl::element& e : controls(p))
                if (page_walk::kind_of(e) == page_walk::kind::select)
                    lists.push_back(e);
            if (!lists.empty()) {
                const hl::element list = lists[in_.pick(lists.size())];
                const auto options = list.find_all("option");
                if (!options.empty()) {
                    const hl::element opt = options[in_.pick(options.size())];
                    const std::wstring value = opt.get_attribute("value");
                    // Told with the list, which names its target.
                    guarded(
                        "a choice of " + platform::sys::wide_to_utf8(value),
                        [&] { v.user_value(list, hl::value::from_string(value)); }, list);
                }
            }
            break;
        }
        case op::tab: {
            if (!p.page)
                break;
            const auto& tabs = Traits::tabs();
            const std::string to(tabs[in_.pick(tabs.size())]);
            guarded("leaving the tab for «" + to + "»", [&] { w_->show(to); });
            tab_ = shown_tab();
            break;
        }
        case op::commit:
            if (!p.page)
                break;
            committing("a commit", [&] {
                try {
                    w_->ed->commit();
                } catch (const std::exception&) {
                    // a refusal: the page keeps its item and says why
                }
            });
            break;
        case op::list:
            if (const hl::element nav = root.find_first(".nav"))
                guarded(
                    "focusing the list", [&] { v.set_focus(nav, true); }, nav);
            break;
        case op::count: break;
        }
    }

    // A message box or dialog over the editor window, answered from the input: a box with its
    // first or its last kind of button (OK or Yes, Cancel or No); a dialog after up to three
    // actions inside it, with OK or Cancel. A dialog that stays up after three answers, or one
    // that comes up over two others, is closed at once.
    bool step()
    {
        auto& ui = platform::win::ui::get();
        platform::win::HWND top = ui.active_window();
        if (!top || !w_ || top == &w_->window() || top->top_level() == w_->window().top_level() || !top->document())
            return false;
        rounds_ = top == last_box_ ? rounds_ + 1 : 0;
        last_box_ = top;
        const std::string pad(depth_ * 2, ' ');
        if (const hl::element text = top->document()->root().find_first("p.text")) {
            const bool yes = rounds_ > 2 || in_.byte() % 2 == 0;
            trace(pad + "a message box «" + platform::sys::wide_to_utf8(text.text()) + "» answered "
                  + (yes ? "yes" : "no"));
            page_walk::answer(*top, yes);
            return true;
        }
        if (depth_ < 2 && rounds_ < 3) {
            const std::string saved_tab = tab_;
            const unsigned k = in_.byte() % 4;
            trace(pad + "a dialog «" + platform::sys::wide_to_utf8(top->text()) + "», " + std::to_string(k)
                  + " actions in it");
            static constexpr op inside[] = {op::focus, op::point, op::type,  op::key,
                                            op::chord, op::paste, op::click, op::choose};
            ++depth_;
            for (unsigned i = 0; i < k && ui.is_window(top) && ui.active_window() == top; ++i)
                act({*top->document(), top->document()->root(), false}, inside[in_.pick(std::size(inside))]);
            --depth_;
            tab_ = saved_tab;
        }
        if (!ui.is_window(top) || ui.active_window() != top)
            return true;
        const bool ok = rounds_ < 3 && in_.byte() % 2 == 0;
        trace(pad + "the dialog closed with " + (ok ? "OK" : "Cancel"));
        page_walk::answer(*top, ok);
        return true;
    }

    void check()
    {
        const s11n::storage saved = last_ ? std::move(*last_) : sim::tree(*dev_);
        last_.reset();
        // The text started from was judged once, when the window was built.
        if (sim::same_tree(saved, start_tree_)) {
            if (start_fault_)
                fail(*start_fault_);
            return;
        }
        ++tally_.inputs;
        if (const std::optional<fault> f = fault_of(saved))
            fail(*f);
    }

    // What is wrong with the document the window saved: none when nothing is.
    std::optional<fault> fault_of(const s11n::storage& saved)
    {
        const std::string text = sim::text(saved);
        // A document the window saved that does not open again is lost to its user.
        std::unique_ptr<device> reopened;
        try {
            reopened = sim::opened<device>(text);
        } catch (const std::exception& x) {
            return fault{page_fuzz::check::reopen, "saved after «" + tab_ + "», it does not open: " + x.what()};
        }
        if (const s11n::storage again = sim::tree(*reopened); !sim::same_tree(again, saved))
            return fault{page_fuzz::check::reopen,
                         "saved after «" + tab_ + "»: " + document_change::change(text, sim::text(again))};
        const put_back<device> back = refused_put_back(*dev_, saved, start_tree_, start_errors_);
        if (!back.stays.empty()) {
            trace("refused: " + back.stays);
            ++tally_.refused;
            return std::nullopt;
        }
        if (back.doc) {
            trace("the units refused put back: " + back.units);
            ++tally_.put_back;
            if (sim::same_tree(back.tree, start_tree_))
                return std::nullopt;
            if (const auto w = page_walk::write_back(*back.doc, page_walk::taken::read_back, true, nullptr, nullptr,
                                                     &kept_in_read_);
                !w.failed.empty())
                return fault{page_fuzz::check::controller,
                             "after «" + tab_ + "», the units refused put back (" + back.units + "): " + w.failed};
            return std::nullopt;
        }
        if (const auto w =
                page_walk::write_back(*dev_, page_walk::taken::read_back, true, reopened.get(), &saved, &kept_in_read_);
            !w.failed.empty())
            return fault{page_fuzz::check::controller, "after «" + tab_ + "»: " + w.failed};
        return std::nullopt;
    }

    sim::controller ctl_;
    sim::server srv_{ctl_, sim::dialect::korbus, sim::wire::pty, 5};
    std::string start_;
    // The text started from as read, to load from.
    s11n::storage start_doc_{nullptr, L"ordik"};
    std::unique_ptr<device> dev_;
    std::unique_ptr<window> w_;
    // The document of the window's device loaded with the text started from.
    s11n::storage start_tree_;
    std::set<std::wstring> start_errors_;
    std::optional<fault> start_fault_;
    std::map<std::string, hl::element> roots_;
    int cookie_;
    reader in_{nullptr, 0};
    std::string tab_;
    unsigned depth_ = 0, rounds_ = 0;
    platform::win::HWND last_box_ = nullptr;
    // The document after the last commit, while nothing has acted since.
    std::optional<s11n::storage> last_;
    // The window counted a change of this input's document.
    bool modified_ = false;
    // The document whose image was last compared with its saved and reopened one's.
    s11n::storage imaged_;
    // What the configuration started from reads back otherwise, which a read after an input may too.
    page_walk::read_kept kept_in_read_;
    tally tally_{"inputs of the pages"};
};

// What another tool may have written in a file's numbers: record edges, signs, a real's limits.
inline const std::vector<std::wstring>& file_numbers()
{
    static const std::vector<std::wstring> texts = {
        L"-1",         L"0",    L"1",     L"99",     L"100",     L"127",   L"128",   L"255",
        L"256",        L"1000", L"32767", L"32768",  L"-32769",  L"65535", L"65536", L"2147483648",
        L"4294967296", L"0.05", L"-0.5",  L"6553.6", L"99999.9", L"1e10",  L"-1e10", L"3.5e38"};
    return texts;
}

// How many numbers an input of the file mode writes at most, three bytes each: the leaf, two bytes,
// and the number.
inline constexpr std::size_t file_numbers_at_most = 256;

// The leaves of a tree that hold a number, each by its path of names, in the tree's order.
inline std::vector<std::pair<std::string, s11n::storage*>> number_leaves(s11n::storage& root)
{
    std::vector<std::pair<std::string, s11n::storage*>> out;
    const auto is_number = [](std::wstring_view v) {
        if (v.empty() || v.size() > 24)
            return false;
        const std::string text = platform::sys::wide_to_utf8(std::wstring(v));
        char* end = nullptr;
        std::strtod(text.c_str(), &end);
        return end == text.c_str() + text.size();
    };
    const auto walk = [&](const auto& self, s11n::storage& n, const std::string& path) -> void {
        for (s11n::storage& c : n) {
            const std::string at = path + "/" + platform::sys::wide_to_utf8(std::wstring(c.name_view()));
            // The version names the controller the file is for: another one is refused by the
            // controller at the write.
            if (c.name_view() == L"version")
                continue;
            if (c.begin() != c.end())
                self(self, c, at);
            else if (is_number(c.value_view()))
                out.emplace_back(at, &c);
        }
    };
    walk(walk, root, "");
    return out;
}

// The configuration's file opened with a few numbers written otherwise, as by another tool: what
// the load and validation let through writes to a controller, verifies there and reads back as
// itself, each document writing the bytes the controller holds; a unit validation refuses is put
// back as the file holds it. No window: the pages do not take part.
template <class Traits>
class files {
public:
    using device = typename Traits::device;

    explicit files(const std::string& start)
    {
        std::istringstream in(start);
        s11n::xml::read(in, start_);
        const auto d = sim::opened<device>(start);
        start_saved_ = sim::tree(*d);
        start_errors_ = page_walk::errors_of(*d);
        leaves_ = number_leaves(start_);
    }

    void one(reader in)
    {
        if (leaves_.empty())
            return;
        // Past the time the search is given, an input (a seed, which libFuzzer runs whatever the
        // time) does nothing.
        if (until_ && std::time(nullptr) >= until_) {
            ++tally_.late;
            return;
        }
        // The numbers are written into the tree started from and put back after the input.
        std::vector<std::pair<s11n::storage*, std::wstring>> was;
        struct put_back {
            std::vector<std::pair<s11n::storage*, std::wstring>>& was;
            ~put_back()
            {
                for (auto it = was.rbegin(); it != was.rend(); ++it)
                    it->first->set_value(it->second);
            }
        } const restore{was};
        // Each number written: as told, as the load names it (the node's path from the root and its
        // text), and its text.
        std::vector<std::string> told, named;
        std::vector<std::wstring> values;
        for (std::size_t n = 0; n < file_numbers_at_most && in.more(); ++n) {
            const unsigned at = in.byte() << 8;
            const auto& [path, leaf] = leaves_[(at | in.byte()) % leaves_.size()];
            const std::wstring& value = file_numbers()[in.pick(file_numbers().size())];
            was.emplace_back(leaf, std::wstring(leaf->value_view()));
            leaf->set_value(value);
            const std::string text = platform::sys::wide_to_utf8(value);
            told.push_back(path + " = " + text);
            values.push_back(value);
            std::string dotted = path;
            std::replace(dotted.begin(), dotted.end(), '/', char(s11n::storage::PATH_DELIM));
            named.push_back("ordik" + dotted + "=" + text + " ");
        }
        if (tracing()) {
            std::string all;
            for (const std::string& t : told)
                all += (all.empty() ? "" : ", ") + t;
            trace("the file with " + all);
        }
        // A number the load refuses is put back, and the load tried again, a few dozen times at most:
        // the others are judged.
        auto d = std::make_unique<device>();
        unsigned load_tries = 0;
        for (std::string opened_back;; d = std::make_unique<device>()) {
            try {
                d->load(start_);
                if (!opened_back.empty())
                    trace("the numbers the load refuses put back: " + opened_back);
                break;
            } catch (const std::exception& x) {
                const std::string why = std::string(x.what()) + " ";
                bool any = false;
                for (std::size_t k = was.size(); k-- > 0;)
                    if (was[k].first->value_view() == values[k] && why.find(named[k]) != std::string::npos) {
                        was[k].first->set_value(was[k].second);
                        opened_back += (opened_back.empty() ? "" : ", ") + named[k].substr(0, named[k].size() - 1);
                        any = true;
                    }
                if (!any || ++load_tries > 48) {
                    trace(std::string("refused when opened: ") + x.what());
                    return;
                }
            }
        }
        ++tally_.inputs;
        // Where validation refuses what is left with the units put back, the numbers the load took
        // are tried in halves, a few times: the first part it lets through is judged.
        std::vector<std::size_t> all;
        for (std::size_t k = 0; k < was.size(); ++k)
            if (was[k].first->value_view() == values[k])
                all.push_back(k);
        std::vector<std::vector<std::size_t>> parts = {all};
        for (unsigned tries = 0; tries < 8 && !parts.empty(); ++tries) {
            const std::vector<std::size_t> part = std::move(parts.front());
            parts.erase(parts.begin());
            if (tries > 0) {
                for (auto it = was.rbegin(); it != was.rend(); ++it)
                    it->first->set_value(it->second);
                for (std::size_t k : part)
                    was[k].first->set_value(values[k]);
                d = std::make_unique<device>();
                try {
                    d->load(start_);
                } catch (const std::exception&) {
                    continue;
                }
            }
            // The units are found by what they save: in the tree the document saves, beside the
            // one the configuration started from saves.
            const page_fuzz::put_back<device> back = refused_put_back(*d, sim::tree(*d), start_saved_, start_errors_);
            if (!back.stays.empty()) {
                trace("refused: " + back.stays
                      + (tries ? " (" + std::to_string(part.size()) + " of the numbers written)" : std::string()));
                if (part.size() > 1) {
                    parts.emplace_back(part.begin(), part.begin() + std::ptrdiff_t(part.size() / 2));
                    parts.emplace_back(part.begin() + std::ptrdiff_t(part.size() / 2), part.end());
                }
                continue;
            }
            std::string with;
            for (std::size_t k : part)
                with += (with.empty() ? "" : ", ") + told[k];
            if (tries > 0) {
                trace("judged with " + with);
                ++tally_.in_part;
            }
            if (back.doc) {
                trace("the units refused put back: " + back.units);
                ++tally_.put_back;
            }
            if (const auto w = page_walk::write_back(back.doc ? *back.doc : *d, page_walk::taken::read_back, true);
                !w.failed.empty())
                fail({page_fuzz::check::file,
                      "with " + with + (back.doc ? ", the units refused put back (" + back.units + ")" : std::string())
                          + ": " + w.failed});
            return;
        }
        ++tally_.refused;
    }

    // Inputs that write every number of the file once, few enough to run in a few seconds: each
    // writes up to file_numbers_at_most of them, spread over the file. A switch (0 or 1) is turned
    // the other way, as a load takes it whatever its kind; another number takes one of every kind in
    // turn.
    std::vector<std::vector<std::uint8_t>> seeds() const
    {
        const auto& numbers = file_numbers();
        const auto index = [&](std::wstring_view v) {
            return std::uint8_t(std::find(numbers.begin(), numbers.end(), v) - numbers.begin());
        };
        const std::size_t n = leaves_.size(), count = (n + file_numbers_at_most - 1) / file_numbers_at_most;
        std::vector<std::vector<std::uint8_t>> out(count);
        for (std::size_t i = 0; i < n; ++i) {
            const std::wstring_view now = leaves_[i].second->value_view();
            auto& seed = out[i % count];
            seed.push_back(std::uint8_t(i >> 8));
            seed.push_back(std::uint8_t(i));
            seed.push_back(now == L"0"   ? index(L"1")
                           : now == L"1" ? index(L"0")
                                         : std::uint8_t((i * 7 + i / numbers.size()) % numbers.size()));
        }
        return out;
    }

private:
    s11n::storage start_{nullptr, L"ordik"};
    // The tree the configuration started from saves, to put refused units back from.
    s11n::storage start_saved_;
    std::set<std::wstring> start_errors_;
    // The numbers of the tree started from, found once.
    std::vector<std::pair<std::string, s11n::storage*>> leaves_;
    // When the search ends (ORDIK_PAGE_FUZZ_FILES_UNTIL, seconds since 1970), where it is given.
    std::time_t until_ = [] {
        const char* at = std::getenv("ORDIK_PAGE_FUZZ_FILES_UNTIL");
        return at ? std::time_t(std::strtoll(at, nullptr, 10)) : std::time_t(0);
    }();
    tally tally_{"inputs of the file"};
};

// One input on the configuration's saved text, in the window built for the first; with
// ORDIK_PAGE_FUZZ_FILES set, on the configuration's file with numbers written otherwise.
template <class Traits>
void one(const std::string& start, const std::uint8_t* data, std::size_t size)
{
    static const bool on_files = std::getenv("ORDIK_PAGE_FUZZ_FILES") != nullptr;
    if (on_files) {
        static files<Traits>* const f = new files<Traits>(start);
        f->one(reader(data, size));
        return;
    }
    // The window stays for the whole run: it goes with the process.
    static session<Traits>* const s = new session<Traits>(start);
    s->one(reader(data, size));
}

// The seeds of the file mode written into the folder, one file each.
template <class Traits>
void write_file_seeds(const std::string& start, const std::filesystem::path& dir)
{
    std::filesystem::create_directories(dir);
    const auto seeds = files<Traits>(start).seeds();
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        std::FILE* f = std::fopen((dir / ("every_number_" + std::to_string(i))).c_str(), "wb");
        if (!f || std::fwrite(seeds[i].data(), 1, seeds[i].size(), f) != seeds[i].size()) {
            std::fprintf(stderr, "page fuzz: the seeds are not written into %s\n", dir.c_str());
            std::exit(1);
        }
        std::fclose(f);
    }
    std::fprintf(stderr, "page fuzz: %zu seeds of the file written\n", seeds.size());
}

// The program's settings of the fuzz target in a folder of their own.
inline void settings_of_run()
{
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("page_fuzz_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ::setenv("ORDIK_CONFIG_DIR", dir.c_str(), 1);
}

} // namespace page_fuzz

// The libFuzzer entry of a module's page fuzz target on the configuration config.
#define PAGE_FUZZ(Traits, config)                                                     \
    extern "C" int LLVMFuzzerInitialize(int*, char***)                                \
    {                                                                                 \
        page_fuzz::settings_of_run();                                                 \
        if (const char* dir = std::getenv("ORDIK_PAGE_FUZZ_FILE_SEEDS")) {            \
            page_fuzz::write_file_seeds<Traits>(sim::document(config), dir);          \
            std::exit(0);                                                             \
        }                                                                             \
        return 0;                                                                     \
    }                                                                                 \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) \
    {                                                                                 \
        static const std::string start = sim::document(config);                       \
        page_fuzz::one<Traits>(start, data, size);                                    \
        return 0;                                                                     \
    }
