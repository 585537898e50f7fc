#pragma once
// What a controller holds that a document cannot keep, named by the read. For every unit a
// module's field walk reaches, each choice and whole number of its first item is found in the
// controller's bytes (the bits that change when the field takes other values), set there past
// every value the field takes, and read into a new document. Where the document written again
// gives the controller other bits there, the read must name the item; and a controller this
// program wrote reads without a word.
#include "kit/field_edits.hpp"
#include "kit/walk/held_image.hpp"

#include "platform/sys/utf8.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace read_rule_probe {

using held_image::image;
namespace fields = kit::fields;

// The bits of an image: the modification (false) or the memory (true), the byte, the bits.
using bit_mask = std::map<std::pair<bool, std::size_t>, unsigned char>;

inline void add_parting(bit_mask& m, image const& a, image const& b)
{
    auto one = [&](bool mem, std::vector<unsigned char> const& x, std::vector<unsigned char> const& y) {
        for (std::size_t i = 0; i < x.size() && i < y.size(); ++i)
            if (x[i] != y[i])
                m[{mem, i}] |= (unsigned char)(x[i] ^ y[i]);
    };
    one(false, a.mod, b.mod);
    one(true, a.mem, b.mem);
}

inline unsigned char& at(image& im, std::pair<bool, std::size_t> const& k)
{
    return k.first ? im.mem[k.second] : im.mod[k.second];
}

inline bool all_set(image const& im, bit_mask const& m)
{
    for (auto const& [k, bits] : m)
        if (((k.first ? im.mem[k.second] : im.mod[k.second]) & bits) != bits)
            return false;
    return true;
}

inline bool same_at(image const& a, image const& b, bit_mask const& m)
{
    for (auto const& [k, bits] : m)
        if (((k.first ? a.mem[k.second] : a.mod[k.second]) & bits)
            != ((k.first ? b.mem[k.second] : b.mod[k.second]) & bits))
            return false;
    return true;
}

template <class Device>
class prober {
public:
    // `known`: what the read of `base` itself names, values only the configuration holds.
    prober(Device const& base, std::vector<std::wstring> known) : base_(base), known_(std::move(known)) {}

    // "unit/field: what was held" for each value the read changed without naming its item.
    std::vector<std::string> silent;
    // "unit/field: the note" for each note a controller this program wrote gave.
    std::vector<std::string> spoken;
    // "unit/field: the note" for each note that names a field its list gives no caption.
    std::vector<std::string> uncaptioned;
    // "unit/field" for each value named only by the other units it changes the reading of.
    std::vector<std::string> named_elsewhere;
    unsigned probed = 0;

    template <class U>
    void walk(Device const&, field_edits::reach<Device, U> const& r)
    {
        unsigned const n = r.count(base_);
        unsigned i = 0;
        while (i < n && !r.get(base_, i))
            ++i;
        if (i == n)
            return;
        for (auto const& e : r.views)
            probe(r, i, e);
    }

    // The values the probe sets the entry to; none where it probes nothing.
    template <class U>
    static std::vector<double> values_of(fields::entry_view<U> const& e)
    {
        if (!e.number || !e.set_number || (e.kept && !e.kept()))
            return {};
        std::vector<double> out;
        if (e.kind == fields::entry_kind::choice) {
            double const rows = double(e.rows.size());
            for (double v : {0.0, 1.0, 2.0, 4.0, 8.0, 16.0, 32.0, rows - 1})
                if (v < rows && (out.empty() || out.back() < v))
                    out.push_back(v);
        } else if (e.kind == fields::entry_kind::whole && e.placed && e.high > e.low) {
            out.push_back(e.low);
            for (double v = 1; e.low + v < e.high; v *= 2)
                out.push_back(e.low + v);
            out.push_back(e.high);
        }
        return out.size() > 1 ? out : std::vector<double>{};
    }

private:
    // The configuration with item i's field at v, written; none where it cannot be.
    template <class U>
    std::unique_ptr<image> with(field_edits::reach<Device, U> const& r, unsigned i, fields::entry_view<U> const& e,
                                double v) const
    {
        try {
            auto d = std::make_unique<Device>(base_);
            U const* now = r.get(*d, i);
            if (!now)
                return nullptr;
            U u = *now;
            e.set_number(u, v);
            // A field that does not count on this item is no value a page gives it.
            if (e.counts && !e.counts(u))
                return nullptr;
            r.put(*d, i, u);
            if (!r.get(*d, i) || e.number(*r.get(*d, i)) != v)
                return nullptr;
            return std::make_unique<image>(held_image::written(*d));
        } catch (std::exception const&) {
            return nullptr;
        }
    }

    template <class U>
    void probe(field_edits::reach<Device, U> const& r, unsigned i, fields::entry_view<U> const& e)
    {
        if (!e.number || !e.set_number || (e.kept && !e.kept()))
            return;
        auto const values = values_of(e);
        std::vector<std::unique_ptr<image>> images;
        for (double v : values)
            if (auto im = with(r, i, e, v))
                images.push_back(std::move(im));
        if (images.size() < 2)
            return;
        bit_mask place;
        for (std::size_t k = 1; k < images.size(); ++k)
            add_parting(place, *images[0], *images[k]);
        if (place.empty())
            return;
        std::string const what = r.name + "/" + platform::sys::wide_to_utf8(e.key);
        // A controller this program wrote, at the field's last value.
        spoken_by(*images.back(), what);
        for (auto const& im : images)
            if (all_set(*im, place))
                return; // every bit of the place is a value the field takes
        image held = *images[0];
        for (auto const& [k, bits] : place)
            at(held, k) |= bits;
        ++probed;
        std::vector<std::wstring> notes;
        std::unique_ptr<Device> read;
        try {
            read = held_image::read_from<Device>(held, &notes);
        } catch (std::exception const&) {
            return; // a read refused says so
        }
        unknown(notes);
        image const again = held_image::written(*read, &held);
        if (same_at(held, again, place))
            return; // the document keeps what the controller holds
        for (auto const& note : notes)
            if (note.find(L"без названия") != std::wstring::npos)
                uncaptioned.push_back(what + ": " + platform::sys::wide_to_utf8(note));
        std::wstring name;
        if constexpr (std::is_base_of_v<unit, U>)
            if (U const* u = r.get(*read, i))
                name = u->name();
        for (auto const& note : notes)
            if (note.find(name) != std::wstring::npos)
                return;
        if (!notes.empty()) {
            named_elsewhere.push_back(what);
            return;
        }
        std::cout << "  taken without a word: " << what << ": " << held_image::parted(held, again, nullptr, 8) << "\n";
        silent.push_back(what);
    }

    void spoken_by(image const& written, std::string const& what)
    {
        std::vector<std::wstring> notes;
        try {
            held_image::read_from<Device>(written, &notes);
        } catch (std::exception const&) {}
        unknown(notes);
        for (auto const& n : notes)
            spoken.push_back(what + ": " + platform::sys::wide_to_utf8(n));
    }

    void unknown(std::vector<std::wstring>& notes) const
    {
        std::erase_if(
            notes, [&](std::wstring const& n) { return std::find(known_.begin(), known_.end(), n) != known_.end(); });
    }

    Device const& base_;
    std::vector<std::wstring> known_;
};

// The rule over a module: `base` written reads with no word but `held_only`, the values only the
// configuration holds, and every field the walk reaches, set past what the document keeps, is
// named by its caption; `left` lists the fields the read still takes without a word, `elsewhere`
// those whose value changes how other units read, which those units name, and `spoken_at` those at
// whose values a controller this program wrote reads with a note: the document read back writes
// another controller.
template <class Device, class Walk>
void expect_rule(Device const& base, Walk&& walk, std::vector<std::string> const& left = {},
                 std::vector<std::string> const& elsewhere = {}, std::vector<std::string> const& spoken_at = {},
                 std::vector<std::wstring> const& held_only = {})
{
    std::vector<std::wstring> notes;
    held_image::read_from<Device>(held_image::written(base), &notes);
    EXPECT_EQ(notes, held_only);

    prober<Device> p(base, held_only);
    walk(p, base);
    std::cout << "values set past what the document keeps: " << p.probed << "\n";
    EXPECT_GT(p.probed, 0u) << "the walk set no field past what the document keeps";
    std::vector<std::string> spoken_fields;
    for (auto const& n : p.spoken) {
        std::string const field = n.substr(0, n.find(": "));
        if (std::find(spoken_fields.begin(), spoken_fields.end(), field) == spoken_fields.end())
            spoken_fields.push_back(field);
    }
    EXPECT_EQ(spoken_fields, spoken_at) << testing::PrintToString(p.spoken);
    EXPECT_THAT(p.uncaptioned, testing::IsEmpty());
    EXPECT_EQ(p.silent, left);
    EXPECT_EQ(p.named_elsewhere, elsewhere);
}

} // namespace read_rule_probe
