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

// Whether the document of d loads into a fresh device of its type and saves again to the same text.
template <class Device>
bool reopens_equal(device const& d)
{
    std::string const saved = text_of(d);
    Device again;
    s11n::storage root(nullptr, L"ordik");
    std::istringstream back(saved);
    s11n::xml::read(back, root);
    again.load(root);
    return text_of(again) == saved;
}

} // namespace import_checks
