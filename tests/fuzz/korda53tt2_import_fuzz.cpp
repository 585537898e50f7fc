// Any bytes as an older КОРДА-53.ТТ document given to the importer: it gives a configuration that
// saves, loads and saves again to the same text, or refuses with the importer's error, a missing
// node, the reader's error or the load error; nothing else escapes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "korda53tt2.hpp"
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
    static korda53tt2::korda53tt_importer const importer;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    quiet_hook hook;
    std::unique_ptr<device> d;
    try {
        d = importer.read_config(in, hook);
    } catch (const importer::error&) {
        return 0;
    } catch (const s11n::storage::no_child&) {
        return 0;
    } catch (const s11n::xml::read_error&) {
        return 0;
    } catch (const unit::load_error&) {
        return 0;
    }
    if (!d)
        std::abort();
    std::string const saved = text_of(*d);
    korda53tt2::korda53tt2 again;
    s11n::storage root(nullptr, L"ordik");
    std::istringstream back(saved);
    s11n::xml::read(back, root);
    again.load(root);
    if (text_of(again) != saved)
        std::abort();
    return 0;
}
