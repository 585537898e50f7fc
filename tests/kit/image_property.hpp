#pragma once
// Controllers that hold what no write of this program gives: the image of a module's fullest
// configuration with many of its written bytes changed at once (set to 00 or FF, or one bit
// turned), each image read into a new document. Each read either refuses with a Russian message,
// or says every byte the next write changes of what it took: the document read, written over that
// image, changes only bytes its own notes name or its comparison tells, each told once. An image
// the read refuses is read again in parts, so that one byte refused hides few of the others.
// Where asked, the document read is also saved and reopened: it writes the same bytes as it did
// straight after the read.
// Then every code of the table a field's value comes from (a kind, a type, a scale), and the first
// code past them, is set at the field's place on every item the write packs, the places of a
// quarter of the fields in one image.
// IMAGE_PROPERTY_NOTES=1 prints what each image's read says and refuses; IMAGE_PROPERTY_CODES=1
// the places of table codes.
#include "kit/walk/held_image.hpp"
#include "sim/device_fakes.hpp"

#include "model/fields/codecs.hpp"

#include "common/read_check.hpp"
#include "common/s11n/storage.hpp"
#include "common/s11n/xml.hpp"

#include "platform/sys/utf8.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace image_property {

using held_image::image;

// Whether each document read is also saved and reopened, and written again.
enum class reopen { off, on };

// The document saved as the program saves a document's file, and opened from that text.
template <class Device>
std::unique_ptr<Device> saved_and_reopened(Device const& d)
{
    s11n::storage out(nullptr, L"ordik");
    out.build_in_pieces();
    d.save(out);
    std::ostringstream text;
    s11n::xml::write(text, out);
    s11n::storage in(nullptr, L"ordik");
    std::istringstream from(text.str());
    s11n::xml::read(from, in);
    auto back = std::make_unique<Device>();
    back->load(in);
    return back;
}

// The memory bytes a controller's log says were written, in order, each once.
inline std::vector<unsigned> written_places(std::vector<std::string> const& log)
{
    std::vector<unsigned> out;
    for (std::string const& s : log) {
        unsigned addr = 0, len = 0;
        if (std::sscanf(s.c_str(), "write %u %u", &addr, &len) == 2)
            for (unsigned k = 0; k < len; ++k)
                out.push_back(addr + k);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// One change to a byte: set to a value, or a bit turned.
struct change {
    char const* name;
    unsigned char set_to;
    unsigned char flip;

    unsigned char operator()(unsigned char b) const { return flip ? (unsigned char)(b ^ flip) : set_to; }
};

inline std::vector<change> changes()
{
    std::vector<change> out{{"00", 0x00, 0}, {"FF", 0xFF, 0}};
    static char const* const bits[] = {"bit 0", "bit 1", "bit 2", "bit 3", "bit 4", "bit 5", "bit 6", "bit 7"};
    for (unsigned b = 0; b < 8; ++b)
        out.push_back({bits[b], 0, (unsigned char)(1u << b)});
    return out;
}

// A message for the user: in Russian (Cyrillic letters in UTF-8 start with D0 or D1), with no word
// of three Latin letters or more (a program's own text, such as "vector" or "bad record").
inline bool russian(char const* text)
{
    bool cyrillic = false;
    unsigned latin = 0;
    for (auto const* p = reinterpret_cast<unsigned char const*>(text); *p; ++p) {
        cyrillic |= *p == 0xD0 || *p == 0xD1;
        latin = (*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') ? latin + 1 : 0;
        if (latin == 3)
            return false;
    }
    return cyrillic;
}

// What the images broke, a line each, and how many.
class findings {
public:
    void add(std::string const& s) { lines_.push_back(s); }
    std::string text() const
    {
        std::string t;
        for (std::string const& s : lines_)
            t += s + "\n";
        return t;
    }
    std::size_t count() const { return lines_.size(); }
    // The findings from the `from`-th on are taken back (an image tried again in parts says them).
    void take_back(std::size_t from) { lines_.resize(std::min(from, lines_.size())); }
    // The findings from the `from`-th on, taken out.
    std::vector<std::string> take(std::size_t from)
    {
        std::vector<std::string> out(lines_.begin() + std::ptrdiff_t(std::min(from, lines_.size())), lines_.end());
        take_back(from);
        return out;
    }

private:
    std::vector<std::string> lines_;
};

inline std::string hex(unsigned v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", v);
    return buf;
}

// What the images reached: read, refused; the bytes the next writes change of what the reads
// took, those told, and those changed that no read takes.
struct reach {
    std::size_t images = 0, refused = 0, changed = 0, told = 0, untaken = 0;
    // The documents saved and reopened, and the bytes they write otherwise than as read.
    std::size_t reopened = 0, drifted = 0;
    // The changes that only refused images made, so that no read took them.
    std::size_t hidden = 0;
};

// How many bytes the comparison's notes tell: a line each, and the count past the first few.
inline std::size_t told_bytes(std::vector<std::wstring> const& told)
{
    std::size_t n = 0;
    for (std::wstring const& t : told) {
        auto const more = t.find(L"… и ещё ");
        n += more == std::wstring::npos ? 1 : std::stoul(t.substr(more + 8));
    }
    return n;
}

// What the document read from an image writes over it: straight after the read, and after a
// save and reopen.
struct two_writes {
    image as_read, reopened;
};

template <class Device>
two_writes written_twice(image const& held)
{
    sim::memory_controller ctl(held.mod);
    ctl.mem = held.mem;
    auto d = std::make_unique<Device>();
    d->read(ctl);
    return {held_image::written(*d, &held), held_image::written(*saved_and_reopened(*d), &held)};
}

// The document read, saved and reopened, written over the image it was read from: the same bytes
// as the document wrote straight after the read (`now`), each other byte a finding.
template <class Device>
void check_reopened(Device const& d, image const& held, image const& now, std::string const& what, findings& out,
                    reach& r)
{
    ++r.reopened;
    std::string const who = platform::sys::wide_to_utf8(d.name()) + ", " + what;
    image again;
    try {
        again = held_image::written(*saved_and_reopened(d), &held);
    } catch (std::exception const& x) {
        out.add(who + ": saved and reopened, the document read cannot be written: " + x.what());
        return;
    }
    auto one = [&](char const* where, held_image::bytes const& a, held_image::bytes const& b) {
        for (std::size_t i : held_image::parting(a, b)) {
            ++r.drifted;
            char buf[96];
            std::snprintf(buf, sizeof buf, "%s 0x%zX: written %02X as read, %02X saved and reopened", where, i,
                          i < a.size() ? a[i] : 0u, i < b.size() ? b[i] : 0u);
            out.add(who + ": " + buf);
        }
    };
    one("modification", now.mod, again.mod);
    one("memory", now.mem, again.mem);
}

// One image read and written again; what it breaks goes to `out`. False where the read refuses it.
template <class Device>
bool check_image(image const& held, std::string const& what, findings& out, reach& r, reopen again = reopen::off)
{
    ++r.images;
    sim::memory_controller ctl(held.mod);
    ctl.mem = held.mem;
    read_record rec(ctl);
    auto d = std::make_unique<Device>();
    try {
        d->read(rec);
    } catch (std::exception const& x) {
        ++r.refused;
        if (std::getenv("IMAGE_PROPERTY_NOTES"))
            std::cout << what << ": refused: " << x.what() << "\n";
        if (!russian(x.what()))
            out.add(what + ": the read refuses without a Russian message: " + x.what());
        return false;
    }
    std::vector<std::wstring> const notes = rec.read_notes();
    std::vector<std::wstring> const told = write_changes(*d, rec);
    if (std::getenv("IMAGE_PROPERTY_NOTES")) {
        std::cout << what << ":\n";
        for (auto const& n : notes)
            std::cout << "  the read says: " << platform::sys::wide_to_utf8(n) << "\n";
        for (auto const& n : told)
            std::cout << "  the read tells: " << platform::sys::wide_to_utf8(n) << "\n";
    }
    image now;
    try {
        now = held_image::written(*d, &held);
    } catch (std::exception const& x) {
        if (notes.empty() && told.empty())
            out.add(what + ": the document read in silence cannot be written: " + x.what());
        return true;
    }
    // The bytes the write changes that the read took, outside the bits its own notes name: each
    // told once by the comparison.
    std::size_t unnamed = 0;
    for (unsigned a = 0; a < held.mem.size(); ++a) {
        unsigned char const turned = held.mem[a] ^ now.mem[a];
        if (!turned)
            continue;
        if (read_check_detail::taken_cell const* c = rec.taken(a)) {
            ++r.changed;
            if (turned & ~c->named)
                ++unnamed;
        } else {
            ++r.untaken;
        }
    }
    std::size_t const said = told_bytes(told);
    r.told += said;
    if (said != unnamed)
        out.add(what + ": the write changes " + std::to_string(unnamed)
                + " bytes the read took and no note of it names, " + "the read tells " + std::to_string(said));
    if (held.mod != now.mod)
        out.add(what + ": the write changes the modification: " + held_image::parted(held, now));
    if (again == reopen::on)
        check_reopened(*d, held, now, what, out, r);
    return true;
}

// How finely a refused image's changes are tried again: in `fan` parts, down `depth` times.
struct refinement {
    unsigned fan = 4, depth = 2;
};

// The image `base` with the change `c` on `places`, read; where the read refuses it, its places
// are tried again in parts, so that a byte the read refuses hides fewer of the others.
template <class Device>
void check_places(image const& base, std::vector<unsigned> const& places, change const& c, std::string const& what,
                  findings& out, reach& r, reopen again, refinement how, unsigned depth = 0)
{
    image m = base;
    bool changed = false;
    for (unsigned at : places) {
        unsigned char& b = m.mem[at];
        unsigned char const to = c(b);
        changed |= to != b;
        b = to;
    }
    if (!changed || check_image<Device>(m, what, out, r, again))
        return;
    if (depth == how.depth || places.size() < 2) {
        r.hidden += places.size();
        return;
    }
    for (unsigned j = 0; j < how.fan; ++j) {
        std::vector<unsigned> part;
        for (std::size_t i = j; i < places.size(); i += how.fan)
            part.push_back(places[i]);
        if (!part.empty())
            check_places<Device>(base, part, c,
                                 what + ", part " + std::to_string(j + 1) + "/" + std::to_string(how.fan), out, r,
                                 again, how, depth + 1);
    }
}

// A code of a table at its place in the image a configuration writes: the bits of `place` from
// byte `addr`, and every code its table gives there, then the first code past them where the place
// holds it.
struct table_code {
    unsigned addr;
    kit::fields::read_place place;
    std::vector<unsigned> codes;
    std::string field;
};

inline std::string field_name(wchar_t const* key, wchar_t const* caption)
{
    if (caption)
        return platform::sys::wide_to_utf8(caption);
    return key ? platform::sys::wide_to_utf8(key) : std::string("?");
}

// A controller that keeps what it is written and, for each table code a pack told while it wrote,
// the address the code went to.
class code_finder : public sim::memory_controller, public kit::fields::code_watch {
public:
    explicit code_finder(bytes modification) : memory_controller(std::move(modification)), outer_(watcher())
    {
        watcher() = this;
    }
    ~code_finder() { watcher() = outer_; }
    code_finder(code_finder const&) = delete;
    code_finder& operator=(code_finder const&) = delete;

    void code(kit::fields::code_place const& c) override
    {
        if (c.place.width >= 2 && c.place.width <= 16)
            told_.push_back(c);
    }
    void write_mem(unsigned addr, void const* data, unsigned len) override
    {
        auto const* in = static_cast<unsigned char const*>(data);
        std::erase_if(told_, [&](kit::fields::code_place const& c) {
            unsigned char const* at = c.record + c.place.at;
            if (at < in || at >= in + len)
                return false;
            found_.push_back(
                {addr + unsigned(at - in), {0, c.place.first, c.place.width}, c.codes, field_name(c.key, c.caption)});
            return true;
        });
        memory_controller::write_mem(addr, data, len);
    }

    // The codes the write put, each place once, with the first code past its table added.
    std::vector<table_code> codes(std::vector<unsigned> const& written) const
    {
        std::vector<table_code> out;
        for (table_code const& f : found_) {
            unsigned const bytes = unsigned(f.place.first + f.place.width + 7) / 8;
            bool whole = true;
            for (unsigned k = 0; k < bytes; ++k)
                whole &= std::binary_search(written.begin(), written.end(), f.addr + k);
            if (!whole || f.codes.empty())
                continue;
            auto same = std::find_if(out.begin(), out.end(), [&](table_code const& o) {
                return o.addr == f.addr && o.place.first == f.place.first && o.place.width == f.place.width;
            });
            if (same == out.end())
                same = out.insert(out.end(), {f.addr, f.place, {}, f.field});
            for (unsigned c : f.codes)
                if (std::find(same->codes.begin(), same->codes.end(), c) == same->codes.end())
                    same->codes.push_back(c);
        }
        for (table_code& t : out) {
            std::sort(t.codes.begin(), t.codes.end());
            unsigned long const past = t.codes.back() + 1ul;
            if (past < (1ul << t.place.width))
                t.codes.push_back(unsigned(past));
        }
        return out;
    }

private:
    static kit::fields::code_watch*& watcher() { return kit::fields::code_watcher(); }

    kit::fields::code_watch* outer_;
    std::vector<kit::fields::code_place> told_;
    std::vector<table_code> found_;
};

// The code `v` at the place of `t` in `mem`; false where it is there already.
inline bool put_code(held_image::bytes& mem, table_code const& t, unsigned v)
{
    unsigned const bytes = unsigned(t.place.first + t.place.width + 7) / 8;
    unsigned long whole = 0;
    for (unsigned k = 0; k < bytes; ++k)
        whole |= static_cast<unsigned long>(mem[t.addr + k]) << (8 * k);
    unsigned long const mask = ((1ul << t.place.width) - 1) << t.place.first;
    unsigned long const now = (whole & ~mask) | ((static_cast<unsigned long>(v) << t.place.first) & mask);
    if (now == whole)
        return false;
    for (unsigned k = 0; k < bytes; ++k)
        mem[t.addr + k] = static_cast<unsigned char>(now >> (8 * k));
    return true;
}

// One code to set: the place and the code.
struct code_set {
    table_code const* at;
    unsigned code;
};

inline std::string code_text(code_set const& c)
{
    return c.at->field + " at " + hex(c.at->addr) + " bits " + std::to_string(c.at->place.first) + "-"
           + std::to_string(c.at->place.first + c.at->place.width - 1) + " = " + std::to_string(c.code);
}

// The image `base` with the codes of `sets`, read. A refused image is read again in parts, down
// to each code alone; so is one the check finds at fault, so that each finding names its code.
template <class Device>
void check_codes(image const& base, std::vector<code_set> const& sets, std::string const& what, findings& out, reach& r,
                 reopen again)
{
    image m = base;
    bool changed = false;
    for (code_set const& c : sets)
        changed |= put_code(m.mem, *c.at, c.code);
    if (!changed)
        return;
    std::size_t const before = out.count();
    bool const read = check_image<Device>(m, what, out, r, again);
    bool const found = out.count() > before;
    if ((read && !found) || (!read && !found && sets.size() == 1))
        return;
    if (sets.size() == 1) {
        // The one code the findings are of.
        for (std::string& f : out.take(before))
            out.add(code_text(sets.front()) + ": " + f);
        return;
    }
    out.take_back(before);
    std::size_t const half = sets.size() / 2;
    check_codes<Device>(base, {sets.begin(), sets.begin() + std::ptrdiff_t(half)}, what, out, r, again);
    check_codes<Device>(base, {sets.begin() + std::ptrdiff_t(half), sets.end()}, what, out, r, again);
}

// Every code of every table place, and the first past it: the j-th image of a group sets each of its
// places to its j-th code; places go to `stride` groups by their order.
template <class Device>
void check_table_codes(image const& base, std::vector<table_code> const& codes, findings& out, reach& r, reopen again,
                       unsigned stride)
{
    std::size_t longest = 0;
    for (table_code const& t : codes)
        longest = std::max(longest, t.codes.size());
    for (unsigned k = 0; k < stride; ++k)
        for (std::size_t j = 0; j < longest; ++j) {
            std::vector<code_set> sets;
            for (std::size_t i = k; i < codes.size(); i += stride)
                if (j < codes[i].codes.size())
                    sets.push_back({&codes[i], codes[i].codes[j]});
            if (!sets.empty())
                check_codes<Device>(
                    base, sets,
                    "codes " + std::to_string(j) + " of places " + std::to_string(k) + " mod " + std::to_string(stride),
                    out, r, again);
        }
}

// A finding the test knows and leaves, with why: the line a finding gives holds `finding`. A row
// no finding meets fails.
struct known {
    std::string finding;
    char const* reason;
};

// Every change of `changes()` on every written byte, a byte in `stride` changed in one image: each
// change takes `stride` images, the k-th changing the bytes whose place in the write is k modulo
// `stride`; an image the read refuses is tried again in parts (`how`). With `again` on, each
// document read is also saved, reopened and written again.
template <class Device>
void check(Device const& rich, reopen again = reopen::off, unsigned stride = 24, refinement how = {},
           std::vector<known> const& rows = {})
{
    auto const started = std::chrono::steady_clock::now();
    // One write gives the image, the bytes it put and where it put the codes of tables; the codes
    // are watched during that write only.
    image base;
    std::vector<unsigned> places;
    std::vector<table_code> codes;
    {
        code_finder ctl(rich.raw_mod());
        rich.write(ctl);
        base = {ctl.mod, ctl.mem};
        places = written_places(ctl.log);
        codes = ctl.codes(places);
    }
    ASSERT_FALSE(places.empty());
    findings out;
    reach r;
    // What the configuration's own image reads with is printed (read_from shows it).
    (void)held_image::read_from<Device>(base);
    for (change const& c : changes())
        for (unsigned k = 0; k < stride; ++k) {
            std::vector<unsigned> these;
            for (std::size_t i = k; i < places.size(); i += stride)
                these.push_back(places[i]);
            check_places<Device>(
                base, these, c,
                std::string("bytes ") + std::to_string(k) + " mod " + std::to_string(stride) + " set " + c.name, out, r,
                again, how);
        }
    std::size_t const byte_images = r.images;
    check_table_codes<Device>(base, codes, out, r, again, 4);
    std::cout << "images: " << r.images << " over " << places.size() << " written bytes, " << r.refused
              << " refused; the next writes change " << r.changed << " bytes the reads took (" << r.told
              << " told, the others named by the reads' own notes) and " << r.untaken << " no read takes; " << r.hidden
              << " changes of bytes only refused images made\n";
    std::cout << "table codes: " << codes.size() << " places, " << r.images - byte_images << " images\n";
    if (std::getenv("IMAGE_PROPERTY_CODES"))
        for (table_code const& t : codes)
            std::cout << "  " << t.field << " at " << hex(t.addr) << ": " << t.codes.size() << " codes\n";
    if (again == reopen::on)
        std::cout << "saved and reopened: " << r.reopened << " documents read, " << r.drifted
                  << " bytes written otherwise than as read\n";
    // Each known finding once, by its row; a row that finds nothing is a finding of its own.
    std::vector<std::string> left = out.take(0);
    for (known const& k : rows) {
        auto const met =
            std::erase_if(left, [&](std::string const& f) { return f.find(k.finding) != std::string::npos; });
        if (met == 0)
            out.add("a known finding no image gives: " + k.finding);
    }
    for (std::string const& f : left)
        out.add(f);
    std::cout << "image property: " << std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()
              << " s\n";
    EXPECT_EQ(out.text(), "") << out.count() << " findings";
}

} // namespace image_property
