#pragma once
// A configuration written to a simulated controller, verified there and read back; and where the
// editor window leads with the records of a configuration refused.

#include "kit/walk/errors.hpp"
#include "kit/walk/held_image.hpp"
#include "sim/device_fakes.hpp"

#include "common/unit.hpp"
#include "platform/sys/utf8.hpp"

#include <exception>
#include <memory>
#include <set>
#include <string>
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

// What is known of the document when it is read back: the document saved and reopened, and the
// tree it was opened from (to spare reopening a document read back that saves alike), and
// whether the document verifies against the controller already.
template <class Device>
struct known {
    const Device* saved = nullptr;
    const s11n::storage* saved_tree = nullptr;
    bool verified = false;
};

// Whether a new document read from the controller is the document: the document verifies against
// the controller after the document read back is written to it again; where the bytes are asked
// for, the document itself, the document read back, the document saved and reopened, and the
// document read back saved and reopened each write over it the bytes the controller held. A read
// sizes its lists as the controller counts them. Empty when it is the same; else the check that
// failed and the first places where the bytes part.
template <class Device>
std::string lost_in_read(const Device& dev, const sim::memory_controller& ctl, bool bytes = false, known<Device> k = {})
{
    const image held{ctl.mod, ctl.mem};
    try {
        const auto back = held_image::read_from<Device>(held);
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
        }
        // A document read back that saves as the document reopens as the document saved and
        // reopened, whose bytes are compared. Another is opened from the tree it saves: that a
        // document read saves a text that reads as that tree is the hold walk's to show.
        std::unique_ptr<Device> back_saved;
        if (const s11n::storage back_tree = sim::tree(*back);
            !k.saved_tree || !sim::same_tree(back_tree, *k.saved_tree)) {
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
template <class Device>
written write_back(const Device& d, taken upto = taken::read_back, bool bytes = false, const Device* saved = nullptr,
                   const s11n::storage* saved_tree = nullptr)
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
        w.failed = lost_in_read(d, ctl, bytes, known<Device>{saved, saved_tree, true});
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

// at_control() says, once the window has led with a record, whether it shows the control.
template <class Device, class Editor, class At>
refusal refusal_of(const Device& d, Editor& ed, const std::set<std::wstring>& base, At at_control)
{
    unit::validator v(d);
    d.validate(v);
    refusal out;
    for (const auto& r : v) {
        if (r.type() != unit::validator::record::error || base.contains(r.descr()))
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
