#pragma once
// A configuration written to a simulated controller, verified there and read back; and where the
// editor window leads with the records of a configuration refused.

#include "kit/walk/document_change.hpp"
#include "kit/walk/errors.hpp"
#include "kit/walk/expected.hpp"
#include "kit/walk/held_image.hpp"
#include "sim/device_fakes.hpp"

#include "common/s11n/storage.hpp"
#include "common/unit.hpp"
#include "platform/sys/utf8.hpp"

#include <algorithm>
#include <cstdio>
#include <cwctype>
#include <exception>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace page_walk {

// What a controller holds, the one image of the walks.
using held_image::image;

// Whether the configuration verifies against a controller holding the image: empty when it does.
template <class Device>
std::string verify_against(const Device& d, const image& held)
{
    sim::memory_controller ctl(held.mod);
    ctl.mem = held.mem;
    try {
        d.verify(ctl);
    } catch (const std::exception& x) {
        return x.what();
    }
    return {};
}

// Where two document trees part: the node (the names from the top, each with its place among the
// siblings of its name, from 1) and its value or children in each.
struct tree_difference {
    std::string path, before, after;
    // Of a node's own value (not of its children): the value the first tree holds there.
    bool value = false;
    std::wstring held = {};
    // Of a child of another name in its place: the path of the node whose children part.
    std::string parent = {};

    bool operator==(const tree_difference&) const = default;
};

inline std::string shown_value(const s11n::storage& n)
{
    const std::wstring_view v = n.value_view();
    if (!n.is_binary())
        return "\"" + platform::sys::wide_to_utf8(std::wstring(v)) + "\"";
    std::string out = "bytes";
    for (std::size_t i = 0; i < v.size() && i < 16; ++i) {
        char b[4];
        std::snprintf(b, sizeof b, " %02X", unsigned(v[i]) & 0xFFu);
        out += b;
    }
    return out + (v.size() > 16 ? " …" : "");
}

// The places where two trees part, node by node in order: each node's value and its children,
// repeated ones included, up to `shown` of them. The exchange parameters at the top are the
// program's settings for the link, no part of what the controller holds, and are passed over.
inline void tree_parting(const s11n::storage& a, const s11n::storage& b, const std::string& path,
                         std::vector<tree_difference>& out, std::size_t shown)
{
    if (a.value_view() != b.value_view() || a.is_binary() != b.is_binary())
        out.push_back({path, shown_value(a), shown_value(b), true, std::wstring(a.value_view())});
    std::map<std::wstring_view, unsigned> seen;
    auto i = a.begin();
    auto j = b.begin();
    for (; i != a.end() && j != b.end() && out.size() < shown; ++i, ++j) {
        if (path.empty() && i->name_view() == L"params" && j->name_view() == L"params")
            continue;
        const std::string name = platform::sys::wide_to_utf8(std::wstring(i->name_view()));
        const std::string at =
            (path.empty() ? "" : path + "/") + name + "[" + std::to_string(++seen[i->name_view()]) + "]";
        if (i->name_view() != j->name_view()) {
            out.push_back({at,
                           "<" + name + ">",
                           "<" + platform::sys::wide_to_utf8(std::wstring(j->name_view())) + ">",
                           false,
                           {},
                           path});
            return;
        }
        tree_parting(*i, *j, at, out, shown);
    }
    if (a.size() != b.size() && out.size() < shown)
        out.push_back({path, std::to_string(a.size()) + " elements", std::to_string(b.size()) + " elements"});
}

inline std::vector<tree_difference> tree_parting(const s11n::storage& a, const s11n::storage& b,
                                                 std::size_t shown = std::size_t(-1))
{
    std::vector<tree_difference> out;
    tree_parting(a, b, "", out, shown);
    return out;
}

inline std::string told(const tree_difference& d)
{
    return (d.path.empty() ? std::string("the document") : d.path) + ": " + d.before + " → " + d.after;
}

// Where the configuration a walk starts from reads back otherwise than it holds: what its module's
// controller keeps by its own rule, which the module's full round trip names with a reason. A read
// after a step is judged by what it reads otherwise beyond these: each the same values in a node of
// the same names, wherever the step moved its item (a scheme deleted before it).
struct read_kept {
    std::vector<tree_difference> at;
    // The rows of values read back otherwise on the configuration's type, and those a read passed
    // over, by their place among the rows, for the walk to settle.
    std::vector<walk_rows::read_otherwise> rows = {};
    mutable std::set<std::size_t> used = {};

    static std::string unplaced(const std::string& path)
    {
        std::string out;
        bool in = false;
        for (char c : path) {
            in = c == '[' || (in && c != ']');
            if (!in && c != ']')
                out += c;
        }
        return out;
    }

    bool covers(const tree_difference& d) const
    {
        return std::any_of(at.begin(), at.end(), [&](const tree_difference& k) {
            return k.before == d.before && k.after == d.after && unplaced(k.path) == unplaced(d.path);
        });
    }

    // Whether a row names the difference; the row is then used. A row of no values names every
    // value at its node that writes_alike() finds the read writes as the document.
    template <class Alike>
    bool excuses(const tree_difference& d, Alike&& writes_alike) const
    {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (!d.value || unplaced(d.path) != rows[r].node)
                continue;
            const bool named = rows[r].before ? d.before == "\"" + std::string(rows[r].before) + "\""
                                                    && d.after == "\"" + std::string(rows[r].after) + "\""
                                              : writes_alike();
            if (named) {
                used.insert(r);
                return true;
            }
        }
        return false;
    }
    bool excuses(const tree_difference& d) const
    {
        return excuses(d, [] { return false; });
    }
};

// The node at a path tree_parting gives, in a tree of the same form; none where there is none.
template <class Storage>
Storage* node_at(Storage& root, const std::string& path)
{
    Storage* at = &root;
    for (std::size_t from = 0; at && from < path.size();) {
        std::size_t end = path.find('/', from);
        if (end == std::string::npos)
            end = path.size();
        const std::string step = path.substr(from, end - from);
        const std::size_t open = step.rfind('[');
        if (open == std::string::npos)
            return nullptr;
        const std::wstring name = platform::sys::utf8_to_wide(step.substr(0, open));
        unsigned n = unsigned(std::stoul(step.substr(open + 1)));
        Storage* next = nullptr;
        for (Storage& c : *at)
            if (c.name_view() == name && --n == 0) {
                next = &c;
                break;
            }
        at = next;
        from = end + 1;
    }
    return at;
}

// How the document with `other` at a node writes: as `written`, otherwise, or not at all (a value
// the load refuses).
enum class writes { alike, otherwise, unloaded };

template <class Device>
writes written_with(const s11n::storage& tree, const std::string& path, const std::wstring& other, const image& written)
{
    s11n::storage changed = tree;
    s11n::storage* at = node_at(changed, path);
    if (!at)
        return writes::otherwise;
    at->set_value(other);
    Device again;
    try {
        again.load(changed);
    } catch (const std::exception&) {
        return writes::unloaded;
    }
    try {
        return held_image::written(again) == written ? writes::alike : writes::otherwise;
    } catch (const std::exception&) {
        // A value the write refuses is one it reads.
        return writes::otherwise;
    }
}

// Whether the image the document writes holds the value of a node of its tree: the document
// with another value there writes another image (or no longer writes). A value no record holds
// as the document stands (a setting of a kind the item is not of, a part out of use) cannot come
// back from the controller: the read gives it as it gives a new document's.
template <class Device>
bool value_held(const s11n::storage& tree, const std::string& path, const std::wstring& held, const image& written)
{
    for (const wchar_t* other : {L"0", L"1", L"Ж"})
        if (held != other && written_with<Device>(tree, path, other, written) == writes::otherwise)
            return true;
    return false;
}

// Whether the document with the read's value at a node writes as `written`.
template <class Device>
bool read_writes_alike(const s11n::storage& tree, const s11n::storage& back, const std::string& path,
                       const image& written)
{
    const s11n::storage* read = node_at(back, path);
    return read && !read->is_binary()
           && written_with<Device>(tree, path, std::wstring(read->value_view()), written) == writes::alike;
}

// The paths of the nodes without children under a node, as tree_parting names them.
inline void leaves_under(const s11n::storage& n, const std::string& path, std::vector<std::string>& out)
{
    std::map<std::wstring_view, unsigned> seen;
    for (const s11n::storage& c : n) {
        const std::string at = path + "/" + platform::sys::wide_to_utf8(std::wstring(c.name_view())) + "["
                               + std::to_string(++seen[c.name_view()]) + "]";
        if (c.empty())
            out.push_back(at);
        else
            leaves_under(c, at, out);
    }
}

inline std::wstring without_blanks(std::wstring text)
{
    std::erase_if(text, [](wchar_t c) { return std::iswspace(c) != 0; });
    return text;
}

// Whether the image holds what differs: a node's value as above (but for a text the controller keeps
// alike); a node's children (another count of them, or another name in a place) where
// the document with the read's node there writes another image, or the read lacks a child the
// document holds and a value under the node is held.
template <class Device>
bool held_in_image(const s11n::storage& tree, const s11n::storage& back, const tree_difference& d, const image& written)
{
    if (d.value) {
        // A text the controller keeps alike: another in its blanks only (a formula's codes hold
        // none, a name's record none at its end), a letter in the form the controller shows it.
        if (const s11n::storage* read = node_at(back, d.path);
            read
            && without_blanks(unit::korstr(d.held)) == without_blanks(unit::korstr(std::wstring(read->value_view())))
            && read_writes_alike<Device>(tree, back, d.path, written))
            return false;
        return value_held<Device>(tree, d.path, d.held, written);
    }
    const std::string& path = d.parent.empty() ? d.path : d.parent;
    s11n::storage changed = tree;
    s11n::storage* mine = node_at(changed, path);
    const s11n::storage* read = node_at(back, path);
    if (path.empty() || !mine || !read)
        return true;
    *mine = *read;
    try {
        Device again;
        again.load(changed);
        if (!(held_image::written(again) == written))
            return true;
    } catch (const std::exception&) {
        return true;
    }
    // The read gives what the document leaves to its default: every child the document holds is
    // there, and the image is the same.
    std::map<std::wstring_view, int> children;
    for (const s11n::storage& c : *read)
        ++children[c.name_view()];
    const s11n::storage& own = *node_at(tree, path);
    if (std::all_of(own.begin(), own.end(), [&](const s11n::storage& c) { return --children[c.name_view()] >= 0; }))
        return false;
    std::vector<std::string> leaves;
    leaves_under(own, path, leaves);
    return std::any_of(leaves.begin(), leaves.end(), [&](const std::string& leaf) {
        return value_held<Device>(tree, leaf, std::wstring(node_at(tree, leaf)->value_view()), written);
    });
}

// Whether a read's note names the item a difference lies in: the note names items of a unit by
// their numbers before its first colon («Тренды 1, 4, 7: …», «Выход 2: …»), and the item is the
// one of the unit's list (the second name of the path) of that number.
inline bool named_by(const std::wstring& note, const tree_difference& d)
{
    const std::size_t first = d.path.find('/');
    if (first == std::string::npos)
        return false;
    const std::size_t open = d.path.find('[', first);
    if (open == std::string::npos)
        return false;
    const unsigned item = unsigned(std::stoul(d.path.substr(open + 1)));
    const std::wstring head = note.substr(0, note.find(L':'));
    for (std::size_t i = 0; i < head.size();) {
        if (!std::iswdigit(head[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < head.size() && std::iswdigit(head[end]))
            ++end;
        if (std::stoul(head.substr(i, end - i)) == item)
            return true;
        i = end;
    }
    return false;
}

// What the configuration reads back otherwise, written to a new controller; none where it does
// not write or read (the walk's own read-back check tells why).
template <class Device>
read_kept kept_in_read(const Device& d)
{
    read_kept k;
    const std::string type = platform::sys::wide_to_utf8(std::wstring(d.class_name()));
    for (const walk_rows::read_otherwise& r : walk_rows::read_otherwise_rows)
        if (walk_rows::on_type(r.types, type))
            k.rows.push_back(r);
    try {
        const auto back = held_image::read_from<Device>(held_image::written(d));
        k.at = tree_parting(sim::tree(d), sim::tree(*back));
    } catch (const std::exception&) {
        k.at.clear();
        return k;
    }
    if (!k.at.empty())
        std::cout << "  the configuration walked from reads back otherwise at " << k.at.size()
                  << " places, as its controller keeps them; the first: " << told(k.at.front()) << "\n";
    return k;
}

// The image a document writes now, with the blocks the write sent; empty where the write throws.
struct written_now {
    image held;
    std::vector<std::pair<unsigned, unsigned>> blocks;
    std::string failed;
};

template <class Device>
written_now write_now(const Device& d)
{
    written_now w;
    sim::memory_controller ctl(d.raw_mod());
    try {
        d.write(ctl);
    } catch (const std::exception& x) {
        w.failed = x.what();
        return w;
    }
    for (const std::string& l : ctl.log) {
        unsigned addr = 0, len = 0;
        if (std::sscanf(l.c_str(), "write %u %u", &addr, &len) == 2)
            w.blocks.emplace_back(addr, len);
    }
    w.held = {std::move(ctl.mod), std::move(ctl.mem)};
    return w;
}

// Where the image the document writes parts from the one the document saved and reopened writes:
// the first bytes that differ and the block of the write they lie in; empty where they are alike.
// A document neither of which writes (validation's refusal at the write) parts nowhere. `tree`,
// where given, is the document's saved tree. A document that does not open again, or opens as
// another, is told so, with `other` set: the walks' check of the document reopened names it.
template <class Device>
std::string reopened_parts(const Device& d, const s11n::storage* tree = nullptr, bool* other = nullptr,
                           std::vector<std::pair<s11n::storage, written_now>>* seen = nullptr);

// The image a document saved as `saved` writes reopened; `why` says where it does not open, or
// opens as another document. It is opened from the tree its text is written from: that the text
// reads as the tree is the walks' check of the document reopened, and writing the text out is
// most of a save's cost.
template <class Device>
written_now reopened_image(const s11n::storage& saved, std::string& why)
{
    Device again;
    try {
        again.load(saved);
    } catch (const std::exception& x) {
        why = std::string("it does not open: ") + x.what();
        return {};
    }
    if (const s11n::storage reopened = sim::tree(again); !sim::same_tree(reopened, saved)) {
        why = "it reopens as another: " + document_change::change(sim::text(saved), sim::text(reopened));
        return {};
    }
    return write_now(again);
}

// Where the image written now parts from the one written reopened; empty where they are alike.
inline std::string images_part(const written_now& now, const written_now& reopened)
{
    if (now.failed != reopened.failed)
        return "the document " + (now.failed.empty() ? "writes" : "fails to write (" + now.failed + ")")
               + ", saved and reopened it " + (reopened.failed.empty() ? "writes" : "fails (" + reopened.failed + ")");
    if (!now.failed.empty() || now.held == reopened.held)
        return {};
    std::string out =
        "saved and reopened, the document writes other bytes: " + held_image::parted(now.held, reopened.held);
    const std::vector<std::size_t> at = held_image::parting(now.held.mem, reopened.held.mem);
    if (!at.empty())
        for (const auto& [addr, len] : now.blocks)
            if (at.front() >= addr && at.front() < std::size_t(addr) + len) {
                char b[80];
                std::snprintf(b, sizeof b, " (in the block of %u bytes written at 0x%X)", len, addr);
                out += b;
                break;
            }
    return out;
}

// `seen`, where given, keeps the documents whose reopened images were written, each with its
// image, for a walk that comes back to one (a use set back): its image is not written again.
template <class Device>
std::string reopened_parts(const Device& d, const s11n::storage* tree, bool* other,
                           std::vector<std::pair<s11n::storage, written_now>>* seen)
{
    const s11n::storage own = tree ? s11n::storage() : sim::tree(d);
    const s11n::storage& saved = tree ? *tree : own;
    const written_now* reopened = nullptr;
    written_now made;
    if (seen)
        for (const auto& [t, image] : *seen)
            if (sim::same_tree(t, saved))
                reopened = &image;
    if (!reopened) {
        std::string why;
        made = reopened_image<Device>(saved, why);
        if (!why.empty()) {
            if (other)
                *other = true;
            return why;
        }
        if (seen) {
            // A few of the last are kept: a walk comes back to the one it set back to.
            if (seen->size() >= 4)
                seen->erase(seen->begin());
            seen->emplace_back(saved, made);
            reopened = &seen->back().second;
        } else {
            reopened = &made;
        }
    }
    return images_part(write_now(d), *reopened);
}

// The warnings validation gives on the document.
template <class Device>
std::vector<std::string> warnings_of(const Device& d)
{
    std::vector<std::string> out;
    for (const auto& r : validation_errors::records_of(d, unit::validator::record::warning))
        out.push_back(platform::sys::wide_to_utf8(r.descr()));
    return out;
}

// Whether the value is read back otherwise where validation warned the write cuts it: a number
// of more than five digits in it that the read does not give back, named by a warning.
inline bool warned_cut(const std::vector<std::string>& warnings, const tree_difference& d)
{
    std::string run;
    for (const char c : d.before + ' ') {
        if (c >= '0' && c <= '9') {
            run += c;
            continue;
        }
        if (run.size() > 5 && d.after.find(run) == std::string::npos
            && std::any_of(warnings.begin(), warnings.end(),
                           [&](const std::string& w) { return w.find(run) != std::string::npos; }))
            return true;
        run.clear();
    }
    return false;
}

// What is known of the document when it is read back: the document saved and reopened, and the
// tree it was opened from (to spare reopening a document read back that saves alike), and
// whether the document verifies against the controller already.
template <class Device>
struct known {
    const Device* saved = nullptr;
    const s11n::storage* saved_tree = nullptr;
    bool verified = false;
    // Where given, the document read back is compared with the document as trees, but for what
    // the configuration walked from reads back otherwise and the values no record holds.
    const read_kept* kept = nullptr;
};

// Whether a new document read from the controller is the document: the document verifies against
// the controller after the document read back is written to it again; where the bytes are asked
// for, the document itself, the document read back, the document saved and reopened, and the
// document read back saved and reopened each write over it the bytes the controller held. A read
// sizes its lists as the controller counts them. Where what the walk started from reads back
// otherwise is known, the document read back holds every value of the document, in its order,
// that the image holds, but for those and the items the read's notes name; the notes are told
// with a difference. Empty when it is
// the same; else the check that failed and the first places where the bytes or the trees part.
template <class Device>
std::string lost_in_read(const Device& dev, const sim::memory_controller& ctl, bool bytes = false, known<Device> k = {})
{
    const image held{ctl.mod, ctl.mem};
    try {
        std::vector<std::wstring> notes;
        const auto back = held_image::read_from<Device>(held, &notes);
        held_image::writes_over over(held);
        // The controller with the document read back written over it.
        const image& again = over.written(*back);
        // Where it holds what it held, the document verifies against it as before.
        if (!(k.verified && again.mod == held.mod && again.mem == held.mem))
            if (const std::string failed = verify_against(dev, again); !failed.empty())
                return "the document read back is another: " + failed;
        if (!bytes)
            return {};
        std::unique_ptr<Device> own_saved;
        s11n::storage own_tree;
        if (!k.saved) {
            own_tree = sim::tree(dev);
            own_saved = sim::opened<Device>(sim::text(own_tree));
            k.saved = own_saved.get();
            k.saved_tree = &own_tree;
        } else if (!k.saved_tree) {
            own_tree = sim::tree(dev);
            k.saved_tree = &own_tree;
        }
        // A document read back that saves as the document reopens as the document saved and
        // reopened, whose bytes are compared. Another is opened from the tree it saves: that a
        // document read saves a text that reads as that tree is the hold walk's to show.
        std::unique_ptr<Device> back_saved;
        const s11n::storage back_tree = sim::tree(*back);
        if (!k.saved_tree || !sim::same_tree(back_tree, *k.saved_tree)) {
            back_saved = std::make_unique<Device>();
            back_saved->load(back_tree);
        }
        const std::pair<const char*, const Device*> documents[] = {
            {"the document written again", &dev},
            {"the document saved and reopened", k.saved},
            {"the document read back, saved and reopened", back_saved.get()},
        };
        if (const std::string parts = held_image::parted(held, again); !parts.empty())
            return std::string("the document read back writes other bytes than the controller held: ") + parts;
        for (const auto& [what, d] : documents)
            if (d)
                if (const std::string parts = held_image::parted(held, over.written(*d)); !parts.empty())
                    return std::string(what) + " writes other bytes than the controller held: " + parts;
        if (k.kept && back_saved) {
            std::vector<tree_difference> differ = tree_parting(*k.saved_tree, back_tree);
            std::erase_if(differ, [&](const tree_difference& d) {
                return k.kept->covers(d)
                       || k.kept->excuses(
                           d, [&] { return read_writes_alike<Device>(*k.saved_tree, back_tree, d.path, held); })
                       || std::any_of(notes.begin(), notes.end(), [&](const std::wstring& n) { return named_by(n, d); })
                       || !held_in_image<Device>(*k.saved_tree, back_tree, d, held);
            });
            if (!differ.empty()) {
                const std::vector<std::string> warned = warnings_of(dev);
                std::erase_if(differ, [&](const tree_difference& d) { return warned_cut(warned, d); });
            }
            if (!differ.empty()) {
                std::string out = "the document read back holds another value: " + told(differ.front());
                if (differ.size() > 1)
                    out += " (and " + std::to_string(differ.size() - 1) + " more)";
                for (const std::wstring& n : notes)
                    out += "; the read says: " + platform::sys::wide_to_utf8(n);
                return out;
            }
        }
    } catch (const std::exception& x) {
        return std::string("the document read back is another: ") + x.what();
    }
    return {};
}

// How far a configuration is taken on the controller.
enum class taken { written, verified, read_back };

// The configuration written to a new controller, verified there and read back, as far as asked.
// failed says how it failed: empty where it holds; read_failed where the read lost it.
struct written {
    image held;
    std::string failed;
    bool read_failed = false;
};

// saved, where given, is the document saved and reopened (and the tree it was opened from), to
// compare its bytes by.
// kept, where given, is what the configuration walked from reads back otherwise: the document read
// back is then compared with the document as trees.
template <class Device>
written write_back(const Device& d, taken upto = taken::read_back, bool bytes = false,
                   const std::type_identity_t<Device>* saved = nullptr, const s11n::storage* saved_tree = nullptr,
                   const read_kept* kept = nullptr)
{
    sim::memory_controller ctl(d.raw_mod());
    written w;
    try {
        d.write(ctl);
        if (upto != taken::written)
            d.verify(ctl);
    } catch (const std::exception& x) {
        w.failed = x.what();
    }
    if (w.failed.empty() && upto == taken::read_back) {
        w.failed = lost_in_read(d, ctl, bytes, known<Device>{saved, saved_tree, true, kept});
        w.read_failed = !w.failed.empty();
    }
    w.held = {std::move(ctl.mod), std::move(ctl.mem)};
    return w;
}

using validation_errors::errors_of;

// Where the editor window leads with a record: to the control refused, to another unit (on its
// own page: an edit that leaves another unit unholdable is refused with that unit's record), or
// nowhere.
enum class lead { control, other_unit, nowhere };

// The errors validation gives that the configuration walked from does not, and where the first
// record the window leads with leads.
struct refusal {
    bool any = false;
    lead where = lead::nowhere;
    // The first fresh error, and the name of its unit.
    std::string first, source;
};

// at_control() says, once the window has led with a record, whether it shows the control. With
// by_unit, base holds the errors by their unit and text (validation_errors::unit_errors_of).
template <class Device, class Editor, class At>
refusal refusal_of(const Device& d, Editor& ed, const std::set<std::wstring>& base, At at_control, bool by_unit = false)
{
    unit::validator v(d);
    d.validate(v);
    refusal out;
    for (const auto& r : v) {
        if (r.type() != unit::validator::record::error
            || base.contains(by_unit ? validation_errors::unit_error(r) : r.descr()))
            continue;
        if (!out.any) {
            out.any = true;
            out.first = platform::sys::wide_to_utf8(r.descr());
            out.source = r.source() ? platform::sys::wide_to_utf8(r.source()->name()) : std::string("no unit");
        }
        if (out.where == lead::control || !ed.navigate(r))
            continue;
        out.where = at_control() ? lead::control : lead::other_unit;
    }
    return out;
}

} // namespace page_walk
