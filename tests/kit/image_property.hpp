#pragma once
// Controllers that hold what no write of this program gives: the image of a module's fullest
// configuration with many of its written bytes changed at once (set to 00 or FF, or one bit
// turned), each image read into a new document. Each read either refuses with a Russian message,
// or says every byte the next write changes of what it took: the document read, written over that
// image, changes only bytes its own notes name or its comparison tells, each told once. An image
// the read refuses is read again in parts, so that one byte refused hides few of the others.
// Where asked, the document read is also saved and reopened: it writes the same bytes as it did
// straight after the read.
// IMAGE_PROPERTY_NOTES=1 prints what each image's read says and refuses.
#include "kit/walk/held_image.hpp"
#include "sim/device_fakes.hpp"

#include "common/read_check.hpp"
#include "common/s11n/storage.hpp"
#include "common/s11n/xml.hpp"

#include "platform/sys/utf8.hpp"

#include <gtest/gtest.h>

#include <algorithm>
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

// What the images broke, a line each (the first few), and how many.
class findings {
public:
    void add(std::string const& s)
    {
        if (count_++ < shown)
            text_ += s + "\n";
    }
    std::string text() const
    {
        return count_ > shown ? text_ + "… " + std::to_string(count_ - shown) + " more\n" : text_;
    }
    std::size_t count() const { return count_; }

private:
    static constexpr std::size_t shown = 100000;
    std::string text_;
    std::size_t count_ = 0;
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

// Every change of `changes()` on every written byte, a byte in `stride` changed in one image: each
// change takes `stride` images, the k-th changing the bytes whose place in the write is k modulo
// `stride`; an image the read refuses is tried again in parts (`how`). With `again` on, each
// document read is also saved, reopened and written again.
template <class Device>
void check(Device const& rich, reopen again = reopen::off, unsigned stride = 24, refinement how = {})
{
    // One write gives both the image and the bytes it put.
    sim::memory_controller ctl(rich.raw_mod());
    rich.write(ctl);
    image const base{ctl.mod, ctl.mem};
    std::vector<unsigned> const places = written_places(ctl.log);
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
    std::cout << "images: " << r.images << " over " << places.size() << " written bytes, " << r.refused
              << " refused; the next writes change " << r.changed << " bytes the reads took (" << r.told
              << " told, the others named by the reads' own notes) and " << r.untaken << " no read takes; " << r.hidden
              << " changes of bytes only refused images made\n";
    if (again == reopen::on)
        std::cout << "saved and reopened: " << r.reopened << " documents read, " << r.drifted
                  << " bytes written otherwise than as read\n";
    EXPECT_EQ(out.text(), "") << out.count() << " findings";
}

} // namespace image_property
