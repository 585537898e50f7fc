#pragma once
// What the importer fuzz targets share: a hook that never stops, and a device's document text.
#include "common/device.hpp"
#include "common/process_hook.hpp"
#include "common/s11n/storage.hpp"
#include "common/s11n/xml.hpp"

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
    again.load(root);
    return text_of(again) == as_read.str();
}

} // namespace import_checks
