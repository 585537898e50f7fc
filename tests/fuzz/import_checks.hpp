#pragma once
// What the importer fuzz targets share: a hook that never stops, a device's document text, and the
// run of a document importer over any bytes.
#include "common/device.hpp"
#include "common/importer.hpp"
#include "common/process_hook.hpp"
#include "common/s11n/storage.hpp"
#include "common/s11n/xml.hpp"
#include "common/unit.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <sstream>
#include <string>

namespace import_checks {

class quiet_hook : public process_hook {
public:
    bool yield() override { return false; }
    void set_title(std::wstring const&) override {}
    void set_phase_count(unsigned) override {}
    void begin_phase(std::wstring const&) override {}
    void end_phase() override {}
    void set_stage_count(unsigned) override {}
    void begin_stage(std::wstring const&) override {}
    void end_stage() override {}
    bool confirm(std::wstring const&, std::wstring const&) override { return true; }
};

inline std::string text_of(device const& d)
{
    s11n::storage root(nullptr, L"ordik");
    d.save(root);
    std::ostringstream out;
    s11n::xml::write(out, root);
    return out.str();
}

// The first line where the document as read and as reopened differ, printed before the abort.
inline void told_apart(std::string const& read, std::string const& reopened)
{
    std::istringstream a(read), b(reopened);
    std::string la, lb;
    for (unsigned n = 1;; ++n) {
        const bool more_a = bool(std::getline(a, la)), more_b = bool(std::getline(b, lb));
        if (!more_a && !more_b)
            return;
        if (la != lb || more_a != more_b) {
            std::fprintf(stderr, "import: the document reopens otherwise at line %u:\n  read:     %s\n  reopened: %s\n",
                         n, more_a ? la.c_str() : "(end)", more_b ? lb.c_str() : "(end)");
            return;
        }
    }
}

// Whether the document of d, read back, loads into a fresh device of its type that saves what was
// read. The reader trims the ends of every text, so a name the importer left with a blank at an end
// comes back without it: the fresh device is held to the tree as read, not to the first text.
template <class Device>
bool reopens_equal(device const& d)
{
    s11n::storage root(nullptr, L"ordik");
    std::istringstream back(text_of(d));
    s11n::xml::read(back, root);
    std::ostringstream as_read;
    s11n::xml::write(as_read, root);
    Device again;
    try {
        again.load(root);
    } catch (std::exception const& x) {
        std::fprintf(stderr, "import: the document saved does not open again: %s\n", x.what());
        return false;
    }
    const std::string reopened = text_of(again);
    if (reopened == as_read.str())
        return true;
    told_apart(as_read.str(), reopened);
    return false;
}

// Any bytes as a document given to an importer of older documents: it gives a configuration whose
// document, read back, loads and saves again as it was read, or refuses with the importer's error, a
// missing node, the reader's error or the load error; anything else aborts.
template <class Device>
void import_document(importer const& imp, std::uint8_t const* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<char const*>(data), size));
    quiet_hook hook;
    std::unique_ptr<device> d;
    try {
        d = imp.read_config(in, hook);
    } catch (importer::error const&) {
        return;
    } catch (s11n::storage::no_child const&) {
        return;
    } catch (s11n::xml::read_error const&) {
        return;
    } catch (unit::load_error const&) {
        return;
    }
    if (!d || !reopens_equal<Device>(*d))
        std::abort();
}

} // namespace import_checks
