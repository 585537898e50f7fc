// Any bytes as a ".k53" file given to the importer: it gives no device, or a configuration that
// saves, loads and saves again to the same text, or refuses with the reader's error, a missing
// section or a value that does not convert; nothing else escapes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "korda53l.hpp"
#include "common/s11n/ini.hpp"
#include "common/s11n/xml.hpp"

namespace {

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

std::string text_of(device const& d)
{
    s11n::storage root(nullptr, L"ordik");
    d.save(root);
    std::ostringstream out;
    s11n::xml::write(out, root);
    return out.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static korda53l::k53_importer const importer;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    quiet_hook hook;
    std::unique_ptr<device> d;
    try {
        d = importer.read_config(in, hook);
    } catch (const s11n::ini::read_error&) {
        return 0;
    } catch (const s11n::storage::no_child&) {
        return 0;
    } catch (const s11n::storage::cast_error&) {
        return 0;
    }
    if (!d)
        return 0;
    std::string const saved = text_of(*d);
    korda53l::korda53l again;
    s11n::storage root(nullptr, L"ordik");
    std::istringstream back(saved);
    s11n::xml::read(back, root);
    again.load(root);
    if (text_of(again) != saved)
        std::abort();
    return 0;
}
